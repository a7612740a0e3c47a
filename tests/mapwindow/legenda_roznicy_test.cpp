#include "mapwindow/legenda_roznicy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "mapwindow/legend.h"
#include "model/stan_okna.h"

namespace tervo {
namespace {

constexpr double ND = NoDataValue;

TEST(LegendaRoznicy, ThresholdIsHalfAPercentOfTheLargestChangeRoundedDownToOneDigit) {
  const std::pair<double, double> przypadki[] = {
      {1000, 5}, {37.2, 0.1}, {60, 0.3}, {19.9, 0.09}, {2000, 10}, {1, 0.005}, {0.0004, 0.000002}, {0, 0},
  };
  for (const auto& [maks, prog] : przypadki) EXPECT_EQ(ProgBezZmian(maks), prog) << maks;
}

// A step of 1, 2 or 5 times a power of ten of which every bound is a multiple; 0 when none.
double krokGranic(const std::vector<double>& granice) {
  for (int e = 9; e >= -9; --e)
    for (int m : {5, 2, 1}) {
      const double s = m * std::pow(10.0, e);
      if (std::all_of(granice.begin(), granice.end(), [s](double b) {
            const double k = b / s;
            return k >= 1 - 1e-9 && std::fabs(k - std::round(k)) < 1e-9 * k;
          }))
        return s;
    }
  return 0;
}

// The legend's checks: bounds symmetric about zero around the "bez zmian"
// class, the outer ones multiples of a round step above its threshold,
// colours blue below and red above; returns the share of the non-zero
// values in the fullest class.
double sprawdzLegende(const TModKolorVar& leg, const std::vector<double>& v) {
  const int n = leg.Ilosc;
  EXPECT_EQ(n % 2, 1) << "nieparzysta liczba klas";
  const int srodek = (n + 1) / 2;
  EXPECT_EQ(leg.Zakresy[size_t(srodek)].Kolor, KolorBezZmian);
  const double t = leg.Zakresy[size_t(srodek)].Wartosc;
  EXPECT_EQ(leg.Zakresy[size_t(srodek - 1)].Wartosc, -t);
  std::vector<double> granice;
  for (int k = 1; k < srodek - 1; ++k) {
    const double dolna = leg.Zakresy[size_t(srodek - 1 - k)].Wartosc, gorna = leg.Zakresy[size_t(srodek + k)].Wartosc;
    EXPECT_EQ(dolna, -gorna) << "klasa " << k;
    granice.push_back(gorna);
  }
  if (!granice.empty()) EXPECT_GT(krokGranic(granice), t);
  for (int i = 1; i < srodek; ++i) {
    const int32_t k = leg.Zakresy[size_t(i)].Kolor;
    EXPECT_GT((k >> 16) & 0xFF, k & 0xFF) << "klasa spadku " << i << " nie jest niebieska";
    const int32_t r = leg.Zakresy[size_t(n + 1 - i)].Kolor;
    EXPECT_GT(r & 0xFF, (r >> 16) & 0xFF) << "klasa wzrostu " << n + 1 - i << " nie jest czerwona";
  }
  TModKolorVar kopia = leg;
  std::vector<TParaKolorow> kolory;
  PokolorujWartosci(kopia, v, kolory);
  double niezerowe = 0, najwiecej = 0;
  for (double x : v) niezerowe += x != 0 && x != ND;
  for (int i = 1; i <= n; ++i) {
    // Zeros lie in "bez zmian" and are not counted in the shares.
    double ile = kopia.Zakresy[size_t(i)].Licznik;
    if (i == srodek)
      for (double x : v) ile -= x == 0;
    najwiecej = std::max(najwiecej, ile);
  }
  return najwiecej / niezerowe;
}

TEST(LegendaRoznicy, RoundSymmetricClassesHoldAtMostAThirdOfTheValuesWhereTheyCan) {
  // Spread over two decades, both signs: 35 % is reachable.
  std::vector<double> v;
  for (int i = 1; i <= 400; ++i) v.push_back(std::pow(10.0, 2.0 * i / 400) * (i % 3 == 0 ? -1 : 1));
  v.push_back(0);
  v.push_back(ND);
  const TModKolorVar leg = LegendaRoznicy(v, "Δ [mg/m2/rok]");
  EXPECT_EQ(leg.Rodzaj, RodzajLegendyRoznicy);
  EXPECT_EQ(leg.JednostkaLegendy, "Δ [mg/m2/rok]");
  EXPECT_EQ(leg.Zakresy[size_t((leg.Ilosc + 1) / 2)].Wartosc, ProgBezZmian(100));
  EXPECT_LE(sprawdzLegende(leg, v), NajwiekszyUdzialKlasy);
  // The fewest such classes: one bound fewer on each side breaks the rule.
  EXPECT_GT(leg.Ilosc, 3);
  EXPECT_EQ(leg.Zakresy[0].Kolor, KolorBialy);
}

TEST(LegendaRoznicy, WhereNoRoundBoundsSplitTheValuesTheLargestShareIsMadeAsSmallAsTheyAllow) {
  // 90 % of the changes at one value: no bounds get below 90 %, and three
  // classes already do as well as any.
  std::vector<double> v(90, 7.0);
  for (int i = 0; i < 10; ++i) v.push_back(-100.0 + i);
  const TModKolorVar leg = LegendaRoznicy(v, "Δ");
  EXPECT_NEAR(sprawdzLegende(leg, v), 0.9, 1e-12);
  EXPECT_EQ(leg.Ilosc, 3);
}

TEST(LegendaRoznicy, NoChangeAnywhereIsOneClassBezZmian) {
  for (const std::vector<double>& v : {std::vector<double>{0, 0, ND}, std::vector<double>{}}) {
    const TModKolorVar leg = LegendaRoznicy(v, "Δ%");
    ASSERT_EQ(leg.Ilosc, 1);
    EXPECT_EQ(leg.Zakresy[1].Opis, "bez zmian");
    EXPECT_EQ(EtykietyLegendy(leg, false, true), std::vector<std::string>{"bez zmian"});
    TModKolorVar k = leg;
    std::vector<TParaKolorow> kolory;
    PokolorujWartosci(k, v, kolory);
    for (size_t i = 0; i < v.size(); ++i)
      EXPECT_EQ(kolory[i].Brush, v[i] == ND ? KolorBialy : KolorBezZmian) << i;
  }
}

TEST(LegendaRoznicy, LabelsShowTheBoundsWithMinusSignsAndBezZmian) {
  const TModKolorVar leg = LegendaRoznicy(std::vector<double>{-60, -15, 0.1, 12, 40}, "Δ");
  const std::vector<std::string> e = EtykietyLegendy(leg, false, true);
  ASSERT_EQ(int(e.size()), leg.Ilosc);
  EXPECT_EQ(e.front().rfind("≤ −", 0), 0u) << e.front();
  EXPECT_EQ(e.back().rfind("> ", 0), 0u) << e.back();
  EXPECT_EQ(e[size_t(leg.Ilosc / 2)], "bez zmian");
  EXPECT_EQ(e[size_t(leg.Ilosc / 2 - 1)], "−20 – −0.3");
}

TEST(LegendaPrzejsc, FourClassesWithTheirAreas) {
  TModKolorVar leg = LegendaPrzejsc();
  ASSERT_EQ(leg.Ilosc, IlePrzejsc);
  leg.Zakresy[1].Licznik = 1234;
  const std::vector<std::string> e = EtykietyLegendy(leg, true, false);
  EXPECT_EQ(e[0], "przestaje być przekroczony");
  EXPECT_EQ(e[3], "bez zmian (chroniony)");
  EXPECT_EQ(leg.JednostkaLegendy, "[km2]");
  EXPECT_EQ(PolePrzejscia(leg.Zakresy[1]), "1 234");
  EXPECT_EQ(PolePrzejscia(leg.Zakresy[4]), "0");
  // The codes colour by the ranges.
  std::vector<TParaKolorow> kolory;
  PokolorujWartosci(leg, std::vector<double>{1, 2, 3, 4, ND}, kolory);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kolory[size_t(i)].Brush, leg.Zakresy[size_t(i + 1)].Kolor);
  EXPECT_EQ(kolory[4].Brush, KolorBialy);
}

}  // namespace
}  // namespace tervo
