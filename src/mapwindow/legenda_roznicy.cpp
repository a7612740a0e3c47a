#include "mapwindow/legenda_roznicy.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "mapwindow/legend.h"
#include "mapwindow/teksty_porownania.h"
#include "model/stan_okna.h"
#include "platform/number_format.h"

namespace tervo {

namespace {

constexpr double GornaOtwarta = 999999999.0;  // the upper bound of the top class, as in the value legends
// At most this many multiples of the step on each side: 2 × 124 + 1 ranges
// stay within a legend's 250.
constexpr int NajwiecejKrokow = 123;

// m × 10^e as the double nearest to that decimal (3 × 10^-1 is 0.3, not 0.30000000000000004).
double dziesietna(int m, int e) {
  const std::string t = std::to_string(m) + "e" + std::to_string(e);
  double x = 0;
  std::from_chars(t.data(), t.data() + t.size(), x);
  return x;
}

// The round steps 1, 2, 5 × 10^k above a, up to the first not below b, as
// (digit, exponent): bounds k × step are then exact decimals.
std::vector<std::pair<int, int>> krokiOd(double a, double b) {
  std::vector<std::pair<int, int>> w;
  if (!(a > 0) || !(b > 0)) return w;
  for (int e = int(std::floor(std::log10(a))) - 1; e <= int(std::ceil(std::log10(b))) + 1; ++e)
    for (int m : {1, 2, 5}) {
      const double x = dziesietna(m, e);
      if (x <= a) continue;
      w.emplace_back(m, e);
      if (x >= b) return w;
    }
  return w;
}

std::string krotko(double x) {
  char b[64];
  const auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::fixed);
  std::string t(b, r.ptr);
  // The minus sign of a bound, not a hyphen.
  if (!t.empty() && t[0] == '-') t.replace(0, 1, "−");
  return t;
}

// One choice of bounds: the step s = cyfra × 10^wykladnik and the multiples
// of it at which the classes beyond "bez zmian" end; possible when every
// class holds at most 35 % of the non-zero values.
struct TWybor {
  int cyfra = 1, wykladnik = 0;
  std::vector<int> mnozniki;
  bool mozliwy = false;
};

void ustawZakres(TModKolorVar& leg, int i, double gorna, int32_t kolor, const std::string& opis = {}) {
  TModKolorSubVar& z = leg.Zakresy[size_t(i)];
  z.Wartosc = gorna;
  z.Kolor = kolor;
  z.Opis = opis;
  z.Licznik = 0;
}

}  // namespace

double ProgBezZmian(double maksModul) {
  if (!(maksModul > 0) || !std::isfinite(maksModul)) return 0;
  const double x = 0.005 * maksModul;
  const int e = int(std::floor(std::log10(x)));
  // The first significant digit, guarded against the binary quotient falling
  // just short of a whole digit (0.3 / 0.1 = 2.9999999999999996).
  int d = int(std::floor(x / std::pow(10.0, e) * (1 + 1e-12)));
  int w = e;
  if (d >= 10) {
    d = 1;
    ++w;
  }
  return dziesietna(std::max(d, 1), w);
}

TModKolorVar LegendaRoznicy(std::span<const double> delta, const std::string& jednostka) {
  TModKolorVar leg;
  leg.Rodzaj = RodzajLegendyRoznicy;
  leg.JednostkaLegendy = jednostka;
  leg.Zakresy[0].Kolor = KolorBialy;
  const std::string bezZmian = TekstPorownania(tekst::BezZmian);

  double maks = 0, najwieksza = 0;
  for (const double v : delta)
    if (v != NoDataValue && std::isfinite(v)) {
      maks = std::max(maks, std::fabs(v));
      najwieksza = std::max(najwieksza, v);
    }
  const double t = ProgBezZmian(maks);
  if (t == 0) {
    leg.Ilosc = 1;
    ustawZakres(leg, 1, GornaOtwarta, KolorBezZmian, bezZmian);
    return leg;
  }

  // For a round step s above t: the bins (t, s], (s, 2s], …, (js, ∞) and
  // their mirror images (js the last multiple below the largest |Δ|), each
  // value counted in its bin as a range holds it ((lower, upper]); then the
  // bins joined outwards from t into as few classes as hold at most 35 % of
  // the non-zero values each, on either side.
  std::vector<double> v;
  v.reserve(delta.size());
  for (const double x : delta)
    if (x != NoDataValue && std::isfinite(x) && x != 0) v.push_back(x);
  const double limit = NajwiekszyUdzialKlasy * double(v.size());
  auto ocen = [&](int cyfra, int wykladnik) {
    TWybor w;
    w.cyfra = cyfra;
    w.wykladnik = wykladnik;
    const double s = dziesietna(cyfra, wykladnik);
    const int j = std::max(0, int(std::ceil(maks / s)) - 1);
    if (j > NajwiecejKrokow) return w;
    std::vector<double> b(size_t(j) + 1);  // b[k] = k × s; b[0] unused (t)
    for (int k = 1; k <= j; ++k) b[size_t(k)] = dziesietna(k * cyfra, wykladnik);
    std::vector<double> spadki(size_t(j) + 1, 0.0), wzrosty(size_t(j) + 1, 0.0);
    double wSrodku = 0;
    for (const double x : v) {
      const double u = std::fabs(x);
      if (x > -t && x <= t) {
        wSrodku += 1;
        continue;
      }
      // k: the multiples of s below (an increase) or not above (a decrease) u.
      int k = std::clamp(int(u / s), 0, j);
      while (k < j && (x > 0 ? b[size_t(k + 1)] < u : b[size_t(k + 1)] <= u)) ++k;
      while (k > 0 && (x > 0 ? b[size_t(k)] >= u : b[size_t(k)] > u)) --k;
      (x > 0 ? wzrosty : spadki)[size_t(k)] += 1;
    }
    if (wSrodku > limit) return w;
    double sa = 0, sw = 0;
    for (int k = 0; k <= j; ++k) {
      if (spadki[size_t(k)] > limit || wzrosty[size_t(k)] > limit) {
        w.mnozniki.clear();
        return w;  // one bin alone holds too much
      }
      if (sa + spadki[size_t(k)] > limit || sw + wzrosty[size_t(k)] > limit) {
        w.mnozniki.push_back(k);  // a class ends at k × s
        sa = sw = 0;
      }
      sa += spadki[size_t(k)];
      sw += wzrosty[size_t(k)];
    }
    w.mozliwy = true;
    return w;
  };
  // The step giving the fewest classes (the larger on a tie); where no step
  // keeps every class within 35 %, the three classes decrease, "bez zmian",
  // increase.
  TWybor najlepszy;
  for (const auto& [cyfra, wykladnik] : krokiOd(t, maks)) {
    const TWybor w = ocen(cyfra, wykladnik);
    if (w.mozliwy && (!najlepszy.mozliwy || w.mnozniki.size() <= najlepszy.mnozniki.size())) najlepszy = w;
  }
  if (!najlepszy.mozliwy) najlepszy.mnozniki.clear();

  const std::vector<int>& k = najlepszy.mnozniki;
  const int n = int(k.size()) + 1;  // classes on each side
  auto granica = [&](int c) { return dziesietna(k[size_t(c)] * najlepszy.cyfra, najlepszy.wykladnik); };
  int i = 0;
  // Decreases, the largest first: (…, −b], …, (−b_1, −t].
  for (int c = n - 1; c >= 0; --c) ustawZakres(leg, ++i, c == 0 ? -t : -granica(c - 1), KolorRoznicy(true, c, n));
  ustawZakres(leg, ++i, t, KolorBezZmian, bezZmian);
  for (int c = 0; c < n; ++c)
    ustawZakres(leg, ++i, c == n - 1 ? std::max(GornaOtwarta, najwieksza) : granica(c), KolorRoznicy(false, c, n));
  leg.Ilosc = i;
  return leg;
}

