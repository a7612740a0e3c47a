#include "model/aggregation.h"

#include <algorithm>

#include "maps/katalog.h"
#include "maps/wielkie_litery.h"
#include "model/critical_loads.h"
#include "model/exceedances.h"
#include "model/pola_wspolne.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

constexpr const char* EMEP50 = "DATA\\EMEP_50";
constexpr const char* EMEP01 = "DATA\\EMEP_01";
constexpr int32_t Bialy = 0xFFFFFF;

bool brakPodzialu(std::string_view plik) { return plik.empty() || plik == BrakAgregacji; }

int warstwaPodzialu(const TMapsObj& mapa, std::string_view plik) { return WarstwaPodzialu(mapa, plik); }

// Values of the grid layer `nazwa` of kind k, which must be there.
std::vector<double>& wartosciSiatki(TMapyOkna& mapy, int k, const char* nazwa) {
  auto* v = mapy[size_t(k)].Wartosci(mapy[size_t(k)].ZnajdzWarstwe(nazwa));
  if (!v) throw Blad(TekstLub(2170, "Mapa rodzaju %1 nie ma warstwy %2 z wartościami.", {std::to_string(k), nazwa}));
  return *v;
}

std::string rekordTabeli(std::string_view tabela, int r) {
  return TekstLub(2171, "Tabela %1, rekord %2", {nazwaPliku(tabela), std::to_string(r)});
}

// Releases and allocates the tables of a layer and fills them: every value
// from v, every Rekordy ID := object number (when asked for records).
void zapiszWarstwe(TMapsObj& mapa, int slot, std::vector<double>&& v, bool zRekordami) {
  mapa.ZwolnijWartosci(slot);
  mapa.PrzydzielWartosci(slot, zRekordami);
  *mapa.Wartosci(slot) = std::move(v);
  if (zRekordami) {
    auto& r = *mapa.Rekordy(slot);
    for (size_t i = 0; i < r.size(); ++i) r[i] = TRekordObiektu{int32_t(i + 1), 0.0, 0.0};
  }
}

// The 50 km cells of each unit in link-table order: the cells of unit i are
// komorki[poczatek[i] .. poczatek[i + 1]). Every pair is checked first; a
// pair of a unit the division map does not have belongs to no unit.
struct KomorkiJednostek {
  std::vector<int32_t> poczatek, komorki;
};

KomorkiJednostek grupujAdm2Grid(const TTabOfAdm2Grid& t, int ileJednostek, int ileKomorek, std::string_view plik) {
  KomorkiJednostek g;
  g.poczatek.assign(size_t(ileJednostek) + 2, 0);
  for (size_t r = 0; r < t.size(); ++r) {
    const TAdm2Grid& p = t[r];
    if (p.ID < 1 || p.ID > MaksJednostkaPowiazan)
      throw Blad(TekstLub(2172, "%1: jednostka ID = %2 jest spoza zakresu 1..%3.",
                          {rekordTabeli(PlikAdm2Grid(plik), int(r + 1)), std::to_string(p.ID),
                           std::to_string(MaksJednostkaPowiazan)}));
    if (p.ID_EMEP50 < 1 || p.ID_EMEP50 > ileKomorek)
      throw Blad(TekstLub(2173, "%1: komórka ID_EMEP50 = %2 jest spoza mapy %3 (1..%4).",
                          {rekordTabeli(PlikAdm2Grid(plik), int(r + 1)), std::to_string(p.ID_EMEP50),
                           nazwaPliku(std::string(EMEP50) + ".MDL"), std::to_string(ileKomorek)}));
    if (p.ID <= ileJednostek) ++g.poczatek[size_t(p.ID) + 1];
  }
  for (size_t i = 1; i < g.poczatek.size(); ++i) g.poczatek[i] += g.poczatek[i - 1];
  g.komorki.resize(size_t(g.poczatek.back()));
  std::vector<int32_t> poz(g.poczatek.begin(), g.poczatek.end() - 1);
  for (const TAdm2Grid& p : t)
    if (p.ID <= ileJednostek) g.komorki[size_t(poz[size_t(p.ID)]++)] = p.ID_EMEP50;
  return g;
}

