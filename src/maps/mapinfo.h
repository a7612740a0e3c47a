#pragma once
// MDL maps to MapInfo interchange files (.mif with its .mid); they come in
// through the vector import (maps/import_mapy.h), which reads them with OGR.
#include <filesystem>

namespace tervo {

// Writes the MDL map `mdl` as `mif` and its data file (`mif` with "mid"):
// Point, Pline or Region objects by the map type ("none" for an object
// without points), the runs of points between part separators as parts
// (empty runs dropped), coordinates with 10 decimals in WGS 84 longitude /
// latitude ("CoordSys Earth Projection 1, 104"). The columns are those
// of the map's table (X.DBF beside X.MDL) when it has a record per object,
// otherwise one column ID with the object number; the .mid has exactly those
// columns, texts in Windows-1250 as the header's Charset says. Both files are
// written under temporary names and renamed. Throws tervo::Blad.
void EksportujMapInfo(const std::filesystem::path& mdl, const std::filesystem::path& mif);

}  // namespace tervo
