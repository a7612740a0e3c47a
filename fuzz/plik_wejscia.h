#pragma once
// The fuzz input as a file: the readers under test take paths. The file lives
// in a private directory in /dev/shm when there is one (a memory file system),
// named after the reader, and is rewritten for every input.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tervo::fuzz {

inline const std::filesystem::path& KatalogWejscia() {
  static const std::filesystem::path k = [] {
    std::string wzor = (std::filesystem::exists("/dev/shm") ? std::string("/dev/shm") : std::string("/tmp")) +
                       "/tervo_fuzz_XXXXXX";
    if (!mkdtemp(wzor.data())) std::abort();
    return std::filesystem::path(wzor);
  }();
  return k;
}

inline std::filesystem::path ZapiszWejscie(const std::string& nazwa, const uint8_t* dane, size_t n) {
  const std::filesystem::path p = KatalogWejscia() / nazwa;
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(dane), std::streamsize(n));
  return p;
}

}  // namespace tervo::fuzz
