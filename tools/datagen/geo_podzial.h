#pragma once
// Deterministic partitions of point sets: seeds placed by farthest-point
// sampling and a few Lloyd steps (k-means), then snapped to member points, so
// every part holds at least its own seed and the nearest-seed rule reproduces
// the parts exactly (the same rule as a Voronoi diagram of the seeds).
#include <cstdint>
#include <vector>

#include "geo_grid.h"

namespace tervo::datagen {

struct Podzial {
  std::vector<int> ziarnoPunktu;      // index of the seed for every input point
  std::vector<int> punktZiarna;       // the input point each seed was snapped to
};

// Splits pkt into k parts (1 <= k <= pkt.size()). preferowane (optional, same
// size as pkt) marks the points a seed may preferably be snapped to.
Podzial PodzielPunkty(const std::vector<PunktSiatki>& pkt, int k, const std::vector<uint8_t>& preferowane);

// Index of the seed nearest to p (the first of equals).
int NajblizszeZiarno(const std::vector<PunktSiatki>& ziarna, PunktSiatki p);

// Splits total over weights in proportion, each share at least 1 and at most
// its limit (largest remainder; ties to the lower index).
std::vector<int> RozdzielProporcjonalnie(int calosc, const std::vector<int>& wagi);

}  // namespace tervo::datagen
