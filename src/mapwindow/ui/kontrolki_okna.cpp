#include "mapwindow/ui/kontrolki_okna.h"

#include <QToolButton>

#include "mapwindow/model_okna.h"
#include "mapwindow/ui/okno_mapy.h"

namespace tervo::ui {

QToolButton* TKontrolkiOkna::NowyPrzycisk(const char* nazwa, const QString& napis, QWidget* rodzic,
                                         std::function<void()> klik, bool wlaczany) {
  auto* b = new QToolButton(rodzic);
  b->setObjectName(QString::fromLatin1(nazwa));
  b->setText(napis);
  b->setCheckable(wlaczany);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  b->setMinimumHeight(22);
  if (klik)
    QObject::connect(b, &QToolButton::clicked, &okno_.Widget(), [this, klik = std::move(klik)] { okno_.Wykonaj(klik); });
  kontrolki_[nazwa] = b;
  return b;
}

QWidget* TKontrolkiOkna::Kontrolka(std::string_view nazwa) const {
  const auto it = kontrolki_.find(nazwa);
  return it == kontrolki_.end() ? nullptr : it->second;
}

QToolButton* TKontrolkiOkna::Przycisk(std::string_view nazwa) const {
  return qobject_cast<QToolButton*>(Kontrolka(nazwa));
}

void TKontrolkiOkna::Pokaz(const TModelOkna& model) {
  for (const auto& [nazwa, stan] : model.Kontrolki()) {
    const auto it = kontrolki_.find(nazwa);
    if (it == kontrolki_.end()) continue;
    QWidget* w = it->second;
    if (w->isEnabled() != stan.Aktywny) w->setEnabled(stan.Aktywny);
    if (w->isHidden() == stan.Widoczny) w->setHidden(!stan.Widoczny);
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable() && b->isChecked() != stan.Wcisniety)
      b->setChecked(stan.Wcisniety);
  }
}

}  // namespace tervo::ui
