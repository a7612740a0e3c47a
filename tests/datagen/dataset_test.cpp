// The delivered data set as the program reads it: the generator is run into a
// temporary directory and every file is read back through the program's own
// readers (dBase tables, reference data, critical loads, exceedances, scenario
// headers, language file). Checked per file: record counts, field names and
// types, value ranges, links between tables; for the demonstration scenarios
// the deposition, concentration and exceedance levels; two runs give the same
// bytes; a damaged set or a failed run is refused without touching the output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "mapwindow/legend.h"
#include "maps/mdl.h"
#include "model/critical_loads.h"
#include "model/exceedances.h"
#include "model/parametry_cl.h"
#include "model/reference_data.h"
#include "model/stan_okna.h"
#include "model_common.h"
#include "model_dataset.h"
#include "platform/cp1250.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "scenarios/scenario_file.h"
#include "shell/jezyki.h"
#include "text_language.h"
#include "verify_dataset.h"

namespace fs = std::filesystem;
using namespace tervo;
using namespace tervo::datagen;

namespace {

fs::path nowyKatalog(const std::string& nazwa) {
  fs::path p = fs::temp_directory_path() /
               ("tervo_zbior_" + nazwa + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

std::string bajty(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Relative path -> contents of every file under root.
std::map<std::string, std::string> zawartosc(const fs::path& root) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) m[fs::relative(e.path(), root).generic_string()] = bajty(e.path());
  return m;
}

// The set under test: the one the build wrote into TERVO_BIN_DIR when it is
// there, else a fresh run into a temporary directory.
class ZbiorDanychTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const fs::path bin = TERVO_BIN_DIR;
    if (fs::exists(bin / "DATA" / "CL_INPUT.DBF") && fs::exists(bin / "SCE" / "PL" / "GMINY_2000.SCE")) {
      katalog_ = new fs::path(bin);
      raport_ = new RaportZbioru(sprawdzZbiorDanych(bin));
      sprawdzZakresy(*raport_);
      wlasny_ = false;
    } else {
      katalog_ = new fs::path(nowyKatalog("a"));
      raport_ = new RaportZbioru(generujZbiorDanych(TERVO_DATA_SRC, *katalog_));
      wlasny_ = true;
    }
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    if (wlasny_) fs::remove_all(*katalog_, ec);
    delete katalog_;
    delete raport_;
  }
  void SetUp() override {
    setRootDir(*katalog_);
    Ref() = DaneReferencyjne{};
  }
  static fs::path data(const std::string& plik) { return *katalog_ / "DATA" / plik; }
  static fs::path sce(const std::string& plik) { return *katalog_ / "SCE" / "PL" / plik; }

  static fs::path* katalog_;
  static RaportZbioru* raport_;
  static bool wlasny_;
};
fs::path* ZbiorDanychTest::katalog_ = nullptr;
RaportZbioru* ZbiorDanychTest::raport_ = nullptr;
bool ZbiorDanychTest::wlasny_ = false;

// ---------------------------------------------------------------- tables

struct PoleOczekiwane {
  const char* nazwa;
  char typ;  // 'I' integer (also small integer), 'F' float
};
struct TabelaOczekiwana {
  const char* plik;  // under the output root
  int rekordow;
  std::vector<PoleOczekiwane> pola;
};

const std::vector<PoleOczekiwane> PolaVsd = {
    {"ID", 'I'},     {"LONG", 'F'},   {"LAT", 'F'},    {"rho", 'F'},     {"Theta", 'F'},  {"CEC", 'F'},
    {"percol", 'F'}, {"Ca_we", 'F'},  {"Mg_we", 'F'},  {"K_we", 'F'},    {"Na_we", 'F'},  {"N_gupt", 'F'},
    {"Ca_upt", 'F'}, {"Mg_upt", 'F'}, {"K_upt", 'F'},  {"f_de", 'F'},    {"Ca_dep", 'F'}, {"Mg_dep", 'F'},
    {"K_dep", 'F'},  {"Na_dep", 'F'}, {"Cl_dep", 'F'}, {"Nim_acc", 'F'}, {"Cpool", 'F'},  {"CNrat_0", 'F'},
    {"bsat_0", 'F'}};

