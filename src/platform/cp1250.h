#pragma once
// Windows-1250 <-> UTF-8 at the file boundary; inside the program texts are UTF-8.
#include <string>
#include <string_view>

namespace tervo {

std::string cp1250ToUtf8(std::string_view bytes);
// Characters that Windows-1250 cannot hold become '?'.
std::string utf8ToCp1250(std::string_view text);
// Whether the bytes are well-formed UTF-8 (plain ASCII is).
bool jestUtf8(std::string_view bytes);

}  // namespace tervo
