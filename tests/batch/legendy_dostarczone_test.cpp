// The legends of every delivered scenario count what the batch program
// writes: on both critical-load grids and in both deposition units, the
// first class of the exceedance maps holds exactly the objects whose
// exceedance is at most 0 in map_KK_LAYER.csv, its "brak danych" row the
// objects without data, and every legend's rows add up to the objects of its
// layer. The document is opened in this process as the window opens it, the
// CSV files are written by the batch program in a process of its own.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "../../src/batch/batch.h"
#include "mapwindow/quadro_doc.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/temp_dir.h"
#include "shell/jezyki.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

const fs::path Bin = TERVO_BIN_DIR;

// object -> value of map_KK_LAYER.csv.
std::map<int, double> wartosciCsv(const fs::path& plik) {
  std::map<int, double> w;
  std::ifstream in(plik);
  std::string linia;
  std::getline(in, linia);  // object,value
  while (std::getline(in, linia)) {
    const size_t p = linia.find(',');
    int o = 0;
    double v = 0;
    std::from_chars(linia.data(), linia.data() + p, o);
    std::from_chars(linia.data() + p + 1, linia.data() + linia.size(), v);
    w[o] = v;
  }
  return w;
}

// The layer of map m whose map name the CSV file names ("EMEP_01", "GMINY").
int warstwaCsv(const TMapsObj& mapa, const std::string& warstwa) { return mapa.ZnajdzWarstwe(warstwa); }

class LegendyDostarczone : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!fs::exists(Bin / "SCE" / "PL" / "GMINY_2000.SCE")) return;
    setRootDir(Bin);
    WczytajJezyk();
    Ref() = DaneReferencyjne{};
    ASSERT_TRUE(OdczytDanychReferencyjnych().empty());
  }
  void SetUp() override {
    if (!fs::exists(Bin / "SCE" / "PL" / "GMINY_2000.SCE")) GTEST_SKIP() << "brak zbioru danych w " << Bin;
  }
};

TEST_F(LegendyDostarczone, FirstExceedanceClassAndNoDataRowCountTheBatchFigures) {
  std::vector<std::string> scenariusze;
  for (const auto& e : fs::directory_iterator(Bin / "SCE" / "PL"))
    if (e.path().extension() == ".SCE") scenariusze.push_back(e.path().stem().string());
  ASSERT_EQ(scenariusze.size(), 6u);
  const fs::path out = fs::temp_directory_path() / ("tervo_legendy_" + std::to_string(::getpid()));
  for (const std::string& n : scenariusze)
    for (const char* siatka : {"EMEP_50", "EMEP_01"})
      for (const char* jednostka : {"mg", "mol"}) {
        SCOPED_TRACE(n + " " + siatka + " " + jednostka);
        fs::remove_all(out);
        std::vector<std::string> a = {"--scenario", n, "--out", out.string(), "--cl-grid", siatka, "--unit", jednostka};
        const bool gminny = n.rfind("GMINY", 0) == 0;
        if (gminny) a.push_back("--all-municipalities");
        std::string polecenie = "'" + (Bin / "tervo-dal-batch").string() + "'";
        for (const std::string& x : a) polecenie += " '" + x + "'";
        ASSERT_EQ(std::system((polecenie + " >/dev/null 2>&1").c_str()), 0) << polecenie;

        std::unique_ptr<TQuadroDoc> doc = OtworzScenariusz(n, 1, KatalogTempPath() / "~1_EMIS.DBF", true);
        batch::ZastosujOpcje(*doc, batch::CzytajArgumenty(a));
        const std::vector<std::string> warstwy = {siatka, gminny ? "GMINY" : ""};
        for (int m = 13; m <= 16; ++m)
          for (const std::string& w : warstwy) {
            if (w.empty()) continue;
            const fs::path plik = out / ("map_" + std::to_string(m) + "_" + w + ".csv");
            ASSERT_TRUE(fs::exists(plik)) << plik;
            const auto csv = wartosciCsv(plik);
            int zero = 0, brak = 0;
            for (const auto& [o, v] : csv) {
              if (v == NoDataValue) ++brak;
              else if (v <= 0) ++zero;
            }
            TMapsObj& mapa = doc->Mapy[size_t(m)];
            doc->PokolorujMape(m, warstwaCsv(mapa, w));
            const TModKolorVar& leg = mapa.Legenda;
            EXPECT_EQ(leg.Zakresy[1].Licznik, zero) << m << " " << w;
            EXPECT_EQ(leg.LicznikBrakuDanych, brak) << m << " " << w;
            int suma = leg.LicznikBrakuDanych + leg.LicznikPozaZakresem;
            for (int i = 1; i <= leg.Ilosc; ++i) suma += leg.Zakresy[size_t(i)].Licznik;
            EXPECT_EQ(suma, int(csv.size())) << m << " " << w;
          }
        // On the 1 km grid the cells not exceeded are those of class 0: the
        // first class of EX(AC) counts the cells whose EXproc is 100.
        if (std::string(siatka) == "EMEP_01") {
          int proc100 = 0;
          for (const auto& [o, v] : wartosciCsv(out / "map_17_EMEP_01.csv")) proc100 += v == 100;
          doc->PokolorujMape(13, doc->Mapy[13].ZnajdzWarstwe(siatka));
          EXPECT_EQ(doc->Mapy[13].Legenda.Zakresy[1].Licznik, proc100);
        }
        // The window's shown layers: the map and its legend count the same objects.
        doc->UzgodnijLegendy();
        for (int m = 1; m <= 33; ++m) {
          const TMapsObj& mapa = doc->Mapy[size_t(m)];
          const int s = doc->WarstwaWidoczna(m);
          if (!mapa.JestMapa || !mapa.Wartosci(s)) continue;
          const TModKolorVar& leg = mapa.Legenda;
          int suma = leg.LicznikBrakuDanych + leg.LicznikPozaZakresem;
          for (int i = 1; i <= leg.Ilosc; ++i) suma += leg.Zakresy[size_t(i)].Licznik;
          EXPECT_EQ(suma, int(mapa.Wartosci(s)->size())) << "map " << m;
        }
      }
  fs::remove_all(out);
}

