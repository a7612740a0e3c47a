// The calculation chain of a map window: deposition, critical loads,
// exceedances, the deposition unit, the deposition range, statistics.
#include "mapwindow/legend.h"
#include "mapwindow/quadro_doc.h"
#include "model/deposition.h"
#include "model/reference_data.h"
#include "model/value_tables.h"
#include "platform/busy.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "model/aggregation.h"
#include "model/critical_loads.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

void TQuadroDoc::ChangeDep() {
  Obliczenia z;
  if (!WkladyDep) WkladyDep = std::make_unique<TWkladyDep>();
  ObliczDepozycje(Mapy, EmisjaEU, EmisjaPL, TMacierzWsp(MacierzDep.blok()), TMacierzWsp(MacierzSte.blok()),
                  ZakresDepozycji, *WkladyDep);
  for (int m = 1; m <= 3; ++m) PokolorujMape(m, Mapy[size_t(m)].ZnajdzWarstwe("DATA\\EMEP_50"));
  const std::string dep = MapaDep();
  for (int m = 5; m <= 8; ++m) PokolorujMape(m, Mapy[size_t(m)].ZnajdzWarstwe(dep));
  for (int m = 21; m <= 23; ++m) PokolorujMape(m, Mapy[size_t(m)].ZnajdzWarstwe("DATA\\EUROPE"));
  for (int m = 26; m <= 33; ++m) PokolorujMape(m, Mapy[size_t(m)].ZnajdzWarstwe(dep));
  Mapy[5].JestMapa = Mapy[6].JestMapa = Mapy[7].JestMapa = true;
  // Kind 8 (total nitrogen, N from NOx and NH3) is computed with them: shown
  // too, except in the monitoring mode, which has no such map.
  Mapy[8].JestMapa = TrybMonitoringu == 0;
  JestDepozycja = true;
  recalcJednostka(false);
  SprawdzWynikiSkonczone();
  if (JestLadunek) RecalcEX();
}

namespace {

// The tables looked up by 1 km cell number cover the whole grid, or the run
// is refused before anything changes.
void sprawdzTabeleKomorek(std::initializer_list<const char*> tabele) {
  SprawdzPokrycieKomorek(dataPath("DATA\\EMEP_01.DBF"), Ref().IleKomorek1km, LiczbaKomorek1x1, "DATA\\EMEP_01");
  for (const char* t : tabele) {
    const auto plik = dataPath(t);
    SprawdzPokrycieKomorek(plik, DbfTable::recordCountOf(plik), LiczbaKomorek1x1, "DATA\\EMEP_01");
  }
}

}  // namespace

void TQuadroDoc::RecalcCL() {
  Obliczenia z;
  sprawdzTabeleKomorek({NazwaClInput});
  const TWejscieCL we{SiatkaCL, Percentyle[size_t(IndeksPercentyla)]};
  WynikCL = PrzeliczLadunki(Mapy, TabOfCL, BCdepVSD(), ParametryObliczenCL(), Ref().TabOfID50, we,
                            dataPath(NazwaClInput));
  std::vector<std::pair<int, int>> doKolorowania;
  for (size_t i = 0; i < WynikCL.Rodzaje.size(); ++i) {
    LegendDefault(WynikCL.Rodzaje[i]);
    doKolorowania.emplace_back(WynikCL.Rodzaje[i], WynikCL.Warstwy[i]);
  }
  PokolorujMapy(doKolorowania);
  JestLadunek = true;
  // The units of the window's division follow the cells: new parameters or
  // another percentile change them too.
  if (WybranaAgregacja >= 0) przeliczClAgreg();
  RecalcEX();
}

void TQuadroDoc::RecalcEX() {
  Obliczenia z;
  const TWejscieEX we{SiatkaCL, JednostkaDep};
  TWynikEX w = PrzeliczEXAAE(Mapy, TabOfCL, Ref().TabOfID50, we);
  std::vector<std::pair<int, int>> doKolorowania;
  for (int m = 13; m <= 18; ++m) {
    LegendDefault(m);
    doKolorowania.emplace_back(m, w.Warstwy[size_t(m - 13)]);
  }
  PokolorujMapy(doKolorowania);
  WynikEX = std::move(w);
  JestWynikEX = true;
  if (WybranaAgregacja >= 0) przeliczExAgreg();
  SprawdzWynikiSkonczone();
  PodliczStatDep();
  SBStat = true;
  JestPrzekroczenie = true;
}

