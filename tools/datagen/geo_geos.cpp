#include "geo_geos.h"

#include <geos_c.h>

#include "platform/error.h"

namespace tervo::datagen {

namespace {
void obsluzBlad(const char* komunikat, void* dane) {
  *static_cast<std::string*>(dane) = komunikat ? komunikat : "";
}
}  // namespace

Geometria& Geometria::operator=(Geometria&& o) noexcept {
  if (this != &o) {
    if (g_) GEOSGeom_destroy_r(geos_->ctx(), g_);
    geos_ = o.geos_;
    g_ = o.g_;
    o.g_ = nullptr;
  }
  return *this;
}

Geometria::~Geometria() {
  if (g_) GEOSGeom_destroy_r(geos_->ctx(), g_);
}

bool Geometria::pusta() const { return !g_ || GEOSisEmpty_r(geos_->ctx(), g_) == 1; }

Geos::Geos() : blad_(std::make_unique<std::string>()) {
  ctx_ = GEOS_init_r();
  GEOSContext_setErrorMessageHandler_r(ctx_, obsluzBlad, blad_.get());
}

Geos::~Geos() { GEOS_finish_r(ctx_); }

GEOSGeometry* Geos::sprawdz(GEOSGeometry* g, const char* operacja) const {
  if (!g) throw Blad(std::string("Błąd obliczeń geometrycznych (") + operacja + "): " + *blad_);
  return g;
}

Geometria Geos::kopia(const Geometria& g) const { return {this, sprawdz(GEOSGeom_clone_r(ctx_, g.get()), "kopia")}; }

Geometria Geos::wielokat(const std::vector<WielokatPlaski>& czesci) const {
  std::vector<GEOSGeometry*> polys;
  for (const auto& w : czesci) {
    std::vector<GEOSGeometry*> rings;
    for (const auto& ring : w) {
      if (ring.size() < 3) continue;
      const bool zamkniety = ring.front().x == ring.back().x && ring.front().y == ring.back().y;
      const unsigned n = static_cast<unsigned>(ring.size() + (zamkniety ? 0 : 1));
      if (n < 4) continue;  // fewer than three distinct points: no area
      GEOSCoordSequence* cs = GEOSCoordSeq_create_r(ctx_, n, 2);
      for (unsigned k = 0; k < n; ++k) {
        const PunktSiatki& p = ring[k % ring.size()];
        GEOSCoordSeq_setXY_r(ctx_, cs, k, p.x, p.y);
      }
      rings.push_back(sprawdz(GEOSGeom_createLinearRing_r(ctx_, cs), "pierścień"));
    }
    if (rings.empty()) continue;
    polys.push_back(sprawdz(
        GEOSGeom_createPolygon_r(ctx_, rings[0], rings.size() > 1 ? rings.data() + 1 : nullptr,
                                 static_cast<unsigned>(rings.size() - 1)),
        "wielokąt"));
  }
  GEOSGeometry* multi = sprawdz(
      GEOSGeom_createCollection_r(ctx_, GEOS_MULTIPOLYGON, polys.data(), static_cast<unsigned>(polys.size())),
      "wielokąt złożony");
  Geometria wynik(this, multi);
  if (GEOSisValid_r(ctx_, multi) != 1) wynik = Geometria(this, sprawdz(GEOSMakeValid_r(ctx_, multi), "naprawa"));
  return wynik;
}

Geometria Geos::przeciecie(const Geometria& a, const Geometria& b) const {
  Geometria g(this, sprawdz(GEOSIntersection_r(ctx_, a.get(), b.get()), "przecięcie"));
  // Keep polygons only: an intersection may also hold the lines and points
  // where the shapes merely touch.
  std::vector<WielokatPlaski> czesci = pierscienie(g);
  return wielokat(czesci);
}

std::vector<Geometria> Geos::podzialVoronoi(const std::vector<PunktSiatki>& ziarna, const Geometria& obszar) const {
  std::vector<Geometria> wynik;
  if (ziarna.size() == 1) {
    wynik.push_back(kopia(obszar));
    return wynik;
  }
  std::vector<GEOSGeometry*> pkt;
  for (const auto& z : ziarna) pkt.push_back(sprawdz(GEOSGeom_createPointFromXY_r(ctx_, z.x, z.y), "punkt"));
  Geometria multi(this, sprawdz(GEOSGeom_createCollection_r(ctx_, GEOS_MULTIPOINT, pkt.data(),
                                                            static_cast<unsigned>(pkt.size())),
                                "zbiór punktów"));
  Geometria komorki(this, sprawdz(GEOSVoronoiDiagram_r(ctx_, multi.get(), obszar.get(), 0.0, 0), "diagram Voronoi"));
  const int n = GEOSGetNumGeometries_r(ctx_, komorki.get());
  std::vector<const GEOSGeometry*> dlaZiarna(ziarna.size(), nullptr);
  for (int k = 0; k < n; ++k) {
    const GEOSGeometry* kom = GEOSGetGeometryN_r(ctx_, komorki.get(), k);
    const GEOSPreparedGeometry* prep = GEOSPrepare_r(ctx_, kom);
    for (size_t s = 0; s < ziarna.size(); ++s) {
      if (dlaZiarna[s]) continue;
      if (GEOSPreparedIntersects_r(ctx_, prep, GEOSGetGeometryN_r(ctx_, multi.get(), static_cast<int>(s))) == 1) {
        dlaZiarna[s] = kom;
        break;
      }
    }
    GEOSPreparedGeom_destroy_r(ctx_, prep);
  }
  for (size_t s = 0; s < ziarna.size(); ++s) {
    if (!dlaZiarna[s]) throw Blad("Błąd obliczeń geometrycznych: diagram Voronoi nie objął ziarna podziału");
    GEOSGeometry* c = sprawdz(GEOSGeom_clone_r(ctx_, dlaZiarna[s]), "kopia");
    Geometria kom(this, c);
    wynik.push_back(przeciecie(kom, obszar));
  }
  return wynik;
}

std::vector<WielokatPlaski> Geos::pierscienie(const Geometria& g) const {
  std::vector<WielokatPlaski> wynik;
  auto ring = [&](const GEOSGeometry* r) {
    const GEOSCoordSequence* cs = GEOSGeom_getCoordSeq_r(ctx_, r);
    unsigned n = 0;
    GEOSCoordSeq_getSize_r(ctx_, cs, &n);
    PierscienSiatki p(n);
    for (unsigned k = 0; k < n; ++k) GEOSCoordSeq_getXY_r(ctx_, cs, k, &p[k].x, &p[k].y);
    if (n > 1) p.pop_back();  // rings are stored without the repeated first point
    return p;
  };
  auto wielokat = [&](const GEOSGeometry* w) {
    if (GEOSisEmpty_r(ctx_, w) == 1) return;
    WielokatPlaski wp;
    wp.push_back(ring(GEOSGetExteriorRing_r(ctx_, w)));
    const int nh = GEOSGetNumInteriorRings_r(ctx_, w);
    for (int h = 0; h < nh; ++h) wp.push_back(ring(GEOSGetInteriorRingN_r(ctx_, w, h)));
    wynik.push_back(std::move(wp));
  };
  auto odwiedz = [&](auto&& self, const GEOSGeometry* x) -> void {
    const int typ = GEOSGeomTypeId_r(ctx_, x);
    if (typ == GEOS_POLYGON) {
      wielokat(x);
    } else if (typ == GEOS_MULTIPOLYGON || typ == GEOS_GEOMETRYCOLLECTION) {
      const int n = GEOSGetNumGeometries_r(ctx_, x);
      for (int k = 0; k < n; ++k) self(self, GEOSGetGeometryN_r(ctx_, x, k));
    }
  };
  if (g.get()) odwiedz(odwiedz, g.get());
  return wynik;
}

double Geos::pole(const Geometria& g) const {
  double a = 0;
  if (GEOSArea_r(ctx_, g.get(), &a) != 1) throw Blad("Błąd obliczeń geometrycznych (pole): " + *blad_);
  return a;
}

PunktSiatki Geos::punktWewnatrz(const Geometria& g) const {
  Geometria p(this, sprawdz(GEOSPointOnSurface_r(ctx_, g.get()), "punkt wewnętrzny"));
  PunktSiatki w;
  if (GEOSGeomGetX_r(ctx_, p.get(), &w.x) != 1 || GEOSGeomGetY_r(ctx_, p.get(), &w.y) != 1)
    throw Blad("Błąd obliczeń geometrycznych (punkt wewnętrzny): " + *blad_);
  return w;
}

}  // namespace tervo::datagen
