#include "mapwindow/wskazniki_porownania.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "mapwindow/porownanie.h"
#include "mapwindow/quadro_doc.h"
#include "maps/wielkie_litery.h"
#include "model/exceedances.h"
#include "model/pola_wspolne.h"
#include "platform/csv.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

namespace fs = std::filesystem;

constexpr const char* EMEP50 = "DATA\\EMEP_50";
constexpr const char* EMEP01 = "DATA\\EMEP_01";
constexpr double HaNaKm2 = 100.0;

using TWartosci = std::array<std::vector<double>, IleWskaznikow>;  // [indicator][unit - 1]

std::vector<double>& pole(TWartosci& w, TWskaznik k) { return w[size_t(k)]; }

// ------------------------------------------------------------ units

// A division's tables for the indicators: its link tables with the shared
// areas and the unit names.
struct TDanePodzialu {
  int ileJednostek = 0;
  TTabOfAdm2Grid pary;
  TTabOfAdm2Cl01 komorki;
  std::vector<std::string> nazwy;  // [1..ileJednostek]
};

// The tables of division `plik` (the voivodeships, which every comparison
// lists, and the divisions a comparison window lists besides), read once and
// kept while its three files keep their sizes and times.
std::shared_ptr<const TDanePodzialu> danePodzialu(const std::string& plik, const TMapa& jednostkiMapy,
                                                  const TMapa& siatka, const TKatalogMap& katalog) {
  static std::mutex m;
  static std::map<std::string, std::pair<std::string, std::shared_ptr<const TDanePodzialu>>> podzialy;
  std::string k = plik;
  const std::string tabele[3] = {PlikAdm2Grid(plik), PlikAdm2Cl, "DATA\\" + NazwaPlikuPodzialu(plik) + ".DBF"};
  for (const std::string& t : tabele) {
    std::error_code ec;
    const fs::path p = dataPath(t);
    k += "|" + p.string() + ":" + std::to_string(fs::file_size(p, ec)) + ":" +
         std::to_string(fs::last_write_time(p, ec).time_since_epoch().count());
  }
  const std::lock_guard<std::mutex> l(m);
  auto& [klucz, dane] = podzialy[WielkieLitery(plik)];
  if (dane && klucz == k) return dane;
  auto d = std::make_shared<TDanePodzialu>();
  d->ileJednostek = jednostkiMapy.liczbaObiektow();
  d->pary = CzytajAdm2Grid(plik, siatka.liczbaObiektow());
  UzupelnijPolaWspolne(d->pary, katalog, plik);
  d->komorki = CzytajAdm2Cl01(plik, d->ileJednostek);
  d->nazwy = CzytajNazwyJednostek(plik, d->ileJednostek);
  klucz = k;
  dane = std::move(d);
  return dane;
}

// One set of units: a division's units, or Poland as one unit.
struct TJednostki {
  std::string rodzaj;
  std::vector<std::string> nazwy;         // [1..n]
  TPolaWspolne pola;
  const TTabOfAdm2Cl01* komorki = nullptr;  // 1 km cell -> unit; nullptr for Poland
  bool polska = false;
};

TJednostki jednostki(const std::string& plik, const TTabOfAdm2Grid& pary, const TTabOfAdm2Cl01& komorki,
                     std::vector<std::string> nazwy, int ileJednostek, int ileKomorek) {
  TJednostki j;
  j.rodzaj = WielkieLitery(NazwaPlikuPodzialu(plik));
  j.nazwy = std::move(nazwy);
  j.pola = PolaWspolne(pary, ileJednostek, ileKomorek, plik);
  j.komorki = &komorki;
  return j;
}

// Poland as one unit over the 50 km cells, each with its area in `podzial`
// (every cell alike when there is no division to take it from).
TJednostki polska(const TPolaWspolne* podzial, int ileKomorek) {
  TJednostki j;
  j.rodzaj = "POLSKA";
  j.nazwy = {"", "Polska"};
  j.polska = true;
  TPolaWspolne& p = j.pola;
  p.Poczatek = {0, 0, 0};
  p.PoleKomorki.assign(size_t(ileKomorek), 0.0);
  for (int c = 0; c < ileKomorek; ++c) {
    const double a = podzial ? (size_t(c) < podzial->PoleKomorki.size() ? podzial->PoleKomorki[size_t(c)] : 0.0) : 1.0;
    if (!(a > 0)) continue;
    p.Komorka.push_back(c);
    p.Pole.push_back(a);
    p.PoleKomorki[size_t(c)] = a;
  }
  p.Poczatek[2] = int32_t(p.Komorka.size());
  return j;
}

