#include "mapwindow/ui/kontrolki_porownania.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include "mapwindow/teksty_porownania.h"
#include "mapwindow/ui/kontrolki_okna.h"
#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/ui/porownanie_okna.h"
#include "mapwindow/ui/widzety_okna.h"

namespace tervo::ui {

namespace {

QString T(int n) { return QString::fromStdString(TekstPorownania(n)); }

}  // namespace

void WypelnijMenuPorownania(QMenu* menu, TPorownanieOkna& porownanie) {
  menu->clear();
  TOknoMapy& okno = porownanie.Okno();
  auto* grupa = new QActionGroup(menu);
  auto pozycja = [&](const char* nazwa, const QString& napis, bool wybrana, std::function<void()> wybor) {
    QAction* a = menu->addAction(napis);
    a->setObjectName(QString::fromLatin1(nazwa));
    a->setCheckable(true);
    a->setChecked(wybrana);
    a->setActionGroup(grupa);
    QObject::connect(a, &QAction::triggered, &okno.Widget(), [&okno, wybor = std::move(wybor)] { okno.Wykonaj(wybor); });
    return a;
  };
  const TOdniesienie o = porownanie.Odniesienie();
  pozycja("PorownajBrak", T(tekst::Brak), o == TOdniesienie::Brak, [&porownanie] { porownanie.Wylacz(); });
  pozycja("PorownajStanWyjsciowy", T(tekst::StanWyjsciowy), o == TOdniesienie::StanWyjsciowy,
          [&porownanie] { porownanie.PorownajZeStanemWyjsciowym(); });
  const std::vector<TOknoMapy*> inne = porownanie.InneOkna();
  if (!inne.empty()) menu->addSeparator();
  for (TOknoMapy* w : inne) {
    // The window may close before the item is chosen.
    QAction* a = pozycja("PorownajOkno", w->Widget().windowTitle(), porownanie.OknoOdniesienia() == w,
                         [&porownanie, straz = QPointer<QWidget>(&w->Widget()), w] {
                           if (straz) porownanie.PorownajZOknem(*w);
                         });
    a->setObjectName(QStringLiteral("PorownajOkno%1").arg(w->Doc().NrOkna));
  }
  menu->setEnabled(okno.MaDokument() && !okno.Zajety());
}

QWidget* TKontrolkiPorownania::Buduj(QWidget* rodzic) {
  QWidget* panel = NowyPanel("PanelPorownanie", rodzic);
  auto* l = new QHBoxLayout(panel);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(2);
  // "Porównaj z …" opens the menu of references, filled as it opens.
  QToolButton* porownaj = kontrolki_.NowyPrzycisk("SBPorownajZ", T(tekst::PorownajZ), panel, {}, false);
  auto* menu = new QMenu(porownaj);
  menu->setObjectName(QStringLiteral("MenuPorownania"));
  QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] { WypelnijMenuPorownania(menu, porownanie_); });
  porownaj->setMenu(menu);
  porownaj->setPopupMode(QToolButton::InstantPopup);
  l->addWidget(porownaj, 3);

  QToolButton* roznica = kontrolki_.NowyPrzycisk("SBRoznica", T(tekst::Roznica), panel, [this] {
    porownanie_.UstawRoznice(kontrolki_.Przycisk("SBRoznica")->isChecked());
  });
  roznica->setToolTip(T(tekst::PodpowiedzRoznicy));
  l->addWidget(roznica, 2);
  const std::pair<const char*, TTrybRoznicy> tryby[] = {{"SBDelta", TTrybRoznicy::Delta},
                                                         {"SBDeltaProc", TTrybRoznicy::Procent}};
  for (const auto& [nazwa, tryb] : tryby) {
    QToolButton* b = kontrolki_.NowyPrzycisk(
        nazwa, tryb == TTrybRoznicy::Delta ? QStringLiteral("Δ") : QStringLiteral("Δ%"), panel, [this, t = tryb] {
          porownanie_.UstawTryb(t);
          porownanie_.UstawRoznice(true);
        });
    b->setToolTip(T(tryb == TTrybRoznicy::Delta ? tekst::PodpowiedzDelty : tekst::PodpowiedzDeltyProc));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setMinimumWidth(28);
    l->addWidget(b);
  }
  // The window reads the comparison once this handler has ended.
  QToolButton* tabela = kontrolki_.NowyPrzycisk("SBTabelaPorownania", T(tekst::Tabela), panel, [this] {
    QMetaObject::invokeMethod(&okno_.Widget(), [this] {
      if (TPorownanieOkna::PokazTabele()) TPorownanieOkna::PokazTabele()(porownanie_);
    }, Qt::QueuedConnection);
  }, false);
  tabela->setToolTip(T(tekst::PorownanieScenariuszy));
  l->addWidget(tabela, 2);
  kontrolki_.Dodaj("PanelPorownanie", panel);
  return panel;
}

void TKontrolkiPorownania::Pokaz() {
  const bool dokument = okno_.MaDokument() && !okno_.Zajety();
  const bool jest = porownanie_.JestPorownanie();
  QToolButton* porownaj = kontrolki_.Przycisk("SBPorownajZ");
  porownaj->setEnabled(dokument);
  porownaj->setToolTip(T(tekst::PodpowiedzPorownajZ) +
                       (jest ? QStringLiteral("\n") + QString::fromStdString(porownanie_.OpisRoznicy()) : QString()));
  const std::pair<const char*, bool> stany[] = {
      {"SBRoznica", porownanie_.Roznica()},
      {"SBDelta", porownanie_.Roznica() && porownanie_.Tryb() == TTrybRoznicy::Delta},
      {"SBDeltaProc", porownanie_.Roznica() && porownanie_.Tryb() == TTrybRoznicy::Procent}};
  for (const auto& [nazwa, wcisniety] : stany) {
    QToolButton* b = kontrolki_.Przycisk(nazwa);
    b->setEnabled(dokument && jest);
    b->setChecked(wcisniety);
  }
  kontrolki_.Przycisk("SBTabelaPorownania")->setEnabled(dokument && jest && static_cast<bool>(TPorownanieOkna::PokazTabele()));
}

}  // namespace tervo::ui
