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

void wielokat(std::string& w, std::span<const TPunkt> c) {
  const bool zamkniety = c.front() == c.back();
  naglowek(w, Wielokat);
  dopisz(w, uint32_t(1));
  dopisz(w, uint32_t(c.size() + (zamkniety ? 0 : 1)));
  for (const TPunkt& p : c) dopisz(w, p);
  if (!zamkniety) dopisz(w, c.front());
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
  const auto jedna = [&](std::span<const TPunkt> cz) { wielokaty ? wielokat(w, cz) : linia(w, cz); };
  if (c.size() == 1) {
    jedna(c[0]);
    return w;
  }
  naglowek(w, wielokaty ? WieleWielokatow : WieleLinii);
  dopisz(w, uint32_t(c.size()));
  for (const auto& cz : c) jedna(cz);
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
