// End-to-end runs of tervo-dal-batch: on a small data set written by the
// test, and on the delivered data set beside the program when it is there.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <csignal>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "../model/mini_dane.h"
#include "batch/batch.h"
#include "maps/gdal_sesja.h"
#include "scenarios/zapis_sce.h"
#include "platform/dbf_table.h"

namespace tervo {
namespace {

using namespace testdane;
namespace fs = std::filesystem;

const fs::path Program = fs::path(TERVO_BIN_DIR) / "tervo-dal-batch";

struct Wynik {
  int kod = -1;
  std::string err;
};

// `przed`: shell commands run first (a working directory, limits).
Wynik uruchom(const std::vector<std::string>& arg, const std::string& przed = "") {
  const fs::path err = fs::temp_directory_path() / ("tervo_batch_err_" + std::to_string(::getpid()));
  std::string cmd = przed + "'" + Program.string() + "'";
  for (const auto& a : arg) cmd += " '" + a + "'";
  cmd += " >/dev/null 2>'" + err.string() + "'";
  const int s = std::system(cmd.c_str());
  Wynik w;
  w.kod = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  std::ifstream in(err);
  w.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  fs::remove(err);
  return w;
}

std::vector<std::vector<std::string>> csv(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::vector<std::string>> w;
  std::string linia;
  while (std::getline(in, linia)) {
    std::vector<std::string> pola;
    std::string pole;
    bool cudz = false;
    for (char c : linia) {
      if (c == '"') {
        cudz = !cudz;
      } else if (c == ',' && !cudz) {
        pola.push_back(pole);
        pole.clear();
      } else {
        pole += c;
      }
    }
    pola.push_back(pole);
    w.push_back(pola);
  }
  return w;
}

double liczba(const std::string& s) {
  double x = 0;
  std::from_chars(s.data(), s.data() + s.size(), x);
  return x;
}

std::map<int, double> mapa(const fs::path& p) {
  std::map<int, double> m;
  const auto w = csv(p);
  for (size_t i = 1; i < w.size(); ++i) m[int(liczba(w[i][0]))] = liczba(w[i][1]);
  return m;
}

class Batch : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!fs::exists(Program)) return;
    dane = new MiniDane("batch");
    dane->podzialyIKomorki1km(true);
    dane->tabelaSiatkowa(dane->root / "SCE" / "PL" / "SIATKA.dbf", 288.0, 70.0);
    dane->plikSce("SIATKA", 0);
    dane->tabelaGminna(dane->root / "SCE" / "PL" / "GMINNY.dbf");
    dane->plikSce("GMINNY", 2);
  }
  static void TearDownTestSuite() {
    delete dane;
    dane = nullptr;
  }
  void SetUp() override {
    if (!fs::exists(Program)) GTEST_SKIP() << "brak programu " << Program;
    out = dane->root / ("wyniki_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(out);
  }
  Wynik licz(const std::string& sce, std::vector<std::string> opcje = {}, const std::string& przed = "") {
    std::vector<std::string> a = {"--home", dane->root.string(), "--scenario", sce, "--out", out.string()};
    a.insert(a.end(), opcje.begin(), opcje.end());
    return uruchom(a, przed);
  }
  // The longest run of the small data set, started in the background with
  // its working directory in `tmpdir`; its process id.
  pid_t dlugiWTle(const fs::path& tmpdir) const {
    const std::vector<std::string> a = {Program.string(), "--home", dane->root.string(), "--scenario", "GMINNY",
                                        "--out", out.string(), "--cl-grid", "EMEP_01", "--all-municipalities"};
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("TMPDIR", tmpdir.c_str(), 1);
      std::vector<char*> argv;
      for (const auto& s : a) argv.push_back(const_cast<char*>(s.c_str()));
      argv.push_back(nullptr);
      ::freopen("/dev/null", "w", stderr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    return pid;
  }
  // No directory a run writes beside `out` stays behind.
  void bezPozostalosci(const std::string& opis) const {
    for (const auto& e : fs::directory_iterator(out.parent_path()))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << opis << ": " << e.path();
  }
  static MiniDane* dane;
  fs::path out;
};
MiniDane* Batch::dane = nullptr;

TEST_F(Batch, GridScenarioWritesEveryValueLayerAndTheStatistics) {
  const Wynik w = licz("SIATKA");
  ASSERT_EQ(w.kod, 0) << w.err;
  for (const char* f : {"map_01_EMEP_50.csv", "map_03_EMEP_50.csv", "map_05_EMEP_50.csv", "map_08_EMEP_50.csv",
                        "map_21_EUROPE.csv", "map_23_EUROPE.csv", "map_26_EMEP_50.csv", "map_33_EMEP_50.csv",
                        "deposition_by_emitter.csv", "exceedance_summary.csv", "emissions_by_emitter.csv"})
    EXPECT_TRUE(fs::exists(out / f)) << f;
  EXPECT_FALSE(fs::exists(out / "map_04_EMEP_50.csv"));  // no values
  EXPECT_FALSE(fs::exists(out / "map_09_EMEP_50.csv"));  // no critical loads chosen
  const auto m1 = csv(out / "map_01_EMEP_50.csv");
  ASSERT_EQ(m1.size(), 271u);
  EXPECT_EQ(m1[0], (std::vector<std::string>{"object", "value"}));
  EXPECT_EQ(m1[1][1], "-1001001");
  EXPECT_EQ(m1[40][1], "10");
  EXPECT_EQ(m1[45][1], "1.986206896551724");  // 288 / (155 - 10), shortest form
  const auto m5 = mapa(out / "map_05_EMEP_50.csv");
  EXPECT_GT(m5.at(45), 0.0);

  const auto e = csv(out / "emissions_by_emitter.csv");
  ASSERT_EQ(e.size(), 23u);
  EXPECT_EQ(e[0], (std::vector<std::string>{"area", "emitter", "name", "substance_1", "substance_2", "substance_3"}));
  EXPECT_EQ(e[12][0], "PL");
  EXPECT_EQ(e[13][2], "Bełchatów");
  EXPECT_EQ(e[13][3], "5");  // 10 kt SO2 as S
  EXPECT_EQ(e[4][1], "3");
  EXPECT_EQ(e[4][4], "150");

  const auto d = csv(out / "deposition_by_emitter.csv");
  ASSERT_GE(d.size(), 3u);
  EXPECT_EQ(d[0], (std::vector<std::string>{"part", "emitter", "name", "S_kt", "N_kt"}));
  EXPECT_EQ(d[1][0], "1");  // the European group comes first
  double s = 0;
  for (size_t i = 1; i + 1 < d.size(); ++i) s += liczba(d[i][3]);
  EXPECT_NEAR(liczba(d.back()[3]), s, 1e-9 * s);
  EXPECT_EQ(d.back()[0], "");

  EXPECT_EQ(csv(out / "exceedance_summary.csv").size(), 1u);  // header only
}

TEST_F(Batch, OptionsChangeTheResultsAsTheWindowWould) {
  ASSERT_EQ(licz("SIATKA").kod, 0);
  const auto mg = mapa(out / "map_05_EMEP_50.csv");
  const auto st = mapa(out / "map_26_EMEP_50.csv");
  const fs::path bazowy = out;
  out = dane->root / "wyniki_mol";
  fs::remove_all(out);
  ASSERT_EQ(licz("SIATKA", {"--unit", "mol", "--national"}).kod, 0);
  const auto mol = mapa(out / "map_05_EMEP_50.csv");
  const auto st0 = mapa(out / "map_26_EMEP_50.csv");
  EXPECT_GT(st0.at(45), 0.0);  // the Polish sources alone
  EXPECT_GT(st.at(45), st0.at(45));
  EXPECT_LT(mol.at(45), mg.at(45) * 0.625);  // national only, and in mol

  out = dane->root / "wyniki_cl";
  fs::remove_all(out);
  Wynik w = licz("SIATKA", {"--cl-grid", "EMEP_50", "--percentile", "95", "--cl-parameters", "--monitoring"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(fs::exists(out / "map_09_EMEP_50.csv"));
  EXPECT_TRUE(fs::exists(out / "map_18_EMEP_50.csv"));
  EXPECT_TRUE(fs::exists(out / "map_25_EMEP_50.csv"));
  const auto ex = csv(out / "exceedance_summary.csv");
  ASSERT_EQ(ex.size(), 13u);
  // On the 50 km grid the sums add the cells' percentile values (/ 10000).
  const char* nazwy[4] = {"SumPercentileCLmaxS", "SumPercentileCLminN", "SumPercentileCLmaxN", "SumPercentileCLnutN"};
  const auto p9 = mapa(out / "map_09_EMEP_50.csv");
  double suma9 = 0;
  for (const auto& [o, x] : p9)
    if (x != -1001001) suma9 += x;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ex[size_t(i + 1)][0], nazwy[i]);
  EXPECT_NEAR(liczba(ex[1][1]), suma9 / 10000, 1e-9 * suma9);
  EXPECT_EQ(ex[5][0], "ProtectedAcidification");
  EXPECT_EQ(liczba(ex[5][1]) + liczba(ex[6][1]), LiczbaKomorek1x1);
  const auto mon = mapa(out / "map_05_EMEP_50.csv");
  EXPECT_DOUBLE_EQ(mon.at(45), (300 + mg.at(45)) / 2);

  // The parameter table replaces the uptakes of CL_INPUT; the percentile
  // changes the 50 km values.
  out = dane->root / "wyniki_cl_bez";
  fs::remove_all(out);
  ASSERT_EQ(licz("SIATKA", {"--cl-grid", "EMEP_50", "--percentile", "95"}).kod, 0);
  EXPECT_NE(csv(out / "exceedance_summary.csv")[1][1], ex[1][1]);
  const auto p95 = mapa(out / "map_09_EMEP_50.csv");
  out = dane->root / "wyniki_cl_5";
  fs::remove_all(out);
  ASSERT_EQ(licz("SIATKA", {"--cl-grid", "EMEP_50"}).kod, 0);
  const auto p5 = mapa(out / "map_09_EMEP_50.csv");
  EXPECT_GT(p95.at(45), p5.at(45));
}

// A municipality scenario saved with its marks (OBLICZ) counts them in the
// batch: all marked equals --all-municipalities, some marked lies between,
// and only a scenario with none marked is warned about.
TEST_F(Batch, SavedMarksCountWithoutAllMunicipalities) {
  const fs::path kat = dane->root / "SCE" / "PL";
  const DbfTable t = DbfTable::open(kat / "GMINNY.dbf");
  TTabOfEmisGmin gminy(size_t(t.recordCount()));
  for (int r = 1; r <= t.recordCount(); ++r) {
    TEmisjaGminy& g = gminy[size_t(r - 1)];
    g.ID_GMINY = int32_t(t.readInt(r, "ID_GMINY"));
    g.SO2 = t.readDouble(r, "SO2"), g.NOX = t.readDouble(r, "NOX"), g.NH3 = t.readDouble(r, "NH3");
  }
  auto scenariusz = [&](const std::string& nazwa, auto znak) {
    for (size_t i = 0; i < gminy.size(); ++i) gminy[i].Oblicz = znak(i);
    ZapiszTabeleGmin(kat / "GMINNY.dbf", kat / (nazwa + ".dbf"), gminy);
    dane->plikSce(nazwa, 2);
  };
  scenariusz("ZNACZONE", [](size_t) { return true; });
  scenariusz("CZESC", [](size_t i) { return i % 2 == 0; });
  const fs::path katalog = out;
  auto emisjaPL = [&](const std::string& sce, std::vector<std::string> opcje, std::string* err) {
    out = katalog / sce;
    const Wynik w = licz(sce, opcje);
    EXPECT_EQ(w.kod, 0) << w.err;
    if (err) *err = w.err;
    double suma = 0;
    for (const auto& r : csv(out / "emissions_by_emitter.csv"))
      if (r[0] == "PL") suma += liczba(r[3]);
    return suma;
  };
  std::string err;
  const double wszystkie = emisjaPL("GMINNY", {"--all-municipalities"}, nullptr);
  EXPECT_EQ(emisjaPL("ZNACZONE", {}, &err), wszystkie);
  EXPECT_EQ(err.find("tylko źródła europejskie"), std::string::npos) << err;
  const double czesc = emisjaPL("CZESC", {}, &err);
  EXPECT_GT(czesc, 0);
  EXPECT_LT(czesc, wszystkie);
  EXPECT_EQ(err.find("tylko źródła europejskie"), std::string::npos) << err;
  // --all-municipalities still marks every one.
  EXPECT_EQ(emisjaPL("CZESC", {"--all-municipalities"}, nullptr), wszystkie);
  for (const char* n : {"ZNACZONE", "CZESC"})
    for (const char* r : {".dbf", ".SCE"}) fs::remove(kat / (std::string(n) + r));
}

TEST_F(Batch, MunicipalityScenarioWithDivisionsAndTheKilometreGrid) {
  Wynik w = licz("GMINNY");
  ASSERT_EQ(w.kod, 0) << w.err;
  // Without --all-municipalities only European sources contribute, and the
  // program says so.
  EXPECT_NE(w.err.find("--all-municipalities"), std::string::npos) << w.err;
  EXPECT_NE(w.err.find("tylko źródła europejskie"), std::string::npos) << w.err;
  auto g1 = mapa(out / "map_01_GMINY.csv");
  EXPECT_EQ(g1.at(12), 0.0);  // none marked
  auto e = csv(out / "emissions_by_emitter.csv");
  EXPECT_EQ(e[12][3], "0");

  out = dane->root / "wyniki_wszystkie";
  fs::remove_all(out);
  w = licz("GMINNY", {"--all-municipalities", "--cl-grid", "EMEP_01"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.err.find("tylko źródła europejskie"), std::string::npos) << w.err;
  // On the 1 km grid the critical-load sums keep their names.
  const auto ex = csv(out / "exceedance_summary.csv");
  ASSERT_EQ(ex.size(), 13u);
  EXPECT_EQ(ex[1][0], "SumCLmaxS");
  EXPECT_EQ(ex[4][0], "SumCLnutN");
  g1 = mapa(out / "map_01_GMINY.csv");
  EXPECT_EQ(g1.at(12), 12.0);
  EXPECT_TRUE(fs::exists(out / "map_09_EMEP_01.csv"));
  EXPECT_TRUE(fs::exists(out / "map_13_GMINY.csv"));
  EXPECT_EQ(mapa(out / "map_09_EMEP_01.csv").size(), size_t(LiczbaKomorek1x1));

  out = dane->root / "wyniki_powiaty";
  fs::remove_all(out);
  w = licz("GMINNY", {"--division", "Powiaty", "--all-municipalities"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(mapa(out / "map_01_POWIATY.csv").at(1), 15.0);
  EXPECT_FALSE(fs::exists(out / "map_01_GMINY.csv"));
}

TEST_F(Batch, ALegendFileValueThatIsNotANumberIsAWarning) {
  dane->tabelaSiatkowa(dane->root / "SCE" / "PL" / "ZLALEG.dbf", 288.0, 70.0);
  dane->plikSce("ZLALEG", 0);
  std::ofstream(dane->root / "SCE" / "PL" / "ZLALEG.LEG") << "[MAP_05]\nILE_ZAKRESOW=abc\n";
  const Wynik w = licz("ZLALEG");
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.err.find("ZLALEG.LEG"), std::string::npos) << w.err;
  EXPECT_NE(w.err.find("[MAP_05]"), std::string::npos) << w.err;
  EXPECT_NE(w.err.find("ILE_ZAKRESOW"), std::string::npos) << w.err;
  EXPECT_TRUE(fs::exists(out / "map_05_EMEP_50.csv"));
}

TEST_F(Batch, ASecondRunIntoTheSameDirectoryReplacesItsFiles) {
  ASSERT_EQ(licz("SIATKA", {"--cl-grid", "EMEP_50"}).kod, 0);
  EXPECT_TRUE(fs::exists(out / ".tervo-dal-batch"));
  EXPECT_TRUE(fs::exists(out / "map_09_EMEP_50.csv"));
  { std::ofstream(out / "inny.txt") << "plik dopisany do wyników"; }
  // The marked directory is replaced as a whole: nothing of the first run
  // stays beside the second.
  ASSERT_EQ(licz("SIATKA").kod, 0);
  EXPECT_TRUE(fs::exists(out / ".tervo-dal-batch"));
  EXPECT_FALSE(fs::exists(out / "inny.txt"));
  EXPECT_FALSE(fs::exists(out / "map_09_EMEP_50.csv"));
  EXPECT_EQ(csv(out / "exceedance_summary.csv").size(), 1u);
  for (const auto& e : fs::directory_iterator(dane->root))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// What may stand at the output path before a run.
TEST_F(Batch, AnOutputDirectoryOfTheUserIsNeverTouched) {
  struct Przypadek {
    const char* opis;
    std::function<void()> przygotuj;
    int kod;
  };
  const std::vector<Przypadek> przypadki = {
      {"none", [] {}, 0},
      {"empty directory", [&] { fs::create_directories(out); }, 0},
      {"user's directory", [&] {
         fs::create_directories(out);
         std::ofstream(out / "raport.docx") << "praca użytkownika";
       }, 2},
      {"a file", [&] { std::ofstream(out) << "plik"; }, 2},
  };
  for (const Przypadek& p : przypadki) {
    fs::remove_all(out);
    p.przygotuj();
    std::vector<std::string> przed;
    if (fs::is_directory(out))
      for (const auto& e : fs::directory_iterator(out)) przed.push_back(e.path().filename().string());
    const Wynik w = licz("SIATKA");
    EXPECT_EQ(w.kod, p.kod) << p.opis << ": " << w.err;
    if (p.kod == 0) {
      EXPECT_TRUE(fs::exists(out / ".tervo-dal-batch")) << p.opis;
    } else {
      EXPECT_NE(w.err.find(out.string()), std::string::npos) << w.err;
      if (fs::is_directory(out)) {
        std::vector<std::string> po;
        for (const auto& e : fs::directory_iterator(out)) po.push_back(e.path().filename().string());
        EXPECT_EQ(po, przed) << p.opis;
      }
    }
    for (const auto& e : fs::directory_iterator(dane->root))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << p.opis << " " << e.path();
  }
  fs::remove_all(out);
}

// SIGTERM and SIGINT in the middle of a run: the private working directory
// and the half-written output go, the exit code says why.
TEST_F(Batch, ASignalEndsTheRunAndLeavesNothingBehind) {
  const fs::path tmp = dane->root / "tmp_sygnal";
  for (int sygnal : {SIGTERM, SIGINT}) {
    bool przerwany = false;
    for (int proba = 0; proba < 20 && !przerwany; ++proba) {
      fs::remove_all(tmp);
      fs::create_directories(tmp);
      fs::remove_all(out);
      const pid_t pid = dlugiWTle(tmp);
      ASSERT_GE(pid, 0);
      // Wait until the run has its working directory, a little longer on
      // every try, then send the signal.
      for (int i = 0; i < 2000 && fs::is_empty(tmp); ++i) ::usleep(500);
      ::usleep(useconds_t(proba * 20000));
      ::kill(pid, sygnal);
      int stan = 0;
      ::waitpid(pid, &stan, 0);
      ASSERT_TRUE(WIFEXITED(stan));
      if (WEXITSTATUS(stan) == 0) continue;  // finished before the signal
      przerwany = true;
      EXPECT_EQ(WEXITSTATUS(stan), 128 + sygnal);
      EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
      EXPECT_FALSE(fs::exists(out));
      for (const auto& e : fs::directory_iterator(dane->root))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
    EXPECT_TRUE(przerwany) << "the run always ended before signal " << sygnal;
  }
  fs::remove_all(tmp);
  fs::remove_all(out);
}

// The output path as shells and users write it: a trailing slash (shell
// completion), ".", a detour through "..". The run writes DIR itself, again
// on a second run, and nothing stays beside it.
TEST_F(Batch, TheOutputPathIsTakenInEveryFormItIsWritten) {
  struct Przypadek {
    const char* opis;
    std::string wyjscie;
    std::string katalogRoboczy;  // where the run starts ("" here)
  };
  const fs::path kat = out;
  const std::vector<Przypadek> przypadki = {
      {"a trailing slash", kat.string() + "/", ""},
      {"two slashes and a dot", kat.string() + "//.", ""},
      {"a detour", (kat.parent_path() / "x" / ".." / kat.filename()).string() + "/", ""},
      {"relative with a slash", kat.filename().string() + "/", kat.parent_path().string()},
      {"the working directory", ".", kat.string()},
  };
  for (const Przypadek& p : przypadki) {
    fs::remove_all(kat);
    fs::create_directories(kat);  // "." needs it; an empty DIR is taken as a new one
    const std::vector<std::string> a = {"--home", dane->root.string(), "--scenario", "SIATKA", "--out", p.wyjscie};
    const std::string przed = p.katalogRoboczy.empty() ? "" : "cd '" + p.katalogRoboczy + "' && ";
    for (int raz = 0; raz < 2; ++raz) {
      const Wynik w = uruchom(a, przed);
      EXPECT_EQ(w.kod, 0) << p.opis << ", run " << raz + 1 << ": " << w.err;
      EXPECT_TRUE(fs::exists(kat / ".tervo-dal-batch")) << p.opis;
      EXPECT_TRUE(fs::exists(kat / "map_05_EMEP_50.csv")) << p.opis;
      for (const auto& e : fs::directory_iterator(kat)) EXPECT_FALSE(e.is_directory()) << p.opis << ": " << e.path();
      bezPozostalosci(p.opis);
    }
  }
  fs::remove_all(kat);
}

// The output directory is made before anything is computed: a parent that
// cannot hold it is named at once, before the scenario is even read (whose
// fault would otherwise come first, after the work). Parents that do not
// exist are made, and removed again when the run fails.
TEST_F(Batch, AnOutputThatCannotBeMadeIsRefusedBeforeTheCalculation) {
  const fs::path plik = dane->root / "zwykly_plik";
  std::ofstream(plik) << "x";
  out = plik / "wyniki";
  Wynik w = licz("NIEMA");
  EXPECT_EQ(w.kod, 3) << w.err;
  EXPECT_NE(w.err.find("Nie można zapisać wyników w katalogu " + plik.string()), std::string::npos) << w.err;
  EXPECT_NE(w.err.find("część ścieżki nie jest katalogiem"), std::string::npos) << w.err;
  EXPECT_EQ(w.err.find("NIEMA"), std::string::npos) << w.err;

  const fs::path nowy = dane->root / "nowy";
  out = nowy / "glebiej" / "wyniki";
  w = licz("NIEMA");
  EXPECT_EQ(w.kod, 3) << w.err;
  EXPECT_NE(w.err.find("NIEMA.SCE"), std::string::npos) << w.err;
  EXPECT_FALSE(fs::exists(nowy));
  w = licz("SIATKA");
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(fs::exists(out / ".tervo-dal-batch"));
  fs::remove_all(nowy);
  fs::remove(plik);
}

// Runs into one new output directory at the same moment all succeed: one
// of them has put its whole output there, and nothing stays beside it.
TEST_F(Batch, ConcurrentRunsIntoOneNewDirectoryAllSucceed) {
  const fs::path kody = dane->root / "kody";
  const int Runs = 12;
  for (int runda = 0; runda < 20; ++runda) {
    fs::remove_all(out);
    fs::remove_all(kody);
    fs::create_directories(kody);
    std::string skrypt;
    for (int i = 0; i < Runs; ++i)
      skrypt += "('" + Program.string() + "' --home '" + dane->root.string() + "' --scenario SIATKA --out '" +
                out.string() + "' >/dev/null 2>'" + (kody / ("err" + std::to_string(i))).string() + "'; echo $? >'" +
                (kody / ("kod" + std::to_string(i))).string() + "') &\n";
    skrypt += "wait\n";
    std::ofstream(kody / "rownolegle.sh") << skrypt;
    ASSERT_EQ(std::system(("sh '" + (kody / "rownolegle.sh").string() + "'").c_str()), 0);
    for (int i = 0; i < Runs; ++i) {
      std::ifstream k(kody / ("kod" + std::to_string(i))), e(kody / ("err" + std::to_string(i)));
      int kod = -1;
      k >> kod;
      EXPECT_EQ(kod, 0) << "round " << runda << ", run " << i << ": " << std::string(std::istreambuf_iterator<char>(e), {});
    }
    EXPECT_TRUE(fs::exists(out / ".tervo-dal-batch"));
    EXPECT_EQ(csv(out / "map_01_EMEP_50.csv").size(), 271u);
    bezPozostalosci("round " + std::to_string(runda));
  }
  fs::remove_all(kody);
  fs::remove_all(out);
}

// A run killed with SIGKILL leaves its directories behind, but never one
// carrying the mark of a finished output (it is written last). The next run
// into the same DIR removes the directories killed runs left beside it, and
// the working directories they left in TMPDIR, once unchanged for a minute.
TEST_F(Batch, DirectoriesOfKilledRunsCarryNoMarkAndTheNextRunRemovesThem) {
  const fs::path tmp = dane->root / "tmp_kill";
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  fs::remove_all(out);
  const std::string obok = "." + out.filename().string() + ".tmp-";
  auto pozostalosci = [&] {
    std::vector<fs::path> w;
    for (const auto& e : fs::directory_iterator(out.parent_path()))
      if (e.path().filename().string().rfind(obok, 0) == 0) w.push_back(e.path());
    for (const auto& e : fs::directory_iterator(tmp)) w.push_back(e.path());
    return w;
  };
  int zabite = 0;
  for (int proba = 0; proba < 20 && zabite < 3; ++proba) {
    const pid_t pid = dlugiWTle(tmp);
    ASSERT_GE(pid, 0);
    // Killed once its output directory exists, a little later on every try.
    for (int i = 0; i < 4000 && pozostalosci().empty(); ++i) ::usleep(250);
    ::usleep(useconds_t(proba * 15000));
    ::kill(pid, SIGKILL);
    int stan = 0;
    ::waitpid(pid, &stan, 0);
    if (!WIFSIGNALED(stan)) continue;  // finished before the signal
    ++zabite;
  }
  ASSERT_GT(zabite, 0);
  const auto stare = pozostalosci();
  ASSERT_FALSE(stare.empty());
  for (const fs::path& p : stare) {
    EXPECT_FALSE(fs::exists(p / ".tervo-dal-batch")) << p;
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  // One left a moment ago may belong to a run that is still starting: it stays.
  const fs::path swiezy = out.parent_path() / (obok + "1-1");
  fs::create_directories(swiezy);
  const Wynik w = licz("SIATKA", {}, "TMPDIR='" + tmp.string() + "' ");
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(fs::exists(out / ".tervo-dal-batch"));
  for (const fs::path& p : stare) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::exists(swiezy));
  fs::remove_all(swiezy);
  EXPECT_TRUE(fs::is_empty(tmp));
  fs::remove_all(tmp);
}

// The previous output that cannot be removed after the swap stays where it
// was moved, and the run says so, naming that directory. Run as another
// user than root, to whom every file can be removed.
TEST(KatalogWyjscia, APreviousOutputThatCannotBeRemovedIsReported) {
  const fs::path baza = fs::temp_directory_path() / ("tervo_stare_" + std::to_string(::getpid()));
  fs::remove_all(baza);
  fs::create_directories(baza);
  fs::permissions(baza, fs::perms::all);
  const fs::path wyjscie = baza / "wyniki", nowy = baza / ".wyniki.tmp-1-1", raport = baza / "raport.txt";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    fs::create_directories(wyjscie / "zamkniety");
    std::ofstream(wyjscie / batch::ZnacznikWyjscia) << "";
    std::ofstream(wyjscie / "zamkniety" / "stary.csv") << "stary";
    fs::permissions(wyjscie / "zamkniety", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directories(nowy);
    std::ofstream(nowy / "nowy.csv") << "nowy";
    try {
      const auto ostrzezenia = batch::PodmienKatalog(nowy, wyjscie);
      std::ofstream r(raport);
      for (const auto& o : ostrzezenia) r << o << "\n";
    } catch (const std::exception& e) {
      std::ofstream(raport) << "BLAD " << e.what();
    }
    ::_exit(0);
  }
  int stan = 0;
  ::waitpid(pid, &stan, 0);
  ASSERT_TRUE(WIFEXITED(stan) && WEXITSTATUS(stan) == 0);
  std::ifstream r(raport);
  const std::string tekst((std::istreambuf_iterator<char>(r)), std::istreambuf_iterator<char>());
  EXPECT_NE(tekst.find("Uwaga: poprzednich wyników katalogu " + wyjscie.string() + " nie udało się usunąć (brak dostępu"),
            std::string::npos)
      << tekst;
  EXPECT_NE(tekst.find("zostały w katalogu " + nowy.string()), std::string::npos) << tekst;
  EXPECT_TRUE(fs::exists(wyjscie / "nowy.csv"));
  EXPECT_TRUE(fs::exists(wyjscie / batch::ZnacznikWyjscia));
  EXPECT_TRUE(fs::exists(nowy / "zamkniety" / "stary.csv"));
  fs::permissions(nowy / "zamkniety", fs::perms::owner_all);
  fs::remove_all(baza);
}

// Tables looked up by 1 km cell number must cover the grid, and a header
// must agree with the data: a short table or a wrong count refuses the run
// (code 3, both counts named) instead of giving "no data" with code 0.
TEST_F(Batch, TablesByCellNumberMustCoverTheGridAndMatchTheirHeader) {
  auto bajty = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  auto zapisz = [](const fs::path& p, const std::string& b) { std::ofstream(p, std::ios::binary) << b; };
  auto licznik = [](std::string& b, uint32_t n) {
    for (int i = 0; i < 4; ++i) b[size_t(4 + i)] = char((n >> (8 * i)) & 0xFF);
  };
  struct Przypadek {
    const char* opis;
    const char* tabela;
    bool krotsza;  // one record fewer (else: the header says 0 records)
    std::vector<std::string> opcje;
    std::vector<const char*> fragmenty;
  };
  const std::vector<std::string> gminny = {"--division", "Powiaty", "--all-municipalities"};
  const std::vector<Przypadek> przypadki = {
      {"short CL_INPUT", "CL_INPUT.DBF", true, {"--cl-grid", "EMEP_01"}, {"CL_INPUT.DBF", "88382 rekordów", "88383 komórek"}},
      {"CL_INPUT counting 0", "CL_INPUT.DBF", false, {"--cl-grid", "EMEP_50"}, {"CL_INPUT.DBF", "0 rekordów", "88383"}},
      {"short adm2cl", "adm2cl.DBF", true, gminny, {"adm2cl.DBF", "88382 rekordów"}},
      {"short EMEP_01", "EMEP_01.DBF", true, {"--cl-grid", "EMEP_01"}, {"EMEP_01.DBF", "88382"}},
  };
  for (const Przypadek& p : przypadki) {
    const fs::path plik = dane->data(p.tabela);
    const std::string dobre = bajty(plik);
    std::string zle = dobre;
    const uint32_t n = uint8_t(dobre[4]) | uint8_t(dobre[5]) << 8 | uint8_t(dobre[6]) << 16 | uint32_t(uint8_t(dobre[7])) << 24;
    const size_t naglowek = uint8_t(dobre[8]) | uint8_t(dobre[9]) << 8, rekord = uint8_t(dobre[10]) | uint8_t(dobre[11]) << 8;
    ASSERT_EQ(n, 88383u) << p.tabela;
    if (p.krotsza) {
      licznik(zle, n - 1);
      zle.resize(naglowek + (n - 1) * rekord);
      zle += '\x1a';
    } else {
      licznik(zle, 0);
    }
    zapisz(plik, zle);
    fs::remove_all(out);
    const Wynik w = licz(std::string(p.opcje[0]) == "--division" ? "GMINNY" : "SIATKA", p.opcje);
    zapisz(plik, dobre);
    EXPECT_EQ(w.kod, 3) << p.opis << ": " << w.err;
    for (const char* f : p.fragmenty) EXPECT_NE(w.err.find(f), std::string::npos) << p.opis << ": " << w.err;
    EXPECT_FALSE(fs::exists(out)) << p.opis;
  }
}

// Emissions the arithmetic cannot carry give no infinite or NaN results:
// the run is refused naming the map, the receptor and the emitter. A
// negative emission is refused too, naming the table, record and field.
TEST_F(Batch, NonFiniteResultsAndNegativeEmissionsAreRefused) {
  struct Przypadek {
    std::vector<std::pair<int, const char*>> p1;  // record, text of field P1 (19 characters at most)
    int kod;
    std::vector<const char*> fragmenty;
  };
  const std::vector<Przypadek> przypadki = {
      // The Polish total (also Poland among the European emitters) overflows.
      {{{3, "1e308"}, {4, "1e308"}}, 3, {"nie jest liczbą skończoną", "emitor", "Polska"}},
      // The deposition statistics would show "NAN%".
      {{{3, "1e308"}}, 3, {"nie jest liczbą skończoną", "emitor"}},
      {{{3, "-5"}}, 3, {"ZLE_EMISJE.dbf, rekord 3, pole P1: ujemna emisja -5; emisja nie może być ujemna."}},
  };
  const fs::path plik = dane->root / "SCE" / "PL" / "ZLE_EMISJE.dbf";
  dane->plikSce("ZLE_EMISJE", 0);
  for (const Przypadek& p : przypadki) {
    dane->tabelaSiatkowa(plik, 288.0, 70.0);
    std::string b;
    {
      std::ifstream in(plik, std::ios::binary);
      b.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t naglowek = uint8_t(b[8]) | uint8_t(b[9]) << 8, rekord = uint8_t(b[10]) | uint8_t(b[11]) << 8;
    for (const auto& [r, tekst] : p.p1) {
      std::string pole(19, ' ');
      pole.replace(19 - std::strlen(tekst), std::strlen(tekst), tekst);
      b.replace(naglowek + size_t(r - 1) * rekord + 1 + 11 + 11, 19, pole);  // after the flag, ID_PL, ID_REG_PL
    }
    std::ofstream(plik, std::ios::binary) << b;
    fs::remove_all(out);
    const Wynik w = licz("ZLE_EMISJE", {"--cl-grid", "EMEP_50"});
    const std::string opis = p.p1[0].second;
    EXPECT_EQ(w.kod, p.kod) << opis << ": " << w.err;
    for (const char* f : p.fragmenty) EXPECT_NE(w.err.find(f), std::string::npos) << opis << ": " << w.err;
    EXPECT_EQ(w.err.find("NAN"), std::string::npos) << w.err;
    EXPECT_EQ(w.err.find("inf"), std::string::npos) << w.err;
    EXPECT_EQ(fs::exists(out), p.kod == 0) << opis;
  }
}

// Negative emissions are refused as the emission editor refuses them, in a
// municipality table as in a grid table and its European part, naming the
// table, the first record and field, and how many there are.
TEST_F(Batch, NegativeEmissionsAreRefusedNamingTableRecordAndField) {
  struct Zmiana {
    int rekord;
    const char* pole;
    double wartosc;
  };
  struct Przypadek {
    const char* sce;
    bool gminny;
    std::vector<Zmiana> zmiany;
    std::vector<const char*> fragmenty;
  };
  const std::vector<Przypadek> przypadki = {
      {"UJ_GMINY", true, {{5, "SO2", -7}}, {"UJ_GMINY.dbf, rekord 5, pole SO2: ujemna emisja -7; emisja nie może"}},
      {"UJ_GMINY", true, {{2, "NH3", -1}, {9, "NOX", -3}},
       {"UJ_GMINY.dbf, rekord 9, pole NOX: ujemna emisja -3", "(ujemnych wartości w tabeli: 2)"}},
      {"UJ_SIATKA", false, {{2, "EU_NOX", -0.5}}, {"UJ_SIATKA.dbf, rekord 2, pole EU_NOX: ujemna emisja -0.5"}},
  };
  for (const Przypadek& p : przypadki) {
    const fs::path plik = dane->root / "SCE" / "PL" / (std::string(p.sce) + ".dbf");
    if (p.gminny)
      dane->tabelaGminna(plik);
    else
      dane->tabelaSiatkowa(plik, 288.0, 70.0);
    {
      auto t = DbfTable::open(plik, DbfTable::Mode::ReadWrite);
      for (const Zmiana& z : p.zmiany) t.writeDouble(z.rekord, z.pole, z.wartosc);
      t.commit();
    }
    dane->plikSce(p.sce, p.gminny ? 2 : 0);
    fs::remove_all(out);
    const Wynik w = licz(p.sce, p.gminny ? std::vector<std::string>{"--all-municipalities"} : std::vector<std::string>{});
    EXPECT_EQ(w.kod, 3) << p.sce << ": " << w.err;
    for (const char* f : p.fragmenty) EXPECT_NE(w.err.find(f), std::string::npos) << w.err;
    EXPECT_FALSE(fs::exists(out));
    bezPozostalosci(p.sce);
  }
}

// A municipality scenario reaches the maps through its division: a run whose
// division cannot be laid is refused (code 3) naming the file, in the
// batch's own words; a division named with --division that can be laid runs.
TEST_F(Batch, AMunicipalityRunWithoutItsDivisionIsRefusedNamingTheFile) {
  auto bajty = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  struct Przypadek {
    const char* opis;
    const char* plik;                    // under DATA/PL
    std::optional<std::string> zawartosc;  // nullopt: the file is removed
    std::vector<std::string> opcje;
    int kod;
    std::vector<const char*> fragmenty;
  };
  const std::string mdl = bajty(dane->root / "DATA" / "PL" / "GMINY.MDL").substr(0, 100);
  const std::vector<Przypadek> przypadki = {
      {"a damaged division map", "GMINY.MDL", mdl, {}, 3, {"GMINY.MDL", "Bez podziału administracyjnego"}},
      {"an empty division list", "agr_file.dat", "", {}, 3, {"agr_file.dat", "nie zawiera żadnego podziału"}},
      {"a list without markers", "agr_file.dat", "Gminy\tPL\\GMINY\r\n", {}, 3, {"agr_file.dat"}},
      {"no link table", "GMINY2GRID.DBF", std::nullopt, {}, 3, {"GMINY2GRID.DBF"}},
      {"another division laid", "GMINY.MDL", mdl, {"--division", "Powiaty"}, 0, {"GMINY.MDL"}},
  };
  for (const Przypadek& p : przypadki) {
    const fs::path plik = dane->root / "DATA" / "PL" / p.plik;
    const std::string dobre = bajty(plik);
    if (p.zawartosc)
      std::ofstream(plik, std::ios::binary) << *p.zawartosc;
    else
      fs::remove(plik);
    fs::remove_all(out);
    std::vector<std::string> o = {"--all-municipalities"};
    o.insert(o.end(), p.opcje.begin(), p.opcje.end());
    const Wynik w = licz("GMINNY", o);
    std::ofstream(plik, std::ios::binary) << dobre;
    EXPECT_EQ(w.kod, p.kod) << p.opis << ": " << w.err;
    for (const char* f : p.fragmenty) EXPECT_NE(w.err.find(f), std::string::npos) << p.opis << ": " << w.err;
    EXPECT_EQ(w.err.find("Okno"), std::string::npos) << p.opis << ": " << w.err;
    EXPECT_EQ(fs::exists(out / "map_01_POWIATY.csv"), p.kod == 0) << p.opis;
    bezPozostalosci(p.opis);
  }
}

// A scenario file whose kind byte names no kind is refused naming the .SCE,
// not its emission table (whose fields would be looked for by a kind guessed).
TEST_F(Batch, AScenarioKindByteOfNoKindIsRefusedNamingTheScenarioFile) {
  for (const int rodzaj : {4, 7, 255}) {
    dane->tabelaGminna(dane->root / "SCE" / "PL" / "ZLY_RODZAJ.dbf");
    dane->plikSce("ZLY_RODZAJ", rodzaj);
    const Wynik w = licz("ZLY_RODZAJ");
    EXPECT_EQ(w.kod, 3) << rodzaj << ": " << w.err;
    EXPECT_NE(w.err.find("ZLY_RODZAJ.SCE jest uszkodzony: bajt rodzaju scenariusza"), std::string::npos) << w.err;
    EXPECT_EQ(w.err.find("ID_PL"), std::string::npos) << w.err;
    EXPECT_FALSE(fs::exists(out));
  }
}

// A damaged language file is reported naming its first wrong line; the
// files' labels never come from it (the total row is "Razem" whatever text
// 116 says).
TEST_F(Batch, ALanguageFileReachesNoLabelAndItsDamageIsReported) {
  const fs::path lng = dane->root / "DATA" / "language.lng";
  std::string t;
  for (int i = 1; i <= 235; ++i)
    if (i != 100) t += (i == 116 ? std::string("Inny napis") : "T" + std::to_string(i)) + ";" + std::to_string(i) + ": u\r\n";
  std::ofstream(lng, std::ios::binary) << t;
  const Wynik w = licz("SIATKA");
  fs::remove(lng);
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.err.find("language.lng”, wiersz 100: to tekst 100, a jego uwaga podaje numer 101"), std::string::npos)
      << w.err;
  const auto d = csv(out / "deposition_by_emitter.csv");
  EXPECT_EQ(d.back()[2], "Razem");
}

// A file of the output that cannot be written is named as the user knows it
// (DIR/file, not the hidden directory it is written in), with the cause.
TEST_F(Batch, AFailedWriteNamesTheOutputFileAndTheCause) {
  // Files above 200 kB cannot be written (the 1 km map has about 2 MB).
  const Wynik w = licz("SIATKA", {"--cl-grid", "EMEP_01"}, "trap '' XFSZ; ulimit -f 400; ");
  EXPECT_EQ(w.kod, 3) << w.err;
  EXPECT_NE(w.err.find("Nie można zapisać pliku wyników " + (out / "map_09_EMEP_01.csv").string() +
                       ": plik przekracza dopuszczalny rozmiar."),
            std::string::npos)
      << w.err;
  EXPECT_EQ(w.err.find(".tmp-"), std::string::npos) << w.err;
  EXPECT_FALSE(fs::exists(out));
  bezPozostalosci("write failed");
}

// Every program of the project prints its usage for --help and -h and ends with 0.
TEST(Programy, HelpPrintsTheUsageAndEndsWithZero) {
  for (const char* program : {"tervo-dal", "tervo-dal-batch", "tervo-dal-datagen", "tervo-dal-convert"}) {
    const fs::path p = fs::path(TERVO_BIN_DIR) / program;
    if (!fs::exists(p)) continue;  // not built in this configuration
    for (const char* opcja : {"--help", "-h"}) {
      const std::string wyjscie = fs::temp_directory_path() / ("tervo_help_" + std::to_string(::getpid()));
      const int s = std::system(("'" + p.string() + "' " + opcja + " >'" + wyjscie + "' 2>&1").c_str());
      std::ifstream in(wyjscie);
      const std::string tekst((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      fs::remove(wyjscie);
      EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << program << " " << opcja << ": " << tekst;
      EXPECT_NE(tekst.find("Użycie: " + std::string(program)), std::string::npos) << program << " " << opcja;
    }
  }
}

TEST_F(Batch, WrongArgumentsGiveTheUsageAndCodeTwo) {
  const std::vector<std::vector<std::string>> zle = {
      {},
      {"--scenario", "SIATKA"},
      {"--out", "x"},
      {"--scenario", "SIATKA", "--out", "x", "--cl-grid", "EMEP_10"},
      {"--scenario", "SIATKA", "--out", "x", "--percentile", "7", "--cl-grid", "EMEP_50"},
      {"--scenario", "SIATKA", "--out", "x", "--percentile", "5"},
      {"--scenario", "SIATKA", "--out", "x", "--percentile", "5", "--cl-grid", "EMEP_01"},
      {"--scenario", "SIATKA", "--out", "x", "--unit", "kg"},
      {"--scenario", "SIATKA", "--out", "x", "--bogus"},
      {"--scenario", "--out", "x"},
  };
  for (const auto& a : zle) {
    const Wynik w = uruchom(a);
    EXPECT_EQ(w.kod, 2) << ::testing::PrintToString(a);
    EXPECT_NE(w.err.find("Użycie: tervo-dal-batch"), std::string::npos) << w.err;
    EXPECT_NE(w.err.find("SumPercentileCLmaxS"), std::string::npos) << w.err;
  }
  // Options that do not fit the scenario's kind.
  for (const auto& o : std::vector<std::vector<std::string>>{{"--division", "Gminy"}, {"--all-municipalities"}}) {
    const Wynik w = licz("SIATKA", o);
    EXPECT_EQ(w.kod, 2) << w.err;
    EXPECT_FALSE(fs::exists(out));
  }
  const Wynik w = licz("GMINNY", {"--division", "Nieznany"});
  EXPECT_EQ(w.kod, 2);
  EXPECT_NE(w.err.find("Nieznany"), std::string::npos);
}

TEST_F(Batch, UnreadableScenarioOrTableGivesCodeThreeAndLeavesNothing) {
  Wynik w = licz("NIEMA");
  EXPECT_EQ(w.kod, 3);
  EXPECT_NE(w.err.find("NIEMA.SCE"), std::string::npos) << w.err;
  EXPECT_FALSE(fs::exists(out));

  // A faulty emission table: object number outside the European map.
  dane->tabelaSiatkowa(dane->root / "SCE" / "PL" / "ZLY.dbf", 1, 1);
  {
    auto t = DbfTable::open(dane->root / "SCE" / "PL" / "ZLY.dbf", DbfTable::Mode::ReadWrite);
    t.writeInt(2, 5, 99);
    t.commit();
  }
  dane->plikSce("ZLY", 0);
  fs::create_directories(out);
  { std::ofstream(out / ".tervo-dal-batch") << ""; }  // a directory of an earlier run stays as it was
  { std::ofstream(out / "stary.txt") << "zostaje"; }
  w = licz("ZLY");
  EXPECT_EQ(w.kod, 3);
  EXPECT_NE(w.err.find("ID_EU"), std::string::npos) << w.err;
  EXPECT_NE(w.err.find("rekord 2"), std::string::npos) << w.err;
  // Named by the scenario's table, not by the working copy that is gone.
  EXPECT_NE(w.err.find((fs::path("SCE") / "PL" / "ZLY.dbf").string()), std::string::npos) << w.err;
  EXPECT_EQ(w.err.find("~1_EMIS"), std::string::npos) << w.err;
  size_t ile = 0;
  for (const auto& e : fs::directory_iterator(out)) {
    (void)e;
    ++ile;
  }
  EXPECT_EQ(ile, 2u);
  for (const auto& e : fs::directory_iterator(dane->root))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();

  // A truncated emission table.
  {
    const fs::path zrodlo = dane->root / "SCE" / "PL" / "SIATKA.dbf";
    std::ifstream in(zrodlo, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    b.resize(b.size() / 2);
    std::ofstream(dane->root / "SCE" / "PL" / "POLOWA.dbf", std::ios::binary) << b;
  }
  dane->plikSce("POLOWA", 0);
  fs::remove_all(out);
  w = licz("POLOWA");
  EXPECT_EQ(w.kod, 3);
  EXPECT_NE(w.err.find("POLOWA.dbf"), std::string::npos) << w.err;
  EXPECT_EQ(w.err.find("~1_EMIS"), std::string::npos) << w.err;
  EXPECT_FALSE(fs::exists(out));

  // A missing reference table.
  fs::rename(dane->data("CL_INPUT.DBF"), dane->data("CL_INPUT.bak"));
  fs::remove_all(out);
  w = licz("SIATKA", {"--cl-grid", "EMEP_01"});
  fs::rename(dane->data("CL_INPUT.bak"), dane->data("CL_INPUT.DBF"));
  EXPECT_EQ(w.kod, 3);
  EXPECT_NE(w.err.find("CL_INPUT"), std::string::npos) << w.err;
  EXPECT_FALSE(fs::exists(out));
}

// ------------------------------------------------------------ delivered results

constexpr double ND = -1001001;

bool blisko(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// No value of any map is near -1,000,000 without being the no-data marker.
void bezFalszywychBrakow(const fs::path& out, const std::string& n) {
  for (const auto& e : fs::directory_iterator(out)) {
    const std::string f = e.path().filename().string();
    if (f.rfind("map_", 0) != 0) continue;
    for (const auto& [o, x] : mapa(e.path()))
      if (x < -900000 && x != ND) ADD_FAILURE() << n << " " << f << " obiekt " << o << ": " << x;
  }
}

// On the 1 km grid: class 0 (kind 18) exactly where EX(AC) (kind 13) is 0,
// EXproc (kind 17) 100 there and 0 elsewhere.
void klasyZgodneZPrzekroczeniem(const fs::path& out, const std::string& n) {
  const auto ac = mapa(out / "map_13_EMEP_01.csv"), proc = mapa(out / "map_17_EMEP_01.csv"),
             reg = mapa(out / "map_18_EMEP_01.csv");
  int przekroczone = 0;
  for (const auto& [o, x] : ac) {
    if (x == ND) continue;
    przekroczone += x > 0;
    EXPECT_EQ(reg.at(o) == 0, x <= 0) << n << " komórka " << o << ": EX(AC) " << x << ", klasa " << reg.at(o);
    EXPECT_EQ(proc.at(o), x <= 0 ? 100 : 0) << n << " komórka " << o;
  }
  EXPECT_GT(przekroczone, 0) << n;
}

// The European emitter "Polska" is the Polish total, in SO2, NOx, NH3 mass.
void polskaWEuropie(const fs::path& out, const std::string& n) {
  const auto e = csv(out / "emissions_by_emitter.csv");
  ASSERT_EQ(e.size(), 23u) << n;
  const double udzial[3] = {0.5, 0.30434782608695654, 0.8235294117647058};
  for (int s = 0; s < 3; ++s) {
    double t = 0;
    for (size_t r = 12; r < 23; ++r) t += liczba(e[r][size_t(3 + s)]);
    EXPECT_NEAR(liczba(e[5][size_t(3 + s)]), t / udzial[s], 1e-9 * t) << n << " " << s;
  }
}

// Every unit value of the voivodeships is the plain mean of its cells: the
// 1 km cells of adm2cl for kinds 9..17 (kind 18 the highest class), the 50 km
// cells of the link table for the deposition and the concentrations.
void srednieJednostek(const fs::path& bin, const fs::path& out, const std::string& n) {
  auto a = DbfTable::open(bin / "DATA" / "adm2cl.DBF");
  const int fW = a.requireField("ID_WOJEW");
  std::vector<int> woj(size_t(a.recordCount()) + 1);
  for (int r = 1; r <= a.recordCount(); ++r) woj[size_t(r)] = int(a.readInt(r, fW));
  for (int k = 9; k <= 18; ++k) {
    const auto km = mapa(out / ("map_" + std::to_string(k) + "_EMEP_01.csv"));
    const auto test = mapa(out / (k <= 12 ? "map_09_EMEP_01.csv" : "map_13_EMEP_01.csv"));
    const auto jedn = mapa(out / ("map_" + std::to_string(k) + "_WOJEW.csv"));
    std::map<int, double> suma;
    std::map<int, int> ile;
    for (const auto& [c, x] : km) {
      if (test.at(c) == ND) continue;
      double& sm = suma[woj[size_t(c)]];
      sm = k == 18 ? std::max(ile[woj[size_t(c)]] ? sm : -1.0, x) : sm + x;
      ++ile[woj[size_t(c)]];
    }
    for (const auto& [u, x] : jedn) {
      if (!ile.count(u)) {
        EXPECT_EQ(x, ND) << n << " kind " << k << " unit " << u;
        continue;
      }
      EXPECT_TRUE(blisko(x, k == 18 ? suma[u] : suma[u] / ile[u])) << n << " kind " << k << " unit " << u << ": " << x;
    }
  }
  auto p = DbfTable::open(bin / "DATA" / "PL" / "WOJEW2GRID.DBF");
  const int fId = p.requireField("ID"), fC = p.requireField("ID_EMEP50");
  std::map<int, std::set<int>> komorki;
  for (int r = 1; r <= p.recordCount(); ++r) komorki[int(p.readInt(r, fId))].insert(int(p.readInt(r, fC)));
  const auto g5 = mapa(out / "map_05_EMEP_50.csv");
  for (int k : {5, 6, 7, 8, 30, 31, 32}) {
    const auto g = mapa(out / ("map_" + std::to_string(k) + "_EMEP_50.csv"));
    const auto jedn = mapa(out / ("map_" + std::to_string(k) + "_WOJEW.csv"));
    for (const auto& [u, x] : jedn) {
      double sm = 0;
      int ile = 0;
      for (int c : komorki[u]) {
        if (g.at(c) == ND || (k <= 8 && !(g5.at(c) >= 0))) continue;
        sm += g.at(c);
        ++ile;
      }
      EXPECT_TRUE(ile > 0 ? blisko(x, sm / ile) : x == ND) << n << " kind " << k << " unit " << u << ": " << x;
    }
  }
}

// The delivered data set: every scenario with the default settings and with
// every option, checked for complete and consistent output.
TEST(BatchDostarczone, EveryDeliveredScenarioWithEveryOption) {
  const fs::path bin(TERVO_BIN_DIR);
  if (!fs::exists(Program) || !fs::exists(bin / "DATA" / "EMEP_50.MDL") || !fs::exists(bin / "SCE" / "PL"))
    GTEST_SKIP() << "brak dostarczonego zbioru danych w " << bin;
  std::vector<std::string> sce;
  for (const auto& e : fs::directory_iterator(bin / "SCE" / "PL"))
    if (e.path().extension() == ".SCE" || e.path().extension() == ".sce") sce.push_back(e.path().stem().string());
  ASSERT_FALSE(sce.empty());
  const fs::path out = fs::temp_directory_path() / ("tervo_batch_dost_" + std::to_string(::getpid()));
  for (const auto& n : sce) {
    fs::remove_all(out);
    Wynik w = uruchom({"--scenario", n, "--out", out.string()});
    ASSERT_EQ(w.kod, 0) << n << ": " << w.err;
    const auto m5 = csv(out / "map_05_EMEP_50.csv");
    ASSERT_EQ(m5.size(), 271u) << n;
    const auto e = csv(out / "emissions_by_emitter.csv");
    ASSERT_EQ(e.size(), 23u) << n;
    const bool gminny = fs::exists(out / "map_01_GMINY.csv");
    fs::remove_all(out);
    std::vector<std::string> a = {"--scenario", n,      "--out",  out.string(), "--cl-grid", "EMEP_01",
                                  "--unit",     "mol",  "--cl-parameters", "--monitoring"};
    if (gminny) a.push_back("--all-municipalities");
    w = uruchom(a);
    ASSERT_EQ(w.kod, 0) << n << ": " << w.err;
    const auto ex = csv(out / "exceedance_summary.csv");
    ASSERT_EQ(ex.size(), 13u) << n;
    fs::remove_all(out);
    a = {"--scenario", n, "--out", out.string(), "--cl-grid", "EMEP_50", "--percentile", "50", "--national"};
    if (gminny) a.push_back("--all-municipalities");
    w = uruchom(a);
    ASSERT_EQ(w.kod, 0) << n << ": " << w.err;
    EXPECT_TRUE(fs::exists(out / "map_17_EMEP_50.csv")) << n;
    // "Depozycja Krajowa": the Polish sources give every Polish cell its concentration.
    for (const char* k : {"26", "27", "28"})
      for (const auto& [o, x] : mapa(out / ("map_" + std::string(k) + "_EMEP_50.csv")))
        if (x != ND) {
          EXPECT_GT(x, 0.0) << n << " map " << k << " cell " << o;
        }
    bezFalszywychBrakow(out, n);
    polskaWEuropie(out, n);

    // The 1 km grid: classes, Poland among the European emitters, the units.
    fs::remove_all(out);
    a = {"--scenario", n, "--out", out.string(), "--cl-grid", "EMEP_01"};
    if (gminny) a.insert(a.end(), {"--all-municipalities", "--division", "Województwa"});
    w = uruchom(a);
    ASSERT_EQ(w.kod, 0) << n << ": " << w.err;
    klasyZgodneZPrzekroczeniem(out, n);
    polskaWEuropie(out, n);
    bezFalszywychBrakow(out, n);
    if (gminny) srednieJednostek(bin, out, n);
    if (gminny) {
      fs::remove_all(out);
      w = uruchom({"--scenario", n, "--out", out.string(), "--division", "Powiaty", "--all-municipalities",
                   "--cl-grid", "EMEP_50"});
      EXPECT_EQ(w.kod, 0) << n << ": " << w.err;
    }
  }
  fs::remove_all(out);
}

// ------------------------------------------------------------ variant sweeps


void zapiszTekst(const fs::path& p, const std::string& t) {
  std::ofstream f(p, std::ios::binary);
  f << t;
}

// The figures of a batch run as a sweep row names them.
std::map<std::string, std::string> figuryBatch(const fs::path& out) {
  std::map<std::string, std::string> w;
  const auto d = csv(out / "deposition_by_emitter.csv");
  w["dep_S_kt"] = d.back()[3];
  w["dep_N_kt"] = d.back()[4];
  // Polish emitters in emitter order, as the statistics add them.
  std::map<int, double> pl;
  for (size_t i = 1; i + 1 < d.size(); ++i)
    if (d[i][0] == "2") pl[int(liczba(d[i][1]))] = liczba(d[i][3]);
  double kraj = 0;
  for (const auto& [e, s] : pl) kraj += s;
  const double s = liczba(d.back()[3]);
  char b[32];
  w["domestic_S_share"] = std::string(b, std::to_chars(b, b + sizeof b, s > 0 ? kraj / s : 0.0).ptr);
  for (const auto& r : csv(out / "exceedance_summary.csv")) {
    if (r[0] == "UnprotectedAcidification") w["exceeded_acidity_cells"] = r[1];
    if (r[0] == "UnprotectedEutrophication") w["exceeded_nutrient_cells"] = r[1];
    if (r[0] == "SumEXAC") w["sum_ex_acidity"] = r[1];
    if (r[0] == "SumEXnutN") w["sum_ex_nutrient"] = r[1];
  }
  return w;
}

// sweep.csv as variant -> column -> text.
std::map<std::string, std::map<std::string, std::string>> wynikiSweep(const fs::path& out) {
  const auto w = csv(out / "sweep.csv");
  std::map<std::string, std::map<std::string, std::string>> m;
  for (size_t r = 1; r < w.size(); ++r)
    for (size_t c = 1; c < w[0].size() && c < w[r].size(); ++c) m[w[r][0]][w[0][c]] = w[r][c];
  return m;
}

TEST_F(Batch, SweepOfTheScenarioItselfReproducesTheBatchRunExactly) {
  struct Przypadek {
    const char* sce;
    std::vector<std::string> opcje;
  };
  const Przypadek przypadki[] = {
      {"GMINNY", {"--cl-grid", "EMEP_01", "--all-municipalities"}},
      {"GMINNY", {"--cl-grid", "EMEP_50", "--percentile", "75", "--all-municipalities", "--national"}},
      {"SIATKA", {"--cl-grid", "EMEP_01"}},
      {"SIATKA", {"--cl-grid", "EMEP_50", "--national"}},
  };
  const fs::path plik = dane->root / "base.csv";
  zapiszTekst(plik, "variant,target,so2,nox,nh3\r\nbase,ALL,1,1,1\r\n");
  const fs::path katalog = out;
  for (const auto& p : przypadki) {
    std::string opis = p.sce;
    for (const auto& o : p.opcje) opis += " " + o;
    out = katalog / "batch";
    ASSERT_EQ(licz(p.sce, p.opcje).kod, 0) << opis;
    const auto oczekiwane = figuryBatch(out);
    out = katalog / "sweep";
    std::vector<std::string> o = p.opcje;
    o.insert(o.end(), {"--sweep", plik.string(), "--jobs", "2"});
    const Wynik w = licz(p.sce, o);
    ASSERT_EQ(w.kod, 0) << opis << ": " << w.err;
    const auto s = wynikiSweep(out);
    ASSERT_EQ(s.size(), 1u) << opis;
    EXPECT_EQ(s.at("base"), oczekiwane) << opis;
    EXPECT_NE(oczekiwane.at("dep_S_kt"), "0") << opis;
    fs::remove_all(katalog);
  }
}

TEST_F(Batch, SweepFactorsMultiplyTheirTargets) {
  // Voivodeship 1 holds municipalities 1..15; municipality 0 is the rest of Poland.
  std::string gminy;
  for (int g = 1; g <= 15; ++g) gminy += "gminy,GMINA:" + std::to_string(g) + ",0,0,0\n";
  const fs::path plik = dane->root / "czynniki.csv";
  zapiszTekst(plik, "\xEF\xBB\xBFvariant,target,so2,nox,nh3\n"
                    "base,ALL,1,1,1\n"
                    "\"half, all\",ALL,0.5,0.5,0.5\n"
                    "zero,ALL,0,0,0\n"
                    "pl twice,PL:0,0.5,1,1\n"
                    "pl twice,pl:0,0.5,1,1\n"
                    "pl once,PL:0,0.25,1,1\n"
                    "woj,WOJ:1,0,0,0\n" +
                        gminy +
                    "eu,EU:2,0,0,0\n"
                    "\n"
                    "nox,ALL,1,2,1\n");
  ASSERT_EQ(licz("GMINNY", {"--cl-grid", "EMEP_01", "--all-municipalities", "--sweep", plik.string()}).kod, 0);
  const auto w = csv(out / "sweep.csv");
  ASSERT_EQ(w.size(), 10u);
  EXPECT_EQ(w[0], (std::vector<std::string>{"variant", "dep_S_kt", "dep_N_kt", "domestic_S_share",
                                            "exceeded_acidity_cells", "exceeded_nutrient_cells", "sum_ex_acidity",
                                            "sum_ex_nutrient"}));
  const std::vector<std::string> kolejnosc = {"base", "half, all", "zero", "pl twice", "pl once",
                                              "woj",  "gminy",     "eu",   "nox"};
  for (size_t i = 0; i < kolejnosc.size(); ++i) EXPECT_EQ(w[i + 1][0], kolejnosc[i]);
  const auto s = wynikiSweep(out);
  auto x = [&](const char* v, const char* k) { return liczba(s.at(v).at(k)); };
  // Halving every emission halves the deposition exactly; the share stays.
  EXPECT_EQ(x("half, all", "dep_S_kt"), x("base", "dep_S_kt") / 2);
  EXPECT_EQ(x("half, all", "dep_N_kt"), x("base", "dep_N_kt") / 2);
  EXPECT_EQ(x("half, all", "domestic_S_share"), x("base", "domestic_S_share"));
  EXPECT_LE(x("half, all", "exceeded_acidity_cells"), x("base", "exceeded_acidity_cells"));
  EXPECT_EQ(x("zero", "dep_S_kt"), 0);
  EXPECT_EQ(x("zero", "domestic_S_share"), 0);
  EXPECT_EQ(x("zero", "sum_ex_acidity"), 0);
  // Overlapping rows multiply; a voivodeship is its municipalities.
  EXPECT_EQ(s.at("pl twice"), s.at("pl once"));
  EXPECT_LT(x("pl once", "dep_S_kt"), x("base", "dep_S_kt"));
  EXPECT_EQ(x("pl once", "dep_N_kt"), x("base", "dep_N_kt"));
  EXPECT_EQ(s.at("woj"), s.at("gminy"));
  EXPECT_LT(x("woj", "domestic_S_share"), x("base", "domestic_S_share"));
  // A European emitter lowers the European part only.
  EXPECT_LT(x("eu", "dep_S_kt"), x("base", "dep_S_kt"));
  EXPECT_GT(x("eu", "domestic_S_share"), x("base", "domestic_S_share"));
  EXPECT_EQ(x("nox", "dep_S_kt"), x("base", "dep_S_kt"));
  EXPECT_GT(x("nox", "dep_N_kt"), x("base", "dep_N_kt"));
  EXPECT_GE(x("nox", "exceeded_nutrient_cells"), x("base", "exceeded_nutrient_cells"));

  // Threads change nothing.
  const fs::path jeden = out;
  std::ifstream a(jeden / "sweep.csv");
  const std::string t1((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
  out = dane->root / "wyniki_sweep_watki";
  fs::remove_all(out);
  ASSERT_EQ(licz("GMINNY", {"--cl-grid", "EMEP_01", "--all-municipalities", "--sweep", plik.string(), "--jobs", "5"})
                .kod,
            0);
  std::ifstream b(out / "sweep.csv");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>()), t1);
}

TEST_F(Batch, SweepRefusesBadRowsWithTheirRowNumberBeforeAnythingRuns) {
  std::string duzy = "a,ALL,1,1,1\n";
  for (int i = 0; i < 60; ++i) duzy += "duży,ALL,1000000,1000000,1000000\n";
  struct Przypadek {
    const char* sce;
    const char* wiersze;  // after the header line
    const char* oczekiwane;
  };
  const Przypadek przypadki[] = {
      {"GMINNY", "a,ALL,1,1,1\na,EU:4,1,1,1\n", "wiersz 3: nieznany emitor europejski EU:4"},
      {"GMINNY", "a,EU:11,1,1,1\n", "wiersz 2: nieznany emitor europejski EU:11"},
      {"GMINNY", "a,PL:12,1,1,1\n", "wiersz 2: nieznany emitor krajowy PL:12"},
      {"GMINNY", "a,WOJ:9,1,1,1\n", "wiersz 2: nie ma województwa o ID 9"},
      {"GMINNY", "a,GMINA:99,1,1,1\n", "wiersz 2: scenariusz nie ma gminy o ID_GMINY 99"},
      {"SIATKA", "a,WOJ:1,1,1,1\n", "wiersz 2: WOJ:1 dotyczy tylko scenariuszy gminnych"},
      {"GMINNY", "a,ALL,1,-0.5,1\n", "wiersz 2: czynnik nox \"-0.5\" nie jest liczbą nieujemną"},
      {"GMINNY", "a,ALL,1,1,x\n", "wiersz 2: czynnik nh3 \"x\""},
      {"GMINNY", "a,ALL,1,1,\n", "wiersz 2: czynnik nh3 \"\""},
      {"GMINNY", "a,ALL,1,1,nan\n", "wiersz 2: czynnik nh3"},
      {"GMINNY", "a,XX:1,1,1,1\n", "wiersz 2: nieznany cel \"XX:1\""},
      {"GMINNY", "a,PL:,1,1,1\n", "wiersz 2: nieznany cel \"PL:\""},
      {"GMINNY", "a,ALL,1,1\n", "wiersz 2: oczekiwano 5 pól"},
      {"GMINNY", ",ALL,1,1,1\n", "wiersz 2: brak nazwy wariantu"},
      {"GMINNY", "\"a,ALL,1,1,1\n", "wiersz 2: niezamknięty cudzysłów"},
      {"GMINNY", "a,ALL,1,1,1\nb,ALL,1,1,1\na,ALL,1,1,1\n", "wiersz 4: wariant \"a\" wraca po innym wariancie"},
      {"GMINNY", "", "nie ma żadnego wariantu"},
      // Factors within the bound whose product leaves the arithmetic: refused, not written as inf or nan.
      {"GMINNY", duzy.c_str(), "wiersz 3: wariant „duży” daje wyniki, które nie są liczbami skończonymi"},
  };
  const fs::path plik = dane->root / "zle.csv";
  for (const auto& p : przypadki) {
    zapiszTekst(plik, std::string("variant,target,so2,nox,nh3\n") + p.wiersze);
    fs::remove_all(out);
    std::vector<std::string> o = {"--cl-grid", "EMEP_01", "--sweep", plik.string()};
    if (std::string(p.sce) == "GMINNY") o.push_back("--all-municipalities");
    const Wynik w = licz(p.sce, o);
    EXPECT_EQ(w.kod, 3) << p.wiersze;
    EXPECT_NE(w.err.find(plik.string()), std::string::npos) << w.err;
    EXPECT_NE(w.err.find(p.oczekiwane), std::string::npos) << p.wiersze << " -> " << w.err;
    EXPECT_FALSE(fs::exists(out)) << p.wiersze;
  }
  zapiszTekst(plik, "name,target,so2,nox,nh3\na,ALL,1,1,1\n");
  Wynik w = licz("GMINNY", {"--cl-grid", "EMEP_01", "--sweep", plik.string()});
  EXPECT_EQ(w.kod, 3);
  EXPECT_NE(w.err.find("wiersz 1: nagłówek musi brzmieć variant,target,so2,nox,nh3"), std::string::npos) << w.err;
  w = licz("GMINNY", {"--cl-grid", "EMEP_01", "--sweep", (dane->root / "brak.csv").string()});
  EXPECT_EQ(w.kod, 3);
  EXPECT_NE(w.err.find("brak.csv"), std::string::npos) << w.err;

  // Wrong arguments.
  zapiszTekst(plik, "variant,target,so2,nox,nh3\na,ALL,1,1,1\n");
  const std::vector<std::vector<std::string>> zleArgumenty = {
      {"--sweep", plik.string()},
      {"--cl-grid", "EMEP_01", "--jobs", "2"},
      {"--cl-grid", "EMEP_01", "--sweep", plik.string(), "--jobs", "0"},
      {"--cl-grid", "EMEP_01", "--sweep", plik.string(), "--monitoring"},
  };
  for (const auto& a : zleArgumenty) {
    w = licz("GMINNY", a);
    EXPECT_EQ(w.kod, 2) << a[0] << " " << a[1];
    EXPECT_FALSE(fs::exists(out));
  }
}

// The delivered municipality scenario: its base variant is its batch run.
TEST(BatchDostarczone, SweepOfGminy2000ReproducesItsBatchRun) {
  const fs::path bin(TERVO_BIN_DIR);
  if (!fs::exists(Program) || !fs::exists(bin / "SCE" / "PL" / "GMINY_2000.SCE"))
    GTEST_SKIP() << "brak dostarczonego zbioru danych w " << bin;
  const fs::path kat = fs::temp_directory_path() / ("tervo_sweep_dost_" + std::to_string(::getpid()));
  fs::remove_all(kat);
  fs::create_directories(kat);
  zapiszTekst(kat / "v.csv", "variant,target,so2,nox,nh3\nbase,ALL,1,1,1\nwoj,WOJ:1,0.5,0.5,0.5\n");
  const std::vector<std::string> a = {"--scenario", "GMINY_2000", "--cl-grid", "EMEP_01", "--all-municipalities"};
  auto z = [&](std::vector<std::string> dalej) {
    std::vector<std::string> w = a;
    w.insert(w.end(), dalej.begin(), dalej.end());
    return uruchom(w);
  };
  ASSERT_EQ(z({"--out", (kat / "batch").string()}).kod, 0);
  const Wynik w = z({"--out", (kat / "sweep").string(), "--sweep", (kat / "v.csv").string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  const auto s = wynikiSweep(kat / "sweep");
  EXPECT_EQ(s.at("base"), figuryBatch(kat / "batch"));
  EXPECT_LT(liczba(s.at("woj").at("dep_S_kt")), liczba(s.at("base").at("dep_S_kt")));
  fs::remove_all(kat);
}

// ------------------------------------------------------------ comparisons and edits

// The --edit figures of a run equal those of the same rows as a sweep
// variant; the one place where they are compared.
void figuryJakWariantu(const std::map<std::string, std::string>& wariant, const fs::path& edycja,
                       const std::string& opis) {
  EXPECT_EQ(wariant, figuryBatch(edycja)) << opis;
}

// A run with the Polish SO2 halved against its reference: the S deposition
// of every one of the `komorek` cells with data falls, no acidity
// exceedance of a 1 km cell rises, at least `nizszych` fall.
void obnizaDepozycjeSiarki(const fs::path& out, int komorek, int nizszych, const std::string& n) {
  const auto s = csv(out / "diff_map_05_EMEP_50.csv");
  int zData = 0;
  for (size_t r = 1; r < s.size(); ++r)
    if (liczba(s[r][2]) != ND) {
      EXPECT_LT(liczba(s[r][3]), 0) << n << " komórka " << s[r][0];
      ++zData;
    }
  EXPECT_EQ(zData, komorek) << n;
  const auto ex = csv(out / "diff_map_13_EMEP_01.csv");
  ASSERT_EQ(ex.size(), size_t(LiczbaKomorek1x1) + 1) << n;
  int nizsze = 0;
  for (size_t r = 1; r < ex.size(); ++r) {
    const double d = liczba(ex[r][3]);
    ASSERT_TRUE(d <= 0 || d == ND) << n << " komórka 1 km " << ex[r][0] << ": " << d;
    nizsze += d < 0 && d != ND;
  }
  EXPECT_GE(nizsze, nizszych) << n;
}

// The small set with a scenario of each year and municipalities that overlap
// two 50 km cells each (cells 58..67 are shared by two municipalities).
class Porownania : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!fs::exists(Program)) return;
    dane = new MiniDane("porownania");
    dane->podzialyIKomorki1km(true);
    for (const char* n : {"GMINNY", "GMINNY_2010"}) {
      dane->tabelaGminna(dane->root / "SCE" / "PL" / (std::string(n) + ".dbf"));
      dane->plikSce(n, 2);
    }
    dane->tabelaSiatkowa(dane->root / "SCE" / "PL" / "SIATKA.dbf", 288.0, 70.0);
    dane->plikSce("SIATKA", 0);
    auto t = DbfTable::create(dane->data("PL/GMINY2GRID.DBF"), {FieldDef::integer("ID"), FieldDef::integer("ID_EMEP50"),
                                                               FieldDef::floating("AREA_KM2", 12, 4)});
    for (int i = 1; i <= IleGmin; ++i)
      for (const auto& [c, a] : pary(i)) {
        const int r = t.append();
        t.writeInt(r, 0, i);
        t.writeInt(r, 1, c);
        t.writeDouble(r, 2, a);
      }
    t.commit();
    // Emissions tripled, so about half of the critical loads of acidity are exceeded.
    zapiszTekst(dane->root / "razy3.csv", "target,so2,nox,nh3\nALL,3,3,3\n");
  }
  static void TearDownTestSuite() {
    delete dane;
    dane = nullptr;
  }
  // The cells of municipality i with the areas it shares with them.
  static std::vector<std::pair<int, double>> pary(int i) {
    return {{komorkaGminy(i), 400.0 + 20 * i}, {komorkaGminy(i) + Kolumn, 100.0 + 10 * i}};
  }
  void SetUp() override {
    if (!fs::exists(Program)) GTEST_SKIP() << "brak programu " << Program;
  }
  fs::path katalog(const std::string& n) const { return dane->root / ("wyniki_" + n); }
  Wynik licz(const std::string& sce, const fs::path& out, std::vector<std::string> opcje) {
    fs::remove_all(out);
    std::vector<std::string> a = {"--home", dane->root.string(), "--scenario", sce, "--out", out.string()};
    a.insert(a.end(), opcje.begin(), opcje.end());
    return uruchom(a);
  }
  static MiniDane* dane;
};
MiniDane* Porownania::dane = nullptr;

TEST_F(Porownania, TheDifferencesAreThoseOfTwoPlainRunsBitForBit) {
  struct Przypadek {
    const char* a;
    const char* b;
    std::vector<std::string> opcje;
  };
  const Przypadek przypadki[] = {
      {"GMINNY", "GMINNY", {"--all-municipalities", "--cl-grid", "EMEP_01"}},
      {"GMINNY", "GMINNY_2010", {"--all-municipalities", "--cl-grid", "EMEP_50", "--percentile", "25", "--unit", "mol"}},
      {"GMINNY_2010", "GMINNY", {"--all-municipalities", "--division", "Powiaty", "--national", "--monitoring"}},
  };
  for (const auto& p : przypadki) {
    std::string opis = std::string(p.a) + " / " + p.b;
    for (const auto& o : p.opcje) opis += " " + o;
    SCOPED_TRACE(opis);
    std::vector<std::string> zEdycja = p.opcje;
    zEdycja.insert(zEdycja.end(), {"--edit", (dane->root / "razy3.csv").string()});
    ASSERT_EQ(licz(p.a, katalog("a"), zEdycja).kod, 0);
    ASSERT_EQ(licz(p.b, katalog("b"), p.opcje).kod, 0);
    std::vector<std::string> porownanie = zEdycja;
    porownanie.insert(porownanie.end(), {"--compare-to", p.b});
    const Wynik w = licz(p.a, katalog("ab"), porownanie);
    ASSERT_EQ(w.kod, 0) << w.err;
    int plikow = 0;
    for (const auto& e : fs::directory_iterator(katalog("a"))) {
      const std::string f = e.path().filename().string();
      if (f.rfind("map_", 0) != 0) continue;
      // A's own files are those of its plain run.
      std::ifstream x(e.path()), y(katalog("ab") / f);
      ASSERT_EQ(std::string(std::istreambuf_iterator<char>(x), {}), std::string(std::istreambuf_iterator<char>(y), {}))
          << f;
      if (!fs::exists(katalog("b") / f)) continue;
      const auto a = csv(e.path()), b = csv(katalog("b") / f), d = csv(katalog("ab") / ("diff_" + f));
      ASSERT_EQ(d.size(), a.size()) << f;
      EXPECT_EQ(d[0], (std::vector<std::string>{"object", "value", "reference", "delta", "delta_percent"}));
      for (size_t r = 1; r < d.size(); ++r) {
        const double va = liczba(a[r][1]), vb = liczba(b[r][1]);
        ASSERT_EQ(d[r][0], a[r][0]) << f;
        ASSERT_EQ(liczba(d[r][1]), va) << f << " " << r;
        ASSERT_EQ(liczba(d[r][2]), vb) << f << " " << r;
        const bool brak = va == ND || vb == ND;
        ASSERT_EQ(liczba(d[r][3]), brak ? ND : va - vb) << f << " " << r;
        ASSERT_EQ(liczba(d[r][4]), brak || (vb == 0 && va != 0) ? ND : vb == 0 ? 0 : 100.0 * (va - vb) / vb)
            << f << " " << r;
      }
      ++plikow;
    }
    EXPECT_GT(plikow, 25);
    const auto c = csv(katalog("ab") / "comparison.csv");
    ASSERT_GT(c.size(), 3u);
    EXPECT_EQ(c[0][0].rfind("# Porównanie: " + std::string(p.a) + " (value) ze scenariuszem " + p.b, 0), 0u);
    EXPECT_EQ(c[2], (std::vector<std::string>{"unit_kind", "unit_id", "unit_name", "indicator", "value", "reference",
                                              "delta", "delta_percent", "unit"}));
    EXPECT_EQ(c[3][0], "POLSKA");
  }
}

TEST_F(Porownania, AnEditGivesTheFiguresOfTheSameRowsAsASweepVariant) {
  const std::string wiersze = "PL:0,0.5,1,1\nWOJ:1,0.7,0.8,0.9\nGMINA:17,0,2,1\nEU:2,0.9,0.9,0.9\nALL,1.5,1,1.25\n";
  zapiszTekst(dane->root / "edycja.csv", "target,so2,nox,nh3\r\n" + wiersze);
  std::string wariant;
  for (size_t i = 0, k; i < wiersze.size(); i = k + 1) {
    k = wiersze.find('\n', i);
    wariant += "w," + wiersze.substr(i, k - i) + "\n";
  }
  zapiszTekst(dane->root / "wariant.csv", "variant,target,so2,nox,nh3\nbase,ALL,1,1,1\n" + wariant);
  for (const char* siatka : {"EMEP_01", "EMEP_50"}) {
    const std::vector<std::string> o = {"--all-municipalities", "--cl-grid", siatka};
    std::vector<std::string> e = o, s = o;
    e.insert(e.end(), {"--edit", (dane->root / "edycja.csv").string()});
    s.insert(s.end(), {"--sweep", (dane->root / "wariant.csv").string()});
    ASSERT_EQ(licz("GMINNY", katalog("edycja"), e).kod, 0);
    ASSERT_EQ(licz("GMINNY", katalog("sweep"), s).kod, 0);
    const auto sweep = wynikiSweep(katalog("sweep"));
    figuryJakWariantu(sweep.at("w"), katalog("edycja"), siatka);
    EXPECT_NE(sweep.at("w"), sweep.at("base")) << siatka;
  }
  // A grid scenario: Polish emitters and European regions.
  zapiszTekst(dane->root / "edycja.csv", "target,so2,nox,nh3\nPL:3,0.2,1,1\nEU:5,0,0.5,1\nALL,2,2,2\n");
  zapiszTekst(dane->root / "wariant.csv", "variant,target,so2,nox,nh3\nw,PL:3,0.2,1,1\nw,EU:5,0,0.5,1\nw,ALL,2,2,2\n");
  ASSERT_EQ(licz("SIATKA", katalog("edycja"), {"--cl-grid", "EMEP_01", "--edit", (dane->root / "edycja.csv").string()})
                .kod,
            0);
  ASSERT_EQ(licz("SIATKA", katalog("sweep"), {"--cl-grid", "EMEP_01", "--sweep", (dane->root / "wariant.csv").string()})
                .kod,
            0);
  figuryJakWariantu(wynikiSweep(katalog("sweep")).at("w"), katalog("edycja"), "SIATKA");
}

TEST_F(Porownania, HalvingThePolishSulphurLowersTheDepositionOfEveryCell) {
  // The small set's critical loads are not exceeded: the delivered set's test counts the falls.
  std::string t = "target,so2,nox,nh3\n";
  for (int e = 0; e <= 10; ++e) t += "PL:" + std::to_string(e) + ",0.5,1,1\n";
  zapiszTekst(dane->root / "polowa.csv", t);
  const fs::path out = katalog("polowa");
  ASSERT_EQ(licz("GMINNY", out,
                 {"--all-municipalities", "--cl-grid", "EMEP_01", "--edit", (dane->root / "polowa.csv").string(),
                  "--compare-to", "GMINNY"})
                .kod,
            0);
  obnizaDepozycjeSiarki(out, polskieKomorki(), 0, "GMINNY");
}

TEST_F(Porownania, UnitsOnThe50kmGridTakeTheAreaWeightedMeanOfTheirCells) {
  ASSERT_EQ(licz("GMINNY", katalog("50"), {"--all-municipalities", "--cl-grid", "EMEP_50", "--percentile", "5"}).kod, 0);
  ASSERT_EQ(licz("GMINNY", katalog("01"), {"--all-municipalities", "--cl-grid", "EMEP_01"}).kod, 0);
  const auto g50 = mapa(katalog("50") / "map_09_GMINY.csv"), g01 = mapa(katalog("01") / "map_09_GMINY.csv");
  EXPECT_NE(g50, g01);
  const auto komorki = mapa(katalog("50") / "map_09_EMEP_50.csv");
  ASSERT_EQ(g50.size(), size_t(IleGmin));
  for (int i = 1; i <= IleGmin; ++i) {
    double suma = 0, wagi = 0;
    for (const auto& [c, a] : pary(i))
      if (komorki.at(c) != ND) {
        suma += a * komorki.at(c);
        wagi += a;
      }
    EXPECT_DOUBLE_EQ(g50.at(i), suma / wagi) << i;
  }
}

TEST_F(Porownania, RefusalsComeBeforeAnythingIsWritten) {
  zapiszTekst(dane->root / "zla.csv", "target,so2,nox,nh3\nALL,1,1,1\nGMINA:99,1,1,1\n");
  zapiszTekst(dane->root / "dobra.csv", "target,so2,nox,nh3\nALL,1,1,1\n");
  const std::string zla = (dane->root / "zla.csv").string(), dobra = (dane->root / "dobra.csv").string();
  struct Przypadek {
    std::vector<std::string> opcje;
    int kod;
    std::string komunikat;
  };
  const Przypadek przypadki[] = {
      {{"--compare-to", "BRAK"}, 3, "BRAK.SCE"},
      {{"--all-municipalities", "--compare-to", "SIATKA"}, 3, "Różne rodzaje scenariuszy: gminny i siatkowy."},
      {{"--edit", zla}, 3, zla + ", wiersz 3: scenariusz nie ma gminy o ID_GMINY 99"},
      {{"--edit", (dane->root / "brak.csv").string()}, 3, "brak.csv"},
      {{"--compare-units"}, 2, "--compare-units wymaga --compare-to"},
      {{"--cl-grid", "EMEP_01", "--sweep", dobra, "--compare-to", "GMINNY"}, 2, "--sweep nie łączy się"},
      {{"--cl-grid", "EMEP_01", "--sweep", dobra, "--edit", dobra}, 2, "--sweep nie łączy się"},
  };
  const fs::path out = katalog("odmowy");
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.komunikat);
    const Wynik w = licz("GMINNY", out, p.opcje);
    EXPECT_EQ(w.kod, p.kod) << w.err;
    EXPECT_NE(w.err.find(p.komunikat), std::string::npos) << w.err;
    EXPECT_FALSE(fs::exists(out));
  }
  // The edit file's own form, with its line.
  zapiszTekst(dane->root / "zla.csv", "variant,target,so2,nox,nh3\na,ALL,1,1,1\n");
  EXPECT_NE(licz("GMINNY", out, {"--edit", zla}).err.find("wiersz 1: nagłówek musi brzmieć target,so2,nox,nh3"),
            std::string::npos);
  zapiszTekst(dane->root / "zla.csv", "target,so2,nox,nh3\nALL,1,1\n");
  EXPECT_NE(licz("GMINNY", out, {"--edit", zla}).err.find("wiersz 2: oczekiwano 4 pól (target,so2,nox,nh3), jest 3"),
            std::string::npos);
  zapiszTekst(dane->root / "zla.csv", "target,so2,nox,nh3\n");
  EXPECT_NE(licz("GMINNY", out, {"--edit", zla}).err.find("plik zmian emisji nie ma żadnego wiersza zmian"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(out));
}

// The delivered data set: an edit of GMINY_2000 as a sweep variant,
// GMINY_2000 with every Polish SO2 source halved against itself, and
// GMINY_2010 against GMINY_2000 on both grids.
TEST(BatchDostarczone, ComparisonsOfTheDeliveredScenarios) {
  const fs::path bin(TERVO_BIN_DIR);
  if (!fs::exists(Program) || !fs::exists(bin / "SCE" / "PL" / "GMINY_2010.SCE"))
    GTEST_SKIP() << "brak dostarczonego zbioru danych w " << bin;
  const fs::path kat = fs::temp_directory_path() / ("tervo_porownanie_dost_" + std::to_string(::getpid()));
  fs::remove_all(kat);
  fs::create_directories(kat);
  zapiszTekst(kat / "e.csv", "target,so2,nox,nh3\nPL:1,0.5,0.5,1\nWOJ:12,0.7,0.7,1\nEU:2,0.9,0.9,0.9\n");
  zapiszTekst(kat / "v.csv", "variant,target,so2,nox,nh3\nw,PL:1,0.5,0.5,1\nw,WOJ:12,0.7,0.7,1\nw,EU:2,0.9,0.9,0.9\n");
  const std::vector<std::string> a = {"--scenario", "GMINY_2000", "--cl-grid", "EMEP_01", "--all-municipalities"};
  for (const auto& [opcja, plik] : {std::pair{"--edit", "e.csv"}, std::pair{"--sweep", "v.csv"}}) {
    std::vector<std::string> o = a;
    o.insert(o.end(), {"--out", (kat / plik).string() + ".out", opcja, (kat / plik).string()});
    ASSERT_EQ(uruchom(o).kod, 0) << opcja;
  }
  figuryJakWariantu(wynikiSweep(kat / "v.csv.out").at("w"), kat / "e.csv.out", "GMINY_2000");

  std::string t = "target,so2,nox,nh3\n";
  for (int e = 0; e <= 10; ++e) t += "PL:" + std::to_string(e) + ",0.5,1,1\n";
  zapiszTekst(kat / "polowa.csv", t);
  Wynik w = uruchom({"--scenario", "GMINY_2000", "--all-municipalities", "--cl-grid", "EMEP_01", "--out",
                     (kat / "polowa").string(), "--edit", (kat / "polowa.csv").string(), "--compare-to", "GMINY_2000"});
  ASSERT_EQ(w.kod, 0) << w.err;
  obnizaDepozycjeSiarki(kat / "polowa", 169, 1000, "GMINY_2000");

  for (const char* siatka : {"EMEP_01", "EMEP_50"}) {
    SCOPED_TRACE(siatka);
    const fs::path out = kat / siatka;
    w = uruchom({"--scenario", "GMINY_2010", "--all-municipalities", "--cl-grid", siatka, "--out", out.string(),
                 "--compare-to", "GMINY_2000", "--compare-units"});
    ASSERT_EQ(w.kod, 0) << w.err;
    // Poland is the exceedance summary; the voivodeships add up to it.
    std::map<std::string, double> podsumowanie;
    for (const auto& r : csv(out / "exceedance_summary.csv")) podsumowanie[r[0]] = r.size() > 1 ? liczba(r[1]) : 0;
    // unit kind -> unit -> indicator -> value
    std::map<std::string, std::map<int, std::map<std::string, double>>> wartosci;
    for (const auto& r : csv(out / "comparison.csv"))
      if (r.size() == 9 && r[0].rfind("#", 0) != 0 && r[0] != "unit_kind")
        wartosci[r[0]][int(liczba(r[1]))][r[3]] = liczba(r[4]);
    EXPECT_EQ(wartosci["GMINY"].size(), 2477u);
    EXPECT_EQ(wartosci["WOJEW"].size(), 16u);
    const auto& pl = wartosci["POLSKA"][0];
    EXPECT_EQ(pl.at("acidity_exceeded_area"), podsumowanie.at("UnprotectedAcidification"));
    EXPECT_EQ(pl.at("cl_area"), podsumowanie.at("ProtectedAcidification") + podsumowanie.at("UnprotectedAcidification"));
    EXPECT_EQ(pl.at("ae_acidity"), 100 * podsumowanie.at("SumEXAC"));
    EXPECT_EQ(pl.at("ae_nutrient"), 100 * podsumowanie.at("SumEXnutN"));
    for (const char* u : {"WOJEW", "GMINY"}) {
      std::map<std::string, double> suma;
      for (const auto& [id, x] : wartosci[u]) {
        for (const char* k : {"cl_area", "acidity_exceeded_area", "nutrient_exceeded_area", "ae_acidity", "ae_nutrient"})
          suma[k] += x.at(k);
        if (x.at("cl_area") > 0) suma["aae"] += x.at("aae_acidity") * x.at("cl_area");
      }
      for (const auto& [k, x] : suma)
        EXPECT_TRUE(blisko(x, k == "aae" ? pl.at("aae_acidity") * pl.at("cl_area") : pl.at(k)))
            << u << " " << k << ": " << x << " / " << pl.at(k == "aae" ? "aae_acidity" : k);
    }
  }
  fs::remove_all(kat);
}

// ------------------------------------------------------------ results for GIS and the report

// The output of a command.
std::string wyjscie(const std::string& polecenie) {
  std::string w;
  if (FILE* f = ::popen((polecenie + " 2>/dev/null").c_str(), "r")) {
    char b[4096];
    for (size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) w.append(b, n);
    ::pclose(f);
  }
  return w;
}

// ogrinfo -al -so: layer name -> feature count.
std::map<std::string, long> warstwyOgrinfo(const fs::path& gpkg) {
  std::map<std::string, long> w;
  std::istringstream in(wyjscie("ogrinfo -ro -al -so '" + gpkg.string() + "'"));
  std::string linia, warstwa;
  while (std::getline(in, linia)) {
    if (linia.rfind("Layer name: ", 0) == 0) warstwa = linia.substr(12);
    if (linia.rfind("Feature Count: ", 0) == 0) w[warstwa] = std::stol(linia.substr(15));
  }
  return w;
}

// Every GeoPackage layer of kind k on map `mapa` holds the values of
// map_KK_MAPA.csv (and with a comparison those of diff_map_KK_MAPA.csv),
// NULL where the file has -1001001; returns the layer's feature count.
long warstwaJakCsv(GDALDataset& ds, const fs::path& out, const std::string& warstwa, const std::string& kk,
                   const std::string& mapa, bool porownanie) {
  OGRLayer* l = ds.GetLayerByName(warstwa.c_str());
  if (!l) {
    ADD_FAILURE() << "brak warstwy " << warstwa;
    return 0;
  }
  const auto wartosci = csv(out / ("map_" + kk + "_" + mapa + ".csv"));
  const auto roznice = porownanie ? csv(out / ("diff_map_" + kk + "_" + mapa + ".csv")) : decltype(wartosci){};
  EXPECT_EQ(l->GetFeatureCount(), long(wartosci.size()) - 1) << warstwa;
  const char* pola[] = {"value", "reference", "delta", "delta_percent"};
  for (auto& f : *l) {
    const size_t o = size_t(f->GetFieldAsInteger("object"));
    for (int k = 0; k < (porownanie ? 4 : 1); ++k) {
      const std::string& z = k == 0 ? wartosci.at(o)[1] : roznice.at(o)[size_t(k + 1)];
      const int i = f->GetFieldIndex(pola[k]);
      if (z == "-1001001")
        EXPECT_TRUE(f->IsFieldNull(i)) << warstwa << " " << pola[k] << " " << o;
      else
        EXPECT_EQ(f->GetFieldAsDouble(i), liczba(z)) << warstwa << " " << pola[k] << " " << o;
    }
  }
  return long(l->GetFeatureCount());
}

GDALDatasetUniquePtr otworzGpkg(const fs::path& p) {
  InicjujGdal();
  return GDALDatasetUniquePtr(GDALDataset::Open(p.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
}

TEST_F(Batch, GeoPackageAndReportOfAMunicipalityScenario) {
  const Wynik w = licz("GMINNY", {"--all-municipalities", "--cl-grid", "EMEP_01", "--gpkg", "--report"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.err.find("QStandardPaths"), std::string::npos) << w.err;  // no noise from Qt
  const auto warstwy = warstwyOgrinfo(out / "results.gpkg");
  ASSERT_TRUE(warstwy.count("layer_styles"));
  EXPECT_EQ(warstwy.at("layer_styles"), long(warstwy.size()) - 1);  // a style for every layer
  EXPECT_EQ(warstwy.at("emisja_EU_SO2_EUROPE"), 45);
  auto ds = otworzGpkg(out / "results.gpkg");
  ASSERT_TRUE(ds);
  EXPECT_EQ(warstwaJakCsv(*ds, out, "depozycja_S_GMINY", "05", "GMINY", false), IleGmin);
  warstwaJakCsv(*ds, out, "przekroczenie_AC_GMINY", "13", "GMINY", false);
  warstwaJakCsv(*ds, out, "stezenie_SO2_EMEP_50", "26", "EMEP_50", false);
  const std::string info = wyjscie("pdfinfo '" + (out / "report.pdf").string() + "'");
  EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;
  const std::string tekst = wyjscie("pdftotext -layout '" + (out / "report.pdf").string() + "' -");
  for (const char* t : {"Raport scenariusza", "GMINNY", "Spis treści", "Wskaźniki województw", "Strona 2 z"})
    EXPECT_NE(tekst.find(t), std::string::npos) << t;
  EXPECT_EQ(tekst.find("Porównanie ze scenariuszem"), std::string::npos);
}

TEST_F(Batch, GeoPackageAndReportOfAComparison) {
  const Wynik w = licz("SIATKA", {"--cl-grid", "EMEP_50", "--gpkg", "--report", "--compare-to", "SIATKA", "--national"});
  ASSERT_EQ(w.kod, 0) << w.err;
  auto ds = otworzGpkg(out / "results.gpkg");
  ASSERT_TRUE(ds);
  EXPECT_EQ(warstwaJakCsv(*ds, out, "przekroczenie_AC_EMEP_50", "13", "EMEP_50", true), 270);
  warstwaJakCsv(*ds, out, "depozycja_S_EMEP_50", "05", "EMEP_50", true);
  const std::string tekst = wyjscie("pdftotext '" + (out / "report.pdf").string() + "' -");
  for (const char* t : {"Mapy różnic", "Porównanie ze scenariuszem SIATKA", "różnica SIATKA – SIATKA"})
    EXPECT_NE(tekst.find(t), std::string::npos) << t;
  // The sweep writes neither.
  EXPECT_EQ(licz("SIATKA", {"--sweep", "x.csv", "--cl-grid", "EMEP_01", "--gpkg"}).kod, 2);
}

// The delivered data set: the 1 km grid of a grid scenario and the
// municipalities, as layers equal to the map files.
TEST(BatchDostarczone, GeoPackageLayersOfTheDeliveredScenarios) {
  const fs::path bin(TERVO_BIN_DIR);
  if (!fs::exists(Program) || !fs::exists(bin / "SCE" / "PL" / "SIATKA_2010.SCE"))
    GTEST_SKIP() << "brak dostarczonego zbioru danych w " << bin;
  const fs::path out = fs::temp_directory_path() / ("tervo_gpkg_dost_" + std::to_string(::getpid()));
  fs::remove_all(out);
  Wynik w = uruchom({"--scenario", "SIATKA_2010", "--cl-grid", "EMEP_01", "--gpkg", "--out", out.string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  auto ds = otworzGpkg(out / "results.gpkg");
  ASSERT_TRUE(ds);
  EXPECT_EQ(warstwaJakCsv(*ds, out, "przekroczenie_AC_EMEP_01", "13", "EMEP_01", false), 88383);
  EXPECT_EQ(warstwaJakCsv(*ds, out, "ladunek_CLmaxS_EMEP_01", "09", "EMEP_01", false), 88383);
  ds.reset();
  fs::remove_all(out);
  w = uruchom({"--scenario", "GMINY_2000", "--all-municipalities", "--cl-grid", "EMEP_50", "--gpkg", "--out", out.string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  ds = otworzGpkg(out / "results.gpkg");
  ASSERT_TRUE(ds);
  EXPECT_EQ(warstwaJakCsv(*ds, out, "depozycja_S_GMINY", "05", "GMINY", false), 2477);
  EXPECT_EQ(warstwaJakCsv(*ds, out, "przekroczenie_EXproc_GMINY", "17", "GMINY", false), 2477);
  ds.reset();
  fs::remove_all(out);
}

}  // namespace
}  // namespace tervo
