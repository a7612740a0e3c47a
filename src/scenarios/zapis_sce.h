#pragma once
// Writing a scenario: the checks of a save (name, author, description, the
// coefficient year the name chooses), the 3065-byte header, and the update of
// the scenario's emission table from the emitter summaries and the
// municipality emissions of a map window.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/stan_okna.h"
#include "scenarios/scenario_file.h"

namespace tervo {

class DbfTable;

// What a save writes: the scenario's name, author, description and kind.
struct TZapisScenariusza {
  std::string Nazwa;
  std::string Autor;
  std::string Opis;        // lines separated by "\r\n"
  uint8_t Rodzaj = 0;      // RodzajDoZapisu
  // Called after each step (1 table, 2 legend file, 3 header written to their
  // temporary files, 4 synced, 5 table, 6 legend file, 7 header renamed).
  std::function<void(int krok)> PoKroku;
};

inline constexpr size_t MaksDlugoscAutora = 49;
inline constexpr size_t MaksDlugoscOpisu = 2999;

// The message refusing a scenario name (empty when the name is good): letters
// (Polish ones included), digits, blank, "_", "-" and "." only, not empty and
// not only dots or blanks, not starting with a dot.
std::string SprawdzNazweScenariusza(std::string_view nazwa);
// The message refusing an author longer than 49 or a description longer than
// 2999 characters (the header has no room for more); empty when both fit.
// Characters outside Windows-1250 are refused too, since the header cannot
// hold them.
std::string SprawdzAutoraIOpis(std::string_view autor, std::string_view opis);
// The existing scenario file whose name equals `nazwa` without regard to
// case (empty when none): the existence test of the save.
std::string IstniejacyScenariusz(const std::string& nazwa);

// The header bytes of a scenario: "SCE", the date "YY-MM-DD", the author
// block, the three random bytes around the kind, the description block.
// Texts are UTF-8 here, Windows-1250 in the file; `losowe` seeds the random
// bytes. Texts that do not fit are refused by SprawdzAutoraIOpis first.
std::string NaglowekSce(std::string_view data, std::string_view autor, uint8_t rodzaj, std::string_view opis,
                        unsigned losowe);
// The seed of the random bytes of a scenario's header made from its name,
// so a header written again for the same scenario has the same bytes.
unsigned ZiarnoNaglowkaSce(std::string_view nazwa);
// Today's date as "YY-MM-DD".
std::string DzisiejszaDataSce();

// The emitter summary rows, emitter 0..10, substances SO2, NOx, NH3.
using TSumyEmitorow = std::array<std::array<double, 3>, 11>;
// Reads a summary table of UtworzBaze (modes 2 and 3, built without a
// selection): row e + 1 is emitter e. A table without the 11 rows throws.
TSumyEmitorow CzytajZestawienieEmitorow(const std::filesystem::path& plik);

// ZapiszBazyEMEP / ZapiszBazyADM on the scenario's emission table, opened
// for writing: each of records 1..11 takes the sums of the emitter its
// ID_REG_PL / ID_REG_EU names (0 for the rest of Poland or Europe), not of
// its position. A record without such a field, an emitter number outside
// 0..10 or one named twice throws Blad naming the table and record, before
// anything is written.
void ZapiszEmisjePL(DbfTable& tabela, const TSumyEmitorow& pl);
void ZapiszEmisjeEU(DbfTable& tabela, const TSumyEmitorow& eu);
// The municipality emissions: the table `zrodlo` (the window's working copy)
// written anew as `cel` with every field and record it has, element i of
// `gminy` into record i + 1: SO2, NOX, NH3 and the mark in the logical field
// OBLICZ, which is added when the table has none. Emission fields holding a
// fraction become N 20 with the fewest decimals that give every value back
// exactly (at most what the width leaves, 15). A table with fewer records
// than elements throws before anything is written.
void ZapiszTabeleGmin(const std::filesystem::path& zrodlo, const std::filesystem::path& cel, const TTabOfEmisGmin& gminy);
// The decimals (0..15) with which every value reads back as itself in a
// numeric field of width 20, or the most the width leaves when none does.
int MiejscaDziesietne(const std::vector<double>& wartosci);

}  // namespace tervo
