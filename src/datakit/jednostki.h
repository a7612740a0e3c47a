#pragma once
// Units of a kit's columns: the unit a kit declares for a column is
// converted to the unit the program computes in, or refused.
#include <optional>
#include <string>
#include <string_view>

namespace tervo::zestaw {

// The factor that turns values in `zadeklarowana` into values in `kanoniczna`
// (1 for the same unit), nullopt when the two do not convert. Units are
// "licznik" or "licznik na mianownik" ("mg S/m2/rok na kt/rok": deposition
// per emission); a mass of S or N per area converts to equivalents per area
// (and back) only for a column of that substance (`substancja` 'S' or 'N'),
// with the program's own factors (S: 1 mg/m2 = 0.625 eq/ha, N: 0.71428).
// "²", "³" and "ug" may stand for "2", "3" and "µg".
std::optional<double> MnoznikJednostki(std::string_view zadeklarowana, std::string_view kanoniczna, char substancja);

// The other units a column of unit `kanoniczna` accepts, for the README:
// "t/rok, Mg/rok"; of a unit per emission its numerators and denominators
// ("eq/ha/rok per emission; per t/rok").
std::string InneJednostki(std::string_view kanoniczna, char substancja);

}  // namespace tervo::zestaw
