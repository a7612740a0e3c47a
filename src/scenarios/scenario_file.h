#pragma once
// Scenario files "SCE\PL\<name>.SCE": the header record of a scenario, and the
// byte copy that moves emission tables between the scenario directory and a
// map window's working table.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/pliki.h"  // KopiujPlik

namespace tervo {

// The scenario record. Kinds 0 and 1 are grid scenarios (50 km emitters),
// kinds 2 and 3 municipality scenarios; 1 and 2 are the official marks.
struct TRecSce {
  uint8_t RodzajSce = 0;
  std::string AutorSce;
  std::string OpisSce;   // lines separated by "\r\n"
  std::string DataSce;   // "YY-MM-DD"
  std::string NazwaScenariusza;
};

inline constexpr int RozmiarPlikuSce = 3065;

// The header's date "YY-MM-DD" as the windows show it, with four digits of
// the year: 70..99 are 1970..1999, 00..69 are 2000..2069 ("98-09-01" ->
// "1998-09-01"). A text of another shape is returned as it is.
std::string DataCzterocyfrowa(std::string_view dataSce);

// The scenario last read or being opened (program-wide).
TRecSce& BiezacyScenariusz();

bool CzyScenariuszGminny(const TRecSce& sce);  // kind 2 or 3

// The kind the next save writes (set by the scenario dialog); 0 at start.
uint8_t& RodzajDoZapisu();
// The kind a save writes for a window of kind `rodzajOkna`: 0 or 3, or with
// the official mark 1 or 2.
uint8_t RodzajZapisu(uint8_t rodzajOkna, bool oficjalny);

// Data names of the three files of scenario `nazwa`.
std::string NazwaPlikuSce(std::string_view nazwa);       // "SCE\PL\<n>.SCE"
std::string NazwaTabeliEmisjiSce(std::string_view nazwa); // "SCE\PL\<n>.dbf"
std::string NazwaPlikuLegendSce(std::string_view nazwa);  // "SCE\PL\<n>.LEG"

// Reads the header of a scenario file into `sce`: name := nazwa; a missing
// file clears name, author, date and description (the kind stays); a kind
// byte outside 0..3 leaves the kind as it was. A file shorter than 3065 bytes
// or unreadable throws tervo::Blad naming it, and `sce` is left unchanged.
void CzytajNaglowekSce(const std::filesystem::path& plik, std::string_view nazwa, TRecSce& sce);
// The same on BiezacyScenariusz with the file of `nazwa` in "SCE\PL\".
void CzytajNaglowekSce(std::string_view nazwa);
// The header of a scenario to be opened, or listed for opening: as
// CzytajNaglowekSce, but a missing file, or a kind byte that names no kind
// 0..3, throws Blad naming the file. The kind decides how the emission table
// is read, so a damaged byte must not get as far as blaming the table.
TRecSce CzytajNaglowekDoOtwarcia(const std::filesystem::path& plik, std::string_view nazwa);

}  // namespace tervo
