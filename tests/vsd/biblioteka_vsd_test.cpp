// Loading the VSD library: the delivered one works, and a missing file, a
// file that is no library and a library without the routine are named.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "../maps/pliki_testowe.h"
#include "teksty_testowe.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "vsd/biblioteka_vsd.h"

namespace fs = std::filesystem;

namespace {

// A library of the system that has no routine "vsd": the C maths library.
fs::path bibliotekaBezVsd() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&::cos), &info) == 0 || !info.dli_fname) return {};
  return info.dli_fname;
}

}  // namespace

TEST(BibliotekaVSD, DeliveredLibraryHasTheRoutine) {
  tervo::setRootDir(TERVO_BIN_DIR);
  const tervo::TBibliotekaVSD b;
  ASSERT_NE(b.Funkcja(), nullptr);
}

TEST(BibliotekaVSD, ProblemsNameTheRealFile) {
  tervo::test::WczytajTekstyProgramu();
  struct Przypadek {
    const char* opis;
    std::function<void(const fs::path& data)> przygotuj;
    const char* wKomunikacie;
  };
  const Przypadek przypadki[] = {
      {"missing", [](const fs::path&) {}, "Nie znaleziono biblioteki modelu VSD"},
      {"not a library", [](const fs::path& d) { std::ofstream(d / "VSD.so") << "MZ"; }, "Nie można wczytać"},
      {"no routine",
       [](const fs::path& d) {
         const fs::path libm = bibliotekaBezVsd();
         ASSERT_FALSE(libm.empty());
         fs::copy_file(libm, d / "VSD.so");
       },
       "nie zawiera procedury „vsd”"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    tervo::test::KatalogTymczasowy kat;
    fs::create_directories(kat / "DATA");
    c.przygotuj(kat / "DATA");
    tervo::setRootDir(kat());
    std::string komunikat;
    try {
      tervo::TBibliotekaVSD b;
    } catch (const tervo::Blad& e) {
      komunikat = e.what();
    }
    EXPECT_NE(komunikat.find(c.wKomunikacie), std::string::npos) << komunikat;
    EXPECT_NE(komunikat.find((kat / "DATA" / "VSD.so").string()), std::string::npos) << komunikat;
  }
  tervo::setRootDir(TERVO_BIN_DIR);
  tervo::ZwolnijJezyk();
}
