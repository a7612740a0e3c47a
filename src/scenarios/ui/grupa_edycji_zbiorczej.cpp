#include "scenarios/ui/grupa_edycji_zbiorczej.h"

#include <cmath>

#include <QComboBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "shell/ui/komunikaty.h"
#include "shell/ui/liczby_okna.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {
constexpr const char* Substancje[3] = {"SO2", "NOx", "NH3"};
}

TGrupaEdycjiZbiorczej::TGrupaEdycjiZbiorczej(QWidget* rodzic) : QGroupBox(TekstQ(500, "Zmiana zbiorcza"), rodzic) {
  setObjectName(QStringLiteral("GroupBoxZbiorcza"));
  auto* l = new QGridLayout(this);
  l->setVerticalSpacing(3);
  mnoznik_ = new QRadioButton(TekstQ(501, "mnożnik"), this);
  mnoznik_->setObjectName(QStringLiteral("RadioMnoznik"));
  mnoznik_->setChecked(true);
  procent_ = new QRadioButton(TekstQ(502, "zmiana [%]"), this);
  procent_->setObjectName(QStringLiteral("RadioProcent"));
  l->addWidget(mnoznik_, 0, 0, 1, 2);
  l->addWidget(procent_, 0, 2, 1, 2);
  for (int s = 0; s < 3; ++s) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("EditZbiorczo%1").arg(QString::fromLatin1(Substancje[s])));
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(48);
    pola_[size_t(s)] = e;
  }
  auto* wiersz = new QHBoxLayout;
  wiersz->setSpacing(4);
  for (int s = 0; s < 3; ++s) {
    if (s > 0) wiersz->addSpacing(8);
    wiersz->addWidget(new QLabel(QString::fromLatin1(Substancje[s]), this));
    wiersz->addWidget(pola_[size_t(s)], 1);
  }
  l->addLayout(wiersz, 1, 0, 1, 4);
  zakres_ = new QComboBox(this);
  zakres_->setObjectName(QStringLiteral("ComboBoxZakres"));
  zakres_->addItem(TekstQ(503, "wszystkie gminy"));
  zakres_->addItem(TekstQ(504, "gminy zaznaczone do obliczeń"));
  zakres_->addItem(TekstQ(505, "gminy na liście"));
  l->addWidget(zakres_, 2, 0, 1, 4);
  zastosuj_ = new QPushButton(TekstQ(506, "Zastosuj"), this);
  zastosuj_->setObjectName(QStringLiteral("ButtonZastosuj"));
  zastosuj_->setAutoDefault(false);
  cofnij_ = new QPushButton(TekstQ(507, "Cofnij"), this);
  cofnij_->setObjectName(QStringLiteral("ButtonCofnij"));
  cofnij_->setAutoDefault(false);
  cofnij_->setEnabled(false);
  l->addWidget(zastosuj_, 3, 0, 1, 2);
  l->addWidget(cofnij_, 3, 2, 1, 2);
}

std::optional<std::array<double, 3>> TGrupaEdycjiZbiorczej::Czynniki() const {
  std::array<double, 3> f{1, 1, 1};
  const bool procenty = procent_->isChecked();
  for (int s = 0; s < 3; ++s) {
    const QString t = pola_[size_t(s)]->text().trimmed();
    if (t.isEmpty()) continue;
    const auto v = LiczbaZOkna(t);
    if (!v || !std::isfinite(*v)) {
      Ostrzezenie(TekstQ(516, "Zmiana zbiorcza, pole %1: „%2” nie jest liczbą (część dziesiętną oddziela przecinek lub "
                              "kropka).")
                      .arg(QString::fromLatin1(Substancje[s]), t),
                  pola_[size_t(s)]);
      return std::nullopt;
    }
    f[size_t(s)] = procenty ? TEdytorEmisji::CzynnikZProcentu(*v) : *v;
    if (f[size_t(s)] < 0) {
      Ostrzezenie(TekstQ(517, "Zmiana zbiorcza, pole %1: emisja nie może stać się ujemna (mnożnik %2).")
                      .arg(QString::fromLatin1(Substancje[s]), LiczbaWOknieKrotko(f[size_t(s)])),
                  pola_[size_t(s)]);
      return std::nullopt;
    }
  }
  return f;
}

ZakresEdycji TGrupaEdycjiZbiorczej::Zakres() const { return ZakresEdycji(zakres_->currentIndex()); }
void TGrupaEdycjiZbiorczej::UstawZakres(ZakresEdycji z) { zakres_->setCurrentIndex(int(z)); }
void TGrupaEdycjiZbiorczej::UstawProcenty(bool p) { (p ? procent_ : mnoznik_)->setChecked(true); }

}  // namespace tervo::ui
