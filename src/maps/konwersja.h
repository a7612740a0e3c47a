#pragma once
// Map conversions between MDL and the formats of other tools, chosen by the
// file extensions: any vector format OGR reads to .mdl, .mdl to .mif (with
// its .mid).
#include <filesystem>
#include <string>

namespace tervo {

struct TWynikImportu;

// What an import wrote, for the user: the first line a summary ("Zapisano
// mapę wieloboków X.MDL: 3 obiekty; tabela X.DBF."), then one line per
// remark of the import.
std::string OpisImportu(const TWynikImportu& w, const std::filesystem::path& mdl);

enum class TKonwersja { Nieznana, ImportDoMDL, MDLNaMapInfo };
// The conversion chosen by the extensions (without regard to case): a
// target .mdl imports any source but an MDL map, a source .mdl with a
// target .mif exports.
TKonwersja RodzajKonwersji(const std::filesystem::path& wejscie, const std::filesystem::path& wyjscie);
// Runs it (`warstwa`: the layer of a source with several); returns what was
// written (OpisImportu for an import). Throws tervo::Blad.
std::string Konwertuj(const std::filesystem::path& wejscie, const std::filesystem::path& wyjscie,
                      const std::string& warstwa = {});

}  // namespace tervo
