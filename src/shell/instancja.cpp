#include "shell/instancja.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tervo {

namespace {

bool Adres(const std::filesystem::path& sciezka, sockaddr_un& adres) {
  const std::string s = sciezka.string();
  std::memset(&adres, 0, sizeof adres);
  adres.sun_family = AF_UNIX;
  if (s.size() >= sizeof adres.sun_path) return false;
  std::memcpy(adres.sun_path, s.c_str(), s.size() + 1);
  return true;
}

}  // namespace

namespace {

// A directory only this user can enter: a real directory (no link), owned by
// the user, with no rights for anyone else.
bool prywatny(const std::filesystem::path& katalog) {
  struct stat st {};
  return ::lstat(katalog.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

// The uid of the process at the other end of a connected socket.
bool wlasnyRozmowca(int fd) {
  ucred kto{};
  socklen_t n = sizeof kto;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &kto, &n) == 0 && kto.uid == ::getuid();
}

}  // namespace

std::filesystem::path KatalogGniazd() {
  if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r != nullptr && *r != '\0' && prywatny(r))
    return std::filesystem::path(r);
  // No private runtime directory: one of our own in the temporary folder,
  // made 0700; a name taken by someone else, or a link, is not used.
  std::string baza = "/tmp";
  if (const char* t = std::getenv("TMPDIR"); t != nullptr && *t != '\0') baza = t;
  const std::filesystem::path katalog =
      std::filesystem::path(baza) / ("tervo-okna-" + std::to_string(static_cast<unsigned long>(::getuid())));
  if (::mkdir(katalog.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return prywatny(katalog) ? katalog : std::filesystem::path();
}

std::filesystem::path GniazdoOkna(std::string_view klasa, std::string_view tytul) {
  std::string nazwa = "tervo-okno-";
  for (std::string_view czesc : {klasa, std::string_view("-"), tytul}) {
    for (char c : czesc) {
      const bool zwykly = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
      nazwa += zwykly ? c : '_';
    }
  }
  nazwa += "-" + std::to_string(static_cast<unsigned long>(getuid()));
  const std::filesystem::path katalog = KatalogGniazd();
  return katalog.empty() ? std::filesystem::path() : katalog / nazwa;
}

namespace {

enum class TPolaczenie { Brak, Zajete, Jest };

// A connection to the window's socket. A window that holds its name but
// does not take connections (its queue full, its program stopped) keeps a
// caller waiting at most about a second, never for ever: the caller is told
// the name is held (Zajete) and goes on.
TPolaczenie Polacz(const std::filesystem::path& sciezka, int& fd) {
  fd = -1;
  sockaddr_un adres;
  if (sciezka.empty() || !Adres(sciezka, adres)) return TPolaczenie::Brak;
  const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) return TPolaczenie::Brak;
  for (int proba = 0;; ++proba) {
    if (connect(s, reinterpret_cast<const sockaddr*>(&adres), sizeof adres) == 0) break;
    if (errno != EAGAIN || proba == 50) {
      const bool zajete = errno == EAGAIN;
      close(s);
      return zajete ? TPolaczenie::Zajete : TPolaczenie::Brak;
    }
    ::usleep(20000);
  }
  // Only a window of this user counts: another's socket is nobody to talk to.
  if (!wlasnyRozmowca(s)) {
    close(s);
    return TPolaczenie::Brak;
  }
  fd = s;
  return TPolaczenie::Jest;
}

}  // namespace

bool WyslijDoOkna(const std::filesystem::path& sciezka, std::string_view zadanie) {
  int fd = -1;
  if (Polacz(sciezka, fd) != TPolaczenie::Jest) return false;
  // A request of a few bytes fits the socket's buffer at once.
  const bool ok = send(fd, zadanie.data(), zadanie.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(zadanie.size());
  close(fd);
  return ok;
}

bool TGniazdoOkna::Otworz(const std::filesystem::path& sciezka) {
  Zamknij();
  sockaddr_un adres;
  if (sciezka.empty() || !Adres(sciezka, adres)) return false;
  // A live window answers a connection (or holds it waiting); a dead one's
  // file refuses it and is replaced.
  int fd = -1;
  const TPolaczenie p = Polacz(sciezka, fd);
  if (fd >= 0) close(fd);
  if (p != TPolaczenie::Brak) return false;
  std::error_code ec;
  std::filesystem::remove(sciezka, ec);
  fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&adres), sizeof adres) != 0 || listen(fd, 4) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  sciezka_ = sciezka;
  return true;
}

void TGniazdoOkna::Zamknij() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  std::error_code ec;
  std::filesystem::remove(sciezka_, ec);
  sciezka_.clear();
}

std::string TGniazdoOkna::OdbierzZadanie() {
  if (fd_ < 0) return {};
  const int k = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (k < 0) return {};
  if (!wlasnyRozmowca(k)) {
    close(k);
    return {};
  }
  std::string wynik;
  pollfd p{k, POLLIN, 0};
  char bufor[64];
  while (wynik.size() < sizeof bufor && poll(&p, 1, 200) > 0) {
    const ssize_t n = recv(k, bufor, sizeof bufor - wynik.size(), 0);
    if (n <= 0) break;
    wynik.append(bufor, static_cast<size_t>(n));
  }
  close(k);
  return wynik;
}

}  // namespace tervo
