#include "maps/warstwy.h"

#include <gtest/gtest.h>

#include "maps/katalog.h"
#include "pliki_testowe.h"
#include "platform/data_path.h"

namespace tervo {
namespace {

class WarstwyTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(kat / "DATA");
    setRootDir(kat());
    mapa("EMEP_50", 4, 10, 20, 30, 40);
    mapa("PL_OUTL", 2, 14, 49, 24, 55);
    mapa("PL_SPO148", 3, 15, 50, 23, 54);
    mapa("EMEP_01", 5, 14.5, 49.5, 24.5, 54.5);
    S.Init();
  }
  void mapa(const std::string& nazwa, int obiektow, double xmin, double ymin, double xmax, double ymax) {
    std::vector<ObiektMDL> o(std::size_t(obiektow), ObiektMDL{{{1, 2}, {3, 4}}});
    ZapiszPlikMDL(kat / "DATA" / (nazwa + ".MDL"), 5, o, xmin, ymin, xmax, ymax);
  }
  test::KatalogTymczasowy kat;
  TKatalogMap katalog;
  TMapsObj S{&katalog};
};

TEST_F(WarstwyTest, NewStackIsEmpty) {
  EXPECT_EQ(S.BiezacaWarstwa, 1);
  for (int s = 1; s <= TMapsObj::IleWarstw; ++s) {
    EXPECT_EQ(S.NrMapy(s), 0);
    EXPECT_EQ(S.IleObiektow(s), 0);
    EXPECT_FALSE(S.Widoczna(s));
    EXPECT_EQ(S.Wartosci(s), nullptr);
    EXPECT_EQ(&S.Kolory(s), &BrakKolorow());
  }
  EXPECT_EQ(BrakKolorow()[0].Pen, -1);
  EXPECT_EQ(BrakKolorow()[0].Brush, -1);
  EXPECT_EQ(S.Wartosci(0), nullptr);
  EXPECT_EQ(S.Rekordy(0), nullptr);
  EXPECT_EQ(S.IleObiektow(0), 0);
}

TEST_F(WarstwyTest, CurrentSlotFollowsAddsAndRemovals) {
  EXPECT_EQ(S.DodajWarstwe("DATA\\EMEP_50", true), 1);
  EXPECT_EQ(S.DodajWarstwe("DATA\\PL_OUTL", true), 2);
  EXPECT_EQ(S.DodajWarstwe("DATA\\PL_SPO148", true), 3);
  EXPECT_EQ(S.BiezacaWarstwa, 4);
  S.UsunWarstwe(2);
  EXPECT_EQ(S.BiezacaWarstwa, 2);
  EXPECT_EQ(S.NrMapy(2), 0);
  EXPECT_EQ(&S.Kolory(2), &BrakKolorow());
  // ZamienWarstwe takes the removed slot.
  EXPECT_EQ(S.ZamienWarstwe("DATA\\EMEP_01", false, 3), 2);
  EXPECT_EQ(S.NrMapy(3), 0);
  EXPECT_EQ(S.BiezacaWarstwa, 3);
}

TEST_F(WarstwyTest, ReplacedLayerTakesTheLowestEmptySlot) {
  S.DodajWarstwe("DATA\\EMEP_50", false);
  S.DodajWarstwe("DATA\\PL_OUTL", false);
  S.DodajWarstwe("DATA\\PL_SPO148", false);
  S.UsunWarstwe(1);
  // Slot 1 was already empty: the new layer goes there, slot 3 stays empty.
  EXPECT_EQ(S.ZamienWarstwe("DATA\\EMEP_01", false, 3), 1);
  EXPECT_EQ(S.NrMapy(1), katalog.ZnajdzMape("DATA\\EMEP_01"));
  EXPECT_EQ(S.NrMapy(3), 0);
  EXPECT_EQ(S.BiezacaWarstwa, 3);
  // Old slot 0: nothing is removed.
  EXPECT_EQ(S.ZamienWarstwe("DATA\\EMEP_50", false, 0), 3);
  EXPECT_EQ(S.NrMapy(2), katalog.ZnajdzMape("DATA\\PL_OUTL"));
  EXPECT_EQ(S.BiezacaWarstwa, 4);
}

