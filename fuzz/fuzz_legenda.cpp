// Legend files: every map section is read, then the legends are saved and
// read back.
#include "mapwindow/legend.h"
#include "model/stan_okna.h"
#include "plik_wejscia.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t n) {
  const auto plik = tervo::fuzz::ZapiszWejscie("L.LEG", dane, n);
  try {
    static tervo::TMapyOkna mapy;
    for (int m = 1; m <= 25; ++m) tervo::OdczytajLegende(plik, m, mapy[size_t(m)].Legenda);
    tervo::ZapiszLegende(mapy, plik);
    tervo::TModKolorVar l;
    tervo::OdczytajLegende(plik, 1, l);
  } catch (const tervo::Blad&) {
  }
  return 0;
}
