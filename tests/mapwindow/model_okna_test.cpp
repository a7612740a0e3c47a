// The panel model of a map window: panel assignment after each switch,
// linked pollutant rows, detail view, single panel, layout, table button.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "mapwindow/model_okna.h"

namespace tervo {
namespace {

using Mapy4 = std::array<int, 4>;

Mapy4 mapy(const TModelOkna& m) {
  return {m.MapyCwiartek[1], m.MapyCwiartek[2], m.MapyCwiartek[3], m.MapyCwiartek[4]};
}

// The model as the window's initialisation leaves it (municipality scenario).
TModelOkna poInicjuj(bool gminny = true) {
  TModelOkna m;
  m.InicjujPrzed();
  m.InicjujPo(gminny);
  m.WyczyscZadania();
  return m;
}

TEST(ModelOkna, AfterInitialisation) {
  TModelOkna m = poInicjuj();
  EXPECT_EQ(mapy(m), (Mapy4{21, 5, 26, 30}));
  EXPECT_EQ(m.WybranaCwiartka, 1);
  EXPECT_EQ(m.StronaZakladek, 1);
  EXPECT_EQ(m.TrybSzczegolow, 0);
  EXPECT_TRUE(m.Wcisniety("SBEmisja"));
  EXPECT_TRUE(m.Wcisniety("SpeedButtonEuropa"));
  EXPECT_FALSE(m.Wcisniety("SpeedButtonPolska"));
  EXPECT_TRUE(m.Wcisniety("SpeedButtonEU_PL"));
  EXPECT_TRUE(m.Wcisniety("SpeedButtonES_prg3"));
  EXPECT_TRUE(m.Aktywny("SBDepozycja"));
  EXPECT_TRUE(m.Aktywny("SpeedButton4X"));
  EXPECT_FALSE(m.Aktywny("SpeedButtonDP1_prg3"));
  EXPECT_FALSE(m.Aktywny("SpeedButtonSP1_prg3"));
  EXPECT_FALSE(m.Aktywny("SpeedButtonSP1_ADM_prg3"));
  EXPECT_FALSE(m.Aktywny("SpeedButtonCLmaxS"));  // no critical loads yet
  EXPECT_TRUE(m.Widoczny("PanelNakladka"));
  EXPECT_TRUE(m.Widoczny("PanelEMISPLEU"));
  EXPECT_TRUE(m.Widoczny("PanelDEPEUPL"));
  EXPECT_TRUE(m.Widoczny("PanelAdmSelect"));
  EXPECT_TRUE(m.Aktywny("SBBaza"));  // map 21 is a European emission map
  EXPECT_FALSE(m.Inicjowanie);

  TModelOkna siatka;
  siatka.InicjujPrzed();
  siatka.InicjujPo(false);
  EXPECT_FALSE(siatka.Widoczny("PanelAdmSelect"));
}

// Every row's pollutant button presses the same pollutant on all four rows
// and the overview follows.
TEST(ModelOkna, LinkedPollutantRows) {
  struct Przypadek {
    const char* opis;
    void (TModelOkna::*setter)(int);
    int k;
    Mapy4 oczekiwane;
  };
  const Przypadek przypadki[] = {
      {"emisja NOx", &TModelOkna::UstawEmisje, 1, {22, 6, 27, 31}},
      {"depozycja NOx", &TModelOkna::UstawDepozycje, 1, {22, 6, 27, 31}},
      {"stezenie NO2", &TModelOkna::UstawStezenie, 1, {22, 6, 27, 31}},
      {"stezenie adm NO2", &TModelOkna::UstawStezenieAdm, 1, {22, 6, 27, 31}},
      {"emisja NH3", &TModelOkna::UstawEmisje, 2, {23, 7, 28, 32}},
      {"stezenie PM10", &TModelOkna::UstawStezenie, 3, {24, 8, 29, 33}},
      // Deposition component 3 selects no map: panel 2 keeps its map.
      {"depozycja PM10", &TModelOkna::UstawDepozycje, 3, {24, 5, 29, 33}},
  };
  for (const Przypadek& p : przypadki) {
    TModelOkna m = poInicjuj();
    (m.*p.setter)(p.k);
    m.MapaDlaKatPrzestrz();
    EXPECT_EQ(mapy(m), p.oczekiwane) << p.opis;
    for (const auto* rzad : {&TModelOkna::RzadEmisji, &TModelOkna::RzadDepozycji, &TModelOkna::RzadStezen,
                             &TModelOkna::RzadStezenAdm})
      for (int i = 0; i < 4; ++i) EXPECT_EQ(m.Wcisniety((*rzad)[size_t(i)]), i == p.k) << p.opis << " " << (*rzad)[size_t(i)];
    EXPECT_EQ(m.WybranaCwiartka, 1) << p.opis << ": the overview does not move the frame";
  }
}

TEST(ModelOkna, DetailViewFromPanel3AndBack) {
  TModelOkna m = poInicjuj();
  m.SBRodzajClick(3);
  EXPECT_EQ(m.WybranaCwiartka, 3);
  EXPECT_EQ(m.StronaZakladek, 3);
  EXPECT_TRUE(m.Wcisniety("SBLadunek"));
  m.SpeedButton4XClick(true);
  EXPECT_EQ(mapy(m), (Mapy4{26, 27, 28, 29}));
  EXPECT_EQ(m.WybranaCwiartka, 1);
  EXPECT_TRUE(m.Wcisniety("SpeedButton4X"));
  EXPECT_EQ(m.TrybSzczegolow, 5);
  // In detail mode a pollutant button frames its panel.
  m.UstawStezenie(1);
  EXPECT_EQ(m.WybranaCwiartka, 2);

  m.SpeedButton4XClick(false);
  EXPECT_EQ(m.TrybSzczegolow, 0);
  EXPECT_EQ(mapy(m), (Mapy4{21, 5, 26, 30}));
  EXPECT_EQ(m.WybranaCwiartka, 3);
  EXPECT_FALSE(m.Wcisniety("SpeedButton4X"));
  EXPECT_TRUE(m.Wcisniety("SBLadunek"));
  // The overview shows SO2 again, and so do the pressed buttons.
  EXPECT_TRUE(m.Wcisniety("SpeedButtonSS_prg3"));
  EXPECT_FALSE(m.Wcisniety("SpeedButtonSN1_prg3"));
}

// Whatever road led to a detail view, the pressed pollutant button names the
// pollutant of the selected panel's map.
TEST(ModelOkna, PressedPollutantButtonNamesTheSelectedPanelsMap) {
  struct Przypadek {
    const char* opis;
    int panelPrzed;  // panel selected in the overview before "4x"
    int klikniety;   // panel clicked in the detail view (0: none)
    const std::array<const char*, 4>* rzad;
    int wcisniety;   // pressed button of the row, -1 none
  };
  const Przypadek przypadki[] = {
      {"depozycja, szczegóły z panelu 2", 2, 0, &TModelOkna::RzadDepozycji, 0},
      {"depozycja, klik panelu 3", 2, 3, &TModelOkna::RzadDepozycji, 2},
      {"depozycja, klik panelu 4 (azot całkowity)", 2, 4, &TModelOkna::RzadDepozycji, -1},
      {"stężenie, szczegóły z panelu 3", 3, 0, &TModelOkna::RzadStezen, 0},
      {"stężenie, klik panelu 2", 3, 2, &TModelOkna::RzadStezen, 1},
      {"stężenie adm., klik panelu 3", 4, 3, &TModelOkna::RzadStezenAdm, 2},
      {"emisja, klik panelu 3", 1, 3, &TModelOkna::RzadEmisji, 2},
  };
  for (const Przypadek& p : przypadki) {
    TModelOkna m = poInicjuj();
    m.UstawEmisje(1);  // NOx pressed in the overview
    m.MapaDlaKatPrzestrz();
    m.SBRodzajClick(p.panelPrzed);
    m.SpeedButton4XClick(true);
    if (p.klikniety) m.WybierzCwiartke(p.klikniety);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(m.Wcisniety((*p.rzad)[size_t(i)]), i == p.wcisniety) << p.opis << " " << (*p.rzad)[size_t(i)];
  }
}

TEST(ModelOkna, DetailModesByPanel) {
  struct Przypadek {
    int panel;
    bool polska;
    int tryb;
    Mapy4 oczekiwane;
  };
  const Przypadek przypadki[] = {
      {1, false, 1, {21, 22, 23, 0}},  // emission detail: panel 4 hidden (map 0)
      {1, true, 1, {1, 2, 3, 0}},
      {2, false, 2, {5, 6, 7, 8}},
      {4, false, 6, {30, 31, 32, 33}},
  };
  for (const Przypadek& p : przypadki) {
    TModelOkna m = poInicjuj();
    if (p.polska) m.UstawObszarEmisji(0);
    m.SBRodzajClick(p.panel);
    m.SpeedButton4XClick(true);
    EXPECT_EQ(m.TrybSzczegolow, p.tryb) << p.panel;
    EXPECT_EQ(mapy(m), p.oczekiwane) << p.panel;
    EXPECT_EQ(m.WybranaCwiartka, 1);
    EXPECT_EQ(m.Aktywny("SBJednostki"), p.tryb != 1) << p.panel;
    m.SpeedButton4XClick(false);
    EXPECT_EQ(m.WybranaCwiartka, p.panel);
  }
}

TEST(ModelOkna, EmissionAreaAndDepositionRange) {
  TModelOkna m = poInicjuj();
  m.UstawObszarEmisji(0);
  EXPECT_EQ(m.MapyCwiartek[1], 1);
  EXPECT_TRUE(m.Wcisniety("SpeedButtonPolska"));
  EXPECT_TRUE(m.Aktywny("SBBaza"));  // the Polish emission map has a working table too
  m.UstawObszarEmisji(1);
  EXPECT_EQ(m.MapyCwiartek[1], 21);
  EXPECT_TRUE(m.Aktywny("SBBaza"));

  EXPECT_FALSE(m.UstawZakresDepozycji(1));  // already EU+PL
  EXPECT_TRUE(m.UstawZakresDepozycji(0));
  EXPECT_TRUE(m.Wcisniety("SpeedButtonPLONLY"));
  EXPECT_FALSE(m.Wcisniety("SpeedButtonEU_PL"));
  EXPECT_FALSE(m.UstawZakresDepozycji(0));
}

TEST(ModelOkna, TableButtonOnEveryMapWithAWorkingTable) {
  // Overview panels 1..4 show maps 21, 5, 26, 30: the concentrations have no table.
  TModelOkna m = poInicjuj();
  for (int panel = 1; panel <= 4; ++panel) {
    m.SBRodzajClick(panel);
    EXPECT_EQ(m.Aktywny("SBBaza"), panel <= 2) << panel;
  }
  // A European map without data switches the browser off.
  TModelOkna bez = poInicjuj();
  bez.PokazBaze(true);
  bez.JestMapa = [](int m) { return m != 21; };
  bez.OdswiezSBBaza();
  EXPECT_TRUE(bez.Aktywny("SBBaza"));
  EXPECT_FALSE(bez.PokazBazy);
}

TEST(ModelOkna, TableButtonOpensBrowserOrEmissionEditor) {
  struct Przypadek {
    bool gminny;
    int obszar;       // 0 Polish, 1 European emissions in panel 1
    int panel;
    bool przegladarka, edytor;
  };
  const Przypadek przypadki[] = {
      {false, 0, 1, true, false},  // grid scenario, Polish emitters: browser
      {false, 1, 1, true, false},
      {false, 0, 2, true, false},  // deposition
      {true, 0, 1, false, true},   // municipality scenario: Polish emissions in the editor
      {true, 0, 2, false, true},
      {true, 1, 1, true, false},   // European emissions: browser
  };
  for (const Przypadek& p : przypadki) {
    TModelOkna m = poInicjuj(p.gminny);
    m.UstawObszarEmisji(p.obszar);
    m.SBRodzajClick(p.panel);
    m.WyczyscZadania();
    m.SBBazaClick(true);
    EXPECT_EQ(m.PokazBazy, p.przegladarka) << p.gminny << p.obszar << p.panel;
    EXPECT_EQ(m.Wcisniety("SBBaza"), p.przegladarka) << p.gminny << p.obszar << p.panel;
    EXPECT_EQ(m.OtworzEdytor, p.edytor) << p.gminny << p.obszar << p.panel;
    EXPECT_TRUE(m.OdswiezBaze);
    // Switching to a map without a table hides the browser and disables the button.
    m.SBRodzajClick(3);
    EXPECT_FALSE(m.PokazBazy);
    EXPECT_FALSE(m.Aktywny("SBBaza"));
  }
}

TEST(ModelOkna, SinglePanel) {
  TModelOkna m = poInicjuj();
  m.SBRodzajClick(2);
  m.SpeedButton1XClick();
  EXPECT_TRUE(m.JednaMapa);
  EXPECT_TRUE(m.Wcisniety("SpeedButton1X"));
  EXPECT_EQ(m.HintSpeedButton1X, 22);
  for (const char* n : TModelOkna::PrzyciskiRodzaju) EXPECT_FALSE(m.Aktywny(n)) << n;
  EXPECT_FALSE(m.Aktywny("SpeedButton4X"));
  const auto u = m.UkladPaneli(801, 601);
  EXPECT_EQ(u[2], (TProstokat{2, 2, 797, 597, true}));
  for (int i : {1, 3, 4}) EXPECT_FALSE(u[size_t(i)].widoczny);

  m.SpeedButton1XClick();
  EXPECT_FALSE(m.JednaMapa);
  EXPECT_EQ(m.HintSpeedButton1X, 21);
  EXPECT_TRUE(m.Aktywny("SBEmisja"));
  EXPECT_TRUE(m.Aktywny("SBDepozycja"));
  EXPECT_TRUE(m.Aktywny("SpeedButton4X"));
}

TEST(ModelOkna, FourPanelLayout) {
  TModelOkna m = poInicjuj();
  const auto u = m.UkladPaneli(801, 601);
  EXPECT_EQ(u[1], (TProstokat{2, 2, 396, 297, true}));
  EXPECT_EQ(u[2], (TProstokat{403, 2, 396, 297, true}));
  EXPECT_EQ(u[3], (TProstokat{2, 303, 396, 297, true}));
  EXPECT_EQ(u[4], (TProstokat{403, 303, 396, 297, true}));
}

TEST(ModelOkna, ExceedanceViews) {
  TModelOkna m = poInicjuj();
  // Before the exceedances exist no button leads to their empty views.
  for (const char* n : {"SpeedButtonEXbezposrednie", "SpeedButtonEXinterpretowane", "SpeedButtonEXAC", "SpeedButtonEXS",
                        "SpeedButtonEXN", "SpeedButtonEXnutN", "SpeedButtonEXPROC", "SpeedButtonEXREG"})
    EXPECT_FALSE(m.Aktywny(n)) << n;
  EXPECT_TRUE(m.Aktywny("SBPrzekroczenie"));  // panel 4 holds the unit concentrations too
  m.WlaczLadunek(true);
  m.WlaczPrzekroczenie(true);
  EXPECT_TRUE(m.Aktywny("SpeedButtonEXinterpretowane"));
  m.SBRodzajClick(4);
  m.SBWidokPrzekroczenClick(0);
  EXPECT_EQ(m.TrybSzczegolow, 4);
  EXPECT_EQ(mapy(m), (Mapy4{13, 14, 15, 16}));
  EXPECT_EQ(m.WybranaCwiartka, 4);  // EX(nut)N framed: the selected panel 4 chose it
  EXPECT_TRUE(m.Aktywny("SpeedButtonEXAC"));
  EXPECT_FALSE(m.Aktywny("SpeedButtonEXPROC"));

  m.WybierzCwiartke(1);
  m.SBWidokPrzekroczenClick(1);
  EXPECT_EQ(mapy(m), (Mapy4{17, 18, 0, 0}));
  EXPECT_TRUE(m.Wcisniety("SpeedButtonEXinterpretowane"));
  EXPECT_TRUE(m.Wcisniety("SpeedButtonEXPROC"));
  EXPECT_EQ(m.KatPrzekroczenia, 6);
  EXPECT_FALSE(m.Aktywny("SpeedButtonEXAC"));
  EXPECT_TRUE(m.Aktywny("SpeedButtonEXREG"));

  m.UstawPrzekroczenie(7);
  EXPECT_EQ(m.WybranaCwiartka, 2);
  EXPECT_TRUE(m.Wcisniety("SpeedButtonEXREG"));
  EXPECT_FALSE(m.Wcisniety("SpeedButtonEXPROC"));

  // Leaving exceedance detail returns to panel 4 of the overview.
  m.SpeedButton4XClick(false);
  EXPECT_EQ(m.TrybSzczegolow, 0);
  EXPECT_EQ(m.WybranaCwiartka, 4);
}

TEST(ModelOkna, CriticalLoadDetail) {
  TModelOkna m = poInicjuj();
  m.WlaczLadunek(true);
  m.WybierzCwiartke(2);
  m.UstawSzczegoly(3);
  EXPECT_EQ(mapy(m), (Mapy4{9, 10, 11, 12}));
  EXPECT_TRUE(m.Wcisniety("SpeedButtonCLminN"));
  m.UstawLadunek(3);
  EXPECT_EQ(m.WybranaCwiartka, 4);
  EXPECT_TRUE(m.Wcisniety("SpeedButtonCLnutN"));
  EXPECT_FALSE(m.Wcisniety("SpeedButtonCLminN"));
}

TEST(ModelOkna, PanelCaptions) {
  TModelOkna m = poInicjuj();
  auto tytul = [](int mapa) { return "mapa " + std::to_string(mapa); };
  TTytulyCwiartek t = m.TytulyCwiartek(tytul);
  EXPECT_EQ(t.Tytuly[1], "mapa 21");
  EXPECT_EQ(t.Tytuly[3], "mapa 26");
  EXPECT_EQ(t.PanelInfoMon, 0);
  m.SpeedButton4XClick(true);  // emission detail: panel 4 shows nothing
  t = m.TytulyCwiartek(tytul);
  EXPECT_EQ(t.Tytuly[4], "");
  EXPECT_EQ(t.Tytuly[3], "mapa 23");
}

TEST(ModelOkna, MapOfSelectedPanelSelectsPanel1First) {
  TModelOkna m;
  m.MapaDlaKatPrzestrz();
  EXPECT_EQ(m.WybranaCwiartka, 0);
  EXPECT_EQ(m.MapaSelectedRealNr(), 1);  // Polish SO2 emission before the area is set
  EXPECT_EQ(m.WybranaCwiartka, 1);
  EXPECT_THROW(m.Kontrolka("Nieznana"), std::out_of_range);
}

}  // namespace
}  // namespace tervo

