// The output directory of a run. The program marks the directories it
// writes with the file `.tervo-dal-batch`; a run into a marked directory
// replaces it as a whole (the new one is written beside it, then the two are
// swapped), so files of an earlier run never mix with the new ones. A
// non-empty directory without the mark belongs to the user and is refused.
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <system_error>

#include "batch/batch.h"
#include "platform/error.h"
#include "platform/regular_file.h"

namespace tervo::batch {

namespace fs = std::filesystem;

void SprawdzKatalogWyjscia(const fs::path& wyjscie) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(wyjscie, ec);
  if (!fs::exists(st)) return;
  if (!fs::is_directory(st))
    throw BladArgumentow{"Katalog wyników " + wyjscie.string() + " istnieje i nie jest katalogiem."};
  if (fs::is_empty(wyjscie, ec) || fs::exists(wyjscie / ZnacznikWyjscia, ec)) return;
  throw BladArgumentow{"Katalog wyników " + wyjscie.string() + " nie jest pusty i nie został utworzony przez " +
                       "tervo-dal-batch (brak pliku " + ZnacznikWyjscia + "); nic w nim nie zmieniono. " +
                       "Podaj pusty lub nowy katalog."};
}

fs::path UtworzKatalogObok(const fs::path& wyjscie) {
  const fs::path abs = fs::absolute(wyjscie);
  const fs::path rodzic = abs.parent_path();
  fs::create_directories(rodzic);
  std::random_device rd;
  for (int proba = 0; proba < 100; ++proba) {
    const fs::path p = rodzic / ("." + abs.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(rd() % 1000000));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
      std::ofstream znacznik(p / ZnacznikWyjscia, std::ios::binary);
      znacznik << "Katalog wyników tervo-dal-batch: kolejne uruchomienie zastępuje go w całości.\n";
      if (!znacznik.flush()) throw Blad("Nie można zapisać pliku " + (p / ZnacznikWyjscia).string() + ".");
      return p;
    }
  }
  throw Blad("Nie można utworzyć katalogu tymczasowego obok " + abs.string() + ".");
}

void PodmienKatalog(const fs::path& nowy, const fs::path& wyjscie) {
  std::error_code ec;
  // An empty directory (or none) is simply replaced.
  if (!fs::exists(fs::symlink_status(wyjscie, ec)) || (fs::is_directory(wyjscie, ec) && fs::is_empty(wyjscie, ec))) {
    if (::rename(nowy.c_str(), wyjscie.c_str()) != 0)
      throw Blad("Nie można przenieść wyników do " + wyjscie.string() + ": " + OpisBleduSystemu(errno) + ".");
    return;
  }
  SprawdzKatalogWyjscia(wyjscie);  // still ours: the mark may have gone meanwhile
  // One atomic exchange where the file system offers it; else the old one
  // is moved aside first.
  if (::renameat2(AT_FDCWD, nowy.c_str(), AT_FDCWD, wyjscie.c_str(), RENAME_EXCHANGE) == 0) {
    fs::remove_all(nowy, ec);  // now the previous run
    return;
  }
  const fs::path stary = fs::path(nowy).concat(".old");
  if (::rename(wyjscie.c_str(), stary.c_str()) != 0 || ::rename(nowy.c_str(), wyjscie.c_str()) != 0) {
    const int numer = errno;
    if (!fs::exists(wyjscie, ec)) ::rename(stary.c_str(), wyjscie.c_str());
    throw Blad("Nie można zastąpić katalogu wyników " + wyjscie.string() + ": " + OpisBleduSystemu(numer) + ".");
  }
  fs::remove_all(stary, ec);
}

}  // namespace tervo::batch
