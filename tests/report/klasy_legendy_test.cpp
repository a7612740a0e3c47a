#include "report/klasy_legendy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mapwindow/legend.h"
#include "model/stan_okna.h"
#include "report/warstwy_wynikow.h"

namespace tervo {
namespace {

TModKolorVar legenda(std::initializer_list<double> granice) {
  TModKolorVar l;
  l.Zakresy[0].Kolor = KolorBialy;
  int i = 0;
  for (const double g : granice) {
    ++i;
    l.Zakresy[size_t(i)].Wartosc = g;
    l.Zakresy[size_t(i)].Kolor = RGB(10 * i, 20 * i, 30 * i);
  }
  l.Ilosc = i;
  return l;
}

TEST(KlasyLegendy, EachValueTakesTheRangeTheColouringGivesIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Przypadek {
    TModKolorVar leg;
    double v;
    int klasa;
  };
  const TModKolorVar rosnaca = legenda({25, 50, 100});
  // Not ascending: every range is tested and the last match wins.
  const TModKolorVar bezladna = legenda({50, 25, 100});
  const Przypadek przypadki[] = {
      {rosnaca, 0, 1},          {rosnaca, 25, 1},         {rosnaca, 25.000001, 2}, {rosnaca, 100, 3},
      {rosnaca, 100.5, 0},      {rosnaca, -999999, 0},    {rosnaca, -999998, 1},   {rosnaca, NoDataValue, 0},
      {rosnaca, nan, 0},        {bezladna, 10, 1},        {bezladna, 30, 3},       {bezladna, 60, 3},
      {legenda({}), 5, 0},
  };
  for (const Przypadek& p : przypadki) {
    EXPECT_EQ(KlasaWartosci(p.leg, p.v), p.klasa) << p.v;
    // The colour the map gets is the colour of that class.
    TModKolorVar kopia = p.leg;
    std::vector<TParaKolorow> kolory;
    PokolorujWartosci(kopia, {p.v}, kolory);
    EXPECT_EQ(kolory[0].Brush, p.leg.Zakresy[size_t(p.klasa)].Kolor) << p.v;
  }
}

TEST(KlasyLegendy, CountsAndSharesAreThoseOfTheLegendPicture) {
  const TModKolorVar l = legenda({10, 20, 30});
  const std::vector<double> v = {1, 2, 3, 15, NoDataValue, 40};
  const TKlasyWarstwy k = KlasyWarstwy(l, v);
  EXPECT_EQ(k.Liczniki, (std::vector<int64_t>{2, 3, 1, 0}));
  EXPECT_DOUBLE_EQ(k.Udzial(1), 75);
  EXPECT_DOUBLE_EQ(k.Udzial(2), 25);
  EXPECT_EQ(k.Udzial(3), 0);
  EXPECT_EQ(KlasyWarstwy(l, std::vector<double>{NoDataValue}).Udzial(1), 0);
}

TEST(KlasyLegendy, ColoursAsHexAndLayerNames) {
  EXPECT_EQ(KolorHex(RGB(239, 202, 24)), "#efca18");
  EXPECT_EQ(KolorHex(0), "#000000");
  EXPECT_EQ(KolorHex(BezKoloru), "");
  EXPECT_EQ(NazwaWarstwyWyniku(5, "DATA\\EMEP_50"), "depozycja_S_EMEP_50");
  EXPECT_EQ(NazwaWarstwyWyniku(13, "DATA\\EMEP_01"), "przekroczenie_AC_EMEP_01");
  EXPECT_EQ(NazwaWarstwyWyniku(31, "DATA\\PL\\GMINY"), "stezenie_jedn_NO2_GMINY");
  EXPECT_EQ(NazwaWarstwyWyniku(5, "DATA\\PL\\Gminy 2024-\x27ł\x27"), "depozycja_S_Gminy_2024_____");
}

}  // namespace
}  // namespace tervo
