#pragma once
// What gives a Polish text away inside an English one: a word of the list
// (any ending: "plik" also finds "pliku"), a Polish letter, a Polish opening
// quote „. A field name such as ID_GMINY, or a name in capitals such as
// GMINA, is no Polish word.
#include <algorithm>
#include <string>
#include <string_view>

namespace tervo::test {

inline bool MaPolskieSlowa(std::string_view t) {
  static constexpr std::string_view Slowa[] = {"zatwierdź", "gmina", "gminy",  "powiat", "województwo", "ładunek", "depozycja",
                                               "plik",      "błąd",  "brak",   "wiersz", "kolumna",     "tabela"};
  static constexpr std::string_view Znaki[] = {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż", "Ą",
                                               "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż", "„"};
  for (std::string_view z : Znaki)
    if (t.find(z) != std::string_view::npos) return true;
  // Field names (ID_GMINY) are one word and keep their names.
  auto litera = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           (unsigned char)c >= 0x80;
  };
  for (std::size_t i = 0; i < t.size();) {
    if (!litera(t[i])) {
      ++i;
      continue;
    }
    std::size_t k = i;
    while (k < t.size() && litera(t[k])) ++k;
    std::string slowo(t.substr(i, k - i));
    // So is a name spelled in capitals (an option's value such as GMINA).
    const bool wielkimi = slowo.size() > 1 && std::all_of(slowo.begin(), slowo.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (wielkimi) {
      i = k;
      continue;
    }
    for (char& c : slowo)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    for (std::string_view s : Slowa)
      if (slowo.starts_with(s)) return true;
    i = k;
  }
  return false;
}

}  // namespace tervo::test
