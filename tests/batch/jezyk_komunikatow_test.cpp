// --lang of the command-line programs: their typical messages in English
// from the English language file, a wrong value refused, and results that
// are the same bytes in both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "../model/mini_dane.h"
#include "../ui/polecenie.h"
#include "shell/jezyki.h"

namespace tervo {
namespace {

using namespace testdane;
namespace fs = std::filesystem;

std::string czytaj(const fs::path& p) {
  std::ifstream we(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(we), std::istreambuf_iterator<char>()};
}

std::string program(const char* nazwa) { return "'" + (fs::path(TERVO_BIN_DIR) / nazwa).string() + "'"; }

// A small data set with both language files, delivered as the build does.
class JezykKomunikatow : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dane = new MiniDane("jezyk");
    dane->podzialyIKomorki1km(true);
    dane->tabelaSiatkowa(dane->root / "SCE" / "PL" / "SIATKA.dbf", 288.0, 70.0);
    dane->plikSce("SIATKA", 0);
    const fs::path zrodla = (fs::path(TERVO_TEST_FIXTURES) / "../../../data-src/language").lexically_normal();
    std::ofstream(dane->root / "DATA" / "language.lng", std::ios::binary)
        << KodujPlikJezyka(czytaj(zrodla / "language_pl.txt"));
    std::ofstream(dane->root / "DATA" / "language_en.lng", std::ios::binary)
        << KodujPlikJezyka(czytaj(zrodla / "language_en.txt"));
    std::ofstream(dane->root / "zly_wariant.csv") << "variant,target,so2,nox,nh3\nbase,XX:1,1,1,1\n";
    std::ofstream(dane->root / "a.mif") << "Version 300\nColumns 1\n  ID Integer\nData\n"
                                           "Region 1\n 3\n14 50\n15 50\n15 51\n";
    std::ofstream(dane->root / "a.mid") << "1\n";
    // A kit whose table has a line the import refuses.
    fs::create_directories(dane->root / "zestaw" / "DATA");
    std::ofstream(dane->root / "zestaw" / "dataset.json")
        << R"({"name": "t", "version": "1", "tables": [{"table": "DATA/TAB_EMIS.DBF", "csv": "DATA/TAB_EMIS.csv",)"
           R"( "columns": [{"name": "ID_GMINY", "type": "N", "width": 11}]}]})";
    std::ofstream(dane->root / "zestaw" / "DATA" / "TAB_EMIS.csv") << "ID_GMINY\n0\nabc\n";
    fs::create_directories(dane->root / "pusty");
  }
  static void TearDownTestSuite() {
    delete dane;
    dane = nullptr;
  }
  // A program run with the data set as its directory.
  static testy::Wynik uruchom(const std::string& polecenie) {
    return testy::UruchomPolecenie("TERVO_DAL_HOME='" + dane->root.string() + "' " + polecenie);
  }
  static std::string batch(const std::string& argumenty) {
    return program("tervo-dal-batch") + " --home '" + dane->root.string() + "' " + argumenty;
  }
  static inline MiniDane* dane = nullptr;
};

TEST_F(JezykKomunikatow, TypicalMessagesOfEachProgramInEnglish) {
  const std::string r = dane->root.string();
  struct Przypadek {
    std::string polecenie;
    int kod;
    std::string komunikat;
  };
  const Przypadek przypadki[] = {
      {batch("--lang en --scenario SIATKA"), 2, "--out is missing."},
      {batch("--lang en --scenario SIATKA --out '" + r + "/w' --percentile 7 --cl-grid EMEP_50"), 2,
       "The percentile must be one of 5, 25, 50, 75, 95 (given: 7)."},
      {batch("--lang en --scenario SIATKA --out '" + r + "/w' --bogus"), 2, "Unknown argument: --bogus."},
      {batch("--lang en --help"), 0, "Usage: tervo-dal-batch --scenario NAME --out DIR"},
      {batch("--scenario SIATKA --out '" + r + "/w' --cl-grid EMEP_50 --lang en --sweep '" + r + "/brak.csv'"), 3,
       "Cannot open the variants file " + r + "/brak.csv."},
      {batch("--lang en --scenario SIATKA --out '" + r + "/w' --cl-grid EMEP_50 --sweep '" + r + "/zly_wariant.csv'"),
       3, r + "/zly_wariant.csv, line 2: unknown target \"XX:1\""},
      {batch("--lang de --scenario SIATKA --out w"), 2, "Nieznany język „de”: program zna pl (polski) i en (angielski)."},
      {batch("--scenario SIATKA --out w --lang"), 2, "Opcja --lang wymaga wartości."},
      {program("tervo-dal-convert") + " --lang en a.MDL b.MDL", 2, "It is not known how to convert a.MDL to b.MDL."},
      {program("tervo-dal-convert") + " --lang en --layer", 2, "Give the name of a layer after --layer."},
      {program("tervo-dal-convert") + " --lang en", 2, "Usage: tervo-dal-convert [--layer LAYER]"},
      {program("tervo-dal-convert") + " --lang xx a.shp A.MDL", 2, "Nieznany język „xx”: program zna pl (polski) i en (angielski)."},
      {program("tervo-dal-convert") + " --lang en '" + r + "/brak.shp' '" + r + "/B.MDL'", 3,
       "File “" + r + "/brak.shp”: the file does not exist."},
      {program("tervo-dal-convert") + " --lang en '" + r + "/a.mif' '" + r + "/A.MDL'", 0,
       "Wrote a polygon map " + r + "/A.MDL: 1 object; table " + r + "/A.DBF."},
      {program("tervo-dal-data") + " --lang en check", 2, "Wrong arguments of the command “check”."},
      {program("tervo-dal-data") + " --lang en", 2, "Give a command."},
      {program("tervo-dal-data") + " --lang en import '" + r + "/zestaw' '" + r + "/dom'", 3,
       "ERROR: file “" + r + "/zestaw/DATA/TAB_EMIS.csv”, line 3, column ID_GMINY: “abc” is not a number"},
      {program("tervo-dal-data") + " --lang en import '" + r + "/zestaw' '" + r + "/dom'", 3,
       "1 error found; nothing was changed."},
      {program("tervo-dal-data") + " --lang en check '" + r + "/pusty'", 3,
       "ERROR: directory “" + r + "/pusty/DATA”: the data directory is missing"},
      {program("tervo-dal-data") + " --lang en check '" + r + "/pusty'", 3,
       "Checked the data set without a description (dataset.json) in “" + r + "/pusty”: 0 tables, 0 maps, 0 scenarios"},
      {program("tervo-dal-data") + " check '" + r + "' --lang pl --lang", 2, "Opcja --lang wymaga wartości."},
      // Polish without --lang, and with --lang pl, as the design texts are.
      {batch("--scenario SIATKA"), 2, "Brak --out."},
      {program("tervo-dal-convert") + " --lang pl a.MDL b.MDL", 2, "Nie wiadomo, jak zamienić a.MDL na b.MDL."},
      {program("tervo-dal-data"), 2, "Podaj polecenie."},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.polecenie);
    const testy::Wynik w = uruchom(p.polecenie);
    EXPECT_EQ(w.kod, p.kod) << w.wyjscie;
    EXPECT_NE(w.wyjscie.find(p.komunikat), std::string::npos) << w.wyjscie;
  }
}

