#include "maps/obiekt_w_punkcie.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace tervo {

bool PunktWObiekcie(const TMapa& mapa, int obiekt, double X, double Y) {
  if (obiekt < 1 || obiekt > mapa.liczbaObiektow()) return false;
  const std::span<const TPunkt> p = mapa.Punkty(obiekt);
  bool wewnatrz = false;
  size_t poczatek = 0;
  // Each part is closed back to its first point; parts end at a separator.
  for (size_t i = 0; i <= p.size(); ++i) {
    if (i < p.size() && !(p[i] == SeparatorCzesci)) continue;
    for (size_t a = poczatek; a < i; ++a) {
      const TPunkt& u = p[a];
      const TPunkt& w = p[a + 1 < i ? a + 1 : poczatek];
      if ((u.Y > Y) != (w.Y > Y) && X < (w.X - u.X) * (Y - u.Y) / (w.Y - u.Y) + u.X) wewnatrz = !wewnatrz;
    }
    poczatek = i + 1;
  }
  return wewnatrz;
}

void TIndeksObiektow::Buduj(const TMapa& mapa) {
  *this = TIndeksObiektow{};
  const int n = mapa.liczbaObiektow();
  prostokaty_.resize(size_t(n));
  double gx0 = HUGE_VAL, gy0 = HUGE_VAL, gx1 = -HUGE_VAL, gy1 = -HUGE_VAL;
  for (int i = 1; i <= n; ++i) {
    TProstokatObiektu r{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const TPunkt& p : mapa.Punkty(i)) {
      if (p == SeparatorCzesci || !std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
      r = {std::min(r.x0, p.X), std::min(r.y0, p.Y), std::max(r.x1, p.X), std::max(r.y1, p.Y)};
    }
    prostokaty_[size_t(i - 1)] = r;
    if (r.x0 > r.x1) continue;
    gx0 = std::min(gx0, r.x0);
    gy0 = std::min(gy0, r.y0);
    gx1 = std::max(gx1, r.x1);
    gy1 = std::max(gy1, r.y1);
  }
  if (!(gx0 <= gx1)) return;
  // About one object per bucket.
  const int bok = std::clamp(int(std::ceil(std::sqrt(double(n)))), 1, 1024);
  nx_ = ny_ = bok;
  x0_ = gx0;
  y0_ = gy0;
  szer_ = std::max((gx1 - gx0) / bok, 1e-12);
  wys_ = std::max((gy1 - gy0) / bok, 1e-12);
  auto zakres = [](double a, double b, double o, double k, int ile) {
    return std::pair<int, int>{std::clamp(int(std::floor((a - o) / k)), 0, ile - 1),
                               std::clamp(int(std::floor((b - o) / k)), 0, ile - 1)};
  };
  poczatki_.assign(size_t(nx_) * size_t(ny_) + 1, 0);
  // Two passes: the count of each bucket, then its objects in ascending order.
  for (int przebieg = 0; przebieg < 2; ++przebieg) {
    std::vector<uint32_t> wolne;
    if (przebieg == 1) {
      for (size_t b = 1; b < poczatki_.size(); ++b) poczatki_[b] += poczatki_[b - 1];
      obiekty_.resize(poczatki_.back());
      wolne.assign(poczatki_.begin(), poczatki_.end() - 1);
    }
    for (int i = 1; i <= n; ++i) {
      const TProstokatObiektu& r = prostokaty_[size_t(i - 1)];
      if (r.x0 > r.x1) continue;
      const auto [i0, i1] = zakres(r.x0, r.x1, x0_, szer_, nx_);
      const auto [j0, j1] = zakres(r.y0, r.y1, y0_, wys_, ny_);
      for (int j = j0; j <= j1; ++j)
        for (int k = i0; k <= i1; ++k) {
          const size_t b = size_t(j) * size_t(nx_) + size_t(k);
          if (przebieg == 0)
            ++poczatki_[b + 1];
          else
            obiekty_[wolne[b]++] = i;
        }
    }
  }
}

int TIndeksObiektow::ObiektWPunkcie(const TMapa& mapa, double X, double Y) const {
  if (nx_ == 0 || !std::isfinite(X) || !std::isfinite(Y)) return 0;
  const double fx = (X - x0_) / szer_, fy = (Y - y0_) / wys_;
  if (fx < 0 || fy < 0 || fx > nx_ || fy > ny_) return 0;
  const int i = std::min(int(fx), nx_ - 1), j = std::min(int(fy), ny_ - 1);
  const size_t b = size_t(j) * size_t(nx_) + size_t(i);
  for (uint32_t e = poczatki_[b]; e < poczatki_[b + 1]; ++e) {
    const int o = obiekty_[e];
    const TProstokatObiektu& r = prostokaty_[size_t(o - 1)];
    if (X < r.x0 || X > r.x1 || Y < r.y0 || Y > r.y1) continue;
    if (PunktWObiekcie(mapa, o, X, Y)) return o;
  }
  return 0;
}

int ObiektMapyWPunkcie(const TMapa& mapa, double X, double Y) {
  // One index per map, recognised by its storage and size; the catalogue's
  // maps are read on one thread, the lookups serialised.
  struct TWpis {
    const void* punkty = nullptr;
    size_t ile = 0;
    int obiektow = 0;
    double probka = 0;
    TIndeksObiektow indeks;
  };
  static std::mutex blokada;
  static std::map<const TMapa*, TWpis> indeksy;
  const std::lock_guard<std::mutex> l(blokada);
  double probka = 0;
  const size_t krok = std::max<size_t>(1, mapa.punkty.size() / 64);
  for (size_t i = 0; i < mapa.punkty.size(); i += krok) probka += mapa.punkty[i].X * 3.0 + mapa.punkty[i].Y;
  TWpis& w = indeksy[&mapa];
  if (w.punkty != mapa.punkty.data() || w.ile != mapa.punkty.size() || w.obiektow != mapa.liczbaObiektow() ||
      !(w.probka == probka)) {
    w.indeks.Buduj(mapa);
    w.punkty = mapa.punkty.data();
    w.ile = mapa.punkty.size();
    w.obiektow = mapa.liczbaObiektow();
    w.probka = probka;
  }
  return w.indeks.ObiektWPunkcie(mapa, X, Y);
}

}  // namespace tervo
