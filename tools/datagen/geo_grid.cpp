#include "geo_grid.h"

#include <algorithm>
#include <cmath>

namespace tervo::datagen {

namespace {
constexpr double M = 237.7316364, X0 = 8, Y0 = 110;
constexpr double PolowaStopnia = 0.008726646259971648;  // pi / 360
constexpr double Stopien = 0.017453292519943295;        // pi / 180
}  // namespace

PunktSiatki GeoNaSiatke(double dlugosc, double szerokosc) {
  const double r = M * std::tan((90.0 - szerokosc) * PolowaStopnia);
  return {X0 + r * std::sin((dlugosc + 32.0) * Stopien), Y0 - r * std::cos((dlugosc + 32.0) * Stopien)};
}

TPunkt SiatkaNaGeo(double x, double y) {
  const double dx = x - X0, dy = Y0 - y;
  const double r = std::hypot(dx, dy);
  TPunkt p;
  p.X = std::atan2(dx, dy) / Stopien - 32.0;
  p.Y = 90.0 - 2.0 * std::atan(r / M) / Stopien;
  return p;
}

int ZaokraglenieEmep(double v) {
  const double t = std::trunc(v);
  return static_cast<int>(t) + ((v - t) > 0.5 ? 1 : 0);
}

double SkalaSiatki(double szerokosc) {
  return (1.0 + std::sin(60.0 * Stopien)) / (1.0 + std::sin(szerokosc * Stopien));
}

void WypelnijPierscienie(const Raster& raster, const std::vector<PierscienSiatki>& pierscienie,
                         std::vector<int32_t>& wynik, int32_t wartosc) {
  std::vector<double> przeciecia;
  for (int r = 0; r < raster.ny; ++r) {
    const double y = raster.srodekY(r);
    przeciecia.clear();
    for (const auto& ring : pierscienie) {
      const size_t n = ring.size();
      for (size_t k = 0; k < n; ++k) {
        const PunktSiatki& a = ring[k];
        const PunktSiatki& b = ring[(k + 1) % n];
        if ((a.y > y) != (b.y > y)) przeciecia.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(przeciecia.begin(), przeciecia.end());
    for (size_t k = 0; k + 1 < przeciecia.size(); k += 2) {
      // Columns whose centre lies in [xa, xb).
      const double ca = (przeciecia[k] - raster.x0) * KomorekNaBok - 0.5;
      const double cb = (przeciecia[k + 1] - raster.x0) * KomorekNaBok - 0.5;
      const int c0 = std::max(0, static_cast<int>(std::ceil(ca)));
      const int c1 = std::min(raster.nx - 1, static_cast<int>(std::ceil(cb)) - 1);
      for (int c = c0; c <= c1; ++c) {
        int32_t& v = wynik[raster.indeks(c, r)];
        if (v == 0) v = wartosc;
      }
    }
  }
}

}  // namespace tervo::datagen
