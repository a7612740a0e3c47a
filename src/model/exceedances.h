#pragma once
// Exceedances of the critical loads by the deposition of sulphur and
// nitrogen, per 1 km cell, put on the maps of kinds 13..18: EX(AC), its
// sulphur and nitrogen parts, EXnut(N), the share of cells in class 0 and the
// highest class; on the 50 km grid averaged (share, maximum) over the 1 km
// cells of each 50 km cell. Also the counts and sums of the statistics window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "maps/warstwy.h"
#include "model/critical_loads.h"
#include "model/stan_okna.h"

namespace tervo {

inline constexpr int32_t KolorCzerwony = 0x0000FF;  // clRed
inline constexpr int32_t KolorZielony = 0x008000;   // clGreen

// Exceedance of the critical load of acidity at deposition (N, S) for the
// critical-load function (0, S1), (N0, S1), (N1, 0), all in mol/ha/rok:
// EX(AC) = ExS + ExN.
struct TPrzekroczenieAC {
  double ExS = 0, ExN = 0;
};
inline TPrzekroczenieAC PrzekroczenieAC(double S, double N, double S1, double N0, double N1) {
  TPrzekroczenieAC e;
  if (S < S1 && N < N1 && (N1 - N0) * S < S1 * (N1 - N)) {
    // inside the critical-load function
  } else if (N < N0) {
    e.ExS = S - S1;
  } else if (S * S1 < (N - N1) * (N1 - N0)) {
    e.ExS = S;  // nearest point (N1, 0)
    e.ExN = N - N1;
  } else if ((N1 - N0) * (N - N0) < S1 * (S - S1)) {
    e.ExS = S - S1;  // nearest point (N0, S1)
    e.ExN = N - N0;
  } else {
    // perpendicular foot on the line from (N0, S1) to (N1, 0)
    const double dN = N1 - N0, dS = -S1;
    const double L = dN * dN + dS * dS;
    const double A = N * dN + S * dS;
    const double B = -S1 * N1;
    // With L = 0 (S1 = 0 and N1 = N0) the line shrinks to its end point
    // (N1, 0), which is then the nearest point. Taking the origin instead
    // would count all of N as exceedance although N1 of it is tolerated.
    double Np = N1, Sp = 0;
    if (L != 0) {
      Np = (dN * A + dS * B) / L;
      Sp = (dS * A - dN * B) / L;
    }
    e.ExS = S - Sp;
    e.ExN = N - Np;
  }
  return e;
}

// Deposition as the maps hold it in mg/m2/rok to mol/ha/rok.
inline constexpr double DoMolN = 0.71428;  // nitrogen
inline constexpr double DoMolS = 0.625;    // sulphur

// Cells protected from / exposed to acidification (EX(AC) <= 0 / > 0) and
// eutrophication (EXnut(N) <= 0 / > 0), and the sums of the positive values
// of EX(AC), ExS, ExN, EXnut(N), over the cells that take part.
struct TLicznikiEX {
  int chronZak = 0, zagrZak = 0, chronEut = 0, zagrEut = 0;
  double sumaAC = 0, sumaS = 0, sumaN = 0, sumaNut = 0;
  // Without branches (the signs follow no pattern): adding 0 leaves a sum
  // of positive values as it was.
  void dodaj(const TPrzekroczenieAC& ex, double EXnut) {
    const double EXAC = ex.ExS + ex.ExN;
    const bool zak = EXAC <= 0, eut = EXnut <= 0;
    chronZak += zak;
    zagrZak += !zak;
    chronEut += eut;
    zagrEut += !eut;
    sumaAC += EXAC > 0 ? EXAC : 0.0;
    sumaS += ex.ExS > 0 ? ex.ExS : 0.0;
    sumaN += ex.ExN > 0 ? ex.ExN : 0.0;
    sumaNut += EXnut > 0 ? EXnut : 0.0;
  }
};

// Exceedance class: 0 not exceeded, 1 by nitrogen alone, 2 by sulphur alone,
// 3 by both each on its own, 4 by the combination. Class 0 holds exactly
// where PrzekroczenieAC gives EX(AC) = 0 (the nitrogen-leaching term plays
// no part: comparing sulphur with it classed exceeded cells as not exceeded).
int KlasaPrzekroczenia(double S, double N, double S1, double N0, double N1);

// The window fields the exceedances read.
struct TWejscieEX {
  std::string SiatkaCL;  // "DATA\EMEP_50" (50 km mode) or "DATA\EMEP_01" (1 km mode)
  int JednostkaDep = 0;  // 0 mg/m2/rok (converted to mol/ha/rok), 1 mol/ha/rok
};

// A value label of the statistics window with its font colour.
struct TEtykietaStat {
  std::string Tekst;
  int32_t Kolor = 0;
};

struct TWynikEX {
  // Cells protected from / exposed to acidification (EX(AC) <= 0 / > 0) and
  // eutrophication (EXnut(N) <= 0 / > 0).
  int ChronioneZakwaszenie = 0, ZagrozoneZakwaszenie = 0;
  int ChronioneEutrofizacja = 0, ZagrozoneEutrofizacja = 0;
  // Sums of the positive values of EX(AC), ExS, ExN, EXnut(N).
  double SumaEXAC = 0, SumaEXS = 0, SumaEXN = 0, SumaEXnut = 0;

  // Texts of the page "Statystyka przekroczeń".
  std::string LabelilePktChronionychZakwaszenie, LabelilePktNieChronionychZakwaszenie;
  std::string LabelilePktChronionychEutrofizacja, LabelilePktNieChronionychEutrofizacja;
  TEtykietaStat LabelSumEXACTot, LabelSumEXASTot, LabelSumEXASTot2, LabelSumEXANTot, LabelSumEXANTot2,
      LabelSumEXANUTNTot, LabelSumEXANUTNTot2;

  // Kinds 13..18 all change; the slots of their SiatkaCL layers (to colour).
  std::array<int, 6> Warstwy{};
};

// PrzeliczEXAAE without colouring and statistics list: every value of kinds
// 13..18 on their SiatkaCL layer is computed afresh, Tryb of those layers := 1
// and their JestMapa := 1. Deposition from kinds 5 (S) and 6 + 7 (N) on their
// "EMEP_50" layers. Cells whose critical loads have no data (rows CL_INPUT
// does not name) take no part, as cells under a no-data deposition do not.
// Layers, cell links and sizes are all checked first: a Blad leaves every map
// as it was.
TWynikEX PrzeliczEXAAE(TMapyOkna& mapy, const TTabOfCL& tabOfCL, TabID50 tabOfID50, const TWejscieEX& we);

// The 1 km values of kinds 13..18 for cells 1..n, as the 1 km maps would hold
// them, whatever grid the window shows (for the administrative aggregation):
// Wartosci[k - 13][i - 1] belongs to cell i. Checks and messages as
// PrzeliczEXAAE; wynik is left as it was on a Blad.
struct TPrzekroczenia1km {
  std::array<std::vector<double>, 6> Wartosci;
};
void Przekroczenia1km(const TMapyOkna& mapy, const TTabOfCL& tabOfCL, TabID50 tabOfID50, int jednostkaDep, int n,
                      TPrzekroczenia1km& wynik);

}  // namespace tervo
