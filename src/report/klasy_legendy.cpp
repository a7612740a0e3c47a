#include "report/klasy_legendy.h"

#include <algorithm>
#include <array>

namespace tervo {

namespace {

constexpr double PierwszaDolna = -999999.0;

bool rosnace(const TModKolorVar& leg, int n) {
  if (n >= 1 && !(leg.Zakresy[1].Wartosc >= PierwszaDolna)) return false;
  for (int i = 2; i <= n; ++i)
    if (!(leg.Zakresy[size_t(i)].Wartosc >= leg.Zakresy[size_t(i - 1)].Wartosc)) return false;
  return true;
}

// Ascending bounds: the only range that can hold v is the first whose upper
// bound is not below it.
int klasaRosnace(const std::array<double, TModKolorVar::MaksZakresow + 1>& gorne, int n, double v) {
  const int i = 1 + int(std::lower_bound(gorne.begin() + 1, gorne.begin() + 1 + n, v) - (gorne.begin() + 1));
  if (i > n) return 0;
  const double dolna = i == 1 ? PierwszaDolna : gorne[size_t(i - 1)];
  return dolna < v && v <= gorne[size_t(i)] ? i : 0;
}

int klasaDowolne(const TModKolorVar& leg, int n, double v) {
  int k = 0;
  double dolna = PierwszaDolna;
  for (int i = 1; i <= n; ++i) {
    const double gorna = leg.Zakresy[size_t(i)].Wartosc;
    if (dolna < v && v <= gorna) k = i;
    dolna = gorna;
  }
  return k;
}

int ileZakresow(const TModKolorVar& leg) { return std::clamp(int(leg.Ilosc), 0, TModKolorVar::MaksZakresow); }

}  // namespace

int KlasaWartosci(const TModKolorVar& leg, double v) {
  return KlasyWarstwy(leg, std::span<const double>(&v, 1)).Klasa[0];
}

TKlasyWarstwy KlasyWarstwy(const TModKolorVar& leg, std::span<const double> wartosci) {
  const int n = ileZakresow(leg);
  TKlasyWarstwy k;
  k.Klasa.resize(wartosci.size());
  k.Liczniki.assign(size_t(n) + 1, 0);
  if (rosnace(leg, n)) {
    std::array<double, TModKolorVar::MaksZakresow + 1> gorne{};
    for (int i = 1; i <= n; ++i) gorne[size_t(i)] = leg.Zakresy[size_t(i)].Wartosc;
    for (size_t o = 0; o < wartosci.size(); ++o) k.Klasa[o] = klasaRosnace(gorne, n, wartosci[o]);
  } else {
    for (size_t o = 0; o < wartosci.size(); ++o) k.Klasa[o] = klasaDowolne(leg, n, wartosci[o]);
  }
  for (const int32_t c : k.Klasa) ++k.Liczniki[size_t(c)];
  return k;
}

int64_t TKlasyWarstwy::WZakresach() const {
  int64_t s = 0;
  for (size_t i = 1; i < Liczniki.size(); ++i) s += Liczniki[i];
  return s;
}

double TKlasyWarstwy::Udzial(int i) const {
  const int64_t s = WZakresach();
  if (s == 0 || i < 1 || size_t(i) >= Liczniki.size()) return 0;
  return 100.0 * double(Liczniki[size_t(i)]) / double(s);
}

std::string KolorHex(int32_t bgr) {
  if (bgr < 0) return {};
  static constexpr char cyfry[] = "0123456789abcdef";
  std::string s = "#";
  for (const int skladowa : {bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF}) {
    s += cyfry[skladowa >> 4];
    s += cyfry[skladowa & 15];
  }
  return s;
}

}  // namespace tervo
