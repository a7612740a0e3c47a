#include "mapwindow/ui/pasek_sterowania.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

#include "mapwindow/ui/kontrolki_okna.h"
#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/ui/widzety_okna.h"
#include "platform/teksty.h"
#include "shell/ui/czcionka.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TPasekSterowania::TPasekSterowania(TOknoMapy& okno, TKontrolkiOkna& kontrolki)
    : okno_(okno), model_(okno.Model()), kontrolki_(kontrolki) {}

QWidget* TPasekSterowania::BudujRodzaje(QWidget* rodzic) {
  QWidget* panel8 = NowyPanel("Panel8", rodzic);
  auto* l8 = new QGridLayout(panel8);
  l8->setContentsMargins(0, 0, 0, 0);
  l8->setSpacing(2);
  const QString rodzaje[4] = {QStringLiteral("Emisja"), QStringLiteral("Depozycja"), TekstQ(234, "Stężenie / Ład. kryt."),
                              TekstQ(772, "Przek. ładunku")};
  for (int i = 0; i < 4; ++i) {
    QToolButton* b = kontrolki_.NowyPrzycisk(TModelOkna::PrzyciskiRodzaju[size_t(i)], rodzaje[i], panel8,
                                             [this, i] { model_.SBRodzajClick(i + 1); });
    b->setFont(Czcionka(12, true));
    b->setMinimumHeight(26);
    l8->addWidget(b, i / 2, i % 2);
  }
  return panel8;
}

QWidget* TPasekSterowania::BudujStrony(QWidget* rodzic) {
  pageControl1_ = new QStackedWidget(rodzic);
  pageControl1_->setObjectName(QStringLiteral("PageControl1"));
  // Each page holds its panels one above another from the top.
  using TBudowaStrony = void (TPasekSterowania::*)(QWidget*, QVBoxLayout*);
  const std::pair<const char*, TBudowaStrony> strony[] = {{"TabSheet1", &TPasekSterowania::BudujStrone1},
                                                          {"TabSheet2", &TPasekSterowania::BudujStrone2},
                                                          {"TabSheet3", &TPasekSterowania::BudujStrone3},
                                                          {"TabSheet4", &TPasekSterowania::BudujStrone4}};
  for (const auto& [nazwa, buduj] : strony) {
    QWidget* s = NowyPanel(nazwa, nullptr);
    auto* l = new QVBoxLayout(s);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(3);
    (this->*buduj)(s, l);
    l->addStretch(1);
    pageControl1_->addWidget(s);
  }
  pageControl1_->setMinimumHeight(190);
  return pageControl1_;
}

QWidget* TPasekSterowania::BudujNakladke(QWidget* rodzic) {
  // Label and list in one row: the column's height goes to the legend.
  return PanelListy("PanelNakladka", rodzic, "LabelNakladka", TekstQ(71, "Nakładka podziału"),
                    "ComboBoxPodzialyPrzestrzenne", &TOknoMapy::ComboBoxPodzialyPrzestrzenneChange, comboBoxPodzialy_,
                    true);
}

QComboBox* TPasekSterowania::Lista(const char* nazwa, QWidget* rodzic, void (TOknoMapy::*zmiana)(int)) {
  auto* lista = new QComboBox(rodzic);
  lista->setObjectName(QString::fromLatin1(nazwa));
  QObject::connect(lista, &QComboBox::activated, &okno_.Widget(),
                   [this, zmiana](int i) { okno_.Wykonaj([this, zmiana, i] { (okno_.*zmiana)(i); }); });
  kontrolki_.Dodaj(nazwa, lista);
  return lista;
}

