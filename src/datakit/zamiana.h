#pragma once
// Installed data replaced in one step. The new folder is made complete
// beside its target first; then a journal in the program directory names
// the swap, the target and its new folder change places (renameat2 with
// RENAME_EXCHANGE where the file system has it, two renames otherwise) and
// the old content becomes <target>.poprzednie (the older one of that name
// goes). Whoever comes next (the data kit, the batch, the desktop) finds a
// journal left by a process that was killed and completes the swap it
// names, so the target is always wholly old or wholly new.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tervo::zestaw {

struct TZamiana {
  std::filesystem::path cel;   // "HOME/DATA"
  std::filesystem::path nowy;  // its complete new version in the same folder
};

inline constexpr const char* PlikDziennikaZamiany = ".tervo-dal-data.zamiana";
inline constexpr const char* PrzyrostekPoprzednich = ".poprzednie";

// Swaps every pair under the lock of `home`. `wymiana` false takes the two
// renames even where RENAME_EXCHANGE works (the tests of both ways);
// `poKroku` runs after every step that changed the disk. Throws Blad naming
// the folder that could not be renamed; the journal then stays and the next
// DokonczZamiane completes the swap.
void ZamienKatalogi(const std::filesystem::path& home, const std::vector<TZamiana>& zamiany, bool wymiana = true,
                    const std::function<void()>& poKroku = {});

// Completes a swap whose journal `home` holds (after a process was killed in
// its middle) and returns what it did, one line per folder; nothing without
// a journal. Cheap when there is none (one stat). A failure throws Blad.
std::vector<std::string> DokonczZamiane(const std::filesystem::path& home);

// What killed imports left beside the installed folders and no process
// holds any more: new folders never swapped in, old content not yet
// removed, journal marks. (The journal itself is DokonczZamiane's.)
void UsunPozostalosciZamiany(const std::filesystem::path& home);

// A fresh folder beside `cel` for its new version ("HOME/.DATA.nowe-XXXXXX"),
// locked by this process while it lives.
std::filesystem::path NowyKatalogObok(const std::filesystem::path& cel);

}  // namespace tervo::zestaw
