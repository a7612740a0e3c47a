// The output directory of a run. The program marks the directories it
// writes with the file `.tervo-dal-batch`; a run into a marked directory
// replaces it as a whole (the new one is written beside it, then the two are
// swapped), so files of an earlier run never mix with the new ones. A
// non-empty directory without the mark belongs to the user and is refused.
//
// The fresh directory is made before the calculation (so a parent that
// cannot be written is said at once), held locked while the run lives
// (platform/zajete_katalogi.h) and gets the mark as its last file, right
// before it is put in place: a directory left by a killed run never carries
// the mark, and the next run into the same DIR removes it.
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

#include "batch/batch.h"
#include "platform/error.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"
#include "platform/zajete_katalogi.h"

namespace tervo::batch {

namespace fs = std::filesystem;

namespace {

// The run's fresh directory, the DIR it becomes, and the parents of DIR the
// run made (removed again when the run fails).
struct TNowyKatalog {
  fs::path nowy, wyjscie;
  std::vector<fs::path> utworzoneNadrzedne;
};

TNowyKatalog& nowyKatalog() {
  static TNowyKatalog s;
  return s;
}

std::string prefiksObok(const fs::path& wyjscie) { return "." + wyjscie.filename().string() + ".tmp-"; }

std::string bladSystemu(const std::error_code& ec) { return OpisBleduSystemu(ec.value()); }

// The old output after a swap: removed, or a warning naming where it stays.
void usunStare(const fs::path& stary, const fs::path& wyjscie, std::vector<std::string>& ostrzezenia) {
  std::error_code ec, brak;
  fs::remove_all(stary, ec);
  // Gone all the same: another run removed it as a leftover meanwhile.
  if (ec && fs::exists(fs::symlink_status(stary, brak)))
    ostrzezenia.push_back(
        TekstLub(1070, "Uwaga: poprzednich wyników katalogu %1 nie udało się usunąć (%2)", {wyjscie.string(), bladSystemu(ec)}) +
        "; " + TekstLub(1071, "zostały w katalogu %1, który można usunąć ręcznie.", {stary.string()}));
}

}  // namespace

fs::path NormalizujKatalogWyjscia(const fs::path& wyjscie) {
  // "DIR/" as shell completion writes it, ".", "a/../b": one form, with a name.
  fs::path p = fs::absolute(wyjscie).lexically_normal();
  while (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  if (!p.has_relative_path()) throw BladArgumentow{TekstLub(1072, "Katalog wyników nie może być katalogiem głównym %1.", {p.string()})};
  return p;
}

void SprawdzKatalogWyjscia(const fs::path& wyjscie) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(wyjscie, ec);
  if (!fs::exists(st)) return;
  if (!fs::is_directory(st))
    throw BladArgumentow{TekstLub(1073, "Katalog wyników %1 istnieje i nie jest katalogiem.", {wyjscie.string()})};
  if (fs::is_empty(wyjscie, ec) || fs::exists(wyjscie / ZnacznikWyjscia, ec)) return;
  throw BladArgumentow{TekstLub(1074, "Katalog wyników %1 nie jest pusty i nie został utworzony przez tervo-dal-batch "
                                      "(brak pliku %2)", {wyjscie.string(), ZnacznikWyjscia}) +
                       "; " + TekstLub(1075, "nic w nim nie zmieniono. Podaj pusty lub nowy katalog.")};
}

fs::path UtworzKatalogObok(const fs::path& wyjscie) {
  TNowyKatalog& s = nowyKatalog();
  s = {};
  s.wyjscie = wyjscie;
  const fs::path rodzic = wyjscie.parent_path();
  std::error_code brak;
  for (fs::path p = rodzic; p.has_relative_path() && !fs::exists(fs::symlink_status(p, brak)); p = p.parent_path())
    s.utworzoneNadrzedne.insert(s.utworzoneNadrzedne.begin(), p);
  for (const fs::path& p : s.utworzoneNadrzedne) {
    std::error_code ec;
    if (!fs::create_directory(p, ec) && ec)
      throw Blad(TekstLub(1076, "Nie można utworzyć katalogu %1 na wyniki: %2.", {p.string(), bladSystemu(ec)}));
  }
  // Directories of runs into this DIR that were killed.
  UsunPorzuconeKatalogi(rodzic, prefiksObok(wyjscie));
  std::random_device rd;
  for (int proba = 0; proba < 100; ++proba) {
    const fs::path p = rodzic / (prefiksObok(wyjscie) + std::to_string(::getpid()) + "-" + std::to_string(rd() % 1000000));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
      ZajmijKatalog(p);  // held until the program ends
      s.nowy = p;
      return p;
    }
    if (ec && ec != std::errc::file_exists) {
      PorzucKatalogObok({});
      throw Blad(TekstLub(1077, "Nie można zapisać wyników w katalogu %1: %2.", {rodzic.string(), bladSystemu(ec)}));
    }
  }
  PorzucKatalogObok({});
  throw Blad(TekstLub(1078, "Nie można utworzyć katalogu tymczasowego obok %1.", {wyjscie.string()}));
}