// English asked for where the data set has no English file: Polish
// messages, and a warning naming the file.
TEST_F(JezykKomunikatow, WithoutTheEnglishFileTheMessagesArePolishAndSaySo) {
  const fs::path en = dane->root / "DATA" / "language_en.lng", bok = dane->root / "language_en.bak";
  fs::rename(en, bok);
  const testy::Wynik w = uruchom(batch("--lang en --scenario SIATKA"));
  fs::rename(bok, en);
  EXPECT_EQ(w.kod, 2) << w.wyjscie;
  EXPECT_NE(w.wyjscie.find("Nie ma pliku języka " + en.string() + ": komunikaty są po polsku."), std::string::npos)
      << w.wyjscie;
  EXPECT_NE(w.wyjscie.find("Brak --out."), std::string::npos) << w.wyjscie;
}

// Column names, row labels ("Razem") and file names never follow the language.
TEST_F(JezykKomunikatow, TheResultFilesAreTheSameBytesInBothLanguages) {
  std::map<std::string, std::map<std::string, std::string>> pliki;
  for (const char* jezyk : {"pl", "en"}) {
    const fs::path out = dane->root / (std::string("wyniki_") + jezyk);
    const testy::Wynik w = uruchom(batch("--lang " + std::string(jezyk) + " --scenario SIATKA --cl-grid EMEP_50 --out '" +
                                         out.string() + "'"));
    ASSERT_EQ(w.kod, 0) << w.wyjscie;
    for (const auto& e : fs::directory_iterator(out))
      if (e.path().extension() == ".csv") pliki[jezyk][e.path().filename().string()] = czytaj(e.path());
  }
  ASSERT_GT(pliki["pl"].size(), 3u);
  EXPECT_EQ(pliki["pl"], pliki["en"]);
  EXPECT_NE(pliki["en"]["deposition_by_emitter.csv"].find(",Razem,"), std::string::npos);
}

// The same for a kit written by tervo-dal-data from the delivered data set
// (its GeoPackage aside, which records the time it was written).
TEST_F(JezykKomunikatow, AKitIsTheSameBytesInBothLanguages) {
  const fs::path zbior = fs::path(TERVO_BIN_DIR);
  if (!fs::exists(zbior / "DATA" / "CL_INPUT.DBF")) GTEST_SKIP() << "no delivered data set in " << zbior;
  std::map<std::string, std::map<std::string, std::string>> pliki;
  for (const char* jezyk : {"pl", "en"}) {
    const fs::path kit = dane->root / (std::string("zestaw_") + jezyk);
    const testy::Wynik w = uruchom(program("tervo-dal-data") + " --lang " + jezyk + " export '" + zbior.string() +
                                   "' '" + kit.string() + "'");
    ASSERT_EQ(w.kod, 0) << w.wyjscie;
    for (const auto& e : fs::recursive_directory_iterator(kit))
      if (e.is_regular_file() && e.path().extension() != ".gpkg")
        pliki[jezyk][e.path().lexically_relative(kit).string()] = czytaj(e.path());
  }
  ASSERT_GT(pliki["pl"].size(), 20u);
  EXPECT_EQ(pliki["pl"], pliki["en"]);
}

}  // namespace
}  // namespace tervo
