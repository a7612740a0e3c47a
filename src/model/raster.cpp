#include "model/raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

#include "maps/katalog.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

constexpr const char* EMEP50 = "DATA\\EMEP_50";

bool separator(const TPunkt& p) { return p == SeparatorCzesci; }

}  // namespace

void TRaster40::linia(TPiksel a, TPiksel b) {
  // Bresenham, both end points included.
  const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
  const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    UstawPiksel(a.x, a.y);
    if (a.x == b.x && a.y == b.y) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      a.x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      a.y += sy;
    }
  }
}

void TRaster40::WypelnijWielokat(std::span<const TPiksel> w) {
  const size_t n = w.size();
  if (n < 2) return;
  if (n >= 3) {
    for (auto& p : przeciecia_) p.clear();
    // Each edge crosses the rows y with min <= y < max (half-open, so a vertex
    // between two edges is counted once).
    for (size_t i = 0; i < n; ++i) {
      const TPiksel a = w[i], b = w[(i + 1) % n];
      if (a.y == b.y) continue;
      const int y0 = std::max(std::min(a.y, b.y), 0);
      const int y1 = std::min(std::max(a.y, b.y) - 1, Rozmiar - 1);
      const double k = double(b.x - a.x) / double(b.y - a.y);
      for (int y = y0; y <= y1; ++y) przeciecia_[size_t(y)].push_back(a.x + (y - a.y) * k);
    }
    for (int y = 0; y < Rozmiar; ++y) {
      auto& xs = przeciecia_[size_t(y)];
      if (xs.size() < 2) continue;
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        const int xa = std::max(int(std::ceil(xs[i])), 0);
        const int xb = std::min(int(std::floor(xs[i + 1])), Rozmiar - 1);
        if (xa > xb) continue;
        const uint64_t maska = ((uint64_t(1) << (xb - xa + 1)) - 1) << xa;
        wiersze_[size_t(y)] |= maska;
      }
    }
  }
  for (size_t i = 0; i < n; ++i) linia(w[i], w[(i + 1) % n]);
}

int TRaster40::IleCzarnych() const {
  int n = 0;
  for (uint64_t r : wiersze_) n += std::popcount(r);
  return n;
}

namespace {

struct Rama {
  double xMin = 9999999.0, yMin = 9999999.0, xMax = -9999999.0, yMax = -9999999.0;
  void poszerz(std::span<const TPunkt> punkty) {
    for (const TPunkt& p : punkty) {
      if (separator(p)) continue;
      xMin = std::min(xMin, p.X);
      yMin = std::min(yMin, p.Y);
      xMax = std::max(xMax, p.X);
      yMax = std::max(yMax, p.Y);
    }
  }
};

// Draws every part of an object: a separator closes the polygon gathered so
// far and starts the next; the rest is filled after the last point.
void narysuj(TRaster40& r, std::span<const TPunkt> punkty, const Rama& rama, double sx, double sy,
             std::vector<TPiksel>& bufor) {
  bufor.clear();
  auto zamknij = [&] {
    r.WypelnijWielokat(bufor);
    bufor.clear();
  };
  for (const TPunkt& p : punkty) {
    if (separator(p)) {
      zamknij();
      continue;
    }
    if (int(bufor.size()) >= TRaster40::MaksPunktowWielokata)
      throw Blad(TekstLub(2238, "Obiekt mapy ma część o więcej niż %1 punktach",
                          {std::to_string(TRaster40::MaksPunktowWielokata)}) +
                 "; " + TekstLub(2239, "nie można policzyć udziału powierzchni."));
    bufor.push_back(TPiksel{int(roundHalfEven((p.X - rama.xMin) * sx)),
                            int(roundHalfEven(TRaster40::Rozmiar - (p.Y - rama.yMin) * sy))});
  }
  zamknij();
}

}  // namespace

TUdzialJednostki::TUdzialJednostki(std::span<const TPunkt> jednostka) : jednostka_(jednostka) {
  Rama r;
  r.poszerz(jednostka);
  ramaJednostki_[0] = r.xMin;
  ramaJednostki_[1] = r.yMin;
  ramaJednostki_[2] = r.xMax;
  ramaJednostki_[3] = r.yMax;
}

double TUdzialJednostki::operator()(std::span<const TPunkt> komorka) {
  Rama rama{ramaJednostki_[0], ramaJednostki_[1], ramaJednostki_[2], ramaJednostki_[3]};
  rama.poszerz(komorka);
  double dx = rama.xMax - rama.xMin, dy = rama.yMax - rama.yMin;
  if (dx == 0) dx = 1e-08;
  if (dy == 0) dy = 1e-08;
  const double sx = TRaster40::Rozmiar / dx, sy = TRaster40::Rozmiar / dy;
  const double r[4] = {rama.xMin, rama.yMin, rama.xMax, rama.yMax};
  if (!jestU_ || !std::equal(r, r + 4, ramaU_)) {
    u_.Wyczysc();
    narysuj(u_, jednostka_, rama, sx, sy, bufor_);
    std::copy(r, r + 4, ramaU_);
    jestU_ = true;
  }
  c_.Wyczysc();
  narysuj(c_, komorka, rama, sx, sy, bufor_);
  const int nc = c_.IleCzarnych();
  if (nc == 0) return 0.0;
  c_.Przetnij(u_);
  return double(c_.IleCzarnych()) / double(nc);
}

double UdzialPowierzchni(std::span<const TPunkt> jednostka, std::span<const TPunkt> komorka) {
  return TUdzialJednostki(jednostka)(komorka);
}

std::span<const TPunkt> PunktyObiektu(const TKatalogMap& katalog, std::string_view nazwa, int32_t nr) {
  const int m = katalog.ZnajdzMape(nazwa);
  if (m == 0) throw Blad(TekstLub(2240, "Mapa %1 nie jest wczytana.", {nazwa}));
  const TMapa& mapa = katalog[m];
  if (nr < 1 || nr > mapa.liczbaObiektow())
    throw Blad(TekstLub(2241, "Obiekt %1 jest spoza mapy %2 (1..%3).",
                        {std::to_string(nr), nazwaPliku(std::string(nazwa) + ".MDL"), std::to_string(mapa.liczbaObiektow())}));
  return mapa.Punkty(nr);
}

double UdzialPowierzchni(const TKatalogMap& katalog, std::string_view plikPodzialu, int32_t jednostka,
                         int32_t komorka) {
  const auto u = PunktyObiektu(katalog, plikPodzialu, jednostka);
  const auto c = PunktyObiektu(katalog, EMEP50, komorka);
  try {
    return UdzialPowierzchni(u, c);
  } catch (const Blad& b) {
    throw Blad(std::string(b.what()) + " " +
               TekstLub(2242, "Mapy: %1 (obiekt %2), %3 (obiekt %4).",
                        {plikPodzialu, std::to_string(jednostka), EMEP50, std::to_string(komorka)}));
  }
}

}  // namespace tervo
