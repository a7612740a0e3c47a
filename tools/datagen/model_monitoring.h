#pragma once
// Monitoring data: the measured deposition and concentrations per 50 km cell
// "MonDep\mon2000.DBF" and the station isoline picture "MonDep\Stacje.emf".
#include <filesystem>
#include <vector>

#include "geography.h"

namespace tervo::datagen {

struct PomiarKomorki {
  int id = 0;                      // 50 km cell
  double aso4 = 0, anog = 0;       // kg SO4/ha/yr, kg N/ha/yr
  double so2 = 0, no2 = 0, pm10 = 0;  // ug/m3
};

// One record per 50 km cell that touches Poland, in cell order.
std::vector<PomiarKomorki> zbudujPomiary(const Geografia& geo);
void zapiszMon2000(const std::vector<PomiarKomorki>& p, const std::filesystem::path& katalogMonDep);

// The isolines of the measured SO2 concentration over Poland with the outline
// and the stations, as an Enhanced Metafile.
void zapiszStacjeEmf(const Geografia& geo, const std::filesystem::path& plik);

}  // namespace tervo::datagen
