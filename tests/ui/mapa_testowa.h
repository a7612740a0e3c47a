#pragma once
// A small map built in memory for the drawing tests: each object given by its
// points, as they stand in an MDL file (separators included).
#include <string>
#include <vector>

#include "maps/katalog.h"

namespace tervo::test {

inline TMapa MapaTestowa(int typ, const std::vector<std::vector<TPunkt>>& obiekty, TZasieg z, std::string nazwa = {}) {
  TMapa m;
  m.Typ = typ;
  m.Zajety = true;
  m.Nazwa = std::move(nazwa);
  m.XMin = z.XMin;
  m.YMin = z.YMin;
  m.XMax = z.XMax;
  m.YMax = z.YMax;
  m.IleObiektow = double(obiekty.size());
  m.poczatek.push_back(0);
  for (const auto& o : obiekty) {
    m.punkty.insert(m.punkty.end(), o.begin(), o.end());
    m.poczatek.push_back(uint32_t(m.punkty.size()));
  }
  return m;
}

}  // namespace tervo::test