void TQuadroDoc::PodliczStatDep() {
  if (!WkladyDep) WkladyDep = std::make_unique<TWkladyDep>();
  const TMapsObj& m5 = Mapy[5];
  std::span<const TParaKolorow> zazn;
  if (m5.ZaznaczenieAktywne) zazn = m5.Kolory(1);
  StatDep = tervo::PodliczStatDep(*WkladyDep, m5.IleObiektow(1), zazn, UstStatDep);
}

int TQuadroDoc::IndeksSiatki(const std::string& nazwa) const {
  for (size_t i = 0; i < PozycjeSiatkiCL.size(); ++i)
    if (PozycjeSiatkiCL[i] == nazwa) return int(i);
  return -1;
}

void TQuadroDoc::ComboBox1Change(int indeks) {
  if (indeks < 0 || indeks >= int(Percentyle.size())) throw Blad(TekstLub(2513, "Nieznana pozycja listy percentyli."));
  IndeksPercentyla = indeks;
  RecalcCL();
}

void TQuadroDoc::UstawJednostke(int jednostka) {
  if (jednostka != 0 && jednostka != 1) throw Blad(TekstLub(2514, "Nieznana jednostka depozycji."));
  if (jednostka == JednostkaDep) return;
  JednostkaDep = uint8_t(jednostka);
  RecalcJednostka();
}

void TQuadroDoc::RecalcJednostka() { recalcJednostka(true); }

// Converts the deposition maps into the selected unit and recolours every
// converted map with its legend in the same unit, so the colours and the
// legend's bounds and unit text always describe the values shown. On a unit switch (zAgregacja) the division
// layer of kinds 5..8 is converted too, since it holds unit averages of the
// grid values; after ChangeDep the aggregation recomputes it instead.
void TQuadroDoc::recalcJednostka(bool zAgregacja) {
  std::array<int, 4> adm{};
  for (int m = 5; m <= 8; ++m) {
    adm[size_t(m - 5)] = zAgregacja ? WarstwaAgregacji(m) : 0;
  }
  const std::string dep = MapaDep();
  const auto zm = PrzeliczJednostke(Mapy, JednostkaDep, dep);
  for (int m = 5; m <= 8; ++m) {
    if (!zm[size_t(m - 5)]) continue;
    TMapsObj& mapa = Mapy[size_t(m)];
    const int a = adm[size_t(m - 5)];
    if (a > 0 && a != mapa.ZnajdzWarstwe(dep)) {
      if (auto* v = mapa.Wartosci(a)) {
        const double f = MnoznikJednostki(m, JednostkaDep);
        for (double& x : *v)
          if (x != NoDataValue) x *= f;
      }
    }
    // The legend follows the values: bounds and unit text in the new unit.
    UstawJednostkeLegendy(mapa.Legenda, m, JednostkaDep);
    mapa.Legenda.Tytul2 = Tekst(JednostkaDep == 0 ? 26 : 28);
    PokolorujMape(m, mapa.ZnajdzWarstwe(dep));
    if (a > 0 && a != mapa.ZnajdzWarstwe(dep)) PokolorujMape(m, a);
  }
}

void TQuadroDoc::UstawZakresDepozycji(int zakres) {
  if (zakres != 0 && zakres != 1) throw Blad(TekstLub(2515, "Nieznany zakres depozycji."));
  if (zakres == ZakresDepozycji) return;
  ZakresDepozycji = uint8_t(zakres);
  ChangeDep();
  if (WybranaAgregacja >= 0 && CzyScenariuszGminny(ScenariuszOkna)) PrzeliczEmisje();
}

