#include "model/value_tables.h"

#include <gtest/gtest.h>

#include "mapy_testowe.h"
#include "platform/error.h"

namespace tervo {
namespace {

using namespace testdane;

class TabeleWartosci : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dane = new MiniDane("vt");
    dane->tabelaSiatkowa(dane->root / "siatka.dbf", 288.0, 70.0);
    dane->tabelaGminna(dane->root / "gminy.dbf");
  }
  static void TearDownTestSuite() { delete dane; }
  void SetUp() override {
    setRootDir(dane->root);
    m = std::make_unique<MapyTestowe>();
    idEmis.assign(271, 0);
    for (int k = 1; k <= 270; ++k) idEmis[size_t(k)] = emitorKomorki(k);
  }
  static MiniDane* dane;
  std::unique_ptr<MapyTestowe> m;
  std::vector<int32_t> idEmis;
  TTabOfEmisGmin gminy;
};
MiniDane* TabeleWartosci::dane = nullptr;

TEST_F(TabeleWartosci, GridScenarioSpreadsTheRestOverPolishCellsMinusTen) {
  InitTabOfValEMIS(m->mapy, idEmis, dane->root / "siatka.dbf", 0, gminy);
  const int c = polskieKomorki();
  ASSERT_EQ(c, 155);
  const auto& r = *m->mapy[1].Rekordy(1);
  EXPECT_EQ(m->v(1)[39], 10.0);  // named emitter 1 in cell 40
  EXPECT_EQ(r[39].ID, 1);
  EXPECT_EQ(m->v(3)[201], 50.0);  // emitter 10 in cell 202
  EXPECT_DOUBLE_EQ(m->v(1)[44], 288.0 / (c - 10));
  EXPECT_DOUBLE_EQ(m->v(2)[44], 576.0 / (c - 10));
  EXPECT_EQ(m->v(1)[0], NoDataValue);
  EXPECT_EQ(r[0].ID, NoDataInt);
  EXPECT_TRUE(gminy.empty());
}

TEST_F(TabeleWartosci, PolandOfElevenCellsGivesTheWholeRestToTheOneUnnamedCell) {
  for (int k = 1; k <= 270; ++k) idEmis[size_t(k)] = NoDataInt;
  static const int nazwane[10] = {40, 60, 80, 100, 120, 140, 160, 176, 196, 202};
  for (int e = 0; e < 10; ++e) idEmis[size_t(nazwane[e])] = e + 1;
  idEmis[45] = 0;
  InitTabOfValEMIS(m->mapy, idEmis, dane->root / "siatka.dbf", 1, gminy);
  EXPECT_DOUBLE_EQ(m->v(1)[44], 288.0);
}

TEST_F(TabeleWartosci, PolandOfTenCellsSpreadsTheRestOverTheQualifyingCells) {
  // C - 10 = 0: the rest goes evenly to the Polish cells without a named emitter.
  for (int k = 1; k <= 270; ++k) idEmis[size_t(k)] = NoDataInt;
  for (int k : {40, 60, 80, 100, 120, 140, 160, 176, 196}) idEmis[size_t(k)] = 0;
  idEmis[202] = 0;
  InitTabOfValEMIS(m->mapy, idEmis, dane->root / "siatka.dbf", 0, gminy);
  // The ten named cells took their emitter; no cell is left for the rest.
  double suma = 0;
  for (double x : m->v(1))
    if (x != NoDataValue) suma += x;
  EXPECT_DOUBLE_EQ(suma, 10.0 * 55);
}

TEST_F(TabeleWartosci, MunicipalityScenarioReadsEveryMunicipalityUnmarked) {
  InitTabOfValEMIS(m->mapy, idEmis, dane->root / "gminy.dbf", 3, gminy);
  ASSERT_EQ(gminy.size(), size_t(IleGmin + 1));
  EXPECT_EQ(gminy[0].SO2, 7);
  EXPECT_EQ(gminy[12].ID_GMINY, 12);
  EXPECT_EQ(gminy[12].NOX, 24);
  for (const auto& g : gminy) EXPECT_FALSE(g.Oblicz);
  // Maps 1..3 keep 0 in Polish cells until the aggregation fills them, also
  // in the cells of named emitters: their emitter number is their Rekordy ID,
  // not an emission.
  EXPECT_EQ(m->v(1)[44], 0.0);
  EXPECT_EQ(m->v(1)[0], NoDataValue);
  const auto& r = *m->mapy[1].Rekordy(1);
  for (int k : {40, 202}) {
    EXPECT_EQ(r[size_t(k - 1)].ID, emitorKomorki(k)) << k;
    for (int kind = 1; kind <= 3; ++kind) EXPECT_EQ(m->v(kind)[size_t(k - 1)], 0.0) << kind << " " << k;
  }
}

TEST_F(TabeleWartosci, EuropeanRestGoesToEveryObjectWithoutRegion) {
  InitTabOfValEU(m->mapy, dane->root / "siatka.dbf");
  const auto& r = *m->mapy[21].Rekordy(1);
  EXPECT_EQ(r[4].ID, 5);
  EXPECT_EQ(m->v(21, "DATA\\EUROPE")[4], 500.0);
  EXPECT_EQ(m->v(22, "DATA\\EUROPE")[4], 250.0);
  // Region 4 (Poland) is object 40; object 4 and 11..45 but 40 are the rest.
  EXPECT_EQ(r[39].ID, 4);
  EXPECT_EQ(m->v(23, "DATA\\EUROPE")[39], 40.0);
  for (int i = 4; i <= 45; ++i)
    if (i == 4 || (i > 10 && i != 40)) {
      EXPECT_DOUBLE_EQ(m->v(23, "DATA\\EUROPE")[size_t(i - 1)], 70.0 / 35) << i;
    }
  EXPECT_EQ(m->mapy[21].Tryb(1), 1);
}