std::vector<PoleOczekiwane> z(std::vector<PoleOczekiwane> a, const std::vector<PoleOczekiwane>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ZbiorDanychTest, TabeleMajaLiczbyRekordowNazwyITypyPol) {
  const std::vector<PoleOczekiwane> eu = {
      {"ID_EU", 'I'}, {"ID_REG_EU", 'I'}, {"EU_SO2", 'F'}, {"EU_NOX", 'F'}, {"EU_NH3", 'F'}};
  const std::vector<PoleOczekiwane> gminne = {
      {"ile_gmin", 'I'}, {"ID_GMINY", 'I'}, {"TERYT", 'C'}, {"SO2", 'I'}, {"NOX", 'I'}, {"NH3", 'I'}, {"OBLICZ", 'L'}};
  const std::vector<PoleOczekiwane> siatkowe = {
      {"ID_PL", 'I'}, {"ID_REG_PL", 'I'}, {"P1", 'F'}, {"P2", 'F'}, {"P3", 'F'}};
  DbfTable tabEmis = DbfTable::open(data("TAB_EMIS.DBF"));
  int gmin = 0;
  {
    int f = tabEmis.requireField("GMINA");
    for (int r = 2; r <= tabEmis.recordCount(); ++r)
      if (!tabEmis.readString(r, f).empty()) gmin = r - 1;
  }
  ASSERT_GT(gmin, 2000);
  const std::vector<TabelaOczekiwana> tabele = {
      {"DATA/CL_INPUT.DBF", 88383,
       {{"ID", 'I'}, {"BCW_T", 'F'}, {"BCDEP_89", 'F'}, {"PS_HA_M3", 'F'}, {"NI", 'F'}, {"FDE", 'F'},
        {"BC_AL", 'F'}, {"BCU", 'F'}, {"NU", 'F'}, {"GAT", 'I'}, {"NLE", 'F'}}},
      {"DATA/VSD_1x1.DBF", 88383, PolaVsd},
      {"DATA/VSD_148.DBF", 148 * 4, z(PolaVsd, {{"THICK", 'F'}})},
      {"DATA/Dep_hist.DBF", 501, {{"year", 'I'}, {"SO4", 'F'}, {"NO3", 'F'}, {"NH4", 'F'}, {"CA_", 'F'}}},
      {"DATA/MonDep/mon2000.DBF", -1,
       {{"ID", 'I'}, {"ASO4", 'F'}, {"ANOG", 'F'}, {"SO2", 'F'}, {"NO2", 'F'}, {"PM10", 'F'}}},
      {"SCE/PL/GMINY_2000.dbf", gmin + 1, z(gminne, eu)},
      {"SCE/PL/GMINY_2010.dbf", gmin + 1, z(gminne, eu)},
      {"SCE/PL/GMINY_2010_REDUKCJA.dbf", gmin + 1, z(gminne, eu)},
      {"SCE/PL/GMINY_2000_BELCHATOW.dbf", gmin + 1, z(gminne, eu)},
      {"SCE/PL/EMEP_2000.dbf", 11, z(siatkowe, eu)},
      {"SCE/PL/SIATKA_2010.dbf", 11, z(siatkowe, eu)},
  };
  for (const auto& t : tabele) {
    SCOPED_TRACE(t.plik);
    DbfTable d = DbfTable::open(*katalog_ / t.plik);
    if (t.rekordow >= 0) {
      EXPECT_EQ(d.recordCount(), t.rekordow);
    }
    EXPECT_EQ(d.fieldCount(), int(t.pola.size()));
    for (const auto& p : t.pola) {
      int i = d.fieldIndex(p.nazwa);
      ASSERT_GE(i, 0) << p.nazwa;
      EXPECT_EQ(d.fields()[size_t(i)].name, p.nazwa);
      FieldType ft = d.fields()[size_t(i)].type;
      if (p.typ == 'I') {
        EXPECT_TRUE(ft == FieldType::Integer || ft == FieldType::SmallInt) << p.nazwa;
      } else if (p.typ == 'L') {
        // A logical field reads as a text of one character.
        EXPECT_EQ(ft, FieldType::Character) << p.nazwa;
        EXPECT_EQ(d.fields()[size_t(i)].width, 1) << p.nazwa;
      } else if (p.typ == 'C') {
        EXPECT_EQ(ft, FieldType::Character) << p.nazwa;
      } else {
        EXPECT_EQ(ft, FieldType::Float) << p.nazwa;
      }
    }
  }
}

TEST_F(ZbiorDanychTest, WspolczynnikiTransferuCzytaProgram) {
  OdczytIDEmitor();
  const auto& em = Ref().TabOfEmitor;
  for (const char* rok : {"2000", "2010"}) {
    for (const char* pre : {"WSP_PRZE_", "WSP_PRZE_STE_"}) {
      DbfTable t = DbfTable::open(data(std::string(pre) + rok + ".DBF"));
      EXPECT_EQ(t.recordCount(), 270);
      EXPECT_EQ(t.fieldCount(), 57);  // 66 fields, the shared ones once
    }
  }
  OdczytMacierzy("GMINY_2000");
  const TMacierzTransferu d2000 = Ref().MacierzDep, s2000 = Ref().MacierzSte;
  OdczytMacierzy("GMINY_2010");
  const TMacierzTransferu& d2010 = Ref().MacierzDep;
  int polskich = 0, rozne = 0;
  for (int r = 1; r <= 270; ++r) {
    const bool polska = em[size_t(r)].ID_EMIS != NoDataInt;
    polskich += polska;
    for (int e = 1; e <= 22; ++e)
      for (int s = 1; s <= 3; ++s) {
        ASSERT_EQ(d2000(r, e, s) == NoDataValue, !polska) << r << " " << e;
        ASSERT_EQ(s2000(r, e, s) == NoDataValue, !polska) << r << " " << e;
        if (!polska) continue;
        EXPECT_GT(d2000(r, e, s), 0);
        EXPECT_GT(s2000(r, e, s), 0);
        rozne += d2000(r, e, s) != d2010(r, e, s);
      }
    if (!polska) continue;
    for (int s = 1; s <= 3; ++s) {
      EXPECT_EQ(d2000(r, 15, s), d2000(r, 16, s));
      EXPECT_EQ(d2000(r, 15, s), d2000(r, 17, s));
      EXPECT_EQ(d2000(r, 21, s), d2000(r, 22, s));
    }
  }
  EXPECT_GT(polskich, 150);
  EXPECT_GT(rozne, polskich * 50);  // another meteorological year
  // The deposition of a named emitter is highest in its own cell (in one of
  // the cells of its group for the Katowice and Warsaw regions).
  auto grupa = [](int e) { return e >= 3 && e <= 5 ? 3 : e == 10 ? 9 : e; };
  for (int e = 1; e <= 10; ++e) {
    double maks = 0;
    int gdzie = 0;
    for (int r = 1; r <= 270; ++r)
      if (d2000(r, e + 12, 1) != NoDataValue && d2000(r, e + 12, 1) > maks) maks = d2000(r, e + 12, 1), gdzie = r;
    ASSERT_GT(gdzie, 0);
    EXPECT_EQ(grupa(em[size_t(gdzie)].ID_EMIS), grupa(e)) << "emitor " << e;
  }
}

