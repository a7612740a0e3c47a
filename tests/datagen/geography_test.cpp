// The geography of the delivered data set: the grids against GeoNaEmep, the
// exact cell counts, the emitter cells, the divisions and their link tables as
// written, names through Windows-1250, and the checks that guard the output.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "geo_check.h"
#include "geo_grid.h"
#include "geo_podzial.h"
#include "geo_writers.h"
#include "geography.h"
#include "maps/geo.h"
#include "maps/mdl.h"
#include "model_common.h"
#include "platform/cp1250.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

namespace fs = std::filesystem;
using namespace tervo;
using namespace tervo::datagen;

namespace {

// A fresh private directory (mkdtemp), removed with everything in it.
class KatalogTymczasowy {
public:
  explicit KatalogTymczasowy(const std::string& nazwa) {
    std::string wzor = (fs::temp_directory_path() / (nazwa + "_XXXXXX")).string();
    if (!mkdtemp(wzor.data())) throw std::runtime_error("mkdtemp");
    sciezka_ = wzor;
  }
  ~KatalogTymczasowy() {
    std::error_code ec;
    fs::remove_all(sciezka_, ec);
  }
  const fs::path& operator()() const { return sciezka_; }

private:
  fs::path sciezka_;
};

// One geography per test program; its files are written on first use.
class GeografiaTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { geo_ = new Geografia(zbudujGeografie(TERVO_DATA_SRC)); }
  static void TearDownTestSuite() {
    delete wynik_;
    delete geo_;
    wynik_ = nullptr;
    geo_ = nullptr;
  }
  static const Geografia& g() { return *geo_; }
  static fs::path data() {
    if (!wynik_) {
      wynik_ = new KatalogTymczasowy("tervo_geografia");
      zapiszGeografie(*geo_, (*wynik_)());
    }
    return (*wynik_)() / "DATA";
  }

  static Geografia* geo_;
  static KatalogTymczasowy* wynik_;
};
Geografia* GeografiaTest::geo_ = nullptr;
KatalogTymczasowy* GeografiaTest::wynik_ = nullptr;

bool polska(const Geografia& g, int id50) { return id50 >= 1 && id50 <= 270 && g.komorki50[id50 - 1].wPolsce; }

TPunkt miedzy(TPunkt a, TPunkt b, double t) { return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t}; }

}  // namespace

TEST_F(GeografiaTest, GeoNaEmepOfPointsInsideEveryCellGivesItsIndices) {
  ASSERT_EQ(g().komorki50.size(), 270u);
  for (const auto& k : g().komorki50) {
    const TPunkt srodek{k.lon, k.lat};
    std::vector<TPunkt> punkty{srodek};
    for (const auto& n : k.naroza) punkty.push_back(miedzy(n, srodek, 0.01));  // just inside each corner
    for (const auto& p : punkty) {
      const IndeksEmep e = GeoNaEmep(50, p.X, p.Y);
      ASSERT_EQ(e.i, k.emepX) << "cell " << k.id;
      ASSERT_EQ(e.j, k.emepY) << "cell " << k.id;
    }
  }
  for (const auto& k : g().komorki1) {
    for (const auto& n : k.naroza) {
      const TPunkt p = miedzy(n, {k.lon, k.lat}, 0.05);
      const IndeksEmep e = GeoNaEmep(50, p.X, p.Y);
      ASSERT_EQ(e.i, k.emepX) << "1 km cell " << k.id;
      ASSERT_EQ(e.j, k.emepY) << "1 km cell " << k.id;
    }
  }
}

TEST_F(GeografiaTest, BlockIsEighteenByFifteenOrderedByColumnThenRow) {
  for (int n = 0; n < 270; ++n) {
    const Komorka50& k = g().komorki50[n];
    EXPECT_EQ(k.id, n + 1);
    EXPECT_EQ(k.emepX, g().emepXMin + n / 15);
    EXPECT_EQ(k.emepY, g().emepYMin + n % 15);
  }
  // The documented pointer example lies inside the block.
  const IndeksEmep w = GeoNaEmep(50, 21.0, 52.2);
  EXPECT_GE(w.i, g().emepXMin);
  EXPECT_LT(w.i, g().emepXMin + 18);
  EXPECT_GE(w.j, g().emepYMin);
  EXPECT_LT(w.j, g().emepYMin + 15);
}

