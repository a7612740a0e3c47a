#pragma once
// Any vector map OGR reads (shapefile, GeoPackage, GeoJSON, MapInfo .mif or
// .tab, ...) to an MDL map with its dBase table beside it.
#include <filesystem>
#include <string>
#include <vector>

namespace tervo {

struct TWynikImportu {
  int typ = 0;       // map type written: 1, 3 or 5
  int obiekty = 0;   // objects written
  int puste = 0;     // objects written without points (null or empty geometries)
  std::filesystem::path tabela;     // the table written beside the map
  std::vector<std::string> uwagi;   // what was assumed or changed, one Polish sentence each
};

// Reads layer `warstwa` (the only layer when empty) of `zrodlo` and writes
// the MDL map `mdl` and its table (`mdl` with "DBF", "dbf" beside a
// lower-case ".mdl"), record n for object n.
// * Coordinates are converted from the layer's coordinate system to WGS 84
//   longitude / latitude. A layer without one is taken as WGS 84 when every
//   coordinate lies within ±180 / ±90 (said in `uwagi`) and refused otherwise.
// * Points give type 1 (a multipoint of one point too), lines 3, polygons 5;
//   each part of a line or polygon (each ring) follows a part separator. A
//   null or empty line or polygon becomes an object without points; the map
//   type comes from the features, else from the layer's declared type.
// * The extent is that of the points.
// Refused with tervo::Blad naming the source (and record): what the reader
// refuses (maps/zrodlo_wektorowe.h), a null point, a multipoint of several
// points, another geometry kind or kinds of different map types in one layer,
// a coordinate that is not a finite number, a point equal to an MDL marker,
// more than MaksObiektow features, no type to be found. Nothing is written
// then. The map and the table are written through the atomic writer under
// unique temporary names and committed together, so the pair on disk always
// comes from one import.
TWynikImportu ImportujMape(const std::filesystem::path& zrodlo, const std::filesystem::path& mdl,
                           const std::string& warstwa = {});

// "mapę punktów", "mapę linii", "mapę wieloboków" for types 1, 3, 5.
std::string NazwaTypuMapy(int typ);

}  // namespace tervo