// The default classes of the nitrogen deposition spread GMINY_2000 with
// every municipality marked: no class above 35 % of the Polish cells or of
// the municipalities, the top class under 10 %. The emission maps of the
// units put the municipalities without emission in a class "0" of their own.
TEST_F(LegendyDostarczone, DefaultClassesSpreadTheValuesOfGminy2000) {
  std::unique_ptr<TQuadroDoc> doc = OtworzScenariusz("GMINY_2000", 1, KatalogTempPath() / "~1_EMIS.DBF", true);
  doc->ZaznaczWszystkieGminy();
  auto udzialy = [&](int m, int s) {
    doc->PokolorujMape(m, s);
    const TModKolorVar& l = doc->Mapy[size_t(m)].Legenda;
    std::vector<double> u;
    double n = 0;
    for (int i = 1; i <= l.Ilosc; ++i) n += l.Zakresy[size_t(i)].Licznik;
    for (int i = 1; i <= l.Ilosc; ++i) u.push_back(100.0 * l.Zakresy[size_t(i)].Licznik / n);
    return u;
  };
  for (int m : {6, 7, 8})
    for (int s : {doc->Mapy[size_t(m)].ZnajdzWarstwe("DATA\\EMEP_50"), doc->WarstwaAgregacji(m)}) {
      const std::vector<double> u = udzialy(m, s);
      for (double x : u) EXPECT_LE(x, 35.0) << "map " << m << " layer " << s;
      EXPECT_LT(u.back(), 10.0) << "map " << m << " layer " << s;
    }
  for (int m = 1; m <= 3; ++m) {
    const int s = doc->WarstwaAgregacji(m);
    const std::vector<double> u = udzialy(m, s);
    int zera = 0;
    for (double v : *doc->Mapy[size_t(m)].Wartosci(s)) zera += v == 0;
    EXPECT_EQ(doc->Mapy[size_t(m)].Legenda.Zakresy[1].Wartosc, 0) << m;
    EXPECT_EQ(doc->Mapy[size_t(m)].Legenda.Zakresy[1].Licznik, zera) << m;
    EXPECT_LT(u.back(), 10.0) << m;
  }
}

}  // namespace
}  // namespace tervo