TEST_F(GeografiaTest, ExactlyTheForestCellsAtMost2500PerCell) {
  ASSERT_EQ(g().komorki1.size(), 88383u);
  std::vector<int> ile(271, 0);
  for (size_t n = 0; n < g().komorki1.size(); ++n) {
    const Komorka1& k = g().komorki1[n];
    EXPECT_EQ(k.id, static_cast<int>(n) + 1);
    ASSERT_TRUE(polska(g(), k.id50));
    ++ile[k.id50];
  }
  EXPECT_LE(*std::max_element(ile.begin(), ile.end()), 2500);
  // Records are grouped by their 50 km cell.
  EXPECT_TRUE(std::is_sorted(g().komorki1.begin(), g().komorki1.end(),
                             [](const Komorka1& a, const Komorka1& b) { return a.id50 < b.id50; }));
}

TEST_F(GeografiaTest, EmitterCellsLieAtTheirPlaces) {
  const Komorka50& piaty = g().komorki50[4];
  EXPECT_TRUE(piaty.wPolsce);
  EXPECT_EQ(piaty.emitorPL, 0);
  struct Miejsce {
    int emitor;
    double lon, lat;
  };
  const Miejsce miejsca[] = {{1, 19.33, 51.27}, {2, 14.46, 53.21}, {3, 19.02, 50.26}, {6, 18.25, 52.22},
                             {7, 19.94, 50.06}, {8, 14.91, 50.95}, {9, 21.01, 52.23}};
  for (const auto& m : miejsca) {
    const IndeksEmep e = GeoNaEmep(50, m.lon, m.lat);
    const Komorka50& k = g().komorki50[g().komorkaEmitora[m.emitor] - 1];
    EXPECT_EQ(k.emepX, e.i) << "emitter " << m.emitor;
    EXPECT_EQ(k.emepY, e.j) << "emitter " << m.emitor;
  }
  std::vector<int> ile(11, 0);
  for (const auto& k : g().komorki50) {
    if (k.wPolsce)
      ++ile[k.emitorPL];
    else
      EXPECT_EQ(k.emitorPL, -1001001);
  }
  for (int e = 1; e <= 10; ++e) EXPECT_EQ(ile[e], 1) << "emitter " << e;
  EXPECT_GT(ile[0], 100);
}

TEST_F(GeografiaTest, DivisionsNestAndMunicipalitiesLieInPolishCells) {
  EXPECT_EQ(g().wojewodztwa.size(), 16u);
  EXPECT_EQ(g().powiaty.size(), 380u);
  EXPECT_EQ(g().gminy.size(), 2477u);
  for (const auto& gm : g().gminy) {
    ASSERT_TRUE(polska(g(), gm.id50)) << gm.nazwa;
    const IndeksEmep e = GeoNaEmep(50, gm.lon, gm.lat);
    EXPECT_EQ(g().komorki50[gm.id50 - 1].emepX, e.i);
    EXPECT_EQ(g().komorki50[gm.id50 - 1].emepY, e.j);
  }
  double pole = 0;
  for (const auto& w : g().wojewodztwa) pole += w.powierzchniaKm2;
  EXPECT_NEAR(pole, 312700, 6000);  // the area of Poland
  for (const auto& k : g().komorki1) {
    ASSERT_EQ(g().gminy[k.gmina - 1].nadrzedna, k.powiat);
    ASSERT_EQ(g().powiaty[k.powiat - 1].nadrzedna, k.wojewodztwo);
  }
  EXPECT_EQ(g().wojewodztwa[11].nazwa, "śląskie");
}

