#include "platform/nazwa_do_porownania.h"

#include <array>
#include <utility>

namespace tervo {

namespace {

// The two-byte UTF-8 forms of the Polish letters with their base letter.
constexpr std::array<std::pair<std::string_view, char>, 18> Polskie = {{
    {"ą", 'a'}, {"ć", 'c'}, {"ę", 'e'}, {"ł", 'l'}, {"ń", 'n'}, {"ó", 'o'}, {"ś", 's'}, {"ź", 'z'}, {"ż", 'z'},
    {"Ą", 'a'}, {"Ć", 'c'}, {"Ę", 'e'}, {"Ł", 'l'}, {"Ń", 'n'}, {"Ó", 'o'}, {"Ś", 's'}, {"Ź", 'z'}, {"Ż", 'z'},
}};

}  // namespace

std::string NazwaDoPorownania(std::string_view t) {
  std::string w;
  w.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    const char c = t[i];
    if (c >= 'A' && c <= 'Z') {
      w += char(c - 'A' + 'a');
      ++i;
      continue;
    }
    bool polska = false;
    for (const auto& [litera, baza] : Polskie)
      if (t.substr(i, litera.size()) == litera) {
        w += baza;
        i += litera.size();
        polska = true;
        break;
      }
    if (!polska) w += t[i++];
  }
  return w;
}

}  // namespace tervo
