#include "mapwindow/ui/narzedzie_powiekszania.h"

#include <algorithm>
#include <cstdlib>

#include "maps/widok.h"
#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/ui/panel_mapy.h"

namespace tervo::ui {

bool TNarzedziePowiekszania::Wlaczone() const { return przeciaganie_ || NarzedzieWcisniete("TBZoom"); }

void TNarzedziePowiekszania::Wcisniecie(int n, QPoint xy) {
  if (!NarzedzieWcisniete("TBZoom") || !okno_.MaDokument()) return;
  przeciaganie_ = true;
  startXY_ = xy;
  okno_.PaintBox(n)->UstawGumke(QRect(startXY_, startXY_));
}

void TNarzedziePowiekszania::Ruch(int n, QPoint xy) {
  if (przeciaganie_) okno_.PaintBox(n)->UstawGumke(QRect(startXY_, xy));
}

void TNarzedziePowiekszania::Zwolnienie(int n, QPoint xy) {
  const int x = xy.x(), y = xy.y();
  endXY_ = xy;
  const bool przeciagany = przeciaganie_;
  przeciaganie_ = false;
  okno_.PaintBox(n)->UstawGumke(QRect());
  const int m = MapaDoKlikniecia(okno_, n);
  if (m == 0) return;
  TMapsObj& stos = okno_.Doc().Mapy[size_t(m)];
  if (NarzedzieWcisniete("TBZoom") && przeciagany && stos.JestMapa) {
    // Everything applies to the panel dragged, which the click then selects.
    // A drag smaller than 6 pixels either way (a click) leaves the extent.
    if (std::abs(endXY_.x() - startXY_.x()) >= 6 && std::abs(endXY_.y() - startXY_.y()) >= 6) {
      const PunktMapy a = okno_.GetWsp(n, std::min(startXY_.x(), x), std::max(startXY_.y(), y));
      const PunktMapy b = okno_.GetWsp(n, std::max(startXY_.x(), x), std::min(startXY_.y(), y));
      stos.Zasieg = TZasieg{a.X, a.Y, b.X, b.Y};
      DopasujZoom(n);
      okno_.MapaPaint(n);
    }
  }
}

void TNarzedziePowiekszania::DopasujZoom(int n) {
  const int w = std::abs(endXY_.x() - startXY_.x()), h = std::abs(endXY_.y() - startXY_.y());
  if (w < 6 || h < 6) return;
  DopasujWidok(w, h, okno_.Doc().Mapy[size_t(okno_.Model().MapyCwiartek[size_t(n)])].Zasieg);
}

}  // namespace tervo::ui
