#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

std::string OpisBleduSystemu(int numer) {
  switch (numer) {
    case ENOENT: return TekstLub(2000, "plik nie istnieje");
    case EACCES:
    case EPERM: return TekstLub(2001, "brak dostępu do pliku");
    case ENOSPC: return TekstLub(2002, "brak miejsca na dysku");
    case EDQUOT: return TekstLub(2003, "przekroczony przydział miejsca na dysku");
    case EFBIG: return TekstLub(2004, "plik przekracza dopuszczalny rozmiar");
    case EROFS: return TekstLub(2005, "system plików jest tylko do odczytu");
    case EIO: return TekstLub(2006, "błąd wejścia-wyjścia");
    case EISDIR: return TekstLub(2007, "to jest katalog");
    case ENOTDIR: return TekstLub(2008, "część ścieżki nie jest katalogiem");
    case ELOOP: return TekstLub(2009, "za dużo dowiązań symbolicznych");
    case ENAMETOOLONG: return TekstLub(2010, "za długa nazwa pliku");
    default: return std::strerror(numer);
  }
}

TPlikZwykly& TPlikZwykly::operator=(TPlikZwykly&& inny) noexcept {
  if (this != &inny) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = inny.fd_;
    rozmiar_ = inny.rozmiar_;
    inny.fd_ = -1;
  }
  return *this;
}

TPlikZwykly::~TPlikZwykly() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

[[noreturn]] void nieMoznaOtworzyc(const fs::path& plik, const std::string& opis, const std::string& powod) {
  throw Blad(TekstLub(2011, "Nie można otworzyć %1 „%2”: %3.", {opis, plik.string(), powod}));
}

}  // namespace

std::optional<TPlikZwykly> OtworzPlikJesliJest(const fs::path& plik, const std::string& opis) {
  int fd;
  do fd = ::open(plik.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    nieMoznaOtworzyc(plik, opis, OpisBleduSystemu(errno));
  }
  TPlikZwykly f;
  f.fd_ = fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0) nieMoznaOtworzyc(plik, opis, OpisBleduSystemu(errno));
  if (S_ISDIR(st.st_mode)) nieMoznaOtworzyc(plik, opis, TekstLub(2007, "to jest katalog"));
  if (!S_ISREG(st.st_mode)) nieMoznaOtworzyc(plik, opis, TekstLub(2012, "to nie jest zwykły plik"));
  const int flagi = ::fcntl(fd, F_GETFL);
  if (flagi < 0 || ::fcntl(fd, F_SETFL, flagi & ~O_NONBLOCK) != 0) nieMoznaOtworzyc(plik, opis, OpisBleduSystemu(errno));
  f.rozmiar_ = static_cast<std::uint64_t>(st.st_size);
  return f;
}

TPlikZwykly OtworzPlik(const fs::path& plik, const std::string& opis) {
  auto f = OtworzPlikJesliJest(plik, opis);
  if (!f) nieMoznaOtworzyc(plik, opis, TekstLub(2000, "plik nie istnieje"));
  return std::move(*f);
}

std::size_t CzytajZPliku(const TPlikZwykly& f, void* dokad, std::size_t n, const fs::path& plik) {
  std::size_t razem = 0;
  auto* cel = static_cast<char*>(dokad);
  while (razem < n) {
    const ssize_t r = ::read(f.Deskryptor(), cel + razem, n - razem);
    if (r < 0) {
      if (errno == EINTR) continue;
      throw Blad(TekstLub(2013, "Błąd odczytu pliku „%1”: %2.", {plik.string(), OpisBleduSystemu(errno)}));
    }
    if (r == 0) break;
    razem += static_cast<std::size_t>(r);
  }
  return razem;
}

namespace {

std::string czytajCaly(const TPlikZwykly& f, const fs::path& plik) {
  std::string wynik;
  // The size from fstat is a hint only: the file may grow or shrink meanwhile.
  wynik.resize(static_cast<std::size_t>(f.Rozmiar()) + 1);
  std::size_t ile = 0;
  for (;;) {
    ile += CzytajZPliku(f, wynik.data() + ile, wynik.size() - ile, plik);
    if (ile < wynik.size()) break;
    wynik.resize(wynik.size() * 2);
  }
  wynik.resize(ile);
  return wynik;
}

}  // namespace

std::string CzytajPlik(const fs::path& plik, const std::string& opis) { return czytajCaly(OtworzPlik(plik, opis), plik); }

std::optional<std::string> CzytajPlikJesliJest(const fs::path& plik, const std::string& opis) {
  auto f = OtworzPlikJesliJest(plik, opis);
  if (!f) return std::nullopt;
  return czytajCaly(*f, plik);
}

}  // namespace tervo
