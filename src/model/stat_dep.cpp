#include "model/stat_dep.h"

#include <cmath>
#include <utility>

#include "model/reference_data.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

// The display names of the 22 emitters (declared with the reference tables).
std::string PasekProcentu(double x) {
  if (!(x >= 0 && x <= 1279))
    throw Blad(TekstLub(2246, "Udział %1% jest spoza zakresu paska 0..1279.", {FormatFloat("0.0", x)}));
  const int k = int(roundHalfEven(x)) / 5;
  std::string s;
  for (int i = 0; i <= k; ++i) s += ZnakPaska;
  return s + "  " + FormatFloat("0.0%", x);
}

namespace {

const char* F = "### ### ### ### ##0.0";

// A share over a zero total has no value; the column stays empty.
std::string udzial(double czesc, double calosc) {
  if (calosc == 0) return std::string();
  return PasekProcentu(100.0 / calosc * czesc);
}

// Neighbours are swapped only when out of order, so equal values keep
// their order both ways.
void sortuj(std::vector<WierszStatDep>& l, size_t od, size_t ile, bool poS, bool rosnaco) {
  for (size_t p = 0; p < ile; ++p)
    for (size_t i = od; i + 1 < od + ile; ++i) {
      const double a = poS ? l[i].S : l[i].N;
      const double b = poS ? l[i + 1].S : l[i + 1].N;
      if (rosnaco ? a > b : a < b) std::swap(l[i], l[i + 1]);
    }
}

}  // namespace

WynikStatDep PodliczStatDep(const TWkladyDep& wklady, int liczbaReceptorow, std::span<const TParaKolorow> zaznaczenie,
                            const UstawieniaStatDep& ust) {
  if (liczbaReceptorow > LiczbaReceptorow)
    throw Blad(TekstLub(2247, "Warstwa depozycji ma %1 obiektów, a receptorów jest %2.",
                        {std::to_string(liczbaReceptorow), std::to_string(LiczbaReceptorow)}));
  double tot[3][11][3] = {};
  const bool filtr = !zaznaczenie.empty();
  for (int p = 1; p <= 2; ++p)
    for (int r = 1; r <= liczbaReceptorow; ++r) {
      if (filtr && (size_t(r) > zaznaczenie.size() || zaznaczenie[size_t(r - 1)].Brush >= 0)) continue;
      for (int e = 0; e <= 10; ++e)
        for (int k = 1; k <= 2; ++k) {
          const double w = wklady(p, r, e, k);
          if (w > 0) tot[p][e][k] += w;
        }
    }
  WynikStatDep wy;
  for (int p = 1; p <= 2; ++p)
    for (int e = 0; e <= 10; ++e)
      if (tot[p][e][1] > 0 || tot[p][e][2] > 0) {
        wy.sumaS += tot[p][e][1] * MnoznikKtRok;
        wy.sumaN += tot[p][e][2] * MnoznikKtRok;
      }
  std::vector<WierszStatDep> l;
  l.reserve(22);
  for (int p = 1; p <= 2; ++p)
    for (int e = 0; e <= 10; ++e) {
      WierszStatDep w;
      w.czesc = p;
      w.emitor = e;
      w.nazwa = p == 1 ? NazwyEmitorowEU()[size_t(e)] : NazwyEmitorowPL()[size_t(e)];
      w.S = tot[p][e][1] * MnoznikKtRok;
      w.N = tot[p][e][2] * MnoznikKtRok;
      l.push_back(std::move(w));
    }
  if (ust.krajEuropa) {
    sortuj(l, 0, 11, ust.sortujPoS, ust.rosnaco);
    sortuj(l, 11, 11, ust.sortujPoS, ust.rosnaco);
  } else {
    sortuj(l, 0, 22, ust.sortujPoS, ust.rosnaco);
  }
  const double sumaSN = wy.sumaS + wy.sumaN;
  // Sums the arithmetic cannot carry would show as shares of "NAN%".
  for (const auto& w : l)
    if (!std::isfinite(w.S) || !std::isfinite(w.N))
      throw Blad(TekstLub(2248,
                          "Statystyka depozycji: depozycja od emitora „%1” (%2, %3) nie jest liczbą skończoną. "
                          "Sprawdź emisje scenariusza.",
                          {w.nazwa, w.czesc == 1 ? TekstLub(2249, "Europa") : TekstLub(2250, "Polska"),
                           std::to_string(w.emitor)}));
  if (!std::isfinite(sumaSN))
    throw Blad(TekstLub(2251,
                        "Statystyka depozycji: suma depozycji wszystkich emitorów nie jest liczbą skończoną. "
                        "Sprawdź emisje scenariusza."));
  for (auto& w : l) {
    if (!(w.S > 0 || w.N > 0)) continue;
    w.teksty = {w.nazwa,
                FormatFloat(F, w.S),
                udzial(w.S, wy.sumaS),
                FormatFloat(F, w.N),
                udzial(w.N, wy.sumaN),
                FormatFloat(F, w.S + w.N),
                udzial(w.S + w.N, sumaSN)};
    wy.wiersze.push_back(std::move(w));
  }
  wy.suma = {Tekst(116), FormatFloat(F, wy.sumaS), "", FormatFloat(F, wy.sumaN), "", FormatFloat(F, sumaSN), ""};
  return wy;
}

}  // namespace tervo
