// The list files: the division list (agr_file.dat) and the division overlay
// list (out_file.dat).
#include "mapwindow/podzialy_przestrzenne.h"
#include "model/aggregation.h"
#include "plik_wejscia.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t n) {
  const auto plik = tervo::fuzz::ZapiszWejscie("lista.dat", dane, n);
  try {
    (void)tervo::InitAgregacja(plik);
  } catch (const tervo::Blad& b) {
    tervo::fuzz::SprawdzKomunikat(b.what());
  }
  try {
    (void)tervo::CzytajListePodzialow(plik);
  } catch (const tervo::Blad& b) {
    tervo::fuzz::SprawdzKomunikat(b.what());
  }
  return 0;
}
