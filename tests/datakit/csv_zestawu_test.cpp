#include "datakit/csv_zestawu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/error.h"

namespace {

using namespace tervo::zestaw;
using ::testing::HasSubstr;

std::vector<std::vector<std::string>> rekordy(const std::string& t, std::vector<int>* wiersze = nullptr) {
  TCzytnikCsv c(t, "k.csv");
  std::vector<std::vector<std::string>> w;
  std::vector<std::string_view> pola;
  while (c.Nastepny(pola)) {
    w.emplace_back(pola.begin(), pola.end());
    if (wiersze) wiersze->push_back(c.Wiersz());
  }
  return w;
}

using R = std::vector<std::vector<std::string>>;

TEST(CzytnikCsv, ReadsRfc4180WithBomCrLfAndBlankLines) {
  struct Przypadek {
    const char* opis;
    std::string tresc;
    R rekordy;
    std::vector<int> wiersze;
  };
  const Przypadek przypadki[] = {
      {"LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"BOM, CR LF, no last line end",
       "\xEF\xBB\xBF"
       "a,b\r\n1,2",
       {{"a", "b"}, {"1", "2"}},
       {1, 2}},
      {"blank lines", "a\n\n\r\n1\n\n", {{"a"}, {"1"}}, {1, 4}},
      {"empty fields", "a,,b\n,,\n", {{"a", "", "b"}, {"", "", ""}}, {1, 2}},
      {"quotes", "x\n\"a, b\",\"say \"\"hi\"\"\"\n", {{"x"}, {"a, b", "say \"hi\""}}, {1, 2}},
      {"a line break in quotes counts its line",
       "x\n\"two\nlines\",y\nz\n",
       {{"x"}, {"two\nlines", "y"}, {"z"}},
       {1, 2, 4}},
      {"a quote inside a plain field", "ab\"c,d\n", {{"ab\"c", "d"}}, {1}},
  };
  for (const Przypadek& p : przypadki) {
    std::vector<int> w;
    EXPECT_EQ(rekordy(p.tresc, &w), p.rekordy) << p.opis;
    EXPECT_EQ(w, p.wiersze) << p.opis;
  }
}

TEST(CzytnikCsv, RefusesAnOpenQuoteAndTextAfterAClosingOneNamingTheLine) {
  for (const auto& [tresc, fragment] : {std::pair{"a\n1\n\"cut", "wiersz 3: pole w cudzysłowie nie kończy się"},
                                        {"a,b\n\"x\"y,2\n", "wiersz 2: po zamykającym"}}) {
    try {
      rekordy(tresc);
      ADD_FAILURE() << tresc;
    } catch (const tervo::Blad& b) {
      EXPECT_THAT(b.what(), HasSubstr("k.csv")) << b.what();
      EXPECT_THAT(b.what(), HasSubstr(fragment)) << b.what();
    }
  }
}

TEST(LiczbaCsv, NumbersAndWhatIsWrongWithTheRest) {
  double v = 0;
  std::string blad;
  for (const auto& [t, x] :
       {std::pair{"12", 12.0}, {"-0.25", -0.25}, {" 3.5 ", 3.5}, {"1e-3", 1e-3}, {"-1001001", -1001001.0}}) {
    EXPECT_TRUE(LiczbaCsv(t, v, blad)) << t;
    EXPECT_EQ(v, x) << t;
  }
  for (const auto& [t, fragment] : {std::pair{"NaN", "nie jest liczbą skończoną"},
                                    {"inf", "nie jest liczbą skończoną"},
                                    {"1,5", "kropka"},
                                    {"", "puste"},
                                    {"abc", "nie jest liczbą"}}) {
    EXPECT_FALSE(LiczbaCsv(t, v, blad)) << t;
    EXPECT_THAT(blad, HasSubstr(fragment)) << t;
  }
}

TEST(LiczbaCsv, WrittenNumbersReadBackExactly) {
  for (double x : {0.1, 1.0 / 3.0, 19.1234567891, -1001001.0, 1e-12, 123456789.0}) {
    std::string s;
    DopiszLiczbeCsv(s, x, false);
    double v = 0;
    std::string blad;
    ASSERT_TRUE(LiczbaCsv(s, v, blad)) << s;
    EXPECT_EQ(v, x) << s;
  }
  std::string s;
  DopiszLiczbeCsv(s, 42.0, true);
  s += ',';
  DopiszTekstCsv(s, "Gmina, wieś");
  EXPECT_EQ(s, "42,\"Gmina, wieś\"");
}

}  // namespace
