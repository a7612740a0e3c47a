#pragma once
// The table of the unit statistics as a CSV file (the window copies and
// saves its spreadsheet form from the list as shown).
#include <string>

#include "model/stat_adm.h"

namespace tervo {

// CSV (UTF-8): emitter,name,domestic,value,unit,share_percent. The emitters
// in the list's order, each with one line per substance (SO2, NOx, NH3), the
// unit naming the substance as the column header does ("S [t/rok]");
// the share in percent of the substance's total, 0 when the total is 0.
std::string CsvStatAdm(const TWynikStatAdm& w);

}  // namespace tervo