TEST_F(WarstwyTest, NewLayerHasBlackOnWhiteColoursAndIsVisible) {
  const int s = S.DodajWarstwe("DATA\\EMEP_50", false);
  EXPECT_EQ(S.IleObiektow(s), 4);
  ASSERT_EQ(S.Kolory(s).size(), 4u);
  for (const auto& k : S.Kolory(s)) {
    EXPECT_EQ(k.Pen, 0);
    EXPECT_EQ(k.Brush, 0xFFFFFF);
  }
  EXPECT_TRUE(S.Widoczna(s));
  S.UstawKolor(s, 4, 0x800000, 0x00FF00);
  EXPECT_EQ(S.Kolory(s)[3].Pen, 0x800000);
  EXPECT_EQ(S.Kolory(s)[3].Brush, 0x00FF00);
  EXPECT_THROW(S.UstawKolor(s, 5, 0, 0), std::out_of_range);
  EXPECT_THROW(S.UstawKolor(s, 0, 0, 0), std::out_of_range);
  S.ResetKolorow(s);
  EXPECT_EQ(S.Kolory(s)[3].Brush, 0xFFFFFF);
  // On an empty slot both do nothing.
  S.UstawKolor(9, 1, 5, 5);
  S.ResetKolorow(9);
  EXPECT_EQ(&S.Kolory(9), &BrakKolorow());
}

TEST_F(WarstwyTest, MissingMapChangesNothingButZamienHasRemovedTheOldSlot) {
  S.DodajWarstwe("DATA\\EMEP_50", true);
  S.DodajWarstwe("DATA\\PL_OUTL", true);
  EXPECT_EQ(S.DodajWarstwe("DATA\\BRAK", true), 0);
  EXPECT_EQ(S.BiezacaWarstwa, 3);
  EXPECT_EQ(S.ZamienWarstwe("DATA\\BRAK", true, 2), 0);
  EXPECT_EQ(S.NrMapy(2), 0);
  EXPECT_EQ(S.NrMapy(1), 1);
}

TEST_F(WarstwyTest, FindLayerBySubstringWithoutCaseLowestSlotWins) {
  S.DodajWarstwe("DATA\\PL_OUTL", false);
  S.DodajWarstwe("DATA\\EMEP_50", false);
  S.DodajWarstwe("DATA\\EMEP_01", false);
  EXPECT_EQ(S.ZnajdzWarstwe("EMEP_50"), 2);
  EXPECT_EQ(S.ZnajdzWarstwe("emep_"), 2);
  EXPECT_EQ(S.ZnajdzWarstwe("data\\pl_outl"), 1);
  EXPECT_EQ(S.ZnajdzWarstwe("EMEP_150"), 0);
  S.UsunWarstwe(2);
  EXPECT_EQ(S.ZnajdzWarstwe("EMEP_"), 3);
  // Only maps in use in the catalogue are found.
  katalog.Wyczysc();
  EXPECT_EQ(S.ZnajdzWarstwe("EMEP_"), 0);
  EXPECT_EQ(S.ZnajdzWarstwe("PL_OUTL"), 0);
}

TEST_F(WarstwyTest, SixteenthLayerReplacesSlotOneWithoutItsValues) {
  ASSERT_EQ(S.DodajWarstwe("DATA\\EMEP_50", false), 1);
  S.PrzydzielWartosci(1, true);
  S.UstawTryb(1, 1);
  for (int i = 2; i <= 15; ++i) ASSERT_EQ(S.DodajWarstwe("DATA\\PL_OUTL", false), i);
  EXPECT_EQ(S.BiezacaWarstwa, 1);
  EXPECT_EQ(S.DodajWarstwe("DATA\\EMEP_01", false), 1);
  EXPECT_EQ(S.NrMapy(1), katalog.ZnajdzMape("DATA\\EMEP_01"));
  EXPECT_EQ(S.Kolory(1).size(), 5u);
  // Values of the 4-object map do not stay on the 5-object map.
  EXPECT_EQ(S.Wartosci(1), nullptr);
  EXPECT_EQ(S.Rekordy(1), nullptr);
  EXPECT_EQ(S.Tryb(1), 1);
  EXPECT_EQ(S.BiezacaWarstwa, 1);
}