void sprawdzAdm2Cl01(const TTabOfAdm2Cl01& t, int ileKomorek, int ileJednostek) {
  for (size_t r = 0; r < t.size(); ++r) {
    const TAdm2Cl01& p = t[r];
    if (p.Komorka < 1 || p.Komorka > ileKomorek)
      throw Blad(TekstLub(2174, "%1: komórka %2 jest spoza siatki 1 km (1..%3).",
                          {rekordTabeli(PlikAdm2Cl, int(r + 1)), std::to_string(p.Komorka), std::to_string(ileKomorek)}));
    if (p.Jednostka < 1 || p.Jednostka > ileJednostek)
      throw Blad(TekstLub(2175, "%1: jednostka %2 jest spoza mapy podziału (1..%3).",
                          {rekordTabeli(PlikAdm2Cl, int(r + 1)), std::to_string(p.Jednostka), std::to_string(ileJednostek)}));
  }
}

// How one group of grid kinds (deposition 5..8, concentration 30..33) is
// blended with measurements and aggregated to units.
template <size_t N>
struct UkladSiatki {
  std::array<int, 4> rodzaje;
  std::array<int, N> monitorowane;     // positions in rodzaje blended with measurements
  std::array<const char*, N> pola;     // the measured fields of mon2000.DBF
  double mnoznik;                      // measured value x mnoznik
  std::array<bool, 4> tylkoModel;      // kinds aggregated only in the model mode
  bool testPierwszego;                 // deposition: a cell counts where the first kind is >= 0
};

constexpr UkladSiatki<2> UkladDep{{5, 6, 7, 8}, {0, 1}, {"ASO4", "ANOG"}, 100.0, {false, false, true, true}, true};
constexpr UkladSiatki<3> UkladSte{
    {30, 31, 32, 33}, {0, 1, 3}, {"SO2", "NO2", "PM10"}, 1.0, {false, false, true, false}, false};

// Plain means per unit: element u-1 of `suma` / `ile` collects unit u.
// A unit with no value has no data.
std::vector<double> srednie(const std::vector<double>& suma, const std::vector<int32_t>& ile) {
  std::vector<double> w(suma.size(), NoDataValue);
  for (size_t u = 0; u < suma.size(); ++u)
    if (ile[u] > 0) w[u] = suma[u] / ile[u];
  return w;
}

