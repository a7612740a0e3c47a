#pragma once
// Upper case of a UTF-8 name for the case-insensitive map-name lookups:
// ASCII letters and the Polish letters with diacritics.
#include <string>
#include <string_view>

namespace tervo {

std::string WielkieLitery(std::string_view tekst);

}  // namespace tervo
