#pragma once
// What lies under a map point: the country and the administrative unit
// whose polygon holds it, the 1 km cell, and the read-out of the main
// window's boxes while the pointer moves over a panel (the computing half of
// WspOnMap). The nearest-point searches (1 km cell centres) use OdlegloscGeo
// and keep the first nearest point in table order (a later point must be
// strictly nearer to replace it), through a spatial index built once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "maps/geo.h"
#include "maps/obiekt_w_punkcie.h"
#include "maps/warstwy.h"

namespace tervo {

class TQuadroDoc;
struct TMapa;

// A bucket grid over points 1..n of a table. Its buckets are twice as wide
// as high, so that they are square under OdlegloscGeo (latitude counts
// twice). A search visits rings of buckets around the point until no
// unvisited point can be nearer, so it returns exactly what a scan of the
// whole table in order would.
class TIndeksPunktow {
public:
  struct TWspolrzedne {
    double X = 0, Y = 0;
  };
  // punkty[0] is not a point (the reference tables keep an unused element 0).
  void Buduj(std::span<const TWspolrzedne> punkty);
  int Ile() const { return int(numery_.size()); }

  // The number (1..n) of the first nearest point nearer than `granica`
  // (a negative granica: no limit) for which kandydat(numer) holds; 0 when
  // there is none.
  template <class F>
  int Najblizszy(double x, double y, double granica, F&& kandydat) const;
  int Najblizszy(double x, double y, double granica) const {
    return Najblizszy(x, y, granica, [](int) { return true; });
  }

