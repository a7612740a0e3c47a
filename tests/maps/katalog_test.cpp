#include "maps/katalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pliki_testowe.h"
#include "platform/data_path.h"
#include "platform/error.h"

namespace tervo {
namespace {

using ::testing::HasSubstr;

class KatalogTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(kat / "DATA");
    setRootDir(kat());
  }
  void mapa(const std::string& nazwa, int obiektow = 1) {
    std::vector<ObiektMDL> o(std::size_t(obiektow), ObiektMDL{{{1, 2}, {3, 4}}});
    ZapiszPlikMDL(kat / "DATA" / (nazwa + ".MDL"), 5, o);
  }
  test::KatalogTymczasowy kat;
  TKatalogMap katalog;
};

TEST_F(KatalogTest, EntriesFillFromOneAndNamesMatchWithoutCase) {
  mapa("EMEP_50", 3);
  mapa("PL_OUTL");
  EXPECT_EQ(katalog.WczytajMape("DATA\\EMEP_50"), 1);
  EXPECT_EQ(katalog.WczytajMape("DATA\\PL_OUTL"), 2);
  EXPECT_EQ(katalog[1].Nazwa, "DATA\\EMEP_50");
  EXPECT_TRUE(katalog[1].Zajety);
  EXPECT_EQ(katalog[1].liczbaObiektow(), 3);

  // Asked again in lower case: the same entry, the file is not read again.
  std::filesystem::remove(kat / "DATA" / "EMEP_50.MDL");
  EXPECT_EQ(katalog.WczytajMape("data\\emep_50"), 1);
  EXPECT_EQ(katalog.ZnajdzMape("Data\\Emep_50"), 1);
  EXPECT_EQ(katalog[1].Nazwa, "DATA\\EMEP_50");  // the name as first asked for
  // A whole-name match only.
  EXPECT_EQ(katalog.ZnajdzMape("EMEP_50"), 0);
  EXPECT_EQ(katalog.ZnajdzMape("DATA\\EMEP_5"), 0);
}

TEST_F(KatalogTest, FileNameIsMatchedWithoutCaseAndNameKeptAsGiven) {
  mapa("Europe");
  EXPECT_EQ(katalog.WczytajMape("DATA\\EUROPE"), 1);
  EXPECT_EQ(katalog[1].Nazwa, "DATA\\EUROPE");
}

TEST_F(KatalogTest, MissingFileGivesZeroAndTakesNoEntry) {
  EXPECT_EQ(katalog.WczytajMape("DATA\\BRAK"), 0);
  EXPECT_FALSE(katalog[1].Zajety);
  mapa("EMEP_50");
  EXPECT_EQ(katalog.WczytajMape("DATA\\EMEP_50"), 1);
}

TEST_F(KatalogTest, DamagedFileThrowsAndLeavesTheEntryFree) {
  test::zapiszLiczby(kat / "DATA" / "ZLA.MDL", {100, 5, 0, 0});
  try {
    katalog.WczytajMape("DATA\\ZLA");
    FAIL() << "no error";
  } catch (const Blad& b) {
    EXPECT_THAT(b.what(), HasSubstr("ZLA.MDL"));
  }
  EXPECT_FALSE(katalog[1].Zajety);
  EXPECT_EQ(katalog.ZnajdzMape("DATA\\ZLA"), 0);
  mapa("EMEP_50");
  EXPECT_EQ(katalog.WczytajMape("DATA\\EMEP_50"), 1);
}

TEST_F(KatalogTest, FullCatalogueRefusesANewMapAndKeepsEntry100) {
  for (int i = 1; i <= 101; ++i) mapa("M" + std::to_string(i));
  for (int i = 1; i <= 100; ++i) ASSERT_EQ(katalog.WczytajMape("DATA\\M" + std::to_string(i)), i);
  EXPECT_THROW(katalog.WczytajMape("DATA\\M101"), Blad);
  EXPECT_EQ(katalog[100].Nazwa, "DATA\\M100");
  // Maps already in the catalogue are still found.
  EXPECT_EQ(katalog.WczytajMape("DATA\\M100"), 100);
  // A missing map still gives 0.
  EXPECT_EQ(katalog.WczytajMape("DATA\\BRAK"), 0);
}

TEST_F(KatalogTest, ClearingFreesEveryEntry) {
  mapa("EMEP_50");
  katalog.WczytajMape("DATA\\EMEP_50");
  katalog.Wyczysc();
  EXPECT_FALSE(katalog[1].Zajety);
  EXPECT_EQ(katalog.ZnajdzMape("DATA\\EMEP_50"), 0);
}

}  // namespace
}  // namespace tervo
