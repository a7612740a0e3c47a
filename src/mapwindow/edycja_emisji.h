#pragma once
// A scripted "what if" on a document's emissions: rows of the variant form
// (target and factors for SO2, NOx, NH3) applied before a run, so that the
// run gives the figures a sweep computes for the same rows.
#include <string>

#include "model/warianty_emisji.h"

namespace tervo {

class TQuadroDoc;

// Checks every row against the document's scenario (TCeleWariantow::Sprawdz,
// a Blad naming `plik` and the row, nothing changed), then multiplies: the
// municipalities of a municipality scenario through TQuadroDoc::CzynnikiGmin,
// the Polish cells of a grid scenario and the European regions in their
// emission maps; then recomputes the chain (PrzeliczEmisje with a division
// or in a municipality scenario, else ChangeDep).
void EdytujEmisje(TQuadroDoc& doc, const TWariant& zmiany, const std::string& plik);

}  // namespace tervo
