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
    const auto uwagi = WczytajJezykZTekstu(p.plik, "test.lng");
    EXPECT_TRUE(uwagi.empty());
    for (size_t i = 0; i < p.teksty.size(); ++i) EXPECT_EQ(Tekst(int(i) + 1), p.teksty[i]) << "text " << i + 1;
    EXPECT_EQ(Tekst(int(p.teksty.size()) + 1), "");
  }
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

TEST_F(JezykTest, MoreThanThousandTextsWarnsAndKeepsTheFirstThousand) {
  std::string plik;
  for (int i = 1; i <= 1003; ++i) plik += "T" + std::to_string(i) + ";\r\n";
  const auto uwagi = WczytajJezykZTekstu(plik, "DATA/language.lng");
  ASSERT_EQ(uwagi.size(), 1u);
  EXPECT_NE(uwagi[0].find("DATA/language.lng"), std::string::npos);
  EXPECT_NE(uwagi[0].find("1000"), std::string::npos);
  EXPECT_EQ(Tekst(1000), "T1000");
  EXPECT_EQ(Tekst(1001), "");

  plik.clear();
  for (int i = 1; i <= 1000; ++i) plik += "T;\r\n";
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
  EXPECT_TRUE(WczytajJezyk().empty());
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