template <size_t N>
void agregujSiatke(TMapyOkna& mapy, std::vector<std::array<double, N>>& kopia,
                   std::vector<std::array<double, N>>& mieszane, const TTabOfAdm2Grid& tabAdm2Grid,
                   const TPolaAgregacji& pola, const UkladSiatki<N>& u,
                   const std::function<void(int)>& legendDefault) {
  // The grid values of the four kinds.
  std::array<std::vector<double>*, 4> g{};
  for (size_t k = 0; k < 4; ++k) g[k] = &wartosciSiatki(mapy, u.rodzaje[k], EMEP50);
  const size_t nG = g[0]->size();
  for (size_t k = 1; k < 4; ++k)
    if (g[k]->size() != nG)
      throw Blad(TekstLub(2176, "Warstwy %1 map rodzajów %2 i %3 mają różne liczby obiektów.",
                          {EMEP50, std::to_string(u.rodzaje[0]), std::to_string(u.rodzaje[k])}));
  const bool monitoring = pola.TrybMonitoringu == 1;

  // The blended (or restored) grid values of the monitored kinds, in scratch.
  std::array<std::vector<double>, N> nowe;
  for (size_t m = 0; m < N; ++m) nowe[m] = *g[size_t(u.monitorowane[m])];
  const bool kopiaAktualna = kopia.size() == nG && mieszane.size() == nG;
  std::vector<std::array<double, N>> nowaKopia, noweMieszane;
  if (monitoring) {
    struct Pomiar {
      int32_t id;
      std::array<double, N> v;
    };
    std::vector<Pomiar> pomiary;
    {
      DbfTable t = DbfTable::open(dataPath(PlikMonitoringuDep));
      const int fId = t.requireField("ID");
      std::array<int, N> f{};
      for (size_t m = 0; m < N; ++m) f[m] = t.requireField(u.pola[m]);
      pomiary.reserve(size_t(t.recordCount()));
      for (int r = 1; r <= t.recordCount(); ++r) {
        const long long id = t.readInt(r, fId);
        if (id < 1 || id > (long long)nG)
          throw Blad(TekstLub(2177, "%1: komórka ID = %2 jest spoza mapy %3 (1..%4).",
                              {rekordTabeli(PlikMonitoringuDep, r), std::to_string(id),
                               nazwaPliku(std::string(EMEP50) + ".MDL"), std::to_string(nG)}));
        Pomiar p{int32_t(id), {}};
        for (size_t m = 0; m < N; ++m) p.v[m] = t.readDouble(r, f[m]);
        pomiary.push_back(p);
      }
    }
    // The model values: the saved copy where the grid still holds what the
    // last blend wrote, else the grid itself (recomputed since).
    nowaKopia.resize(nG);
    for (size_t i = 0; i < nG; ++i)
      for (size_t m = 0; m < N; ++m) {
        const double w = nowe[m][i];
        nowaKopia[i][m] = kopiaAktualna && w == mieszane[i][m] ? kopia[i][m] : w;
        nowe[m][i] = nowaKopia[i][m];
      }
    for (const Pomiar& p : pomiary)
      for (size_t m = 0; m < N; ++m) {
        double& w = nowe[m][size_t(p.id - 1)];
        const double zm = p.v[m] * u.mnoznik;
        w = w != NoDataValue ? (zm + w) / 2 : zm;
      }
    noweMieszane.resize(nG);
    for (size_t i = 0; i < nG; ++i)
      for (size_t m = 0; m < N; ++m) noweMieszane[i][m] = nowe[m][i];
  } else if (kopiaAktualna) {
    for (size_t i = 0; i < nG; ++i)
      for (size_t m = 0; m < N; ++m)
        if (nowe[m][i] == mieszane[i][m]) nowe[m][i] = kopia[i][m];
  }

  // The grid values the units are made of.
  std::array<const std::vector<double>*, 4> zrodlo = {g[0], g[1], g[2], g[3]};
  for (size_t m = 0; m < N; ++m) zrodlo[size_t(u.monitorowane[m])] = &nowe[m];

  // Unit values, in scratch.
  std::array<int, 4> ds{};
  for (size_t k = 0; k < 4; ++k) ds[k] = warstwaPodzialu(mapy[size_t(u.rodzaje[k])], pola.PlikPodzialu);
  const int nD = ds[0] ? mapy[size_t(u.rodzaje[0])].IleObiektow(ds[0]) : 0;
  std::array<std::vector<double>, 4> d;
  if (ds[0]) {
    const KomorkiJednostek kj = grupujAdm2Grid(tabAdm2Grid, nD, int(nG), pola.PlikPodzialu);
    std::array<std::vector<double>, 4> suma;
    std::array<std::vector<int32_t>, 4> ile;
    for (size_t k = 0; k < 4; ++k) {
      suma[k].assign(size_t(nD), 0.0);
      ile[k].assign(size_t(nD), 0);
    }
    // A cell the link table names twice for a unit counts once.
    std::vector<int32_t> ostatniaJednostka(nG, 0);
    const std::vector<double>& g0 = *zrodlo[0];
    for (int i = 1; i <= nD; ++i)
      for (int32_t p = kj.poczatek[size_t(i)]; p < kj.poczatek[size_t(i) + 1]; ++p) {
        const size_t c = size_t(kj.komorki[size_t(p)] - 1);
        if (ostatniaJednostka[c] == i) continue;
        ostatniaJednostka[c] = i;
        if (u.testPierwszego && !(g0[c] >= 0)) continue;
        for (size_t k = 0; k < 4; ++k) {
          if (monitoring && u.tylkoModel[k]) continue;
          const double G = (*zrodlo[k])[c];
          if (G == NoDataValue) continue;
          suma[k][size_t(i - 1)] += G;
          ++ile[k][size_t(i - 1)];
        }
      }
    for (size_t k = 0; k < 4; ++k) d[k] = srednie(suma[k], ile[k]);
  }

  // Commit.
  for (size_t m = 0; m < N; ++m) *g[size_t(u.monitorowane[m])] = std::move(nowe[m]);
  kopia = std::move(nowaKopia);
  mieszane = std::move(noweMieszane);
  if (ds[0])
    for (size_t k = 0; k < 4; ++k) {
      TMapsObj& mapa = mapy[size_t(u.rodzaje[k])];
      if (!ds[k] || mapa.IleObiektow(ds[k]) != nD) continue;
      zapiszWarstwe(mapa, ds[k], std::move(d[k]), k == 0);
    }
  if (legendDefault)
    for (int k : u.rodzaje) legendDefault(k);
}

