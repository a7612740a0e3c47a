#include "model/opis_zbioru.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/error.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class OpisZbioru : public ::testing::Test {
protected:
  void SetUp() override {
    char wzor[] = "/tmp/tervo_opis_XXXXXX";
    ASSERT_NE(mkdtemp(wzor), nullptr);
    dir = wzor;
    fs::create_directories(dir / "DATA");
    stary = rootDir();
    setRootDir(dir);
  }
  void TearDown() override {
    setRootDir(stary);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void opis(const std::string& json) {
    // Another size each time, so a rewrite within the file system's time resolution is seen.
    static int ktory = 0;
    std::ofstream(dir / "DATA" / "dataset.json") << json << std::string(std::size_t(++ktory), ' ');
  }
  fs::path dir, stary;
};

TEST_F(OpisZbioru, WithoutDatasetJsonTheOldRuleChoosesTheYear) {
  for (const auto& [nazwa, rok] :
       {std::pair{"Bazowy", 2000}, {"GMINY_2010", 2010}, {"2000_2010", 2010}, {"gminy_2010", 2010}})
    EXPECT_EQ(RokWspolczynnikow(nazwa), rok) << nazwa;
  const TOpisZbioru o = OpisZbioruDanych();
  EXPECT_FALSE(o.jest);
  EXPECT_THAT(NazwaZbioruDanych(o), HasSubstr("bez opisu"));
  EXPECT_THAT(OpisZbioruWOknie(o), HasSubstr("dataset.json"));
}

TEST_F(OpisZbioru, DatasetJsonNamesTheYearOfEachScenario) {
  opis(R"({"name": "Krajowy 2015", "version": "2.1", "description": "Dane KCOiK",
           "coefficients": {"years": [2010, 2015], "default": 2015,
                            "name_contains": [{"text": "_10", "year": 2010}],
                            "scenarios": {"Inwentaryzacja_2010": 2015}}})");
  struct P {
    const char* nazwa;
    int rok;
  };
  // Named (without regard to case), by a rule, by default; "2010" in a name no longer decides.
  for (const P& p : {P{"inwentaryzacja_2010", 2015}, {"WARIANT_10", 2010}, {"GMINY_2010", 2015}, {"X", 2015}}) {
    EXPECT_EQ(RokWspolczynnikow(p.nazwa), p.rok) << p.nazwa;
    EXPECT_EQ(PlikMacierzyDep(p.nazwa), "DATA\\WSP_PRZE_" + std::to_string(p.rok) + ".DBF");
    EXPECT_EQ(PlikMacierzySte(p.nazwa), "DATA\\WSP_PRZE_STE_" + std::to_string(p.rok) + ".DBF");
  }
  const TOpisZbioru o = OpisZbioruDanych();
  EXPECT_EQ(NazwaZbioruDanych(o), "Krajowy 2015, wersja 2.1");
  EXPECT_EQ(OpisZbioruWOknie(o), "Zbiór danych: Krajowy 2015, wersja 2.1. Dane KCOiK");
  EXPECT_EQ(ZbiorNaPasku(o), "Dane: Krajowy 2015, wersja 2.1");
  // A new file is read at the next call.
  opis(R"({"name": "Inny", "version": "3"})");
  EXPECT_EQ(OpisZbioruDanych().nazwa, "Inny");
  EXPECT_EQ(RokWspolczynnikow("GMINY_2010"), 2010);  // no coefficients given: the old rule
}

TEST_F(OpisZbioru, AFaultyDescriptionIsRefusedNamingFileAndPlace) {
  struct P {
    const char* json;
    const char* fragment;
  };
  for (const P& p : {P{"{\"name\": \"A\",\n \"version\": 1}", "pole „version”: musi być tekstem"},
                     {"{\"name\": \"A\", \"version\": \"1\",\n  \"source\": [\"x\",]}", "wiersz 2, kolumna"},
                     {"{\"version\": \"1\"}", "pole „name”: brak pola"},
                     {R"({"name": "A", "version": "1", "coefficients": {"years": [2000], "default": 2010}})",
                      "rok 2010 nie należy do lat"},
                     {R"({"name": "A", "version": "1", "coefficients": {"years": [2000, 2000]}})", "podano dwa razy"},
                     {R"({"name": "A", "version": "1", "coefficients": {"years": [2000], "scenarios": {"S": 1999}}})",
                      "coefficients.scenarios.S"},
                     {R"({"name": "A", "version": "1", "coefficients": {"years": ["2000"]}})", "liczbą całkowitą"}}) {
    opis(p.json);
    try {
      OpisZbioruDanych();
      ADD_FAILURE() << p.json;
    } catch (const Blad& b) {
      EXPECT_THAT(b.what(), HasSubstr("dataset.json")) << b.what();
      EXPECT_THAT(b.what(), HasSubstr(p.fragment)) << b.what();
    }
  }
}

}  // namespace
}  // namespace tervo
