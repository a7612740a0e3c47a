#include "datakit/zamiana.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/error.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"
#include "platform/zajete_katalogi.h"

namespace tervo::zestaw {

namespace fs = std::filesystem;

namespace {

constexpr const char* PlikBlokady = ".tervo-dal-data.blokada";
constexpr const char* PoczatekZnacznika = ".tervo-dal-data-";
constexpr const char* NaglowekDziennika = "tervo-dal-data zamiana 1";

bool jest(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// The folders one swap of `cel` with `nowy` goes through, all in the folder of `cel`.
struct TPara {
  fs::path cel, nowy;
  std::string id() const {
    const std::string n = nowy.filename().string();
    return n.substr(n.rfind('-') + 1);
  }
  fs::path obok(const std::string& co) const {
    return cel.parent_path() / ("." + cel.filename().string() + "." + co + "-" + id());
  }
  fs::path poprzedni() const { return cel.string() + PrzyrostekPoprzednich; }
  fs::path usuwany() const { return obok("usuwane"); }
  fs::path stary() const { return obok("stare"); }
  std::string znacznik() const { return PoczatekZnacznika + id(); }  // a file inside the new folder
};

void zmienNazwe(const fs::path& a, const fs::path& b) {
  if (::rename(a.c_str(), b.c_str()) != 0)
    throw Blad(TekstLub(1481, "Nie można przemianować katalogu „%1” na „%2”: %3.", {a.string(), b.string(), OpisBleduSystemu(errno)}));
  SynchronizujKatalog(b.parent_path());
}

// Both names change places at once; false where the file system cannot.
bool wymien(const fs::path& a, const fs::path& b) {
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) {
    SynchronizujKatalog(b.parent_path());
    return true;
  }
  if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP) return false;
  throw Blad(TekstLub(1482, "Nie można zamienić katalogów „%1” i „%2”: %3.", {a.string(), b.string(), OpisBleduSystemu(errno)}));
}

// The lock of a program directory's swaps: a swap and its completion never run at once.
class TBlokada {
public:
  explicit TBlokada(const fs::path& home) {
    const fs::path p = home / PlikBlokady;
    fd_ = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0)
      throw Blad(TekstLub(1483, "Nie można zablokować katalogu programu „%1” na czas zamiany danych (%2: %3).",
                          {home.string(), p.string(), OpisBleduSystemu(errno)}));
  }
  ~TBlokada() {
    if (fd_ >= 0) ::close(fd_);
  }
  TBlokada(const TBlokada&) = delete;
  TBlokada& operator=(const TBlokada&) = delete;

private:
  int fd_ = -1;
};

std::string trescDziennika(const fs::path& home, const std::vector<TPara>& pary) {
  std::string t = std::string(NaglowekDziennika) + "\n";
  for (const TPara& p : pary)
    t += p.cel.lexically_relative(home).string() + "\t" + p.nowy.lexically_relative(home).string() + "\n";
  return t;
}

std::vector<TPara> czytajDziennik(const fs::path& home, const std::string& t) {
  const fs::path plik = home / PlikDziennikaZamiany;
  std::vector<TPara> pary;
  std::size_t poz = 0;
  bool naglowek = false;
  while (poz < t.size()) {
    const std::size_t k = t.find('\n', poz);
    const std::string w = t.substr(poz, k == std::string::npos ? std::string::npos : k - poz);
    poz = k == std::string::npos ? t.size() : k + 1;
    if (!naglowek) {
      if (w != NaglowekDziennika) break;
      naglowek = true;
      continue;
    }
    const std::size_t tab = w.find('\t');
    const fs::path cel = tab == std::string::npos ? fs::path() : fs::path(w.substr(0, tab));
    const fs::path nowy = tab == std::string::npos ? fs::path() : fs::path(w.substr(tab + 1));
    if (cel.empty() || nowy.empty() || cel.is_absolute() || nowy.is_absolute() || w.find("..") != std::string::npos)
      throw Blad(TekstLub(1484, "Dziennik zamiany danych „%1” jest uszkodzony (wiersz „%2”)", {plik.string(), w}) + "; " +
                 TekstLub(1485, "sprawdź katalogi DATA i SCE/PL i usuń go."));
    pary.push_back({home / cel, home / nowy});
  }
  if (!naglowek)
    throw Blad(TekstLub(1486, "Dziennik zamiany danych „%1” jest uszkodzony", {plik.string()}) + "; " +
               TekstLub(1485, "sprawdź katalogi DATA i SCE/PL i usuń go."));
  return pary;
}

