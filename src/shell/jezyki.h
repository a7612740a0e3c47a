#pragma once
// Numbered interface texts from the language file "DATA\language.lng".
#include <string>
#include <string_view>
#include <vector>

namespace tervo {

inline constexpr int MaksTekstow = 1000;

// Reads the language file into the text table. Returns warnings (e.g. more
// than 1000 texts: the rest ignored, naming the file). Throws tervo::Blad when
// the file is missing or unreadable.
std::vector<std::string> WczytajJezyk(std::string_view nazwaPliku = "DATA\\language.lng");
// Text number n (1..1000), UTF-8; empty when the file has no such line.
const std::string& Tekst(int n);
void ZwolnijJezyk();

}  // namespace tervo
