// The delivered language sources, Polish and English: every text the windows
// and the maps use is present, numbered as its remark says, and fits
// Windows-1250; the English file matches the Polish one number by number.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "shell/jezyki.h"
#include "shell/teksty_okien.h"

namespace tervo {
namespace {

std::string ZrodloJezyka(const char* nazwa = "language_pl.txt") {
  const auto plik =
      (std::filesystem::path(TERVO_TEST_FIXTURES) / "../../../data-src/language" / nazwa).lexically_normal();
  std::ifstream we(plik, std::ios::binary);
  return {std::istreambuf_iterator<char>(we), std::istreambuf_iterator<char>()};
}

// The texts of a source, by number (comments skipped), each with its remark.
struct LiniaTekstu {
  std::string tekst, uwaga;
  bool maSrednik = false;
};
std::vector<LiniaTekstu> LinieTekstow(const std::string& zrodlo) {
  std::vector<LiniaTekstu> linie;
  size_t poz = 0;
  while (poz < zrodlo.size()) {
    const size_t k = zrodlo.find('\n', poz);
    const std::string linia = zrodlo.substr(poz, k - poz);
    poz = k == std::string::npos ? zrodlo.size() : k + 1;
    if (!linia.empty() && linia[0] == '#') continue;
    const size_t sr = linia.find(';');
    linie.push_back({linia.substr(0, sr), sr == std::string::npos ? "" : linia.substr(sr + 1), sr != std::string::npos});
  }
  return linie;
}

class PlikJezykaTest : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    zrodlo_ = ZrodloJezyka(GetParam());
    ASSERT_FALSE(zrodlo_.empty());
    ASSERT_TRUE(WczytajJezykZTekstu(KodujPlikJezyka(zrodlo_), "language.lng").empty());
  }
  void TearDown() override { ZwolnijJezyk(); }
  std::string zrodlo_;
};

TEST_P(PlikJezykaTest, EachTextLineCarriesItsNumberInTheRemark) {
  int nr = 0;
  for (const LiniaTekstu& l : LinieTekstow(zrodlo_)) {
    ++nr;
    ASSERT_TRUE(l.maSrednik) << "line of text " << nr << " has no ';'";
    int zapisany = 0;
    std::from_chars(l.uwaga.data(), l.uwaga.data() + l.uwaga.size(), zapisany);
    EXPECT_EQ(zapisany, nr) << l.tekst << ";" << l.uwaga;
  }
  // Every number the program uses lies in the table.
  EXPECT_GE(nr, 235);
  EXPECT_LE(nr, MaksTekstow);
}

TEST_P(PlikJezykaTest, EncodesIntoWindows1250WithoutLoss) {
  EXPECT_EQ(cp1250ToUtf8(utf8ToCp1250(zrodlo_)), zrodlo_);
}

TEST_P(PlikJezykaTest, EveryTextUsedIsPresent) {
  std::set<int> uzywane = {1,  2,   4,   5,   6,   7,   8,   9,   11,  12,  13,  14,  15,  16,  17,  18,
                           19, 20,  21,  22,  24,  26,  28,  30,  32,  33,  34,  35,  36,  83,  84,  116,
                           130, 131, 132, 141, 146, 153, 154, 155, 210, 211, 219, 220, 221, 222, 223, 224,
                           225, 227, 228, 229, 233, 234, 235, 700, 701, 702, 703, 704};
  for (auto p : {TProceduraTekstow::Form1, TProceduraTekstow::Quadro, TProceduraTekstow::Scenariusz,
                 TProceduraTekstow::SearchDB, TProceduraTekstow::WybSce, TProceduraTekstow::ModKolor,
                 TProceduraTekstow::CalcDB, TProceduraTekstow::Logo})
    for (const TWpisTekstu& w : TabelaTekstow(p))
      if (w.tekst != 0) uzywane.insert(w.tekst);
  for (int n : uzywane) EXPECT_FALSE(Tekst(n).empty()) << "text " << n;
  EXPECT_EQ(Tekst(122), "");  // not used anywhere
}

INSTANTIATE_TEST_SUITE_P(Jezyki, PlikJezykaTest, ::testing::Values("language_pl.txt", "language_en.txt"));

// The places "%1".."%9" a text holds, as a sorted string ("12").
std::string Miejsca(const std::string& t) {
  std::string m;
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == '%' && t[i + 1] >= '1' && t[i + 1] <= '9') m += t[i + 1];
  std::sort(m.begin(), m.end());
  return m;
}

// The same number is the same text: a text in one language and a filler in
// the other, a place lost in translation or a list of another length would
// show a wrong or empty text, or an argument nowhere.
TEST(PlikiJezykow, EnglishMatchesPolishNumberByNumber) {
  const auto pl = LinieTekstow(ZrodloJezyka("language_pl.txt"));
  const auto en = LinieTekstow(ZrodloJezyka("language_en.txt"));
  ASSERT_EQ(pl.size(), en.size());
  for (size_t i = 0; i < pl.size(); ++i) {
    const auto& p = pl[i];
    const auto& e = en[i];
    SCOPED_TRACE("text " + std::to_string(i + 1) + ": " + p.tekst + " / " + e.tekst);
    EXPECT_EQ(p.tekst.empty(), e.tekst.empty());
    EXPECT_EQ(Miejsca(p.tekst), Miejsca(e.tekst));
    EXPECT_EQ(std::count(p.tekst.begin(), p.tekst.end(), '|'), std::count(e.tekst.begin(), e.tekst.end(), '|'));
    EXPECT_EQ(p.tekst.find('&') != std::string::npos, e.tekst.find('&') != std::string::npos);
    // Leading and trailing blanks place a text on its control.
    EXPECT_EQ(p.tekst.empty() || p.tekst.front() == ' ', e.tekst.empty() || e.tekst.front() == ' ');
    EXPECT_EQ(p.tekst.empty() || p.tekst.back() == ' ', e.tekst.empty() || e.tekst.back() == ' ');
  }
}

