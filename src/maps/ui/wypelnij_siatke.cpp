#include "maps/ui/wypelnij_siatke.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <span>

#include <QImage>

#include "maps/katalog.h"
#include "maps/mdl.h"
#include "maps/wielkie_litery.h"

namespace tervo {

namespace {

struct Pkt {
  double x, y;
};

// First pixel whose centre is at or right of (below) v: centre k + 0.5 >= v.
// Held to a range that converts to int safely.
int pierwszyPiksel(double v) {
  if (!(v > -1e9)) return -1000000000;
  if (v > 1e9) return 1000000000;
  const double u = v - 0.5;
  const int k = int(u);  // toward zero
  return k + (double(k) < u);
}

// A run of pixels of one row: the offset of its first pixel in the image
// (row x pixels per row + column) and its length.
struct Odcinek {
  uint32_t poczatek, dlugosc;
};

// Scan conversion into runs clipped to a W x H image.
class Wypelniacz {
public:
  Wypelniacz(int w, int h, int wiersz, std::vector<Odcinek>& odcinki)
      : w_(w), h_(h), wiersz_(wiersz), odcinki_(odcinki) {}

  // Fills one ring; returns the number of pixel centres inside it (counting
  // those outside the image too). A centre on an edge belongs to the ring on
  // the edge's right (larger x) and a centre on a horizontal edge to the ring
  // below it, so cells that share edges cover each centre once. An edge is
  // always evaluated from its lower end, so both cells of a shared edge find
  // the same crossing.
  long long pierscien(const Pkt* p, size_t n) {
    if (n > 1 && p[n - 1].x == p[0].x && p[n - 1].y == p[0].y) --n;  // the closing point
    if (n < 3) return 0;
    return n <= MaksWypuklego && wypukly(p, n) ? wypuklyPierscien(p, n) : dowolnyPierscien(p, n);
  }

  void piksel(double x, double y) {
    if (!(x >= 0 && x < w_ && y >= 0 && y < h_)) return;
    odcinki_.push_back({uint32_t(int(y) * wiersz_ + int(x)), 1});
  }

private:
  static constexpr size_t MaksWypuklego = 8;

  struct Krawedz {
    double y0, y1, x0, dx;  // lower and upper y, x at the lower end, dx per unit of y
  };
  static Krawedz krawedz(const Pkt& a, const Pkt& b) {
    const Pkt& d = a.y < b.y ? a : b;
    const Pkt& g = a.y < b.y ? b : a;
    return {d.y, g.y, d.x, (g.x - d.x) / (g.y - d.y)};
  }

  // Convex with a non-zero area, every corner finite; the sign of the area
  // goes to znak_.
  bool wypukly(const Pkt* p, size_t n) {
    double pole = 0;
    int dodatnie = 0, ujemne = 0;
    for (size_t i = 0; i < n; ++i) {
      const Pkt& a = p[i];
      const Pkt& b = p[i + 1 < n ? i + 1 : 0];
      const Pkt& c = p[i + 2 < n ? i + 2 : i + 2 - n];
      if (!(std::isfinite(a.x) && std::isfinite(a.y))) return false;
      pole += a.x * b.y - b.x * a.y;
      const double z = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
      dodatnie += z > 0;
      ujemne += z < 0;
    }
    znak_ = pole > 0;
    return pole != 0 && (dodatnie == 0 || ujemne == 0);
  }

  // A convex ring row by row: the span between the nearest of its left and
  // right edges (each edge's line, so no test of the edge's own rows).
  long long wypuklyPierscien(const Pkt* p, size_t n) {
    Krawedz lewe[MaksWypuklego], prawe[MaksWypuklego];
    size_t nl = 0, np = 0;
    double y0 = p[0].y, y1 = p[0].y;
    for (size_t i = 0; i < n; ++i) {
      const Pkt& a = p[i];
      const Pkt& b = p[i + 1 < n ? i + 1 : 0];
      y0 = std::min(y0, a.y);
      y1 = std::max(y1, a.y);
      if (a.y == b.y) continue;
      // With a positive area (y downwards) edges going down bound the ring on the right.
      if ((b.y > a.y) == znak_)
        prawe[np++] = krawedz(a, b);
      else
        lewe[nl++] = krawedz(a, b);
    }
    long long ile = 0;
    const int j0 = pierwszyPiksel(y0), j1 = pierwszyPiksel(y1);
    for (int j = j0; j < j1; ++j) {
      const double yc = j + 0.5;
      double xl = -1e18, xr = 1e18;
      for (size_t e = 0; e < nl; ++e) xl = std::max(xl, lewe[e].x0 + (yc - lewe[e].y0) * lewe[e].dx);
      for (size_t e = 0; e < np; ++e) xr = std::min(xr, prawe[e].x0 + (yc - prawe[e].y0) * prawe[e].dx);
      ile += przedzial(j, xl, xr);
    }
    return ile;
  }

