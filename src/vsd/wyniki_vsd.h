#pragma once
// The results of a VSD run as the window lists and charts them: the CSV file
// of the results table, the years without base cations, and the divisions
// of the chart's axes.
#include <string>
#include <vector>

#include "vsd/przebieg_vsd.h"

namespace tervo {

// The rows of one layer of a run.
struct TWarstwaWynikowVSD {
  double Grubosc = 0;  // m
  const std::vector<TRokVSD>* Lata = nullptr;
};

// The results table as CSV: the header
// "layer_m,year,status,S_dep,N_dep,BC_dep,H,SO4,NO3,BC,Al,EBc,EAl,EH,ANC,Al_BC,N_imm,N_le"
// and one row per layer and year, numbers in their shortest single-precision
// form with "."; an undefined Al/Bc ratio is an empty field.
std::string CsvWynikowVSD(const std::vector<TWarstwaWynikowVSD>& warstwy);

// The years of status VSD_BEZ_KATIONOW as ranges, "1800–1805, 2100"; empty
// when there are none.
std::string LataBezKationow(const std::vector<TRokVSD>& lata);

// An axis division: the range [Od, Do] and the step between its ticks, which
// sit on whole multiples of Krok.
struct TPodzialka {
  double Od = 0, Do = 1, Krok = 1;
};
// The years od..do with ticks on round decades (steps of 10, 20, 50, 100,
// 200, 500 or 1000 years, at most `przedzialy` intervals; 1 or 2 years for
// a short period); the range is the period.
TPodzialka PodzialkaLat(int od, int doRoku, int przedzialy = 10);
// Values min..max on a linear axis: a round step (1, 2 or 5 times a power
// of ten, 4 to 10 intervals), the ends on its multiples; the axis starts at
// 0 when no value is negative, and has a range also for one value or none.
TPodzialka PodzialkaWartosci(double min, double max);

}  // namespace tervo
