#pragma once
// Small helpers shared by the model-data writers of the generator: a seeded
// random generator, a smooth random field, distances, and the names of the
// transfer-coefficient fields.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "geography.h"

namespace tervo::datagen {

inline constexpr double BrakDanych = -1001001.0;
inline constexpr int LiczbaKomorek50 = 270;
inline constexpr int LiczbaKomorek1km = 88383;
inline constexpr int LiczbaEmitorow = 22;
inline constexpr int LiczbaPolMacierzy = 66;

// Mass fractions: S in SO2, N in NO2, N in NH3.
inline constexpr double UdzialS = 0.5;
inline constexpr double UdzialNwNOx = 0.30434782608695654;
inline constexpr double UdzialNwNH3 = 0.8235294117647058;

// splitmix64: a fixed-seed generator, so every run gives the same bytes.
class Losowanie {
public:
  explicit Losowanie(uint64_t ziarno) : s_(ziarno) {}
  uint64_t nastepna() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double jednostajna() { return double(nastepna() >> 11) * (1.0 / 9007199254740992.0); }
  double zakres(double a, double b) { return a + (b - a) * jednostajna(); }
  // Standard normal (Box-Muller, one value per call).
  double normalna() {
    double u1 = jednostajna();
    if (u1 < 1e-300) u1 = 1e-300;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * jednostajna());
  }
  int calkowita(int n) { return int(nastepna() % uint64_t(n)); }

private:
  uint64_t s_;
};

// A smooth random field over longitude/latitude: values on a lattice of
// `krok` degrees, interpolated bilinearly with a smoothstep; about N(0, 1).
class PoleLosowe {
public:
  PoleLosowe(uint64_t ziarno, double krokStopni);
  double operator()(double lon, double lat) const;

private:
  static constexpr int NX = 64, NY = 48;
  static constexpr double Lon0 = 10.0, Lat0 = 45.0;
  double krok_;
  std::array<double, NX * NY> w_{};
};

// Distance in km between two points, on a sphere of radius 6371 km.
double odlegloscKm(double lon1, double lat1, double lon2, double lat2);
// East and north offset in km of point 2 seen from point 1 (local plane).
void przesuniecieKm(double lon1, double lat1, double lon2, double lat2, double& dx, double& dy);

// Even-odd point-in-polygon over all rings of a shape.
bool wewnatrz(const Wielokat& w, double x, double y);

// Nearest integer, halves to even.
inline double zaokraglij(double x) { return std::nearbyint(x); }
inline double zaokraglij(double x, int miejsca) {
  double m = std::pow(10.0, miejsca);
  return std::nearbyint(x * m) / m;
}

}  // namespace tervo::datagen
