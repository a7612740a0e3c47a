#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "polski_locale.h"

namespace tervo {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Przypadek {
    double x, wynik;
  };
  for (const Przypadek& p : {Przypadek{2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2},
                             {2.5001, 3}, {-0.4, -0.0}, {7.0, 7}, {1e300, 1e300}})
    EXPECT_EQ(roundHalfEven(p.x), p.wynik) << p.x;
  EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""))));
}

struct WzorFormatu {
  const char* wzor;
  double x;
  const char* wynik;
};

class FormatFloatTest : public ::testing::TestWithParam<WzorFormatu> {};

TEST_P(FormatFloatTest, MatchesPattern) {
  const auto& p = GetParam();
  EXPECT_EQ(FormatFloat(p.wzor, p.x), p.wynik) << p.wzor << " / " << p.x;
}

INSTANTIATE_TEST_SUITE_P(
    Wzory, FormatFloatTest,
    ::testing::Values(
        // Grouped integers: the blanks between placeholders appear only between digits.
        WzorFormatu{"### ### ### ### ##0", 0, "0"}, WzorFormatu{"### ### ### ### ##0", 5, "5"},
        WzorFormatu{"### ### ### ### ##0", 999, "999"}, WzorFormatu{"### ### ### ### ##0", 1000, "1 000"},
        WzorFormatu{"### ### ### ### ##0", 1234567.4, "1 234 567"},
        WzorFormatu{"### ### ### ### ##0", -1234567, "-1 234 567"},
        WzorFormatu{"### ### ### ### ##0", 12345.5, "12 346"},   // half to even: 12345.5 -> 12346
        WzorFormatu{"### ### ### ### ##0", 12344.5, "12 344"},
        WzorFormatu{"### ### ### ##0", 987654321012.0, "987 654 321 012"},
        WzorFormatu{"### ### ### ##0", 98765432101234.0, "98765 432 101 234"},  // more digits than placeholders
        WzorFormatu{"### ### ### ### ##0.0", 12345.67, "12 345.7"},
        WzorFormatu{"### ### ### ### ##0.0", 0.04, "0.0"}, WzorFormatu{"### ### ### ### ##0.0", -0.04, "0.0"},
        // Fixed decimals.
        WzorFormatu{"0.0%", 12.34, "12.3%"}, WzorFormatu{"0.0%", 100, "100.0%"}, WzorFormatu{"0.0%", 0.25, "0.2%"},
        WzorFormatu{"0.0", 0.35, "0.4"}, WzorFormatu{"0.0", 0.25, "0.2"}, WzorFormatu{"0.0", -7.25, "-7.2"},
        WzorFormatu{"0.0", 9.96, "10.0"}, WzorFormatu{"0", 2.5, "2"}, WzorFormatu{"0", 3.5, "4"},
        WzorFormatu{"0", -0.4, "0"}, WzorFormatu{"0.00", 52.2, "52.20"}, WzorFormatu{"0.000", 1.0005, "1.000"},
        WzorFormatu{"0.000", 1.0015, "1.002"}, WzorFormatu{"0.000000", 0.1234567, "0.123457"},
        WzorFormatu{"00", 7, "07"}, WzorFormatu{"00", 123, "123"}, WzorFormatu{"#0.00", 0.5, "0.50"},
        // Optional decimals, and literal text.
        WzorFormatu{"0.##", 1.5, "1.5"}, WzorFormatu{"0.##", 2, "2"}, WzorFormatu{"#.##", 0.25, ".25"},
        WzorFormatu{"0 'kt'", 12, "12 kt"},
        // Sections: positive; negative; zero.
        WzorFormatu{"0.0;(0.0);zero", -2.5, "(2.5)"}, WzorFormatu{"0.0;(0.0);zero", 0, "zero"},
        WzorFormatu{"0.0;(0.0)", 2.5, "2.5"},
        // Large and no-data values.
        WzorFormatu{"0.0", -1001001.0, "-1001001.0"}, WzorFormatu{"0", 1e20, "100000000000000000000"}));

