// The delivered language source: every text the windows and the maps use is
// present, numbered as its remark says, and fits Windows-1250.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "platform/cp1250.h"
#include "shell/jezyki.h"
#include "shell/teksty_okien.h"

namespace tervo {
namespace {

std::string ZrodloJezyka() {
  const auto plik =
      (std::filesystem::path(TERVO_TEST_FIXTURES) / "../../../data-src/language/language_pl.txt").lexically_normal();
  std::ifstream we(plik, std::ios::binary);
  return {std::istreambuf_iterator<char>(we), std::istreambuf_iterator<char>()};
}

class PlikJezykaTest : public ::testing::Test {
protected:
  void SetUp() override {
    zrodlo_ = ZrodloJezyka();
    ASSERT_FALSE(zrodlo_.empty());
    ASSERT_TRUE(WczytajJezykZTekstu(KodujPlikJezyka(zrodlo_), "language.lng").empty());
  }
  void TearDown() override { ZwolnijJezyk(); }
  std::string zrodlo_;
};

TEST_F(PlikJezykaTest, EachTextLineCarriesItsNumberInTheRemark) {
  int nr = 0;
  size_t poz = 0;
  while (poz < zrodlo_.size()) {
    size_t k = zrodlo_.find('\n', poz);
    const std::string linia = zrodlo_.substr(poz, k - poz);
    poz = k == std::string::npos ? zrodlo_.size() : k + 1;
    if (!linia.empty() && linia[0] == '#') continue;
    ++nr;
    const size_t sr = linia.find(';');
    ASSERT_NE(sr, std::string::npos) << "line of text " << nr << " has no ';'";
    int zapisany = 0;
    std::from_chars(linia.data() + sr + 1, linia.data() + linia.size(), zapisany);
    EXPECT_EQ(zapisany, nr) << linia;
  }
  // Every number the program uses lies in the table.
  EXPECT_GE(nr, 235);
  EXPECT_LE(nr, MaksTekstow);
}

TEST_F(PlikJezykaTest, EncodesIntoWindows1250WithoutLoss) {
  EXPECT_EQ(cp1250ToUtf8(utf8ToCp1250(zrodlo_)), zrodlo_);
}

TEST_F(PlikJezykaTest, EveryTextUsedIsPresent) {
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

TEST_F(PlikJezykaTest, TextsWhoseBlanksMatterKeepThem) {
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
TEST_F(PlikJezykaTest, TextsAreTheDesignTextsOfTheirControls) {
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
  // The about item keeps its caption: text 155 is the warning about 100 windows.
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
