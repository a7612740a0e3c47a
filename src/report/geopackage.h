#pragma once
// The GeoPackage of results (GDAL/OGR): one layer per results layer with
// the map's geometry in WGS 84 longitude / latitude (EPSG:4326), the fields
// `object`, `name` (where the map's table names its objects), `value` (no
// data as NULL), `class` and `class_label` (the legend range, NULL outside
// every range), `colour` ("#rrggbb" as the program colours the object) and,
// in a comparison, `reference`, `delta`, `delta_percent`; and the QGIS style
// of each layer in the table layer_styles, set as its default. The file is
// built in memory and then replaces the target atomically, so a failure
// leaves no partial file and the old file whole.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tervo {

struct TWarstwaWyniku;

struct TWynikGeoPackage {
  int Warstwy = 0;
  int64_t Obiekty = 0;
};

// `opis`: the layers' description (scenario, settings). Throws Blad naming
// the file (GDAL's own text in a details line).
TWynikGeoPackage ZapiszGeoPackage(const std::vector<TWarstwaWyniku>& warstwy, const std::filesystem::path& plik,
                                  const std::string& opis);

}  // namespace tervo
