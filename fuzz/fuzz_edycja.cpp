// The emission edit of the batch program (--edit: rows target,so2,nox,nh3).
#include <cstdlib>

#include "batch/batch.h"
#include "plik_wejscia.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t n) {
  const auto plik = tervo::fuzz::ZapiszWejscie("zmiany.csv", dane, n);
  try {
    const tervo::TWariant w = tervo::batch::CzytajEdycje(plik);
    if (w.zmiany.empty()) std::abort();  // a file without rows is refused, never an empty edit
  } catch (const tervo::Blad&) {
  }
  return 0;
}
