#include "maps/katalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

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

// The map-loading strip as the reader drives it: runs started, and whether
// any call came from another thread than the test's.
class StripMapy : public PostepMapy {
public:
  void start(const std::string&, int) override {
    ++biegi;
    sprawdz();
  }
  void krok() override { sprawdz(); }
  void koniec() override { sprawdz(); }
  int biegi = 0;
  bool obcyWatek = false;

private:
  void sprawdz() { obcyWatek = obcyWatek || std::this_thread::get_id() != watek_; }
  std::thread::id watek_ = std::this_thread::get_id();
};

std::string bladWczytania(TKatalogMap& k, const std::string& nazwa) {
  try {
    k.WczytajMape(nazwa);
  } catch (const Blad& b) {
    return b.what();
  }
  return {};
}

TEST_F(KatalogTest, MapsReadAheadAreTheMapsTheFileGives) {
  mapa("EMEP_50", 3);
  mapa("Europe", 2);
  mapa("INNA");
  test::zapiszLiczby(kat / "DATA" / "ZLA.MDL", {100, 5, 0, 0});
  StripMapy strip;
  UstawPostepMapy(&strip);
  katalog.WczytajZawczasu({"DATA\\EMEP_50", "DATA\\EUROPE", "DATA\\ZLA", "DATA\\BRAK"});
  // In the order asked for, whatever order the reads ended in.
  EXPECT_EQ(katalog.WczytajMape("DATA\\EUROPE"), 1);
  EXPECT_EQ(katalog.WczytajMape("DATA\\EMEP_50"), 2);
  EXPECT_EQ(katalog[2].Nazwa, "DATA\\EMEP_50");
  EXPECT_TRUE(katalog[2].Zajety);
  TMapa wprost;
  CzytajPlikMDL(wprost, kat / "DATA" / "EMEP_50.MDL");
  EXPECT_EQ(katalog[2].punkty, wprost.punkty);
  EXPECT_EQ(katalog[2].poczatek, wprost.poczatek);
  EXPECT_EQ(katalog[2].IleObiektow, wprost.IleObiektow);
  EXPECT_EQ(katalog[2].XMax, wprost.XMax);
  EXPECT_EQ(strip.biegi, 1);  // the direct read only
  // A damaged map read ahead fails as its direct read does, and takes no entry.
  TKatalogMap inny;
  EXPECT_EQ(bladWczytania(katalog, "DATA\\ZLA"), bladWczytania(inny, "DATA\\ZLA"));
  EXPECT_FALSE(katalog[3].Zajety);
  EXPECT_EQ(katalog.WczytajMape("DATA\\BRAK"), 0);
  // Maps read ahead go without the strip (no thread but this one touches
  // it); a map read as before still shows it.
  const int biegiPrzed = strip.biegi;
  EXPECT_EQ(katalog.WczytajMape("DATA\\INNA"), 3);
  EXPECT_EQ(strip.biegi, biegiPrzed + 1);
  EXPECT_FALSE(strip.obcyWatek);
  UstawPostepMapy(nullptr);
}

TEST_F(KatalogTest, AMapReadAheadAndDroppedIsReadAgain) {
  mapa("EMEP_50", 3);
  katalog.WczytajZawczasu({"DATA\\EMEP_50"});
  katalog.PorzucZawczasu();
  mapa("EMEP_50", 5);
  EXPECT_EQ(katalog.WczytajMape("DATA\\EMEP_50"), 1);
  EXPECT_EQ(katalog[1].liczbaObiektow(), 5);
}

}  // namespace
}  // namespace tervo
