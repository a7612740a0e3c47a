// --gpkg: the results as a GeoPackage with the QGIS style of every layer.
#include <optional>

#include "batch/batch.h"
#include "mapwindow/porownanie.h"
#include "mapwindow/quadro_doc.h"
#include "report/geopackage.h"
#include "report/warstwy_wynikow.h"

namespace tervo::batch {

void ZapiszGeoPackageWynikow(const TQuadroDoc& a, const TQuadroDoc* b, const std::filesystem::path& katalog) {
  std::optional<TPorownanie> p;
  if (b) p.emplace(a, *b);
  const TPorownanie* porownanie = p ? &*p : nullptr;
  ZapiszGeoPackage(WarstwyWynikow(a, RodzajeZWartosciami(a), porownanie), katalog / "results.gpkg",
                   OpisWynikow(a, porownanie));
}

}  // namespace tervo::batch
