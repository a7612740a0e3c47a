#include "mapwindow/wskazanie_roznicy.h"

#include <algorithm>

#include "maps/katalog.h"
#include "maps/wielkie_litery.h"
#include "mapwindow/quadro_doc.h"
#include "mapwindow/wskazywanie.h"

namespace tervo {

namespace {

constexpr int TypWielokatow = 5;

}  // namespace

TObiektMapy ObiektPodPunktem(const TQuadroDoc& doc, int m, double X, double Y) {
  if (m < 1 || m > 33) return {};
  const TMapsObj& stos = doc.Mapy[size_t(m)];
  if (!stos.JestMapa) return {};
  for (int s = TMapsObj::IleWarstw; s >= 1; --s) {
    const int nr = stos.NrMapy(s);
    if (nr == 0 || !stos.Widoczna(s) || !stos.Wartosci(s) || stos.Tryb(s) != 1) continue;
    const TMapa& mapa = stos.katalog()[nr];
    if (mapa.typ() != TypWielokatow) continue;
    if (WielkieLitery(mapa.Nazwa) == "DATA\\EMEP_01") {
      if (const int32_t k = KomorkaPodPunktem(doc, mapa, X, Y); k != NoDataInt) return {s, k};
      continue;
    }
    const int n = std::min(mapa.liczbaObiektow(), stos.IleObiektow(s));
    for (int i = 1; i <= n; ++i)
      if (PunktWObiekcie(mapa, i, X, Y)) return {s, i};
  }
  return {};
}

TWskazanieRoznicy WskazanieRoznicy(TMapyRoznic& mapy, const TQuadroDoc& doc, int m, double X, double Y,
                                   TTrybRoznicy t) {
  TWskazanieRoznicy w;
  w.Obiekt = ObiektPodPunktem(doc, m, X, Y);
  if (w.Obiekt.Warstwa == 0) return w;
  w.Odczyt = mapy.Odczyt(m, w.Obiekt.Warstwa, w.Obiekt.Obiekt, t);
  w.Jednostka = JednostkaMapy(doc.Mapy[size_t(m)]);
  return w;
}

}  // namespace tervo