TEST_F(ZbiorDanychTest, LadunkiKrytyczneLiczaSieWObuTrybach) {
  TTabOfCL cl;
  std::vector<double> bc(RozmiarBCdepVSD, 0);
  TParametryCL p;
  WypelnijParametry(p);
  std::array<std::vector<int>, 2> clminN;  // from CL_INPUT's uptakes, from the parameter table
  for (bool parametry : {false, true}) {
    SCOPED_TRACE(parametry);
    p.ParametryCL = parametry;
    ASSERT_NO_THROW(PrzeliczClInput(cl, bc, p, data("CL_INPUT.DBF")));
    int wZakresie = 0;
    for (int id = 1; id <= LiczbaKomorek1x1; ++id) {
      const auto& v = cl[size_t(id)].v;
      ASSERT_NE(v[0], NoDataInt) << id;
      wZakresie += v[0] >= 200 && v[0] <= 2000;
      ASSERT_GE(v[2], v[1]) << id;  // CLmax(N) >= CLmin(N)
      clminN[parametry].push_back(v[1]);
    }
    if (!parametry) {
      EXPECT_GT(wZakresie, LiczbaKomorek1x1 * 85 / 100);
    }
  }
  // The parameter table's uptakes are of the input's range: the same median
  // CLmin(N) within 10 %, not 2.7 times the input's N uptake.
  for (auto& v : clminN) std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  const double mediana = clminN[0][clminN[0].size() / 2], medianaTabeli = clminN[1][clminN[1].size() / 2];
  EXPECT_NEAR(medianaTabeli / mediana, 1.0, 0.1) << mediana << " " << medianaTabeli;
  EXPECT_GT(raport_->minQ, 0);
  EXPECT_GT(raport_->minALle, 0);
  EXPECT_GT(raport_->minALleParametry, 0);
  DbfTable t = DbfTable::open(data("CL_INPUT.DBF"));
  const int fGat = t.requireField("GAT");
  std::set<int> gatunki;
  for (int r = 1; r <= t.recordCount(); ++r) gatunki.insert(int(t.readInt(r, fGat)));
  EXPECT_EQ(gatunki, (std::set<int>{100, 101, 102, 103, 104, 105}));
}

// Each voivodeship's forest cells (1 km2 each) / POW_KM2 of its record lie
// within 3 points of its published forest cover.
TEST_F(ZbiorDanychTest, ForestSharesOfTheVoivodeshipsFollowTheirRealCover) {
  const std::map<std::string, double> lesistosc = {
      {"lubuskie", 49},       {"podkarpackie", 38}, {"pomorskie", 36},           {"zachodniopomorskie", 35},
      {"śląskie", 32},        {"podlaskie", 31},    {"warmińsko-mazurskie", 31}, {"dolnośląskie", 30},
      {"małopolskie", 29},    {"świętokrzyskie", 28}, {"opolskie", 26},          {"wielkopolskie", 26},
      {"kujawsko-pomorskie", 23}, {"lubelskie", 23}, {"mazowieckie", 23},        {"łódzkie", 21}};
  DbfTable w = DbfTable::open(data("PL/WOJEW.DBF"));
  const int fNazwa = w.requireField("NAME"), fPow = w.requireField("POW_KM2");
  ASSERT_EQ(w.recordCount(), 16);
  DbfTable a = DbfTable::open(data("adm2cl.DBF"));
  const int fWoj = a.requireField("ID_WOJEW");
  std::vector<int> lasy(17, 0);
  for (int r = 1; r <= a.recordCount(); ++r) {
    const long long v = a.readInt(r, fWoj);
    ASSERT_TRUE(v >= 1 && v <= 16) << r;
    ++lasy[size_t(v)];
  }
  for (int v = 1; v <= 16; ++v) {
    const std::string nazwa = w.readString(v, fNazwa);
    ASSERT_TRUE(lesistosc.count(nazwa)) << nazwa;
    const double udzial = 100.0 * lasy[size_t(v)] / w.readDouble(v, fPow);
    EXPECT_NEAR(udzial, lesistosc.at(nazwa), 3.0) << nazwa;
  }
}

// ------------------------------------------------------- scenario evaluation

