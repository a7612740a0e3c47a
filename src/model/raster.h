#pragma once
// The 40 x 40 one-bit raster on which the share of a grid cell covered by an
// administrative unit is counted: both objects are filled black on their own
// raster in a common frame, and the black pixels are compared.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "maps/mdl.h"

namespace tervo {

class TKatalogMap;

struct TPiksel {
  int x = 0, y = 0;
};

class TRaster40 {
public:
  static constexpr int Rozmiar = 40;
  // Most points of one polygon (one part of an object).
  static constexpr int MaksPunktowWielokata = 30000;

  TRaster40() { Wyczysc(); }
  // All pixels white.
  void Wyczysc() { wiersze_.fill(0); }
  // Fills the polygon black with its outline (pen and brush black): pixels
  // whose position lies inside (even-odd) or on an edge. Vertices are pixel
  // positions; whatever lies outside 0..39 is clipped. Two points give a line,
  // one point nothing.
  void WypelnijWielokat(std::span<const TPiksel> wierzcholki);
  void UstawPiksel(int x, int y) {
    if (x >= 0 && x < Rozmiar && y >= 0 && y < Rozmiar) wiersze_[size_t(y)] |= uint64_t(1) << x;
  }
  bool Czarny(int x, int y) const {
    return x >= 0 && x < Rozmiar && y >= 0 && y < Rozmiar && ((wiersze_[size_t(y)] >> x) & 1u);
  }
  int IleCzarnych() const;
  // Keeps black only where `inny` is black too (the OR of two bitmaps whose
  // black is the 0 bit).
  void Przetnij(const TRaster40& inny) {
    for (int y = 0; y < Rozmiar; ++y) wiersze_[size_t(y)] &= inny.wiersze_[size_t(y)];
  }

private:
  void linia(TPiksel a, TPiksel b);
  std::array<uint64_t, Rozmiar> wiersze_{};  // bit x of row y: black
  std::array<std::vector<double>, Rozmiar> przeciecia_;  // reused per fill
};

// Fraction (0..1) of the cell's black pixels that the unit blackens too, on a
// 40 x 40 raster over the common bounding box of both objects (part
// separators left out of the box; an extent of exactly 0 counts as 1e-08).
// Each part of an object (parts split by SeparatorCzesci) is filled as a
// polygon of its own. A cell that blackens no pixel has no area to share
// and gives 0, so it adds nothing to the unit.
// A part of more than 30,000 points throws Blad.
double UdzialPowierzchni(std::span<const TPunkt> jednostka, std::span<const TPunkt> komorka);

// The same for one unit and many cells: the unit's raster is drawn again only
// when the common frame changes (cells inside the unit's extent share it).
class TUdzialJednostki {
public:
  explicit TUdzialJednostki(std::span<const TPunkt> jednostka);
  double operator()(std::span<const TPunkt> komorka);

private:
  std::span<const TPunkt> jednostka_;
  double ramaJednostki_[4];  // extent of the unit: XMin, YMin, XMax, YMax
  double ramaU_[4] = {0, 0, 0, 0};  // frame the unit's raster was drawn in
  bool jestU_ = false;
  TRaster40 u_, c_;
  std::vector<TPiksel> bufor_;
};

// The points of object `nr` of catalogue map `nazwa`. A map not in the
// catalogue or an object number outside it throws Blad naming both.
std::span<const TPunkt> PunktyObiektu(const TKatalogMap& katalog, std::string_view nazwa, int32_t nr);

// The same for object `jednostka` of the division map `plikPodzialu` and object
// `komorka` of "DATA\EMEP_50", both looked up in the catalogue by name. A map
// not in the catalogue or an object number outside a map throws Blad naming it.
double UdzialPowierzchni(const TKatalogMap& katalog, std::string_view plikPodzialu, int32_t jednostka,
                         int32_t komorka);

}  // namespace tervo
