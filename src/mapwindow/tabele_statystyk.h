#pragma once
// The deposition and exceedance statistics of a window as the CSV files the
// batch writes (machine headers, ".", scripts read them); the statistics
// window saves the same files in their plain form.
#include <string>

namespace tervo {

class TQuadroDoc;

// deposition_by_emitter.csv: part,emitter,name,S_kt,N_kt and the total row.
std::string CsvDepozycjiEmitorow(const TQuadroDoc& doc);
// exceedance_summary.csv: name,value (critical-load sums, then the
// exceedance counters and sums, as far as they exist).
std::string CsvPrzekroczen(const TQuadroDoc& doc);

}  // namespace tervo