struct Depozycja {
  std::vector<double> dep[3], depPL[3], ste[3], steEU[3];  // ste: European and Polish sources
};

// Deposition and concentration of a municipality scenario with every
// municipality marked, from the tables as the program reads them.
Depozycja policz(const fs::path& tabela) {
  const auto& em = Ref().TabOfEmitor;
  DbfTable t = DbfTable::open(tabela);
  const double f[3] = {0.5, 0.30434782608695654, 0.8235294117647058};
  double pl[11][3] = {}, eu[11][3] = {};
  const int fS[3] = {t.requireField("SO2"), t.requireField("NOX"), t.requireField("NH3")};
  std::vector<std::array<double, 3>> g(271, {NoDataValue, NoDataValue, NoDataValue});
  for (int m = 0; m < t.recordCount(); ++m) {
    int k = em[size_t(m)].ID_EMEP50;
    for (int s = 0; s < 3; ++s) {
      double v = double(t.readInt(m + 1, fS[s]));
      if (k > 0) g[size_t(k)][size_t(s)] = g[size_t(k)][size_t(s)] == NoDataValue ? v : g[size_t(k)][size_t(s)] + v;
    }
  }
  for (int s = 0; s < 3; ++s) g[5][size_t(s)] = double(t.readInt(1, fS[s]));
  for (int k = 1; k <= 270; ++k)
    if (g[size_t(k)][0] != NoDataValue)
      for (int s = 0; s < 3; ++s) pl[em[size_t(k)].ID_EMIS][s] += g[size_t(k)][size_t(s)] * f[s];
  const int fE[3] = {t.requireField("EU_SO2"), t.requireField("EU_NOX"), t.requireField("EU_NH3")};
  const int fR = t.requireField("ID_REG_EU");
  for (int r = 1; r <= 11; ++r)
    for (int s = 0; s < 3; ++s) eu[t.readInt(r, fR)][s] += t.readDouble(r, fE[s]);
  Depozycja d;
  for (int s = 0; s < 3; ++s) {
    d.dep[s].assign(271, 0);
    d.depPL[s].assign(271, 0);
    d.ste[s].assign(271, 0);
    d.steEU[s].assign(271, 0);
    for (int j = 1; j <= 270; ++j) {
      if (Ref().MacierzDep(j, 1, s + 1) == NoDataValue) continue;
      double stePL = 0;
      for (int e = 0; e <= 10; ++e) {
        if (e != 4) {
          d.dep[s][size_t(j)] += eu[e][s] * Ref().MacierzDep(j, e + 1, s + 1);
          d.steEU[s][size_t(j)] += eu[e][s] * Ref().MacierzSte(j, e + 1, s + 1);
        }
        d.depPL[s][size_t(j)] += pl[e][s] * Ref().MacierzDep(j, e + 12, s + 1);
        stePL += pl[e][s] * Ref().MacierzSte(j, e + 12, s + 1);
      }
      d.dep[s][size_t(j)] += d.depPL[s][size_t(j)];
      d.ste[s][size_t(j)] = d.steEU[s][size_t(j)] + stePL;
    }
  }
  return d;
}

double udzialPrzekroczen(const Depozycja& d, const TTabOfCL& cl) {
  int n = 0;
  for (int r = 1; r <= LiczbaKomorek1x1; ++r) {
    const int k = Ref().TabOfID50[size_t(r)];
    const auto& v = cl[size_t(r)].v;
    auto ex = PrzekroczenieAC(d.dep[0][size_t(k)] * 0.625, (d.dep[1][size_t(k)] + d.dep[2][size_t(k)]) * 0.71428,
                              v[0], v[1], v[2]);
    n += ex.ExS + ex.ExN > 0;
  }
  return double(n) / LiczbaKomorek1x1;
}