QWidget* TPasekSterowania::PanelListy(const char* nazwaPanelu, QWidget* rodzic, const char* nazwaEtykiety,
                                      const QString& etykieta, const char* nazwaListy, void (TOknoMapy::*zmiana)(int),
                                      QComboBox*& lista, bool wWierszu) {
  QWidget* p = NowyPanel(nazwaPanelu, rodzic);
  QBoxLayout* l = wWierszu ? static_cast<QBoxLayout*>(new QHBoxLayout(p)) : new QVBoxLayout(p);
  l->setContentsMargins(0, 0, 0, 0);
  auto* napis = new QLabel(etykieta, p);
  napis->setObjectName(QString::fromLatin1(nazwaEtykiety));
  lista = Lista(nazwaListy, p, zmiana);
  l->addWidget(napis);
  l->addWidget(lista, 1);
  kontrolki_.Dodaj(nazwaPanelu, p);
  return p;
}

QWidget* TPasekSterowania::BudujDol() {
  QWidget* panel7 = NowyPanel("Panel7", nullptr);
  auto* l7 = new QVBoxLayout(panel7);
  l7->setContentsMargins(0, 0, 0, 0);
  l7->setSpacing(2);
  QWidget* panelMon = NowyPanel("PanelMon", panel7);
  auto* lm = new QHBoxLayout(panelMon);
  lm->setContentsMargins(0, 0, 0, 0);
  QToolButton* mon = kontrolki_.NowyPrzycisk("SpeedButtonMon", TekstQ(218, "Pokaż dane ...."), panelMon, [this] {
    if (okno_.MaDokument()) okno_.UstawTrybMonitoringu(okno_.Doc().TrybMonitoringu == 0);
  }, true);
  lm->addWidget(mon);
  kontrolki_.Dodaj("PanelMon", panelMon);
  l7->addWidget(panelMon);

  QWidget* panel14 = NowyPanel("Panel14", panel7);
  auto* l14 = new QHBoxLayout(panel14);
  l14->setContentsMargins(0, 0, 0, 0);
  l14->setSpacing(2);
  auto maly = [&](const char* nazwa, const char* napis, const char* podpowiedz, std::function<void()> klik,
                  bool wlaczany) {
    QToolButton* b = kontrolki_.NowyPrzycisk(nazwa, QString::fromUtf8(napis), panel14, std::move(klik), wlaczany);
    b->setToolTip(QString::fromUtf8(podpowiedz));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setMinimumWidth(26);
    l14->addWidget(b);
    return b;
  };
  maly("SpeedButtonInfo", "i", "Informacje o scenariuszu", [this] { okno_.SpeedButtonInfoClick(); }, false);
  // While it is down a click on a unit shows the unit's statistics.
  maly("SBShowStatAdm", "Σ", "", [this] {
    model_.Kontrolka("SBShowStatAdm").Wcisniety = kontrolki_.Przycisk("SBShowStatAdm")->isChecked();
    okno_.ZmienKursor();
  }, true);
  QToolButton* jednostki = maly("SBJednostki", "j", "Jednostki", {}, false);
  maly("SBBaza", "B", "Baza", [this] {
    model_.SBBazaClick(kontrolki_.Przycisk("SBBaza")->isChecked());
  }, true);
  maly("SBStat", "S", "Statystyki depozycji", [this] { okno_.SBStatClick(); }, false);
  maly("SpeedPokazSPO", "SPO", "Lokalizacja punktów SPO", [this] {
    model_.UstawPokazSPO(kontrolki_.Przycisk("SpeedPokazSPO")->isChecked());
    model_.MapaDlaKatPrzestrz();
  }, true);
  maly("SpeedButton4X", "4x", "Rozwinięcie do map szczegółowych", [this] {
    model_.SpeedButton4XClick(kontrolki_.Przycisk("SpeedButton4X")->isChecked());
  }, true);
  maly("SpeedButton1X", "1x", "Powiększenie zaznaczonej mapy", [this] {
    model_.SpeedButton1XClick();
  }, true);
  l14->addStretch(1);

  // Unit menu.
  popupMenu1_ = new QMenu(&okno_.Widget());
  popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* mg = popupMenu1_->addAction(TekstQ(26, "[mg/m2/rok]"));
  mg->setObjectName(QStringLiteral("mgm2rok1"));
  mg->setCheckable(true);
  mg->setChecked(true);
  QAction* mol = popupMenu1_->addAction(TekstQ(28, "[eq/ha/rok]"));
  mol->setObjectName(QStringLiteral("molharok1"));
  mol->setCheckable(true);
  for (const auto& [akcja, jednostka] : {std::pair{mg, 0}, std::pair{mol, 1}})
    QObject::connect(akcja, &QAction::triggered, &okno_.Widget(),
                     [this, j = jednostka] { okno_.Wykonaj([this, j] { okno_.UstawJednostke(j); }); });
  QObject::connect(jednostki, &QToolButton::clicked, &okno_.Widget(), [this, jednostki] {
    popupMenu1_->popup(jednostki->mapToGlobal(QPoint(0, jednostki->height())));
  });
  l7->addWidget(panel14);
  return panel7;
}

