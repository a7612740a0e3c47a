#pragma once
// The text form of a variant row's target: "EU:n", "PL:n", "WOJ:ID",
// "GMINA:ID_GMINY" or "ALL", without regard to case. Shared by the readers
// of the variants file and of the emission edit, and by the Python module.
#include <optional>
#include <string_view>

#include "model/warianty_emisji.h"

namespace tervo {

struct TCelWariantu {
  CelWariantu cel = CelWariantu::Wszystko;
  int id = 0;
};

// nullopt for a text of no such form (an ID must be 0..2147483647).
std::optional<TCelWariantu> CzytajCelWariantu(std::string_view tekst);

// The forms a target may take, for messages.
inline constexpr const char* FormyCeluWariantu = "EU:n, PL:n, WOJ:ID, GMINA:ID_GMINY albo ALL";

}  // namespace tervo
