#pragma once
// The language of the interface: Polish (DATA\language.lng) or English
// (DATA\language_en.lng), both with the same numbering. The program, the
// batch, the converter and the data kit load the chosen one through here, so
// the language code means the same everywhere.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tervo {

enum class Jezyk { Polski, Angielski };

// "pl" or "en" (as typed after --lang); nullopt for anything else.
std::optional<Jezyk> JezykZKodu(std::string_view kod);
// "pl" or "en".
const char* KodJezyka(Jezyk jezyk);
// The language file of the language, relative to the program's folder.
const char* PlikJezyka(Jezyk jezyk);

// Loads the language file of `jezyk` (WczytajJezyk, shell/jezyki.h) and makes
// it the current language; returns the file's warnings. Throws tervo::Blad
// naming the file when it is missing; the current language stays as it was.
std::vector<std::string> WczytajJezykWybrany(Jezyk jezyk);
// The same for a code; an unknown code throws tervo::Blad naming it and the
// codes accepted, and nothing is loaded.
std::vector<std::string> WczytajJezykKodu(std::string_view kod);

// The refusal of a code that is no language, naming it: the same for the
// program and the command-line programs.
std::string NieznanyJezyk(std::string_view kod);

// The language loaded last (Polish before any is loaded).
Jezyk BiezacyJezyk();

}  // namespace tervo
