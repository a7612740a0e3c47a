#pragma once
// The EMEP 50 km polar-stereographic grid in continuous form: the plane in which
// the grid cells are unit squares (cell (i, j) spans x in (i - 35 - 0.5, i - 35 + 0.5],
// y likewise with j - 11), and a raster of 1 km cells (1/50 of a grid unit) over
// the block of 50 km cells that covers Poland.
#include <cstdint>
#include <vector>

#include "maps/mdl.h"

namespace tervo::datagen {

struct PunktSiatki {  // a point of the grid plane
  double x = 0, y = 0;
};

// Longitude/latitude to the grid plane (before rounding), the same formula as GeoNaEmep(50).
PunktSiatki GeoNaSiatke(double dlugosc, double szerokosc);
// The exact inverse.
TPunkt SiatkaNaGeo(double x, double y);
// GeoNaEmep's rounding: towards zero, plus one when the fraction is above 0.5.
int ZaokraglenieEmep(double v);
// Grid scale factor at a latitude (grid length / ground length); the grid is true at 60 N.
double SkalaSiatki(double szerokosc);

inline constexpr int KomorekNaBok = 50;     // 1 km cells per side of a 50 km cell
inline constexpr int BlokX = 18, BlokY = 15;  // the 270-cell block

// The raster of 1 km cells over the block; cell (c, r) has its centre at
// x = x0 + (c + 0.5) / 50, y = y0 + (r + 0.5) / 50.
struct Raster {
  int emepXMin = 0, emepYMin = 0;  // EMEP indices of the block's first column and row
  int nx = BlokX * KomorekNaBok, ny = BlokY * KomorekNaBok;
  double x0 = 0, y0 = 0;           // lower left corner in the grid plane

  int indeks(int c, int r) const { return r * nx + c; }
  int rozmiar() const { return nx * ny; }
  double srodekX(int c) const { return x0 + (c + 0.5) / KomorekNaBok; }
  double srodekY(int r) const { return y0 + (r + 0.5) / KomorekNaBok; }
  // Column and row (0-based) of the 50 km cell that holds raster column c / row r.
  int kolumna50(int c) const { return c / KomorekNaBok; }
  int wiersz50(int r) const { return r / KomorekNaBok; }
};

// Gives the value wartosc to every raster cell whose centre lies inside the rings
// (even-odd rule over all rings, so holes are honoured) and whose value is still 0;
// rings are in the grid plane and need not repeat their first point.
using PierscienSiatki = std::vector<PunktSiatki>;
void WypelnijPierscienie(const Raster& raster, const std::vector<PierscienSiatki>& pierscienie,
                         std::vector<int32_t>& wynik, int32_t wartosc);

}  // namespace tervo::datagen
