#include "wkb.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace tervo::skrypt {

namespace {

// WKB's first byte says little-endian; the numbers are copied as they lie.
static_assert(std::endian::native == std::endian::little);

enum : uint32_t { Punkt = 1, Linia = 2, Wielokat = 3, WieleLinii = 5, WieleWielokatow = 6 };

void dopisz(std::string& w, uint32_t x) {
  char b[4];
  std::memcpy(b, &x, 4);
  w.append(b, 4);
}

void dopisz(std::string& w, const TPunkt& p) {
  char b[16];
  std::memcpy(b, &p.X, 8);
  std::memcpy(b + 8, &p.Y, 8);
  w.append(b, 16);
}

void naglowek(std::string& w, uint32_t typ) {
  w += '\x01';
  dopisz(w, typ);
}

// The runs of an object between separators.
std::vector<std::span<const TPunkt>> czesci(std::span<const TPunkt> p) {
  std::vector<std::span<const TPunkt>> c;
  size_t od = 0;
  for (size_t i = 0; i <= p.size(); ++i)
    if (i == p.size() || p[i] == SeparatorCzesci) {
      if (i > od) c.push_back(p.subspan(od, i - od));
      od = i + 1;
    }
  return c;
}

void linia(std::string& w, std::span<const TPunkt> c) {
  naglowek(w, Linia);
  dopisz(w, uint32_t(c.size()));
  for (const TPunkt& p : c) dopisz(w, p);
}

void pierscien(std::string& w, std::span<const TPunkt> c) {
  const bool zamkniety = c.front() == c.back();
  dopisz(w, uint32_t(c.size() + (zamkniety ? 0 : 1)));
  for (const TPunkt& p : c) dopisz(w, p);
  if (!zamkniety) dopisz(w, c.front());
}

// Whether p lies inside ring c (crossings of a ray to the right, even-odd).
bool wewnatrz(const TPunkt& p, std::span<const TPunkt> c) {
  bool w = false;
  for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
    if ((c[i].Y > p.Y) != (c[j].Y > p.Y) &&
        p.X < c[j].X + (c[i].X - c[j].X) * (p.Y - c[j].Y) / (c[i].Y - c[j].Y))
      w = !w;
  return w;
}

// The rings of a polygon object as MapInfo reads a region's parts: a part
// inside an odd number of the others is a hole of the innermost one around
// it, the others are shells. Returns, per shell, its part and its holes.
std::vector<std::vector<size_t>> powloki(const std::vector<std::span<const TPunkt>>& c) {
  std::vector<int> glebokosc(c.size(), 0);
  std::vector<size_t> wokol(c.size(), SIZE_MAX);  // the innermost part around each part
  for (size_t i = 0; i < c.size(); ++i)
    for (size_t j = 0; j < c.size(); ++j)
      if (i != j && wewnatrz(c[i].front(), c[j])) ++glebokosc[i];
  for (size_t i = 0; i < c.size(); ++i)
    for (size_t j = 0; j < c.size(); ++j)
      if (i != j && glebokosc[j] == glebokosc[i] - 1 && wewnatrz(c[i].front(), c[j])) wokol[i] = j;
  std::vector<std::vector<size_t>> w;
  std::vector<size_t> nrPowloki(c.size(), SIZE_MAX);
  for (size_t i = 0; i < c.size(); ++i)
    if (glebokosc[i] % 2 == 0) {
      nrPowloki[i] = w.size();
      w.push_back({i});
    }
  for (size_t i = 0; i < c.size(); ++i)
    if (glebokosc[i] % 2 == 1 && wokol[i] != SIZE_MAX) w[nrPowloki[wokol[i]]].push_back(i);
  return w;
}

void wielokat(std::string& w, const std::vector<std::span<const TPunkt>>& c, const std::vector<size_t>& pierscienie) {
  naglowek(w, Wielokat);
  dopisz(w, uint32_t(pierscienie.size()));
  for (const size_t r : pierscienie) pierscien(w, c[r]);
}

std::string obiekt(std::span<const TPunkt> punkty, int typ) {
  std::string w;
  if (typ == 1) {
    if (!punkty.empty() && !(punkty[0] == SeparatorCzesci)) {
      naglowek(w, Punkt);
      dopisz(w, punkty[0]);
    }
    return w;
  }
  const bool wielokaty = typ == 5;
  std::vector<std::span<const TPunkt>> c;
  for (const auto& cz : czesci(punkty)) {
    // A ring needs three points besides the closing one.
    const size_t rozne = wielokaty && cz.size() > 1 && cz.front() == cz.back() ? cz.size() - 1 : cz.size();
    if (rozne >= (wielokaty ? 3u : 2u)) c.push_back(cz);
  }
  if (c.empty()) return w;
  if (!wielokaty) {
    if (c.size() > 1) {
      naglowek(w, WieleLinii);
      dopisz(w, uint32_t(c.size()));
    }
    for (const auto& cz : c) linia(w, cz);
    return w;
  }
  const auto p = powloki(c);
  if (p.size() > 1) {
    naglowek(w, WieleWielokatow);
    dopisz(w, uint32_t(p.size()));
  }
  for (const auto& pierscienie : p) wielokat(w, c, pierscienie);
  return w;
}

}  // namespace

std::vector<std::string> GeometriaWKB(const TMapa& mapa) {
  std::vector<std::string> w;
  const int typ = mapa.typ();
  w.reserve(size_t(mapa.liczbaObiektow()));
  for (int i = 1; i <= mapa.liczbaObiektow(); ++i) w.push_back(obiekt(mapa.Punkty(i), typ));
  return w;
}

}  // namespace tervo::skrypt
