// Every compiled version of the lane loops gives, bit for bit, what the
// branching formulas give: on the corners and edges of the critical-load
// function and on many random cells.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "model/exceedances.h"
#include "model/pasma.h"

namespace tervo {
namespace {

using pasma::Wersja;

bool teSameBity(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Komorki {
  std::vector<double> S, N, S1, N0, N1, CLnut;
  void dodaj(double s, double n, double s1, double n0, double n1, double nut) {
    S.push_back(s), N.push_back(n), S1.push_back(s1), N0.push_back(n0), N1.push_back(n1), CLnut.push_back(nut);
  }
};

Komorki przypadki() {
  Komorki k;
  // Corners, edges, the degenerate functions (S1 = 0, N1 = N0, both), zeros.
  const double S1 = 1000, N0 = 500, N1 = 2000;
  for (double s : {0.0, 500.0, 999.0, 1000.0, 1001.0, 3000.0})
    for (double n : {0.0, 499.0, 500.0, 1250.0, 2000.0, 2001.0, 5000.0}) {
      k.dodaj(s, n, S1, N0, N1, 1200);
      k.dodaj(s, n, 0, N0, N0, 1200);
      k.dodaj(s, n, S1, N1, N1, 0);
      k.dodaj(s, n, 0, 0, 0, 0);
    }
  std::mt19937 r(7);
  std::uniform_int_distribution<int> cl(0, 4000), dep(-100, 6000);
  for (int i = 0; i < 5000; ++i) {
    const double n0 = cl(r) % 800;
    k.dodaj(dep(r) * 0.625, dep(r) * 0.71428, cl(r), n0, n0 + cl(r), cl(r));
  }
  return k;
}

TEST(Pasma, EveryVersionGivesTheBitsOfTheBranchingFormulas) {
  const Komorki k = przypadki();
  const size_t n = k.S.size();  // not a multiple of the lanes: the last ones padded
  const Wersja przed = pasma::Uzywana();
  int sprawdzone = 0;
  for (Wersja w : {Wersja::Podstawowa, Wersja::AVX2, Wersja::AVX512}) {
    if (!pasma::UzywajWersji(w)) continue;
    ++sprawdzone;
    std::vector<double> ExS(n), ExN(n), EXnut(n), klasa(n);
    pasma::PrzekroczeniaKomorek({k.S.data(), k.N.data(), k.S1.data(), k.N0.data(), k.N1.data(), k.CLnut.data(), n,
                                 ExS.data(), ExN.data(), EXnut.data(), klasa.data()});
    // The sweep's form: each cell its own 50 km cell, the same deposition in every lane.
    std::vector<int32_t> g(n);
    std::vector<double> Smol(n * pasma::Szerokosc), Nmol(n * pasma::Szerokosc);
    for (size_t i = 0; i < n; ++i) {
      g[i] = int32_t(i);
      for (int p = 0; p < pasma::Szerokosc; ++p) Smol[i * pasma::Szerokosc + p] = k.S[i], Nmol[i * pasma::Szerokosc + p] = k.N[i];
    }
    double wynik[5 * pasma::Szerokosc];
    pasma::PrzekroczeniaWariantow({k.S1.data(), k.N0.data(), k.N1.data(), k.CLnut.data(), g.data(), n}, Smol.data(),
                                  Nmol.data(), wynik);
    TLicznikiEX lk;
    for (size_t i = 0; i < n; ++i) {
      const TPrzekroczenieAC e = PrzekroczenieAC(k.S[i], k.N[i], k.S1[i], k.N0[i], k.N1[i]);
      ASSERT_TRUE(teSameBity(ExS[i], e.ExS) && teSameBity(ExN[i], e.ExN))
          << int(w) << ": S " << k.S[i] << " N " << k.N[i] << " S1 " << k.S1[i] << " N0 " << k.N0[i] << " N1 " << k.N1[i];
      ASSERT_TRUE(teSameBity(EXnut[i], k.N[i] - k.CLnut[i]));
      ASSERT_EQ(klasa[i], KlasaPrzekroczenia(k.S[i], k.N[i], k.S1[i], k.N0[i], k.N1[i])) << int(w) << ": cell " << i;
      lk.dodaj(e, k.N[i] - k.CLnut[i]);
    }
    for (int p = 0; p < pasma::Szerokosc; ++p) {
      EXPECT_EQ(wynik[p], lk.zagrZak) << int(w);
      EXPECT_TRUE(teSameBity(wynik[pasma::Szerokosc + p], lk.sumaAC)) << int(w);
      EXPECT_EQ(wynik[2 * pasma::Szerokosc + p], lk.zagrEut) << int(w);
      EXPECT_TRUE(teSameBity(wynik[3 * pasma::Szerokosc + p], lk.sumaNut)) << int(w);
      EXPECT_EQ(wynik[4 * pasma::Szerokosc + p], 0.0) << int(w);
    }
  }
  pasma::UzywajWersji(przed);
  EXPECT_GE(sprawdzone, 1);
}

}  // namespace
}  // namespace tervo
