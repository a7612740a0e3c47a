#pragma once
// A thin owner of GEOS geometries (reentrant C API) for the generator: polygons
// from rings, clipping, Voronoi partitions, areas and interior points.
#include <memory>
#include <string>
#include <vector>

#include "geo_grid.h"

typedef struct GEOSContextHandle_HS* GEOSContextHandle_t;
typedef struct GEOSGeom_t GEOSGeometry;

namespace tervo::datagen {

// A polygon as rings in the plane: the first ring is the outer one, the others holes.
using WielokatPlaski = std::vector<PierscienSiatki>;

class Geos;

class Geometria {
public:
  Geometria() = default;
  Geometria(const Geos* geos, GEOSGeometry* g) : geos_(geos), g_(g) {}
  Geometria(Geometria&& o) noexcept : geos_(o.geos_), g_(o.g_) { o.g_ = nullptr; }
  Geometria& operator=(Geometria&& o) noexcept;
  Geometria(const Geometria&) = delete;
  Geometria& operator=(const Geometria&) = delete;
  ~Geometria();

  GEOSGeometry* get() const { return g_; }
  bool pusta() const;

private:
  const Geos* geos_ = nullptr;
  GEOSGeometry* g_ = nullptr;
};

class Geos {
public:
  Geos();
  ~Geos();
  Geos(const Geos&) = delete;
  Geos& operator=(const Geos&) = delete;

  GEOSContextHandle_t ctx() const { return ctx_; }

  // A (multi)polygon from polygons given as rings; repaired when invalid.
  Geometria wielokat(const std::vector<WielokatPlaski>& czesci) const;
  Geometria przeciecie(const Geometria& a, const Geometria& b) const;  // polygonal part only
  // One region per seed, in seed order: the seed's Voronoi cell clipped to obszar.
  std::vector<Geometria> podzialVoronoi(const std::vector<PunktSiatki>& ziarna, const Geometria& obszar) const;
  // The polygons of a polygonal geometry as rings (outer first); other parts are left out.
  std::vector<WielokatPlaski> pierscienie(const Geometria& g) const;
  double pole(const Geometria& g) const;
  PunktSiatki punktWewnatrz(const Geometria& g) const;  // a point on the surface
  Geometria kopia(const Geometria& g) const;

  // Throws tervo::Blad with the GEOS message when g is null.
  GEOSGeometry* sprawdz(GEOSGeometry* g, const char* operacja) const;

private:
  GEOSContextHandle_t ctx_ = nullptr;
  std::unique_ptr<std::string> blad_;
};

}  // namespace tervo::datagen
