#pragma once
// The computing half of the comparison's read-out: the object of a map kind
// under a map point (the top visible value layer holding the point: a unit of
// the division over the grid, a 1 km cell with critical loads, a 50 km cell,
// a country) and what the difference map holds for it.
#include <string>

#include "mapwindow/mapy_roznic.h"

namespace tervo {

class TQuadroDoc;

struct TObiektMapy {
  int Warstwa = 0;  // slot of the layer, 0 when no object holds the point
  int Obiekt = 0;   // 1-based
};

// The object of map kind m of document `doc` drawn under (X, Y): the value
// layers are tried from the top slot down, each visible polygon layer by its
// objects' polygons, the 1 km grid by its cells with critical loads.
TObiektMapy ObiektPodPunktem(const TQuadroDoc& doc, int m, double X, double Y);

struct TWskazanieRoznicy {
  TObiektMapy Obiekt;
  TOdczytRoznicy Odczyt;
  std::string Jednostka;  // the map's unit ("[mg/m2/rok]"), empty when none is stated
};

// The read-out of the difference map of kind m (mode t) at (X, Y).
TWskazanieRoznicy WskazanieRoznicy(TMapyRoznic& mapy, const TQuadroDoc& doc, int m, double X, double Y,
                                   TTrybRoznicy t);

}  // namespace tervo
