#include "shell/okna_map.h"

#include "shell/jezyki.h"

namespace tervo {

std::string OpisDoTytulu(std::string_view opis) {
  std::string wynik;
  int znaki = 0;
  for (size_t i = 0; i < opis.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(opis[i]);
    const bool poczatekZnaku = (c & 0xC0) != 0x80;  // UTF-8: continuation bytes belong to the character before
    if (poczatekZnaku && ++znaki > 100) break;
    // A line break (CR LF, CR or LF) reads as one blank.
    if (c == '\n' || c == '\r') {
      if (!(c == '\n' && i > 0 && opis[i - 1] == '\r')) wynik += ' ';
    } else {
      wynik += static_cast<char>(c);
    }
  }
  while (!wynik.empty() && wynik.back() == ' ') wynik.pop_back();
  return wynik;
}

std::string TytulOknaMapy(int nr, std::string_view nazwaScenariusza, std::string_view opis) {
  std::string nazwa = nazwaScenariusza == "[BRAK]" ? Tekst(1) : std::string(nazwaScenariusza);
  return "[" + std::to_string(nr) + "] " + nazwa + " - " + OpisDoTytulu(opis);
}

}  // namespace tervo