TEST_F(GeografiaTest, EuropeHasPolandAsObject40AndEachNamedEmitterOnce) {
  ASSERT_GE(g().kraje.size(), 40u);
  EXPECT_EQ(g().kraje[39].nazwa, "Polska");
  std::set<int> emitory;
  for (const auto& k : g().kraje)
    if (k.emitorEU > 0) {
      EXPECT_TRUE(emitory.insert(k.emitorEU).second) << k.nazwa;
    }
  EXPECT_EQ(emitory.size(), 10u);
  const auto czechy = std::find_if(g().kraje.begin(), g().kraje.end(), [](const Kraj& k) { return k.emitorEU == 10; });
  ASSERT_NE(czechy, g().kraje.end());
  EXPECT_EQ(czechy->nazwa, "Republika Czeska");

  // No part is a band left over from a polygon wrapped around the antimeridian:
  // none reaches across the whole window, and Russia's label lies in Russia.
  for (const auto& k : g().kraje)
    for (const auto& r : k.ksztalt.czesci) {
      const auto [lo, hi] = std::minmax_element(r.begin(), r.end(), [](const TPunkt& a, const TPunkt& b) { return a.X < b.X; });
      EXPECT_LT(hi->X - lo->X, 70.0) << k.nazwa;
    }
  const auto rosja = std::find_if(g().kraje.begin(), g().kraje.end(), [](const Kraj& k) { return k.nazwa == "Rosja"; });
  ASSERT_NE(rosja, g().kraje.end());
  EXPECT_GT(rosja->lon, 27.0);
}

TEST_F(GeografiaTest, NamesRoundTripThroughWindows1250) {
  bool zPolskimiLiterami = false;
  auto sprawdz = [&](const std::string& n) {
    const std::string w = utf8ToCp1250(n);
    EXPECT_EQ(cp1250ToUtf8(w), n);
    EXPECT_LE(w.size(), 30u) << n;
    if (w.size() != n.size()) zPolskimiLiterami = true;
  };
  for (const auto& j : g().gminy) sprawdz(j.nazwa);
  for (const auto& j : g().powiaty) sprawdz(j.nazwa);
  for (const auto& k : g().kraje) sprawdz(k.nazwa);
  EXPECT_TRUE(zPolskimiLiterami);

  // And through the written name table.
  DbfTable t = DbfTable::open(data() / "GMINY.DBF");
  ASSERT_EQ(t.recordCount(), static_cast<int>(g().gminy.size()));
  const int name = t.requireField("NAME");
  for (int r = 1; r <= t.recordCount(); ++r) ASSERT_EQ(t.readString(r, name), g().gminy[r - 1].nazwa);
}