// The unit values d[k] into the division layer of kinds pierwszy + k; the
// first kind gets the unit numbers as its records.
template <size_t N>
void zapiszJednostki(TMapyOkna& mapy, const TPolaAgregacji& pola, int pierwszy, bool ponownie,
                     std::array<std::vector<double>, N>& d) {
  for (size_t k = 0; k < N; ++k) {
    TMapsObj& mapa = mapy[size_t(pierwszy) + k];
    const int s = warstwaPodzialu(mapa, pola.PlikPodzialu);
    const int nD = int(d[k].size());
    if (!s || mapa.IleObiektow(s) != nD) continue;
    const bool zRekordami = k == 0;
    // The tables of an earlier calculation are reused while they fit the
    // layer; a division change releases them with its layer.
    auto* w = mapa.Wartosci(s);
    const bool pasuja = ponownie && w && int(w->size()) == nD && (!zRekordami || mapa.Rekordy(s));
    if (!pasuja) {
      mapa.ZwolnijWartosci(s);
      mapa.PrzydzielWartosci(s, zRekordami);
    }
    *mapa.Wartosci(s) = std::move(d[k]);
    if (zRekordami) {
      // The unit number, as in the deposition and concentration aggregations.
      auto& r = *mapa.Rekordy(s);
      for (size_t i = 0; i < r.size(); ++i) r[i] = TRekordObiektu{int32_t(i + 1), 0.0, 0.0};
    }
  }
}

