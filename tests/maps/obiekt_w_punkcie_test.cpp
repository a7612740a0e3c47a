// Which object of a polygon map holds a point: the index against GEOS on a
// small map with holes and touching squares, and on the delivered
// municipalities, districts and voivodeships for a table of named points
// (inside units, on borders, beyond Poland, in the sea) and for random ones.
#include "maps/obiekt_w_punkcie.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

namespace tervo {
namespace {

namespace fs = std::filesystem;

void wiadomoscGeos(const char*, void*) {}

// The objects of a map as GEOS geometries: each part a polygon of its own,
// joined by the even-odd rule (a part inside another is a hole), as the
// program fills and tests them.
class TGeos {
public:
  explicit TGeos(const TMapa& mapa) : h_(GEOS_init_r()) {
    GEOSContext_setNoticeMessageHandler_r(h_, wiadomoscGeos, nullptr);
    GEOSContext_setErrorMessageHandler_r(h_, wiadomoscGeos, nullptr);
    for (int o = 1; o <= mapa.liczbaObiektow(); ++o) obiekty_.push_back(obiekt(mapa, o));
  }
  ~TGeos() {
    for (GEOSGeometry* g : obiekty_)
      if (g) GEOSGeom_destroy_r(h_, g);
    GEOS_finish_r(h_);
  }
  TGeos(const TGeos&) = delete;
  TGeos& operator=(const TGeos&) = delete;

  // The lowest-numbered object whose area holds the point (strictly inside:
  // a point on an edge belongs to the object the even-odd rule gives it,
  // which the caller leaves out).
  int Obiekt(double x, double y) const {
    GEOSGeometry* p = GEOSGeom_createPointFromXY_r(h_, x, y);
    int w = 0;
    for (size_t i = 0; i < obiekty_.size() && w == 0; ++i)
      if (obiekty_[i] && GEOSContains_r(h_, obiekty_[i], p) == 1) w = int(i + 1);
    GEOSGeom_destroy_r(h_, p);
    return w;
  }
  // The objects whose area or edge the point touches.
  std::vector<int> Dotykajace(double x, double y) const {
    GEOSGeometry* p = GEOSGeom_createPointFromXY_r(h_, x, y);
    std::vector<int> w;
    for (size_t i = 0; i < obiekty_.size(); ++i)
      if (obiekty_[i] && GEOSDistance_r(h_, obiekty_[i], p, &odl_) == 1 && odl_ < 1e-9) w.push_back(int(i + 1));
    GEOSGeom_destroy_r(h_, p);
    return w;
  }
  // True when the point lies within `d` of an edge of any object.
  bool PrzyKrawedzi(double x, double y, double d) const {
    GEOSGeometry* p = GEOSGeom_createPointFromXY_r(h_, x, y);
    bool w = false;
    for (GEOSGeometry* g : obiekty_) {
      if (!g || w) continue;
      GEOSGeometry* b = GEOSBoundary_r(h_, g);
      double odl = 0;
      if (b && GEOSDistance_r(h_, b, p, &odl) == 1 && odl < d) w = true;
      if (b) GEOSGeom_destroy_r(h_, b);
    }
    GEOSGeom_destroy_r(h_, p);
    return w;
  }

private:
  GEOSGeometry* pierscien(const std::vector<TPunkt>& c) {
    std::vector<TPunkt> z = c;
    if (!(z.front() == z.back())) z.push_back(z.front());
    if (z.size() < 4) return nullptr;
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(h_, unsigned(z.size()), 2);
    for (size_t i = 0; i < z.size(); ++i) GEOSCoordSeq_setXY_r(h_, s, unsigned(i), z[i].X, z[i].Y);
    GEOSGeometry* r = GEOSGeom_createLinearRing_r(h_, s);
    return r ? GEOSGeom_createPolygon_r(h_, r, nullptr, 0) : nullptr;
  }
  GEOSGeometry* obiekt(const TMapa& mapa, int o) {
    GEOSGeometry* wynik = nullptr;
    std::vector<TPunkt> czesc;
    auto dodaj = [&] {
      if (GEOSGeometry* g = czesc.empty() ? nullptr : pierscien(czesc)) {
        // Even-odd: the symmetric difference of the parts (a repaired part
        // when its ring crosses itself).
        if (GEOSisValid_r(h_, g) != 1) {
          GEOSGeometry* n = GEOSMakeValid_r(h_, g);
          GEOSGeom_destroy_r(h_, g);
          g = n;
        }
        if (!wynik) {
          wynik = g;
        } else {
          GEOSGeometry* r = GEOSSymDifference_r(h_, wynik, g);
          GEOSGeom_destroy_r(h_, wynik);
          GEOSGeom_destroy_r(h_, g);
          wynik = r;
        }
      }
      czesc.clear();
    };
    for (const TPunkt& p : mapa.Punkty(o)) {
      if (p == SeparatorCzesci)
        dodaj();
      else
        czesc.push_back(p);
    }
    dodaj();
    return wynik;
  }

