#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <system_error>
#include <vector>

#include "platform/error.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

std::atomic<long long> pozostaloDoPelnegoDysku{-1};  // -1: no simulation
std::atomic<unsigned> licznikNazw{0};

// write(2) with the full-disk simulation of the tests.
ssize_t zapis(int fd, const void* dane, std::size_t n) {
  long long limit = pozostaloDoPelnegoDysku.load();
  if (limit >= 0) {
    if (limit == 0) {
      errno = ENOSPC;
      return -1;
    }
    if (static_cast<long long>(n) > limit) n = static_cast<std::size_t>(limit);
    pozostaloDoPelnegoDysku -= static_cast<long long>(n);
  }
  return ::write(fd, dane, n);
}

}  // namespace

void SymulujPelnyDysk(std::optional<std::size_t> bajtow) {
  pozostaloDoPelnegoDysku = bajtow ? static_cast<long long>(*bajtow) : -1;
}

fs::path CelDowiazania(const fs::path& plik) {
  fs::path p = plik;
  for (int i = 0; i < 40; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(p, ec)) return p;
    const fs::path t = fs::read_symlink(p, ec);
    if (ec) return p;
    p = t.is_absolute() ? t : p.parent_path() / t;
  }
  return p;
}

TZapisAtomowy::TZapisAtomowy(const fs::path& cel, std::string opis, std::string nazwa)
    : nazwa_(nazwa.empty() ? TekstLub(2030, "„%1”", {cel.string()}) : std::move(nazwa)),
      podany_(cel),
      cel_(CelDowiazania(cel)),
      opis_(std::move(opis)) {
  struct stat st {};
  const bool istnieje = ::stat(cel_.c_str(), &st) == 0;
  if (istnieje) {
    if (!S_ISREG(st.st_mode))
      blad(S_ISDIR(st.st_mode) ? TekstLub(2007, "to jest katalog") : TekstLub(2012, "to nie jest zwykły plik"), 0);
    // The owner's write bit decides for the owner (also for root, whom
    // access(2) would let write anything); access(2) for everyone else.
    const bool zapisywalny = st.st_uid == ::geteuid() ? (st.st_mode & S_IWUSR) != 0 : ::access(cel_.c_str(), W_OK) == 0;
    if (!zapisywalny) blad(TekstLub(2014, "plik jest tylko do odczytu"), 0);
  }
  const fs::path katalog = cel_.has_parent_path() ? cel_.parent_path() : fs::path(".");
  std::random_device los;
  for (int proba = 0; proba < 100 && fd_ < 0; ++proba) {
    const fs::path nazwa = katalog / ("." + cel_.filename().string() + ".~" + std::to_string(::getpid()) + "_" +
                                      std::to_string(licznikNazw.fetch_add(1)) + "_" + std::to_string(los() % 1000000));
    fd_ = ::open(nazwa.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) tymczasowy_ = nazwa;
    else if (errno != EEXIST && errno != EINTR)
      blad(TekstLub(2015, "nie można utworzyć pliku tymczasowego w katalogu „%1”", {katalog.string()}), errno);
  }
  if (fd_ < 0) blad(TekstLub(2015, "nie można utworzyć pliku tymczasowego w katalogu „%1”", {katalog.string()}), EEXIST);
  if (istnieje) {
    if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd_, st.st_uid, st.st_gid) != 0) {
      // Not allowed to give the file away: it stays ours, with the old mode.
    }
    if (::fchmod(fd_, st.st_mode & 07777) != 0) blad(TekstLub(2016, "nie można ustawić praw dostępu"), errno);
  }
}

TZapisAtomowy::~TZapisAtomowy() { porzuc(); }

void TZapisAtomowy::porzuc() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tymczasowy_.empty()) ::unlink(tymczasowy_.c_str());
  tymczasowy_.clear();
}

void TZapisAtomowy::blad(const std::string& co, int numer) {
  porzuc();
  throw Blad(TekstLub(2017, "Nie można zapisać %1 %2: %3. Poprzedni plik pozostaje bez zmian.",
                      {opis_, nazwa_, numer ? co + " (" + OpisBleduSystemu(numer) + ")" : co}));
}

