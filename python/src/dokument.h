#pragma once
// A scenario opened into a document of the core, the emission edits a
// script makes on it, and the options of a calculation, applied in the
// order the batch program applies them, so every figure equals the batch's.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "mapwindow/quadro_doc.h"
#include "model/warianty_emisji.h"
#include "stan_programu.h"

namespace tervo::skrypt {

// A document with its working emission table, removed with it.
struct TDokument {
  std::unique_ptr<TQuadroDoc> doc;
  std::filesystem::path katalog;  // the program directory it was opened in
  std::filesystem::path plikRoboczy;
  TDokument() = default;
  TDokument(const TDokument&) = delete;
  TDokument& operator=(const TDokument&) = delete;
  ~TDokument();
};

// With the lock held: opens scenario `nazwa` of program directory `katalog`
// as the batch program does (the negative emissions of its table and the
// warnings of its legend file go to `ostrzezenia`).
std::unique_ptr<TDokument> OtworzDokument(const std::string& nazwa, const std::filesystem::path& katalog,
                                          Ostrzezenia& ostrzezenia);

// One edit of a script, kept so that every calculation replays the edits on
// a freshly opened document.
struct TEdycja {
  enum class Rodzaj { Skaluj, Ustaw, Zaznacz, ZaznaczWszystkie };
  Rodzaj rodzaj = Rodzaj::Skaluj;
  TWariant zmiany;             // Skaluj: the rows, as those of --edit
  std::vector<size_t> gminy;   // Ustaw, Zaznacz: positions in EmisjaGmin
  // Ustaw: the new SO2, NOx, NH3 of each municipality (nullopt: kept).
  std::array<std::vector<std::optional<int32_t>>, 3> wartosci;
  bool znak = true;            // Zaznacz: the "Oblicz" mark given
};

// Applies an edit to the document's emissions. Scaling multiplies as --edit
// does and recalculates; a new emission of a municipality replaces its value
// and drops the factors of earlier scaling of that substance on it (the value
// set is the one computed with); marks change only the marks. After edits of
// values or marks, Przelicz recalculates the document.
void Zastosuj(TQuadroDoc& doc, const TEdycja& e);
// True when the edit changes values or marks without recalculating.
bool CzekaNaPrzeliczenie(const TEdycja& e);
void Przelicz(TQuadroDoc& doc);

// With the lock held: opens the scenario, replays the edits and applies the
// options of a batch run (those of compute() and sweep(); the output,
// variants and comparison fields are not read) in the batch program's order.
// A division that the scenario cannot take throws std::invalid_argument
// naming the argument.
std::unique_ptr<TDokument> Licz(const std::string& nazwa, const std::filesystem::path& katalog,
                                const std::vector<TEdycja>& edycje, const batch::Opcje& o, Ostrzezenia& ostrzezenia);

}  // namespace tervo::skrypt