  GEOSContextHandle_t h_;
  std::vector<GEOSGeometry*> obiekty_;
  mutable double odl_ = 0;
};

TMapa mapa(const std::vector<std::vector<TPunkt>>& obiekty) {
  TMapa m;
  m.Typ = 5;
  m.poczatek.push_back(0);
  for (const auto& o : obiekty) {
    m.punkty.insert(m.punkty.end(), o.begin(), o.end());
    m.poczatek.push_back(uint32_t(m.punkty.size()));
  }
  return m;
}

TEST(ObiektWPunkcie, SmallMapAgainstGeos) {
  // 1: a square with a hole; 2: the hole's island; 3 and 4: squares sharing an
  // edge; 5: a triangle far off; 6: without points.
  const TMapa m = mapa({{{0, 0}, {4, 0}, {4, 4}, {0, 4}, SeparatorCzesci, {1, 1}, {3, 1}, {3, 3}, {1, 3}},
                        {{1.5, 1.5}, {2.5, 1.5}, {2.5, 2.5}, {1.5, 2.5}},
                        {{5, 0}, {6, 0}, {6, 1}, {5, 1}},
                        {{6, 0}, {7, 0}, {7, 1}, {6, 1}},
                        {{20, 20}, {22, 20}, {21, 22}},
                        {}});
  const TGeos geos(m);
  TIndeksObiektow indeks;
  indeks.Buduj(m);
  std::mt19937 los(11);
  std::uniform_real_distribution<double> x(-1, 23), y(-1, 23);
  for (int i = 0; i < 4000; ++i) {
    const double a = x(los), b = y(los);
    if (geos.PrzyKrawedzi(a, b, 1e-9)) continue;
    EXPECT_EQ(indeks.ObiektWPunkcie(m, a, b), geos.Obiekt(a, b)) << a << " " << b;
  }
  const struct {
    double x, y;
    int obiekt;
  } nazwane[] = {{0.5, 0.5, 1}, {1.2, 1.2, 0}, {2, 2, 2}, {5.5, 0.5, 3}, {6.5, 0.5, 4}, {21, 21, 5}, {-5, -5, 0}};
  for (const auto& p : nazwane) {
    EXPECT_EQ(indeks.ObiektWPunkcie(m, p.x, p.y), p.obiekt) << p.x << " " << p.y;
    EXPECT_EQ(ObiektMapyWPunkcie(m, p.x, p.y), p.obiekt) << p.x << " " << p.y;
  }
  // An empty map and a point that is not a number hold nothing.
  TIndeksObiektow pusty;
  pusty.Buduj(TMapa{});
  EXPECT_EQ(pusty.ObiektWPunkcie(TMapa{}, 1, 1), 0);
  EXPECT_EQ(indeks.ObiektWPunkcie(m, std::nan(""), 1), 0);
}

TEST(ObiektWPunkcie, DeliveredDivisionsAgainstGeos) {
  const fs::path pl = fs::path(TERVO_BIN_DIR) / "DATA" / "PL";
  if (!fs::exists(pl / "GMINY.MDL")) GTEST_SKIP() << "brak dostarczonego zbioru danych w " << TERVO_BIN_DIR;
  // Named points: inside units, near Warsaw, Cracow and Gdańsk; on the
  // Polish-Czech and the Polish-Ukrainian side beyond the border; in the
  // Baltic; far off.
  const struct {
    const char* opis;
    double x, y;
    bool wPolsce;
  } punkty[] = {{"Warszawa", 21.01, 52.23, true},       {"Kraków", 19.94, 50.06, true},
                {"Gdańsk", 18.65, 54.35, true},         {"Poznań", 16.93, 52.41, true},
                {"Białystok", 23.16, 53.13, true},      {"Czechy (Ostrawa)", 18.29, 49.83, false},
                {"Ukraina (Lwów)", 24.03, 49.84, false}, {"Bałtyk", 18.0, 55.2, false},
                {"Niemcy (Berlin)", 13.40, 52.52, false}, {"daleko", 0.0, 0.0, false}};
  std::mt19937 los(5);
  std::uniform_real_distribution<double> x(13.5, 24.5), y(48.8, 55.0);
  for (const char* nazwa : {"GMINY", "POWIATY", "WOJEW"}) {
    SCOPED_TRACE(nazwa);
    TMapa m;
    CzytajPlikMDL(m, pl / (std::string(nazwa) + ".MDL"));
    const TGeos geos(m);
    for (const auto& p : punkty) {
      const int g = geos.Obiekt(p.x, p.y);
      EXPECT_EQ(g != 0, p.wPolsce) << p.opis;
      EXPECT_EQ(ObiektMapyWPunkcie(m, p.x, p.y), g) << p.opis;
    }
    int wJednostkach = 0;
    for (int i = 0; i < 600; ++i) {
      const double a = x(los), b = y(los);
      if (geos.PrzyKrawedzi(a, b, 1e-7)) continue;
      const int g = geos.Obiekt(a, b);
      wJednostkach += g != 0;
      EXPECT_EQ(ObiektMapyWPunkcie(m, a, b), g) << a << " " << b;
    }
    EXPECT_GT(wJednostkach, 200);
    // On a border: the middle of an edge between two units belongs to one of
    // them; on the outline of Poland to the unit or to none.
    for (int o = 1; o <= std::min(m.liczbaObiektow(), 60); ++o) {
      const auto pt = m.Punkty(o);
      if (pt.size() < 2 || pt[0] == SeparatorCzesci || pt[1] == SeparatorCzesci) continue;
      const double a = (pt[0].X + pt[1].X) / 2, b = (pt[0].Y + pt[1].Y) / 2;
      const std::vector<int> obok = geos.Dotykajace(a, b);
      const int w = ObiektMapyWPunkcie(m, a, b);
      if (obok.size() >= 2) {
        EXPECT_NE(std::find(obok.begin(), obok.end(), w), obok.end()) << o << ": " << w;
      } else {
        EXPECT_TRUE(w == 0 || w == o) << o << ": " << w;
      }
    }
  }
}

}  // namespace
}  // namespace tervo