  // Any ring, even-odd: the crossings of each row's centre line, in order.
  long long dowolnyPierscien(const Pkt* p, size_t n) {
    krawedzie_.clear();
    double y0 = p[0].y, y1 = p[0].y;
    for (size_t i = 0; i < n; ++i) {
      const Pkt& a = p[i];
      const Pkt& b = p[i + 1 < n ? i + 1 : 0];
      y0 = std::min(y0, a.y);
      y1 = std::max(y1, a.y);
      if (a.y == b.y || !(std::isfinite(a.y) && std::isfinite(b.y))) continue;
      krawedzie_.push_back(krawedz(a, b));
    }
    x_.resize(krawedzie_.size());
    long long ile = 0;
    const int j0 = pierwszyPiksel(y0), j1 = pierwszyPiksel(y1);
    for (int j = j0; j < j1; ++j) {
      const double yc = j + 0.5;
      size_t m = 0;
      for (const Krawedz& k : krawedzie_) {
        if (!(k.y0 <= yc && yc < k.y1)) continue;
        const double x = k.x0 + (yc - k.y0) * k.dx;
        size_t q = m++;
        for (; q > 0 && x_[q - 1] > x; --q) x_[q] = x_[q - 1];
        x_[q] = x;
      }
      for (size_t k = 0; k + 1 < m; k += 2) ile += przedzial(j, x_[k], x_[k + 1]);
    }
    return ile;
  }

  // The pixels of row j whose centres lie in [xl, xr); their count.
  int przedzial(int j, double xl, double xr) {
    const int i0 = pierwszyPiksel(xl), i1 = pierwszyPiksel(xr);
    if (i1 <= i0) return 0;
    const int a = std::max(i0, 0), b = std::min(i1, w_);
    if (j >= 0 && j < h_ && a < b) odcinki_.push_back({uint32_t(j * wiersz_ + a), uint32_t(b - a)});
    return i1 - i0;
  }

