#pragma once
// MDL maps written as layers of a GeoPackage, for GIS programs and for the
// data kit, which reads them back through the vector import.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "maps/mdl.h"

namespace tervo {

class TZapisGpkg {
public:
  // Creates the GeoPackage `plik` (a file of that name is replaced).
  explicit TZapisGpkg(const std::filesystem::path& plik);
  ~TZapisGpkg();
  TZapisGpkg(const TZapisGpkg&) = delete;
  TZapisGpkg& operator=(const TZapisGpkg&) = delete;

  // Map `mapa` as layer `nazwa` in WGS 84 longitude / latitude (EPSG:4326):
  // object n is feature n with the integer field `poleId` = id[n - 1].
  // Points give a point layer; lines a multi-line layer, each run of points
  // between part separators one line; polygons a multi-polygon layer, each
  // run one polygon of one ring (closed by its first point when the map does
  // not repeat it), so a map whose parts overlap shows as the program draws
  // it (every part filled). Empty runs are left out; an object without points
  // is a feature without geometry. Throws Blad naming the file and layer.
  void DodajWarstwe(const std::string& nazwa, const TMapa& mapa, const std::string& poleId,
                    const std::vector<long long>& id);
  // Closes the file; a failure throws Blad naming it.
  void Zamknij();

private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace tervo