void PorzucKatalogObok(const fs::path& nowy) {
  std::error_code ec;
  if (!nowy.empty()) fs::remove_all(nowy, ec);
  TNowyKatalog& s = nowyKatalog();
  if (nowy != s.nowy) return;
  // The parents this run made, deepest first, as long as they stay empty.
  for (auto p = s.utworzoneNadrzedne.rbegin(); p != s.utworzoneNadrzedne.rend(); ++p)
    if (!fs::remove(*p, ec)) break;
  s = {};
}

fs::path NazwaWyniku(const fs::path& plik) {
  const TNowyKatalog& s = nowyKatalog();
  return !s.nowy.empty() && plik.parent_path() == s.nowy ? s.wyjscie / plik.filename() : plik;
}

std::vector<std::string> PodmienKatalog(const fs::path& nowy, const fs::path& wyjscie) {
  // The mark goes in last: a directory that has it is complete.
  ZapiszPlik(nowy / ZnacznikWyjscia, "Katalog wyników tervo-dal-batch: kolejne uruchomienie zastępuje go w całości.\n");
  std::vector<std::string> ostrzezenia;
  // Other runs may put their output in place at the same moment: a DIR that
  // appears or goes between two steps is taken as it then is.
  for (int proba = 0; proba < 20; ++proba) {
    if (::rename(nowy.c_str(), wyjscie.c_str()) == 0) return ostrzezenia;  // none, or an empty one
    if (errno != ENOTEMPTY && errno != EEXIST)
      throw Blad(TekstLub(1079, "Nie można przenieść wyników do %1: %2.", {wyjscie.string(), OpisBleduSystemu(errno)}));
    SprawdzKatalogWyjscia(wyjscie);  // still ours: the mark may have gone meanwhile
    // One atomic exchange where the file system offers it; else the old one
    // is moved aside first.
    if (::renameat2(AT_FDCWD, nowy.c_str(), AT_FDCWD, wyjscie.c_str(), RENAME_EXCHANGE) == 0) {
      usunStare(nowy, wyjscie, ostrzezenia);  // now the previous run
      return ostrzezenia;
    }
    if (errno == ENOENT) continue;
    const fs::path stary = fs::path(nowy).concat(".old");
    if (::rename(wyjscie.c_str(), stary.c_str()) != 0) {
      if (errno == ENOENT) continue;
      throw Blad(TekstLub(1080, "Nie można zastąpić katalogu wyników %1: %2.", {wyjscie.string(), OpisBleduSystemu(errno)}));
    }
    if (::rename(nowy.c_str(), wyjscie.c_str()) != 0) {
      const int numer = errno;
      ::rename(stary.c_str(), wyjscie.c_str());  // the old one back, unless another run's is there by now
      if (numer == ENOTEMPTY || numer == EEXIST) continue;
      throw Blad(TekstLub(1080, "Nie można zastąpić katalogu wyników %1: %2.", {wyjscie.string(), OpisBleduSystemu(numer)}));
    }
    usunStare(stary, wyjscie, ostrzezenia);
    return ostrzezenia;
  }
  throw Blad(TekstLub(1079, "Nie można przenieść wyników do %1: %2.",
                      {wyjscie.string(), TekstLub(1081, "inne uruchomienia zmieniają ten katalog")}));
}

}  // namespace tervo::batch
