#pragma once
// The QGIS style of a results layer (QML, as QGIS stores it in a
// GeoPackage's layer_styles table): a categorised renderer on the field
// `class`, one category per legend range with the program's colour and
// label, and a last category for every other value (no data, out of range)
// in the legend's out-of-range colour.
#include <string>

namespace tervo {

struct TWarstwaWyniku;

// The geometry a symbol draws: 1 points, 3 lines, 5 polygons (the MDL map
// types). `obrys`: polygons outlined (the 1 km grid is not, as in the window).
std::string StylQgis(const TWarstwaWyniku& w, int typMapy, bool obrys);

// The text escaped for an XML attribute.
std::string DoXml(const std::string& tekst);

}  // namespace tervo