TEST_F(ZbiorDanychTest, ScenariuszDemonstracyjnyDajeRealistyczneWartosci) {
  OdczytIDEmitor();
  OdczytCL();
  TTabOfCL cl;
  std::vector<double> bc(RozmiarBCdepVSD, 0);
  TParametryCL p;
  WypelnijParametry(p);
  PrzeliczClInput(cl, bc, p, data("CL_INPUT.DBF"));

  OdczytMacierzy("GMINY_2000");
  const Depozycja d = policz(sce("GMINY_2000.dbf"));
  int n = 0, s400 = 0, n400 = 0, c05[3] = {0, 0, 0};
  double sumS = 0, sumPL = 0;
  std::vector<double> ste[3];
  for (int j = 1; j <= 270; ++j) {
    if (Ref().TabOfEmitor[size_t(j)].ID_EMIS == NoDataInt) continue;
    ++n;
    const double s = d.dep[0][size_t(j)], nn = d.dep[1][size_t(j)] + d.dep[2][size_t(j)];
    s400 += s >= 400 && s <= 1200;
    n400 += nn >= 400 && nn <= 1200;
    for (int k = 0; k < 3; ++k) {
      c05[k] += d.steEU[k][size_t(j)] >= 0.5 && d.steEU[k][size_t(j)] <= 2.0;
      ste[k].push_back(d.ste[k][size_t(j)]);
    }
    sumS += s;
    sumPL += d.depPL[0][size_t(j)];
  }
  EXPECT_GE(s400, n * 3 / 4);
  EXPECT_GE(n400, n * 3 / 4);
  for (int k = 0; k < 3; ++k) EXPECT_GE(c05[k], n * 3 / 4) << k;  // transboundary
  // With the Polish sources the median SO2 is about 2.35 ug/m3, and every
  // pollutant spreads over the default legend of its map: no class holds
  // more than 35 % of the Polish cells, the top one fewer than 10 %.
  std::array<double, 3> mediana{};
  for (int k = 0; k < 3; ++k) {
    std::sort(ste[k].begin(), ste[k].end());
    mediana[size_t(k)] = ste[k][ste[k].size() / 2];
    TModKolorVar leg;
    UstawLegendeDomyslna(leg, 26 + k, false, true);
    std::vector<double> v = ste[k];
    std::vector<TParaKolorow> kolory(v.size());
    PokolorujWartosci(leg, v, kolory);
    int najwiecej = 0;
    for (int i = 1; i <= leg.Ilosc; ++i) najwiecej = std::max(najwiecej, int(leg.Zakresy[size_t(i)].Licznik));
    EXPECT_LE(najwiecej, n * 35 / 100) << k;
    EXPECT_LT(leg.Zakresy[size_t(leg.Ilosc)].Licznik, n / 10) << k;
  }
  EXPECT_NEAR(mediana[0], 2.35, 0.1);
  EXPECT_NEAR(sumPL / sumS, 0.60, 0.05);
  const double przekr2000 = udzialPrzekroczen(d, cl);
  EXPECT_GE(przekr2000, 0.25);
  EXPECT_LE(przekr2000, 0.50);

  OdczytMacierzy("GMINY_2010");
  EXPECT_LT(udzialPrzekroczen(policz(sce("GMINY_2010.dbf")), cl), przekr2000);

  // The generator's own evaluation agrees.
  const auto it = std::find_if(raport_->scenariusze.begin(), raport_->scenariusze.end(),
                               [](const OcenaScenariusza& o) { return o.nazwa == "GMINY_2000"; });
  ASSERT_NE(it, raport_->scenariusze.end());
  EXPECT_NEAR(it->udzialKrajowyS, sumPL / sumS, 1e-9);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(it->steMediana[k], mediana[size_t(k)], 1e-9) << k;
  EXPECT_NEAR(it->udzialPrzekroczenAC, przekr2000, 1e-9);
}

TEST_F(ZbiorDanychTest, EmisjeScenariuszyGminnych) {
  struct Sumy {
    long long so2 = 0, nox = 0, nh3 = 0, reszta = 0;
    int emisyjnych = 0;
  };
  auto sumy = [&](const std::string& n) {
    DbfTable t = DbfTable::open(sce(n + ".dbf"));
    Sumy s;
    const int f[3] = {t.requireField("SO2"), t.requireField("NOX"), t.requireField("NH3")};
    EXPECT_EQ(t.readInt(1, t.requireField("ile_gmin")), t.recordCount());
    for (int r = 1; r <= t.recordCount(); ++r) {
      long long a = t.readInt(r, f[0]), b = t.readInt(r, f[1]), c = t.readInt(r, f[2]);
      EXPECT_GE(std::min({a, b, c}), 0);
      s.so2 += a, s.nox += b, s.nh3 += c;
      if (r == 1) s.reszta = a;
      else s.emisyjnych += a >= 1 || b >= 1 || c >= 1;
      EXPECT_EQ(t.readInt(r, t.requireField("ID_GMINY")), r - 1);
    }
    return s;
  };
  // Municipalities in the cell of the rest of Poland carry nothing: the
  // program replaces that cell's sum with the rest-of-Poland element.
  {
    OdczytIDEmitor();
    const auto& te = Ref().TabOfEmitor;
    const int reszta = te[0].ID_EMEP50;
    for (const char* n : {"GMINY_2000", "GMINY_2010", "GMINY_2010_REDUKCJA", "GMINY_2000_BELCHATOW"}) {
      SCOPED_TRACE(n);
      DbfTable t = DbfTable::open(sce(std::string(n) + ".dbf"));
      for (int r = 2; r <= t.recordCount() && size_t(r - 1) < te.size(); ++r)
        if (te[size_t(r - 1)].ID_EMEP50 == reszta) {
          EXPECT_EQ(t.readInt(r, "SO2") + t.readInt(r, "NOX") + t.readInt(r, "NH3"), 0) << "gmina " << r - 1;
        }
    }
  }
  const Sumy a = sumy("GMINY_2000");
  EXPECT_NEAR(double(a.so2), 1500, 30);
  EXPECT_NEAR(double(a.nox), 800, 20);
  EXPECT_NEAR(double(a.nh3), 320, 10);
  EXPECT_GT(a.reszta * 2, a.so2);  // most of it in the rest-of-Poland entry
  EXPECT_GT(a.emisyjnych, 100);
  const Sumy b = sumy("GMINY_2010"), c = sumy("GMINY_2010_REDUKCJA");
  EXPECT_LT(b.so2, a.so2);
  EXPECT_LT(c.so2, b.so2);

  // A grid scenario names the ten emitter cells in emitter order.
  OdczytIDEmitor();
  DbfTable t = DbfTable::open(sce("EMEP_2000.dbf"));
  for (int r = 1; r <= 10; ++r) {
    int k = int(t.readInt(r, t.requireField("ID_PL")));
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 270);
    EXPECT_EQ(Ref().TabOfEmitor[size_t(k)].ID_EMIS, r);
    EXPECT_EQ(t.readInt(r, t.requireField("ID_REG_PL")), r);
    EXPECT_EQ(t.readInt(r, t.requireField("ID_REG_EU")), r);
  }
  EXPECT_EQ(t.readInt(11, t.requireField("ID_PL")), 0);
  EXPECT_EQ(Ref().TabOfEmitor[5].ID_EMIS, 0);  // the rest of Poland of a municipality scenario

  // The European regions point at objects of the EUROPE map; "Polska" is object 40.
  TMapa europa;
  CzytajPlikMDL(europa, data("EUROPE.MDL"));
  for (const char* n : {"EMEP_2000", "GMINY_2000"}) {
    SCOPED_TRACE(n);
    DbfTable e = DbfTable::open(sce(std::string(n) + ".dbf"));
    const int fId = e.requireField("ID_EU"), fReg = e.requireField("ID_REG_EU");
    std::set<long long> obiekty;
    for (int r = 1; r <= 10; ++r) {
      const long long d = e.readInt(r, fId);
      EXPECT_GE(d, 1);
      EXPECT_LE(d, europa.liczbaObiektow());
      obiekty.insert(d);
      if (e.readInt(r, fReg) == 4) {
        EXPECT_EQ(d, 40);
      }
    }
    EXPECT_EQ(obiekty.size(), 10u);
    EXPECT_EQ(e.readInt(11, fId), 0);
    EXPECT_EQ(e.readInt(11, fReg), 0);
  }
}

