#pragma once
// The language files "DATA\language.lng" (Polish) and "DATA\language_en.lng"
// (English): the numbered interface texts, kept as UTF-8 in
// data-src/language/language_pl.txt and language_en.txt and delivered in
// Windows-1250 with CR LF line ends.
#include <filesystem>
#include <string>
#include <string_view>

namespace tervo::datagen {

struct PlikJezykaDanych {
  const char* zrodlo;  // under data-src/language
  const char* wynik;   // under DATA
};
inline constexpr PlikJezykaDanych PlikiJezykow[] = {{"language_pl.txt", "language.lng"},
                                                     {"language_en.txt", "language_en.lng"}};

// The source file under the data-source directory.
std::filesystem::path plikJezykaZrodlowy(const std::filesystem::path& dataSrcDir,
                                         std::string_view zrodlo = PlikiJezykow[0].zrodlo);

// The delivered bytes of the file. A missing or unreadable source, or a
// character that Windows-1250 cannot hold, throws tervo::Blad naming the file.
std::string zbudujPlikJezyka(const std::filesystem::path& dataSrcDir,
                             std::string_view zrodlo = PlikiJezykow[0].zrodlo);

// The numbered lines of a delivered file (every line but the '#' comments).
int liczbaTekstow(std::string_view bajty);

// Writes every language file. Files whose count of numbered lines differs
// from the Polish one throw tervo::Blad naming both: the same number must be
// the same text in every language.
void zapiszPlikiJezykow(const std::filesystem::path& dataSrcDir, const std::filesystem::path& katalogData);

}  // namespace tervo::datagen
