#include "model/cel_wariantu.h"

#include <string>

#include "platform/number_format.h"

namespace tervo {

std::optional<TCelWariantu> CzytajCelWariantu(std::string_view tekst) {
  std::string cel(tekst);
  for (char& c : cel)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  if (cel == "ALL") return TCelWariantu{};
  static const std::pair<const char*, CelWariantu> rodzaje[] = {
      {"EU", CelWariantu::EU}, {"PL", CelWariantu::PL}, {"WOJ", CelWariantu::Woj}, {"GMINA", CelWariantu::Gmina}};
  const size_t dw = cel.find(':');
  if (dw == std::string::npos) return std::nullopt;
  for (const auto& [nazwa, rodzaj] : rodzaje) {
    if (cel.compare(0, dw, nazwa) != 0) continue;
    const auto id = parseInt(cel.substr(dw + 1));
    if (!id || *id < 0 || *id > 2147483647) return std::nullopt;
    return TCelWariantu{rodzaj, int(*id)};
  }
  return std::nullopt;
}

}  // namespace tervo