int TQuadroDoc::WarstwaAgregacji(int m) const {
  const std::string& plik = AgregacjaOkna.BiezacyPlik;
  if (plik.empty() || plik == BrakAgregacji) return 0;
  return Mapy[size_t(m)].ZnajdzWarstwe(plik);
}

TPolaAgregacji TQuadroDoc::PolaAgregacji() const {
  TPolaAgregacji p;
  p.PlikPodzialu = AgregacjaOkna.BiezacyPlik;
  p.RodzajScenariusza = ScenariuszOkna.RodzajSce;
  p.TrybMonitoringu = TrybMonitoringu;
  p.JednostkaDep = JednostkaDep;
  return p;
}

int TQuadroDoc::IndeksAgregacji(const std::string& nazwa) const {
  const auto& n = ListaAgregacji().Nazwy;
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == nazwa) return int(i);
  return -1;
}

void TQuadroDoc::ComboBoxAgregacjaChange(int indeks) {
  const TListaAgregacji& lista = ListaAgregacji();
  if (indeks < 0 || indeks >= int(lista.Nazwy.size())) return;
  if (lista.Nazwy[size_t(indeks)] == BrakAgregacji) {
    WybranaAgregacja = Agregacja.OstatniaAgregacja;
    return;
  }
  Obliczenia z;
  sprawdzTabeleKomorek({PlikAdm2Cl});
  try {
    ZmienAgregacje(Mapy, Agregacja, AgregacjaOkna, lista, indeks);
  } catch (...) {
    WybranaAgregacja = Agregacja.OstatniaAgregacja;
    throw;
  }
  PanelPrzeliczCLdlaAdmin = true;
  WybranaAgregacja = indeks;
  BladPodzialu.clear();
  AgregacjaBiezaca() = AgregacjaOkna;
  // The emission maps now show the units: their classes.
  for (int m = 1; m <= 3; ++m) LegendDefault(m);
  PrzeliczEmisje();
  // Critical loads computed before stay on the cells until the units are
  // computed for the new division.
  if (JestLadunek) {
    przeliczClExAgreg();
    pokazWarstwyCL();
  }
  RegionyPodzialu = OdczytInfoLayer(AgregacjaOkna.BiezacyPlik);
}

void TQuadroDoc::PrzeliczEmisje() {
  Obliczenia z;
  const TPolaAgregacji pola = PolaAgregacji();
  auto legenda = [this](int m) { LegendDefault(m); };
  PodstawDaneAgreg(Mapy, EmisjaGmin, Ref().TabOfEmitor, pola, [this] { ChangeDep(); }, CzynnikiGmin);
  // The deposition layers now hold the unit of JednostkaDep; the averages follow it.
  const TPolaAgregacji pola2 = PolaAgregacji();
  PrzeliczDepAgreg(Mapy, Agregacja, pola2, legenda);
  PrzeliczSteAdmAgreg(Mapy, Agregacja, pola2, legenda);
  for (int m : {1, 2, 3, 5, 6, 7, 8, 30, 31, 32, 33}) {
    const int a = WarstwaAgregacji(m);
    if (a > 0) PokolorujMape(m, a);
  }
  // The exceedances of the cells and units followed the new deposition in
  // ChangeDep (RecalcEX); the critical loads do not depend on the emissions.
  SprawdzWynikiSkonczone();
}

void TQuadroDoc::PrzeliczCLdlaAdmin() {
  // The critical loads and exceedances of the cells and units again, on the
  // resolution and percentile chosen: a recalculation never changes them, so
  // before and after stay comparable. Before any choice the 1 km grid is
  // taken, as the list offers it for the units.
  if (!PozycjeSiatkiCL.empty() && PozycjeSiatkiCL[0] == Brak) {
    const int i = IndeksSiatki("EMEP 1x1");
    if (i >= 0) ComboBox2Change(i);
    return;
  }
  RecalcCL();
}

// Critical loads and exceedances per unit of the window's division, from the
// cells' values, and the colours of their division layers.
void TQuadroDoc::przeliczClAgreg() {
  PrzeliczClAgreg(Mapy, Agregacja, PolaAgregacji());
  for (int m = 9; m <= 12; ++m) {
    const int a = WarstwaAgregacji(m);
    if (a > 0) PokolorujMape(m, a);
  }
}