TEST_F(GeografiaTest, WrittenLinkTablesPointInsideTheirTables) {
  struct Warstwa {
    const char* plik;
    const char* kolumna;
    size_t jednostek;
  };
  const Warstwa warstwy[] = {{"GMINY", "ID_GMINY", g().gminy.size()},
                             {"POWIATY", "ID_POWIATY", g().powiaty.size()},
                             {"WOJEW", "ID_WOJEW", g().wojewodztwa.size()}};
  DbfTable adm = DbfTable::open(data() / "adm2cl.DBF");
  ASSERT_EQ(adm.recordCount(), 88383);
  DbfTable info = DbfTable::open(data() / "INFOLAYER.DBF");
  EXPECT_LE(info.recordCount(), 400000);
  for (const auto& w : warstwy) {
    SCOPED_TRACE(w.plik);
    TMapa mapa;
    CzytajPlikMDL(mapa, data() / "PL" / (std::string(w.plik) + ".MDL"));
    EXPECT_EQ(mapa.typ(), 5);
    ASSERT_EQ(mapa.liczbaObiektow(), static_cast<int>(w.jednostek));
    EXPECT_EQ(DbfTable::open(data() / (std::string(w.plik) + ".DBF")).recordCount(), static_cast<int>(w.jednostek));

    DbfTable link = DbfTable::open(data() / "PL" / (std::string(w.plik) + "2GRID.DBF"));
    const int id = link.requireField("ID"), cell = link.requireField("ID_EMEP50"), area = link.requireField("AREA_KM2");
    std::set<long long> jednostki;
    std::map<long long, double> pole;
    for (int r = 1; r <= link.recordCount(); ++r) {
      const long long u = link.readInt(r, id), c = link.readInt(r, cell);
      ASSERT_GE(u, 1);
      ASSERT_LE(u, static_cast<long long>(w.jednostek));
      ASSERT_TRUE(polska(g(), static_cast<int>(c)));
      ASSERT_GT(link.readDouble(r, area), 0);
      jednostki.insert(u);
      pole[u] += link.readDouble(r, area);
    }
    EXPECT_EQ(jednostki.size(), w.jednostek);  // every unit touches a cell
    // The shared areas of a unit add up to its area, to the lattice's
    // resolution along its boundary.
    DbfTable tabela = DbfTable::open(data() / "PL" / (std::string(w.plik) + ".DBF"));
    const int pow = tabela.requireField("POW_KM2");
    for (int r = 1; r <= tabela.recordCount(); ++r) EXPECT_NEAR(pole[r], tabela.readDouble(r, pow), 25.0) << r;

    const int f = adm.requireField(w.kolumna);
    for (int r = 1; r <= adm.recordCount(); ++r) {
      const long long u = adm.readInt(r, f);
      ASSERT_GE(u, 1);
      ASSERT_LE(u, static_cast<long long>(w.jednostek));
    }
    const int fi = info.requireField(w.plik);
    for (int r = 1; r <= info.recordCount(); r += 97) {
      const long long u = info.readInt(r, fi);
      ASSERT_GE(u, 1);
      ASSERT_LE(u, static_cast<long long>(w.jednostek));
    }
  }

  DbfTable emis = DbfTable::open(data() / "TAB_EMIS.DBF");
  ASSERT_EQ(emis.recordCount(), static_cast<int>(g().gminy.size()) + 1);
  const int gmina = emis.requireField("GMINA"), id50 = emis.requireField("ID_EMEP50"),
            idEmis = emis.requireField("ID_EMIS"), idGm = emis.requireField("ID_GMINY"), ex = emis.requireField("EMEP_X");
  EXPECT_EQ(emis.readString(1, gmina), "Reszta Polski");
  for (int r = 1; r <= emis.recordCount(); ++r) {
    ASSERT_TRUE(polska(g(), static_cast<int>(emis.readInt(r, id50)))) << "record " << r;
    EXPECT_EQ(emis.readInt(r, idGm), r - 1);
  }
  for (int k = 1; k <= 270; ++k) {
    EXPECT_EQ(emis.readInt(k + 1, idEmis), g().komorki50[k - 1].emitorPL);
    EXPECT_EQ(emis.readInt(k + 1, ex), g().komorki50[k - 1].emepX);
  }

  DbfTable e01 = DbfTable::open(data() / "EMEP_01.DBF");
  ASSERT_EQ(e01.recordCount(), 88383);
  const int lid50 = e01.requireField("ID_50");
  for (int r = 1; r <= e01.recordCount(); r += 11) ASSERT_TRUE(polska(g(), static_cast<int>(e01.readInt(r, lid50))));
}