// One swap from wherever it stopped: the new folder ends as the target, the
// old content as its ".poprzednie".
void dokoncz(const TPara& p, bool wymiana, const std::function<void()>& krok) {
  const fs::path P = p.poprzedni(), U = p.usuwany(), S = p.stary();
  auto przenies = [&](const fs::path& a, const fs::path& b) {
    zmienNazwe(a, b);
    krok();
  };
  if (jest(p.cel / p.znacznik())) {  // the new content is in place
    if (jest(S))
      przenies(S, P);
    else if (jest(p.nowy))
      przenies(p.nowy, P);  // after the exchange it holds the old content
    return;
  }
  if (!jest(p.cel) && jest(S)) {  // between the two renames
    przenies(p.nowy, p.cel);
    przenies(S, P);
    return;
  }
  if (!jest(p.nowy)) {  // nothing to put in place: the previous content back
    if (jest(U) && !jest(P)) przenies(U, P);
    return;
  }
  if (jest(P)) przenies(P, U);
  if (!jest(p.cel)) {
    przenies(p.nowy, p.cel);
  } else if (wymiana && wymien(p.nowy, p.cel)) {
    krok();
    przenies(p.nowy, P);
  } else {
    przenies(p.cel, S);
    przenies(p.nowy, p.cel);
    przenies(S, P);
  }
}

// After the journal is gone: the content older than ".poprzednie" and the marks.
void sprzataj(const std::vector<TPara>& pary) {
  std::error_code ec;
  for (const TPara& p : pary) {
    fs::remove_all(p.usuwany(), ec);
    fs::remove(p.cel / p.znacznik(), ec);
  }
}

}  // namespace

void ZamienKatalogi(const fs::path& home, const std::vector<TZamiana>& zamiany, bool wymiana,
                    const std::function<void()>& poKroku) {
  const auto krok = [&] {
    if (poKroku) poKroku();
  };
  std::vector<TPara> pary;
  for (const TZamiana& z : zamiany) pary.push_back({z.cel, z.nowy});
  TBlokada blokada(home);
  for (const TPara& p : pary) {
    ZapiszPlikAtomowo(p.nowy / p.znacznik(), "", TekstLub(1487, "znacznika zamiany"));
    SynchronizujKatalog(p.nowy);
  }
  krok();
  ZapiszPlikAtomowo(home / PlikDziennikaZamiany, trescDziennika(home, pary), TekstLub(1488, "dziennika zamiany danych"));
  krok();
  for (const TPara& p : pary) dokoncz(p, wymiana, krok);
  fs::remove(home / PlikDziennikaZamiany);
  SynchronizujKatalog(home);
  krok();
  sprzataj(pary);
  krok();
}

std::vector<std::string> DokonczZamiane(const fs::path& home) {
  const fs::path plik = home / PlikDziennikaZamiany;
  if (!jest(plik)) return {};
  TBlokada blokada(home);
  const auto tresc = CzytajPlikJesliJest(plik, TekstLub(1488, "dziennika zamiany danych"));
  if (!tresc) return {};  // the swap ended while this waited for the lock
  const std::vector<TPara> pary = czytajDziennik(home, *tresc);
  std::vector<std::string> opis;
  for (const TPara& p : pary) {
    dokoncz(p, true, [] {});
    opis.push_back(TekstLub(1489, "Dokończono przerwaną zamianę danych: „%1” ma nowe dane, dotychczasowe są w „%2”.",
                            {p.cel.string(), p.poprzedni().string()}));
  }
  fs::remove(plik);
  SynchronizujKatalog(home);
  sprzataj(pary);
  return opis;
}

void UsunPozostalosciZamiany(const fs::path& home) {
  if (jest(home / PlikDziennikaZamiany)) return;
  for (const fs::path& cel : {home / "DATA", home / "SCE" / "PL"}) {
    const std::string nazwa = "." + cel.filename().string() + ".";
    UsunPorzuconeKatalogi(cel.parent_path(), nazwa + "nowe-");
    UsunPorzuconeKatalogi(cel.parent_path(), nazwa + "usuwane-");
    std::error_code ec;
    for (auto it = fs::directory_iterator(cel, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      if (it->path().filename().string().starts_with(PoczatekZnacznika)) fs::remove(it->path(), ec);
  }
}

fs::path NowyKatalogObok(const fs::path& cel) {
  std::string wzor = (cel.parent_path() / ("." + cel.filename().string() + ".nowe-XXXXXX")).string();
  if (!::mkdtemp(wzor.data()))
    throw Blad(TekstLub(1464, "Nie można utworzyć katalogu obok „%1”: %2.", {cel.string(), OpisBleduSystemu(errno)}));
  ZajmijKatalog(wzor);
  // The mode of the folder it replaces (mkdtemp gives 0700), else what the umask allows.
  struct stat st {};
  mode_t tryb = 0;
  if (::stat(cel.c_str(), &st) == 0) {
    tryb = st.st_mode & 07777;
  } else {
    const mode_t maska = ::umask(0);
    ::umask(maska);
    tryb = 0777 & ~maska;
  }
  ::chmod(wzor.c_str(), tryb);
  return wzor;
}

}  // namespace tervo::zestaw
