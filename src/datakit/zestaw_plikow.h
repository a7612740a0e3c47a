#pragma once
// A data set as a kit: one UTF-8 CSV file per table (the folders of DATA
// kept: DATA/CL_INPUT.csv, DATA/PL/GMINY.csv), the two parts of each
// scenario's emission table (SCE/PL/NAME.polska.csv, SCE/PL/NAME.europa.csv)
// with its legends, the lists and pictures of DATA (texts in UTF-8), the
// maps as layers of one GeoPackage, and dataset.json, which names the set
// and says of every table its CSV file, the dBase type and unit of every
// column and which columns number the objects of which map.
#include <filesystem>

#include "datakit/raport.h"
#include "datakit/zbior.h"

namespace tervo::zestaw {

inline constexpr const char* PlikOpisuZestawu = "dataset.json";
inline constexpr const char* PlikMapZestawu = "mapy.gpkg";
inline constexpr const char* FormatZestawu = "tervo-dal-data 1";

// Writes the kit into `katalog` (an existing folder, empty). Throws Blad
// naming the file.
void ZapiszZestaw(const TZbior& zbior, const std::filesystem::path& katalog);

// Reads the kit of `katalog` into the form the program keeps: tables in the
// described layouts and units (converted where dataset.json declares
// another unit), records in the order of their keys, maps in the order of
// their tables, municipality emissions joined to the municipalities by
// their codes where a TERYT column gives them. What is wrong goes into the
// report, naming file, line and column; what cannot be read is left out.
TZbior CzytajZestaw(const std::filesystem::path& katalog, TRaport& raport);

}  // namespace tervo::zestaw
