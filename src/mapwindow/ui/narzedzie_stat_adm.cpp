#include "mapwindow/ui/narzedzie_stat_adm.h"

#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/wskazywanie.h"

namespace tervo::ui {

bool TNarzedzieStatAdm::Wlaczone() const { return okno_.Model().Wcisniety("SBShowStatAdm"); }

void TNarzedzieStatAdm::Zwolnienie(int n, QPoint xy) {
  const int m = MapaDoKlikniecia(okno_, n);
  if (m == 0) return;
  TQuadroDoc& doc = okno_.Doc();
  if (!doc.Mapy[size_t(m)].JestMapa || !okno_.MaStatystykeJednostek()) return;
  const PunktMapy p = okno_.GetWsp(n, xy.x(), xy.y());
  const TRegionWPunkcie region = RegionWPunkcie(doc, p.X, p.Y);
  if (m >= 5 && m <= 8) doc.RodzajStatAdm = 1;
  if (m >= 26 && m <= 33) doc.RodzajStatAdm = 2;
  okno_.PokazStatystykeJednostki(region.ID, region.Nazwa, doc.RodzajStatAdm);
}

}  // namespace tervo::ui