TEST(FormatFloat, NonFiniteNumbers) {
  EXPECT_EQ(FormatFloat("0.0", std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(FormatFloat("0.0", -std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(FormatFloat("0.0", std::nan("")), "NAN");
}

TEST(FormatC, PrintfStyleConversions) {
  struct Przypadek {
    const char* wzor;
    double x;
    const char* wynik;
  };
  for (const Przypadek& p : {
           Przypadek{"%10.6f", 3.14159265, "  3.141593"},
           {"%10.6f", -0.5, " -0.500000"},
           {"%10.6f", 12345.0, "12345.000000"},
           {"%10.6f", 0.0, "  0.000000"},
           {"%10.6f", -0.0000001, "  0.000000"},  // rounds to zero: no minus sign
           {"%5d", 2010, " 2010"},
           {"%d", 7, "7"},
           {"%d", 2.5, "2"},
           {"%d", -3.5, "-4"},
           {"[%d] ", 12, "[12] "},
           {"~%d_ROB.DBF", 3, "~3_ROB.DBF"},
           {"%.3f", 2.0005, "2.000"},
           {"%-8.2f|", 1.5, "1.50    |"},
           {"%08.2f", -1.5, "-0001.50"},
           {"%+.1f", 1.25, "+1.2"},
           {"%.0f", 0.5, "0"},
           {"%.3e", 12345.678, "1.235e+04"},
           {"%E", 0.0, "0.000000E+00"},
           {"%g", 0.0001234, "0.0001234"},
           {"%g", 1e20, "1e+20"},
           {"%g", 100000, "100000"},
           {"%g", 1234567, "1.23457e+06"},
           {"%5.1f%%", 12.34, " 12.3%"},
       })
    EXPECT_EQ(FormatC(p.wzor, p.x), p.wynik) << p.wzor << " / " << p.x;
}

TEST(FormatC, RefusesWhatItCannotFormat) {
  EXPECT_THROW(FormatC("%s", 1), std::invalid_argument);
  EXPECT_THROW(FormatC("%d %d", 1), std::invalid_argument);
  EXPECT_THROW(FormatC("%5", 1), std::invalid_argument);
}

TEST(LiczbaNaTekst, WholeNumbersHaveNoDecimals) {
  struct Przypadek {
    double x;
    int d;
    const char* wynik;
  };
  for (const Przypadek& p : {
           Przypadek{0.7, 2, "0.70"},
           {25, 2, "25"},
           {99999999.0, 5, "99999999"},
           {3, 5, "3"},
           {-1001001.0, 5, "-1001001"},
           {-2.125, 2, "-2.12"},
           {1.0 / 3.0, 10, "0.3333333333"},
           {21.123456789012, 10, "21.1234567890"},
           {0.999, 2, "1.00"},
           {-0.001, 2, "0.00"},
           {2.5, 0, "2"},
           {-0.0, 3, "0"},
       })
    EXPECT_EQ(LiczbaNaTekst(p.x, p.d), p.wynik) << p.x << " / " << p.d;
}

TEST(ParseDouble, AcceptsOnlyNumbersWithAPoint) {
  struct Przypadek {
    const char* tekst;
    std::optional<double> wynik;
  };
  for (const Przypadek& p : {
           Przypadek{"1.5", 1.5},
           {"  -2  ", -2.0},
           {"+3", 3.0},
           {".5", 0.5},
           {"5.", 5.0},
           {"1e3", 1000.0},
           {"-1.25E-2", -0.0125},
           {"-1001001.000", -1001001.0},
           {"1,5", std::nullopt},
           {"1 000", std::nullopt},
           {"", std::nullopt},
           {"   ", std::nullopt},
           {"-", std::nullopt},
           {".", std::nullopt},
           {"inf", std::nullopt},
           {"nan", std::nullopt},
           {"0x10", std::nullopt},
           {"1e", std::nullopt},
           {"12abc", std::nullopt},
           {"- 3", std::nullopt},
           {"1e400", std::nullopt},
       }) {
    const auto v = parseDouble(p.tekst);
    EXPECT_EQ(v.has_value(), p.wynik.has_value()) << '"' << p.tekst << '"';
    if (v && p.wynik) {
      EXPECT_DOUBLE_EQ(*v, *p.wynik) << p.tekst;
    }
  }
}

TEST(ParseInt, AcceptsOnlyWholeNumbers) {
  struct Przypadek {
    const char* tekst;
    std::optional<long long> wynik;
  };
  for (const Przypadek& p : {
           Przypadek{"12", 12},
           {" -7 ", -7},
           {"+3", 3},
           {"-1001001", -1001001},
           {"9223372036854775807", 9223372036854775807LL},
           {"9223372036854775808", std::nullopt},
           {"3.0", std::nullopt},
           {"+-3", std::nullopt},
           {"-", std::nullopt},
           {"", std::nullopt},
           {"1 2", std::nullopt},
       })
    EXPECT_EQ(parseInt(p.tekst), p.wynik) << '"' << p.tekst << '"';
}

// What a user types into a box: a comma or a point is the decimal separator,
// never a thousands separator; two separators are no number.
TEST(ParseTypedNumber, TakesACommaOrAPoint) {
  struct Przypadek {
    const char* tekst;
    std::optional<double> wynik;
  };
  for (const Przypadek& p : {
           Przypadek{"1,5", 1.5},
           {"1.5", 1.5},
           {" -0,25 ", -0.25},
           {"15", 15.0},
           {"1,5e3", 1500.0},
           {",5", 0.5},
           {"1,000.5", std::nullopt},
           {"1.000,5", std::nullopt},
           {"1,2,3", std::nullopt},
           {"1 000", std::nullopt},
           {",", std::nullopt},
           {"", std::nullopt},
           {"1,5x", std::nullopt},
           {"inf", std::nullopt},
       })
    EXPECT_EQ(parseTypedNumber(p.tekst), p.wynik) << '"' << p.tekst << '"';
}

// Under a locale whose decimal separator is a comma nothing changes.
TEST(NumberFormat, IgnoresTheCLocale) {
  test::PolskiLocale polski;
  if (!polski.ok()) GTEST_SKIP() << "no Polish locale can be had";
  EXPECT_EQ(std::atof("1.5"), 1.0);  // what a locale-dependent parser would read
  EXPECT_EQ(FormatFloat("0.00", 1.5), "1.50");
  EXPECT_EQ(FormatFloat("### ### ##0.0", 12345.25), "12 345.2");
  EXPECT_EQ(FormatC("%10.6f", 1.5), "  1.500000");
  EXPECT_EQ(FormatC("%g", 0.5), "0.5");
  EXPECT_EQ(LiczbaNaTekst(0.7, 2), "0.70");
  EXPECT_EQ(parseDouble("1.5"), 1.5);
  EXPECT_EQ(parseDouble("1,5"), std::nullopt);
}

}  // namespace
}  // namespace tervo

// Plain decimals take a fast path; it must give the very double that
// std::from_chars gives, for every width and sign of a dBase numeric field.
TEST(ParseDouble, PlainDecimalsGiveTheSameDoubleAsFromChars) {
  unsigned long long x = 0x9E3779B97F4A7C15ull;
  auto los = [&x] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  };
  for (int i = 0; i < 200000; ++i) {
    std::string t = (los() % 4 == 0) ? "-" : "";
    const int calkowite = int(los() % 10), dziesietne = int(los() % 12);
    for (int k = 0; k < calkowite; ++k) t += char('0' + los() % 10);
    if (dziesietne > 0 || calkowite == 0) {
      t += '.';
      for (int k = 0; k < std::max(dziesietne, calkowite == 0 ? 1 : 0); ++k) t += char('0' + los() % 10);
    }
    double oczekiwana = 0;
    const auto w = std::from_chars(t.data(), t.data() + t.size(), oczekiwana);
    ASSERT_EQ(w.ptr, t.data() + t.size()) << t;
    const auto v = tervo::parseDouble(t);
    ASSERT_TRUE(v.has_value()) << t;
    ASSERT_EQ(*v, oczekiwana) << t;
    ASSERT_EQ(std::signbit(*v), std::signbit(oczekiwana)) << t;
  }
}
