#pragma once
// The objects of a map's layer that carry the selection mark, for the tests
// of selecting on the map, by a click or by a table filter.
#include <string>
#include <vector>

#include "mapwindow/quadro_doc.h"
#include "mapwindow/zaznaczenie.h"

namespace tervo::test {

inline std::vector<int> ZaznaczoneObiekty(const TQuadroDoc& d, int k, const std::string& warstwa) {
  std::vector<int> n;
  const TMapsObj& m = d.Mapy[size_t(k)];
  const auto& kolory = m.Kolory(m.ZnajdzWarstwe(warstwa));
  for (size_t i = 0; i < kolory.size(); ++i)
    if (ZaznaczonyKolor(kolory[i].Brush)) n.push_back(int(i + 1));
  return n;
}

}  // namespace tervo::test
