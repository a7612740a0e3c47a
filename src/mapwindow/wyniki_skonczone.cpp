#include <cmath>

#include "mapwindow/quadro_doc.h"
#include "model/pasma.h"
#include "platform/error.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

[[noreturn]] void nieskonczony(const std::string& co) {
  throw Blad(TekstLub(2556, "%1 nie jest liczbą skończoną (emisje scenariusza są zbyt duże dla obliczeń). Sprawdź emisje scenariusza.",
                      {co}));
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
          nieskonczony(TekstLub(2557, "Wynik mapy %1 („%2”), warstwa %3, obiekt %4,",
                                {std::to_string(k), m.TytulMapy, m.katalog()[m.NrMapy(s)].Nazwa, std::to_string(i + 1)}));
    }
  }
  if (JestLadunek)
    for (const TSumaCL& s : WynikCL.Sumy)
      if (!std::isfinite(s.Suma)) nieskonczony(TekstLub(2558, "Suma ładunków krytycznych"));
  if (JestWynikEX) {
    const TWynikEX& w = WynikEX;
    const std::pair<std::string, double> sumy[] = {
        {TekstLub(2559, "Powierzchnia chroniona przed zakwaszeniem"), w.ChronioneZakwaszenie},
        {TekstLub(2560, "Powierzchnia zagrożona zakwaszeniem"), w.ZagrozoneZakwaszenie},
        {TekstLub(2561, "Powierzchnia chroniona przed eutrofizacją"), w.ChronioneEutrofizacja},
        {TekstLub(2562, "Powierzchnia zagrożona eutrofizacją"), w.ZagrozoneEutrofizacja},
        {TekstLub(2563, "Suma przekroczeń kwasowości"), w.SumaEXAC},
        {TekstLub(2564, "Suma przekroczeń siarki"), w.SumaEXS},
        {TekstLub(2565, "Suma przekroczeń azotu"), w.SumaEXN},
        {TekstLub(2566, "Suma przekroczeń azotu eutrofizującego"), w.SumaEXnut}};
    for (const auto& [nazwa, x] : sumy)
      if (!std::isfinite(x)) nieskonczony(nazwa);
  }
}

}  // namespace tervo