void TQuadroDoc::przeliczExAgreg() {
  PrzeliczExAgreg(Mapy, Agregacja, PolaAgregacji(), TabOfCL, Ref().TabOfID50);
  for (int m = 13; m <= 18; ++m) {
    const int a = WarstwaAgregacji(m);
    if (a > 0) PokolorujMape(m, a);
  }
}

void TQuadroDoc::przeliczClExAgreg() {
  przeliczClAgreg();
  przeliczExAgreg();
}

int TQuadroDoc::WarstwaWidoczna(int m) const {
  if (m < 1 || m > 33) return 0;
  const TMapsObj& mapa = Mapy[size_t(m)];
  const int a = WarstwaAgregacji(m);
  if (a > 0 && mapa.Widoczna(a) && mapa.Wartosci(a)) return a;
  return mapa.GlownaWarstwa;
}

bool TQuadroDoc::MaWidokJednostekCL() const { return WarstwaAgregacji(9) > 0 && WarstwaAgregacji(13) > 0; }

void TQuadroDoc::UstawWidokSiatkiCL(bool siatka) {
  WidokSiatkiCL = siatka;
  pokazWarstwyCL();
  UzgodnijLegendy();
}

void TQuadroDoc::pokazWarstwyCL() {
  // The critical-load and exceedance maps show either the units of the
  // division or the cells of the critical-load grid, never one under the
  // other, each in the extent of what it shows.
  for (int m = 9; m <= 18; ++m) {
    TMapsObj& mapa = Mapy[size_t(m)];
    const int a = WarstwaAgregacji(m);
    const bool siatka = a == 0 || WidokSiatkiCL;
    mapa.UstawWidoczna(mapa.GlownaWarstwa, siatka);
    if (a > 0 && a != mapa.GlownaWarstwa) mapa.UstawWidoczna(a, !siatka);
    mapa.ZasiegWarstw();
    Zmienione.set(size_t(m));
  }
}

void TQuadroDoc::UzgodnijLegendy() {
  for (int m = 1; m <= 33; ++m) {
    const int s = WarstwaWidoczna(m);
    if (s <= 0 || s > TMapsObj::IleWarstw || s == ostatniaWarstwa_[size_t(m)] || !Mapy[size_t(m)].Wartosci(s)) continue;
    if (PokolorujJesliZmieniona(Mapy[size_t(m)], s, odciskiKolorow_[size_t(m)][size_t(s)])) Zmienione.set(size_t(m));
    ostatniaWarstwa_[size_t(m)] = s;
  }
}

void TQuadroDoc::ComboBox2Change(int indeks) {
  if (indeks < 0 || indeks >= int(PozycjeSiatkiCL.size()))
    throw Blad(TekstLub(2516, "Nieznana pozycja listy siatek ładunków krytycznych."));
  static const char* mapy[2] = {"DATA\\EMEP_50", "DATA\\EMEP_01"};
  static const char* nazwy[2] = {"EMEP 50x50", "EMEP 1x1"};
  int s = indeks;
  const bool zBrakiem = !PozycjeSiatkiCL.empty() && PozycjeSiatkiCL[0] == Brak;
  if (zBrakiem) s = s > 0 ? s - 1 : 0;
  if (s > 1) throw Blad(TekstLub(2516, "Nieznana pozycja listy siatek ładunków krytycznych."));
  // The new grid map must exist before anything changes.
  if (!dataExists(std::string(mapy[s]) + ".MDL"))
    throw Blad(TekstLub(2180, "Brak mapy %1.", {nazwaPliku(std::string(mapy[s]) + ".MDL")}));
  if (!dataExists(NazwaClInput)) throw Blad(TekstLub(2517, "Brak tabeli %1.", {nazwaPliku(NazwaClInput)}));
  Obliczenia z;
  if (zBrakiem) PozycjeSiatkiCL.erase(PozycjeSiatkiCL.begin());
  IndeksSiatkiCL = s;
  PoprzedniaNazwaSiatkiCL = NazwaSiatkiCL;
  PoprzedniaSiatkaCL = SiatkaCL;
  NazwaSiatkiCL = nazwy[s];
  SiatkaCL = mapy[s];
  for (int m : {9, 10, 11, 12, 25, 13, 14, 15, 16, 17, 18}) {
    TMapsObj& mapa = Mapy[size_t(m)];
    const int stara = mapa.ZnajdzWarstwe(PoprzedniaSiatkaCL);
    const int nowa = mapa.ZamienWarstwe(SiatkaCL, true, stara);
    if (stara == mapa.GlownaWarstwa || mapa.GlownaWarstwa == 0) mapa.GlownaWarstwa = uint8_t(nowa);
  }
  przygotujCL();
  PercentylDostepny = s == 0;
  try {
    RecalcCL();
  } catch (...) {
    // The new grid's tables hold nothing computed: its maps show nothing
    // until a calculation succeeds.
    for (int m : {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 25}) Mapy[size_t(m)].JestMapa = false;
    JestLadunek = JestPrzekroczenie = false;
    throw;
  }
  // RecalcCL has computed the units of the window's division too (their
  // layers were laid with the division).
  if (WybranaAgregacja >= 0) AgregacjaBiezaca() = AgregacjaOkna;
  pokazWarstwyCL();
}