// Plain means of the 1 km values of each unit's cells (those where the first
// kind has data) into the division layer of kinds pierwszy ..
// pierwszy + N - 1; the kind at position `najwyzsza` (if any) takes the
// highest value of the cells instead (the highest exceedance class).
template <size_t N>
void agregujKomorki(TMapyOkna& mapy, const TStanAgregacji& stan, const TPolaAgregacji& pola, int pierwszy,
                    bool ponownie, const std::array<const std::vector<double>*, N>& zrodlo, size_t najwyzsza = N) {
  const int ds0 = warstwaPodzialu(mapy[size_t(pierwszy)], pola.PlikPodzialu);
  const int nD = mapy[size_t(pierwszy)].IleObiektow(ds0);
  size_t nK = zrodlo[0]->size();
  for (const auto* z : zrodlo) nK = std::min(nK, z->size());
  sprawdzAdm2Cl01(stan.TabAdm2Cl01, int(nK), nD);

  std::array<std::vector<double>, N> suma;
  for (auto& x : suma) x.assign(size_t(nD), 0.0);
  std::vector<int32_t> ile(size_t(nD), 0);
  // Each 1 km cell is one record of adm2cl, so every pair is distinct.
  const std::vector<double>& g0 = *zrodlo[0];
  for (const TAdm2Cl01& p : stan.TabAdm2Cl01) {
    const size_t c = size_t(p.Komorka - 1), u = size_t(p.Jednostka - 1);
    if (g0[c] == NoDataValue) continue;
    for (size_t k = 0; k < N; ++k) {
      const double G = (*zrodlo[k])[c];
      if (k == najwyzsza)
        suma[k][u] = ile[u] == 0 ? G : std::max(suma[k][u], G);
      else
        suma[k][u] += G;
    }
    ++ile[u];
  }
  std::array<std::vector<double>, N> d;
  for (size_t k = 0; k < N; ++k) {
    d[k] = srednie(suma[k], ile);
    if (k == najwyzsza)
      for (size_t u = 0; u < d[k].size(); ++u)
        if (ile[u] > 0) d[k][u] = suma[k][u];
  }

  zapiszJednostki<N>(mapy, pola, pierwszy, ponownie, d);
}

// The areas the units of the division share with the 50 km cells, for the
// division layer of kind k and its "DATA\EMEP_50" layer.
TPolaWspolne polaWspolne(TMapyOkna& mapy, const TStanAgregacji& stan, const TPolaAgregacji& pola, int k) {
  const TMapsObj& m = mapy[size_t(k)];
  const int nD = m.IleObiektow(warstwaPodzialu(m, pola.PlikPodzialu));
  const int n50 = int(wartosciSiatki(mapy, k, EMEP50).size());
  return PolaWspolne(stan.TabAdm2Grid, nD, n50, pola.PlikPodzialu);
}

}  // namespace

int WarstwaPodzialu(const TMapsObj& mapa, std::string_view plikPodzialu) {
  return brakPodzialu(plikPodzialu) ? 0 : mapa.ZnajdzWarstwe(plikPodzialu);
}

// ---------------------------------------------------------------- division change

int PolozWarstwePodzialu(TMapsObj& mapa, const TKatAgreg& kat, int32_t pen, int32_t brush) {
  mapa.UstawWidoczna(mapa.GlownaWarstwa, false);
  const int stara = warstwaPodzialu(mapa, kat.PoprzedniPlik);
  const int s = mapa.ZamienWarstwe(kat.BiezacyPlik, true, stara);
  if (s) {
    mapa.DrugaWarstwa = uint8_t(mapa.NrMapy(s));
    mapa.UstawTryb(s, 1);
    for (auto& k : mapa.KoloryDoZmiany(s)) k = TParaKolorow{pen, brush};
  }
  return s;
}

