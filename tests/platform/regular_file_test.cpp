#include "platform/regular_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "katalog_testowy.h"
#include "platform/error.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// What stands in place of a data file: a FIFO must be refused at once
// rather than wait for a writer for ever.
TEST(PlikZwykly, OnlyRegularFilesAreRead) {
  test::KatalogTestowy dir;
  std::ofstream(dir / "plik.dat", std::ios::binary) << "treść\r\n";
  fs::create_symlink("plik.dat", dir / "link.dat");
  fs::create_directory(dir / "katalog.dat");
  ASSERT_EQ(::mkfifo((dir / "kolejka.dat").c_str(), 0600), 0);
  fs::create_symlink("kolejka.dat", dir / "link_kolejki.dat");

  struct Przypadek {
    const char* nazwa;
    const char* fragment;  // empty: read
  };
  for (const Przypadek& p : {Przypadek{"plik.dat", ""},
                             {"link.dat", ""},
                             {"katalog.dat", "to jest katalog"},
                             {"kolejka.dat", "to nie jest zwykły plik"},
                             {"link_kolejki.dat", "to nie jest zwykły plik"},
                             {"brak.dat", "plik nie istnieje"}}) {
    const fs::path sciezka = dir / p.nazwa;
    std::string m;
    try {
      EXPECT_EQ(CzytajPlik(sciezka, "listy"), "treść\r\n") << p.nazwa;
    } catch (const Blad& b) {
      m = b.what();
    }
    if (*p.fragment) {
      EXPECT_THAT(m, HasSubstr("Nie można otworzyć listy „" + sciezka.string() + "”")) << p.nazwa;
      EXPECT_THAT(m, HasSubstr(p.fragment)) << p.nazwa;
    } else {
      EXPECT_EQ(m, "") << p.nazwa;
    }
  }
  EXPECT_FALSE(CzytajPlikJesliJest(dir / "brak.dat", "listy"));
  EXPECT_THROW(CzytajPlikJesliJest(dir / "kolejka.dat", "listy"), Blad);
  EXPECT_EQ(CzytajPlik(dir / "plik.dat", "x").size(), std::string("treść\r\n").size());
}

}  // namespace
}  // namespace tervo
