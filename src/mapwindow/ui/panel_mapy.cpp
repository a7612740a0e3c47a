#include "mapwindow/ui/panel_mapy.h"

#include <QMouseEvent>
#include <QPainter>

#include "maps/ui/rysuj_mape.h"
#include "mapwindow/ui/malowanie_panelu.h"
#include "mapwindow/ui/narzedzia_okna.h"
#include "mapwindow/ui/okno_mapy.h"

namespace tervo::ui {

TPanelMapy::TPanelMapy(TOknoMapy& okno, int nr, QWidget* rodzic) : QWidget(rodzic), okno_(okno), nr_(nr) {
  setObjectName(QStringLiteral("PaintBox%1").arg(nr));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(20, 20);
  setMouseTracking(true);
}

void TPanelMapy::UstawGumke(const QRect& r) {
  gumka_ = r;
  update();
}

void TPanelMapy::Uniewaznij() {
  nieaktualny_ = true;
  pomalowany_ = false;
  update();
}

void TPanelMapy::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (nieaktualny_ || obraz_.size() != size()) {
    if (okno_.Zajety()) {
      // A calculation is under way (the busy indicator lets paint events
      // through): its maps may be half-written, so the last picture stays
      // until it ends.
      nieaktualny_ = true;
      p.fillRect(rect(), Qt::white);
      p.drawImage(0, 0, obraz_);
      return;
    }
    obraz_ = QImage(size(), QImage::Format_RGB32);
    NamalujPanel(obraz_, okno_, nr_);
    nieaktualny_ = false;
  }
  p.drawImage(0, 0, obraz_);
  RysujRamke(p, width(), height(), nr_ == okno_.Model().WybranaCwiartka, okno_.Model().Wcisniety("SpeedButton4X"));
  if (!gumka_.isNull()) {
    // The rubber band: a red dotted rectangle from the start point to the
    // pointer and a navy one a pixel inside it.
    p.setBrush(Qt::NoBrush);
    const QPoint a = gumka_.topLeft(), b = gumka_.bottomRight();
    p.setPen(QPen(Qt::red, 1, Qt::DotLine));
    p.drawRect(QRect(a, b).normalized());
    p.setPen(QPen(QColor(0, 0, 128), 1, Qt::DotLine));
    p.drawRect(QRect(a + QPoint(1, 1), b - QPoint(1, 1)).normalized());
  }
  pomalowany_ = true;
  okno_.PanelPomalowany(nr_);
}

void TPanelMapy::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) okno_.Narzedzia().Wcisniecie(nr_, e->position().toPoint());
  QWidget::mousePressEvent(e);
}

void TPanelMapy::mouseMoveEvent(QMouseEvent* e) {
  okno_.Narzedzia().Ruch(nr_, e->position().toPoint());
  QWidget::mouseMoveEvent(e);
}

void TPanelMapy::leaveEvent(QEvent* e) {
  okno_.Narzedzia().Opuszczenie(nr_);
  QWidget::leaveEvent(e);
}

void TPanelMapy::mouseReleaseEvent(QMouseEvent* e) {
  // The click that selects the panel comes after the button-up.
  if (e->button() == Qt::LeftButton) {
    okno_.Narzedzia().Zwolnienie(nr_, e->position().toPoint());
    okno_.PaintBoxClick(nr_);
  }
  QWidget::mouseReleaseEvent(e);
}

}  // namespace tervo::ui