// The emitter summaries of a scenario save keep the highest-numbered object of
// each named emitter in an 8-bit number: every such object of the 50 km grid
// (TAB_EMIS ID_EMIS) and of EUROPE (EMITOR_EU) is at most 255.
TEST_F(ZbiorDanychTest, ObiektyEmitorowMieszczaSieWBajcie) {
  OdczytIDEmitor();
  std::array<size_t, 11> pl{}, eu{};
  const auto& te = Ref().TabOfEmitor;
  for (size_t k = 1; k < te.size() && k <= 270; ++k)
    if (te[k].ID_EMIS >= 1 && te[k].ID_EMIS <= 10) pl[size_t(te[k].ID_EMIS)] = k;
  DbfTable e = DbfTable::open(data("EUROPE.DBF"));
  for (int r = 1; r <= e.recordCount(); ++r) {
    const long long id = e.readInt(r, "EMITOR_EU");
    if (id >= 1 && id <= 10) eu[size_t(id)] = size_t(r);
  }
  for (int n = 1; n <= 10; ++n) {
    EXPECT_GE(pl[size_t(n)], 1u) << n;
    EXPECT_LE(pl[size_t(n)], 255u) << n;
    EXPECT_GE(eu[size_t(n)], 1u) << n;
    EXPECT_LE(eu[size_t(n)], 255u) << n;
  }
}

TEST_F(ZbiorDanychTest, NaglowkiScenariuszyIRodzaje) {
  std::map<int, std::vector<std::string>> wgRodzaju;
  for (const auto& e : fs::directory_iterator(*katalog_ / "SCE" / "PL")) {
    if (e.path().extension() != ".SCE") continue;
    EXPECT_EQ(fs::file_size(e.path()), 3065u);
    const std::string nazwa = e.path().stem().string();
    TRecSce s;
    s.RodzajSce = 9;
    CzytajNaglowekSce(e.path(), nazwa, s);
    EXPECT_LE(s.RodzajSce, 3);
    EXPECT_EQ(s.DataSce.size(), 8u);
    EXPECT_EQ(s.AutorSce, "Zespół TERVO-DAL");
    EXPECT_FALSE(s.OpisSce.empty());
    EXPECT_TRUE(fs::exists(e.path().parent_path() / (nazwa + ".dbf"))) << nazwa;
    wgRodzaju[s.RodzajSce].push_back(nazwa);
  }
  int oficjalne = 0;
  for (const auto& n : wgRodzaju[2]) oficjalne += n.find("2000") != std::string::npos || n.find("2010") != std::string::npos;
  EXPECT_GE(oficjalne, 3);
  for (int k : {0, 1, 3}) EXPECT_GE(wgRodzaju[k].size(), 1u) << k;
  // The reduction variant opens with the 2010 coefficients.
  EXPECT_EQ(PlikMacierzyDep("GMINY_2010_REDUKCJA"), "DATA\\WSP_PRZE_2010.DBF");
}

