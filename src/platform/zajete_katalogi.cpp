#include "platform/zajete_katalogi.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <system_error>
#include <vector>

namespace tervo {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds WiekPorzuconego{60};

int otworzKatalog(const fs::path& k) { return ::open(k.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

}  // namespace

int ZajmijKatalog(const fs::path& katalog) {
  const int fd = otworzKatalog(katalog);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void ZwolnijKatalog(int deskryptor) {
  if (deskryptor >= 0) ::close(deskryptor);
}

int UsunPorzuconeKatalogi(const fs::path& gdzie, std::string_view poczatek) {
  std::error_code ec;
  std::vector<fs::path> porzucone;
  const auto granica = fs::file_time_type::clock::now() - WiekPorzuconego;
  for (fs::directory_iterator it(gdzie, ec), koniec; !ec && it != koniec; it.increment(ec)) {
    const std::string nazwa = it->path().filename().string();
    if (nazwa.size() <= poczatek.size() || nazwa.compare(0, poczatek.size(), poczatek) != 0) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    std::error_code ec2;
    if (fs::last_write_time(it->path(), ec2) > granica || ec2) continue;
    porzucone.push_back(it->path());
  }
  int usuniete = 0;
  for (const fs::path& k : porzucone) {
    // A folder another program holds is in use; the lock is kept while the
    // folder is removed, so two programs cleaning at once do not meet.
    const int fd = ZajmijKatalog(k);
    if (fd < 0) continue;
    std::error_code ec3;
    fs::remove_all(k, ec3);
    if (!ec3) ++usuniete;
    ZwolnijKatalog(fd);
  }
  return usuniete;
}

}  // namespace tervo
