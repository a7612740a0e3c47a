#pragma once
// Saving the scenario of a map window under a name in "SCE\PL\": the header,
// the emission table (the window's working copy with the current emissions
// written in) and the legend file. The three files are written to unique
// temporary names in "SCE\PL\", synced to disk and then renamed into place,
// the header last, so a save stopped at any moment leaves each file wholly
// old or wholly new and the scenario opens.
#include <string>

#include "scenarios/zapis_sce.h"

namespace tervo {

class TQuadroDoc;

// Throws Blad with a Polish message naming the file or the refused entry;
// the scenario's files are then as they were.
void ZapiszScenariusz(const TQuadroDoc& doc, const TZapisScenariusza& z);

}  // namespace tervo