// ------------------------------------------------------------ values of one document

// The cell values of one document the indicators are made of.
struct TDaneDokumentu {
  std::array<std::vector<double>, 5> siatka;  // per 50 km object: S, N deposition, SO2, NO2, NH3 concentration
  std::vector<double> udzialKraj, wagaKraj;   // per 50 km object: domestic share of S (%), all S contributions
  bool jestCL = false;
  bool siatka50 = false;
  std::vector<double> ex, exNut;              // per 1 km cell (0-based): EX(AC), EXnut(N); NoDataValue without
};

std::vector<double> warstwa(const TQuadroDoc& d, int k, const std::string& nazwa) {
  const TMapsObj& m = d.Mapy[size_t(k)];
  const std::vector<double>* v = m.Wartosci(m.ZnajdzWarstwe(nazwa));
  if (!m.JestMapa || !v) return {};
  return *v;
}

TDaneDokumentu daneDokumentu(const TQuadroDoc& d) {
  TDaneDokumentu w;
  const std::string dep = d.MapaDep();
  const int rodzaje[5] = {5, 8, 30, 31, 32};
  for (int i = 0; i < 5; ++i) w.siatka[size_t(i)] = warstwa(d, rodzaje[i], dep);
  w.udzialKraj.assign(size_t(LiczbaReceptorow), NoDataValue);
  w.wagaKraj.assign(size_t(LiczbaReceptorow), 0.0);
  if (d.WkladyDep)
    for (int g = 1; g <= LiczbaReceptorow; ++g) {
      double kraj = 0, razem = 0;
      for (int czesc = 1; czesc <= 2; ++czesc)
        for (int e = 0; e <= 10; ++e) {
          const double x = (*d.WkladyDep)(czesc, g, e, 1);
          razem += x;
          if (czesc == 2) kraj += x;
        }
      if (razem > 0) {
        w.udzialKraj[size_t(g - 1)] = 100.0 * kraj / razem;
        w.wagaKraj[size_t(g - 1)] = razem;
      }
    }
  w.jestCL = d.JestLadunek && d.JestPrzekroczenie;
  if (!w.jestCL) return w;
  w.siatka50 = d.CzySiatka50();
  TPrzekroczeniaKomorek p = PrzekroczeniaKomorek(d);
  w.ex = std::move(p.Kwasowosc);
  w.exNut = std::move(p.Azot);
  return w;
}

// The critical-load sums of each unit: area, exceeded area, Σ EX·area (km2,
// EX in eq/ha/rok), for acidity and nutrient nitrogen.
struct TSumyCL {
  std::vector<double> pole, kw, exKw, az, exAz;
  explicit TSumyCL(size_t n) : pole(n, 0.0), kw(n, 0.0), exKw(n, 0.0), az(n, 0.0), exAz(n, 0.0) {}
  void dodaj(size_t u, double ex, double exNut, double km2) {
    pole[u] += km2;
    if (ex > 0) {
      kw[u] += km2;
      exKw[u] += ex * km2;
    }
    if (exNut > 0) {
      az[u] += km2;
      exAz[u] += exNut * km2;
    }
  }
};

// Poland: every 1 km cell with an exceedance, in the order the exceedance
// summary adds them (by 50 km cell on the 50 km grid).
TSumyCL sumyPolski(const TQuadroDoc& d, const TDaneDokumentu& w) {
  TSumyCL s(1);
  auto dodaj = [&](size_t j) {
    if (j < w.ex.size() && w.ex[j] != NoDataValue) s.dodaj(0, w.ex[j], w.exNut[j], 1.0);
  };
  if (w.siatka50) {
    const TGrupy50& grupy = GrupyKomorek(Ref().TabOfID50);
    const TMapsObj& m9 = d.Mapy[9];
    const int n = std::min(m9.IleObiektow(m9.ZnajdzWarstwe(d.SiatkaCL)), LiczbaReceptorow);
    for (int g = 1; g <= n; ++g)
      for (int32_t p = grupy.Poczatek[size_t(g)]; p < grupy.Poczatek[size_t(g) + 1]; ++p)
        dodaj(size_t(grupy.Komorki[size_t(p)] - 1));
  } else {
    for (size_t j = 0; j < w.ex.size(); ++j) dodaj(j);
  }
  return s;
}

