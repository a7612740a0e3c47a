#pragma once
// The rules of the legend editor (TModKolor) on a working copy of a legend:
// what the grid shows for each range, the range count typed, the labels
// typed, and taking the edited grid over on "OK".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maps/modkolor.h"

namespace tervo {

// Whether the value cell of row r can be edited: every row but the first of
// an exceedance legend, whose class holds the values not exceeded (up to 0).
bool WartoscEdytowalna(const TModKolorVar& legenda, int r);

// The range count typed: a whole number 0..250; nullopt for anything else.
std::optional<int> LiczbaZakresow(std::string_view tekst);
// A label as kept: without leading and trailing blanks. Labels with control
// characters (line breaks, tabs) are refused where they are typed.
std::string OczyszczonyOpis(std::string_view tekst);
bool DozwolonyOpis(std::string_view tekst);

struct TWierszZakresu {
  std::string Wartosc, Opis;  // the cells of one grid row
};

// "OK": the titles, the count, the bounds and labels of rows 1..count and the
// out-of-range colour into `legenda` (colours of the ranges are set by the
// colour dialog, not here). Bounds are read with a comma or a point; a
// bound or label taken over unedited keeps its value exactly, and a cell
// that cannot be edited keeps the bound it has. A count that is not 0..250, fewer rows than the
// count, a bound that is not a number or not above the bound before it, a
// label with a control character: Blad with a Polish message naming the
// field or the row, and `legenda` unchanged.
void ZatwierdzLegende(TModKolorVar& legenda, const std::string& tytul1, const std::string& tytul2,
                      std::string_view ilosc, const std::vector<TWierszZakresu>& wiersze, int32_t kolorPozaZakresem);

}  // namespace tervo
