// Scenario files (the header record of a .SCE).
#include "plik_wejscia.h"
#include "platform/error.h"
#include "scenarios/scenario_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t n) {
  const auto plik = tervo::fuzz::ZapiszWejscie("S.SCE", dane, n);
  try {
    tervo::TRecSce sce;
    tervo::CzytajNaglowekSce(plik, "S", sce);
  } catch (const tervo::Blad& b) {
    tervo::fuzz::SprawdzKomunikat(b.what());
  }
  return 0;
}