void TZapisAtomowy::Pisz(const void* dane, std::size_t n) {
  if (fd_ < 0) blad(TekstLub(2018, "plik jest już zamknięty"), 0);
  const char* p = static_cast<const char*>(dane);
  while (n > 0) {
    const ssize_t r = zapis(fd_, p, n);
    if (r < 0) {
      if (errno == EINTR) continue;
      blad(TekstLub(2019, "błąd zapisu"), errno);
    }
    if (r == 0) blad(TekstLub(2019, "błąd zapisu"), ENOSPC);
    p += r;
    n -= static_cast<std::size_t>(r);
  }
}

void TZapisAtomowy::zamknij() {
  if (fd_ < 0) blad(TekstLub(2018, "plik jest już zamknięty"), 0);
  if (synchronizuj_ && ::fsync(fd_) != 0) blad(TekstLub(2020, "błąd zapisu na dysk"), errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) blad(TekstLub(2021, "błąd zamknięcia pliku"), errno);
}

void TZapisAtomowy::Zatwierdz() {
  zamknij();
  if (::rename(tymczasowy_.c_str(), cel_.c_str()) != 0) blad(TekstLub(2022, "nie można zastąpić pliku"), errno);
  tymczasowy_.clear();
  // The rename itself is made durable by flushing the folder.
  if (synchronizuj_) SynchronizujKatalog(cel_.has_parent_path() ? cel_.parent_path() : fs::path("."));
}

void ZatwierdzRazem(std::initializer_list<TZapisAtomowy*> pliki) {
  if (pliki.size() == 0) return;
  for (TZapisAtomowy* p : pliki) p->zamknij();
  const fs::path& pierwszy = (*pliki.begin())->cel_;
  const fs::path katalog = pierwszy.has_parent_path() ? pierwszy.parent_path() : fs::path(".");
  const int k = ::open(katalog.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (k < 0 || ::flock(k, LOCK_EX) != 0) {
    const int numer = errno;
    if (k >= 0) ::close(k);
    (*pliki.begin())->blad(TekstLub(2023, "nie można zablokować katalogu „%1” na czas zapisu", {katalog.string()}), numer);
  }
  // The old content of each target under a name of its own, until all are in place.
  struct Kopia {
    TZapisAtomowy* plik;
    fs::path stara;         // the old content; empty when it could not be kept
    bool bylStary = true;   // there was an old file
  };
  std::vector<Kopia> przeniesione;
  auto przywroc = [&] {
    for (const Kopia& c : przeniesione) {
      if (!c.stara.empty())
        ::rename(c.stara.c_str(), c.plik->cel_.c_str());
      else if (!c.bylStary)
        ::unlink(c.plik->cel_.c_str());
    }
  };
  for (TZapisAtomowy* p : pliki) {
    fs::path stara = p->tymczasowy_;
    stara += ".old";
    bool bylStary = true;
    if (::link(p->cel_.c_str(), stara.c_str()) != 0) {
      bylStary = errno != ENOENT;
      stara.clear();
    }
    if (::rename(p->tymczasowy_.c_str(), p->cel_.c_str()) != 0) {
      const int numer = errno;
      if (!stara.empty()) ::unlink(stara.c_str());
      przywroc();
      ::close(k);
      p->blad(TekstLub(2022, "nie można zastąpić pliku"), numer);
    }
    p->tymczasowy_.clear();
    przeniesione.push_back({p, stara, bylStary});
  }
  for (const Kopia& c : przeniesione)
    if (!c.stara.empty()) ::unlink(c.stara.c_str());
  ::fsync(k);
  ::close(k);
}

void SynchronizujKatalog(const fs::path& katalog) {
  const int k = ::open(katalog.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (k >= 0) {
    ::fsync(k);
    ::close(k);
  }
}

void ZapiszPlikAtomowo(const fs::path& cel, std::string_view dane, std::string opis, std::string nazwa) {
  TZapisAtomowy z(cel, std::move(opis), std::move(nazwa));
  z.Pisz(dane);
  z.Zatwierdz();
}

}  // namespace tervo
