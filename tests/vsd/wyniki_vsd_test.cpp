// The axis divisions of the VSD chart and the years named under it.
#include <gtest/gtest.h>

#include <cmath>

#include "vsd/wyniki_vsd.h"

using namespace tervo;

TEST(WynikiVSD, ValueAxisStartsAtZeroOnRoundSteps) {
  struct Przypadek {
    double min, max, od, doW, krok;
  };
  const Przypadek przypadki[] = {
      {0.013, 0.74, 0, 0.8, 0.1},        // concentrations: from 0, not from 0.013
      {-1.21, 0.08, -1.4, 0.2, 0.2},     // ANC below zero: the axis crosses 0
      {-0.5, -0.1, -0.5, 0, 0.1},        // all negative: up to 0
      {0.5, 0.5, 0, 0.5, 0.1},           // one value
      {0, 0, 0, 1, 0.2},                 // all zero
      {INFINITY, -INFINITY, 0, 1, 0.2},  // no value
      {2e-6, 3.7e-5, 0, 4e-5, 5e-6},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::to_string(c.min) + " .. " + std::to_string(c.max));
    const TPodzialka p = PodzialkaWartosci(c.min, c.max);
    EXPECT_NEAR(p.Od, c.od, 1e-12);
    EXPECT_NEAR(p.Do, c.doW, 1e-12);
    EXPECT_NEAR(p.Krok, c.krok, 1e-12);
    const double przedzialy = (p.Do - p.Od) / p.Krok;
    EXPECT_LE(przedzialy, 10.0 + 1e-9);
  }
}

TEST(WynikiVSD, YearTicksOnRoundDecades) {
  struct Przypadek {
    int od, doRoku, przedzialy;
    double krok, koniec;
  };
  const Przypadek przypadki[] = {
      {1800, 2300, 10, 50, 2300}, {1800, 2300, 5, 100, 2300}, {1850, 2100, 10, 50, 2100},
      {1990, 2010, 10, 2, 2010},  {1800, 1805, 10, 1, 1805},  {1800, 1800, 10, 1, 1801},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::to_string(c.od) + " .. " + std::to_string(c.doRoku));
    const TPodzialka p = PodzialkaLat(c.od, c.doRoku, c.przedzialy);
    EXPECT_EQ(p.Krok, c.krok);
    EXPECT_EQ(p.Od, c.od);
    EXPECT_EQ(p.Do, c.koniec);
  }
}

TEST(WynikiVSD, YearsWithoutBaseCationsAsRanges) {
  std::vector<TRokVSD> lata(6);
  const int32_t statusy[] = {1, 1, 0, 1, 0, 1};
  for (int i = 0; i < 6; ++i) lata[size_t(i)] = {1800 + i, statusy[i], {}, 0, 0};
  EXPECT_EQ(LataBezKationow(lata), "1800–1801, 1803, 1805");
  for (auto& r : lata) r.Status = 0;
  EXPECT_EQ(LataBezKationow(lata), "");
}
