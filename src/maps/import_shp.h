#pragma once
// ESRI shapefile (points, polylines, polygons) to an MDL map.
#include <filesystem>

#include "maps/konwersja.h"

namespace tervo {

// Reads `shp` (with its .shx index) through shapelib and writes the MDL map
// `mdl`: header 100, type, the extent of the shapefile's header, the record
// count; a point per record for points; for lines and polygons the object
// marker before each record and the part separator before each of its parts.
// Z and M values are dropped (PointZ/M, PolyLineZ/M, PolygonZ/M read as
// their plain types). A null shape in a line or polygon file becomes an
// object without points, so object n stays record n of the table; a null
// point is refused. The shapefile's own .dbf, when there is one, is copied
// beside the map with the map's name and the extension "DBF" ("dbf" beside a
// lower-case ".mdl"). The progress strip shows "Import mapy", a step per
// record.
// Refused with tervo::Blad naming the file (and record): a missing or damaged
// file or index, another shape type (multipoint, multipatch), a record of
// another type than the file's, a record that cannot be read (truncated
// file, lengths that do not fit). Nothing is left half-written: the map and
// the table are written under temporary names and renamed.
TWynikImportu ImportujShapefile(const std::filesystem::path& shp, const std::filesystem::path& mdl);

}  // namespace tervo
