#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/temp_dir.h"
#include "shell/instancja.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

TEST(KatalogTemp, PrivateDirectoryWithWorkingTableNames) {
  const std::string k = KatalogTemp();
  ASSERT_FALSE(k.empty());
  EXPECT_EQ(k.back(), '/');
  EXPECT_TRUE(fs::is_directory(k));
  struct stat st {};
  ASSERT_EQ(stat(k.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(KatalogTemp(), k);  // one directory for the run
  EXPECT_EQ(PlikEmisOkna(3), k + "~3_EMIS.DBF");
  EXPECT_EQ(PlikRobOkna(12), k + "~12_ROB.DBF");
}

TEST(KatalogTemp, DeletesOnlyTheWorkingTablesOfItsOwnDirectory) {
  const fs::path k = KatalogTempPath();
  const fs::path obcy = fs::temp_directory_path() / ("~obcy_" + std::to_string(getpid()) + ".dbf");
  for (const char* n : {"~1_EMIS.DBF", "~2_rob.dbf", "~PL.DBF", "keep.dbf", "~notes.txt"})
    std::ofstream(k / n) << "x";
  std::ofstream(obcy) << "x";
  EXPECT_EQ(UsunTabliceRobocze(), 3);
  EXPECT_FALSE(fs::exists(k / "~1_EMIS.DBF"));
  EXPECT_FALSE(fs::exists(k / "~2_rob.dbf"));
  EXPECT_FALSE(fs::exists(k / "~PL.DBF"));
  EXPECT_TRUE(fs::exists(k / "keep.dbf"));
  EXPECT_TRUE(fs::exists(k / "~notes.txt"));
  EXPECT_TRUE(fs::exists(obcy));  // another program's table in the shared directory
  fs::remove(obcy);

  UsunKatalogTemp();
  EXPECT_FALSE(fs::exists(k));
  EXPECT_EQ(UsunTabliceRobocze(), 0);
  // A later use makes a new directory.
  EXPECT_TRUE(fs::is_directory(KatalogTemp()));
  EXPECT_NE(KatalogTempPath(), k);
}

TEST(GniazdoOkna, AFoundWindowReceivesTheRequest) {
  const fs::path sciezka = GniazdoOkna("TForm1", "Test okna " + std::to_string(getpid()));
  EXPECT_NE(sciezka.filename().string().find(std::to_string(getuid())), std::string::npos);
  EXPECT_FALSE(WyslijDoOkna(sciezka, ZadanieAktywacji));  // nobody listens

  TGniazdoOkna okno;
  ASSERT_TRUE(okno.Otworz(sciezka));
  TGniazdoOkna drugie;
  EXPECT_FALSE(drugie.Otworz(sciezka));  // a live window holds the name
  EXPECT_TRUE(WyslijDoOkna(sciezka, ZadanieAktywacji));
  // The probe of the refused Otworz left a connection without a request.
  std::string zadanie = okno.OdbierzZadanie();
  if (zadanie.empty()) zadanie = okno.OdbierzZadanie();
  EXPECT_EQ(zadanie, ZadanieAktywacji);
  okno.Zamknij();
  EXPECT_FALSE(fs::exists(sciezka));
  EXPECT_FALSE(WyslijDoOkna(sciezka, ZadanieAktywacji));
}

TEST(GniazdoOkna, ASocketLeftByAnEndedProgramIsTakenOver) {
  const fs::path sciezka = GniazdoOkna("TForm1", "Stare " + std::to_string(getpid()));
  std::ofstream(sciezka) << "";  // a file nobody answers on
  TGniazdoOkna okno;
  EXPECT_TRUE(okno.Otworz(sciezka));
  EXPECT_TRUE(WyslijDoOkna(sciezka, "x"));
}

TEST(GniazdoOkna, TheStartUpTestLooksForDovovodoNotForThisProgram) {
  EXPECT_NE(GniazdoOkna(KlasaOknaGlownego, TytulSzukanegoOkna), GniazdoOkna(KlasaOknaGlownego, "TERVO-DAL"));
}

}  // namespace
}  // namespace tervo
