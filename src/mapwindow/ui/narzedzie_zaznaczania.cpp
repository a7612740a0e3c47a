#include "mapwindow/ui/narzedzie_zaznaczania.h"

#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/zaznaczenie.h"

namespace tervo::ui {

void TNarzedzieZaznaczania::Zwolnienie(int n, QPoint xy) {
  const int m = MapaDoKlikniecia(okno_, n);
  if (m == 0) return;
  const PunktMapy p = okno_.GetWsp(n, xy.x(), xy.y());
  // The selection acts on the map clicked, the panel it selects.
  okno_.Wykonaj([&] {
    ZaznaczWPunkcie(okno_.Doc(), m, p.X, p.Y);
    okno_.Model().Odrysuj = true;
  });
}

}  // namespace tervo::ui
