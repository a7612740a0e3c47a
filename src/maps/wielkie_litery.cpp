#include "maps/wielkie_litery.h"

namespace tervo {

std::string WielkieLitery(std::string_view tekst) {
  // Lower-case Polish letters in UTF-8 and their capitals.
  static constexpr struct {
    const char* male;
    const char* wielkie;
  } polskie[] = {{"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"},
                 {"ó", "Ó"}, {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"}};
  std::string wynik;
  wynik.reserve(tekst.size());
  for (std::size_t i = 0; i < tekst.size();) {
    const char c = tekst[i];
    if (c >= 'a' && c <= 'z') {
      wynik += char(c - 'a' + 'A');
      ++i;
      continue;
    }
    bool zamieniony = false;
    if (i + 1 < tekst.size() && (unsigned char)c >= 0x80) {
      const std::string_view dwa = tekst.substr(i, 2);
      for (const auto& l : polskie)
        if (dwa == l.male) {
          wynik += l.wielkie;
          i += 2;
          zamieniony = true;
          break;
        }
    }
    if (!zamieniony) {
      wynik += c;
      ++i;
    }
  }
  return wynik;
}

}  // namespace tervo
