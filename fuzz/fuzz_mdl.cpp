// MDL maps.
#include "maps/mdl.h"
#include "plik_wejscia.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t n) {
  const auto plik = tervo::fuzz::ZapiszWejscie("M.MDL", dane, n);
  try {
    tervo::TMapa m;
    tervo::CzytajPlikMDL(m, plik);
  } catch (const tervo::Blad& b) {
    tervo::fuzz::SprawdzKomunikat(b.what());
  }
  return 0;
}
