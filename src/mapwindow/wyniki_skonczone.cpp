#include <cmath>

#include "mapwindow/quadro_doc.h"
#include "model/pasma.h"
#include "platform/error.h"

namespace tervo {

namespace {

[[noreturn]] void nieskonczony(const std::string& co) {
  throw Blad(co + " nie jest liczbą skończoną (emisje scenariusza są zbyt duże dla obliczeń). "
                  "Sprawdź emisje scenariusza.");
}

}  // namespace

void TQuadroDoc::SprawdzWynikiSkonczone() const {
  for (int k = 1; k <= 33; ++k) {
    const TMapsObj& m = Mapy[size_t(k)];
    for (int s = 1; s <= TMapsObj::IleWarstw; ++s) {
      const std::vector<double>* v = m.Wartosci(s);
      if (!v || m.NrMapy(s) == 0 || pasma::Skonczone(v->data(), v->size())) continue;
      for (size_t i = 0; i < v->size(); ++i)
        if (!std::isfinite((*v)[i]))
          nieskonczony("Wynik mapy " + std::to_string(k) + " („" + m.TytulMapy + "”), warstwa " +
                       m.katalog()[m.NrMapy(s)].Nazwa + ", obiekt " + std::to_string(i + 1) + ",");
    }
  }
  if (JestLadunek)
    for (const TSumaCL& s : WynikCL.Sumy)
      if (!std::isfinite(s.Suma)) nieskonczony("Suma ładunków krytycznych");
  if (JestWynikEX) {
    const TWynikEX& w = WynikEX;
    const std::pair<const char*, double> sumy[] = {
        {"Powierzchnia chroniona przed zakwaszeniem", w.ChronioneZakwaszenie},
        {"Powierzchnia zagrożona zakwaszeniem", w.ZagrozoneZakwaszenie},
        {"Powierzchnia chroniona przed eutrofizacją", w.ChronioneEutrofizacja},
        {"Powierzchnia zagrożona eutrofizacją", w.ZagrozoneEutrofizacja},
        {"Suma przekroczeń kwasowości", w.SumaEXAC},
        {"Suma przekroczeń siarki", w.SumaEXS},
        {"Suma przekroczeń azotu", w.SumaEXN},
        {"Suma przekroczeń azotu eutrofizującego", w.SumaEXnut}};
    for (const auto& [nazwa, x] : sumy)
      if (!std::isfinite(x)) nieskonczony(nazwa);
  }
}

}  // namespace tervo
