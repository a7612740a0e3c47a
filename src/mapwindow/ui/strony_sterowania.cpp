// The four pages of a map window's control column (PageControl1, one per
// panel, switched by code): emission, deposition, concentration with the
// critical loads, concentration per unit with the exceedances.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "mapwindow/ui/kontrolki_okna.h"
#include "mapwindow/ui/pasek_sterowania.h"
#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/ui/widok_ladunkow.h"
#include "mapwindow/ui/widzety_okna.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

QWidget* TPasekSterowania::rzadPrzyciskow(const char* nazwaPanelu, QWidget* rodzic,
                                          const std::vector<const char*>& nazwy, const std::vector<const char*>& napisy,
                                          const std::function<void(int)>& klik) {
  QWidget* rzad = NowyPanel(nazwaPanelu, rodzic);
  auto* l = new QHBoxLayout(rzad);
  // Buttons 58 pixels wide from the left 8, 3 apart (78 wide in the
  // monitoring mode, where the second NOx button is hidden).
  l->setContentsMargins(8, 0, 0, 0);
  l->setSpacing(3);
  for (size_t i = 0; i < nazwy.size(); ++i) {
    QToolButton* b = kontrolki_.NowyPrzycisk(nazwy[i], QString::fromUtf8(napisy[i]), rzad, [klik, i] { klik(int(i)); });
    b->setFixedWidth(SzerokoscPolutantu);
    l->addWidget(b);
  }
  l->addStretch(1);
  kontrolki_.Dodaj(nazwaPanelu, rzad);
  return rzad;
}

void TPasekSterowania::BudujStrone1(QWidget* s, QVBoxLayout* l) {

  QWidget* pleu = NowyPanel("PanelEMISPLEU", s);
  auto* lp = new QHBoxLayout(pleu);
  lp->setContentsMargins(0, 0, 0, 0);
  lp->addWidget(kontrolki_.NowyPrzycisk("SpeedButtonPolska", QStringLiteral("Polska"), pleu,
                                        [this] { model_.UstawObszarEmisji(0); }));
  lp->addWidget(kontrolki_.NowyPrzycisk("SpeedButtonEuropa", QStringLiteral("Europa"), pleu,
                                        [this] { model_.UstawObszarEmisji(1); }));
  kontrolki_.Dodaj("PanelEMISPLEU", pleu);
  l->addWidget(pleu);

  const std::vector<const char*> napisy = {"SO2", "NOx", "NH3", "PM10"};
  // The PM10 button does what NH3 does.
  const auto emisja = [this](int i) {
    model_.UstawEmisje(i == 3 ? 2 : i);
    model_.MapaDlaKatPrzestrz();
  };
  l->addWidget(rzadPrzyciskow("PanelEMISKind_prg3", s,
                              {TModelOkna::RzadEmisji.begin(), TModelOkna::RzadEmisji.end()}, napisy, emisja));
  l->addWidget(
      rzadPrzyciskow("PanelEMISKind", s, {"SpeedButtonES", "SpeedButtonEN1", "SpeedButtonEN2"}, napisy, emisja));

  QWidget* adm = PanelListy("PanelAdmSelect", s, "LabelUklad", TekstQ(167, "Układ przestrzenny"), "ComboBoxAgregacja",
                             &TOknoMapy::ComboBoxAgregacjaChange, comboBoxAgregacja_);
  adm->layout()->setContentsMargins(0, 4, 0, 0);
  l->addWidget(adm);
}

void TPasekSterowania::BudujStrone2(QWidget* s, QVBoxLayout* l) {
  const std::vector<const char*> napisy = {"S·SO2", "N·NOx", "N·NH3", "PM10"};
  const auto depozycja = [this](int i) {
    model_.UstawDepozycje(i);
    model_.MapaDlaKatPrzestrz();
  };
  l->addWidget(rzadPrzyciskow("PanelDEPKind_prg3", s,
                              {TModelOkna::RzadDepozycji.begin(), TModelOkna::RzadDepozycji.end()}, napisy, depozycja));
  l->addWidget(rzadPrzyciskow(
      "PanelDEPKind", s, {"SpeedButtonDS", "SpeedButtonDN1", "SpeedButtonDN2", "SpeedButtonDP1"}, napisy, depozycja));

  QWidget* zakres = NowyPanel("PanelDEPEUPL", s);
  auto* lz = new QVBoxLayout(zakres);
  lz->setContentsMargins(0, 0, 0, 0);
  lz->addWidget(kontrolki_.NowyPrzycisk("SpeedButtonEU_PL", TekstQ(64, "Depozycja EU+PL"), zakres,
                                        [this] { okno_.UstawZakresDepozycji(1); }));
  lz->addWidget(kontrolki_.NowyPrzycisk("SpeedButtonPLONLY", TekstQ(65, "Depozycja Krajowa"), zakres,
                         [this] { okno_.UstawZakresDepozycji(0); }));
  kontrolki_.Dodaj("PanelDEPEUPL", zakres);
  l->addWidget(zakres);
}

