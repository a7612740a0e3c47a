#pragma once
// The hot loops of the exceedances and of the variant sweeps, on eight
// lanes at once. They are compiled for AVX-512, AVX2 and the x86-64 baseline
// (pasma.cpp) and the widest the processor has is used; every version gives
// the same bits, since each lane computes what the branching formulas of
// exceedances.h compute, operation for operation, and contraction into fused
// multiply-adds is off for the whole tree.
#include <cstddef>
#include <cstdint>

namespace tervo::pasma {

inline constexpr int Szerokosc = 8;  // lanes

// The cells of the sweep's exceedances in the order they are visited: the
// critical loads and the 50 km cell (0-based) of each.
struct TKomorki {
  const double *S1, *N0, *N1, *CLnut;
  const int32_t* g;
  size_t n;
};

// Exceedances of eight variants (a lane each) over the cells: Smol and Nmol
// hold the deposition in mol/ha/rok as [50 km cell][lane]. wynik [5][lane]:
// the cells exceeded by acidity (EX(AC) not <= 0, as TLicznikiEX counts
// them), the sum of the positive EX(AC), the same two for EXnut(N), and a
// check that is finite exactly when every EX(AC) and EXnut(N) was.
void PrzekroczeniaWariantow(const TKomorki& k, const double* Smol, const double* Nmol, double* wynik);

// The deposition of one substance per receptor: d[j] = the sum over the
// emitters k, in order, of e[k] x w[k][j], for j < receptory (a multiple of
// Szerokosc).
void SumaKolumn(double* d, const double* e, const double* w, size_t emitory, size_t receptory);

// The totals of the positive contributions of `sloty` emitters (a multiple
// of Szerokosc) over the receptors, as the deposition statistics add them:
// e [3][slot] (S, N from NOx, N from NH3), w [receptor][3][slot]; tot [2][slot]
// (S, N).
void SumaWkladow(const double* w, size_t receptory, const double* e, size_t sloty, double* tot);

// Per cell i < n: ExS, ExN, EXnut(N) and the class (0..4) from the
// deposition S[i], N[i] and the critical loads, as PrzekroczenieAC and
// KlasaPrzekroczenia give them.
struct TKomorkiEX {
  const double *S, *N, *S1, *N0, *N1, *CLnut;
  size_t n;
  double *ExS, *ExN, *EXnut, *klasa;
};
void PrzekroczeniaKomorek(const TKomorkiEX& k);

// The range of each value among ascending upper bounds gorne[0..ile) (ile
// at most MaksGranic; the first range starts above -999999): kolory[o] (8
// bytes, a TParaKolorow) := tabela[range], range 1..ile, or tabela[0] out of
// every range (at or below -999999, above the last bound, not a number).
// liczniki[0] := the values above -999999, liczniki[k] := those above
// gorne[k - 1], so range k holds liczniki[k - 1] - liczniki[k] values.
inline constexpr int MaksGranic = 16;
void Zakresy(const double* v, size_t n, const double* gorne, int ile, const uint64_t* tabela, void* kolory,
             int64_t* liczniki);

// True when all of v[0..n) are finite numbers.
bool Skonczone(const double* v, size_t n);

// The versions compiled in, and the one in use (tests compare them).
enum class Wersja { Podstawowa, AVX2, AVX512 };
bool Dostepna(Wersja w);  // compiled in and supported by this processor
Wersja Uzywana();
bool UzywajWersji(Wersja w);  // false, and no change, for a version that is not available

}  // namespace tervo::pasma