  int w_, h_, wiersz_;
  std::vector<Odcinek>& odcinki_;
  bool znak_ = true;
  std::vector<Krawedz> krawedzie_;
  std::vector<double> x_;
};

uint32_t rgb(int32_t bgr) { return 0xFF000000u | uint32_t(bgr & 0xFF) << 16 | uint32_t(bgr & 0xFF00) | uint32_t(bgr >> 16 & 0xFF); }

}  // namespace

bool CzySiatka1km(std::string_view nazwaMapy) {
  return WielkieLitery(nazwaMapy).find("DATA\\EMEP_01") != std::string::npos;
}

bool MoznaWypelnicBezposrednio(const QImage& obraz) {
  const QImage::Format f = obraz.format();
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

namespace {

// The runs of every object of a map in one view, in object order: object i
// owns odcinki[poczatek[i - 1] .. poczatek[i]). They depend on the geometry
// only, so a panel whose colours change paints from them directly.
struct ProgramSiatki {
  const TMapa* mapa = nullptr;
  uint64_t suma = 0;  // of the map's points, so a map read anew is noticed
  size_t punktow = 0;
  TZasieg zasieg{};
  int w = 0, h = 0, wiersz = 0;
  uint64_t uzyty = 0;
  std::vector<uint32_t> poczatek;
  std::vector<Odcinek> odcinki;
};

uint64_t sumaPunktow(const TMapa& m) {
  uint64_t h = 1469598103934665603ull;
  for (const TPunkt& p : m.punkty) {
    uint64_t x, y;
    std::memcpy(&x, &p.X, 8);
    std::memcpy(&y, &p.Y, 8);
    h = (h ^ x) * 1099511628211ull;
    h = (h ^ y) * 1099511628211ull;
  }
  return h ^ m.poczatek.size();
}

void zbuduj(ProgramSiatki& pr, const TMapa& mapa) {
  const TTransformacja t(pr.w, pr.h, pr.zasieg);
  const int n = mapa.liczbaObiektow();
  pr.poczatek.assign(size_t(n) + 1, 0);
  pr.odcinki.clear();
  pr.odcinki.reserve(size_t(n) * 3);
  Wypelniacz w(pr.w, pr.h, pr.wiersz, pr.odcinki);
  std::vector<Pkt> czesc;
  czesc.reserve(64);
  for (int i = 1; i <= n; ++i) {
    const std::span<const TPunkt> punkty = mapa.Punkty(i);
    long long ile = 0;
    for (const TPunkt& pt : punkty) {
      if (pt == SeparatorCzesci) {
        ile += w.pierscien(czesc.data(), czesc.size());
        czesc.clear();
        continue;
      }
      czesc.push_back({t.fx(pt.X), t.fy(pt.Y)});
    }
    ile += w.pierscien(czesc.data(), czesc.size());
    czesc.clear();
    if (ile == 0) {
      // Smaller than a pixel: the pixel under the mean of the first part's
      // corners (without its closing point).
      size_t a = 0;
      while (a < punkty.size() && punkty[a] == SeparatorCzesci) ++a;
      size_t b = a;
      while (b < punkty.size() && !(punkty[b] == SeparatorCzesci)) ++b;
      if (b - a > 1 && punkty[b - 1] == punkty[a]) --b;
      if (b > a) {
        double sx = 0, sy = 0;
        for (size_t k = a; k < b; ++k) {
          sx += punkty[k].X;
          sy += punkty[k].Y;
        }
        w.piksel(t.fx(sx / double(b - a)), t.fy(sy / double(b - a)));
      }
    }
    pr.poczatek[size_t(i)] = uint32_t(pr.odcinki.size());
  }
}

// The programs of the last few views (the four panels of a window share one).
const ProgramSiatki& program(const TMapa& mapa, const TZasieg& z, int w, int h, int wiersz) {
  static std::mutex m;
  static std::array<ProgramSiatki, 4> pamiec;
  static uint64_t licznik = 0;
  const std::lock_guard<std::mutex> l(m);
  const uint64_t suma = sumaPunktow(mapa);
  auto ten = [&](const ProgramSiatki& p) {
    return p.mapa == &mapa && p.suma == suma && p.punktow == mapa.punkty.size() && p.w == w && p.h == h &&
           p.wiersz == wiersz && p.zasieg.XMin == z.XMin && p.zasieg.YMin == z.YMin && p.zasieg.XMax == z.XMax &&
           p.zasieg.YMax == z.YMax && p.poczatek.size() == size_t(mapa.liczbaObiektow()) + 1;
  };
  ProgramSiatki* cel = &pamiec[0];
  for (auto& p : pamiec) {
    if (ten(p)) {
      p.uzyty = ++licznik;
      return p;
    }
    if (p.uzyty < cel->uzyty) cel = &p;
  }
  ProgramSiatki& p = *cel;
  p.mapa = &mapa;
  p.suma = suma;
  p.punktow = mapa.punkty.size();
  p.zasieg = z;
  p.w = w;
  p.h = h;
  p.wiersz = wiersz;
  zbuduj(p, mapa);
  p.uzyty = ++licznik;
  return p;
}

}  // namespace

void WypelnijSiatke(QImage& obraz, const TMapa& mapa, int nrMapy, const std::vector<TParaKolorow>& kolory,
                    const TZasieg& zasieg) {
  if (!MoznaWypelnicBezposrednio(obraz) || obraz.isNull()) return;
  const int n = mapa.liczbaObiektow();
  const bool wlasne = !kolory.empty() && kolory[0].Pen != -1;
  if (wlasne && kolory.size() < size_t(n)) return;
  const int wiersz = int(obraz.bytesPerLine() / 4);
  uint32_t* const piksele = reinterpret_cast<uint32_t*>(obraz.bits());
  const ProgramSiatki& pr = program(mapa, zasieg, obraz.width(), obraz.height(), wiersz);
  const Odcinek* o = pr.odcinki.data();
  for (int i = 1; i <= n; ++i) {
    const uint32_t a = pr.poczatek[size_t(i - 1)], b = pr.poczatek[size_t(i)];
    if (a == b) continue;
    const int32_t pedzel = PedzelObiektu(wlasne ? &kolory[size_t(i - 1)] : nullptr, nrMapy);
    if (pedzel == BrakKoloru) continue;
    const uint32_t kolor = rgb(pedzel);
    for (uint32_t k = a; k < b; ++k) std::fill_n(piksele + o[k].poczatek, o[k].dlugosc, kolor);
  }
}

}  // namespace tervo
