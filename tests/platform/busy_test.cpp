#include "platform/busy.h"

#include <gtest/gtest.h>

namespace tervo {
namespace {

struct LicznikPostepu : Postep {
  int start = 0, krok = 0, koniec = 0;
  void StartObliczen() override { ++start; }
  void KrokObliczen() override { ++krok; }
  void KoniecObliczen() override { ++koniec; }
};

TEST(Postep, CallsReachTheInstalledIndicatorAndNothingWithoutOne) {
  StartObliczen();  // silent default: nothing to reach, nothing fails
  KrokObliczen();
  KoniecObliczen();

  LicznikPostepu licznik;
  UstawPostep(&licznik);
  StartObliczen();
  KrokObliczen();
  KrokObliczen();
  KoniecObliczen();
  UstawPostep(nullptr);
  KrokObliczen();
  EXPECT_EQ(licznik.start, 1);
  EXPECT_EQ(licznik.krok, 2);
  EXPECT_EQ(licznik.koniec, 1);
}

}  // namespace
}  // namespace tervo
