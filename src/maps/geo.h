#pragma once
// Coordinate systems: map coordinates (degrees), EMEP grid indices, panel pixels.
namespace tervo {

struct IndeksEmep {
  double i = 0, j = 0;
};

// Longitude/latitude to EMEP indices (whole numbers) of the 50 km grid (g = 50, pole at (43, 121)
// in the result) or of the 150 km grid (any other g).
IndeksEmep GeoNaEmep(int g, double dlugosc, double szerokosc);
// The rounding of the grid indices: the integer part, plus one when the
// fractional part is greater than 0.5. An exact half rounds down, and a
// negative value is always truncated towards zero.
double ZaokraglijEmep(double v);
// The distance measure of every nearest-point search: latitude counts twice.
double OdlegloscGeo(double x1, double y1, double x2, double y2);

struct TZasieg;
struct PunktMapy {
  double X = 0, Y = 0;
};
// The map point under pixel (px, py) of a W x H panel image showing extent widok.
PunktMapy GetWsp(int szerokosc, int wysokosc, int px, int py, const TZasieg& widok);

}  // namespace tervo
