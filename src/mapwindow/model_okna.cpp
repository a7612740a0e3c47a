#include "mapwindow/model_okna.h"

#include "scenarios/baza_robocza.h"

#include <stdexcept>

namespace tervo {

const std::array<const char*, 4> TModelOkna::RzadEmisji = {"SpeedButtonES_prg3", "SpeedButtonEN1_prg3",
                                                             "SpeedButtonEN2_prg3", "SpeedButtonEP1_prg3"};
const std::array<const char*, 4> TModelOkna::RzadDepozycji = {"SpeedButtonDS_prg3", "SpeedButtonDN1_prg3",
                                                                "SpeedButtonDN2_prg3", "SpeedButtonDP1_prg3"};
const std::array<const char*, 4> TModelOkna::RzadStezen = {"SpeedButtonSS_prg3", "SpeedButtonSN1_prg3",
                                                             "SpeedButtonSN2_prg3", "SpeedButtonSP1_prg3"};
const std::array<const char*, 4> TModelOkna::RzadStezenAdm = {
    "SpeedButtonSS_ADM_prg3", "SpeedButtonSN1_ADM_prg3", "SpeedButtonSN2_ADM_prg3", "SpeedButtonSP1_ADM_prg3"};
const std::array<const char*, 4> TModelOkna::PrzyciskiRodzaju = {"SBEmisja", "SBDepozycja", "SBLadunek",
                                                                   "SBPrzekroczenie"};
const std::array<const char*, 4> TModelOkna::PrzyciskiCL = {"SpeedButtonCLmaxS", "SpeedButtonCLminN",
                                                              "SpeedButtonCLmaxN", "SpeedButtonCLnutN"};
const std::array<const char*, 4> TModelOkna::PrzyciskiEXbezposrednie = {"SpeedButtonEXAC", "SpeedButtonEXS",
                                                                          "SpeedButtonEXN", "SpeedButtonEXnutN"};

const std::array<const char*, 12> TModelOkna::PrzyciskiPolutantow = {
    "SpeedButtonES_prg3",     "SpeedButtonEN1_prg3",     "SpeedButtonEP1_prg3", "SpeedButtonDS_prg3",
    "SpeedButtonDN1_prg3",    "SpeedButtonDP1_prg3",     "SpeedButtonSS_prg3",  "SpeedButtonSN1_prg3",
    "SpeedButtonSP1_prg3",    "SpeedButtonSS_ADM_prg3",  "SpeedButtonSN1_ADM_prg3", "SpeedButtonSP1_ADM_prg3"};
const std::array<const char*, 5> TModelOkna::UkryteWMonitoringu = {
    "SpeedButtonEN2_prg3", "SpeedButtonDN2_prg3", "SpeedButtonDP1_prg3", "SpeedButtonSN2_prg3",
    "SpeedButtonSN2_ADM_prg3"};

namespace {

// The hidden single rows of the emission and deposition pages follow the
// linked rows too.
const std::array<const char*, 4> RzadEmisjiPojedynczy = {"SpeedButtonES", "SpeedButtonEN1", "SpeedButtonEN2", ""};
const std::array<const char*, 4> RzadDepozycjiPojedynczy = {"SpeedButtonDS", "SpeedButtonDN1", "SpeedButtonDN2",
                                                            "SpeedButtonDP1"};

// Deposition component of a pollutant index: PM10 is component 4.
constexpr std::array<int, 4> DepozycjaDlaPolutantu = {0, 1, 2, 4};

constexpr int ogranicz(int k, int lo, int hi) { return k < lo ? lo : (k > hi ? hi : k); }

}  // namespace

TModelOkna::TModelOkna() {
  // Every control of the left column with its design state.
  const char* nazwy[] = {
      "SBEmisja", "SBDepozycja", "SBLadunek", "SBPrzekroczenie",
      // page 1
      "PanelEMISPLEU", "SpeedButtonPolska", "SpeedButtonEuropa", "PanelEMISKind_prg3", "SpeedButtonES_prg3",
      "SpeedButtonEN1_prg3", "SpeedButtonEN2_prg3", "SpeedButtonEP1_prg3", "PanelEMISKind", "SpeedButtonES",
      "SpeedButtonEN1", "SpeedButtonEN2", "PanelAdmSelect", "ComboBoxAgregacja",
      // page 2
      "PanelDEPKind_prg3", "SpeedButtonDS_prg3", "SpeedButtonDN1_prg3", "SpeedButtonDN2_prg3",
      "SpeedButtonDP1_prg3", "PanelDEPKind", "SpeedButtonDS", "SpeedButtonDN1", "SpeedButtonDN2", "SpeedButtonDP1",
      "PanelDEPEUPL", "SpeedButtonEU_PL", "SpeedButtonPLONLY",
      // page 3
      "PanelSTKind_prg3", "SpeedButtonSS_prg3", "SpeedButtonSN1_prg3", "SpeedButtonSN2_prg3",
      "SpeedButtonSP1_prg3", "PanelCLKind", "SpeedButtonCLmaxS", "SpeedButtonCLminN", "SpeedButtonCLmaxN",
      "SpeedButtonCLnutN", "PanelLiczCL", "ComboBox2", "PanelPercentyl", "ComboBox1", "PanelPrzeliczCLdlaAdmin",
      "sbPrzeliczCLdlaAdmin", "PanelWidokCL3", "SpeedButtonWidokJednostek3", "SpeedButtonWidokSiatki3",
      // page 4
      "PanelSTADM_prg3", "SpeedButtonSS_ADM_prg3", "SpeedButtonSN1_ADM_prg3", "SpeedButtonSN2_ADM_prg3",
      "SpeedButtonSP1_ADM_prg3", "PanelEX", "SpeedButtonEXbezposrednie", "SpeedButtonEXinterpretowane",
      "SpeedButtonEXAC", "SpeedButtonEXS", "SpeedButtonEXN", "SpeedButtonEXnutN", "SpeedButtonEXPROC",
      "SpeedButtonEXREG", "PanelWidokCL4", "SpeedButtonWidokJednostek4", "SpeedButtonWidokSiatki4",
      // legend, overlay, bottom row
      "SpeedButtonEditLegend", "SpeedButtonSetDefaultLegend", "PanelNakladka", "ComboBoxPodzialyPrzestrzenne",
      "PanelMon", "SpeedButtonMon", "SpeedButtonInfo", "SBShowStatAdm", "SBJednostki", "SBBaza", "SBStat",
      "SpeedPokazSPO", "SpeedButton4X", "SpeedButton1X"};
  for (const char* n : nazwy) kontrolki_.emplace(n, TStanKontrolki{});
  ustawAktywny("SBDepozycja", false);
  ustawAktywny("SpeedButtonEP1_prg3", false);
  ustawAktywny("SpeedButtonDP1_prg3", false);
  ustawAktywny("ComboBox1", false);
  ustawAktywny("SBStat", false);
  Kontrolka("SpeedPokazSPO").Widoczny = false;
  Kontrolka("PanelPrzeliczCLdlaAdmin").Widoczny = false;
  // The view of the critical loads (units or cells) is offered over a division.
  Kontrolka("PanelWidokCL3").Widoczny = Kontrolka("PanelWidokCL4").Widoczny = false;
  // The first choice of every row is down at design.
  wcisnij("SBEmisja", true);
  for (const auto* rzad : {&RzadEmisji, &RzadDepozycji, &RzadStezen, &RzadStezenAdm}) wcisnij((*rzad)[0], true);
  wcisnij("SpeedButtonES", true);
  wcisnij("SpeedButtonDS", true);
  wcisnij("SpeedButtonCLmaxS", true);
  wcisnij("SpeedButtonEXAC", true);
  wcisnij("SpeedButtonEXbezposrednie", true);
  wcisnij("SpeedButtonPolska", true);
  wcisnij("SpeedButtonEU_PL", true);
}

const TStanKontrolki& TModelOkna::Kontrolka(std::string_view nazwa) const {
  const auto it = kontrolki_.find(nazwa);
  if (it == kontrolki_.end()) throw std::out_of_range("Nieznana kontrolka okna mapy: " + std::string(nazwa));
  return it->second;
}

TStanKontrolki& TModelOkna::Kontrolka(std::string_view nazwa) {
  const auto it = kontrolki_.find(nazwa);
  if (it == kontrolki_.end()) throw std::out_of_range("Nieznana kontrolka okna mapy: " + std::string(nazwa));
  return it->second;
}

void TModelOkna::wcisnijWRzedzie(const std::array<const char*, 4>& rzad, int k) {
  for (int i = 0; i < 4; ++i)
    if (rzad[size_t(i)][0] != '\0') wcisnij(rzad[size_t(i)], i == k);
}

void TModelOkna::wcisnijRodzaj(int panel) {
  for (int i = 0; i < 4; ++i) wcisnij(PrzyciskiRodzaju[size_t(i)], i + 1 == panel);
}

void TModelOkna::ramkaWSzczegolach(int panel) {
  if (TrybSzczegolow != 0) DrawMapaSelect(panel);
}

// ------------------------------------------------------------------ selection

void TModelOkna::WybierzCwiartke(int n) {
  n = ogranicz(n, 1, 4);
  const int poprzednia = WybranaCwiartka;
  WybranaCwiartka = n;
  if (TrybSzczegolow == 0) {
    wcisnijRodzaj(n);
    StronaZakladek = n;
    ustawAktywny("SpeedButton4X", !(n == 3 && TrybMonitoringu == 1));
    ustawAktywny("SBJednostki", false);
    WlaczPrzyciskWyboru(n == 2 || n == 4);
  }
  // The main window's zoom and selection tools stay chosen when another
  // panel is framed (a click with the tool frames the panel it acts on).
  if (poprzednia != n) OdswiezSBBaza();
  DrawMapaSelect(n);
  przyciskiWybranegoPanelu();
}

// In the detail view of a pollutant group the four panels show the four
// pollutants: the pressed buttons name the pollutant of the selected panel.
// The total nitrogen deposition (panel 4 of the deposition detail) has no
// button of its own, so none of its row is pressed then.
void TModelOkna::przyciskiWybranegoPanelu() {
  const int m = TrybSzczegolow;
  if (m != 1 && m != 2 && m != 5 && m != 6) return;
  const int p = ogranicz(WybranaCwiartka, 1, 4);
  if (m == 1 && p == 4) return;  // the emission detail's fourth panel is empty
  if (m == 2 && p == 4) {
    wcisnijWRzedzie(RzadDepozycji, -1);
    wcisnijWRzedzie(RzadDepozycjiPojedynczy, -1);
    return;
  }
  const int k = p - 1;
  KatEmisji = KatStezenia = KatStezeniaAdm = k;
  KatDepozycji = m == 2 ? k : DepozycjaDlaPolutantu[size_t(k)];
  for (const auto* rzad : {&RzadEmisji, &RzadDepozycji, &RzadStezen, &RzadStezenAdm}) wcisnijWRzedzie(*rzad, k);
  wcisnijWRzedzie(RzadEmisjiPojedynczy, k);
  wcisnijWRzedzie(RzadDepozycjiPojedynczy, k);
}

void TModelOkna::DrawMapaSelect(int n) {
  WybranaCwiartka = ogranicz(n, 1, 4);
  Ramki = true;
}

int TModelOkna::MapaSelectedRealNr() {
  if (WybranaCwiartka < 1 || WybranaCwiartka > 4) WybierzCwiartke(1);
  return MapyCwiartek[size_t(WybranaCwiartka)];
}

void TModelOkna::WlaczPrzyciskWyboru(bool b) { ustawAktywny("SBShowStatAdm", TrybMonitoringu == 0 && b); }

// ------------------------------------------------------------------ detail mode

void TModelOkna::UstawSzczegoly(int m) {
  m = ogranicz(m, 0, 6);
  const bool izolinie = !Inicjowanie;
  TrybSzczegolow = m;
  if (m == 0) {
    wcisnij("SpeedButton4X", false);
  } else {
    wcisnij("SpeedButton4X", true);
    const int p = WybranaCwiartka < 1 ? 1 : WybranaCwiartka;
    switch (m) {
      case 1:
      case 2:
        UstawEmisje(p - 1);
        ustawAktywny("SBJednostki", m == 2);
        WlaczPrzyciskWyboru(m == 2);
        break;
      case 3: UstawLadunek(p - 1); break;
      case 4:
        if (WidokPrzekroczen == 0)
          UstawPrzekroczenie(p - 1);
        else if (p <= 2)
          UstawPrzekroczenie(p == 1 ? 6 : 7);
        break;
      case 5: {
        const int k = p == 1 ? 0 : p == 2 ? 1 : p == 3 ? (TrybMonitoringu == 1 ? 0 : 2) : 3;
        UstawStezenie(k);
        break;
      }
      case 6: UstawStezenieAdm(p - 1); break;
      default: break;
    }
    if (m >= 3) {
      ustawAktywny("SBJednostki", true);
      WlaczPrzyciskWyboru(false);
    }
  }
  MapaDlaKatPrzestrz();
  if (izolinie) Izolinie = true;
  Ramki = true;
}

// ------------------------------------------------------------------ linked pollutant rows

// The pollutant rows of emission, deposition and both concentration pages
// are linked: choosing pollutant k on one presses k on all of them.
void TModelOkna::ustawPolutant(int k, int depozycja, int ramka) {
  KatEmisji = k;
  KatDepozycji = depozycja;
  KatStezenia = k;
  KatStezeniaAdm = k;
  for (const auto* rzad : {&RzadEmisji, &RzadDepozycji, &RzadStezen, &RzadStezenAdm}) wcisnijWRzedzie(*rzad, k);
  wcisnijWRzedzie(RzadEmisjiPojedynczy, k);
  wcisnijWRzedzie(RzadDepozycjiPojedynczy, k);
  ramkaWSzczegolach(ramka);
}

void TModelOkna::UstawEmisje(int k) {
  k = ogranicz(k, 0, 3);
  ustawPolutant(k, DepozycjaDlaPolutantu[size_t(k)], k == 3 ? 3 : k + 1);
}

void TModelOkna::UstawDepozycje(int k) {
  k = ogranicz(k, 0, 3);
  ustawPolutant(k, k, k + 1);
}

void TModelOkna::UstawStezenie(int k) {
  k = ogranicz(k, 0, 3);
  ustawPolutant(k, DepozycjaDlaPolutantu[size_t(k)], k + 1);
}

void TModelOkna::UstawStezenieAdm(int k) {
  k = ogranicz(k, 0, 3);
  ustawPolutant(k, DepozycjaDlaPolutantu[size_t(k)], k + 1);
}

void TModelOkna::UstawLadunek(int k) {
  k = ogranicz(k, 0, 3);
  KatLadunku = k;
  wcisnijWRzedzie(PrzyciskiCL, k);
  ramkaWSzczegolach(k + 1);
}

void TModelOkna::UstawPrzekroczenie(int k) {
  KatPrzekroczenia = ogranicz(k, 0, 7);
  if (k >= 0 && k <= 3) {
    wcisnijWRzedzie(PrzyciskiEXbezposrednie, k);
    ramkaWSzczegolach(k + 1);
  } else if (k == 6 || k == 7) {
    wcisnij("SpeedButtonEXPROC", k == 6);
    wcisnij("SpeedButtonEXREG", k == 7);
    ramkaWSzczegolach(k == 6 ? 1 : 2);
  }
}

// ------------------------------------------------------------------ group switches

void TModelOkna::WlaczEmisje(bool b) {
  JestEmisja = b;
  for (const char* n : {"SpeedButton4X", "PanelEMISKind", "SpeedButtonES", "SpeedButtonEN1", "SpeedButtonEN2"})
    ustawAktywny(n, b);
}

void TModelOkna::WlaczDepozycje(bool b) {
  JestDepozycja = b;
  for (const char* n : {"SpeedButton4X", "SBDepozycja", "PanelDEPKind", "SpeedButtonDS", "SpeedButtonDN1",
                        "SpeedButtonDN2"})
    ustawAktywny(n, b);
  ustawAktywny("SpeedButtonDP1", false);
}

void TModelOkna::WlaczLadunek(bool b) {
  JestLadunek = b;
  ustawAktywny("SpeedButton4X", b);
  for (const char* n : PrzyciskiCL) ustawAktywny(n, b);
}

void TModelOkna::WlaczPrzekroczenie(bool b) {
  JestPrzekroczenie = b;
  for (const char* n :
       {"SpeedButton4X", "SBPrzekroczenie", "SpeedButtonEXbezposrednie", "SpeedButtonEXinterpretowane"})
    ustawAktywny(n, b);
  aktywnePrzyciskiEX();
}

// The exceedance views and their map buttons lead somewhere only once the
// exceedances exist (after the critical loads were computed).
void TModelOkna::aktywnePrzyciskiEX() {
  const bool ex = JestPrzekroczenie;
  ustawAktywny("SpeedButtonEXbezposrednie", ex);
  ustawAktywny("SpeedButtonEXinterpretowane", ex);
  for (const char* n : PrzyciskiEXbezposrednie) ustawAktywny(n, ex && WidokPrzekroczen == 0);
  ustawAktywny("SpeedButtonEXPROC", ex && WidokPrzekroczen == 1);
  ustawAktywny("SpeedButtonEXREG", ex && WidokPrzekroczen == 1);
}

void TModelOkna::WlaczStezenie(bool b) {
  JestStezenie = b;
  ustawAktywny("SpeedButton4X", b);
  for (int i = 0; i < 3; ++i) ustawAktywny(RzadStezen[size_t(i)], b);
  ustawAktywny(RzadStezen[3], false);
}

void TModelOkna::WlaczStezenieAdm(bool b) {
  JestStezenieAdm = b;
  ustawAktywny("SpeedButton4X", b);
  for (int i = 0; i < 3; ++i) ustawAktywny(RzadStezenAdm[size_t(i)], b);
  ustawAktywny(RzadStezenAdm[3], false);
}

// ------------------------------------------------------------------ area, range, views

void TModelOkna::UstawObszarEmisji(int a) {
  a = a == 0 ? 0 : 1;
  wcisnij("SpeedButtonPolska", a == 0);
  wcisnij("SpeedButtonEuropa", a == 1);
  if (a == ObszarEmisji) return;
  ObszarEmisji = a;
  MapaDlaKatPrzestrz();
  PokazBaze(jestMapa(MapaSelectedRealNr()) ? PokazBazy : false);
  ZwolnijNarzedzia = true;
}

bool TModelOkna::UstawZakresDepozycji(int z) {
  z = z == 0 ? 0 : 1;
  wcisnij("SpeedButtonPLONLY", z == 0);
  wcisnij("SpeedButtonEU_PL", z == 1);
  if (z == ZakresDepozycji) return false;
  ZakresDepozycji = z;
  Odrysuj = true;
  return true;
}

void TModelOkna::UstawJednaMape(bool b) {
  JednaMapa = b;
  ustawAktywny("SBEmisja", !b);
  ustawAktywny("SBDepozycja", !b && JestDepozycja);
  ustawAktywny("SBLadunek", !b);
  ustawAktywny("SBPrzekroczenie", !b && JestPrzekroczenie);
  ustawAktywny("SpeedButton4X", !b);
}

void TModelOkna::UstawWidokPrzekroczen(int v) {
  v = v == 0 ? 0 : 1;
  const bool zmiana = v != WidokPrzekroczen;
  WidokPrzekroczen = v;
  wcisnij("SpeedButtonEXbezposrednie", v == 0);
  wcisnij("SpeedButtonEXinterpretowane", v == 1);
  aktywnePrzyciskiEX();
  if (v == 0) {
    int k = 0;
    for (int i = 0; i < 4; ++i)
      if (Wcisniety(PrzyciskiEXbezposrednie[size_t(i)])) k = i;
    UstawPrzekroczenie(k);
  } else {
    if (!Wcisniety("SpeedButtonEXPROC") && !Wcisniety("SpeedButtonEXREG")) wcisnij("SpeedButtonEXPROC", true);
    UstawPrzekroczenie(Wcisniety("SpeedButtonEXREG") ? 7 : 6);
  }
  if (zmiana) PokazBaze(PokazBazy);
  Uklad = true;
}

void TModelOkna::UstawPokazSPO(bool b) {
  PokazSPO = b;
  wcisnij("SpeedPokazSPO", b);
}

// ------------------------------------------------------------------ panel assignment

void TModelOkna::MapaDlaKatPrzestrz() {
  auto& c = MapyCwiartek;
  const bool eu = ObszarEmisji == 1;
  switch (TrybSzczegolow) {
    case 0:
      c[1] = uint8_t((eu ? 21 : 1) + KatEmisji);
      if (KatDepozycji != 3) c[2] = uint8_t(KatDepozycji == 4 ? 8 : 5 + KatDepozycji);
      c[3] = uint8_t(26 + KatStezenia);
      c[4] = uint8_t(30 + KatStezeniaAdm);
      break;
    case 1:
      c = {0, uint8_t(eu ? 21 : 1), uint8_t(eu ? 22 : 2), uint8_t(eu ? 23 : 3), 0};
      break;
    case 2: c = {0, 5, 6, 7, 8}; break;
    // The critical-load and exceedance details show their own maps.
    case 3: c = {0, 9, 10, 11, 12}; break;
    case 4:
      if (WidokPrzekroczen == 0)
        c = {0, 13, 14, 15, 16};
      else
        c = {0, 17, 18, 0, 0};
      break;
    case 5: c = {0, 26, 27, 28, 29}; break;
    case 6: c = {0, 30, 31, 32, 33}; break;
    default: break;
  }
  OdswiezSBBaza();
  Odrysuj = true;
}

void TModelOkna::PokazBaze(bool b) {
  PokazBazy = b;
  wcisnij("SBBaza", b);
  OdswiezBaze = true;
}

bool TModelOkna::SBBazaOtwieraEdytor(int m) const { return ScenariuszGminny && m >= 1 && m <= 18; }

void TModelOkna::OdswiezSBBaza() {
  const int w = WybranaCwiartka >= 1 && WybranaCwiartka <= 4 ? WybranaCwiartka : 1;
  const int m = MapyCwiartek[size_t(w)];
  // Every map with a working table has the button. In a municipality
  // scenario it opens the emission editor on maps 1..18, where the browser
  // is therefore not shown.
  if (MaBazeRobocza(m)) {
    ustawAktywny("SBBaza", true);
    PokazBaze(jestMapa(m) && !SBBazaOtwieraEdytor(m) ? PokazBazy : false);
  } else {
    PokazBaze(false);
    ustawAktywny("SBBaza", false);
  }
}

void TModelOkna::SBBazaClick(bool wcisniety) {
  const int m = MapaSelectedRealNr();
  if (SBBazaOtwieraEdytor(m)) {
    PokazBaze(false);
    OtworzEdytor = true;
    return;
  }
  PokazBaze(wcisniety && MaBazeRobocza(m) && jestMapa(m));
}

TTytulyCwiartek TModelOkna::TytulyCwiartek(const std::function<std::string(int m)>& tytulMapy) const {
  TTytulyCwiartek t;
  auto tytul = [&](int panel) { return MapyCwiartek[size_t(panel)] == 0 ? std::string() : tytulMapy(MapyCwiartek[size_t(panel)]); };
  for (int p : {1, 2, 4}) t.Tytuly[size_t(p)] = tytul(p);
  const bool szczegoly = Wcisniety("SpeedButton4X");
  const bool mon = TrybMonitoringu == 1;
  if (szczegoly && mon) {
    t.Tytuly[3].clear();
    if (TrybSzczegolow == 2) t.Tytuly[4].clear();
    t.PanelInfoMon = 3;
  } else if (szczegoly) {
    t.Tytuly[3] = tytul(3);
  } else {
    t.Tytuly[3] = tytul(3);
    if (mon) {
      t.Tytuly[1].clear();
      t.PanelInfoMon = 1;
    }
  }
  return t;
}

// ------------------------------------------------------------------ button handlers

void TModelOkna::SBRodzajClick(int panel) {
  UstawSzczegoly(0);
  WybierzCwiartke(panel);
  MapaDlaKatPrzestrz();
}

void TModelOkna::SpeedButton4XClick(bool wcisniety) {
  if (wcisniety) {
    const int p = WybranaCwiartka < 1 ? 1 : WybranaCwiartka;
    static constexpr std::array<int, 5> tryb = {0, 1, 2, 5, 6};
    UstawSzczegoly(tryb[size_t(p)]);
    WybierzCwiartke(1);
  } else {
    const int byl = TrybSzczegolow;
    KatEmisji = KatDepozycji = KatStezenia = KatStezeniaAdm = 0;
    UstawSzczegoly(0);
    // The overview shows the first pollutant again: its buttons are pressed.
    ustawPolutant(0, 0, 1);
    // Critical-load detail goes back to panel 3, exceedance detail to panel 4.
    static constexpr std::array<int, 7> panel = {1, 1, 2, 3, 4, 3, 4};
    WybierzCwiartke(panel[size_t(ogranicz(byl, 0, 6))]);
  }
  Izolinie = true;
}

void TModelOkna::SpeedButton1XClick() {
  UstawJednaMape(!JednaMapa);
  wcisnij("SpeedButton1X", JednaMapa);
  HintSpeedButton1X = JednaMapa ? 22 : 21;
  Uklad = true;
  Izolinie = true;
}

void TModelOkna::SBWidokPrzekroczenClick(int v) {
  UstawWidokPrzekroczen(v);
  UstawSzczegoly(4);
  MapaDlaKatPrzestrz();
}

void TModelOkna::UstawTrybMonitoringu(bool on) {
  TrybMonitoringu = on ? 1 : 0;
  for (const char* n : UkryteWMonitoringu) Kontrolka(n).Widoczny = !on;
  ustawAktywny("SBEmisja", !on);
  ustawAktywny("SpeedButtonSP1_prg3", on);
  ustawAktywny("SpeedButtonSP1_ADM_prg3", on);
  if (TrybSzczegolow == 1 || (TrybSzczegolow == 0 && WybranaCwiartka == 1)) {
    UstawSzczegoly(0);
    WybierzCwiartke(2);
    MapaDlaKatPrzestrz();
    ustawAktywny("SBBaza", false);
  } else {
    Odrysuj = true;
  }
  Izolinie = true;
  WybierzCwiartke(WybranaCwiartka);
  // The unit statistics are of model data only.
  if (on)
    ustawAktywny("SBShowStatAdm", false);
  else if (TrybSzczegolow == 2)
    WlaczPrzyciskWyboru(true);
}

// ------------------------------------------------------------------ initialisation

void TModelOkna::InicjujPrzed() {
  Inicjowanie = true;
  WlaczEmisje(false);
  WlaczDepozycje(false);
  WlaczLadunek(false);
  WlaczPrzekroczenie(false);
}

void TModelOkna::InicjujPo(bool scenariuszGminny) {
  ScenariuszGminny = scenariuszGminny;
  // The groups the document has filled.
  WlaczEmisje(true);
  WlaczStezenie(true);
  WlaczStezenieAdm(true);
  WlaczDepozycje(true);
  UstawPokazSPO(false);
  PokazBaze(false);
  ustawAktywny("SpeedButton4X", false);
  WybierzCwiartke(1);
  UstawSzczegoly(0);
  UstawEmisje(0);
  UstawJednaMape(false);
  UstawObszarEmisji(1);
  for (const char* n : {"PanelEMISKind", "PanelDEPKind"}) Kontrolka(n).Widoczny = false;
  Kontrolka("PanelNakladka").Widoczny = true;
  // The emission area, the deposition range and the critical-load and
  // exceedance controls stay in view: each has a working command, and they
  // are the only way to the critical loads of a grid scenario.
  for (const char* n : {"SBLadunek", "SBPrzekroczenie", "SBShowStatAdm", "PanelMon", "PanelCLKind", "PanelEX",
                        "PanelLiczCL", "PanelPercentyl", "PanelEMISPLEU", "PanelDEPEUPL"})
    Kontrolka(n).Widoczny = true;
  ustawAktywny("SBPrzekroczenie", true);
  Kontrolka("PanelAdmSelect").Widoczny = scenariuszGminny;
  UstawZakresDepozycji(1);
  UstawWidokPrzekroczen(0);
  MapaDlaKatPrzestrz();
  Inicjowanie = false;
  Izolinie = true;
}

// ------------------------------------------------------------------ layout

std::array<TProstokat, 5> TModelOkna::UkladPaneli(int W, int H) const {
  std::array<TProstokat, 5> r{};
  const int w = W / 2, h = H / 2;
  if (!JednaMapa) {
    r[1] = {2, 2, w - 4, h - 3, true};
    r[2] = {w + 3, 2, w - 4, h - 3, true};
    r[3] = {2, h + 3, w - 4, h - 3, true};
    r[4] = {w + 3, h + 3, w - 4, h - 3, true};
  } else {
    const int s = WybranaCwiartka >= 1 && WybranaCwiartka <= 4 ? WybranaCwiartka : 1;
    for (int i = 1; i <= 4; ++i) r[size_t(i)] = {0, 0, 0, 0, false};
    r[size_t(s)] = {2, 2, W - 4, H - 4, true};
  }
  return r;
}

}  // namespace tervo