TEST_F(ZbiorDanychTest, PlikiJezykowWWindows1250) {
  ASSERT_NO_THROW(WczytajJezyk());
  for (const auto& j : PlikiJezykow) {
    SCOPED_TRACE(j.wynik);
    const std::string plik = bajty(data(j.wynik));
    const std::string zrodlo = bajty(plikJezykaZrodlowy(TERVO_DATA_SRC, j.zrodlo));
    std::string oczekiwany;
    size_t poz = 0;
    while (poz < zrodlo.size()) {
      size_t k = zrodlo.find('\n', poz);
      std::string linia = zrodlo.substr(poz, k == std::string::npos ? std::string::npos : k - poz);
      if (!linia.empty() && linia.back() == '\r') linia.pop_back();
      oczekiwany += utf8ToCp1250(linia) + "\r\n";
      poz = k == std::string::npos ? zrodlo.size() : k + 1;
    }
    if (zrodlo.rfind("\xEF\xBB\xBF", 0) == 0) oczekiwany.erase(0, 3);
    EXPECT_EQ(plik, oczekiwany);
  }
  EXPECT_NE(cp1250ToUtf8(bajty(data("language.lng"))), bajty(data("language.lng")));  // Polish letters re-encoded
  ZwolnijJezyk();
}

TEST_F(ZbiorDanychTest, PowiazaniaTabelIHistoriaDepozycji) {
  OdczytIDEmitor();
  OdczytCL();
  for (int r = 1; r <= LiczbaKomorek1x1; ++r) ASSERT_NE(Ref().TabOfEmitor[size_t(Ref().TabOfID50[size_t(r)])].ID_EMIS, NoDataInt);
  {
    DbfTable t = DbfTable::open(data("VSD_148.DBF"));
    std::map<int, std::set<long long>> warstwy;
    const int fId = t.requireField("ID"), fT = t.requireField("THICK");
    for (int r = 1; r <= t.recordCount(); ++r) warstwy[int(t.readInt(r, fId))].insert(std::llround(t.readDouble(r, fT) * 100));
    EXPECT_EQ(warstwy.size(), 148u);
    for (const auto& [id, w] : warstwy) {
      EXPECT_GE(id, 1);
      EXPECT_LE(id, 148);
      EXPECT_EQ(w, (std::set<long long>{5, 10, 30, 40})) << id;
    }
  }
  {
    DbfTable t = DbfTable::open(data("MonDep/mon2000.DBF"));
    for (int r = 1; r <= t.recordCount(); ++r) {
      int k = int(t.readInt(r, t.requireField("ID")));
      ASSERT_GE(k, 1);
      ASSERT_LE(k, 270);
      EXPECT_NE(Ref().TabOfEmitor[size_t(k)].ID_EMIS, NoDataInt);
    }
  }
  DbfTable h = DbfTable::open(data("Dep_hist.DBF"));
  std::map<int, double> so4;
  for (int r = 1; r <= h.recordCount(); ++r) so4[int(h.readInt(r, h.requireField("year")))] = h.readDouble(r, h.requireField("SO4"));
  EXPECT_EQ(so4.begin()->first, 1800);
  EXPECT_EQ(so4.rbegin()->first, 2300);
  EXPECT_EQ(std::max_element(so4.begin(), so4.end(), [](auto& a, auto& b) { return a.second < b.second; })->first, 1980);
  EXPECT_LT(so4[1880], so4[1930]);
  EXPECT_LT(so4[2000], so4[1990]);
}

// The soil databases of the VSD model agree with the critical-load input of
// the same cell: the percolation is its water flux, the Bc uptake takes at
// most the weathering and the deposition of 1800 (0.3 BCDEP_89), and a
// thinner SPO layer takes a smaller share of the stand's uptake.
TEST_F(ZbiorDanychTest, VsdTablesAgreeWithTheCriticalLoadInput) {
  const DbfTable cl = DbfTable::open(data("CL_INPUT.DBF"));
  const int fQ = cl.requireField("PS_HA_M3"), fBcw = cl.requireField("BCW_T"), fBcdep = cl.requireField("BCDEP_89");
  auto suma = [](const DbfTable& t, int r, std::initializer_list<const char*> pola) {
    double s = 0;
    for (const char* p : pola) s += t.readDouble(r, p);
    return s;
  };
  const DbfTable v = DbfTable::open(data("VSD_1x1.DBF"));
  for (int r = 1; r <= v.recordCount(); ++r) {
    ASSERT_NEAR(v.readDouble(r, "percol"), cl.readDouble(r, fQ) / 1e4, 1e-6) << r;
    const double bcu = suma(v, r, {"Ca_upt", "Mg_upt", "K_upt"});
    ASSERT_LE(bcu, (cl.readDouble(r, fBcw) + 0.3 * cl.readDouble(r, fBcdep)) / 1e4 + 3e-6) << r;
  }
  const DbfTable w = DbfTable::open(data("VSD_148.DBF"));
  std::map<int, std::map<long long, std::pair<double, double>>> warstwy;  // point, cm -> N and Bc uptake
  for (int r = 1; r <= w.recordCount(); ++r) {
    const double bcu = suma(w, r, {"Ca_upt", "Mg_upt", "K_upt"});
    const double podaz = suma(w, r, {"Ca_we", "Mg_we", "K_we"}) + 0.3 * suma(w, r, {"Ca_dep", "Mg_dep", "K_dep"});
    ASSERT_LE(bcu, podaz + 3e-6) << r;
    warstwy[int(w.readInt(r, "ID"))][std::llround(w.readDouble(r, "THICK") * 100)] = {w.readDouble(r, "N_gupt"), bcu};
  }
  // Point p's 1 km cell (PL_SPO148.DBF, record p) holds the stand's whole uptake.
  const DbfTable spo = DbfTable::open(data("PL_SPO148.DBF"));
  ASSERT_EQ(warstwy.size(), 148u);
  for (const auto& [id, l] : warstwy) {
    SCOPED_TRACE(id);
    const int k = int(spo.readInt(id, "ID_1X1"));
    double nPoprzedni = 0;
    for (const auto& [cm, u] : l) {
      EXPECT_GT(u.first, nPoprzedni) << cm;
      nPoprzedni = u.first;
    }
    EXPECT_LT(nPoprzedni, v.readDouble(k, "N_gupt"));
    EXPECT_LT(l.begin()->second.first, 0.25 * v.readDouble(k, "N_gupt"));  // 5 cm: a small share of the roots
  }
}

