#pragma once
// The geometry of a map whose objects a table numbers, taken from a vector
// layer (GeoPackage, shapefile, MapInfo ... : any format OGR reads), its
// features in any order.
#include <filesystem>
#include <string>

#include "maps/mdl.h"

namespace tervo {

// Layer `warstwa` of `plik` (its only layer when empty) as a map of
// `obiektow` objects: the feature whose field `poleId` holds n is object n;
// a layer without the field gives its features in order, and must hold
// `obiektow` of them. Coordinates are converted to WGS 84 longitude /
// latitude (a layer without a coordinate system is taken as such when every
// coordinate is within ±180 / ±90, else refused). The parts of an object are
// divided by part separators; a polygon ring's closing point (equal to its
// first) is dropped, as MDL rings do not repeat it; a feature without
// geometry is an object without points. `typ` 1, 3 or 5 is the type the
// map must have; 0 takes the type of the features.
// Refused with tervo::Blad naming the file, the layer and the feature: an
// identifier that is not a whole number, outside 1..obiektow or given twice,
// an object no feature gives, a kind of geometry of another type or none an
// MDL map holds, a multipoint of several points, a point map's feature
// without a point, a coordinate that is not a finite number or equals an
// MDL marker, and what the vector reader refuses (maps/zrodlo_wektorowe.h).
TMapa CzytajMapeZWarstwy(const std::filesystem::path& plik, const std::string& warstwa, const std::string& poleId,
                         int obiektow, int typ);

}  // namespace tervo
