#include "datakit/jednostki.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using tervo::zestaw::MnoznikJednostki;

TEST(Jednostki, ConvertsTheDeclaredUnitToTheProgramsOrRefuses) {
  struct Przypadek {
    const char* zadeklarowana;
    const char* kanoniczna;
    char substancja;
    std::optional<double> mnoznik;
  };
  const Przypadek przypadki[] = {
      {"kt/rok", "kt/rok", 0, 1.0},
      {"t/rok", "kt/rok", 0, 1e-3},
      {"kg/rok", "kt/rok", 0, 1e-6},
      {"kt/rok", "t/rok", 0, 1e3},
      // Deposition per emission: numerator and denominator each convert.
      {"mg S/m2/rok na t/rok", "mg S/m2/rok na kt/rok", 'S', 1e3},
      {"eq/ha/rok na kt/rok", "mg S/m2/rok na kt/rok", 'S', 1.6},
      {"eq/ha/rok na kt/rok", "mg N/m2/rok na kt/rok", 'N', 1.4000112000896008},
      {"mg N/m2/rok", "eq/ha/rok", 'N', 0.71428},
      {"kg N/ha/rok", "eq/ha/rok", 'N', 71.428},
      {"mg S/m2/rok", "eq/ha/rok", 'S', 0.625},
      // A mass converts to equivalents for its own substance only.
      {"mg S/m2/rok", "eq/ha/rok", 'N', std::nullopt},
      {"mg N/m2/rok", "eq/ha/rok", 0, std::nullopt},
      {"mg N/m2/rok na kt/rok", "mg S/m2/rok na kt/rok", 'S', std::nullopt},
      {"keq/ha/rok", "eq/ha/rok", 0, 1e3},
      {"eq/m2/rok", "eq/ha/rok", 0, 1e4},
      {"mm/rok", "m3/ha/rok", 0, 10.0},
      {"mm/rok", "m/rok", 0, 1e-3},
      {"ha", "km2", 0, 1e-2},
      {"ug/m3 na kt/rok", "µg/m3 na kt/rok", 0, 1.0},
      {"µg/m³", "µg/m3", 0, 1.0},
      {"  kt/rok ", "kt/rok", 0, 1.0},
      // Units of other dimensions, unknown units, a missing denominator.
      {"mg/kg", "eq/ha/rok", 0, std::nullopt},
      {"km2", "kt/rok", 0, std::nullopt},
      {"kt", "kt/rok", 0, std::nullopt},
      {"mg S/m2/rok", "mg S/m2/rok na kt/rok", 'S', std::nullopt},
      {"mg S/m2/rok na km2", "mg S/m2/rok na kt/rok", 'S', std::nullopt},
  };
  for (const Przypadek& p : przypadki) {
    const auto m = MnoznikJednostki(p.zadeklarowana, p.kanoniczna, p.substancja);
    ASSERT_EQ(m.has_value(), p.mnoznik.has_value()) << p.zadeklarowana << " -> " << p.kanoniczna;
    if (m) EXPECT_DOUBLE_EQ(*m, *p.mnoznik) << p.zadeklarowana << " -> " << p.kanoniczna;
  }
}

}  // namespace
