#include "maps/widok.h"

#include <gtest/gtest.h>

namespace tervo {
namespace {

TEST(DopasujWidok, SquarePanelGetsWidth165TimesHeight) {
  for (TZasieg z : {TZasieg{14, 49, 24, 55}, TZasieg{0, 0, 1, 10}, TZasieg{-5, -5, 5, -4}}) {
    DopasujWidok(300, 300, z);
    EXPECT_DOUBLE_EQ((z.XMax - z.XMin) / (z.YMax - z.YMin), 1.65);
  }
}

TEST(DopasujWidok, WidePanelWidensAboutTheCentre) {
  TZasieg z{0, 0, 16.5, 10};  // already 1.65 : 1
  DopasujWidok(400, 200, z);
  EXPECT_DOUBLE_EQ(z.XMin + z.XMax, 16.5);  // centre kept
  EXPECT_DOUBLE_EQ(z.XMax - z.XMin, 33.0);
  EXPECT_DOUBLE_EQ(z.YMin, 0.0);
  EXPECT_DOUBLE_EQ(z.YMax, 10.0);

  TZasieg t{0, 0, 16.5, 10};
  DopasujWidok(200, 400, t);
  EXPECT_DOUBLE_EQ(t.YMin + t.YMax, 10.0);
  EXPECT_DOUBLE_EQ(t.YMax - t.YMin, 20.0);
  EXPECT_DOUBLE_EQ(t.XMax - t.XMin, 16.5);
}

TEST(DopasujWidok, FlatExtentIsLeftUnchanged) {
  for (TZasieg z : {TZasieg{1, 2, 1, 5}, TZasieg{1, 2, 4, 2}, TZasieg{3, 3, 3, 3}}) {
    const TZasieg przed = z;
    DopasujWidok(400, 300, z);
    EXPECT_EQ(z.XMin, przed.XMin);
    EXPECT_EQ(z.YMin, przed.YMin);
    EXPECT_EQ(z.XMax, przed.XMax);
    EXPECT_EQ(z.YMax, przed.YMax);
  }
}

TEST(TTransformacja, MapsExtentToImageInsideTheMarginNorthUp) {
  const TTransformacja t(120, 220, TZasieg{0, 0, 10, 20});
  EXPECT_EQ(t.px(0), MarginesMapy);
  EXPECT_EQ(t.px(10), 120 - MarginesMapy);
  EXPECT_EQ(t.py(0), 220 - MarginesMapy);
  EXPECT_EQ(t.py(20), MarginesMapy);
  // sx = 10 px per unit: 0.25 -> 12.5 -> 12, 0.35 -> 13.5 -> 14 (halves to even).
  EXPECT_EQ(t.px(0.25), 12);
  EXPECT_EQ(t.px(0.35), 14);
}

TEST(TTransformacja, ZeroExtentDoesNotDivideByZero) {
  const TTransformacja t(100, 100, TZasieg{5, 5, 5, 5});
  EXPECT_EQ(t.sx(), 80 / 1e-8);
  EXPECT_EQ(t.px(5), MarginesMapy);
  EXPECT_EQ(t.py(5), 100 - MarginesMapy);
}

TEST(KolorPalety, DigitChoosesThePaletteEntry) {
  struct Przypadek {
    int nr;
    int32_t kolor;
  };
  const Przypadek przypadki[] = {
      {1, clGreen},  {2, clRed},    {3, clGray},   {4, clTeal},    {5, clOlive},   {6, clSilver},
      {7, clYellow}, {9, clYellow}, {10, clGreen}, {19, clGreen},  {23, clRed},    {35, clGray},  {47, clTeal},
      {99, clYellow}, {100, clYellow},
  };
  for (const auto& p : przypadki) EXPECT_EQ(KolorPalety(p.nr), p.kolor) << p.nr;
}

TEST(CzySiatka50, NameContainsEmep50WithoutCase) {
  EXPECT_TRUE(CzySiatka50("DATA\\EMEP_50"));
  EXPECT_TRUE(CzySiatka50("data\\emep_50"));
  EXPECT_FALSE(CzySiatka50("DATA\\EMEP_01"));
  EXPECT_FALSE(CzySiatka50(""));
}

TEST(ObrysWarstwy, OutlineAndLeaveOutRules) {
  TMapsObj S;
  S.Init();
  S.Warstwy[1].NrMapy = 1;  // the grid, the main value layer
  S.Warstwy[2].NrMapy = 2;  // the outline of Poland
  S.Warstwy[3].NrMapy = 7;  // an administrative division
  S.GlownaWarstwa = 1;
  S.DrugaWarstwa = 7;
  struct Przypadek {
    int rodzaj;
    bool siatka50, przycisk;
    bool glowna, inna, podzial;
  };
  const Przypadek przypadki[] = {
      // critical loads and exceedances on the 1 km grid: never the grid, always the rest
      {9, false, true, false, true, true},
      {18, false, false, false, true, true},
      {25, false, true, false, true, true},
      // the same kinds on the 50 km grid, and every other kind: the button decides
      {9, true, true, true, false, true},
      {9, true, false, false, false, false},
      {5, false, true, true, false, true},
      {5, false, false, false, false, false},
      {26, true, true, true, false, true},
  };
  for (const auto& p : przypadki) {
    UstawieniaPanelu u;
    u.rodzajMapy = p.rodzaj;
    u.czySiatka50 = p.siatka50;
    u.obrysy = p.przycisk;
    EXPECT_EQ(ObrysWarstwy(S, 1, u), p.glowna) << p.rodzaj << " " << p.siatka50 << " " << p.przycisk;
    EXPECT_EQ(ObrysWarstwy(S, 2, u), p.inna) << p.rodzaj << " " << p.siatka50 << " " << p.przycisk;
    EXPECT_EQ(ObrysWarstwy(S, 3, u), p.podzial) << p.rodzaj << " " << p.siatka50 << " " << p.przycisk;
  }
  // No division laid over the kind: DrugaWarstwa 0 matches no layer.
  S.DrugaWarstwa = 0;
  UstawieniaPanelu u;
  u.rodzajMapy = 5;
  EXPECT_FALSE(ObrysWarstwy(S, 3, u));

  for (int rodzaj : {25, 26, 29, 30}) {
    u.rodzajMapy = rodzaj;
    u.trybMonitoringu = true;
    EXPECT_EQ(PominWarstwe(S, 1, u), rodzaj >= 26 && rodzaj <= 29) << rodzaj;
    u.trybMonitoringu = false;
    EXPECT_FALSE(PominWarstwe(S, 1, u));
  }
}

}  // namespace
}  // namespace tervo