// ------------------------------------------------- determinism and failures

TEST_F(ZbiorDanychTest, DwaPrzebiegiDajaTeSameBajty) {
  const fs::path pierwszy = nowyKatalog("b1"), drugi = nowyKatalog("b2");
  generujZbiorDanych(TERVO_DATA_SRC, pierwszy);
  generujZbiorDanych(TERVO_DATA_SRC, drugi);
  const auto a = zawartosc(pierwszy), b = zawartosc(drugi);
  EXPECT_GT(a.size(), 40u);
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [nazwa, tresc] : a) {
    auto it = b.find(nazwa);
    ASSERT_NE(it, b.end()) << nazwa;
    EXPECT_TRUE(it->second == tresc) << nazwa;
  }
  EXPECT_FALSE(fs::exists(drugi / ".tervo-datagen.tmp"));
  fs::remove_all(pierwszy);
  fs::remove_all(drugi);
}

TEST_F(ZbiorDanychTest, NieudanyPrzebiegNieZmieniaKataloguWyjsciowego) {
  // A source directory without the language file.
  const fs::path src = nowyKatalog("src"), out = nowyKatalog("out");
  for (const auto& e : fs::directory_iterator(TERVO_DATA_SRC))
    if (e.is_regular_file()) fs::copy_file(e.path(), src / e.path().filename());
  fs::create_directories(out / "DATA");
  std::ofstream(out / "DATA" / "VSD.DLL") << "biblioteka";
  try {
    generujZbiorDanych(src, out);
    FAIL() << "bez pliku tekstów";
  } catch (const Blad& e) {
    EXPECT_NE(std::string(e.what()).find("language_pl.txt"), std::string::npos) << e.what();
  }
  EXPECT_EQ(zawartosc(out).size(), 1u);  // only the file that was there
  EXPECT_EQ(bajty(out / "DATA" / "VSD.DLL"), "biblioteka");
  fs::remove_all(src);
  fs::remove_all(out);
}

TEST_F(ZbiorDanychTest, KontrolaOdrzucaUszkodzonyZbior) {
  struct Uszkodzenie {
    const char* plik;
    const char* pole;
    int rekord;
    double wartosc;
  };
  const Uszkodzenie przypadki[] = {
      {"DATA/CL_INPUT.DBF", "GAT", 7, 99},              // species code outside 100..105
      {"DATA/CL_INPUT.DBF", "PS_HA_M3", 11, 0},         // Q must be positive
      {"DATA/CL_INPUT.DBF", "ID", 3, 5},                // ID is the record number
      {"DATA/EMEP_01.DBF", "ID_50", 100, 0},            // link to the 50 km grid
      {"DATA/WSP_PRZE_2000.DBF", "e08s", 1, -5},          // a negative coefficient
      {"DATA/VSD_148.DBF", "THICK", 5, 0.2},            // not one of the four layers
      {"DATA/MonDep/mon2000.DBF", "ID", 2, 999},        // outside the grid
      {"SCE/PL/EMEP_2000.dbf", "ID_PL", 3, 1},          // not the cell of emitter 3
  };
  const fs::path kopia = nowyKatalog("kopia");
  for (const char* k : {"DATA", "SCE"}) fs::copy(*katalog_ / k, kopia / k, fs::copy_options::recursive);
  ASSERT_NO_THROW(sprawdzZbiorDanych(kopia));
  for (const auto& u : przypadki) {
    SCOPED_TRACE(u.plik);
    const fs::path p = kopia / u.plik;
    fs::copy_file(*katalog_ / u.plik, p, fs::copy_options::overwrite_existing);
    {
      DbfTable t = DbfTable::open(p, DbfTable::Mode::ReadWrite);
      int f = t.requireField(u.pole);
      if (t.fields()[size_t(f)].type == FieldType::Float) t.writeDouble(u.rekord, f, u.wartosc);
      else t.writeInt(u.rekord, f, (long long)u.wartosc);
      t.commit();
    }
    try {
      sprawdzZbiorDanych(kopia);
      ADD_FAILURE() << "uszkodzenie nie zostało wykryte";
    } catch (const Blad& e) {
      EXPECT_NE(std::string(e.what()).find(p.filename().string()), std::string::npos) << e.what();
    }
    fs::copy_file(*katalog_ / u.plik, p, fs::copy_options::overwrite_existing);
  }
  fs::remove_all(kopia);
}

}  // namespace