void ZmienAgregacje(TMapyOkna& mapy, TStanAgregacji& stan, TKatAgreg& kat, const TListaAgregacji& lista, int indeks) {
  if (indeks < 0 || size_t(indeks) >= lista.Pliki.size() || lista.Nazwy.size() != lista.Pliki.size())
    throw Blad(TekstLub(2178, "Podział administracyjny nr %1 nie istnieje na liście podziałów.", {std::to_string(indeks)}));
  const std::string& plik = lista.Pliki[size_t(indeks)];
  // A division without its map is refused before anything changes, so the
  // window keeps the division it had.
  TKatalogMap& katalog = mapy[1].katalog();
  const int nrMapy = katalog.WczytajMape(plik);
  if (nrMapy == 0) throw Blad(TekstLub(2179, "Brak mapy podziału administracyjnego %1.", {nazwaPliku(plik + ".MDL")}));
  const int nrSiatki = katalog.WczytajMape(EMEP50);
  if (nrSiatki == 0) throw Blad(TekstLub(2180, "Brak mapy %1.", {nazwaPliku(std::string(EMEP50) + ".MDL")}));
  const int ileJednostek = katalog[nrMapy].liczbaObiektow();
  TTabOfAdm2Grid adm2Grid = CzytajAdm2Grid(plik, katalog[nrSiatki].liczbaObiektow());
  UzupelnijPolaWspolne(adm2Grid, katalog, plik);
  TTabOfAdm2Cl01 adm2Cl01 = CzytajAdm2Cl01(plik, ileJednostek);

  // The map is in the catalogue now, so the division is installed as it is.
  kat.PoprzedniaNazwa = kat.BiezacaNazwa;
  kat.PoprzedniPlik = kat.BiezacyPlik;
  kat.BiezacaNazwa = lista.Nazwy[size_t(indeks)];
  kat.BiezacyPlik = plik;
  // The layer replaced is the one this window shows: the division it chose
  // last. With one window that is the previous division; the current division
  // is shared by all windows, so another window may have moved it meanwhile.
  TKatAgreg uklad = kat;
  if (stan.OstatniaAgregacja >= 0 && size_t(stan.OstatniaAgregacja) < lista.Pliki.size())
    uklad.PoprzedniPlik = lista.Pliki[size_t(stan.OstatniaAgregacja)];
  for (int k = 1; k <= 33; ++k) {
    if (k >= 21 && k <= 29) continue;
    PolozWarstwePodzialu(mapy[size_t(k)], uklad, Bialy, Bialy);
  }
  stan.TabAdm2Grid = std::move(adm2Grid);
  stan.TabAdm2Cl01 = std::move(adm2Cl01);
  stan.OstatniaAgregacja = indeks;
}

// ---------------------------------------------------------------- emissions

