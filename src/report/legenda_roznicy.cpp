#include "report/legenda_roznicy.h"

#include <algorithm>
#include <cmath>

#include "maps/warstwy.h"
#include "mapwindow/legend.h"
#include "model/stan_okna.h"
#include "platform/number_format.h"

namespace tervo {

namespace {

// The smallest of 1, 2, 2.5, 5 times a power of ten that is at least x.
double okragla(double x) {
  if (!(x > 0)) return 1;
  const double p = std::pow(10.0, std::floor(std::log10(x)));
  for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * p >= x * (1 - 1e-12)) return m * p;
  return 10 * p;
}

constexpr int32_t Kolory[9] = {RGB(33, 102, 172),  RGB(67, 147, 195),  RGB(146, 197, 222),
                               RGB(209, 229, 240), RGB(247, 247, 247), RGB(253, 219, 199),
                               RGB(244, 165, 130), RGB(214, 96, 77),   RGB(178, 24, 43)};

}  // namespace

TModKolorVar LegendaRoznicy(std::span<const double> wartosci, const std::string& jednostka) {
  double maks = 0;
  for (const double v : wartosci)
    if (v != NoDataValue && std::isfinite(v)) maks = std::max(maks, std::fabs(v));
  // Four steps reach the largest change; the middle class holds the changes
  // below a hundredth of a step.
  const double s = okragla(maks / 4);
  const double granice[9] = {-3 * s, -2 * s, -s, -s / 100, s / 100, s, 2 * s, 3 * s, 999999999};
  TModKolorVar leg;
  leg.Ilosc = 9;
  leg.JednostkaLegendy = jednostka;
  leg.Zakresy[0].Kolor = KolorBialy;
  for (int i = 1; i <= 9; ++i) {
    leg.Zakresy[size_t(i)].Wartosc = granice[i - 1];
    leg.Zakresy[size_t(i)].Kolor = Kolory[i - 1];
  }
  return leg;
}

std::vector<std::string> EtykietyRoznicy(const TModKolorVar& leg) {
  const int n = std::clamp(int(leg.Ilosc), 0, TModKolorVar::MaksZakresow);
  std::vector<std::string> e;
  auto g = [&](int i) { return LiczbaNaTekst(leg.Zakresy[size_t(i)].Wartosc, 2); };
  for (int i = 1; i <= n; ++i) {
    std::string t = i == 1 ? "≤ " + g(1) : i == n ? "> " + g(n - 1) : g(i - 1) + " – " + g(i);
    if (!leg.Zakresy[size_t(i)].Opis.empty()) t += "  [" + leg.Zakresy[size_t(i)].Opis + "]";
    e.push_back(std::move(t));
  }
  return e;
}

std::shared_ptr<TMapsObj> StosWartosci(const TMapsObj& stos, int slot, std::span<const double> wartosci,
                                       const TModKolorVar& legenda) {
  auto k = std::make_shared<TMapsObj>(stos);
  k->Legenda = legenda;
  if (std::vector<double>* v = k->Wartosci(slot)) {
    v->assign(wartosci.begin(), wartosci.end());
    PokolorujWartosci(k->Legenda, *v, k->KoloryDoZmiany(slot));
  }
  k->ZasiegWarstw();
  return k;
}

}  // namespace tervo
