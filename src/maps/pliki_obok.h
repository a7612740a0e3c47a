#pragma once
// The files that go with a map file: its table ("X.MDL" -> "X.DBF"), the
// .mid of a .mif, the .shx and .dbf of a shapefile.
#include <filesystem>
#include <string_view>

namespace tervo {

// `p` with the extension `ext` (without the dot), lower-case when p's own
// extension is all lower-case, upper-case otherwise: "X.MDL" -> "X.DBF",
// "x.mif" -> "x.mid".
std::filesystem::path PlikObok(const std::filesystem::path& p, std::string_view ext);
// The table of the map file `mdl`: "X.MDL" -> "X.DBF".
inline std::filesystem::path TabelaMapy(const std::filesystem::path& mdl) { return PlikObok(mdl, "dbf"); }
// An existing file of that name with the extension in any case ("x.DBF" for
// "x.dbf"); empty when there is none.
std::filesystem::path IstniejacyPlikObok(const std::filesystem::path& p, std::string_view ext);
// The extension of `p` in lower case, with its dot (".shp").
std::string RozszerzenieMalymi(const std::filesystem::path& p);

}  // namespace tervo
