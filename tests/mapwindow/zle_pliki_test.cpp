// Data files that are not files, and list lines that lead out of the
// program directory: every reader refuses them at once with a message that
// names the path, instead of hanging on a FIFO or reading a directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "maps/mdl.h"
#include "mapwindow/legend.h"
#include "mapwindow/podzialy_przestrzenne.h"
#include "model/aggregation.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "scenarios/scenario_file.h"
#include "shell/jezyki.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class ZlePliki : public ::testing::Test {
protected:
  void SetUp() override {
    std::string wzor = (fs::temp_directory_path() / "tervo_zle_XXXXXX").string();
    ASSERT_NE(mkdtemp(wzor.data()), nullptr);
    dir = wzor;
    fs::create_directories(dir / "DATA" / "PL");
    setRootDir(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
    initRootDir();
  }
  fs::path dir;
};

TEST_F(ZlePliki, ADirectoryOrAFifoInPlaceOfADataFileIsRefused) {
  struct Czytnik {
    const char* nazwa;  // data file under the program root
    std::function<void(const fs::path&)> czytaj;
  };
  const std::vector<Czytnik> czytniki = {
      {"DATA/POWIATY.MDL", [](const fs::path& p) { TMapa m; CzytajPlikMDL(m, p); }},
      {"DATA/language.lng", [](const fs::path&) { WczytajJezyk("DATA\\language.lng"); }},
      {"SCE_1.SCE", [](const fs::path& p) { TRecSce s; CzytajNaglowekSce(p, "SCE_1", s); }},
      {"SCE_1.dbf", [](const fs::path& p) { DbfTable::open(p); }},
      {"DATA/PL/agr_file.dat", [](const fs::path& p) { InitAgregacja(p); }},
      {"DATA/PL/out_file.dat", [](const fs::path& p) { CzytajListePodzialow(p); }},
      {"SCE_1.LEG", [](const fs::path& p) { TModKolorVar l; OdczytajLegende(p, 1, l); }},
      {"KOPIA.dbf", [&](const fs::path& p) { KopiujPlik(p, dir / "cel.dbf"); }},
  };
  for (const Czytnik& c : czytniki) {
    const fs::path p = dir / c.nazwa;
    for (const char* rodzaj : {"katalog", "fifo"}) {
      if (std::string(rodzaj) == "katalog")
        fs::create_directory(p);
      else
        ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
      std::string m;
      try {
        c.czytaj(p);
      } catch (const Blad& b) {
        m = b.what();
      }
      EXPECT_THAT(m, HasSubstr(p.string())) << c.nazwa << " " << rodzaj;
      EXPECT_THAT(m, HasSubstr(std::string(rodzaj) == "katalog" ? "to jest katalog" : "to nie jest zwykły plik"))
          << c.nazwa << " " << rodzaj;
      fs::remove(p);
    }
  }
}

TEST_F(ZlePliki, ListLinesThatLeaveTheProgramDirectoryAreRefused) {
  struct Przypadek {
    std::string linia;
    const char* fragment;  // empty: accepted
  };
  const std::vector<Przypadek> przypadki = {
      {"Powiaty\tPL\\POWIATY", ""},
      {"Powiaty\tPL\\..x\\POWIATY", ""},  // ".." inside a name is no component
      {"Powiaty\t..\\..\\..\\x\\POWIATY", "„..”"},
      {"Powiaty\tPL/../../POWIATY", "„..”"},
      {"Powiaty\t\\etc\\POWIATY", "bezwzględna"},
      {"Powiaty\t/etc/POWIATY", "bezwzględna"},
      {"Powiaty\tC:\\POWIATY", "dysku"},
  };
  const fs::path agr = dir / "DATA" / "PL" / "agr_file.dat";
  const fs::path out = dir / "DATA" / "PL" / "out_file.dat";
  for (const Przypadek& p : przypadki) {
    for (const fs::path& plik : {agr, out}) {
      std::ofstream(plik, std::ios::binary) << "<TOPIC>\r\nPodziały\r\n<KAT>\r\nAdministracyjne\r\n" << p.linia
                                            << "\r\n<ENDKAT>\r\n";
      std::string m;
      try {
        if (plik == agr)
          InitAgregacja(plik);
        else
          CzytajListePodzialow(plik);
      } catch (const Blad& b) {
        m = b.what();
      }
      if (*p.fragment) {
        EXPECT_THAT(m, HasSubstr(plik.string())) << p.linia;
        EXPECT_THAT(m, HasSubstr("wiersz 5")) << p.linia;
        EXPECT_THAT(m, HasSubstr(p.fragment)) << p.linia;
      } else {
        EXPECT_EQ(m, "") << p.linia;
      }
    }
  }
}

}  // namespace
}  // namespace tervo
