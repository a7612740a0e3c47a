#pragma once
// The map selection of the browser's filter: the objects of the records that
// pass the filter become the selection of the map's selection group.
#include <vector>

namespace tervo {

class DbfTable;
class TQuadroDoc;

// PokolorujMapeWgFiltru: with `zaznacz`, the selection of map `mapa`'s group
// is replaced by the objects named in the first field of `rekordy` (the
// object number of a per-cell table, the representative object of an
// emitter summary; numbers below 1 are skipped), so a second or narrower
// filter selects exactly its records; without it, the selection is cleared.
// Returns the number of objects selected.
int PokolorujMapeWgFiltru(TQuadroDoc& doc, int mapa, const DbfTable& tabela, const std::vector<int>& rekordy,
                          bool zaznacz);

}  // namespace tervo
