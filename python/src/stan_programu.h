#pragma once
// The program-wide state behind the module: the program directory with its
// texts, reference tables and map catalogue, loaded once under one lock on
// first use and again when another directory is asked for. Every call into
// the core holds the lock (Blokada): the core keeps program-wide tables that
// an opening or a calculation writes (the current scenario record, the
// transfer coefficients just read, the division list and current division,
// the regions of the information points, the critical-load input read last,
// the base-cation deposition of the soil model, the map catalogue), so two
// calculations never run in the core at once. The GIL is released first,
// so other Python threads go on meanwhile.
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "maps/katalog.h"

namespace tervo::skrypt {

// Messages of a call that stopped nothing; the binding turns them into
// Python warnings once it holds the GIL again.
using Ostrzezenia = std::vector<std::string>;

std::mutex& Blokada();

// A name a script gave that names nothing (a map kind, a layer): KeyError
// in Python. Wrong values are std::invalid_argument: ValueError.
struct BladKlucza : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The language file, a data name of the program directory: the program's
// own "DATA\language.lng" (nullopt), which may be absent (the texts are then
// empty), or a file named by configure(), which must exist. The texts are
// read again at the next call.
void UstawJezyk(const std::optional<std::string>& plik);
std::string PlikJezyka();

// With the lock held: makes `katalog` the program directory, reading its
// language file and reference tables when it is not the active one (or when
// the language file changed), and returns its map catalogue (one per
// directory, kept while the module lives, so documents of a directory used
// before keep their maps). A failure throws Blad listing every problem; the
// next call tries again.
TKatalogMap& Aktywuj(const std::filesystem::path& katalog, Ostrzezenia& ostrzezenia);
// A window number never used before in this process: it names the working
// emission table of a document (~n_EMIS.DBF in the private working directory).
int NowyNumerOkna();

}  // namespace tervo::skrypt
