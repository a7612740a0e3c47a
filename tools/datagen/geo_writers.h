#pragma once
// Writes the geography part of the delivered data set under outDir/DATA:
// the grid maps and tables (EMEP_50, EMEP_01), the outline of Poland, the map of
// Europe with COUNTRY.DBF, the administrative divisions with their link and
// name tables (PL\agr_file.dat, INFOLAYER.DBF, adm2cl.DBF), the overlay line
// maps (PL\out_file.dat), the SPO points and TAB_EMIS.DBF.
#include <filesystem>

#include "geography.h"

namespace tervo::datagen {

// Checks g first (SprawdzGeografie) and writes nothing when it is inconsistent.
// Every file is written under a temporary name and renamed into place.
void zapiszGeografie(const Geografia& g, const std::filesystem::path& outDir);

// Names of the division maps relative to DATA\ (without ".MDL"), in the order
// of PL\agr_file.dat: municipalities, districts, voivodeships.
inline constexpr const char* MapaGmin = "PL\\GMINY";
inline constexpr const char* MapaPowiatow = "PL\\POWIATY";
inline constexpr const char* MapaWojewodztw = "PL\\WOJEW";

}  // namespace tervo::datagen