void TPasekSterowania::BudujStrone3(QWidget* s, QVBoxLayout* l) {
  l->addWidget(rzadPrzyciskow("PanelSTKind_prg3", s, {TModelOkna::RzadStezen.begin(), TModelOkna::RzadStezen.end()},
                              {"SO2", "NO2", "NH3", "PM10"}, [this](int i) {
                                model_.UstawStezenie(i);
                                model_.MapaDlaKatPrzestrz();
                              }));
  l->addWidget(rzadPrzyciskow("PanelCLKind", s, {TModelOkna::PrzyciskiCL.begin(), TModelOkna::PrzyciskiCL.end()},
                              {"CLmax(S)", "CLmin(N)", "CLmax(N)", "CLnut(N)"}, [this](int i) {
                                // A critical-load button shows the critical-load maps.
                                if (model_.TrybSzczegolow != 3) model_.UstawSzczegoly(3);
                                model_.UstawLadunek(i);
                                model_.MapaDlaKatPrzestrz();
                              }));

  QWidget* liczCL = PanelListy("PanelLiczCL", s, "LabelResolution", TekstQ(66, "Rozdzielczość przestrzenna"),
                                "ComboBox2", &TOknoMapy::ComboBox2Change, comboBox2_);
  liczCL->layout()->setSpacing(1);
  l->addWidget(liczCL);

  QWidget* perc = NowyPanel("PanelPercentyl", s);
  auto* lpc = new QHBoxLayout(perc);
  lpc->setContentsMargins(0, 0, 0, 0);
  lpc->addWidget(NapisPanelu(perc, TekstQ(67, " Percentyl")));
  comboBox1_ = Lista("ComboBox1", perc, &TOknoMapy::ComboBox1Change);
  for (int p : TQuadroDoc::Percentyle) comboBox1_->addItem(QString::number(p));
  lpc->addWidget(comboBox1_, 1);
  kontrolki_.Dodaj("PanelPercentyl", perc);
  l->addWidget(perc);

  QWidget* adm = NowyPanel("PanelPrzeliczCLdlaAdmin", s);
  auto* lad = new QHBoxLayout(adm);
  lad->setContentsMargins(0, 0, 0, 0);
  QToolButton* b = kontrolki_.NowyPrzycisk(
      "sbPrzeliczCLdlaAdmin", TekstQ(158, "Przelicz ładunki krytyczne i przekroczenia"), adm,
      [this] { okno_.PrzeliczCLdlaAdmin(); }, false);
  lad->addWidget(b);
  kontrolki_.Dodaj("PanelPrzeliczCLdlaAdmin", adm);
  l->addWidget(adm);
  l->addWidget(BudujWidokLadunkow(kontrolki_, okno_, s, 3));
}

void TPasekSterowania::BudujStrone4(QWidget* s, QVBoxLayout* l) {
  l->addWidget(rzadPrzyciskow("PanelSTADM_prg3", s,
                              {TModelOkna::RzadStezenAdm.begin(), TModelOkna::RzadStezenAdm.end()},
                              {"SO2", "NO2", "NH3", "PM10"}, [this](int i) {
                                model_.UstawStezenieAdm(i);
                                model_.MapaDlaKatPrzestrz();
                              }));

  QWidget* ex = NowyPanel("PanelEX", s);
  auto* le = new QGridLayout(ex);
  le->setContentsMargins(0, 0, 0, 0);
  le->setSpacing(2);
  le->addWidget(
      kontrolki_.NowyPrzycisk("SpeedButtonEXbezposrednie", TekstQ(159, "Przekroczenia ładunków krytycznych"), ex,
                              [this] { model_.SBWidokPrzekroczenClick(0); }),
      0, 0, 1, 4);
  le->addWidget(kontrolki_.NowyPrzycisk("SpeedButtonEXinterpretowane", TekstQ(160, "Interpretacja przekroczeń"), ex,
                         [this] { model_.SBWidokPrzekroczenClick(1); }),
                1, 0, 1, 4);
  const char* napisyEX[4] = {"EX(AC)", "EX(S)", "EXac(N)", "EXnut(N)"};
  for (int i = 0; i < 4; ++i)
    le->addWidget(
        kontrolki_.NowyPrzycisk(TModelOkna::PrzyciskiEXbezposrednie[size_t(i)], QString::fromLatin1(napisyEX[i]), ex,
                                [this, i] {
                                  if (model_.TrybSzczegolow != 4) model_.UstawSzczegoly(4);
                                  model_.UstawPrzekroczenie(i);
                                  model_.MapaDlaKatPrzestrz();
                                }),
        2, i);
  const std::pair<const char*, int> interpretowane[2] = {{"SpeedButtonEXPROC", 6}, {"SpeedButtonEXREG", 7}};
  for (int i = 0; i < 2; ++i) {
    const int k = interpretowane[i].second;
    le->addWidget(kontrolki_.NowyPrzycisk(interpretowane[i].first, QString::fromLatin1(i == 0 ? "EXproc" : "EXreg"), ex,
                           [this, k] {
                             if (model_.TrybSzczegolow != 4) model_.UstawSzczegoly(4);
                             model_.UstawPrzekroczenie(k);
                             model_.MapaDlaKatPrzestrz();
                           }),
                  3, i * 2, 1, 2);
  }
  kontrolki_.Dodaj("PanelEX", ex);
  l->addWidget(ex);
  l->addWidget(BudujWidokLadunkow(kontrolki_, okno_, s, 4));
}

}  // namespace tervo::ui
