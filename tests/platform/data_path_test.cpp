#include "platform/data_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "katalog_testowy.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

class DataPathTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(dir.path() / "DATA" / "pl");
    fs::create_directories(dir.path() / "sce" / "PL");
    std::ofstream(dir.path() / "DATA" / "emep_50.mdl") << "x";
    std::ofstream(dir.path() / "DATA" / "pl" / "Gminy.DBF") << "x";
    stary = rootDir();
    setRootDir(dir.path());
  }
  void TearDown() override { setRootDir(stary); }

  test::KatalogTestowy dir;
  fs::path stary;
};

TEST_F(DataPathTest, MatchesEachComponentWithoutRegardToCase) {
  struct Przypadek {
    const char* nazwa;
    fs::path wynik;
  };
  const fs::path r = dir.path();
  for (const Przypadek& p : {
           Przypadek{"DATA\\EMEP_50.MDL", r / "DATA" / "emep_50.mdl"},
           {"data\\Emep_50.mdl", r / "DATA" / "emep_50.mdl"},
           {"DATA/EMEP_50.MDL", r / "DATA" / "emep_50.mdl"},
           {"DATA\\PL\\gminy.dbf", r / "DATA" / "pl" / "Gminy.DBF"},
           {"SCE\\PL\\", r / "sce" / "PL" / ""},
           // Missing components are kept as written, so new files can be named.
           {"SCE\\PL\\Nowy.SCE", r / "sce" / "PL" / "Nowy.SCE"},
           {"DATA\\Brak\\X.DBF", r / "DATA" / "Brak" / "X.DBF"},
           {"", r},
       })
    EXPECT_EQ(dataPath(p.nazwa), p.wynik) << p.nazwa;
  EXPECT_TRUE(dataExists("DATA\\EMEP_50.MDL"));
  EXPECT_FALSE(dataExists("DATA\\EMEP_01.MDL"));
}

TEST_F(DataPathTest, PrefersTheExactNameWhenSeveralMatch) {
  std::ofstream(dir.path() / "DATA" / "EMEP_50.MDL") << "y";
  EXPECT_EQ(dataPath("DATA\\EMEP_50.MDL"), dir.path() / "DATA" / "EMEP_50.MDL");
  EXPECT_EQ(dataPath("DATA\\emep_50.mdl"), dir.path() / "DATA" / "emep_50.mdl");
  // Neither spelling exact: the first in name order, whatever the listing order.
  EXPECT_EQ(dataPath("DATA\\Emep_50.Mdl"), dir.path() / "DATA" / "EMEP_50.MDL");
}

TEST_F(DataPathTest, AbsoluteNamesAreLookedUpFromTheRoot) {
  const fs::path plik = dir.path() / "DATA" / "emep_50.mdl";
  std::string upper = (dir.path() / "DATA" / "EMEP_50.MDL").string();
  EXPECT_EQ(dataPath(upper), plik);
}

TEST(DataPathRoot, EnvironmentNamesTheRoot) {
  const fs::path stary = rootDir();
  test::KatalogTestowy dir;
  const char* poprzedni = std::getenv("TERVO_DAL_HOME");
  const std::string zapamietany = poprzedni ? poprzedni : "";
  setenv("TERVO_DAL_HOME", dir.path().c_str(), 1);
  initRootDir();
  EXPECT_EQ(rootDir(), dir.path());
  // A relative directory is taken from the working directory of the start.
  setenv("TERVO_DAL_HOME", "wzgledny/katalog", 1);
  initRootDir();
  EXPECT_EQ(rootDir(), fs::current_path() / "wzgledny" / "katalog");
  unsetenv("TERVO_DAL_HOME");
  initRootDir();
  // Without the variable: the directory of the running executable.
  EXPECT_EQ(rootDir(), fs::read_symlink("/proc/self/exe").parent_path());
  if (poprzedni) setenv("TERVO_DAL_HOME", zapamietany.c_str(), 1);
  setRootDir(stary);
}

}  // namespace
}  // namespace tervo