// The Polish file: the design texts of the controls, as they stand.
class PlikPolskiTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(WczytajJezykZTekstu(KodujPlikJezyka(ZrodloJezyka()), "language.lng").empty()); }
  void TearDown() override { ZwolnijJezyk(); }
};

TEST_F(PlikPolskiTest, TextsWhoseBlanksMatterKeepThem) {
  EXPECT_EQ(Tekst(212), "Proszę czekać - obliczenia ...            ");
  EXPECT_EQ(Tekst(115), "Emitor   ");
  EXPECT_EQ(Tekst(67), " Percentyl");
  EXPECT_EQ(Tekst(68), " Legenda");
  EXPECT_EQ(Tekst(108), "Przelicz wybrane pole ");
  EXPECT_EQ(Tekst(187), "Zawsze pokazuj \"Reszta Polski\"");
  EXPECT_NE(Tekst(117).find("TERVO-DAL"), std::string::npos);
}

// The delivered texts are the design texts of the controls they go to. A
// number whose rows have different design texts takes one of them.
// Exceptions: the splash labels (placeholder design texts), the third and
// fourth map-kind buttons (their design captions predate the concentration
// maps the texts name) and the region list entries of the emission editor
// (its items "Wszystkie emitory", "Emitor 0 - ..." use 210 and 211).
TEST_F(PlikPolskiTest, TextsAreTheDesignTextsOfTheirControls) {
  const std::set<int> wyjatki = {210, 211, 216, 234};
  std::map<int, std::set<std::string>> domyslne;
  for (auto p : {TProceduraTekstow::Form1, TProceduraTekstow::Quadro, TProceduraTekstow::Scenariusz,
                 TProceduraTekstow::SearchDB, TProceduraTekstow::WybSce, TProceduraTekstow::ModKolor,
                 TProceduraTekstow::CalcDB})
    for (const TWpisTekstu& w : TabelaTekstow(p)) {
      if (w.tekst == 0 || w.domyslny.empty() || wyjatki.count(w.tekst)) continue;
      std::string d(w.domyslny);
      if (!w.dopisek.empty() && d.size() >= w.dopisek.size() &&
          d.compare(d.size() - w.dopisek.size(), w.dopisek.size(), w.dopisek) == 0)
        d.resize(d.size() - w.dopisek.size());
      domyslne[w.tekst].insert(d);
    }
  for (const auto& [n, d] : domyslne) {
    if (d.size() == 1)
      EXPECT_EQ(Tekst(n), *d.begin()) << "text " << n;
    else
      EXPECT_TRUE(d.count(Tekst(n))) << "text " << n << ": " << Tekst(n);
  }
  // The design texts are spelt right.
  EXPECT_EQ(Tekst(47), "Powiększenie fragmentu mapy");
  EXPECT_EQ(Tekst(90), "Nazwa scenariusza");
}

TEST(TabeleTekstow, RowsGiveFixedTextsAndSuffixes) {
  WczytajJezykZTekstu(KodujPlikJezyka(ZrodloJezyka()), "x");
  auto znajdz = [](TProceduraTekstow p, std::string_view okno, std::string_view k) -> const TWpisTekstu* {
    for (const TWpisTekstu& w : TabelaTekstow(p))
      if (w.okno == okno && w.kontrolka == k) return &w;
    return nullptr;
  };
  const TWpisTekstu* l1 = znajdz(TProceduraTekstow::ModKolor, "", "Label1");
  const TWpisTekstu* l4 = znajdz(TProceduraTekstow::ModKolor, "", "Label4");
  ASSERT_TRUE(l1 && l4);
  EXPECT_EQ(TekstWpisu(*l1), Tekst(102) + " 1");
  EXPECT_EQ(TekstWpisu(*l4), Tekst(102) + " 2");
  const TWpisTekstu* v1 = znajdz(TProceduraTekstow::Logo, "", "LabelVersion1");
  ASSERT_TRUE(v1);
  EXPECT_EQ(TekstWpisu(*v1), "Wersja 3.1");
  const TWpisTekstu* l8 = znajdz(TProceduraTekstow::Logo, "", "Label8");
  ASSERT_TRUE(l8);
  EXPECT_EQ(TekstWpisu(*l8), "");
  // The about item is text 782: text 155 is the warning about 100 windows.
  const TWpisTekstu* about = znajdz(TProceduraTekstow::Form1, "", "Oprogramie1");
  ASSERT_TRUE(about);
  EXPECT_EQ(TekstWpisu(*about), "O programie ...");
  // An empty text empties the caption; the legend editor's suffix stays.
  WczytajJezykZTekstu("# nothing\r\n", "x");
  EXPECT_EQ(TekstWpisu(*l1), " 1");
  ZwolnijJezyk();
}

}  // namespace
}  // namespace tervo
