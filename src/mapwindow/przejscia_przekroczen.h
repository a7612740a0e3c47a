#pragma once
// The transition map of a comparison for the exceedance interpretation
// (kind 18): every 1 km critical-load cell classed by whether its acidity
// exceedance EX(AC) > 0 in the reference and in the scenario ("przestaje być
// przekroczony", "staje się przekroczony", "bez zmian (przekroczony)", "bez
// zmian (chroniony)"), the area of each class, and per 50 km cell or per unit
// of the scenario's division the area in each class, given to units as the
// comparison's indicators give critical-load areas.
#include <array>
#include <vector>

#include "mapwindow/legenda_roznicy.h"

namespace tervo {

class TQuadroDoc;

using TPolaPrzejsc = std::array<double, IlePrzejsc>;  // km2 in Przestaje, StajeSie, NadalPrzekroczony, NadalChroniony

// The transition of one cell from the reference's EX(AC) to the scenario's;
// 0 where either has no data.
int KodPrzejscia(double exScenariusza, double exOdniesienia);

// The code an object holding `pole` km2 in each transition shows: the change
// (stopping or becoming exceeded) with the larger area where any area
// changes, else the unchanged state with the larger area (ties: the earlier
// code); 0 for an object without critical-load area.
int KodPrzewazajacy(const TPolaPrzejsc& pole);

struct TPrzejsciaPrzekroczen {
  // Per 1 km cell (element i − 1 for cell i): its code, NoDataValue without data in both.
  std::vector<double> Komorki;
  // The area in each transition over every cell, km2 (1 km2 a cell).
  TPolaPrzejsc Pole{};
};

// The transitions of documents a (scenario) and b (reference) that match;
// empty where either has no exceedances.
TPrzejsciaPrzekroczen PrzejsciaKomorek(const TQuadroDoc& a, const TQuadroDoc& b);

// Per object of a map (0-based): the area in each transition and the code shown.
struct TPrzejsciaObiektow {
  std::vector<TPolaPrzejsc> Pole;
  std::vector<double> Kod;  // KodPrzewazajacy, NoDataValue for an object without critical-load area
};

// Per 50 km cell (`ile50` objects): the 1 km cells it holds (TabOfID50).
TPrzejsciaObiektow PrzejsciaKomorek50(const TPrzejsciaPrzekroczen& p, int ile50);
// Per unit of a's division: on the 1 km grid the unit's 1 km cells (adm2cl),
// on the 50 km grid the part of each 50 km cell's areas that the unit's
// shared area is of the cell's area in the division.
TPrzejsciaObiektow PrzejsciaJednostek(const TPrzejsciaPrzekroczen& p, const TQuadroDoc& a);

}  // namespace tervo
