#pragma once
// The objects of an MDL map as well-known binary (WKB, little-endian), the
// form GeoPandas and Shapely read: type 1 points, 3 lines, 5 polygons. Parts
// (runs between separators) become the members of a multi-geometry when
// there are several; a polygon part inside an odd number of the object's
// other parts is a hole of the innermost one around it (as MapInfo reads the
// parts of a region, the form the map export writes). A ring is closed when
// its last point is not its first. Parts too short for their kind (a line
// under 2 points, a ring under 3) are left out; an object with nothing left
// is empty (no bytes).
#include <string>
#include <vector>

#include "maps/mdl.h"

namespace tervo::skrypt {

std::vector<std::string> GeometriaWKB(const TMapa& mapa);

}  // namespace tervo::skrypt
