// The variants file of a sweep (--sweep VARIANTS.csv).
#include "batch/batch.h"
#include "plik_wejscia.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t n) {
  const auto plik = tervo::fuzz::ZapiszWejscie("warianty.csv", dane, n);
  try {
    const auto warianty = tervo::batch::CzytajWarianty(plik);
    // A file read gives variants with a name and rows, each row with its line.
    if (warianty.empty()) std::abort();
    for (const auto& w : warianty)
      if (w.nazwa.empty() || w.zmiany.empty() || w.zmiany.front().wiersz < 2) std::abort();
  } catch (const tervo::Blad& b) {
    tervo::fuzz::SprawdzKomunikat(b.what());
  }
  return 0;
}
