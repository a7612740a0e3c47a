#pragma once
// The base of variant sweeps and the targets of variant rows, taken from an
// opened window document.
#include "model/warianty_emisji.h"

namespace tervo {

class TQuadroDoc;

// The document's emissions, deposition range, critical loads and grid after
// the window's chain has run (critical loads chosen), with the voivodeships
// of DATA\WOJEW.DBF for a municipality scenario. The base refers to the
// document's TabOfCL, so the document must outlive the variants' run.
TBazaWariantow BazaWariantow(const TQuadroDoc& doc);
// What variant rows may name in the document's scenario (no critical loads needed).
TCeleWariantow CeleWariantow(const TQuadroDoc& doc);

}  // namespace tervo
