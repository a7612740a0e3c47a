#pragma once
// Soil and stand data of the 1 km forest cells: the critical-load inputs
// "CL_INPUT.DBF", the soil databases of the VSD model "VSD_1x1.DBF" and
// "VSD_148.DBF", and the relative deposition history "Dep_hist.DBF".
#include <filesystem>
#include <vector>

#include "geography.h"

namespace tervo::datagen {

// One 1 km cell; fluxes in eq/ha/yr, Q in m3/ha/yr.
struct DaneGleby {
  double bcw = 0, bcdep = 0, q = 0, ni = 0, fde = 0, bcAl = 0, bcu = 0, nu = 0, nle = 0;
  int gat = 100;  // tree species 100 Sosna .. 105 Jodła
  // VSD soil properties
  double rho = 0, theta = 0, cec = 0, percol = 0, cpool = 0, cnrat = 0, bsat = 0, naDep = 0, clDep = 0;
};

// Growth [t/ha/yr], BC and N content of stem and bark [eq/t], Bc/Al of the
// species 100..105: the stands the synthetic uptakes of CL_INPUT come from.
struct GatunekDrzewa {
  double przyrost, bc, n, bcAl;
};
extern const GatunekDrzewa Gatunki[6];

// Data of every 1 km cell, element i = record i+1 of EMEP_01.
std::vector<DaneGleby> zbudujDaneGleby(const Geografia& geo);

void zapiszClInput(const std::vector<DaneGleby>& dane, const std::filesystem::path& katalogData);
void zapiszVsd1x1(const Geografia& geo, const std::vector<DaneGleby>& dane, const std::filesystem::path& katalogData);
// The four layer thicknesses of the 148-point database.
inline constexpr double GruboscWarstw[4] = {0.05, 0.1, 0.3, 0.4};
void zapiszVsd148(const Geografia& geo, const std::vector<DaneGleby>& dane, const std::filesystem::path& katalogData);

// Relative deposition history for the years 1800..2300 (1980 = 1 for SO4).
struct HistoriaRoku {
  int rok;
  double so4, no3, nh4, ca;
};
std::vector<HistoriaRoku> historiaDepozycji();
void zapiszDepHist(const std::filesystem::path& katalogData);

}  // namespace tervo::datagen