TEST_F(GeografiaTest, WrittenMapsMatchTheirTables) {
  struct Para {
    const char* mdl;
    const char* dbf;
    int typ;
  };
  const Para pary[] = {{"EMEP_50.MDL", "EMEP_50.DBF", 5}, {"EMEP_01.MDL", "EMEP_01.DBF", 5},
                       {"EUROPE.MDL", "EUROPE.DBF", 5},   {"PL_OUTL.MDL", "PL_OUTL.DBF", 5},
                       {"PL_SPO148.MDL", "PL_SPO148.DBF", 1}, {"PL/GR_WOJ.MDL", "PL/GR_WOJ.DBF", 3},
                       {"PL/GR_POW.MDL", "PL/GR_POW.DBF", 3}, {"PL/ZLEWNIE.MDL", "PL/ZLEWNIE.DBF", 3}};
  for (const auto& p : pary) {
    SCOPED_TRACE(p.mdl);
    TMapa mapa;
    CzytajPlikMDL(mapa, data() / p.mdl);
    EXPECT_EQ(mapa.typ(), p.typ);
    EXPECT_EQ(mapa.liczbaObiektow(), DbfTable::open(data() / p.dbf).recordCount());
  }
  // COUNTRY.DBF: the label points of the countries in EUROPE order, then the
  // lattice points; no more records than the program reads.
  DbfTable kraje = DbfTable::open(data() / "COUNTRY.DBF");
  EXPECT_GT(kraje.recordCount(), static_cast<int>(g().kraje.size()));
  EXPECT_LE(kraje.recordCount(), 50000);
  for (size_t k = 0; k < g().kraje.size(); ++k) {
    EXPECT_EQ(kraje.readString(int(k) + 1, "Country"), g().kraje[k].nazwa);
    EXPECT_EQ(kraje.readInt(int(k) + 1, "ID"), g().kraje[k].emitorEU);
  }
  EXPECT_EQ(DbfTable::open(data() / "PL_SPO148.DBF").recordCount(), 148);
}

// The map window names the country under the pointer from the nearest point
// of COUNTRY.DBF nearer than 0.6 (OdlegloscGeo). Probes on a fine lattice
// inside each country find a point within that limit, nearly always one of
// their own country (a neighbour's only close to a border).
TEST_F(GeografiaTest, CountryPointsNameEveryPlaceOfEurope) {
  DbfTable t = DbfTable::open(data() / "COUNTRY.DBF");
  struct P {
    double lon, lat;
    std::string kraj;
  };
  std::vector<P> punkty;
  for (int r = 1; r <= t.recordCount(); ++r)
    punkty.push_back({t.readDouble(r, "Long"), t.readDouble(r, "Lat"), t.readString(r, "Country")});
  int sond = 0, wlasny = 0;
  for (int j = 0; j < 90; ++j)
    for (int i = 0; i < 160; ++i) {
      const double lon = -30.0 + (i + 0.37) * 0.5, lat = 30.0 + (j + 0.61) * 0.5;
      const Kraj* kraj = nullptr;
      for (const Kraj& k : g().kraje)
        if (wewnatrz(k.ksztalt, lon, lat)) {
          kraj = &k;
          break;
        }
      if (!kraj) continue;
      double najblizej = 1e9;
      const P* p = nullptr;
      for (const P& q : punkty)
        if (const double d = OdlegloscGeo(q.lon, q.lat, lon, lat); d < najblizej) najblizej = d, p = &q;
      ++sond;
      EXPECT_LT(najblizej, 0.6) << kraj->nazwa << " " << lon << " " << lat;
      if (p && p->kraj == kraj->nazwa) ++wlasny;
    }
  ASSERT_GT(sond, 5000);
  EXPECT_GT(wlasny, sond * 95 / 100);
}

// Small countries without a lattice point keep their label point.
TEST_F(GeografiaTest, EveryCountryHasAPointOfItsOwn) {
  const std::vector<PunktKraju> p = punktyKrajow(g());
  std::vector<int> ile(g().kraje.size());
  for (const PunktKraju& x : p) ++ile[size_t(x.kraj)];
  for (size_t k = 0; k < ile.size(); ++k) EXPECT_GE(ile[k], 1) << g().kraje[k].nazwa;
  for (size_t k = 0; k < g().kraje.size(); ++k) EXPECT_EQ(p[k].kraj, int(k));
}

