#pragma once
// The checks of a data set, the same for a kit being imported and for an
// installed DATA folder: every described table and map present with its
// columns and types; the values of each column within its rule (finite
// numbers, bounds, identifiers that are objects of their map, keys that
// number the records); tables as long as their maps; and the links between
// tables (the cells of each grid, the municipalities of the divisions and
// emission tables, the European regions of the scenarios, the division
// lists), the critical-load inputs and the coefficient years. Values far
// outside the delivered set's ranges are warnings, listed with their count.
#include "datakit/raport.h"
#include "datakit/zbior.h"

namespace tervo::zestaw {

void SprawdzZbior(const TZbior& zbior, TRaport& raport);

// Parts, for the tests and the reading of a kit.
void SprawdzTabele(const TZbior& zbior, const TTabelaDanych& t, TRaport& raport);
void SprawdzPowiazania(const TZbior& zbior, TRaport& raport);
void SprawdzLadunki(const TZbior& zbior, TRaport& raport);
void SprawdzScenariusze(const TZbior& zbior, TRaport& raport);
void SprawdzListy(const TZbior& zbior, TRaport& raport);

}  // namespace tervo::zestaw
