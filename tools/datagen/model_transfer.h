#pragma once
// Source-receptor transfer coefficients of the 22 emitters to the 270 cells of
// the 50 km block, for deposition and for air concentration, in two
// meteorological variants ("2000" and "2010").
#include <filesystem>
#include <vector>

#include "geography.h"
#include "model_common.h"

namespace tervo::datagen {

// One coefficient set: receptor-major, value (r-1)*66 + (e-1)*3 + (s-1) for
// receptor r 1..270, matrix emitter e 1..22, substance s 1..3.
struct MacierzTransferu {
  std::vector<double> dep;  // deposition, mg/m2/yr per kt/yr of emission
  std::vector<double> ste;  // concentration, ug/m3 per kt/yr of emission
  double& d(int r, int e, int s) { return dep[size_t((r - 1) * 66 + (e - 1) * 3 + (s - 1))]; }
  double& c(int r, int e, int s) { return ste[size_t((r - 1) * 66 + (e - 1) * 3 + (s - 1))]; }
  double d(int r, int e, int s) const { return dep[size_t((r - 1) * 66 + (e - 1) * 3 + (s - 1))]; }
  double c(int r, int e, int s) const { return ste[size_t((r - 1) * 66 + (e - 1) * 3 + (s - 1))]; }
};

// Meteorological year of a coefficient set.
enum class RokMeteo { R2000, R2010 };

// European emitters take emissions as SO2, NOx, NH3 (the mass fractions of S
// and N are part of their coefficients); Polish emitters take S and N mass.
// Receptors that do not touch Poland carry the no-data marker for every emitter.
MacierzTransferu policzMacierz(const Geografia& geo, RokMeteo rok);

// Writes the 270-record tables "WSP_PRZE_<rok>.DBF" and "WSP_PRZE_STE_<rok>.DBF"
// into katalogData (the DATA directory).
void zapiszMacierz(const MacierzTransferu& m, RokMeteo rok, const std::filesystem::path& katalogData);

}  // namespace tervo::datagen