void TQuadroDoc::UstawTrybMonitoringu(bool on) {
  Obliczenia z;
  TrybMonitoringu = on ? 1 : 0;
  for (int m = 21; m <= 23; ++m) Mapy[size_t(m)].JestMapa = !on;
  if (on) Mapy[24].JestMapa = false;
  Mapy[7].JestMapa = !on;
  if (on) Mapy[8].JestMapa = false;
  for (int m : {26, 27, 30, 31}) Mapy[size_t(m)].JestMapa = true;
  Mapy[28].JestMapa = Mapy[32].JestMapa = !on;
  Mapy[29].JestMapa = Mapy[33].JestMapa = on;
  Mapy[5].TytulMapy = Tekst(on ? 228 : 7);
  Mapy[6].TytulMapy = Tekst(on ? 229 : 8);
  if (on) Mapy[8].TytulMapy.clear();
  const int st[2][4] = {{220, 221, 222, 0}, {233, 233, 0, 233}};
  const int adm[2][4] = {{220, 221, 222, 0}, {224, 225, 0, 227}};
  for (int i = 0; i < 4; ++i) {
    const int a = st[on][i], b = adm[on][i];
    Mapy[size_t(26 + i)].TytulMapy = a ? Tekst(a) : std::string();
    Mapy[size_t(30 + i)].TytulMapy = b ? Tekst(b) : std::string();
  }
  if (!on)
    for (int m = 26; m <= 29; ++m) {
      LegendDefault(m);
      PokolorujMape(m, Mapy[size_t(m)].ZnajdzWarstwe("DATA\\EMEP_"));
    }
  const TPolaAgregacji pola = PolaAgregacji();
  auto legenda = [this](int m) { LegendDefault(m); };
  PrzeliczDepAgreg(Mapy, Agregacja, pola, legenda);
  PrzeliczSteAdmAgreg(Mapy, Agregacja, pola, legenda);
  // The blend changes the grid values of the deposition and concentration
  // maps too, and the legends follow the mode: both layers are recoloured.
  const std::string dep = MapaDep();
  for (int m : {5, 6, 7, 8, 30, 31, 32, 33}) {
    const int g = Mapy[size_t(m)].ZnajdzWarstwe(dep);
    if (g > 0) PokolorujMape(m, g);
    const int a = WarstwaAgregacji(m);
    if (a > 0 && a != g) PokolorujMape(m, a);
  }
}

int TQuadroDoc::IleGminLiczonych() const {
  int n = 0;
  for (const TEmisjaGminy& g : EmisjaGmin) n += g.Oblicz ? 1 : 0;
  return n;
}