TEST_F(GeografiaTest, ListFilesNameTheWrittenMaps) {
  auto czytaj = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return cp1250ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  };
  const std::string agr = czytaj(data() / "PL" / "agr_file.dat");
  const size_t gminy = agr.find("Gminy\tPL\\GMINY\n"), powiaty = agr.find("Powiaty\tPL\\POWIATY\n"),
               woj = agr.find("Województwa\tPL\\WOJEW\n");
  ASSERT_NE(gminy, std::string::npos);
  ASSERT_NE(powiaty, std::string::npos);
  ASSERT_NE(woj, std::string::npos);
  EXPECT_LT(gminy, powiaty);
  EXPECT_LT(powiaty, woj);
  EXPECT_LT(agr.find("<TOPIC>\n"), agr.find("<KAT>\n"));

  const std::string out = czytaj(data() / "PL" / "out_file.dat");
  EXPECT_NE(out.find("\tPL_SPO148\n"), std::string::npos);
  for (const char* m : {"GR_WOJ", "GR_POW", "ZLEWNIE"}) {
    EXPECT_NE(out.find(std::string("\tPL\\") + m + "\n"), std::string::npos) << m;
    EXPECT_TRUE(fs::exists(data() / "PL" / (std::string(m) + ".MDL"))) << m;
  }
}

TEST_F(GeografiaTest, SameBytesOnEveryRun) {
  KatalogTymczasowy drugi("tervo_geografia2");
  zapiszGeografie(zbudujGeografie(TERVO_DATA_SRC), drugi());
  auto bajty = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  int pliki = 0;
  for (const auto& e : fs::recursive_directory_iterator(data())) {
    if (!e.is_regular_file()) continue;
    const fs::path wzgl = fs::relative(e.path(), data());
    EXPECT_EQ(bajty(e.path()), bajty(drugi() / "DATA" / wzgl)) << wzgl;
    ++pliki;
  }
  EXPECT_GT(pliki, 20);
}

TEST_F(GeografiaTest, InconsistentGeographyIsRefusedAndNothingWritten) {
  const std::vector<std::pair<const char*, std::function<void(Geografia&)>>> psucia = {
      {"municipality outside Poland", [](Geografia& x) {
         const auto it = std::find_if(x.komorki50.begin(), x.komorki50.end(), [](const Komorka50& k) { return !k.wPolsce; });
         x.gminy[7].id50 = it->id;
       }},
      {"object 5 a named emitter", [](Geografia& x) { std::swap(x.komorki50[4].emitorPL, x.komorki50[x.komorkaEmitora[1] - 1].emitorPL); }},
      {"one 1 km cell too few", [](Geografia& x) { x.komorki1.pop_back(); }},
      {"1 km cell in a foreign 50 km cell", [](Geografia& x) { x.komorki1[10].id50 = x.komorki1[10].id50 == 1 ? 2 : 1; }},
      {"NaN coordinate", [](Geografia& x) { x.komorki1[5].naroza[2].X = std::nan(""); }},
      {"district of a wrong voivodeship", [](Geografia& x) { x.komorki1[3].wojewodztwo = x.komorki1[3].wojewodztwo % 16 + 1; }},
      {"name not in Windows-1250", [](Geografia& x) { x.gminy[0].nazwa = "Gmina Ελλάδα"; }},
      {"name over 30 characters", [](Geografia& x) { x.powiaty[0].nazwa = std::string(31, 'a'); }},
      {"Poland not object 40", [](Geografia& x) { std::swap(x.kraje[0], x.kraje[39]); }},
      {"emitter twice", [](Geografia& x) {
         for (auto& k : x.komorki50)
           if (k.wPolsce && k.emitorPL == 0 && k.id != 5) {
             k.emitorPL = 3;
             break;
           }
       }},
  };
  for (const auto& [opis, psuj] : psucia) {
    SCOPED_TRACE(opis);
    Geografia zla = g();
    psuj(zla);
    EXPECT_THROW(SprawdzGeografie(zla), Blad);
    KatalogTymczasowy k("tervo_geografia_zla");
    EXPECT_THROW(zapiszGeografie(zla, k()), Blad);
    EXPECT_FALSE(fs::exists(k() / "DATA"));
  }
}