// Object 40 of the EUROPE map (Poland) receives the Polish total: under any
// emitter but "Polska" (4) that total would be counted twice.
TEST_F(TabeleWartosci, PolandUnderAnotherEuropeanEmitterIsRefused) {
  InitTabOfValEU(m->mapy, dane->root / "siatka.dbf");
  const auto przed = m->v(21, "DATA\\EUROPE");
  struct Przypadek {
    const char* opis;
    int rekord, idEu, region;  // record of the table changed: ID_EU, ID_REG_EU
    int emitor40;              // the emitter object 40 then has
  };
  const Przypadek przypadki[] = {
      {"Poland on object 4, object 40 in the rest of Europe", 4, 4, 4, 0},
      {"object 40 as region 7", 7, 40, 7, 7},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const fs::path zly = dane->root / "polska.dbf";
    dane->tabelaSiatkowa(zly, 1, 1);
    {
      auto t = DbfTable::open(zly, DbfTable::Mode::ReadWrite);
      t.writeInt(p.rekord, 5, p.idEu);
      t.writeInt(p.rekord, 6, p.region);
      if (p.rekord != 4) t.writeInt(4, 5, 4);
      t.commit();
    }
    try {
      InitTabOfValEU(m->mapy, zly);
      FAIL();
    } catch (const Blad& b) {
      const std::string w = b.what();
      EXPECT_NE(w.find("polska.dbf"), std::string::npos) << w;
      EXPECT_NE(w.find("obiekt 40"), std::string::npos) << w;
      EXPECT_NE(w.find("numer emitora " + std::to_string(p.emitor40)), std::string::npos) << w;
    }
    EXPECT_EQ(m->v(21, "DATA\\EUROPE"), przed);
  }
}

TEST_F(TabeleWartosci, ObjectNumberOutsideTheMapStopsAndKeepsThePreviousValues) {
  InitTabOfValEMIS(m->mapy, idEmis, dane->root / "siatka.dbf", 0, gminy);
  const auto przed = m->v(1);
  const fs::path zly = dane->root / "zly.dbf";
  dane->tabelaSiatkowa(zly, 1, 1);
  {
    auto t = DbfTable::open(zly, DbfTable::Mode::ReadWrite);
    t.writeInt(3, 0, 271);
    t.writeInt(4, 5, 46);
    t.commit();
  }
  try {
    InitTabOfValEMIS(m->mapy, idEmis, zly, 0, gminy);
    FAIL();
  } catch (const Blad& b) {
    const std::string w = b.what();
    EXPECT_NE(w.find("zly.dbf"), std::string::npos) << w;
    EXPECT_NE(w.find("rekord 3"), std::string::npos) << w;
    EXPECT_NE(w.find("ID_PL"), std::string::npos) << w;
  }
  EXPECT_EQ(m->v(1), przed);
  EXPECT_THROW(InitTabOfValEU(m->mapy, zly), Blad);
}

TEST_F(TabeleWartosci, GridRecordsAndCriticalLoadTables) {
  const int s = InitTabOfValSiatka(m->mapy, 5, dane->data("EMEP_50.DBF"));
  ASSERT_EQ(s, 1);
  const auto& r = *m->mapy[5].Rekordy(1);
  EXPECT_EQ(r[20].ID, 21);
  EXPECT_EQ(r[20].X, 60 + 20 % 18);
  EXPECT_EQ(r[20].Y, 51);
  EXPECT_NE(m->mapy[8].Wartosci(1), nullptr);
  EXPECT_EQ(SiatkaDep(m->mapy[5]), 50);

  InitTabOfValCL(m->mapy, "DATA\\EMEP_50", dane->data("EMEP_50.DBF"));
  InitTabOfValEX(m->mapy, "DATA\\EMEP_50");
  EXPECT_EQ((*m->mapy[17].Rekordy(1))[20].X, r[20].X);
  for (int k : {10, 11, 12, 14, 15, 16, 18, 25}) EXPECT_NE(m->mapy[size_t(k)].Wartosci(1), nullptr) << k;
}

TEST_F(TabeleWartosci, UnitSwitchThereAndBackAndToTheSameUnit) {
  for (int k = 5; k <= 8; ++k) m->przydziel(k, "DATA\\EMEP_50", false);
  for (int k = 5; k <= 8; ++k) {
    m->v(k)[0] = 1234.5;
    m->v(k)[1] = NoDataValue;
  }
  auto zm = PrzeliczJednostke(m->mapy, 0, "DATA\\EMEP_50");
  EXPECT_EQ(zm, (std::array<bool, 4>{false, false, false, false}));
  zm = PrzeliczJednostke(m->mapy, 1, "DATA\\EMEP_50");
  EXPECT_EQ(zm, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_DOUBLE_EQ(m->v(5)[0], 1234.5 * 0.625);
  EXPECT_DOUBLE_EQ(m->v(6)[0], 1234.5 * 0.71428);
  EXPECT_EQ(m->v(7)[1], NoDataValue);
  PrzeliczJednostke(m->mapy, 0, "DATA\\EMEP_50");
  for (int k = 5; k <= 8; ++k) EXPECT_NEAR(m->v(k)[0], 1234.5, 1e-9) << k;
}

}  // namespace
}  // namespace tervo
