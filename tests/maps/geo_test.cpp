#include "maps/geo.h"

#include <gtest/gtest.h>

#include "maps/warstwy.h"

namespace tervo {
namespace {

TEST(GeoNaEmep, KnownPoints) {
  struct Przypadek {
    int siatka;
    double dlugosc, szerokosc;
    double i, j;
  };
  const Przypadek przypadki[] = {
      {50, 21.0, 52.2, 108, 72},    // Warsaw
      {50, -32.0, 60.0, 43, 57},    // on the central meridian: x = X0 exactly, y = 46.3
      {50, -60.0, 60.0, 14, 65},    // x = -21.9 is truncated to -21, not rounded to -22
      {150, 21.0, 52.2, 60, 32},    // x = 24.67, y = 20.67 with the 150 km constants
      {150, -60.0, 60.0, 29, 29},   // x = -6.97 is truncated to -6
  };
  for (const auto& p : przypadki) {
    const IndeksEmep e = GeoNaEmep(p.siatka, p.dlugosc, p.szerokosc);
    EXPECT_EQ(e.i, p.i) << p.dlugosc << " " << p.szerokosc;
    EXPECT_EQ(e.j, p.j) << p.dlugosc << " " << p.szerokosc;
  }
  // On the central meridian x = X0 exactly.
  EXPECT_EQ(GeoNaEmep(50, -32.0, 60.0).i, 43);
  // The CCE numbering of the same cell.
  const IndeksEmep w = GeoNaEmep(50, 21.0, 52.2);
  EXPECT_EQ(w.i - 35, 73);
  EXPECT_EQ(w.j - 11, 61);
}

TEST(ZaokraglijEmep, HalfRoundsDownAboveHalfRoundsUpNegativeTruncates) {
  struct Przypadek {
    double v, wynik;
  };
  const Przypadek przypadki[] = {
      {72.5, 72},  {72.5000001, 73}, {72.49, 72}, {72.75, 73}, {72.0, 72}, {0.5, 0},
      {-3.75, -3}, {-3.2, -3},       {-0.6, 0},   {-3.5, -3},
  };
  for (const auto& p : przypadki) EXPECT_EQ(ZaokraglijEmep(p.v), p.wynik) << p.v;
}

TEST(GeoNaEmep, OtherGridSizeUsesThe150kmConstants) {
  // At the pole r = 0, so (i, j) = (X0 + 35, Y0 + 11).
  const IndeksEmep e150 = GeoNaEmep(150, 10.0, 90.0);
  EXPECT_EQ(e150.i, 3 + 35);
  EXPECT_EQ(e150.j, 37 + 11);
  const IndeksEmep e50 = GeoNaEmep(50, 10.0, 90.0);
  EXPECT_EQ(e50.i, 8 + 35);
  EXPECT_EQ(e50.j, 110 + 11);
}

TEST(OdlegloscGeo, LatitudeCountsTwice) {
  EXPECT_DOUBLE_EQ(OdlegloscGeo(0, 0, 3, 0), 3.0);
  EXPECT_DOUBLE_EQ(OdlegloscGeo(0, 0, 0, 3), 6.0);
  EXPECT_DOUBLE_EQ(OdlegloscGeo(1, 1, 4, -1), 5.0);  // sqrt(4^2 + 3^2)
  EXPECT_DOUBLE_EQ(OdlegloscGeo(4, -1, 1, 1), 5.0);
}

TEST(GetWsp, CornersOfTheImageAreCornersOfTheView) {
  const TZasieg v{14.0, 49.0, 24.5, 55.0};
  const PunktMapy dolLewy = GetWsp(400, 300, 0, 300, v);
  EXPECT_DOUBLE_EQ(dolLewy.X, v.XMin);
  EXPECT_DOUBLE_EQ(dolLewy.Y, v.YMin);
  const PunktMapy gorPrawy = GetWsp(400, 300, 400, 0, v);
  EXPECT_DOUBLE_EQ(gorPrawy.X, v.XMax);
  EXPECT_DOUBLE_EQ(gorPrawy.Y, v.YMax);
  const PunktMapy srodek = GetWsp(400, 300, 200, 150, v);
  EXPECT_DOUBLE_EQ(srodek.X, 19.25);
  EXPECT_DOUBLE_EQ(srodek.Y, 52.0);
}

}  // namespace
}  // namespace tervo
