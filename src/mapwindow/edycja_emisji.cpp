#include "mapwindow/edycja_emisji.h"

#include "mapwindow/baza_wariantow.h"
#include "mapwindow/quadro_doc.h"
#include "model/deposition.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "scenarios/scenario_file.h"

namespace tervo {

namespace {

// Multiplies the values of kinds k0..k0+2 on layer `nazwa` by the factors of
// each object's emitter (kind k0's records), as the sweep does: emitters
// outside 0..10 keep their values, and so do the Polish cells without data
// and the European objects of emitter 4 (Poland, recomputed from the Polish
// cells).
void pomnoz(TMapyOkna& mapy, int k0, const char* nazwa, const TCeleWariantow::Czynniki& f, bool polskie) {
  TMapsObj& pierwsza = mapy[size_t(k0)];
  const int w = pierwsza.ZnajdzWarstwe(nazwa);
  const auto* rekordy = pierwsza.Rekordy(w);
  if (w <= 0 || !rekordy) throw Blad(TekstLub(2572, "Mapa %1: brak warstwy %2 z emitorami.", {std::to_string(k0), nazwa}));
  for (int s = 0; s < 3; ++s) {
    std::vector<double>* v = mapy[size_t(k0 + s)].Wartosci(mapy[size_t(k0 + s)].ZnajdzWarstwe(nazwa));
    if (!v || v->size() > rekordy->size())
      throw Blad(TekstLub(2573, "Mapa %1: brak warstwy %2 z wartościami emisji.", {std::to_string(k0 + s), nazwa}));
    for (size_t i = 0; i < v->size(); ++i) {
      const int32_t e = (*rekordy)[i].ID;
      if (e < 0 || e > 10 || (!polskie && e == EmitorPolskaEU) || (polskie && (*v)[i] == NoDataValue)) continue;
      (*v)[i] *= f[size_t(e)][size_t(s)];
    }
  }
}

}  // namespace

void EdytujEmisje(TQuadroDoc& doc, const TWariant& zmiany, const std::string& plik) {
  const TCeleWariantow cele = CeleWariantow(doc);
  cele.Sprawdz(zmiany, plik);
  TCeleWariantow::Czynniki eu, pl;
  cele.CzynnikiEmitorow(zmiany, eu, pl);
  const bool gminny = CzyScenariuszGminny(doc.ScenariuszOkna);
  if (gminny) {
    std::vector<std::array<double, 3>> f;
    cele.CzynnikiGmin(zmiany, f);
    // A second edit multiplies the factors of the first.
    if (doc.CzynnikiGmin.size() == f.size())
      for (size_t m = 0; m < f.size(); ++m)
        for (size_t s = 0; s < 3; ++s) f[m][s] = doc.CzynnikiGmin[m][s] * f[m][s];
    doc.CzynnikiGmin = std::move(f);
  } else {
    pomnoz(doc.Mapy, 1, "DATA\\EMEP_50", pl, true);
  }
  pomnoz(doc.Mapy, 21, "DATA\\EUROPE", eu, false);
  if (gminny || doc.WybranaAgregacja >= 0)
    doc.PrzeliczEmisje();
  else
    doc.ChangeDep();
}

}  // namespace tervo