void PodstawDaneAgreg(TMapyOkna& mapy, const TTabOfEmisGmin& emisjaGmin, const TTabOfEmitor& tabOfEmitor,
                      const TPolaAgregacji& pola, const std::function<void()>& changeDep,
                      std::span<const std::array<double, 3>> czynniki) {
  const bool gminny = pola.RodzajScenariusza == 2 || pola.RodzajScenariusza == 3;
  std::array<std::vector<double>*, 3> g{};
  for (int k = 0; k < 3; ++k) g[size_t(k)] = &wartosciSiatki(mapy, k + 1, EMEP50);
  const size_t nG = g[0]->size();
  if (!czynniki.empty() && czynniki.size() != emisjaGmin.size())
    throw Blad(TekstLub(2181, "Czynniki emisji są dane dla %1 gmin, a scenariusz ma %2.",
                        {std::to_string(czynniki.size()), std::to_string(emisjaGmin.size())}));
  // Municipality m's emission, times its factor when the emissions are edited.
  auto ilosc = [&](size_t m, int k) {
    const TEmisjaGminy& e = emisjaGmin[m];
    const double x = double(k == 0 ? e.SO2 : k == 1 ? e.NOX : e.NH3);
    return czynniki.empty() ? x : x * czynniki[m][size_t(k)];
  };

  // Grid emissions of the selected municipalities, in scratch.
  std::array<std::vector<double>, 3> ng;
  if (gminny) {
    if (emisjaGmin.size() > tabOfEmitor.size())
      throw Blad(TekstLub(2182, "Tabela %1 ma %2 rekordów, a scenariusz ma %3 gmin.",
                          {nazwaPliku(PlikTabEmis), std::to_string(tabOfEmitor.size()), std::to_string(emisjaGmin.size())}));
    for (auto& v : ng) v.assign(nG, NoDataValue);
    for (size_t m = 0; m < emisjaGmin.size(); ++m) {
      const int k = tabOfEmitor[m].ID_EMEP50;
      if (k <= 0 || !emisjaGmin[m].Oblicz) continue;
      if (size_t(k) > nG)
        throw Blad(TekstLub(2183, "%1, pole ID_EMEP50: komórka %2 jest spoza mapy %3 (1..%4).",
                            {rekordTabeli(PlikTabEmis, int(m + 1)), std::to_string(k),
                             nazwaPliku(std::string(EMEP50) + ".MDL"), std::to_string(nG)}));
      for (int s = 0; s < 3; ++s) {
        double& w = ng[size_t(s)][size_t(k - 1)];
        w = w == NoDataValue ? ilosc(m, s) : w + ilosc(m, s);
      }
    }
    // The rest of Poland goes to 50 km object 5 and replaces what is there.
    if (!emisjaGmin.empty() && emisjaGmin[0].Oblicz) {
      if (nG < 5) throw Blad(TekstLub(2184, "Mapa %1 ma mniej niż 5 obiektów.", {nazwaPliku(std::string(EMEP50) + ".MDL")}));
      for (int s = 0; s < 3; ++s) ng[size_t(s)][4] = ilosc(0, s);
    }
  }

  // Unit emissions, in scratch.
  std::array<int, 3> ds{};
  for (int k = 0; k < 3; ++k) ds[size_t(k)] = warstwaPodzialu(mapy[size_t(k + 1)], pola.PlikPodzialu);
  const int nD = ds[0] ? mapy[1].IleObiektow(ds[0]) : 0;
  std::array<std::vector<double>, 3> d;
  for (auto& v : d) v.assign(size_t(nD), gminny ? 0.0 : NoDataValue);
  if (gminny && ds[0]) {
    const std::string plik = WielkieLitery(pola.PlikPodzialu);
    struct Klucz {
      const char* tekst;
      uint16_t TRecEmitor::*id;
    };
    static constexpr Klucz klucze[] = {{"GMINY", &TRecEmitor::ID_GMINY},
                                       {"POWIATY", &TRecEmitor::ID_POWIATY},
                                       {"WOJEW", &TRecEmitor::ID_WOJEW}};
    for (const Klucz& kl : klucze) {
      if (plik.find(kl.tekst) == std::string::npos) continue;
      for (size_t m = 1; m < emisjaGmin.size(); ++m) {
        if (!emisjaGmin[m].Oblicz) continue;
        // A municipality whose unit is not an object of the division map
        // belongs to no unit shown and adds nothing.
        const int i = tabOfEmitor[m].*kl.id;
        if (i < 1 || i > nD) continue;
        for (int s = 0; s < 3; ++s) d[size_t(s)][size_t(i - 1)] += ilosc(m, s);
      }
    }
  }

  // Commit.
  if (gminny)
    for (int k = 0; k < 3; ++k) *g[size_t(k)] = std::move(ng[size_t(k)]);
  for (int k = 0; k < 3; ++k) {
    TMapsObj& mapa = mapy[size_t(k + 1)];
    if (ds[size_t(k)] && mapa.IleObiektow(ds[size_t(k)]) == nD) zapiszWarstwe(mapa, ds[size_t(k)], std::move(d[size_t(k)]), k == 0);
  }
  if (changeDep) changeDep();
}

// ---------------------------------------------------------------- deposition and concentration

void PrzeliczDepAgreg(TMapyOkna& mapy, TStanAgregacji& stan, const TPolaAgregacji& pola,
                      const std::function<void(int)>& legendDefault) {
  agregujSiatke(mapy, stan.KopiaDepMonit, stan.MieszaneDepMonit, stan.TabAdm2Grid, pola, UkladDep, legendDefault);
}

void PrzeliczSteAdmAgreg(TMapyOkna& mapy, TStanAgregacji& stan, const TPolaAgregacji& pola,
                         const std::function<void(int)>& legendDefault) {
  agregujSiatke(mapy, stan.KopiaSteMonit, stan.MieszaneSteMonit, stan.TabAdm2Grid, pola, UkladSte, legendDefault);
}