void TPasekSterowania::Pokaz() {
  kontrolki_.Pokaz(model_);
  pageControl1_->setCurrentIndex(model_.StronaZakladek - 1);
  const std::string hint = Tekst(model_.HintSpeedButton1X);
  kontrolki_.Kontrolka("SpeedButton1X")
      ->setToolTip(hint.empty() ? (model_.JednaMapa ? TekstQ(813, "Cztery mapy")
                                                    : TekstQ(21, "Powiększenie zaznaczonej mapy"))
                                : Q(hint));
}

void TPasekSterowania::PokazWybory(const TQuadroDoc& d) {
  {
    const QSignalBlocker b2(comboBox2_);
    comboBox2_->clear();
    for (const std::string& s : d.PozycjeSiatkiCL) comboBox2_->addItem(Q(s));
    comboBox2_->setCurrentIndex(d.PozycjeSiatkiCL.empty() ? -1
                                : d.PozycjeSiatkiCL[0] == TQuadroDoc::Brak ? 0
                                                                           : d.IndeksSiatkiCL);
  }
  {
    const QSignalBlocker b1(comboBox1_);
    comboBox1_->setCurrentIndex(d.IndeksPercentyla);
  }
  {
    const QSignalBlocker ba(comboBoxAgregacja_);
    comboBoxAgregacja_->setCurrentIndex(d.WybranaAgregacja < comboBoxAgregacja_->count() ? d.WybranaAgregacja : -1);
  }
  if (QAction* a = popupMenu1_->findChild<QAction*>(QStringLiteral("mgm2rok1"))) a->setChecked(d.JednostkaDep == 0);
  if (QAction* a = popupMenu1_->findChild<QAction*>(QStringLiteral("molharok1"))) a->setChecked(d.JednostkaDep == 1);
}

void TPasekSterowania::UstawMonitoring(bool on) {
  const std::string ladunek = Tekst(on ? 235 : 234);
  if (QToolButton* b = kontrolki_.Przycisk("SBLadunek")) b->setText(Q(ladunek));
  for (const char* n : TModelOkna::PrzyciskiPolutantow)
    kontrolki_.Kontrolka(n)->setFixedWidth(on ? SzerokoscPolutantuMonitoring : SzerokoscPolutantu);
  // The concentration buttons read "SO2 NO2 NH3" in both modes (the
  // concentration maps are of NO2 in both).
  const std::pair<const char*, std::array<const char*, 2>> napisy[] = {
      {"SpeedButtonDS_prg3", {"S·SO2", "S·SO4"}}, {"SpeedButtonDN1_prg3", {"N·NOx", "N·Og"}}};
  for (const auto& [n, t] : napisy)
    if (QToolButton* b = kontrolki_.Przycisk(n)) b->setText(QString::fromUtf8(t[on ? 1 : 0]));
}

}  // namespace tervo::ui
