#include "mapwindow/ui/narzedzie_vsd.h"

#include "mapwindow/ui/okno_mapy.h"

namespace tervo::ui {

void TNarzedzieVSD::Zwolnienie(int n, QPoint xy) {
  const int m = MapaDoKlikniecia(okno_, n);
  if (m == 0) return;
  TMapsObj& stos = okno_.Doc().Mapy[size_t(m)];
  if (!stos.JestMapa) return;
  const PunktMapy p = okno_.GetWsp(n, xy.x(), xy.y());
  okno_.UruchomVSDWPunkcie(m, stos.ZnajdzWarstwe("DATA\\EMEP_01"), p.X, p.Y);
}

}  // namespace tervo::ui
