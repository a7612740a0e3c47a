#pragma once
// MapInfo interchange files (.mif with its .mid) to and from MDL maps.
#include <filesystem>

#include "maps/konwersja.h"

namespace tervo {

// Reads `mif` by its keywords and writes the MDL map `mdl`. The header
// (everything before "Data") is skipped except "Columns n", whose n column
// lines are passed over, and "CoordSys": any system other than longitude /
// latitude ("Earth Projection 1") is refused, since MDL holds degrees. The
// objects are read as tokens, so line breaks, blank lines and the style
// clauses (Pen, Brush, Symbol, Font, Center, Smooth) do not matter. Point
// gives a point map (type 1), Line and Pline (also "Multiple") a line map
// (3), Region a polygon map (5); the parts of an object are separated by the
// part separator (none before the first). "none" gives an object without
// points in a line or polygon map and is refused in a point map. The extent
// is that of the points read (0 when there are none).
// Refused with tervo::Blad naming the file, line and object: other object
// kinds (Arc, Text, Rect, Ellipse, Multipoint, Collection ...), objects of
// different map types in one file, a count or coordinate that is not a
// number, a file that ends inside an object. The map is written under a
// temporary name and renamed.
TWynikImportu ImportujMapInfo(const std::filesystem::path& mif, const std::filesystem::path& mdl);

// Writes the MDL map `mdl` as `mif` and its data file (`mif` with "mid"):
// Point, Pline or Region objects by the map type ("none" for an object
// without points), the runs of points between part separators as parts
// (empty runs dropped), coordinates with 10 decimals. The columns are those
// of the map's table (X.DBF beside X.MDL) when it has a record per object,
// otherwise one column ID with the object number; the .mid has exactly those
// columns, texts in Windows-1250 as the header's Charset says. Both files are
// written under temporary names and renamed. Throws tervo::Blad.
void EksportujMapInfo(const std::filesystem::path& mdl, const std::filesystem::path& mif);

}  // namespace tervo
