#pragma once
// The legend class of each value of a layer, as the colouring assigns it:
// range i holds (upper bound of range i - 1, its own upper bound], the first
// range starts above -999999; with bounds that do not ascend the last range
// that matches wins. Class 0 is no range (no data, out of range).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "maps/modkolor.h"

namespace tervo {

int KlasaWartosci(const TModKolorVar& legenda, double v);

struct TKlasyWarstwy {
  std::vector<int32_t> Klasa;     // per object, 0 = no range
  std::vector<int64_t> Liczniki;  // [0] objects in no range, [1..Ilosc] objects per range
  int64_t WZakresach() const;     // objects in some range
  // The share of range i in percent of the objects in some range (0 when none).
  double Udzial(int i) const;
};
TKlasyWarstwy KlasyWarstwy(const TModKolorVar& legenda, std::span<const double> wartosci);

// "#rrggbb" of a Windows colour 0x00BBGGRR; empty for a negative colour
// (no colour of its own).
std::string KolorHex(int32_t bgr);

}  // namespace tervo
