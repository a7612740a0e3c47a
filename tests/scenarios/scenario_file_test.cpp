#include "scenarios/scenario_file.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "platform/data_path.h"
#include "platform/error.h"
#include "scenarios/zapis_sce.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

class PlikSce : public ::testing::Test {
protected:
  fs::path root = fs::temp_directory_path() / ("tervo_sce_" + std::to_string(::getpid()));
  void SetUp() override {
    fs::create_directories(root / "SCE" / "PL");
    setRootDir(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // A header as the save writes it: author and description end with byte 1.
  void zapisz(const std::string& nazwa, const std::string& autor, const std::string& opis, int rodzaj,
              size_t dlugosc = RozmiarPlikuSce) {
    std::string b = "SCE26-12-21";
    std::string a = autor + '\x01';
    a.resize(50, 'X');
    b += a;
    b += char(42);
    b += char(rodzaj);
    b += char(150);
    b += char(99);
    std::string o = opis + '\x01';
    o.resize(3000, 'X');
    b += o;
    b.resize(dlugosc);
    std::ofstream(root / "SCE" / "PL" / (nazwa + ".SCE"), std::ios::binary) << b;
  }
};

TEST_F(PlikSce, ReadsDateAuthorKindAndMultiLineDescription) {
  zapisz("A", "Jan Ka\xb3u\xbfny", "Linia 1\r\nLinia \xb3 2", 3);
  CzytajNaglowekSce("A");
  const TRecSce& s = BiezacyScenariusz();
  EXPECT_EQ(s.NazwaScenariusza, "A");
  EXPECT_EQ(s.DataSce, "26-12-21");
  EXPECT_EQ(s.AutorSce, "Jan Kałużny");
  EXPECT_EQ(s.OpisSce, "Linia 1\r\nLinia ł 2");
  EXPECT_EQ(s.RodzajSce, 3);
  EXPECT_TRUE(CzyScenariuszGminny(s));
}

TEST_F(PlikSce, EmptyAuthorKindOutOfRangeAndMissingFile) {
  zapisz("B", "", "x", 1);
  CzytajNaglowekSce("B");
  EXPECT_EQ(BiezacyScenariusz().AutorSce, "");
  EXPECT_EQ(BiezacyScenariusz().RodzajSce, 1);
  zapisz("C", "Autor", "y", 7);
  CzytajNaglowekSce("C");
  EXPECT_EQ(BiezacyScenariusz().RodzajSce, 1);  // kind 7 leaves the previous kind
  EXPECT_EQ(BiezacyScenariusz().AutorSce, "Autor");
  CzytajNaglowekSce("NIEMA");
  EXPECT_EQ(BiezacyScenariusz().NazwaScenariusza, "");
  EXPECT_EQ(BiezacyScenariusz().AutorSce, "");
  EXPECT_EQ(BiezacyScenariusz().OpisSce, "");
  EXPECT_EQ(BiezacyScenariusz().DataSce, "");
  EXPECT_EQ(BiezacyScenariusz().RodzajSce, 1);
  CzytajNaglowekSce("");
  EXPECT_EQ(BiezacyScenariusz().NazwaScenariusza, "");
}

TEST_F(PlikSce, TruncatedFileIsRefusedAndTheRecordStays) {
  zapisz("D", "Ala", "opis", 2);
  CzytajNaglowekSce("D");
  zapisz("E", "Ola", "opis", 0, 3064);
  try {
    CzytajNaglowekSce("E");
    FAIL();
  } catch (const Blad& b) {
    EXPECT_NE(std::string(b.what()).find("E.SCE"), std::string::npos) << b.what();
  }
  EXPECT_EQ(BiezacyScenariusz().NazwaScenariusza, "D");
  EXPECT_EQ(BiezacyScenariusz().AutorSce, "Ala");
}

// What is opened (and what the scenario dialog offers) must have a kind:
// a kind byte that names none, a short or missing file are refused naming
// the file; kinds 0..3 are read.
TEST_F(PlikSce, AScenarioToOpenMustHaveAKind) {
  struct Przypadek {
    int rodzaj;
    size_t dlugosc;
    const char* fragment;  // of the message; nullptr: read
  };
  const Przypadek przypadki[] = {
      {0, RozmiarPlikuSce, nullptr},
      {3, RozmiarPlikuSce, nullptr},
      {4, RozmiarPlikuSce, "jest uszkodzony: bajt rodzaju scenariusza nie oznacza żadnego z rodzajów 0..3."},
      {255, RozmiarPlikuSce, "bajt rodzaju scenariusza"},
      {2, 100, "jest niepełny"},
  };
  const fs::path plik = root / "SCE" / "PL" / "R.SCE";
  for (const auto& p : przypadki) {
    zapisz("R", "Autor", "Opis", p.rodzaj, p.dlugosc);
    try {
      const TRecSce s = CzytajNaglowekDoOtwarcia(plik, "R");
      EXPECT_EQ(p.fragment, nullptr) << p.rodzaj;
      EXPECT_EQ(s.RodzajSce, p.rodzaj);
      EXPECT_EQ(s.AutorSce, "Autor");
      EXPECT_EQ(s.NazwaScenariusza, "R");
    } catch (const Blad& b) {
      ASSERT_NE(p.fragment, nullptr) << b.what();
      EXPECT_NE(std::string(b.what()).find(plik.string()), std::string::npos) << b.what();
      EXPECT_NE(std::string(b.what()).find(p.fragment), std::string::npos) << b.what();
    }
  }
  fs::remove(plik);
  EXPECT_THROW(CzytajNaglowekDoOtwarcia(plik, "R"), Blad);
}

TEST_F(PlikSce, CopyIsByteForByteAndAFailedCopyLeavesTheTarget) {
  std::string dane(250001, '\0');
  for (size_t i = 0; i < dane.size(); ++i) dane[i] = char(i * 7);
  std::ofstream(root / "zrodlo.dbf", std::ios::binary) << dane;
  std::ofstream(root / "cel.dbf", std::ios::binary) << "stary";
  KopiujPlik(root / "zrodlo.dbf", root / "cel.dbf");
  std::ifstream in(root / "cel.dbf", std::ios::binary);
  const std::string kopia((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kopia, dane);
  EXPECT_THROW(KopiujPlik(root / "niema.dbf", root / "cel.dbf"), Blad);
  EXPECT_TRUE(fs::exists(root / "cel.dbf"));
  EXPECT_THROW(KopiujPlik(root / "zrodlo.dbf", root / "brak" / "cel.dbf"), Blad);
  for (const auto& e : fs::directory_iterator(root)) EXPECT_NE(e.path().extension(), ".tmp~") << e.path();
}

TEST_F(PlikSce, HeaderOfASaveReadsBack) {
  // An empty author is the byte 1 and 49 "X"; line breaks of the
  // description stay.
  const std::string b = NaglowekSce("26-12-21", "", 3, "a\r\nb", 7);
  ASSERT_EQ(b.size(), size_t(RozmiarPlikuSce));
  EXPECT_EQ(b.substr(11, 50), "\x01" + std::string(49, 'X'));
  EXPECT_EQ(NaglowekSce("26-12-21", "", 3, "a\r\nb", 7), b);  // the same seed, the same random bytes
  std::ofstream(root / "SCE" / "PL" / "N.SCE", std::ios::binary) << b;
  TRecSce s;
  s.AutorSce = "poprzedni";
  CzytajNaglowekSce(root / "SCE" / "PL" / "N.SCE", "N", s);
  EXPECT_EQ(s.AutorSce, "");
  EXPECT_EQ(s.OpisSce, "a\r\nb");
  EXPECT_EQ(s.RodzajSce, 3);
  EXPECT_EQ(s.DataSce, "26-12-21");
}

TEST(RodzajZapisu, OfficialMarkByTheWindowsKind) {
  struct P {
    uint8_t okno;
    bool oficjalny;
    uint8_t zapis;
  };
  for (const P& p : {P{0, false, 0}, P{1, false, 0}, P{0, true, 1}, P{1, true, 1}, P{2, false, 3}, P{3, false, 3},
                     P{2, true, 2}, P{3, true, 2}})
    EXPECT_EQ(RodzajZapisu(p.okno, p.oficjalny), p.zapis) << int(p.okno) << p.oficjalny;
}

TEST(NazwyPlikowSce, DataNamesOfTheThreeFiles) {
  EXPECT_EQ(NazwaPlikuSce("S1"), "SCE\\PL\\S1.SCE");
  EXPECT_EQ(NazwaTabeliEmisjiSce("S1"), "SCE\\PL\\S1.dbf");
  EXPECT_EQ(NazwaPlikuLegendSce("S1"), "SCE\\PL\\S1.LEG");
}

}  // namespace
}  // namespace tervo