// ---------------------------------------------------------------- critical loads and exceedances

void PrzeliczClAgreg(TMapyOkna& mapy, TStanAgregacji& stan, const TPolaAgregacji& pola) {
  if (!warstwaPodzialu(mapy[9], pola.PlikPodzialu)) return;
  std::array<const std::vector<double>*, 4> zrodlo{};
  bool zWarstw = true;
  for (int k = 0; k < 4; ++k) {
    const TMapsObj& m = mapy[size_t(9 + k)];
    zrodlo[size_t(k)] = m.Wartosci(m.ZnajdzWarstwe(EMEP01));
    zWarstw = zWarstw && zrodlo[size_t(k)];
  }
  if (zWarstw) {
    agregujKomorki<4>(mapy, stan, pola, 9, stan.JestClAgreg, zrodlo);
  } else {
    // The 50 km grid: the cells' percentile values, weighted by the shared areas.
    const TPolaWspolne pw = polaWspolne(mapy, stan, pola, 9);
    std::array<std::vector<double>, 4> d;
    for (int k = 0; k < 4; ++k) d[size_t(k)] = SrednieWazone(pw, wartosciSiatki(mapy, 9 + k, EMEP50));
    zapiszJednostki<4>(mapy, pola, 9, stan.JestClAgreg, d);
  }
  stan.JestClAgreg = true;
}

std::vector<double> PoleCL50(const TTabOfCL& tabOfCL, std::span<const int32_t> tabOfID50, int ileKomorek) {
  std::vector<double> w(size_t(std::max(ileKomorek, 0)), 0.0);
  const size_t n = std::min(tabOfID50.size(), tabOfCL.size());
  for (size_t j = 1; j < n; ++j) {
    const int32_t g = tabOfID50[j];
    if (g >= 1 && g <= ileKomorek && tabOfCL[j].v[0] != NoDataInt) w[size_t(g - 1)] += 1.0;
  }
  return w;
}

void PrzeliczExAgreg(TMapyOkna& mapy, TStanAgregacji& stan, const TPolaAgregacji& pola, const TTabOfCL& tabOfCL,
                     std::span<const int32_t> tabOfID50) {
  if (!warstwaPodzialu(mapy[13], pola.PlikPodzialu)) return;
  std::array<const std::vector<double>*, 6> zrodlo{};
  bool zWarstw = true;
  for (int k = 0; k < 6; ++k) {
    const TMapsObj& m = mapy[size_t(13 + k)];
    zrodlo[size_t(k)] = m.Wartosci(m.ZnajdzWarstwe(EMEP01));
    zWarstw = zWarstw && zrodlo[size_t(k)];
  }
  if (zWarstw) {
    // Kind 18 (EXreg) is the highest class of the unit's cells.
    agregujKomorki<6>(mapy, stan, pola, 13, stan.JestExAgreg, zrodlo, 5);
  } else {
    // The 50 km grid: each cell weighs with the critical-load area the unit takes from it.
    const TPolaWspolne pw = polaWspolne(mapy, stan, pola, 13);
    const std::vector<double> cl = PoleCL50(tabOfCL, tabOfID50, int(pw.PoleKomorki.size()));
    std::vector<double> czynnik(cl.size(), 0.0);
    for (size_t c = 0; c < cl.size(); ++c)
      if (pw.PoleKomorki[c] > 0) czynnik[c] = cl[c] / pw.PoleKomorki[c];
    std::array<std::vector<double>, 6> d;
    for (int k = 0; k < 5; ++k) d[size_t(k)] = SrednieWazone(pw, wartosciSiatki(mapy, 13 + k, EMEP50), czynnik);
    d[5] = Najwyzsze(pw, wartosciSiatki(mapy, 18, EMEP50));
    zapiszJednostki<6>(mapy, pola, 13, stan.JestExAgreg, d);
  }
  stan.JestExAgreg = true;
}

}  // namespace tervo