TEST_F(WarstwyTest, ValuesAndRecords) {
  const int s = S.DodajWarstwe("DATA\\PL_SPO148", false);
  S.PrzydzielWartosci(s, false);
  ASSERT_NE(S.Wartosci(s), nullptr);
  EXPECT_EQ(S.Wartosci(s)->size(), 3u);
  EXPECT_EQ(S.Rekordy(s), nullptr);
  S.PrzydzielWartosci(s, true);
  ASSERT_NE(S.Rekordy(s), nullptr);
  EXPECT_EQ(S.Rekordy(s)->size(), 3u);
  S.ZwolnijWartosci(s);
  EXPECT_EQ(S.Wartosci(s), nullptr);
  EXPECT_EQ(S.Rekordy(s), nullptr);
  S.PrzydzielWartosci(s, true);
  S.UsunWarstwe(s);
  EXPECT_EQ(S.Wartosci(s), nullptr);
  EXPECT_EQ(S.Rekordy(s), nullptr);
}

TEST_F(WarstwyTest, ExtentIsTheUnionOfVisibleLayers) {
  S.ZasiegWarstw();
  EXPECT_EQ(S.Zasieg.XMin, 9999999.0);
  EXPECT_EQ(S.Zasieg.YMin, 9999999.0);
  EXPECT_EQ(S.Zasieg.XMax, -9999999.0);
  EXPECT_EQ(S.Zasieg.YMax, -9999999.0);

  S.DodajWarstwe("DATA\\PL_OUTL", true);
  EXPECT_EQ(S.Zasieg.XMin, 14.0);
  EXPECT_EQ(S.Zasieg.YMax, 55.0);
  const int e50 = S.DodajWarstwe("DATA\\EMEP_50", true);
  EXPECT_EQ(S.Zasieg.XMin, 10.0);
  EXPECT_EQ(S.Zasieg.YMin, 20.0);
  EXPECT_EQ(S.Zasieg.XMax, 30.0);
  EXPECT_EQ(S.Zasieg.YMax, 55.0);
  // An invisible layer does not count; neither does an empty slot marked visible.
  S.UstawWidoczna(e50, false);
  S.UstawWidoczna(7, true);
  S.ZasiegWarstw();
  EXPECT_EQ(S.Zasieg.XMin, 14.0);
  EXPECT_EQ(S.Zasieg.YMin, 49.0);
  EXPECT_EQ(S.Zasieg.XMax, 24.0);
  EXPECT_EQ(S.Zasieg.YMax, 55.0);
  // Without the flag the extent is left alone.
  S.Zasieg = TZasieg{1, 2, 3, 4};
  S.DodajWarstwe("DATA\\EMEP_01", false);
  EXPECT_EQ(S.Zasieg.XMax, 3.0);
}

TEST_F(WarstwyTest, StacksShareTheCatalogue) {
  TMapsObj T{&katalog};
  T.Init();
  S.DodajWarstwe("DATA\\EMEP_50", false);
  T.DodajWarstwe("data\\emep_50", false);
  EXPECT_EQ(S.NrMapy(1), T.NrMapy(1));
  T.UstawKolor(1, 1, 7, 7);
  EXPECT_EQ(S.Kolory(1)[0].Pen, 0);  // colours are per stack
}

TEST_F(WarstwyTest, DoneReleasesAndInitEmpties) {
  S.DodajWarstwe("DATA\\EMEP_50", true);
  S.PrzydzielWartosci(1, true);
  S.JestMapa = true;
  S.GlownaWarstwa = 1;
  S.Done();
  EXPECT_EQ(S.Wartosci(1), nullptr);
  EXPECT_EQ(&S.Kolory(1), &BrakKolorow());
  S.Init();
  EXPECT_EQ(S.NrMapy(1), 0);
  EXPECT_EQ(S.GlownaWarstwa, 0);
  EXPECT_FALSE(S.JestMapa);
  EXPECT_EQ(S.BiezacaWarstwa, 1);
}

}  // namespace
}  // namespace tervo
