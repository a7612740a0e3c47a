#pragma once
// The table of the unit statistics as text: tab-separated for pasting into
// a spreadsheet, and as a CSV file.
#include <string>

#include "model/stat_adm.h"

namespace tervo {

// The list as shown: a header line, each row and the total item, the cells
// tab-separated, each line ending in "\n".
std::string TekstTabeliStatAdm(const TWynikStatAdm& w);

// CSV (UTF-8): emitter,name,domestic,value,unit,share_percent. The emitters
// in the list's order, each with one line per substance (SO2, NOx, NH3), the
// unit naming the substance as the column header does ("SO2 [ton/rok]");
// the share in percent of the substance's total, 0 when the total is 0.
std::string CsvStatAdm(const TWynikStatAdm& w);

}  // namespace tervo
