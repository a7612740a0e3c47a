#include "platform/odmiana.h"

#include <gtest/gtest.h>

namespace tervo {
namespace {

TEST(Odmiana, CountedNounsTakeThePolishPluralForms) {
  const std::pair<long long, const char*> przypadki[] = {
      {0, "0 obiektów"},   {1, "1 obiekt"},     {2, "2 obiekty"},    {4, "4 obiekty"},       {5, "5 obiektów"},
      {11, "11 obiektów"}, {12, "12 obiektów"}, {14, "14 obiektów"}, {21, "21 obiektów"},    {22, "22 obiekty"},
      {104, "104 obiekty"}, {112, "112 obiektów"}, {88383, "88383 obiekty"}, {-3, "-3 obiekty"}};
  for (const auto& [n, tekst] : przypadki) EXPECT_EQ(LiczbaZOdmiana(n, "obiekt", "obiekty", "obiektów"), tekst) << n;
}

}  // namespace
}  // namespace tervo