TSumyCL sumyJednostek(const TJednostki& j, const TDaneDokumentu& w) {
  const size_t n = size_t(j.pola.IleJednostek());
  TSumyCL s(n);
  if (!w.siatka50) {
    for (const TAdm2Cl01& p : *j.komorki) {
      const size_t c = size_t(p.Komorka - 1);
      if (c < w.ex.size() && w.ex[c] != NoDataValue && p.Jednostka >= 1 && size_t(p.Jednostka) <= n)
        s.dodaj(size_t(p.Jednostka - 1), w.ex[c], w.exNut[c], 1.0);
    }
    return s;
  }
  // The 50 km grid: the sums of each 50 km cell, shared out by area.
  const size_t n50 = j.pola.PoleKomorki.size();
  TSumyCL k(n50);
  const std::vector<int32_t>& id50 = Ref().TabOfID50;
  for (size_t c = 0; c < w.ex.size() && c + 1 < id50.size(); ++c) {
    const int32_t g = id50[c + 1];
    if (w.ex[c] != NoDataValue && g >= 1 && size_t(g) <= n50) k.dodaj(size_t(g - 1), w.ex[c], w.exNut[c], 1.0);
  }
  s.pole = Rozdziel(j.pola, k.pole);
  s.kw = Rozdziel(j.pola, k.kw);
  s.exKw = Rozdziel(j.pola, k.exKw);
  s.az = Rozdziel(j.pola, k.az);
  s.exAz = Rozdziel(j.pola, k.exAz);
  return s;
}

TWartosci wartosci(const TQuadroDoc& d, const TDaneDokumentu& w, const TJednostki& j) {
  TWartosci x;
  const size_t n = size_t(j.pola.IleJednostek());
  const TWskaznik siatka[5] = {TWskaznik::DepozycjaS, TWskaznik::DepozycjaN, TWskaznik::StezenieSO2,
                               TWskaznik::StezenieNO2, TWskaznik::StezenieNH3};
  for (int i = 0; i < 5; ++i)
    pole(x, siatka[i]) = w.siatka[size_t(i)].empty() ? std::vector<double>(n, NoDataValue)
                                                     : SrednieWazone(j.pola, w.siatka[size_t(i)]);
  pole(x, TWskaznik::UdzialKrajowyS) = SrednieWazone(j.pola, w.udzialKraj, w.wagaKraj);
  if (!w.jestCL) return x;
  const TSumyCL s = j.polska ? sumyPolski(d, w) : sumyJednostek(j, w);
  auto udzial = [](double a, double b) { return b > 0 ? a / b : NoDataValue; };
  for (size_t u = 0; u < n; ++u) {
    pole(x, TWskaznik::PoleCL).push_back(s.pole[u]);
    pole(x, TWskaznik::PoleKwasowosci).push_back(s.kw[u]);
    pole(x, TWskaznik::UdzialKwasowosci).push_back(udzial(100.0 * s.kw[u], s.pole[u]));
    pole(x, TWskaznik::PoleAzotu).push_back(s.az[u]);
    pole(x, TWskaznik::UdzialAzotu).push_back(udzial(100.0 * s.az[u], s.pole[u]));
    pole(x, TWskaznik::AAEKwasowosci).push_back(udzial(s.exKw[u], s.pole[u]));
    pole(x, TWskaznik::AAEAzotu).push_back(udzial(s.exAz[u], s.pole[u]));
    pole(x, TWskaznik::AEKwasowosci).push_back(s.exKw[u] * HaNaKm2);
    pole(x, TWskaznik::AEAzotu).push_back(s.exAz[u] * HaNaKm2);
  }
  return x;
}

