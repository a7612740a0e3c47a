#pragma once
// Names of the derived units (synthetic, numbered, with Polish letters so the
// Windows-1250 path is exercised) and the Polish names of the countries.
#include <string>
#include <string_view>

namespace tervo::datagen {

std::string NazwaGminy(int id);      // e.g. "Gmina Dębówka 17"
std::string NazwaPowiatu(int id);    // e.g. "Powiat łąkowski 5"
std::string NazwaZlewni(int id);     // "Zlewnia syntetyczna 3"
std::string NazwaPunktu148(int id);  // "Stała powierzchnia 007"

// Polish name of a Natural Earth country; the Natural Earth name itself when
// the table has none. The ten named European emitters get their display names.
std::string NazwaKraju(std::string_view nazwaNE);
// European emitter number 1..10 of a Natural Earth country, 0 for the rest of Europe.
int EmitorEuropejski(std::string_view nazwaNE);

}  // namespace tervo::datagen
