#include "report/tresc_raportu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include "maps/katalog.h"
#include "mapwindow/porownanie.h"
#include "mapwindow/quadro_doc.h"
#include "mapwindow/wskazniki_porownania.h"
#include "model/division_list.h"
#include "model/opis_zbioru.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/number_format.h"
#include "platform/teksty.h"
#include "shell/wybor_jezyka.h"
#include "report/klasy_legendy.h"
#include "report/teksty_raportu.h"
#include "report/warstwy_wynikow.h"

namespace tervo {

namespace {

using T = TTekstRaportu;

// A numbered text of the program's other windows, or its design text.
std::string tekst(int n, const char* domyslny) {
  const std::string& t = Tekst(n);
  return t.empty() ? std::string(domyslny) : t;
}

// "WSP_PRZE_2000.DBF" of "DATA\\WSP_PRZE_2000.DBF".
std::string plikTabeli(const std::string& nazwaDanych) { return nazwaDanych.substr(nazwaDanych.find_last_of('\\') + 1); }

std::string dzis() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[16];
  std::strftime(b, sizeof b, "%Y-%m-%d", &tm);
  return b;
}

std::vector<double> udzialy(const TKlasyWarstwy& k, int n) {
  std::vector<double> u;
  for (int i = 1; i <= n; ++i) u.push_back(k.Udzial(i));
  return u;
}

TMapaRaportu mapa(const TQuadroDoc& doc, const TWarstwaWyniku& w) {
  const TMapsObj& stos = doc.Mapy[size_t(w.Rodzaj)];
  TMapaRaportu m;
  m.Tytul = w.Tytul;
  m.Stos = std::make_shared<TMapsObj>(stos);
  m.Stos->ZasiegWarstw();
  m.Katalog = &stos.katalog();
  m.Rodzaj = w.Rodzaj;
  m.Siatka50 = doc.CzySiatka50();
  m.Siatka1km = MaSiatke1km(stos);
  m.Legenda = stos.Legenda;
  m.Etykiety = w.Etykiety;
  m.Udzialy = udzialy(w.Klasy, std::clamp(int(stos.Legenda.Ilosc), 0, TModKolorVar::MaksZakresow));
  return m;
}

// The difference map of a layer: Δ or Δ% coloured by the diverging legend.
TMapaRaportu mapaRoznicy(const TQuadroDoc& doc, const TWarstwaWyniku& w, const TOpcjeRaportu& o) {
  const TRoznicaWarstwy& r = *w.Roznica;
  const bool proc = o.Tryb == TTrybRoznicy::Procent;
  const std::vector<double>& v = proc ? r.DeltaProc : r.Delta;
  const TModKolorVar* wlasna = o.LegendaRoznicy ? o.LegendaRoznicy(w.Rodzaj) : nullptr;
  const TModKolorVar leg = wlasna ? *wlasna : LegendaRoznicy(v, proc ? "[%]" : w.Jednostka);
  TMapaRaportu m = mapa(doc, w);
  m.Tytul = TekstRaportu(T::TytulRoznicy, {w.Tytul, o.Porownanie->A().ScenariuszOkna.NazwaScenariusza,
                                             o.Porownanie->B().ScenariuszOkna.NazwaScenariusza}) +
            (proc ? " [%]" : "");
  m.Stos = StosWartosci(doc.Mapy[size_t(w.Rodzaj)], w.Slot, v, leg);
  m.Legenda = leg;
  m.Etykiety = EtykietyRoznicy(leg);
  m.Udzialy = udzialy(KlasyWarstwy(leg, v), std::clamp(int(leg.Ilosc), 0, TModKolorVar::MaksZakresow));
  return m;
}

std::vector<std::string> wiersz(std::initializer_list<std::string> k) { return k; }

// A unit per year ("kt/rok", "mg/m2/rok") as the reader's language writes
// it: the year abbreviated as the maps' emission unit (text 24, "[kt/rok]",
// "[kt/yr]") abbreviates it. The files keep the units as they are.
std::string jednostkaDoCzytania(std::string j) {
  constexpr std::string_view rok = "/rok";
  const std::string kt = TekstLub(24, "[kt/rok]");
  if (!j.ends_with(rok) || kt.size() < 6 || !kt.starts_with("[kt/") || !kt.ends_with("]")) return j;
  return j.substr(0, j.size() - rok.size() + 1) + kt.substr(4, kt.size() - 5);
}

// "[kt/rok]" as the reader's language writes it.
std::string jednostkaEmisji() { return "[" + jednostkaDoCzytania("kt/rok") + "]"; }

// The emission totals of the 11 emitters of one area, and their sum.
TTabelaRaportu tabelaEmisji(std::string tytul, std::vector<std::string> naglowki, const TEmisjaEmitorow& emisja,
                            const std::array<std::string, 11>& nazwy, int miejsca) {
  TTabelaRaportu t;
  t.Tytul = std::move(tytul);
  t.Naglowki = std::move(naglowki);
  t.Szerokosci = {3, 1, 1, 1};
  double s[4] = {};
  for (int i = 0; i <= 10; ++i) {
    const auto& e = emisja[size_t(i)];
    t.Wiersze.push_back(wiersz({nazwy[size_t(i)], LiczbaRaportu(e[1], miejsca), LiczbaRaportu(e[2], miejsca),
                                LiczbaRaportu(e[3], miejsca)}));
    for (int k = 1; k <= 3; ++k) s[k] += e[size_t(k)];
  }
  t.Wiersze.push_back(wiersz({tekst(116, "Razem"), LiczbaRaportu(s[1], miejsca), LiczbaRaportu(s[2], miejsca),
                              LiczbaRaportu(s[3], miejsca)}));
  t.OstatniWierszSuma = true;
  return t;
}

std::string udzial(double x, double suma) { return suma > 0 ? LiczbaRaportu(100.0 * x / suma, 1) + "%" : std::string(); }

void depozycjaWgEmitorow(const TQuadroDoc& doc, TRozdzialRaportu& r) {
  const WynikStatDep& s = doc.StatDep;
  TTabelaRaportu t;
  t.Naglowki = {tekst(115, "Emitor"), tekst(143, "S [kton/rok]"),  TekstRaportu(T::Udzial), tekst(144, "N [kton/rok]"),
                TekstRaportu(T::Udzial), tekst(145, "S+N [kt/rok]"), TekstRaportu(T::Udzial)};
  t.Szerokosci = {3.2, 1.2, 1, 1.2, 1, 1.2, 1};
  TWykresRaportu w;
  w.Tytul = TekstRaportu(T::DepozycjaWgEmitorow) + " " + jednostkaEmisji();
  w.Os = jednostkaDoCzytania("kt/rok");
  w.Serie = {"S", "N"};
  w.Wartosci.resize(2);
  for (const WierszStatDep& x : s.wiersze) {
    t.Wiersze.push_back(wiersz({x.nazwa, LiczbaRaportu(x.S, 1), udzial(x.S, s.sumaS), LiczbaRaportu(x.N, 1),
                                udzial(x.N, s.sumaN), LiczbaRaportu(x.S + x.N, 1), udzial(x.S + x.N, s.sumaS + s.sumaN)}));
    w.Kategorie.push_back(x.nazwa);
    w.Wartosci[0].push_back(x.S);
    w.Wartosci[1].push_back(x.N);
  }
  t.Wiersze.push_back(wiersz({tekst(116, "Razem"), LiczbaRaportu(s.sumaS, 1), "", LiczbaRaportu(s.sumaN, 1), "",
                              LiczbaRaportu(s.sumaS + s.sumaN, 1), ""}));
  t.OstatniWierszSuma = true;
  r.Tabele.push_back(std::move(t));
  if (!w.Kategorie.empty()) r.Wykresy.push_back(std::move(w));
}

TTabelaRaportu statystykaPrzekroczen(const TQuadroDoc& doc) {
  TTabelaRaportu t;
  t.Naglowki = {TekstRaportu(T::Wskaznik), tekst(39, "Wartość")};
  t.Szerokosci = {4, 1.4};
  if (doc.JestLadunek) {
    const char* domyslne[4] = {"Suma całkowita maksymalnego ładunku kryt. siarki",
                               "Suma całkowitego minimalnego ładunku kryt. azotu zakwaszającego:",
                               "Suma całkowitego maksymalnego ładunku kryt. azotu zakwaszającego:",
                               "Suma całkowitego ładunku kryt. azotu pokarmowego:"};
    for (int i = 0; i < 4; ++i) t.Wiersze.push_back(wiersz({tekst(170 + i, domyslne[i]), doc.WynikCL.Sumy[size_t(i)].Tekst}));
  }
  if (doc.JestWynikEX) {
    const TWynikEX& e = doc.WynikEX;
    // The value labels of the statistics window, both where it has two.
    const struct {
      int nr;
      const char* domyslny;
      const TEtykietaStat *a, *b;
    } sumy[] = {
        {174, "Suma całkowitego skumulowanego przek. ładunku kryt.kwasowości:", &e.LabelSumEXACTot, nullptr},
        {175, "Suma całkowitego skumulowanego przekr. ładunku kryt. siarki:", &e.LabelSumEXASTot, &e.LabelSumEXASTot2},
        {176, "Suma całkowitego skumulowanego przekr. ładunku kryt. azotu zakw.:", &e.LabelSumEXANTot, &e.LabelSumEXANTot2},
        {177, "Suma całkowitego skumulowanego przekr. ładunku kryt. azotu pokar.:", &e.LabelSumEXANUTNTot,
         &e.LabelSumEXANUTNTot2}};
    for (const auto& x : sumy)
      t.Wiersze.push_back(wiersz({tekst(x.nr, x.domyslny),
                                  x.b && !x.b->Tekst.empty() ? x.a->Tekst + "; " + x.b->Tekst : x.a->Tekst}));
    const struct {
      int nr;
      const char* domyslny;
      int wartosc;
    } pola[] = {{178, "Powierzchnia ekosystemów chronionych przed zakwaszeniem [km2]:", e.ChronioneZakwaszenie},
                {179, "Powierzchnia ekosystemów zagrożonych zakwaszeniem [km2]:", e.ZagrozoneZakwaszenie},
                {180, "Powierzchnia ekosystemów chronionych przed eutrofizacją [km2]:", e.ChronioneEutrofizacja},
                {181, "Powierzchnia ekosystemów zagrożonych eutrofizacją [km2]:", e.ZagrozoneEutrofizacja}};
    for (const auto& x : pola) t.Wiersze.push_back(wiersz({tekst(x.nr, x.domyslny), LiczbaRaportu(x.wartosc, 0)}));
  }
  return t;
}

int miejscaWskaznika(TWskaznik w) {
  switch (w) {
    case TWskaznik::StezenieSO2:
    case TWskaznik::StezenieNO2:
    case TWskaznik::StezenieNH3: return 3;
    case TWskaznik::PoleCL:
    case TWskaznik::PoleKwasowosci:
    case TWskaznik::PoleAzotu:
    case TWskaznik::AEKwasowosci:
    case TWskaznik::AEAzotu: return 0;
    default: return 1;
  }
}

std::string nazwaWskaznika(TWskaznik w) {
  const std::vector<std::string> n = CzesciTekstu(T::NazwyWskaznikow);
  return size_t(w) < n.size() ? n[size_t(w)] : IdWskaznika(w);
}

// Poland and the voivodeships, one row each, the indicators in columns.
TTabelaRaportu wojewodztwa(const TQuadroDoc& doc) {
  const TWskaznikiPorownania w = WskaznikiPorownania(doc, doc, false);
  const TWskaznik kolumny[] = {TWskaznik::DepozycjaS,       TWskaznik::DepozycjaN,      TWskaznik::StezenieSO2,
                               TWskaznik::StezenieNO2,      TWskaznik::StezenieNH3,     TWskaznik::UdzialKwasowosci,
                               TWskaznik::UdzialAzotu,      TWskaznik::AAEKwasowosci,   TWskaznik::AAEAzotu};
  TTabelaRaportu t;
  t.Naglowki = {""};
  t.Szerokosci = {2.4};
  std::vector<TWskaznik> obecne;
  for (const TWskaznik k : kolumny) {
    const auto it = std::find_if(w.Wiersze.begin(), w.Wiersze.end(), [k](const TWierszPorownania& r) { return r.Wskaznik == k; });
    if (it == w.Wiersze.end()) continue;
    obecne.push_back(k);
    t.Naglowki.push_back(nazwaWskaznika(k) + "\n[" + jednostkaDoCzytania(it->Jednostka) + "]");
    t.Szerokosci.push_back(1);
  }
  std::string klucz;
  for (const TWierszPorownania& r : w.Wiersze) {
    const std::string k = r.RodzajJednostki + "/" + std::to_string(r.IdJednostki);
    if (k != klucz) {
      klucz = k;
      t.Wiersze.push_back(std::vector<std::string>(obecne.size() + 1));
      t.Wiersze.back()[0] = r.NazwaJednostki;
    }
    const auto c = std::find(obecne.begin(), obecne.end(), r.Wskaznik);
    if (c != obecne.end()) t.Wiersze.back()[size_t(c - obecne.begin()) + 1] = LiczbaRaportu(r.Wartosc, miejscaWskaznika(r.Wskaznik));
  }
  return t;
}

TTabelaRaportu tabelaPorownania(const TPorownanie& p) {
  TTabelaRaportu t;
  t.Naglowki = {"", TekstRaportu(T::Wskaznik), TekstRaportu(T::Jednostka), p.A().ScenariuszOkna.NazwaScenariusza,
                p.B().ScenariuszOkna.NazwaScenariusza, "Δ", "Δ%"};
  t.Szerokosci = {1.6, 3, 1, 1.1, 1.1, 1.1, 0.8};
  std::string poprzednia;
  for (const TWierszPorownania& r : p.Wskazniki(false).Wiersze) {
    const int d = miejscaWskaznika(r.Wskaznik);
    // The unit's name once, over its indicators.
    const std::string nazwa = r.NazwaJednostki != poprzednia ? r.NazwaJednostki : std::string();
    poprzednia = r.NazwaJednostki;
    t.Wiersze.push_back(wiersz({nazwa, nazwaWskaznika(r.Wskaznik), jednostkaDoCzytania(r.Jednostka), LiczbaRaportu(r.Wartosc, d),
                                LiczbaRaportu(r.Odniesienie, d), LiczbaRaportu(r.Delta, d), LiczbaRaportu(r.DeltaProc, 1)}));
  }
  return t;
}

// The kinds of a map section: those with a visible value layer; the
// concentrations per unit only where they are on a division, not the grid.
std::vector<TWarstwaWyniku> warstwy(const TQuadroDoc& doc, std::vector<int> rodzaje, const TOpcjeRaportu& o) {
  std::vector<int> k;
  for (const int m : rodzaje)
    if (doc.Mapy[size_t(m)].JestMapa) k.push_back(m);
  std::vector<TWarstwaWyniku> w = WarstwyWynikow(doc, k, o.Porownanie);
  w.erase(std::remove_if(w.begin(), w.end(),
                         [](const TWarstwaWyniku& x) { return x.Rodzaj >= 30 && x.Mapa.find("EMEP_") != std::string::npos; }),
          w.end());
  return w;
}

}  // namespace