TEST(GeografiaZrodla, MissingOrBrokenSourceNamesTheFile) {
  KatalogTymczasowy k("tervo_geografia_zrodla");
  try {
    zbudujGeografie(k().string());
    FAIL() << "no error";
  } catch (const Blad& e) {
    EXPECT_NE(std::string(e.what()).find("poland_10m.geojson"), std::string::npos) << e.what();
  }
  const std::pair<const char*, const char*> zle[] = {
      {"{\"type\": \"FeatureCollection\", \"features\": [", "not JSON"},
      {"{\"type\": \"FeatureCollection\", \"features\": [{\"type\": \"Feature\", \"properties\": {}, "
       "\"geometry\": {\"type\": \"Point\", \"coordinates\": [19, 52]}}]}",
       "a point instead of a polygon"},
      {"{\"type\": \"FeatureCollection\", \"features\": [{\"type\": \"Feature\", \"properties\": {}, "
       "\"geometry\": {\"type\": \"Polygon\", \"coordinates\": [[[19, 52], [\"x\", 53], [20, 53], [19, 52]]]}}]}",
       "a coordinate that is not a number"},
      {"{\"type\": \"FeatureCollection\", \"features\": [{\"type\": \"Feature\", \"properties\": {}}]}",
       "a feature without geometry"},
  };
  for (const auto& [tresc, opis] : zle) {
    SCOPED_TRACE(opis);
    std::ofstream(k() / "poland_10m.geojson") << tresc;
    try {
      zbudujGeografie(k().string());
      ADD_FAILURE() << "no error";
    } catch (const Blad& e) {
      EXPECT_NE(std::string(e.what()).find("poland_10m.geojson"), std::string::npos) << e.what();
    }
  }
}

TEST(GeografiaSiatka, RoundingAndInverse) {
  EXPECT_EQ(ZaokraglenieEmep(72.5), 72);
  EXPECT_EQ(ZaokraglenieEmep(72.5000001), 73);
  EXPECT_EQ(ZaokraglenieEmep(-0.7), 0);
  for (const auto& [lon, lat] : std::vector<std::pair<double, double>>{{21.0, 52.2}, {14.1, 54.9}, {24.2, 49.0}}) {
    const PunktSiatki s = GeoNaSiatke(lon, lat);
    const TPunkt p = SiatkaNaGeo(s.x, s.y);
    EXPECT_NEAR(p.X, lon, 1e-9);
    EXPECT_NEAR(p.Y, lat, 1e-9);
  }
}

TEST(GeografiaSiatka, RingFillHonoursHoles) {
  Raster r;
  r.nx = r.ny = 10;
  r.x0 = r.y0 = 0;  // cells 1/50 wide: the raster spans 0..0.2
  const double a = 0.2;
  const PierscienSiatki zew{{0, 0}, {a, 0}, {a, a}, {0, a}};
  const PierscienSiatki dziura{{0.06, 0.06}, {0.14, 0.06}, {0.14, 0.14}, {0.06, 0.14}};
  std::vector<int32_t> w(r.rozmiar(), 0);
  WypelnijPierscienie(r, {zew, dziura}, w, 7);
  EXPECT_EQ(std::count(w.begin(), w.end(), 7), 100 - 16);
  EXPECT_EQ(w[r.indeks(4, 4)], 0);
  EXPECT_EQ(w[r.indeks(0, 9)], 7);
}

TEST(GeografiaPodzial, ProportionalSharesKeepBounds) {
  struct Przypadek {
    int calosc;
    std::vector<int> wagi;
  };
  const Przypadek przypadki[] = {{10, {1, 1, 100}}, {7, {3, 3, 3}}, {2477, {900, 20, 4000, 35}}, {4, {1, 1, 1, 1}}};
  for (const auto& p : przypadki) {
    const std::vector<int> w = RozdzielProporcjonalnie(p.calosc, p.wagi);
    int suma = 0;
    for (size_t i = 0; i < w.size(); ++i) {
      EXPECT_GE(w[i], 1);
      EXPECT_LE(w[i], p.wagi[i]);
      suma += w[i];
    }
    EXPECT_EQ(suma, p.calosc);
  }
  EXPECT_THROW(RozdzielProporcjonalnie(2, {1, 1, 1}), Blad);
  EXPECT_THROW(RozdzielProporcjonalnie(5, {1, 1}), Blad);
}
