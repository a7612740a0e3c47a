#include "shell/wybor_jezyka.h"

#include "platform/error.h"
#include "platform/teksty.h"
#include "shell/jezyki.h"

namespace tervo {

namespace {
Jezyk biezacy = Jezyk::Polski;
}  // namespace

std::optional<Jezyk> JezykZKodu(std::string_view kod) {
  if (kod == "pl") return Jezyk::Polski;
  if (kod == "en") return Jezyk::Angielski;
  return std::nullopt;
}

const char* KodJezyka(Jezyk jezyk) { return jezyk == Jezyk::Angielski ? "en" : "pl"; }

const char* PlikJezyka(Jezyk jezyk) {
  return jezyk == Jezyk::Angielski ? "DATA\\language_en.lng" : "DATA\\language.lng";
}

std::vector<std::string> WczytajJezykWybrany(Jezyk jezyk) {
  auto uwagi = WczytajJezyk(PlikJezyka(jezyk));
  biezacy = jezyk;
  return uwagi;
}

std::string NieznanyJezyk(std::string_view kod) {
  return TekstLub(720, "Nieznany język „%1”: program zna pl (polski) i en (angielski).", {kod});
}

std::vector<std::string> WczytajJezykKodu(std::string_view kod) {
  const auto jezyk = JezykZKodu(kod);
  if (!jezyk) throw Blad(NieznanyJezyk(kod));
  return WczytajJezykWybrany(*jezyk);
}

Jezyk BiezacyJezyk() { return biezacy; }

}  // namespace tervo