std::string jednostka(TWskaznik k, const TQuadroDoc& d) {
  switch (k) {
    case TWskaznik::DepozycjaS:
    case TWskaznik::DepozycjaN: return d.JednostkaDep == 0 ? "mg/m2/rok" : "eq/ha/rok";
    case TWskaznik::StezenieSO2:
    case TWskaznik::StezenieNO2:
    case TWskaznik::StezenieNH3: return "µg/m3";
    case TWskaznik::UdzialKrajowyS:
    case TWskaznik::UdzialKwasowosci:
    case TWskaznik::UdzialAzotu: return "%";
    case TWskaznik::PoleCL:
    case TWskaznik::PoleKwasowosci:
    case TWskaznik::PoleAzotu: return "km2";
    case TWskaznik::AAEKwasowosci:
    case TWskaznik::AAEAzotu: return "eq/ha/rok";
    case TWskaznik::AEKwasowosci:
    case TWskaznik::AEAzotu: return "eq/rok";
  }
  return {};
}

// The header line that says how the figures are given to units.
std::string regula(const TQuadroDoc& a) {
  std::string t = "Średnie depozycji i stężeń: wartości komórek 50 km ważone polem ich części wspólnej z jednostką "
                  "(AREA_KM2 tabeli …2GRID podziału); Polska: polem komórek w województwach.";
  if (!(a.JestLadunek && a.JestPrzekroczenie)) return t;
  if (a.CzySiatka50())
    return t + " Powierzchnie ładunków krytycznych na siatce EMEP 50x50 (percentyl " +
           std::to_string(TQuadroDoc::Percentyle[size_t(a.IndeksPercentyla)]) +
           "): jednostka dostaje z każdej komórki 50 km, na którą zachodzi, taką część powierzchni ładunków "
           "krytycznych i przekroczeń komórki (komórki 1 km po 1 km2), jaką pole ich części wspólnej stanowi w polu "
           "komórki w podziale; Polska: wszystkie komórki 1 km.";
  return t + " Powierzchnie ładunków krytycznych na siatce EMEP 1x1: komórki 1 km jednostki (adm2cl), po 1 km2.";
}

}  // namespace

TPrzekroczeniaKomorek PrzekroczeniaKomorek(const TQuadroDoc& d) {
  TPrzekroczeniaKomorek w;
  if (!(d.JestLadunek && d.JestPrzekroczenie)) return w;
  if (d.CzySiatka50()) {
    TPrzekroczenia1km p;
    Przekroczenia1km(d.Mapy, d.TabOfCL, Ref().TabOfID50, d.JednostkaDep, Ref().IleKomorek1km, p);
    w.Kwasowosc = std::move(p.Wartosci[0]);
    w.Azot = std::move(p.Wartosci[3]);
  } else {
    w.Kwasowosc = warstwa(d, 13, EMEP01);
    w.Azot = warstwa(d, 16, EMEP01);
  }
  return w;
}

const char* IdWskaznika(TWskaznik w) {
  static constexpr const char* id[IleWskaznikow] = {"dep_S",
                                                     "dep_N",
                                                     "domestic_S_share",
                                                     "conc_SO2",
                                                     "conc_NO2",
                                                     "conc_NH3",
                                                     "cl_area",
                                                     "acidity_exceeded_area",
                                                     "acidity_exceeded_share",
                                                     "nutrient_exceeded_area",
                                                     "nutrient_exceeded_share",
                                                     "aae_acidity",
                                                     "aae_nutrient",
                                                     "ae_acidity",
                                                     "ae_nutrient"};
  return id[size_t(w)];
}

TWskaznikiPorownania WskaznikiPorownania(const TQuadroDoc& a, const TQuadroDoc& b, bool jednostkiPodzialu) {
  const std::string& plik = a.AgregacjaOkna.BiezacyPlik;
  return WskaznikiPorownania(a, b, jednostkiPodzialu && plik != BrakAgregacji ? plik : std::string());
}

