#include "vsd/pola_vsd.h"

#include <cfloat>
#include <cmath>

#include "platform/teksty.h"

namespace tervo {

const TPoleVSD* PoleVSD(std::string_view nazwa) {
  for (const TPoleVSD& p : PolaVSD)
    if (p.nazwa == nazwa) return &p;
  return nullptr;
}

std::string EtykietaPolaVSD(std::string_view nazwa) {
  const TPoleVSD* p = PoleVSD(nazwa);
  return p ? Tekst(p->etykieta) : std::string(nazwa);
}

std::string BladWartosciPolaVSD(const TPoleVSD& p, double x) {
  const std::string e = Tekst(p.etykieta);
  if (!(std::fabs(x) <= double(FLT_MAX))) return TekstZ(TekstyVSD::PozaZakresem, {e});
  switch (p.rodzaj) {
    case TRodzajPolaVSD::Nieujemna:
      if (x < 0) return TekstZ(TekstyVSD::Nieujemna, {e});
      break;
    case TRodzajPolaVSD::Dodatnia:
      if (!(x > 0)) return TekstZ(TekstyVSD::Dodatnia, {e});
      break;
    case TRodzajPolaVSD::Ulamek:
      if (!(x >= 0 && x < 1)) return TekstZ(TekstyVSD::Ulamek, {e});
      break;
    case TRodzajPolaVSD::Wysycenie:
      if (x > 100) return TekstZ(TekstyVSD::Wysycenie, {e});
      break;
    case TRodzajPolaVSD::Temperatura:
      if (!(x >= 0 && x <= 40)) return TekstZ(TekstyVSD::Temperatura, {e});
      break;
    case TRodzajPolaVSD::Rok:
      if (x != std::floor(x) || x < 0 || x > 4999) return TekstZ(TekstyVSD::Rok, {e});
      break;
    case TRodzajPolaVSD::Liczba:
    case TRodzajPolaVSD::Opis: break;
  }
  return {};
}

}  // namespace tervo