namespace tervo {
namespace {

TEST(ModelOkna, MonitoringModeControlsAndThePanelLeftForTheNote) {
  struct Przypadek {
    const char* opis;
    int panel, tryb;
    int panelPo, trybPo;
    bool statystykaPo;  // SBShowStatAdm after the mode is left
  };
  const Przypadek przypadki[] = {
      {"overview, emission panel", 1, 0, 2, 0, true},
      {"overview, concentration panel", 3, 0, 3, 0, false},
      {"emission detail", 1, 1, 2, 0, true},
      {"deposition detail (its first panel)", 2, 2, 1, 2, true},
  };
  for (const Przypadek& p : przypadki) {
    TModelOkna m;
    m.InicjujPrzed();
    m.InicjujPo(true);
    m.WybierzCwiartke(p.panel);
    if (p.tryb) m.SpeedButton4XClick(true);
    m.WyczyscZadania();
    m.UstawTrybMonitoringu(true);
    EXPECT_EQ(m.TrybMonitoringu, 1);
    EXPECT_EQ(m.WybranaCwiartka, p.panelPo) << p.opis;
    EXPECT_EQ(m.TrybSzczegolow, p.trybPo) << p.opis;
    for (const char* n : TModelOkna::UkryteWMonitoringu) EXPECT_FALSE(m.Widoczny(n)) << n;
    EXPECT_FALSE(m.Aktywny("SBEmisja"));
    EXPECT_TRUE(m.Aktywny("SpeedButtonSP1_prg3"));
    EXPECT_TRUE(m.Aktywny("SpeedButtonSP1_ADM_prg3"));
    EXPECT_FALSE(m.Aktywny("SBShowStatAdm")) << p.opis;
    EXPECT_TRUE(m.Izolinie);
    m.UstawTrybMonitoringu(false);
    EXPECT_EQ(m.TrybMonitoringu, 0);
    for (const char* n : TModelOkna::UkryteWMonitoringu) EXPECT_TRUE(m.Widoczny(n)) << n;
    EXPECT_TRUE(m.Aktywny("SBEmisja"));
    EXPECT_FALSE(m.Aktywny("SpeedButtonSP1_prg3"));
    EXPECT_EQ(m.Aktywny("SBShowStatAdm"), p.statystykaPo) << p.opis;
  }
}

}  // namespace
}  // namespace tervo
