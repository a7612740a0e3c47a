#pragma once
// A name as a typed search matches it: lower case, Polish letters without
// their marks ("Łódź" and "lodz" are the same), so a user finds a
// municipality however the name is typed.
#include <string>
#include <string_view>

namespace tervo {

std::string NazwaDoPorownania(std::string_view utf8);

}  // namespace tervo
