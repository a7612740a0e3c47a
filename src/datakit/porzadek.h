#pragma once
// The rows of a kit put in the order the program reads records in: a
// table numbered by the objects of a map by its key, a scenario's
// municipality emissions by municipality (joined by their codes where the
// rows give them), its emitters and regions by emitter.
#include "datakit/raport.h"
#include "datakit/zbior.h"

namespace tervo::zestaw {

// The rows of `t` by its key column, whose values must be the objects
// 1..obiektow each once: a value that is not one, given twice, and objects
// without a row are errors of the report (the table then keeps its order).
bool UporzadkujWedlugKlucza(TTabelaDanych& t, int obiektow, TRaport& raport);

// A municipality scenario's Polish part: each row is the municipality its
// TERYT code names on the municipality map (DATA/PL/GMINY, column TERYT;
// 0000000 the rest of Poland) or its ID_GMINY; the rows go into municipality
// order, with ID_GMINY filled in, and a municipality of the map without a
// row gets one with no emission (a warning names them). A grid scenario's
// emitters and both kinds' European regions go into the order 1..10, then
// the rest (0).
void UporzadkujScenariusz(TScenariuszDanych& s, const TZbior& zbior, TRaport& raport);

}  // namespace tervo::zestaw
