#include "platform/csv.h"

#include <charconv>

namespace tervo {

std::string Liczba17(double x) {
  char b[64];
  const auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::general, 17);
  return std::string(b, r.ptr);
}

std::string PoleCsv(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string w = "\"";
  for (char c : s) {
    if (c == '"') w += '"';
    w += c;
  }
  return w + "\"";
}

}  // namespace tervo
