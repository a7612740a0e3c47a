#include "shell/obliczenia.h"

namespace tervo {

std::string ObrocTekst(std::string_view tekst) {
  if (tekst.empty()) return {};
  size_t dl = 1;
  while (dl < tekst.size() && (static_cast<unsigned char>(tekst[dl]) & 0xC0) == 0x80) ++dl;
  std::string wynik(tekst.substr(dl));
  wynik += tekst.substr(0, dl);
  return wynik;
}

}  // namespace tervo
