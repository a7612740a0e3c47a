#pragma once
// Map conversions between MDL and the formats of other tools, chosen by the
// file extensions: .shp or .mif to .mdl, .mdl to .mif (with its .mid).
#include <filesystem>
#include <string>
#include <string_view>

namespace tervo {

struct TWynikImportu {
  int typ = 0;          // map type written: 1, 3 or 5
  int obiekty = 0;      // objects written
  int puste = 0;        // objects written without points (null shapes, MapInfo "none")
  bool tabela = false;  // a table was written beside the map
};

// `p` with the extension `ext` (without the dot), lower-case when p's own
// extension is all lower-case, upper-case otherwise: "X.MDL" -> "X.DBF",
// "x.mif" -> "x.mid".
std::filesystem::path PlikObok(const std::filesystem::path& p, std::string_view ext);
// The table of the map file `mdl`: "X.MDL" -> "X.DBF".
inline std::filesystem::path TabelaMapy(const std::filesystem::path& mdl) { return PlikObok(mdl, "dbf"); }
// An existing file of that name with the extension in any case ("x.DBF" for
// "x.dbf"); empty when there is none.
std::filesystem::path IstniejacyPlikObok(const std::filesystem::path& p, std::string_view ext);

enum class TKonwersja { Nieznana, ShapefileNaMDL, MapInfoNaMDL, MDLNaMapInfo };
// The conversion chosen by the extensions (without regard to case).
TKonwersja RodzajKonwersji(const std::filesystem::path& wejscie, const std::filesystem::path& wyjscie);
// Runs it; returns a line that says what was written. Throws tervo::Blad.
std::string Konwertuj(const std::filesystem::path& wejscie, const std::filesystem::path& wyjscie);

}  // namespace tervo
