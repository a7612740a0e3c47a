#pragma once
// Consistency checks of a built geography: counts, ranges, links between the
// tables, names that survive Windows-1250. Throws tervo::Blad naming the first
// fault, so nothing inconsistent is ever written.
#include "geography.h"

namespace tervo::datagen {

void SprawdzGeografie(const Geografia& g);

}  // namespace tervo::datagen
