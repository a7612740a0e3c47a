#include "mapwindow/ui/polozenie_okien.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "mapwindow/ui/quadro.h"

namespace tervo::ui {

void PolozObokKolumny(QWidget& okienko, TQuadro& okno) {
  const QWidget* mapy = okno.findChild<QWidget*>(QStringLiteral("Panel2"));
  if (mapy == nullptr || !mapy->isVisible()) return;
  QPoint p = mapy->mapToGlobal(QPoint(8, 8));
  if (const QScreen* e = mapy->screen()) {
    const QRect r = e->availableGeometry();
    const QSize s = okienko.frameGeometry().size();
    p.setX(std::clamp(p.x(), r.left(), std::max(r.left(), r.right() - s.width())));
    p.setY(std::clamp(p.y(), r.top(), std::max(r.top(), r.bottom() - s.height())));
  }
  okienko.move(p);
}

}  // namespace tervo::ui
