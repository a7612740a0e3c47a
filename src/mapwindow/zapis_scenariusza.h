#pragma once
// Saving the scenario of a map window under a name in "SCE\PL\": the header,
// the emission table (the window's working copy with the current emissions
// written in) and the legend file. The three files are written to unique
// temporary names in "SCE\PL\", synced to disk and then renamed into place,
// the header last, so a save stopped at any moment leaves each file wholly
// old or wholly new and the scenario opens.
#include <functional>
#include <string>

#include "scenarios/scenario_file.h"

namespace tervo {

class TQuadroDoc;

struct TZapisScenariusza {
  std::string Nazwa;
  std::string Autor;
  std::string Opis;        // lines separated by "\r\n"
  uint8_t Rodzaj = 0;      // RodzajDoZapisu
  // Called after each step (1 table, 2 legend file, 3 header written to their
  // temporary files, 4 synced, 5 table, 6 legend file, 7 header renamed).
  std::function<void(int krok)> PoKroku;
};

// Throws Blad with a Polish message naming the file or the refused entry;
// the scenario's files are then as they were.
void ZapiszScenariusz(const TQuadroDoc& doc, const TZapisScenariusza& z);

// The existing scenario file whose name equals `nazwa` without regard to
// case (empty when none): the existence test of the save.
std::string IstniejacyScenariusz(const std::string& nazwa);

}  // namespace tervo
