#pragma once
// tervo-dal-batch: opens a scenario as the desktop does, applies the options
// in the order a user would, and writes the maps and statistics as CSV.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tervo {
class TQuadroDoc;
}

namespace tervo::batch {

struct Opcje {
  std::string scenariusz;
  std::filesystem::path wyjscie;
  std::optional<std::string> siatkaCL;  // "EMEP_50" or "EMEP_01"
  std::optional<int> percentyl;         // 5, 25, 50, 75, 95
  bool krajowa = false;
  std::optional<int> jednostka;         // 0 mg, 1 mol
  std::optional<std::string> podzial;
  bool parametryCL = false;
  bool monitoring = false;
  bool wszystkieGminy = false;
  std::optional<std::filesystem::path> katalogDomowy;
};

// Thrown for wrong arguments (exit code 2).
struct BladArgumentow {
  std::string komunikat;
};

Opcje CzytajArgumenty(const std::vector<std::string>& argumenty);
const char* Uzycie();
// The note for a municipality scenario run without --all-municipalities.
const char* UwagaBezGmin();

// The options after the scenario is open; wrong combinations for the kind of
// scenario throw BladArgumentow.
void ZastosujOpcje(TQuadroDoc& doc, const Opcje& o);

// Writes every output file into `katalog` (which must exist).
void ZapiszWyniki(const TQuadroDoc& doc, const std::filesystem::path& katalog);

}  // namespace tervo::batch
