#pragma once
// Deposition statistics by emitter: how much sulphur and nitrogen each of the
// 22 emitters deposits on the receptor cells, in kilotonnes per year.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "maps/warstwy.h"
#include "model/stan_okna.h"

namespace tervo {

inline constexpr double MnoznikKtRok = 0.0025;  // mg/m2 over one 50 km cell -> kt
// The bar character of the share columns (the list draws k + 1 of them).
inline constexpr const char* ZnakPaska = "\u2588";

struct WierszStatDep {
  int czesc = 1;   // 1 European, 2 Polish
  int emitor = 0;  // 0..10
  std::string nazwa;
  double S = 0, N = 0;  // kt/yr
  // The list texts: name, S, bar+share S, N, bar+share N, S+N, bar+share S+N.
  std::array<std::string, 7> teksty;
};

struct WynikStatDep {
  std::vector<WierszStatDep> wiersze;  // shown rows, list order
  double sumaS = 0, sumaN = 0;
  std::array<std::string, 7> suma;     // the total row's texts
};

struct UstawieniaStatDep {
  bool sortujPoS = true;     // false: by N
  bool rosnaco = false;      // a second click on the sorted column: ascending
  bool krajEuropa = true;    // European group first, each group sorted on its own
};

// liczbaReceptorow: objects of the deposition grid layer (at most 270).
// zaznaczenie: the colour pairs of that layer when a selection is active on
// deposition map 5 (a negative Brush marks a selected receptor); empty = all.
// Names come from the emitter name tables; the total row is text 116.
WynikStatDep PodliczStatDep(const TWkladyDep& wklady, int liczbaReceptorow, std::span<const TParaKolorow> zaznaczenie,
                            const UstawieniaStatDep& ust);

// "0.0%" of x with its bar (k + 1 bar characters, k = round(x) div 5, then two
// blanks); x outside 0..1279 throws Blad.
std::string PasekProcentu(double x);

}  // namespace tervo
