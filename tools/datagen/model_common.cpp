#include "model_common.h"

namespace tervo::datagen {

PoleLosowe::PoleLosowe(uint64_t ziarno, double krokStopni) : krok_(krokStopni) {
  Losowanie los(ziarno);
  for (double& w : w_) w = los.normalna();
}

double PoleLosowe::operator()(double lon, double lat) const {
  double fx = (lon - Lon0) / krok_, fy = (lat - Lat0) / krok_;
  fx = std::fmod(std::fmod(fx, double(NX - 1)) + double(NX - 1), double(NX - 1));
  fy = std::fmod(std::fmod(fy, double(NY - 1)) + double(NY - 1), double(NY - 1));
  int ix = int(fx), iy = int(fy);
  double tx = fx - ix, ty = fy - iy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto w = [&](int x, int y) { return w_[size_t(y * NX + x)]; };
  double a = w(ix, iy) * (1 - tx) + w(ix + 1, iy) * tx;
  double b = w(ix, iy + 1) * (1 - tx) + w(ix + 1, iy + 1) * tx;
  // Bilinear blending lowers the spread; 1.35 brings it back near 1.
  return 1.35 * (a * (1 - ty) + b * ty);
}

double odlegloscKm(double lon1, double lat1, double lon2, double lat2) {
  constexpr double r = 6371.0, st = 0.017453292519943295;
  double p1 = lat1 * st, p2 = lat2 * st, dp = p2 - p1, dl = (lon2 - lon1) * st;
  double h = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 2 * r * std::asin(std::sqrt(std::min(1.0, h)));
}

void przesuniecieKm(double lon1, double lat1, double lon2, double lat2, double& dx, double& dy) {
  constexpr double st = 0.017453292519943295;
  dx = (lon2 - lon1) * 111.32 * std::cos(0.5 * (lat1 + lat2) * st);
  dy = (lat2 - lat1) * 110.57;
}

bool wewnatrz(const Wielokat& w, double x, double y) {
  bool in = false;
  for (const auto& r : w.czesci) {
    const size_t n = r.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const TPunkt& a = r[i];
      const TPunkt& b = r[j];
      if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) in = !in;
    }
  }
  return in;
}

}  // namespace tervo::datagen
