#include "shell/instancja.h"

#include <poll.h>
#include <sys/socket.h>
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

std::filesystem::path GniazdoOkna(std::string_view klasa, std::string_view tytul) {
  std::string nazwa = "tervo-okno-";
  for (std::string_view czesc : {klasa, std::string_view("-"), tytul}) {
    for (char c : czesc) {
      const bool zwykly = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
      nazwa += zwykly ? c : '_';
    }
  }
  nazwa += "-" + std::to_string(static_cast<unsigned long>(getuid()));
  std::error_code ec;
  if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r != nullptr && *r != '\0' && std::filesystem::is_directory(r, ec))
    return std::filesystem::path(r) / nazwa;
  return std::filesystem::temp_directory_path(ec) / nazwa;
}

bool WyslijDoOkna(const std::filesystem::path& sciezka, std::string_view zadanie) {
  sockaddr_un adres;
  if (!Adres(sciezka, adres)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&adres), sizeof adres) == 0;
  if (ok) ok = send(fd, zadanie.data(), zadanie.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(zadanie.size());
  close(fd);
  return ok;
}

bool TGniazdoOkna::Otworz(const std::filesystem::path& sciezka) {
  Zamknij();
  sockaddr_un adres;
  if (!Adres(sciezka, adres)) return false;
  // A live window answers a connection; a dead one's file refuses it.
  if (WyslijDoOkna(sciezka, "")) return false;
  std::error_code ec;
  std::filesystem::remove(sciezka, ec);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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
