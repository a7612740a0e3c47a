#pragma once
// The three operations of the data kit (tervo-dal-data): a program
// directory's data set out as a kit, a kit in as the program's data set
// (checked, then swapped in whole), and the checks of an installed set.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "datakit/raport.h"

namespace tervo::zestaw {

struct TWynik {
  TRaport raport;                 // errors refuse the operation; warnings are listed
  std::vector<std::string> opis;  // what was done, one line each
  bool Udany() const { return !raport.SaBledy(); }
};

// Writes `home`'s DATA and SCE/PL as a kit into `katalog`, which must not
// exist, be empty, or hold an earlier kit (which is replaced). The kit is
// written beside it and put in place once complete. A set without
// dataset.json gets a description to fill in before an import.
void Eksportuj(const std::filesystem::path& home, const std::filesystem::path& katalog, TWynik& w);

struct TOpcjeImportu {
  bool wymiana = true;            // false: the two-rename swap (tests)
  std::function<void()> poKroku;  // after every step of the swap (tests)
};
// Reads and checks the kit of `katalog`; only when no check found an error,
// writes a complete DATA (and SCE/PL when the kit brings scenarios; without
// them the installed scenarios are checked against the new data) beside
// `home`'s, carries the program files over from the installed DATA (or the
// program's own directory) and swaps them in (zestaw/zamiana.h): the
// installed folders become DATA.poprzednie and SCE/PL.poprzednie.
void Importuj(const std::filesystem::path& katalog, const std::filesystem::path& home, TWynik& w,
              const TOpcjeImportu& opcje = {});

// The checks of the set installed in `home`.
void Sprawdz(const std::filesystem::path& home, TWynik& w);

}  // namespace tervo::zestaw
