#include "maps/geo.h"

#include <cmath>

#include "maps/warstwy.h"

namespace tervo {

double ZaokraglijEmep(double v) {
  const double calosc = std::trunc(v);
  return v - calosc > 0.5 ? calosc + 1.0 : calosc;
}

IndeksEmep GeoNaEmep(int g, double dlugosc, double szerokosc) {
  double M = 79.2438788, X0 = 3, Y0 = 37;
  if (g == 50) {
    M = 237.7316364;
    X0 = 8;
    Y0 = 110;
  }
  const double r = M * std::tan((90.0 - szerokosc) * 0.008726646259971648);
  const double kat = (dlugosc + 32.0) * 0.017453292519943295;
  const double x = X0 + r * std::sin(kat);
  const double y = Y0 - r * std::cos(kat);
  return IndeksEmep{ZaokraglijEmep(x) + 35.0, ZaokraglijEmep(y) + 11.0};
}

double OdlegloscGeo(double x1, double y1, double x2, double y2) {
  const double dy = 2.0 * std::fabs(y1 - y2);
  const double dx = std::fabs(x1 - x2);
  return std::sqrt(dy * dy + dx * dx);
}

PunktMapy GetWsp(int szerokosc, int wysokosc, int px, int py, const TZasieg& widok) {
  // A panel without pixels has no point under the pointer but its corner.
  if (szerokosc <= 0 || wysokosc <= 0) return PunktMapy{widok.XMin, widok.YMin};
  const double W = szerokosc, H = wysokosc;
  PunktMapy p;
  p.X = (100.0 / W) * px * 0.01 * std::fabs(widok.XMax - widok.XMin) + widok.XMin;
  p.Y = (100.0 / H) * (H - py) * 0.01 * std::fabs(widok.YMax - widok.YMin) + widok.YMin;
  return p;
}

}  // namespace tervo