std::string LiczbaRaportu(double x, int d) {
  if (x == NoDataValue || !std::isfinite(x)) return "—";
  std::string wzor = "### ### ### ### ##0";
  if (d > 0) wzor += "." + std::string(size_t(d), '0');
  std::string s = FormatFloat(wzor, x);
  // The decimal comma in Polish, the point in English.
  if (BiezacyJezyk() == Jezyk::Polski) std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

TTrescRaportu TrescRaportu(const TQuadroDoc& doc, const TOpcjeRaportu& o) {
  const TRecSce& sce = doc.ScenariuszOkna;
  TTrescRaportu t;
  t.Tytul = TekstRaportu(T::Raport);
  t.Scenariusz = sce.NazwaScenariusza;
  const std::string data = o.DataRaportu.empty() ? dzis() : o.DataRaportu;
  std::string opis = sce.OpisSce;
  for (size_t p; (p = opis.find("\r\n")) != std::string::npos;) opis.replace(p, 2, "\n");
  t.Metryka = {{tekst(90, "Nazwa scenariusza"), sce.NazwaScenariusza},
               {tekst(88, "Autor scenariusza"), sce.AutorSce},
               {tekst(87, "Data utworzenia"), sce.DataSce},
               {tekst(89, "Opis"), opis},
               {TekstRaportu(T::ZbiorDanych), NazwaZbioruDoCzytania(OpisZbioruDanych()) + ": " + dataPath("DATA").string() + " (" + plikTabeli(PlikMacierzyDep(sce.NazwaScenariusza)) +
                                                 ", " + plikTabeli(PlikMacierzySte(sce.NazwaScenariusza)) + ")"},
               {TekstRaportu(T::Ustawienia), doc.OpisUstawien()}};
  if (doc.AgregacjaOkna.BiezacaNazwa != BrakAgregacji)
    t.Metryka.push_back({tekst(167, "Układ przestrzenny"), doc.AgregacjaOkna.BiezacaNazwa});
  if (o.Porownanie)
    t.Metryka.push_back({TekstRaportu(T::Odniesienie), TekstRaportu(T::Porownanie, {o.Porownanie->B().ScenariuszOkna.NazwaScenariusza})});
  t.Metryka.push_back({TekstRaportu(T::DataRaportu), data});
  t.Metryka.push_back({TekstRaportu(T::WersjaProgramu), std::string("TERVO-DAL ") + WersjaTervo});
  t.Stopka = TekstRaportu(T::Stopka, {sce.NazwaScenariusza, sce.DataSce, doc.OpisUstawien()});

  TRozdzialRaportu emisje{TekstRaportu(T::Emisje)};
  // Poland's emitters as S and N mass (as the calculation holds them), Europe's as entered.
  emisje.Tabele = {tabelaEmisji(TekstRaportu(T::EmisjaPolski),
                                {tekst(115, "Emitor"), "S " + jednostkaEmisji(), "N·NOx " + jednostkaEmisji(),
                                 "N·NH3 " + jednostkaEmisji()},
                                doc.EmisjaPL,
                                NazwyEmitorowPL(), 2),
                   tabelaEmisji(TekstRaportu(T::EmisjaEuropy),
                                {TekstRaportu(T::Region), "SO2 " + jednostkaEmisji(), "NOx " + jednostkaEmisji(),
                                 "NH3 " + jednostkaEmisji()},
                                doc.EmisjaEU,
                                NazwyEmitorowEU(), 1)};
  t.Rozdzialy.push_back(std::move(emisje));

  struct TSekcja {
    T tytul;
    std::vector<int> rodzaje;
  };
  const TSekcja sekcje[] = {{T::MapyDepozycji, {5, 6, 7, 8}},
                            {T::MapyStezen, {26, 27, 28, 30, 31, 32}},
                            {T::LadunkiKrytyczne, {9, 10, 11, 12}},
                            {T::Przekroczenia, {13, 14, 15, 16, 17, 18}}};
  std::vector<TMapaRaportu> roznice;
  for (const TSekcja& s : sekcje) {
    TRozdzialRaportu r{TekstRaportu(s.tytul)};
    for (const TWarstwaWyniku& w : warstwy(doc, s.rodzaje, o)) {
      r.Mapy.push_back(mapa(doc, w));
      if (w.Roznica) roznice.push_back(mapaRoznicy(doc, w, o));
    }
    if (s.tytul == T::Przekroczenia && (doc.JestLadunek || doc.JestWynikEX)) r.Tabele.push_back(statystykaPrzekroczen(doc));
    if (!r.Mapy.empty() || !r.Tabele.empty()) t.Rozdzialy.push_back(std::move(r));
  }

  TRozdzialRaportu dep{TekstRaportu(T::DepozycjaWgEmitorow)};
  depozycjaWgEmitorow(doc, dep);
  t.Rozdzialy.push_back(std::move(dep));

  TRozdzialRaportu woj{TekstRaportu(T::Wojewodztwa)};
  woj.Tabele.push_back(wojewodztwa(doc));
  t.Rozdzialy.push_back(std::move(woj));

  if (o.Porownanie) {
    TRozdzialRaportu r{TekstRaportu(T::MapyRoznic)};
    r.Mapy = std::move(roznice);
    if (!r.Mapy.empty()) t.Rozdzialy.push_back(std::move(r));
    TRozdzialRaportu p{TekstRaportu(T::Porownanie, {o.Porownanie->B().ScenariuszOkna.NazwaScenariusza})};
    p.Tabele.push_back(tabelaPorownania(*o.Porownanie));
    t.Rozdzialy.push_back(std::move(p));
  }
  return t;
}

}  // namespace tervo
