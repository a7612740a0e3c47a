#pragma once
// The areas the units of a division share with the 50 km cells (AREA_KM2 of
// its link table), grouped once by unit, and the sums and means over them
// by which 50 km values are given to units: a unit takes from each cell it
// overlaps the part of the cell's quantity that its shared area is of the
// cell's area in the division (the sum of the shared areas of all units),
// and a mean is weighted by the shared areas.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/division_links.h"

namespace tervo {

struct TPolaWspolne {
  // The cells of unit u (1..n): Komorka[Poczatek[u] .. Poczatek[u + 1]),
  // 0-based 50 km objects, each with its shared area Pole (km2).
  std::vector<int32_t> Poczatek, Komorka;
  std::vector<double> Pole;
  // Per 50 km object (0-based): the shared areas of all units added.
  std::vector<double> PoleKomorki;
  int IleJednostek() const { return Poczatek.empty() ? 0 : int(Poczatek.size()) - 2; }
};

// Groups the pairs of units 1..ileJednostek (pairs of other units are left
// out, a cell named twice for one unit counts once, with its first area).
// A cell outside 1..ileKomorek or a pair without its area (PoleKm2 < 0)
// throws Blad naming the link table of `plikPodzialu` and the record.
TPolaWspolne PolaWspolne(const TTabOfAdm2Grid& pary, int ileJednostek, int ileKomorek, std::string_view plikPodzialu);

// Per unit: the mean of the cells' values weighted by the shared area times
// the cell's factor (`czynnik`, per 50 km object; empty: 1), over the cells
// with data and a positive weight; NoDataValue for a unit without such a cell.
std::vector<double> SrednieWazone(const TPolaWspolne& p, std::span<const double> wartosci,
                                  std::span<const double> czynnik = {});
// Per unit: the highest value of the cells with data that it shares area with.
std::vector<double> Najwyzsze(const TPolaWspolne& p, std::span<const double> wartosci);
// Per unit: the sum over its cells of (shared area / the cell's area in the
// division) x the cell's quantity; cells without area in the division give nothing.
std::vector<double> Rozdziel(const TPolaWspolne& p, std::span<const double> ilosci);

}  // namespace tervo
