// The numbered messages of the command-line programs, the converter, the data
// kit and the report (texts 1000..1999): the Polish file holds each design
// text of the code exactly, and the English file a translation of it with the
// same places and no Polish in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "shell/jezyki.h"
#include "slowa_polskie.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

const fs::path Korzen = (fs::path(TERVO_TEST_FIXTURES) / "../../..").lexically_normal();
constexpr int Od = 1000, Do = 1999;

std::string Czytaj(const fs::path& p) {
  std::ifstream we(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(we), std::istreambuf_iterator<char>()};
}

// The texts of the range in a language source, as the program loads them.
std::map<int, std::string> TekstyZakresu(const std::string& plik) {
  EXPECT_TRUE(WczytajJezykZTekstu(KodujPlikJezyka(Czytaj(Korzen / "data-src/language" / plik)), plik).empty());
  std::map<int, std::string> w;
  for (int n = Od; n <= Do; ++n)
    if (!Tekst(n).empty()) w[n] = Tekst(n);
  ZwolnijJezyk();
  return w;
}

// A C++ string literal's text (the escapes the code uses).
std::string BezEscape(const std::string& s) {
  std::string w;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      ++i;
      w += s[i] == 'n' ? '\n' : s[i];
    } else {
      w += s[i];
    }
  }
  return w;
}

// The design texts the code gives with each number of the range: a number
// followed by one or more adjacent string literals; a counted noun's number
// and its three forms (platform/odmiana.h) give three texts.
std::map<int, std::set<std::string>> DomyslneWKodzie() {
  static const std::regex wzor(R"re([({,]\s*(1\d{3}),\s*((?:"(?:[^"\\]|\\.)*"\s*)+))re");
  static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  static const std::regex odmiana(R"re(LiczbaZOdmiana\([^;]*?,\s*(1\d{3}),\s*"([^"]*)",\s*"([^"]*)",\s*"([^"]*)"\))re");
  std::map<int, std::set<std::string>> w;
  for (const char* katalog : {"src/batch", "src/shell", "src/maps", "src/datakit", "src/report"}) {
    for (const auto& e : fs::directory_iterator(Korzen / katalog)) {
      if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
      const std::string kod = Czytaj(e.path());
      for (std::sregex_iterator it(kod.begin(), kod.end(), wzor), k; it != k; ++it) {
        const std::string literaly = (*it)[2];
        std::string t;
        for (std::sregex_iterator l(literaly.begin(), literaly.end(), literal); l != std::sregex_iterator(); ++l)
          t += BezEscape((*l)[1]);
        w[std::stoi((*it)[1])].insert(t);
      }
      for (std::sregex_iterator it(kod.begin(), kod.end(), odmiana), k; it != k; ++it)
        for (int f = 0; f < 3; ++f) w[std::stoi((*it)[1]) + f].insert((*it)[size_t(f + 2)]);
    }
  }
  return w;
}

std::set<std::string> Miejsca(const std::string& t) {
  std::set<std::string> w;
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == '%' && t[i + 1] >= '1' && t[i + 1] <= '9') w.insert(t.substr(i, 2));
  return w;
}

class TekstyKomunikatow : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    pl = new std::map<int, std::string>(TekstyZakresu("language_pl.txt"));
    en = new std::map<int, std::string>(TekstyZakresu("language_en.txt"));
    kod = new std::map<int, std::set<std::string>>(DomyslneWKodzie());
  }
  static void TearDownTestSuite() {
    delete pl;
    delete en;
    delete kod;
  }
  static inline std::map<int, std::string>* pl = nullptr;
  static inline std::map<int, std::string>* en = nullptr;
  static inline std::map<int, std::set<std::string>>* kod = nullptr;
};

// A Polish text that differs from the code's design text would change the
// Polish messages once the file is loaded; a ';' in a design text would be
// cut off in the file.
TEST_F(TekstyKomunikatow, ThePolishFileHoldsEachDesignTextOfTheCodeExactly) {
  ASSERT_GT(kod->size(), 100u);
  for (const auto& [n, teksty] : *kod) {
    EXPECT_EQ(teksty.size(), 1u) << "text " << n << " has different design texts in the code";
    for (const std::string& t : teksty) {
      EXPECT_EQ(t.find(';'), std::string::npos) << "text " << n << ": " << t;
      EXPECT_EQ(t.find('\n'), std::string::npos) << "text " << n << ": " << t;
      EXPECT_EQ(pl->count(n) ? pl->at(n) : "", t) << "text " << n;
    }
  }
  for (const auto& [n, t] : *pl) EXPECT_TRUE(kod->count(n)) << "text " << n << " is used nowhere: " << t;
}

TEST_F(TekstyKomunikatow, EveryTextHasItsTranslationWithTheSamePlaces) {
  for (const auto& [n, t] : *pl) {
    ASSERT_TRUE(en->count(n)) << "text " << n << " has no English text: " << t;
    EXPECT_EQ(Miejsca(en->at(n)), Miejsca(t)) << "text " << n << ": " << en->at(n);
  }
  for (const auto& [n, t] : *en) EXPECT_TRUE(pl->count(n)) << "English text " << n << " has no Polish one: " << t;
}

TEST_F(TekstyKomunikatow, EnglishTextsHoldNoPolish) {
  for (const auto& [n, t] : *en) EXPECT_FALSE(test::MaPolskieSlowa(t)) << "text " << n << ": " << t;
}

}  // namespace
}  // namespace tervo
