// The messages of the computing core (texts 2000..2999) in both language
// sources: each number holds a text in both files or in neither, the English
// text is English and fits Windows-1250, and both have the same places %1..%9.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "slowa_polskie.h"

namespace tervo {
namespace {

constexpr int Od = 2000, Do = 2999;

struct Linia {
  std::string tekst;
  int numerUwagi = 0;  // the number the remark begins with
};

// The text lines of a language source, text n at index n - 1.
std::vector<Linia> linie(const char* plik) {
  const auto p = (std::filesystem::path(TERVO_TEST_FIXTURES) / "../../../data-src/language" / plik).lexically_normal();
  std::ifstream we(p, std::ios::binary);
  std::vector<Linia> w;
  for (std::string l; std::getline(we, l);) {
    if (!l.empty() && l[0] == '#') continue;
    const size_t sr = l.find(';');
    Linia x{l.substr(0, sr)};
    if (sr != std::string::npos) std::from_chars(l.data() + sr + 1, l.data() + l.size(), x.numerUwagi);
    w.push_back(std::move(x));
  }
  return w;
}

// The places of a text, sorted: "%2 ... %1 ... %1" gives "112".
std::string miejsca(const std::string& t) {
  std::string m;
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == '%' && t[i + 1] >= '1' && t[i + 1] <= '9') m += t[i + 1];
  std::sort(m.begin(), m.end());
  return m;
}

TEST(TekstyRdzenia, BothFilesHoldTheSameMessagesWithTheSamePlaces) {
  const std::vector<Linia> pl = linie("language_pl.txt"), en = linie("language_en.txt");
  ASSERT_GE(pl.size(), size_t(Od));
  ASSERT_EQ(en.size(), pl.size()) << "both files end with the same number";
  int teksty = 0;
  for (int n = Od; n <= std::min<int>(Do, int(pl.size())); ++n) {
    const Linia &p = pl[size_t(n - 1)], &e = en[size_t(n - 1)];
    SCOPED_TRACE("text " + std::to_string(n) + ": " + p.tekst);
    EXPECT_EQ(p.numerUwagi, n);
    EXPECT_EQ(e.numerUwagi, n);
    EXPECT_EQ(p.tekst.empty(), e.tekst.empty()) << e.tekst;
    EXPECT_EQ(miejsca(e.tekst), miejsca(p.tekst)) << e.tekst;
    EXPECT_FALSE(test::MaPolskieSlowa(e.tekst)) << e.tekst;
    EXPECT_EQ(cp1250ToUtf8(utf8ToCp1250(e.tekst)), e.tekst) << "not in Windows-1250";
    if (!p.tekst.empty()) EXPECT_NE(e.tekst, p.tekst) << "not translated";
    teksty += !p.tekst.empty();
  }
  EXPECT_GT(teksty, 0);
}

TEST(TekstyRdzenia, ThePolishWordCheckFindsWhatGivesPolishAway) {
  struct Przypadek {
    const char* tekst;
    bool polski;
  };
  const Przypadek przypadki[] = {
      {"The table %1 is damaged: %2", false},
      {"Cannot open the file “%1”: %2.", false},
      {"Brak pliku scenariusza %1.", true},
      {"The pliku %1", true},          // an ending of a word of the list
      {"Deposition in the Gmina", true},
      {"a quote „%1”", true},
      {"critical load exceeded", false},
      {"Różne siatki", true},          // a Polish letter
      {"--division GMINA:ID_GMINY", false},  // names spelled in capitals
  };
  for (const Przypadek& p : przypadki) EXPECT_EQ(test::MaPolskieSlowa(p.tekst), p.polski) << p.tekst;
}

}  // namespace
}  // namespace tervo
