#pragma once
// The figures of a document's run in the form the batch program writes them
// (exceedance_summary.csv, the total row of deposition_by_emitter.csv) and
// the Python module returns them.
#include <string>
#include <utility>
#include <vector>

namespace tervo {

class TQuadroDoc;

// Name and value of each exceedance figure, in file order: the four sums of
// the critical loads once they exist (on the 50 km grid the sums of the
// cells' percentile values / 10000, as the window shows them, under names
// that say so), then, once exceedances exist, the protected and unprotected
// cell counts and the sums of the exceedances.
std::vector<std::pair<std::string, double>> PodsumowaniePrzekroczen(const TQuadroDoc& doc);

// The name of the total row of the deposition statistics in the files and
// tables the program writes for scripts: "Razem", whatever the language file
// says (the window takes its text 116).
std::string NazwaSumyStatDep();

}  // namespace tervo
