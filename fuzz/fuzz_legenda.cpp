// Legend files: the section of one map (chosen by the first byte) is read;
// a legend read is saved and read back, which must give the same ranges.
#include <cstdlib>

#include "mapwindow/legend.h"
#include "plik_wejscia.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t n) {
  if (n == 0) return 0;
  const int m = dane[0] % 25 + 1;
  const auto plik = tervo::fuzz::ZapiszWejscie("L.LEG", dane + 1, n - 1);
  static tervo::TMapyOkna mapy;
  tervo::TModKolorVar& l = mapy[size_t(m)].Legenda;
  tervo::TUwagiLegendy uwagi;
  try {
    const bool jest = tervo::OdczytajLegende(plik, m, l, &uwagi);
    tervo::fuzz::SprawdzKomunikat(uwagi.NieLiczba);
    tervo::fuzz::SprawdzKomunikat(uwagi.ZlaIlosc);
    if (!jest) return 0;
  } catch (const tervo::Blad& b) {
    tervo::fuzz::SprawdzKomunikat(b.what());
    return 0;
  }
  // A file the program could read it can also write, and reads back the same.
  tervo::ZapiszLegende(mapy, plik);
  tervo::TModKolorVar z;
  if (!tervo::OdczytajLegende(plik, m, z) || z.Ilosc != l.Ilosc) std::abort();
  for (int r = 1; r <= l.Ilosc; ++r)
    if (z.Zakresy[size_t(r)].Wartosc != l.Zakresy[size_t(r)].Wartosc ||
        z.Zakresy[size_t(r)].Kolor != l.Zakresy[size_t(r)].Kolor)
      std::abort();
  l.Ilosc = 0;
  return 0;
}
