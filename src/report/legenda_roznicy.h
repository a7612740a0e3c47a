#pragma once
// Difference maps of a comparison: a map kind's layer coloured by its Δ or
// Δ% through a diverging legend. The window's comparison mode brings its own
// legend; LegendaRoznicy is the one used where none is given (the batch
// program's report): nine classes symmetric about 0 in steps of a round
// number, decreases in blue, increases in red, "no change" white.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "maps/modkolor.h"

namespace tervo {

class TMapsObj;

enum class TTrybRoznicy { Delta, Procent };  // Δ = A − B, Δ% = 100·(A − B)/B

TModKolorVar LegendaRoznicy(std::span<const double> wartosci, const std::string& jednostka);
// The labels of a legend of any ascending bounds, below zero included:
// "≤ b1", "b1 – b2", ..., "> b(n-1)", each with its description in brackets.
std::vector<std::string> EtykietyRoznicy(const TModKolorVar& legenda);

// A copy of `stos` whose layer `slot` holds `wartosci`, coloured by
// `legenda` (its legend too), with the whole extent of its layers.
std::shared_ptr<TMapsObj> StosWartosci(const TMapsObj& stos, int slot, std::span<const double> wartosci,
                                       const TModKolorVar& legenda);

}  // namespace tervo
