#pragma once
// The fuzz input as a file: the readers under test take paths. The file lives
// in a private directory in /dev/shm when there is one (a memory file system),
// named after the reader, and is rewritten for every input. The directory is
// removed when the target ends.
//
// Every message a reader gives (a Blad, a warning) must be fit to show
// (KomunikatDoPokazania), so no byte of the input reaches the user raw:
// SprawdzKomunikat aborts otherwise, which the fuzzer reports as a crash with
// the input.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/tekst_komunikatu.h"

namespace tervo::fuzz {

struct TKatalogWejscia {
  std::filesystem::path sciezka;
  TKatalogWejscia() {
    std::string wzor = (std::filesystem::exists("/dev/shm") ? std::string("/dev/shm") : std::string("/tmp")) +
                       "/tervo_fuzz_XXXXXX";
    if (!mkdtemp(wzor.data())) std::abort();
    sciezka = wzor;
  }
  ~TKatalogWejscia() {
    std::error_code ec;
    std::filesystem::remove_all(sciezka, ec);
  }
};

inline const std::filesystem::path& KatalogWejscia() {
  static const TKatalogWejscia k;
  return k.sciezka;
}

inline std::filesystem::path ZapiszWejscie(const std::string& nazwa, const uint8_t* dane, size_t n) {
  const std::filesystem::path p = KatalogWejscia() / nazwa;
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(dane), std::streamsize(n));
  return p;
}

inline void SprawdzKomunikat(std::string_view k) {
  if (KomunikatDoPokazania(k)) return;
  std::fprintf(stderr, "Komunikat nie do pokazania: %s\n", DoKomunikatuUtf8(k).c_str());
  std::abort();
}

}  // namespace tervo::fuzz
