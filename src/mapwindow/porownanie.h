#pragma once
// Comparison of a document A with a reference document B that matches it:
// for every map kind and layer holding values, A's values, B's values,
// Δ = A − B and Δ% = 100·(A − B)/B; and the indicators per unit
// (wskazniki_porownania.h). The reference may be A's own state as opened
// (StanWyjsciowy).
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "mapwindow/wskazniki_porownania.h"

namespace tervo {

class TQuadroDoc;

// Δ and Δ% of one pair with the no-data rules: either side without data →
// no data; Δ% also no data where B = 0 and A ≠ 0, and 0 where A = B = 0.
// Δ(A, B) = −Δ(B, A) exactly (IEEE subtraction is antisymmetric).
double Roznica(double a, double b);
double RoznicaProcentowa(double a, double b);

// Refuses (Blad naming both scenarios) documents that cannot be compared,
// with the setting that differs and both values: the kind of scenario (grid
// or municipality), the critical-load grid, its percentile (50 km grid), the
// division, the deposition unit, model or monitoring data. Different years
// (each document keeps its own coefficients), deposition ranges and
// critical-load parameters may be compared. `tylkoRodzaj`: the kind of
// scenario alone, which decides which options B may take.
void SprawdzZgodnosc(const TQuadroDoc& a, const TQuadroDoc& b, bool tylkoRodzaj = false);

// One map kind's layer compared. Wartosc and Odniesienie are the documents'
// own arrays (valid while neither document recalculates).
struct TRoznicaWarstwy {
  int Rodzaj = 0, Warstwa = 0;
  std::string Nazwa;  // the layer's map without folder: "EMEP_50", "GMINY"
  std::span<const double> Wartosc, Odniesienie;
  std::vector<double> Delta, DeltaProc;
};

class TPorownanie {
public:
  // Refuses documents that do not match (SprawdzZgodnosc) and computes the
  // differences of every layer with values in both.
  TPorownanie(const TQuadroDoc& a, const TQuadroDoc& b);

  const TQuadroDoc& A() const { return a_; }
  const TQuadroDoc& B() const { return b_; }
  const std::vector<TRoznicaWarstwy>& Warstwy() const { return warstwy_; }
  // The layer of kind `rodzaj` in slot `warstwa`; nullptr when not compared.
  const TRoznicaWarstwy* Warstwa(int rodzaj, int warstwa) const;
  // The indicators of Poland and each voivodeship, and with
  // `jednostkiPodzialu` of each unit of A's division too.
  TWskaznikiPorownania Wskazniki(bool jednostkiPodzialu) const;

private:
  const TQuadroDoc& a_;
  const TQuadroDoc& b_;
  std::vector<TRoznicaWarstwy> warstwy_;
};

// "Stan wyjściowy": A's scenario as it was opened (the working copy of its
// emission table, which nothing writes after opening: its values and the
// marks it opens with), computed anew with A's settings (division,
// deposition range, critical-load grid and percentile, unit, monitoring), in
// a document of its own over A's map catalogue and A's coefficients. The
// critical loads come from the program's current parameters.
std::unique_ptr<TQuadroDoc> StanWyjsciowy(const TQuadroDoc& a);
// Gives b, the state as opened of a, those of a's settings that differ, in
// the order StanWyjsciowy applies them; true when anything changed.
// UstawieniaJakW: b has them all already.
bool DopasujUstawienia(TQuadroDoc& b, const TQuadroDoc& a);
bool UstawieniaJakW(const TQuadroDoc& b, const TQuadroDoc& a);

}  // namespace tervo
