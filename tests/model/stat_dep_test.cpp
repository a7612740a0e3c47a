#include "model/stat_dep.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace tervo {
namespace {

int paski(const std::string& s) {
  int n = 0;
  for (size_t p = s.find(ZnakPaska); p != std::string::npos; p = s.find(ZnakPaska, p + 1)) ++n;
  return n;
}

TEST(PasekProcentu, RoundsHalvesToEvenBeforeDividingByFive) {
  struct P {
    double x;
    int znaki;
    const char* tekst;
  };
  const P przypadki[] = {{0, 1, "0.0%"}, {4.4, 1, "4.4%"}, {4.5, 1, "4.5%"}, {4.6, 2, "4.6%"},
                         {9.4, 2, "9.4%"}, {9.5, 3, "9.5%"}, {100, 21, "100.0%"}};
  for (const auto& p : przypadki) {
    const std::string s = PasekProcentu(p.x);
    EXPECT_EQ(paski(s), p.znaki) << p.x;
    EXPECT_NE(s.find(std::string("  ") + p.tekst), std::string::npos) << s;
  }
  EXPECT_THROW(PasekProcentu(-0.1), Blad);
  EXPECT_THROW(PasekProcentu(1280), Blad);
}

class StatDep : public ::testing::Test {
protected:
  std::unique_ptr<TWkladyDep> w = std::make_unique<TWkladyDep>();
  WynikStatDep licz(UstawieniaStatDep u = {}, std::span<const TParaKolorow> z = {}) {
    return PodliczStatDep(*w, 270, z, u);
  }
};

TEST_F(StatDep, TotalsInKilotonnesSortedWithinGroups) {
  (*w)(1, 1, 2, 1) = 400;   // Niemcy S
  (*w)(1, 2, 2, 1) = 400;
  (*w)(1, 1, 10, 1) = 1000; // Czechy S
  (*w)(2, 5, 1, 1) = 8000;  // Bełchatów S, larger than every European one
  (*w)(2, 5, 1, 2) = -50;   // negative parts are not counted
  (*w)(2, 6, 3, 2) = 200;   // Polish emitter 3, N only
  const auto r = licz();
  ASSERT_EQ(r.wiersze.size(), 4u);
  EXPECT_EQ(r.wiersze[0].nazwa, "Republika Czeska");
  EXPECT_EQ(r.wiersze[1].nazwa, "Niemcy");
  EXPECT_DOUBLE_EQ(r.wiersze[1].S, 800 * 0.0025);
  EXPECT_EQ(r.wiersze[2].nazwa, "Bełchatów");  // European group stays first
  EXPECT_EQ(r.wiersze[3].emitor, 3);
  EXPECT_EQ(r.wiersze[3].czesc, 2);
  EXPECT_DOUBLE_EQ(r.sumaS, (800 + 1000 + 8000) * 0.0025);
  EXPECT_DOUBLE_EQ(r.sumaN, 200 * 0.0025);
  EXPECT_EQ(r.wiersze[1].teksty[1], "2.0");
  EXPECT_EQ(r.suma[1], "24.5");
  // The N-only row shows 0.0 and a share of 0 of the S total.
  EXPECT_EQ(r.wiersze[3].teksty[1], "0.0");
  EXPECT_EQ(paski(r.wiersze[3].teksty[2]), 1);

  UstawieniaStatDep razem;
  razem.krajEuropa = false;
  const auto r2 = licz(razem);
  EXPECT_EQ(r2.wiersze[0].nazwa, "Bełchatów");
}

TEST_F(StatDep, SortByNKeepsEqualValuesInOrderAndZeroTotalsLeaveSharesEmpty) {
  (*w)(1, 1, 1, 2) = 100;
  (*w)(1, 1, 3, 2) = 100;
  (*w)(1, 1, 5, 2) = 300;
  UstawieniaStatDep u;
  u.sortujPoS = false;
  const auto r = licz(u);
  ASSERT_EQ(r.wiersze.size(), 3u);
  EXPECT_EQ(r.wiersze[0].emitor, 5);
  EXPECT_EQ(r.wiersze[1].emitor, 1);
  EXPECT_EQ(r.wiersze[2].emitor, 3);
  // No sulphur at all: the S share column has nothing to show.
  EXPECT_EQ(r.wiersze[0].teksty[2], "");
  EXPECT_NE(r.wiersze[0].teksty[4].find("60.0%"), std::string::npos);
  // Ascending (the column clicked again): equal values keep their order too.
  u.rosnaco = true;
  const auto a = licz(u);
  ASSERT_EQ(a.wiersze.size(), 3u);
  EXPECT_EQ(a.wiersze[0].emitor, 1);
  EXPECT_EQ(a.wiersze[1].emitor, 3);
  EXPECT_EQ(a.wiersze[2].emitor, 5);
}

TEST_F(StatDep, OnlySelectedReceptorsCountWhenASelectionIsActive) {
  (*w)(1, 1, 2, 1) = 400;
  (*w)(1, 2, 2, 1) = 600;
  std::vector<TParaKolorow> z(270, TParaKolorow{0, 0xFFFFFF});
  z[1].Brush = -5;
  const auto r = licz({}, z);
  ASSERT_EQ(r.wiersze.size(), 1u);
  EXPECT_DOUBLE_EQ(r.wiersze[0].S, 600 * 0.0025);
}

TEST_F(StatDep, NoContributionsGiveOnlyTheTotalRow) {
  const auto r = licz();
  EXPECT_TRUE(r.wiersze.empty());
  EXPECT_EQ(r.suma[1], "0.0");
  EXPECT_THROW(PodliczStatDep(*w, 271, {}, {}), Blad);
}

}  // namespace
}  // namespace tervo