bool TQuadroDoc::MaNiezapisaneZmiany() const {
  if (ZmienioneWPrzegladarce || EmisjaGmin.size() != EmisjaZapisana.size()) return true;
  for (size_t i = 0; i < EmisjaGmin.size(); ++i) {
    const TEmisjaGminy &a = EmisjaGmin[i], &b = EmisjaZapisana[i];
    if (a.SO2 != b.SO2 || a.NOX != b.NOX || a.NH3 != b.NH3 || a.Oblicz != b.Oblicz) return true;
  }
  return false;
}

void TQuadroDoc::Zapisano(const TRecSce& sce) {
  ScenariuszOkna = sce;
  EmisjaZapisana = EmisjaGmin;
  ZmienioneWPrzegladarce = false;
}

void TQuadroDoc::ZaznaczWszystkieGminy() {
  for (auto& g : EmisjaGmin) g.Oblicz = true;
  PrzeliczEmisje();
}


TWynikStatAdm TQuadroDoc::PrzeliczStatAdm(int32_t jednostka, const std::string& nazwa) const {
  TWejscieStatAdm we;
  we.Jednostka = jednostka;
  we.NazwaJednostki = nazwa;
  we.RodzajStatAdm = RodzajStatAdm;
  we.SortStatAdm = SortStatAdm;
  we.KierunekSortStatAdm = KierunekSortStatAdm;
  we.PlikPodzialu = AgregacjaOkna.BiezacyPlik;
  we.TabAdm2Grid = &Agregacja.TabAdm2Grid;
  we.EmisjaEU = &EmisjaEU;
  we.MacierzDep = TMacierzWsp(MacierzDep.blok());
  we.MacierzSte = TMacierzWsp(MacierzSte.blok());
  we.Katalog = &Mapy[1].katalog();
  we.Ustawienia = UstawieniaStatAdm;
  return tervo::PrzeliczStatAdm(we);
}


void TQuadroDoc::RecalcMap(int m, const DbfTable& tabela) {
  const std::string pola[3] = {"SO2", "NOX", "NH3"};
  int rodzaje[3], warstwy[3];
  int tryb = 0;
  const char* warstwa = nullptr;
  if (m >= 1 && m <= 3) {
    tryb = 2;
    warstwa = "DATA\\EMEP_50";
    rodzaje[0] = 1;
  } else if (m >= 21 && m <= 23) {
    tryb = 3;
    warstwa = "DATA\\EUROPE";
    rodzaje[0] = 21;
  } else {
    return;
  }
  for (int n = 0; n < 3; ++n) {
    rodzaje[n] = rodzaje[0] + n;
    warstwy[n] = Mapy[size_t(rodzaje[n])].ZnajdzWarstwe(warstwa);
  }
  PrzeliczVal(Mapy, rodzaje, warstwy, pola, tryb, tabela);
  for (int n = 0; n < 3; ++n) PokolorujMape(rodzaje[n], warstwy[n]);
}

bool TQuadroDoc::ZatwierdzZmianyBazy(int m, const DbfTable& tabela) {
  const bool gminny = CzyScenariuszGminny(ScenariuszOkna);
  const bool polskie = m >= 1 && m <= 3 && !gminny;
  if (!polskie && !(m >= 21 && m <= 23)) return false;
  // An emission cannot be negative: such a row is refused before any map
  // changes (a negative total painted the deposition white).
  for (const char* pole : {"SO2", "NOX", "NH3"}) {
    const int f = tabela.fieldIndex(pole);
    if (f < 0) continue;
    for (int r = 1; r <= tabela.recordCount(); ++r)
      if (!tabela.isNull(r, f) && tabela.readDouble(r, f) < 0)
        throw Blad(TekstLub(2518, "Tabela %1, rekord %2, pole %3: emisja %4 jest ujemna",
                            {tabela.file().string(), std::to_string(r), pole, LiczbaNaTekst(tabela.readDouble(r, f), 6)}) +
                   "; " + TekstLub(2413, "emisja nie może być ujemna."));
  }
  RecalcMap(m, tabela);
  ZmienioneWPrzegladarce = true;
  if (gminny)
    PrzeliczEmisje();
  else
    ChangeDep();
  return true;
}

}  // namespace tervo
