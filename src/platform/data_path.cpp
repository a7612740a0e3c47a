#include "platform/data_path.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

std::mutex mutexKatalogu;
std::optional<fs::path> katalogGlowny;

fs::path katalogProgramu() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return exe.parent_path();
  return fs::current_path(ec);
}

fs::path wyznaczKatalog() {
  // Made absolute at once: the program later changes its working directory.
  if (const char* home = std::getenv("TERVO_DAL_HOME"); home && *home) {
    std::error_code ec;
    const fs::path bezwzgledna = fs::absolute(home, ec);
    return ec ? fs::path(home) : bezwzgledna;
  }
  return katalogProgramu();
}

char malaLitera(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool rowneBezWielkosci(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (malaLitera(a[i]) != malaLitera(b[i])) return false;
  return true;
}

// The entry of `dir` whose name equals `name` without regard to (ASCII) case:
// the exact name when it exists, else the first match in name order, so the
// result does not depend on the order the file system lists entries in.
std::optional<std::string> znajdzSkladnik(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  if (fs::exists(dir / name, ec)) return name;
  std::optional<std::string> najlepszy;
  fs::directory_iterator it(dir, ec);
  if (ec) return std::nullopt;
  for (const fs::directory_iterator koniec; it != koniec; it.increment(ec)) {
    if (ec) break;
    std::string kandydat = it->path().filename().string();
    if (rowneBezWielkosci(kandydat, name) && (!najlepszy || kandydat < *najlepszy)) najlepszy = std::move(kandydat);
  }
  return najlepszy;
}

}  // namespace

fs::path rootDir() {
  std::lock_guard lock(mutexKatalogu);
  if (!katalogGlowny) katalogGlowny = wyznaczKatalog();
  return *katalogGlowny;
}

void setRootDir(const fs::path& dir) {
  std::lock_guard lock(mutexKatalogu);
  katalogGlowny = dir;
}

void initRootDir() {
  std::lock_guard lock(mutexKatalogu);
  katalogGlowny = wyznaczKatalog();
}

fs::path dataPath(std::string_view dataName) {
  // Split on both separators; an absolute name is looked up from "/".
  std::vector<std::string> skladniki;
  std::string biezacy;
  for (char c : dataName) {
    if (c == '\\' || c == '/') {
      if (!biezacy.empty()) skladniki.push_back(std::move(biezacy));
      biezacy.clear();
    } else {
      biezacy.push_back(c);
    }
  }
  if (!biezacy.empty()) skladniki.push_back(std::move(biezacy));
  const bool bezwzgledna = !dataName.empty() && dataName.front() == '/';
  const bool naKoncuSeparator = !dataName.empty() && (dataName.back() == '\\' || dataName.back() == '/');

  fs::path wynik = bezwzgledna ? fs::path("/") : rootDir();
  bool istnieje = true;
  for (const std::string& s : skladniki) {
    if (istnieje && s != "." && s != "..") {
      if (auto znaleziony = znajdzSkladnik(wynik, s)) {
        wynik /= *znaleziony;
        continue;
      }
      istnieje = false;
    }
    wynik /= s;
  }
  if (naKoncuSeparator && !skladniki.empty()) wynik /= "";
  return wynik;
}

std::string nazwaPliku(std::string_view dataName) { return dataPath(dataName).string(); }

bool dataExists(std::string_view dataName) {
  std::error_code ec;
  return fs::exists(dataPath(dataName), ec);
}

std::string PowodNazwySpozaKatalogu(std::string_view dataName) {
  if (!dataName.empty() && (dataName.front() == '\\' || dataName.front() == '/'))
    return TekstLub(2024, "ścieżka bezwzględna wychodzi poza katalog programu");
  if (dataName.size() >= 2 && dataName[1] == ':')
    return TekstLub(2025, "ścieżka z literą dysku wychodzi poza katalog programu");
  std::size_t poczatek = 0;
  while (poczatek <= dataName.size()) {
    std::size_t koniec = dataName.find_first_of("\\/", poczatek);
    if (koniec == std::string_view::npos) koniec = dataName.size();
    if (dataName.substr(poczatek, koniec - poczatek) == "..")
      return TekstLub(2026, "składnik „..” wychodzi poza katalog programu");
    poczatek = koniec + 1;
  }
  return {};
}

}  // namespace tervo
