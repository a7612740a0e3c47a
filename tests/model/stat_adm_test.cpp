#include "model/stat_adm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "maps/katalog.h"
#include "maps/mdl.h"
#include "model/raster.h"
#include "platform/number_format.h"
#include "model/stat_adm_tabela.h"
#include "platform/data_path.h"
#include "platform/error.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

std::vector<TPunkt> prostokat(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

// ------------------------------------------------------------ raster

TEST(TRaster40, FillsInsideAndOutlineAndClipsTheRest) {
  struct Przypadek {
    const char* opis;
    std::vector<TPiksel> w;
    int czarne;
  };
  const Przypadek przypadki[] = {
      {"square 0..9 with its outline", {{0, 0}, {9, 0}, {9, 9}, {0, 9}}, 100},
      {"whole raster and beyond", {{-5, -5}, {45, -5}, {45, 45}, {-5, 45}}, 1600},
      {"edge on the last pixel line 40 is outside", {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, 1600},
      {"right triangle with legs of 10 pixels", {{0, 0}, {10, 0}, {0, 10}}, 66},
      {"two points draw a line", {{0, 5}, {9, 5}}, 10},
      {"one point draws nothing", {{3, 3}}, 0},
      {"bow tie: even-odd with both halves", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 0},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    TRaster40 r;
    r.WypelnijWielokat(p.w);
    if (p.czarne > 0 || p.w.size() < 3) {
      EXPECT_EQ(r.IleCzarnych(), p.czarne);
    } else {
      // The bow tie: both triangles filled, the crossing included.
      EXPECT_TRUE(r.Czarny(5, 5));
      EXPECT_TRUE(r.Czarny(1, 5));
      EXPECT_TRUE(r.Czarny(9, 5));
      EXPECT_FALSE(r.Czarny(5, 1));
    }
  }
}

TEST(UdzialPowierzchni, ShareOfTheCellCoveredByTheUnit) {
  const std::vector<TPunkt> komorka = prostokat(0, 0, 1, 1);
  std::vector<TPunkt> dwieCzesci = prostokat(0, 0, 0.5, 0.5);
  dwieCzesci.push_back(SeparatorCzesci);
  for (const TPunkt& p : prostokat(0.5, 0.5, 1, 1)) dwieCzesci.push_back(p);
  struct Przypadek {
    const char* opis;
    std::vector<TPunkt> jednostka, komorka;
    double udzial, tolerancja;
  };
  // One pixel of 40 is 0.025 of the side.
  const Przypadek przypadki[] = {
      {"the cell itself", komorka, komorka, 1, 0},
      {"a quarter inside the cell", prostokat(0, 0, 0.5, 0.5), komorka, 0.25, 0.025},
      {"half the cell", prostokat(0, 0, 0.5, 1), komorka, 0.5, 0.03},
      {"a triangle of half the cell", {{0, 0}, {1, 0}, {0, 1}, {0, 0}}, komorka, 0.5, 0.05},
      {"two parts, each a quarter", dwieCzesci, komorka, 0.5, 0.05},
      {"a unit larger than the cell", prostokat(-1, -1, 2, 2), komorka, 1, 0},
      {"beside the cell", prostokat(2, 0, 3, 1), komorka, 0, 0},
      {"a cell without points", prostokat(0, 0, 1, 1), {}, 0, 0},
      {"a cell flat as a line blackens nothing on its last row", {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}, 0, 0},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_NEAR(UdzialPowierzchni(p.jednostka, p.komorka), p.udzial, p.tolerancja);
  }
}

TEST(UdzialPowierzchni, PixelsAreRoundedHalfToEvenWithTheYAxisDownwards) {
  // Cell 0..80 in both axes: one pixel is 2 units, the cell blackens 40 x 40
  // pixels (its right and top edges fall on pixel 40, outside the raster).
  // A unit's outline pixels count, so a quarter is 21 x 20 or 21 x 21 pixels
  // depending on the side its outline lies on.
  const std::vector<TPunkt> komorka = prostokat(0, 0, 80, 80);
  struct Przypadek {
    const char* opis;
    std::vector<TPunkt> jednostka;
    int piksele;
  };
  const Przypadek przypadki[] = {
      {"lower left quarter: columns 0..20, rows 20..39", prostokat(0, 0, 40, 40), 21 * 20},
      {"upper left quarter: columns 0..20, rows 0..20", prostokat(0, 40, 40, 80), 21 * 21},
      {"lower right quarter: columns 20..39, rows 20..39", prostokat(40, 0, 80, 40), 20 * 20},
      {"x 20.5 rounds to 20", prostokat(0, 0, 41, 40), 21 * 20},
      {"x 21.5 rounds to 22", prostokat(0, 0, 43, 40), 23 * 20},
      {"y 40 - 20.5 = 19.5 rounds to 20", prostokat(0, 0, 40, 41), 21 * 20},
      {"y 40 - 21.5 = 18.5 rounds to 18", prostokat(0, 0, 40, 43), 21 * 22},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_DOUBLE_EQ(UdzialPowierzchni(p.jednostka, komorka), p.piksele / 1600.0);
  }
}

TEST(UdzialPowierzchni, PartOfMoreThan30000PointsIsRefused) {
  std::vector<TPunkt> duza;
  for (int i = 0; i < 30000; ++i) duza.push_back({i * 1e-5, (i % 2) * 1e-3});
  EXPECT_NO_THROW(UdzialPowierzchni(duza, prostokat(0, 0, 1, 1)));
  duza.push_back({0, 0});
  EXPECT_THROW(UdzialPowierzchni(duza, prostokat(0, 0, 1, 1)), Blad);
}

// ------------------------------------------------------------ statistics

class StatAdm : public ::testing::Test {
protected:
  fs::path root;
  std::unique_ptr<TKatalogMap> katalog = std::make_unique<TKatalogMap>();
  std::vector<double> dep = std::vector<double>(size_t(LiczbaReceptorow) * 66, 0.0);
  std::vector<double> ste = std::vector<double>(size_t(LiczbaReceptorow) * 66, 0.0);
  TEmisjaEmitorow emisjaEU{};
  TTabOfAdm2Grid pary;

  void SetUp() override {
    std::string wzor = (fs::temp_directory_path() / "tervo_statadm_XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(wzor.data()));
    root = wzor;
    fs::create_directories(root / "DATA" / "PL");
    setRootDir(root);
    std::vector<ObiektMDL> siatka;
    for (int k = 0; k < 4; ++k) siatka.push_back(ObiektMDL{prostokat(k, 0, k + 1, 1)});
    ZapiszPlikMDL(root / "DATA" / "EMEP_50.MDL", 5, siatka);
    // Unit 1: a quarter of cell 1; unit 2: cells 1..3; unit 3: no pairs.
    ZapiszPlikMDL(root / "DATA" / "PL" / "GMINY.MDL", 5,
                  {ObiektMDL{prostokat(0, 0, 0.5, 0.5)}, ObiektMDL{prostokat(0, 0, 3, 1)},
                   ObiektMDL{prostokat(3, 0, 4, 1)}});
    ASSERT_GT(katalog->WczytajMape("DATA\\EMEP_50"), 0);
    ASSERT_GT(katalog->WczytajMape("DATA\\PL\\GMINY"), 0);
    pary = {{1, 1}, {2, 1}, {2, 2}, {2, 3}};
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Coefficient of receptor j, European emitter e (0..10), substance s.
  void wsp(std::vector<double>& m, int j, int e, int s, double v) { m[size_t((j - 1) * 66 + e * 3 + (s - 1))] = v; }
  TWejscieStatAdm we(int jednostka, int rodzaj) const {
    TWejscieStatAdm w;
    w.Jednostka = jednostka;
    w.NazwaJednostki = "Gmina " + std::to_string(jednostka);
    w.RodzajStatAdm = uint8_t(rodzaj);
    w.PlikPodzialu = "DATA\\PL\\GMINY";
    w.TabAdm2Grid = &pary;
    w.EmisjaEU = &emisjaEU;
    w.MacierzDep = TMacierzWsp(dep);
    w.MacierzSte = TMacierzWsp(ste);
    w.Katalog = katalog.get();
    return w;
  }
};

TEST_F(StatAdm, DepositionInAQuarterOfACell) {
  emisjaEU[2][1] = 1;  // Niemcy, SO2
  wsp(dep, 1, 2, 1, 400);
  const TWynikStatAdm w = PrzeliczStatAdm(we(1, 1));
  ASSERT_TRUE(w.Policzono);
  ASSERT_EQ(w.Wiersze.size(), 1u);
  EXPECT_EQ(w.Wiersze[0].NazwaEmitora, "Niemcy");
  const double a = UdzialPowierzchni(*katalog, "DATA\\PL\\GMINY", 1, 1);
  EXPECT_NEAR(a, 0.25, 0.025);
  EXPECT_DOUBLE_EQ(w.Wiersze[0].Udzialy[1], 400.0 / 1000 * (a * 2500));
  EXPECT_NEAR(w.Wiersze[0].Udzialy[1], 250, 25);
  EXPECT_EQ(w.Label1, "Gmina 1");
}

TEST_F(StatAdm, ConcentrationIsThePlainMeanOfTheUnitsCellsWithData) {
  emisjaEU[0][2] = 1;  // Reszta Europy, NOx
  emisjaEU[2][2] = 1;  // Niemcy, NOx
  struct Przypadek {
    const char* opis;
    TTabOfAdm2Grid pary;
    std::array<double, 3> reszta, niemcy;  // NOx coefficients of cells 1..3
    int bezDanych;                         // a cell whose coefficients have no data (0 none)
    double oczekReszta, oczekNiemcy;
  };
  const Przypadek przypadki[] = {
      {"three cells", {{2, 1}, {2, 2}, {2, 3}}, {4, 8, 2}, {1, 1, 1}, 0, 14.0 / 3, 1},
      {"the order of the cells does not matter", {{2, 3}, {2, 2}, {2, 1}}, {4, 8, 2}, {1, 1, 1}, 0, 14.0 / 3, 1},
      {"a cell named twice counts once", {{2, 3}, {2, 2}, {1, 1}, {2, 3}, {2, 1}}, {4, 8, 2}, {1, 1, 1}, 0, 14.0 / 3, 1},
      // The last cells are 0: they are values, not "none yet".
      {"last cells 0", {{2, 1}, {2, 2}, {2, 3}}, {6, 0, 0}, {0, 0, 3}, 0, 2, 1},
      {"first cell 0", {{2, 1}, {2, 2}, {2, 3}}, {0, 6, 0}, {3, 0, 0}, 0, 2, 1},
      // The same cells for every emitter: a cell without data is left out for all.
      {"a cell without data", {{2, 1}, {2, 2}, {2, 3}}, {4, 8, 2}, {1, 2, 9}, 3, 6, 1.5},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    pary = p.pary;
    std::fill(dep.begin(), dep.end(), 0.0);
    std::fill(ste.begin(), ste.end(), 0.0);
    for (int j = 1; j <= 3; ++j) {
      wsp(ste, j, 0, 2, p.reszta[size_t(j - 1)]);
      wsp(ste, j, 2, 2, p.niemcy[size_t(j - 1)]);
    }
    if (p.bezDanych) wsp(dep, p.bezDanych, 5, 1, NoDataValue);
    const TWynikStatAdm w = PrzeliczStatAdm(we(2, 2));
    ASSERT_EQ(w.Wiersze.size(), 2u);
    EXPECT_EQ(w.Wiersze[0].NazwaEmitora, "Reszta Europy");
    EXPECT_DOUBLE_EQ(w.Wiersze[0].Udzialy[2], p.oczekReszta);
    EXPECT_DOUBLE_EQ(w.Wiersze[1].Udzialy[2], p.oczekNiemcy);
    EXPECT_EQ(w.Lista.back().Kolumny[2], FormatFloat("0.0", p.oczekReszta + p.oczekNiemcy));
  }
}

TEST_F(StatAdm, PolandIsTheDomesticRowWheneverItHasEmissions) {
  emisjaEU[1][1] = 10;  // Francja
  wsp(dep, 1, 4, 1, 2);
  wsp(dep, 1, 1, 1, 1);
  for (const double polska : {10.0, 0.0}) {
    SCOPED_TRACE(polska);
    emisjaEU[4][1] = polska;
    const TWynikStatAdm w = PrzeliczStatAdm(we(2, 1));
    ASSERT_EQ(w.Wiersze.size(), polska > 0 ? 2u : 1u);
    EXPECT_EQ(w.Wiersze[0].NazwaEmitora, "Francja");
    EXPECT_EQ(w.Wiersze[0].NrEmitora, 1);
    EXPECT_FALSE(w.Wiersze[0].Krajowy);
    EXPECT_EQ(w.Lista[0].Obrazek, 0);
    if (polska > 0) {
      EXPECT_EQ(w.Wiersze[1].NazwaEmitora, NazwaKrajowa);
      EXPECT_TRUE(w.Wiersze[1].Krajowy);
      EXPECT_EQ(w.Wiersze[1].NrEmitora, EmitorPolskaEU);
      EXPECT_EQ(w.Lista[1].Obrazek, 1);
    }
  }
}

TEST_F(StatAdm, SortingAndHeaderImages) {
  const double so2[3] = {1, 3, 2};
  for (int e = 0; e < 3; ++e) {
    emisjaEU[size_t(e)][1] = so2[e];
    emisjaEU[size_t(e)][2] = 1;
    wsp(dep, 1, e, 1, 1);
    wsp(ste, 1, e, 1, 1);
    wsp(ste, 1, e, 2, 1);
  }
  struct Przypadek {
    uint8_t sort, kierunek;
    std::vector<std::string> kolejnosc;
    int kolumna, obrazek;
  };
  const Przypadek przypadki[] = {
      {0, 0, {"Reszta Europy", "Francja", "Niemcy"}, 1, 4},
      {0, 1, {"Reszta Europy", "Francja", "Niemcy"}, 1, 4},
      {1, 0, {"Francja", "Niemcy", "Reszta Europy"}, 2, 5},
      {1, 1, {"Reszta Europy", "Niemcy", "Francja"}, 2, 4},
      {2, 0, {"Reszta Europy", "Francja", "Niemcy"}, 4, 5},  // equal values keep their order
      {3, 1, {"Reszta Europy", "Francja", "Niemcy"}, 6, 4},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(int(p.sort) * 10 + p.kierunek);
    TWejscieStatAdm w = we(1, 2);
    w.SortStatAdm = p.sort;
    w.KierunekSortStatAdm = p.kierunek;
    const TWynikStatAdm r = PrzeliczStatAdm(w);
    std::vector<std::string> nazwy;
    for (const auto& row : r.Wiersze) nazwy.push_back(row.NazwaEmitora);
    EXPECT_EQ(nazwy, p.kolejnosc);
    EXPECT_EQ(r.KolumnaObrazka, p.kolumna);
    EXPECT_EQ(r.ObrazekNaglowka, p.obrazek);
  }
}

TEST(ListViewAdmStatColumnClick, ColumnsStandForSortValues) {
  struct Przypadek {
    uint8_t sort, kierunek;
    int kolumna;
    bool liczyc;
    uint8_t sortPo, kierunekPo;
  };
  const Przypadek przypadki[] = {
      {0, 0, 2, true, 1, 0},  // SO2 first: descending
      {1, 0, 2, true, 1, 1},  // SO2 again: ascending
      {1, 1, 2, true, 1, 0},
      {1, 1, 1, true, 0, 1},  // the name column: emitter order
      {0, 1, 1, true, 0, 0},
      {2, 0, 4, true, 2, 1},
      {2, 0, 6, true, 3, 0},
      {2, 0, 0, false, 2, 0},
      {2, 0, 3, false, 2, 0},
      {2, 0, 7, false, 2, 0},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.sort) + "/" + std::to_string(p.kierunek) + " col " + std::to_string(p.kolumna));
    uint8_t s = p.sort, k = p.kierunek;
    EXPECT_EQ(ListViewAdmStatColumnClick(p.kolumna, s, k), p.liczyc);
    EXPECT_EQ(s, p.sortPo);
    EXPECT_EQ(k, p.kierunekPo);
  }
}

TEST_F(StatAdm, ListTextsTotalsAndChartOfDeposition) {
  // Unit 2 covers cells 1..3 fully: a = 1, so each contribution f gives f / 1000 * 2500.
  emisjaEU[2][1] = 1;  // Niemcy SO2
  emisjaEU[4][1] = 1;  // Polska SO2
  emisjaEU[4][3] = 1;  // Polska NH3
  wsp(dep, 1, 2, 1, 300);  // 750 t
  wsp(dep, 2, 4, 1, 100);  // 250 t
  wsp(dep, 3, 4, 3, 20);   // 50 t
  TWejscieStatAdm w = we(2, 1);
  w.Ustawienia.DepKraj = false;
  w.Ustawienia.NOx = false;
  const TWynikStatAdm r = PrzeliczStatAdm(w);
  EXPECT_EQ(r.TytulyKolumn, (std::array<std::string, 3>{"S [t/rok]", "N·NOx [t/rok]", "N·NH3 [t/rok]"}));
  ASSERT_EQ(r.Lista.size(), 3u);
  EXPECT_EQ(r.Lista[0].Nazwa, "Niemcy");
  EXPECT_EQ(r.Lista[0].Kolumny, (std::array<std::string, 6>{"750.0", "75.0%", "0.0", "0.0%", "0.0", "0.0%"}));
  EXPECT_EQ(r.Lista[1].Nazwa, NazwaKrajowa);
  EXPECT_EQ(r.Lista[1].Kolumny, (std::array<std::string, 6>{"250.0", "25.0%", "0.0", "0.0%", "50.0", "100.0%"}));
  EXPECT_EQ(r.Lista[2].Nazwa, "Suma depozycji");
  EXPECT_EQ(r.Lista[2].Obrazek, 2);
  EXPECT_EQ(r.Lista[2].Kolumny, (std::array<std::string, 6>{"1000.0", "", "0.0", "", "50.0", ""}));
  // Chart: the domestic row is left out, NOx is not ticked.
  ASSERT_EQ(r.Serie[0].size(), 1u);
  EXPECT_EQ(r.Serie[0][0].Etykieta, "Niemcy");
  EXPECT_DOUBLE_EQ(r.Serie[0][0].Wartosc, 750);
  EXPECT_TRUE(r.Serie[1].empty());
  EXPECT_TRUE(r.Serie[2].empty());
  EXPECT_EQ(r.SeriaWLegendzie, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(r.Tytul, (std::vector<std::string>{""}));
  EXPECT_EQ(r.Stopka, (std::vector<std::string>{"", "Depozycja całkowita SO2:1000", "Depozycja całkowita NH3:50"}));
  EXPECT_EQ(r.TytulySerii, (std::array<std::string, 3>{"SO2", "NOx", "NH3"}));
}

TEST_F(StatAdm, TableAsCsvInTheListOrder) {
  emisjaEU[2][1] = 1;  // Niemcy SO2: 750 t
  emisjaEU[4][1] = 1;  // Polska SO2: 250 t
  wsp(dep, 1, 2, 1, 300);
  wsp(dep, 2, 4, 1, 100);
  TWejscieStatAdm w = we(2, 1);
  w.SortStatAdm = 1;
  w.KierunekSortStatAdm = 1;  // ascending: the domestic row first
  const TWynikStatAdm r = PrzeliczStatAdm(w);
  // A total of 0 gives shares of 0; a name with a comma is quoted.
  EXPECT_EQ(CsvStatAdm(r),
            "emitter,name,domestic,value,unit,share_percent\n"
            "4,Polska (źródła krajowe),1,250,S [t/rok],25\n"
            "4,Polska (źródła krajowe),1,0,N·NOx [t/rok],0\n"
            "4,Polska (źródła krajowe),1,0,N·NH3 [t/rok],0\n"
            "2,Niemcy,0,750,S [t/rok],75\n"
            "2,Niemcy,0,0,N·NOx [t/rok],0\n"
            "2,Niemcy,0,0,N·NH3 [t/rok],0\n");
  TWynikStatAdm z = r;
  z.Wiersze.resize(1);
  z.Wiersze[0].NazwaEmitora = "A, \"B\"";
  EXPECT_NE(CsvStatAdm(z).find("\n4,\"A, \"\"B\"\"\",1,"), std::string::npos);
}

TEST_F(StatAdm, TextsOfConcentration) {
  emisjaEU[3][2] = 2;  // Węgry NOx
  wsp(dep, 1, 3, 1, 1);
  wsp(ste, 1, 3, 2, 1.3);
  TWejscieStatAdm w = we(1, 2);
  w.Ustawienia.DepTrans = false;
  const TWynikStatAdm r = PrzeliczStatAdm(w);
  EXPECT_EQ(r.TytulyKolumn, (std::array<std::string, 3>{"SO2 [µg/m3]", "NO2 [µg/m3]", "NH3 [µg/m3]"}));
  ASSERT_EQ(r.Lista.size(), 2u);
  EXPECT_EQ(r.Lista[0].Nazwa, "Węgry");
  EXPECT_EQ(r.Lista[0].Kolumny[2], "2.6");
  EXPECT_EQ(r.Lista[1].Nazwa, "Średnie stężenie");
  EXPECT_EQ(r.Lista[1].Obrazek, -1);
  EXPECT_TRUE(r.Serie[1].empty());  // the only row is transboundary
  EXPECT_EQ(r.Stopka, (std::vector<std::string>{"", "Stężenia SO2:0", "Stężenia NO2:3", "Stężenia NH3:0"}));
}

TEST_F(StatAdm, SmallConcentrationsShowDecimalsEnoughToTellTheRowsApart) {
  for (int e : {3, 5}) {
    wsp(dep, 1, e, 1, 1);
    wsp(ste, 1, e, 2, 1);
  }
  emisjaEU[3][2] = 0.002;
  emisjaEU[5][2] = 0.0031;
  const TWynikStatAdm r = PrzeliczStatAdm(we(1, 2));
  ASSERT_EQ(r.Lista.size(), 3u);
  EXPECT_EQ(r.Lista[0].Kolumny[2], "0.002");  // not "0.0" twice
  EXPECT_EQ(r.Lista[1].Kolumny[2], "0.003");
  EXPECT_EQ(r.Lista[2].Kolumny[2], "0.005");
  // Deposition keeps its one decimal.
  EXPECT_EQ(PrzeliczStatAdm(we(1, 1)).Lista.back().Kolumny[0].find('.') + 2,
            PrzeliczStatAdm(we(1, 1)).Lista.back().Kolumny[0].size());
}

TEST_F(StatAdm, EmptyUnitsAndRowsWithoutPositiveResults) {
  // No unit chosen: nothing to show.
  EXPECT_FALSE(PrzeliczStatAdm(we(NoDataInt, 1)).Policzono);
  // A unit without pairs: only the total with zeros.
  emisjaEU[1][1] = 1;
  wsp(dep, 1, 1, 1, 1);
  const TWynikStatAdm r = PrzeliczStatAdm(we(3, 1));
  ASSERT_TRUE(r.Policzono);
  ASSERT_EQ(r.Lista.size(), 1u);
  EXPECT_EQ(r.Lista[0].Kolumny, (std::array<std::string, 6>{"0.0", "", "0.0", "", "0.0", ""}));
  // Negative emission gives no contribution, so no row.
  emisjaEU[1][1] = -1;
  EXPECT_TRUE(PrzeliczStatAdm(we(2, 1)).Wiersze.empty());
}

TEST_F(StatAdm, ContributionsThatCannotBeComputedAreReported) {
  emisjaEU[5][1] = 1e308;
  emisjaEU[6][1] = 1;
  wsp(dep, 1, 5, 1, 1e308);
  wsp(dep, 1, 6, 1, 1);
  const TWynikStatAdm r = PrzeliczStatAdm(we(2, 1));
  ASSERT_EQ(r.Komunikaty.size(), 1u);
  EXPECT_EQ(r.Komunikaty[0], "1:5:1 0 INF");  // nothing stored for the cell, then the failed product
  ASSERT_EQ(r.Wiersze.size(), 1u);
  EXPECT_EQ(r.Wiersze[0].NazwaEmitora, "Łotwa");
}

TEST_F(StatAdm, LinksOutsideTheGridOrMapsAreRefused) {
  pary.push_back({2, 271});
  EXPECT_THROW(PrzeliczStatAdm(we(2, 2)), Blad);
  pary.back() = {2, 5};  // a receptor the EMEP_50 map does not hold
  try {
    PrzeliczStatAdm(we(2, 1));
    FAIL();
  } catch (const Blad& b) {
    EXPECT_NE(std::string(b.what()).find("EMEP_50"), std::string::npos) << b.what();
  }
  pary.pop_back();
  TWejscieStatAdm w = we(2, 1);
  w.PlikPodzialu = "DATA\\PL\\POWIATY";
  EXPECT_THROW(PrzeliczStatAdm(w), Blad);
}

}  // namespace
}  // namespace tervo
