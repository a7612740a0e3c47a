#pragma once
// Difference maps of a comparison in a report or a map file: a map kind's
// layer coloured by its Δ or Δ% through a diverging legend (the window's, or
// LegendaRoznicy of mapwindow/legenda_roznicy.h where none is given).
#include <memory>
#include <span>

#include "maps/modkolor.h"
#include "mapwindow/legenda_roznicy.h"
#include "mapwindow/mapy_roznic.h"

namespace tervo {

class TMapsObj;

// A copy of `stos` whose layer `slot` holds `wartosci`, coloured by
// `legenda` (its legend too), with the whole extent of its layers.
std::shared_ptr<TMapsObj> StosWartosci(const TMapsObj& stos, int slot, std::span<const double> wartosci,
                                       const TModKolorVar& legenda);

}  // namespace tervo