TWskaznikiPorownania WskaznikiPorownania(const TQuadroDoc& a, const TQuadroDoc& b, const std::string& plikJednostek) {
  SprawdzZgodnosc(a, b);
  TKatalogMap& katalog = a.Mapy[1].katalog();
  auto mapa = [&](const std::string& nazwa) -> const TMapa& {
    const int nr = katalog.WczytajMape(nazwa);
    if (nr == 0) throw Blad(TekstLub(2180, "Brak mapy %1.", {nazwaPliku(nazwa + ".MDL")}));
    return katalog[nr];
  };
  const int n50 = mapa(EMEP50).liczbaObiektow();
  const std::string& plikPodzialu = a.AgregacjaOkna.BiezacyPlik;
  const bool podzial = !plikPodzialu.empty() && plikPodzialu != BrakAgregacji;
  // The voivodeships: the division list's "WOJEW" map.
  std::string plikWoj;
  for (const std::string& p : ListaAgregacji().Pliki)
    if (WielkieLitery(NazwaPlikuPodzialu(p)) == "WOJEW") plikWoj = p;
  auto zPodzialu = [&] {
    const int n = mapa(plikPodzialu).liczbaObiektow();
    return jednostki(plikPodzialu, a.Agregacja.TabAdm2Grid, a.Agregacja.TabAdm2Cl01,
                     CzytajNazwyJednostek(plikPodzialu, n), n, n50);
  };
  // A's own division from its tables, another from the kept ones (held here
  // while the units point into them).
  std::vector<std::shared_ptr<const TDanePodzialu>> trzymane;
  auto zPliku = [&](const std::string& plik) {
    if (podzial && WielkieLitery(plik) == WielkieLitery(plikPodzialu)) return zPodzialu();
    trzymane.push_back(danePodzialu(plik, mapa(plik), mapa(EMEP50), katalog));
    const TDanePodzialu& d = *trzymane.back();
    return jednostki(plik, d.pary, d.komorki, d.nazwy, d.ileJednostek, n50);
  };
  std::vector<TJednostki> zbiory, dalej;
  if (!plikWoj.empty()) dalej.push_back(zPliku(plikWoj));
  if (!plikJednostek.empty() && plikJednostek != BrakAgregacji &&
      WielkieLitery(plikJednostek) != WielkieLitery(plikWoj))
    dalej.push_back(zPliku(plikJednostek));
  const TPolaWspolne* polePolski = dalej.empty() ? nullptr : &dalej.front().pola;
  zbiory.push_back(polska(polePolski, n50));
  for (auto& z : dalej) zbiory.push_back(std::move(z));

  const TDaneDokumentu da = daneDokumentu(a), db = daneDokumentu(b);
  const int ile = da.jestCL && db.jestCL ? IleWskaznikow : int(TWskaznik::PoleCL);
  TWskaznikiPorownania w;
  w.Opis.push_back("Porównanie: " + a.ScenariuszOkna.NazwaScenariusza + " (value) ze scenariuszem " +
                   b.ScenariuszOkna.NazwaScenariusza + " (reference); delta = value - reference, delta_percent = "
                   "100 * delta / reference.");
  w.Opis.push_back(regula(a));
  for (const TJednostki& z : zbiory) {
    const TWartosci xa = wartosci(a, da, z), xb = wartosci(b, db, z);
    for (int u = 1; u <= z.pola.IleJednostek(); ++u)
      for (int k = 0; k < ile; ++k) {
        TWierszPorownania r;
        r.RodzajJednostki = z.rodzaj;
        r.IdJednostki = z.polska ? 0 : u;
        r.NazwaJednostki = size_t(u) < z.nazwy.size() ? z.nazwy[size_t(u)] : std::string();
        r.Wskaznik = TWskaznik(k);
        r.Jednostka = jednostka(r.Wskaznik, a);
        r.Wartosc = xa[size_t(k)][size_t(u - 1)];
        r.Odniesienie = xb[size_t(k)][size_t(u - 1)];
        r.Delta = Roznica(r.Wartosc, r.Odniesienie);
        r.DeltaProc = RoznicaProcentowa(r.Wartosc, r.Odniesienie);
        w.Wiersze.push_back(std::move(r));
      }
  }
  return w;
}

std::string PorownanieCsv(const TWskaznikiPorownania& w) {
  std::string t;
  for (const std::string& o : w.Opis) t += "# " + o + "\n";
  t += "unit_kind,unit_id,unit_name,indicator,value,reference,delta,delta_percent,unit\n";
  t.reserve(t.size() + w.Wiersze.size() * 120);
  for (const TWierszPorownania& r : w.Wiersze) {
    t += PoleCsv(r.RodzajJednostki) + "," + std::to_string(r.IdJednostki) + "," + PoleCsv(r.NazwaJednostki) + "," +
         IdWskaznika(r.Wskaznik);
    for (const double x : {r.Wartosc, r.Odniesienie, r.Delta, r.DeltaProc}) {
      t += ',';
      DopiszLiczbe(t, x);
    }
    t += "," + PoleCsv(r.Jednostka) + "\n";
  }
  return t;
}

}  // namespace tervo
