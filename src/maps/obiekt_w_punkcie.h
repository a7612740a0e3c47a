#pragma once
// Which object of a polygon map holds a map point: the even-odd test over an
// object's parts, and an index of the objects' extents that leaves a handful
// of candidates to test, so a lookup over the 2,477 municipalities takes
// about a microsecond.
#include <cstdint>
#include <vector>

#include "maps/mdl.h"

namespace tervo {

// True when (X, Y) lies inside object `obiekt` (1-based) of a polygon map:
// even-odd over all its parts, each closed back to its first point.
bool PunktWObiekcie(const TMapa& mapa, int obiekt, double X, double Y);

class TIndeksObiektow {
public:
  // The index of `mapa` as it stands (rebuilt by the cache below when the map changes).
  void Buduj(const TMapa& mapa);
  // The lowest-numbered object of `mapa` holding (X, Y); 0 when none does
  // (outside every unit, or between them).
  int ObiektWPunkcie(const TMapa& mapa, double X, double Y) const;

private:
  struct TProstokatObiektu {
    double x0, y0, x1, y1;
  };
  std::vector<TProstokatObiektu> prostokaty_;  // [object - 1]
  double x0_ = 0, y0_ = 0, szer_ = 1, wys_ = 1;
  int nx_ = 0, ny_ = 0;
  std::vector<uint32_t> poczatki_;  // bucket b holds objects_[poczatki_[b] .. poczatki_[b+1])
  std::vector<int32_t> obiekty_;
};

// ObiektWPunkcie through an index of the map built at its first lookup and
// again when the map's points change (a catalogue entry read anew).
int ObiektMapyWPunkcie(const TMapa& mapa, double X, double Y);

}  // namespace tervo