  // Calls f(numer, odleglosc) for every point nearer than `granica`, in no
  // particular order.
  template <class F>
  void WPromieniu(double x, double y, double granica, F&& f) const;

private:
  bool przeszukajKubelek(int kubelek, double x, double y, double granica, int& najlepszy, double& odleglosc,
                         const auto& kandydat) const;
  double x0_ = 0, y0_ = 0, szer_ = 1, wys_ = 0.5;
  int nx_ = 0, ny_ = 0;
  std::vector<uint32_t> poczatki_;  // bucket b holds entries poczatki_[b] .. poczatki_[b+1]-1
  std::vector<int32_t> numery_;
  std::vector<TWspolrzedne> wsp_;
};

// The index of the 1 km cell centres TabOfWsp1x1 (Ref()), built at its
// first use and again when the table has been read anew.
const TIndeksPunktow& IndeksKomorek1km();

struct TKrajWPunkcie {
  std::string Nazwa;      // empty when none
  int32_t ID = -1001001;  // -1001001 when none
  int Obiekt = 0;         // the object of the European map holding the point, 0 none
};
// KrajWPunkcie: the country whose polygon of the window's European map holds
// (X, Y): its object, the ID its record in kind 21 carries and the name of
// that ID in TabOfCountry (empty when the table does not name it). Nothing
// between or beyond the countries.
TKrajWPunkcie KrajWPunkcie(const TQuadroDoc& doc, double X, double Y);

struct TRegionWPunkcie {
  int32_t ID = -1001001;  // the unit's object number in the current division map
  std::string Nazwa;      // NAME of the last entry of TabOfInfoNames with that ID
};
// RegionWPunkcie: the unit of the window's own division (RegionyPodzialu)
// whose polygon holds (X, Y); none while the window has chosen no division,
// and none between or beyond the units (the Czech or Ukrainian side names no
// municipality).
TRegionWPunkcie RegionWPunkcie(const TQuadroDoc& doc, double X, double Y);

// KomorkaWPunkcie: the nearest 1 km cell centre whose value in `wartosci9`
// (the "DATA\EMEP_01" values of kind 9, element n-1 for cell n) is not
// NoDataValue; -1001001 when no cell has data or there are no values.
int32_t KomorkaWPunkcie(double X, double Y, const std::vector<double>* wartosci9);
// The same, for a window: the values of its kind 9 on the 1 km grid.
int32_t KomorkaWPunkcie(const TQuadroDoc& doc, double X, double Y);

// The 1 km cell holding (X, Y): the cell KomorkaWPunkcie finds when the point
// lies inside its polygon in `siatka` (the "DATA\EMEP_01" map); -1001001
// otherwise, so a point off the grid or in a cell without data shows nothing.
int32_t KomorkaPodPunktem(const TQuadroDoc& doc, const TMapa& siatka, double X, double Y);


// WartoscKomorki(kind, i, j): the value, as LiczbaNaTekst with 1 decimal, of
// the first object of the kind's main layer whose cell record has column i
// and row j; empty for no data or no such object. The records are those of
// the grid layer of the kind's group's first kind; the concentration kinds
// (no group) use the records of their block's first kind, 26 or 30.
std::string WartoscKomorki(const TQuadroDoc& doc, int rodzaj, double i, double j);

// The grid-kind buttons of the main window.
enum class TUkladWsp { Geograficzny, Emep, Cce, Admin };

struct TOdczytPunktu {
  std::string Punkt;    // Edit1
  std::string Wartosc;  // Edit2
};

// The read-out for the map point (X, Y) on panel `panel` (1..4) showing map
// kind `rodzaj` (0 for none). Edit1 names the point as the numbering says:
// the coordinates, the 50 km cell (EMEP, CCE shifted by (35, 11)), or under
// "Admin." the unit of the window's division holding it; on the European map
// the country. Edit2 is the value under the pointer on the layer the panel
// shows (TQuadroDoc::WarstwaWidoczna), in every numbering: the unit's value
// on a map of units, the cell's value on a grid (on the 1 km grid only
// inside a cell), the country's on the European map; empty outside every
// unit or cell. Nothing in monitoring mode on the station picture (detail
// mode 5, or the overview's panel 3).
TOdczytPunktu WspOnMap(const TQuadroDoc& doc, int panel, int rodzaj, int trybSzczegolow, double X, double Y,
                       TUkladWsp uklad);

// ---------------------------------------------------------------- template

template <class F>
int TIndeksPunktow::Najblizszy(double x, double y, double granica, F&& kandydat) const {
  if (numery_.empty() || !(x == x) || !(y == y)) return 0;
  // The bucket of the point, possibly outside the grid.
  const double fx = (x - x0_) / szer_, fy = (y - y0_) / wys_;
  const double limit = 1e6;
  const long bx = long(std::floor(std::clamp(fx, -limit, limit)));
  const long by = long(std::floor(std::clamp(fy, -limit, limit)));
  int najlepszy = 0;
  double odleglosc = 0;
  // Rings before the first one that reaches the grid hold no bucket.
  long r0 = std::max({0L, -bx, bx - (nx_ - 1), -by, by - (ny_ - 1)});
  const long rMax = std::max({bx, nx_ - 1 - bx, by, ny_ - 1 - by, 0L});
  for (long r = r0; r <= rMax; ++r) {
    const long x1 = std::max(0L, bx - r), x2 = std::min(long(nx_ - 1), bx + r);
    const long y1 = std::max(0L, by - r), y2 = std::min(long(ny_ - 1), by + r);
    auto wiersz = [&](long j) {
      if (j < y1 || j > y2) return;
      for (long i = x1; i <= x2; ++i)
        przeszukajKubelek(int(j * nx_ + i), x, y, granica, najlepszy, odleglosc, kandydat);
    };
    auto kolumna = [&](long i) {
      if (i < x1 || i > x2) return;
      for (long j = std::max(y1, by - r + 1); j <= std::min(y2, by + r - 1); ++j)
        przeszukajKubelek(int(j * nx_ + i), x, y, granica, najlepszy, odleglosc, kandydat);
    };
    if (r == 0) {
      wiersz(by);
    } else {
      wiersz(by - r);
      wiersz(by + r);
      kolumna(bx - r);
      kolumna(bx + r);
    }
    // Every point outside rings 0..r is at least this far away.
    const double granicaPierscienia =
        std::min({x - (x0_ + double(bx - r) * szer_), x0_ + double(bx + r + 1) * szer_ - x,
                  2.0 * (y - (y0_ + double(by - r) * wys_)), 2.0 * (y0_ + double(by + r + 1) * wys_ - y)});
    if (najlepszy != 0 && odleglosc < granicaPierscienia) break;
    if (granica >= 0 && granicaPierscienia >= granica) break;
  }
  return najlepszy;
}

template <class F>
void TIndeksPunktow::WPromieniu(double x, double y, double granica, F&& f) const {
  if (numery_.empty() || !(granica > 0) || !std::isfinite(x) || !std::isfinite(y)) return;
  auto zakres = [](double a, double b, int n) {
    return std::pair<long, long>{long(std::clamp(std::floor(a), 0.0, double(n - 1))),
                                 long(std::clamp(std::floor(b), 0.0, double(n - 1)))};
  };
  const auto [i1, i2] = zakres((x - granica - x0_) / szer_, (x + granica - x0_) / szer_, nx_);
  const auto [j1, j2] = zakres((y - granica / 2 - y0_) / wys_, (y + granica / 2 - y0_) / wys_, ny_);
  for (long j = j1; j <= j2; ++j)
    for (long i = i1; i <= i2; ++i) {
      const size_t b = size_t(j) * size_t(nx_) + size_t(i);
      for (uint32_t e = poczatki_[b]; e < poczatki_[b + 1]; ++e) {
        const double d = OdlegloscGeo(x, y, wsp_[e].X, wsp_[e].Y);
        if (d < granica) f(int(numery_[e]), d);
      }
    }
}

bool TIndeksPunktow::przeszukajKubelek(int kubelek, double x, double y, double granica, int& najlepszy,
                                       double& odleglosc, const auto& kandydat) const {
  bool zmiana = false;
  for (uint32_t e = poczatki_[size_t(kubelek)]; e < poczatki_[size_t(kubelek) + 1]; ++e) {
    const TWspolrzedne& p = wsp_[e];
    const double d = OdlegloscGeo(x, y, p.X, p.Y);
    if (granica >= 0 && !(d < granica)) continue;
    const int n = numery_[e];
    if (najlepszy != 0 && (d > odleglosc || (d == odleglosc && n > najlepszy))) continue;
    if (!kandydat(n)) continue;
    najlepszy = n;
    odleglosc = d;
    zmiana = true;
  }
  return zmiana;
}

}  // namespace tervo