int32_t KolorRoznicy(bool spadek, int i, int n) {
  // ColorBrewer's RdBu, from the light shade next to "bez zmian" out.
  static constexpr std::array<std::array<int, 3>, 5> Niebieskie = {
      {{209, 229, 240}, {146, 197, 222}, {67, 147, 195}, {33, 102, 172}, {5, 48, 97}}};
  static constexpr std::array<std::array<int, 3>, 5> Czerwone = {
      {{253, 219, 199}, {244, 165, 130}, {214, 96, 77}, {178, 24, 43}, {103, 0, 31}}};
  const auto& paleta = spadek ? Niebieskie : Czerwone;
  const double p = n <= 1 ? 0.5 : double(std::clamp(i, 0, n - 1)) / (n - 1);
  const double x = p * 4;
  const int a = std::min(int(x), 3);
  const double f = x - a;
  int k[3];
  for (int j = 0; j < 3; ++j)
    k[j] = int(std::lround(paleta[size_t(a)][size_t(j)] + f * (paleta[size_t(a + 1)][size_t(j)] - paleta[size_t(a)][size_t(j)])));
  return RGB(k[0], k[1], k[2]);
}

std::vector<std::string> EtykietyRoznicy(const TModKolorVar& leg) {
  std::vector<std::string> e;
  const int n = std::clamp(int(leg.Ilosc), 0, TModKolorVar::MaksZakresow);
  for (int i = 1; i <= n; ++i) {
    const TModKolorSubVar& z = leg.Zakresy[size_t(i)];
    // A described range ("bez zmian") shows its description: its bounds are
    // those its neighbours end and start with.
    if (!z.Opis.empty() || n == 1) {
      e.push_back(z.Opis);
      continue;
    }
    std::string t;
    if (i == 1)
      t = "≤ " + krotko(z.Wartosc);
    else if (i == n)
      t = "> " + krotko(leg.Zakresy[size_t(i - 1)].Wartosc);
    else
      t = krotko(leg.Zakresy[size_t(i - 1)].Wartosc) + " – " + krotko(z.Wartosc);
    e.push_back(t);
  }
  return e;
}

TModKolorVar LegendaPrzejsc() {
  TModKolorVar leg;
  leg.Rodzaj = RodzajLegendyPrzejsc;
  leg.JednostkaLegendy = JednostkaPrzejsc;
  leg.Zakresy[0].Kolor = KolorBialy;
  const std::pair<int, int32_t> klasy[IlePrzejsc] = {{tekst::Przestaje, RGB(0, 176, 80)},
                                                     {tekst::StajeSie, RGB(230, 0, 0)},
                                                     {tekst::NadalPrzekroczony, RGB(255, 190, 120)},
                                                     {tekst::NadalChroniony, RGB(210, 210, 210)}};
  for (int i = 1; i <= IlePrzejsc; ++i)
    ustawZakres(leg, i, i, klasy[i - 1].second, TekstPorownania(klasy[i - 1].first));
  leg.Ilosc = IlePrzejsc;
  return leg;
}

std::vector<std::string> EtykietyPrzejsc(const TModKolorVar& leg) {
  std::vector<std::string> e;
  const int n = std::clamp(int(leg.Ilosc), 0, TModKolorVar::MaksZakresow);
  for (int i = 1; i <= n; ++i) e.push_back(leg.Zakresy[size_t(i)].Opis);
  return e;
}

std::string PolePrzejscia(const TModKolorSubVar& z) { return FormatFloat("### ### ##0", z.Licznik); }

}  // namespace tervo
