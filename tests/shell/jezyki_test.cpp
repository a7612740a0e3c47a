#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "shell/jezyki.h"
#include "shell/wybor_jezyka.h"

namespace tervo {
namespace {

class JezykTest : public ::testing::Test {
protected:
  void TearDown() override { ZwolnijJezyk(); }
};

struct PrzypadekLinii {
  const char* opis;
  std::string plik;                   // bytes of the file
  std::vector<std::string> teksty;    // expected texts 1..n
};

TEST_F(JezykTest, LinesCommentsAndRemarks) {
  const std::vector<PrzypadekLinii> przypadki = {
      {"only comments give an empty table", "#a;b\r\n#c\r\n", {""}},
      {"a remark is cut off", "Siatka;nr 214\r\n", {"Siatka"}},
      {"a line without ';' gives an empty text", "Siatka\r\nEMEP;x\r\n", {"", "EMEP"}},
      {"an empty line consumes a number", "A;\r\n\r\nC;\r\n", {"A", "", "C"}},
      {"a line ';' is empty and numbered", ";\r\nB;\r\n", {"", "B"}},
      {"'#' inside a line is text", "A#B;r\r\n", {"A#B"}},
      {"'#' first is a comment also before ';'", "#A;B\r\nC;\r\n", {"C", ""}},
      {"comments take no number", "A;\r\n# x\r\nB;\r\n", {"A", "B"}},
      {"only the first ';' cuts", "A;B;C\r\n", {"A"}},
      {"blanks are kept", "  Emitor   ;r\r\n", {"  Emitor   "}},
      {"bare LF line ends", "A;\nB;\n", {"A", "B"}},
      {"last line without line end", "A;\r\nB;", {"A", "B"}},
      {"an empty file", "", {""}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    WczytajJezykZTekstu(p.plik, "test.lng");
    for (size_t i = 0; i < p.teksty.size(); ++i) EXPECT_EQ(Tekst(int(i) + 1), p.teksty[i]) << "text " << i + 1;
    EXPECT_EQ(Tekst(int(p.teksty.size()) + 1), "");
  }
}

// A file of the delivered form: a comment, then texts 1..n, each remark
// beginning with its number.
std::string numerowany(int n) {
  std::string plik = "# teksty\r\n";
  for (int i = 1; i <= n; ++i) plik += "T" + std::to_string(i) + ";" + std::to_string(i) + ": uwaga\r\n";
  return plik;
}

// Damage that shifts or empties captions is reported naming the file and the
// first line where the texts go wrong; the texts are taken as they stand.
TEST_F(JezykTest, ADamagedFileWarnsNamingItsFirstWrongLine) {
  auto bezWiersza = [](int tekst) {  // the line of text `tekst` lost
    std::string p = numerowany(NajwyzszyUzywanyTekst);
    const std::string w = "T" + std::to_string(tekst) + ";" + std::to_string(tekst) + ": uwaga\r\n";
    return p.erase(p.find(w), w.size());
  };
  auto zamien = [](std::string p, const std::string& co, const std::string& na) { return p.replace(p.find(co), co.size(), na); };
  struct Przypadek {
    const char* opis;
    std::string plik;
    std::vector<std::string> fragmenty;  // of the warnings, in order; none expected when empty
  };
  const std::string pelny = numerowany(NajwyzszyUzywanyTekst);
  const std::vector<Przypadek> przypadki = {
      {"the delivered form", pelny, {}},
      {"remarks without numbers", zamien(pelny, "T1;1: uwaga", "T1;uwaga"), {}},
      {"a number in a remark's words", zamien(pelny, "T5;5: uwaga", "T5;uwaga 7: inna"), {}},
      // Text 72 lost: line 73 of the file (after the comment) holds text 72 numbered 73.
      {"a line lost", bezWiersza(72), {"„DATA/language.lng”, wiersz 73: to tekst 72, a jego uwaga podaje numer 73", "brakuje wierszy",
                                        "zawiera tylko 234 tekstów", "od 235 będą puste"}},
      {"a line doubled", zamien(pelny, "T9;9: uwaga\r\n", "T9;9: uwaga\r\nT9;9: uwaga\r\n"),
       {"wiersz 11: to tekst 10, a jego uwaga podaje numer 9", "są wiersze nadmiarowe"}},
      {"a remark's ';' lost", zamien(pelny, "T72;72: uwaga", "&Plik"), {"wiersz 73: brak średnika, więc tekst 72 jest pusty"}},
      {"a cut file", numerowany(100), {"zawiera tylko 100 tekstów, a program używa tekstów 1..235"}},
      {"an empty file", "", {"„DATA/language.lng” nie zawiera żadnego tekstu"}},
      {"only comments", "# a\r\n# b\r\n", {"nie zawiera żadnego tekstu"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const auto uwagi = WczytajJezykZTekstu(p.plik, "DATA/language.lng");
    std::string wszystkie;
    for (const auto& u : uwagi) wszystkie += u + "\n";
    if (p.fragmenty.empty()) EXPECT_TRUE(uwagi.empty()) << wszystkie;
    size_t od = 0;
    for (const auto& f : p.fragmenty) {
      const size_t i = wszystkie.find(f, od);
      EXPECT_NE(i, std::string::npos) << f << " in " << wszystkie;
      if (i != std::string::npos) od = i;
    }
  }
  // The texts are read as they stand: the lost line shifts text 72 on.
  WczytajJezykZTekstu(bezWiersza(72), "x");
  EXPECT_EQ(Tekst(71), "T71");
  EXPECT_EQ(Tekst(72), "T73");
}

TEST_F(JezykTest, DecodesWindows1250) {
  // "Wartość;" "Ład. krytyczny;" "[µg/m3];" "S·SO2;" in Windows-1250.
  const std::string plik = "Warto\x9C\xE6;\r\n\xA3" "ad. krytyczny;\r\n[\xB5g/m3];\r\nS\xB7SO2;\r\n";
  WczytajJezykZTekstu(plik, "x");
  EXPECT_EQ(Tekst(1), "Wartość");
  EXPECT_EQ(Tekst(2), "Ład. krytyczny");
  EXPECT_EQ(Tekst(3), "[µg/m3]");
  EXPECT_EQ(Tekst(4), "S·SO2");
}

TEST_F(JezykTest, MoreTextsThanTheTableHoldsWarnsAndKeepsTheFirst) {
  std::string plik;
  for (int i = 1; i <= MaksTekstow + 3; ++i) plik += "T" + std::to_string(i) + ";\r\n";
  const auto uwagi = WczytajJezykZTekstu(plik, "DATA/language.lng");
  ASSERT_EQ(uwagi.size(), 1u);
  EXPECT_NE(uwagi[0].find("DATA/language.lng"), std::string::npos);
  EXPECT_NE(uwagi[0].find(std::to_string(MaksTekstow)), std::string::npos);
  EXPECT_EQ(Tekst(MaksTekstow), "T" + std::to_string(MaksTekstow));
  EXPECT_EQ(Tekst(MaksTekstow + 1), "");

  plik.clear();
  for (int i = 1; i <= MaksTekstow; ++i) plik += "T;\r\n";
  plik += "# a comment after the last text\r\n";
  EXPECT_TRUE(WczytajJezykZTekstu(plik, "x").empty());
}

TEST_F(JezykTest, NumbersOutsideTheTableAndAfterFreeingAreEmpty) {
  WczytajJezykZTekstu("A;\r\n", "x");
  EXPECT_TRUE(JezykWczytany());
  EXPECT_EQ(Tekst(0), "");
  EXPECT_EQ(Tekst(-3), "");
  EXPECT_EQ(Tekst(1001), "");
  ZwolnijJezyk();
  EXPECT_FALSE(JezykWczytany());
  EXPECT_EQ(Tekst(1), "");
}

class JezykPlikTest : public JezykTest {
protected:
  void SetUp() override {
    katalog_ = std::filesystem::temp_directory_path() / ("tervo_jezyk_" + std::to_string(::getpid()));
    std::filesystem::create_directories(katalog_ / "DATA");
    setRootDir(katalog_);
  }
  void TearDown() override {
    JezykTest::TearDown();
    std::filesystem::remove_all(katalog_);
  }
  std::filesystem::path katalog_;
};

TEST_F(JezykPlikTest, ReadsTheDataFileWithoutRegardToCase) {
  std::ofstream(katalog_ / "DATA" / "LANGUAGE.LNG", std::ios::binary) << "# x\r\nSiatka;r\r\n";
  WczytajJezyk();
  EXPECT_EQ(Tekst(1), "Siatka");
}

TEST_F(JezykPlikTest, MissingOrUnreadableFileIsAnErrorNamingItAndKeepsTheTable) {
  WczytajJezykZTekstu("Stary;\r\n", "x");
  try {
    WczytajJezyk();
    FAIL() << "no error for a missing file";
  } catch (const Blad& e) {
    EXPECT_NE(std::string(e.what()).find("language.lng"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Tekst(1), "Stary");

  std::filesystem::create_directories(katalog_ / "DATA" / "language.lng");
  EXPECT_THROW(WczytajJezyk(), Blad);
  EXPECT_EQ(Tekst(1), "Stary");
}

// The language code picks the file; an unknown code loads nothing and names
// itself; a missing English file keeps the language that was loaded.
TEST_F(JezykPlikTest, LanguageCodePicksItsFile) {
  std::ofstream(katalog_ / "DATA" / "language.lng", std::ios::binary) << "Siatka;1\r\n";
  std::ofstream(katalog_ / "DATA" / "language_en.lng", std::ios::binary) << "Grid;1\r\n";
  const struct {
    const char* kod;
    Jezyk jezyk;
    const char* tekst;
  } przypadki[] = {{"en", Jezyk::Angielski, "Grid"}, {"pl", Jezyk::Polski, "Siatka"}};
  for (const auto& p : przypadki) {
    WczytajJezykKodu(p.kod);
    EXPECT_EQ(BiezacyJezyk(), p.jezyk) << p.kod;
    EXPECT_EQ(Tekst(1), p.tekst) << p.kod;
    EXPECT_STREQ(KodJezyka(p.jezyk), p.kod);
  }
  for (const char* zly : {"", "PL", "de", "en "}) {
    try {
      WczytajJezykKodu(zly);
      FAIL() << "accepted '" << zly << "'";
    } catch (const Blad& e) {
      EXPECT_NE(std::string(e.what()).find("„" + std::string(zly) + "”"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Tekst(1), "Siatka");
  }
  std::filesystem::remove(katalog_ / "DATA" / "language_en.lng");
  EXPECT_THROW(WczytajJezykWybrany(Jezyk::Angielski), Blad);
  EXPECT_EQ(BiezacyJezyk(), Jezyk::Polski);
  EXPECT_EQ(Tekst(1), "Siatka");
}

TEST(KodujPlikJezyka, WritesWindows1250WithCrLfAndReadsBackTheSameTexts) {
  const std::string zrodlo = "# komentarz\nWartość;r\n;pusty\n[µg/m3];u\n";
  const std::string plik = KodujPlikJezyka(zrodlo);
  EXPECT_EQ(plik, "# komentarz\r\nWarto\x9C\xE6;r\r\n;pusty\r\n[\xB5g/m3];u\r\n");
  WczytajJezykZTekstu(plik, "x");
  EXPECT_EQ(Tekst(1), "Wartość");
  EXPECT_EQ(Tekst(2), "");
  EXPECT_EQ(Tekst(3), "[µg/m3]");
  ZwolnijJezyk();
}

}  // namespace
}  // namespace tervo

namespace tervo {
namespace {

// TekstZ fills the places of a text in any order; a place without an
// argument and a lone "%" stay as they are.
TEST(TekstZ, FillsNumberedPlaces) {
  WczytajJezykZTekstu("Tabela %1 nie ma roku %2.;1\r\n%2 z %1;2\r\n100 % z %1 i %3;3\r\n", "x");
  EXPECT_EQ(TekstZ(1, {"DATA\\Dep_hist.DBF", "1989"}), "Tabela DATA\\Dep_hist.DBF nie ma roku 1989.");
  EXPECT_EQ(TekstZ(2, {"a", "b"}), "b z a");
  EXPECT_EQ(TekstZ(3, {"x"}), "100 % z x i %3");
  EXPECT_EQ(TekstZ(4, {"x"}), "");
  ZwolnijJezyk();
}

}  // namespace
}  // namespace tervo
