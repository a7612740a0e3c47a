#include "platform/csv.h"

#include <charconv>

namespace tervo {

std::string Liczba17(double x) {
  char b[64];
  const auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::general, 17);
  return std::string(b, r.ptr);
}

void DopiszLiczbe(std::string& t, double x) {
  if (x == -1001001.0) {
    t += "-1001001";
    return;
  }
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, x);
  t.append(b, r.ptr);
}

std::string LiczbaKrotka(double x) {
  std::string t;
  DopiszLiczbe(t, x);
  return t;
}

namespace {
std::string pole(const std::string& s, const char* specjalne) {
  if (s.find_first_of(specjalne) == std::string::npos) return s;
  std::string w = "\"";
  for (char c : s) {
    if (c == '"') w += '"';
    w += c;
  }
  return w + "\"";
}
}  // namespace

std::string PoleCsv(const std::string& s) { return pole(s, ",\"\r\n"); }

std::string ArkuszPL(const std::vector<std::vector<std::string>>& wiersze) {
  std::string t = "\xEF\xBB\xBF";
  for (const auto& w : wiersze) {
    for (size_t i = 0; i < w.size(); ++i) t += (i ? ";" : "") + pole(w[i], ";\"\r\n");
    t += "\r\n";
  }
  return t;
}

}  // namespace tervo
