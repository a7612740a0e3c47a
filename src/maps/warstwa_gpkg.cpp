#include "maps/warstwa_gpkg.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <system_error>

#include "maps/gdal_sesja.h"
#include "platform/error.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

struct TZapisGpkg::Impl {
  fs::path plik;
  GDALDatasetUniquePtr ds;
  TKomunikatyGdal komunikaty;

  std::string naPoczatku() const { return TekstLub(1316, "Nie można zapisać pliku GeoPackage „%1”", {plik.string()}); }
};

TZapisGpkg::TZapisGpkg(const fs::path& plik) : d(std::make_unique<Impl>()) {
  d->plik = plik;
  std::error_code ec;
  fs::remove(plik, ec);
  GDALDriver* sterownik = GetGDALDriverManager()->GetDriverByName("GPKG");
  if (!sterownik) d->komunikaty.Zglos(d->naPoczatku() + ": " + TekstLub(1323, "GDAL nie ma sterownika GeoPackage."));
  d->ds.reset(sterownik->Create(plik.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
  if (!d->ds) d->komunikaty.Zglos(d->naPoczatku() + ".");
}

TZapisGpkg::~TZapisGpkg() = default;

namespace {

// The runs of points between part separators (empty runs left out).
template <class F>
void czesci(std::span<const TPunkt> p, F&& f) {
  std::size_t od = 0;
  for (std::size_t i = 0; i <= p.size(); ++i)
    if (i == p.size() || p[i] == SeparatorCzesci) {
      if (i > od) f(p.subspan(od, i - od));
      od = i + 1;
    }
}

std::unique_ptr<OGRGeometry> geometria(int typ, std::span<const TPunkt> punkty) {
  if (punkty.empty()) return nullptr;
  if (typ == 1) return std::make_unique<OGRPoint>(punkty[0].X, punkty[0].Y);
  if (typ == 3) {
    auto g = std::make_unique<OGRMultiLineString>();
    czesci(punkty, [&](std::span<const TPunkt> c) {
      auto l = std::make_unique<OGRLineString>();
      l->setNumPoints(int(c.size()), false);
      for (std::size_t i = 0; i < c.size(); ++i) l->setPoint(int(i), c[i].X, c[i].Y);
      g->addGeometryDirectly(l.release());
    });
    return g;
  }
  auto g = std::make_unique<OGRMultiPolygon>();
  czesci(punkty, [&](std::span<const TPunkt> c) {
    auto r = std::make_unique<OGRLinearRing>();
    const bool zamkniety = c.size() > 1 && c.front() == c.back();
    r->setNumPoints(int(c.size() + (zamkniety ? 0 : 1)), false);
    for (std::size_t i = 0; i < c.size(); ++i) r->setPoint(int(i), c[i].X, c[i].Y);
    if (!zamkniety) r->setPoint(int(c.size()), c[0].X, c[0].Y);
    auto w = std::make_unique<OGRPolygon>();
    w->addRingDirectly(r.release());
    g->addGeometryDirectly(w.release());
  });
  return g;
}

}  // namespace

void TZapisGpkg::DodajWarstwe(const std::string& nazwa, const TMapa& mapa, const std::string& poleId,
                              const std::vector<long long>& id) {
  const int typ = mapa.typ();
  const std::string blad = d->naPoczatku() + TekstLub(1317, ", warstwa „%1”", {nazwa});
  if (typ != 1 && typ != 3 && typ != 5)
    throw Blad(blad + ": " + TekstLub(1318, "mapa typu %1 nie ma kształtów.", {std::to_string(typ)}));
  if (id.size() != std::size_t(mapa.liczbaObiektow()))
    throw Blad(blad + ": " + TekstLub(1319, "%1 identyfikatorów na %2 obiektów.",
                                      {std::to_string(id.size()), std::to_string(mapa.liczbaObiektow())}));
  OGRSpatialReference wgs84;
  wgs84.importFromEPSG(4326);
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  const OGRwkbGeometryType rodzaj = typ == 1 ? wkbPoint : typ == 3 ? wkbMultiLineString : wkbMultiPolygon;
  const char* opcje[] = {"SPATIAL_INDEX=NO", nullptr};
  OGRLayer* l = d->ds->CreateLayer(nazwa.c_str(), &wgs84, rodzaj, const_cast<char**>(opcje));
  if (!l) d->komunikaty.Zglos(blad + ".");
  OGRFieldDefn pole(poleId.c_str(), OFTInteger64);
  if (l->CreateField(&pole) != OGRERR_NONE) d->komunikaty.Zglos(blad + ": " + TekstLub(1320, "nie można dodać pola %1.", {poleId}));
  if (d->ds->StartTransaction() != OGRERR_NONE) d->komunikaty.Zglos(blad + ".");
  for (int n = 1; n <= mapa.liczbaObiektow(); ++n) {
    OGRFeatureUniquePtr f(OGRFeature::CreateFeature(l->GetLayerDefn()));
    f->SetField(0, static_cast<GIntBig>(id[std::size_t(n - 1)]));
    if (auto g = geometria(typ, mapa.Punkty(n))) f->SetGeometryDirectly(g.release());
    if (l->CreateFeature(f.get()) != OGRERR_NONE)
      d->komunikaty.Zglos(blad + ": " + TekstLub(1321, "nie można zapisać obiektu %1.", {std::to_string(n)}));
  }
  if (d->ds->CommitTransaction() != OGRERR_NONE) d->komunikaty.Zglos(blad + ".");
}

void TZapisGpkg::Zamknij() {
  if (!d->ds) return;
  d->komunikaty.Wyczysc();
  d->ds->FlushCache(true);
  d->ds.reset();  // closes the file
  if (d->komunikaty.JestBlad()) d->komunikaty.Zglos(d->naPoczatku() + ".");
}

}  // namespace tervo
