#include "shell/ui/ikony.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace tervo::ui {

namespace {

// A rough outline of Poland in a unit square (x right, y down).
QPolygonF ZarysPolski(const QRectF& r) {
  static const double p[][2] = {{0.06, 0.28}, {0.22, 0.18}, {0.40, 0.10}, {0.55, 0.05}, {0.66, 0.08},
                                {0.86, 0.10}, {0.92, 0.30}, {0.90, 0.48}, {0.96, 0.66}, {0.86, 0.82},
                                {0.80, 0.96}, {0.62, 0.90}, {0.50, 0.92}, {0.38, 0.82}, {0.24, 0.76},
                                {0.14, 0.62}, {0.04, 0.50}};
  QPolygonF w;
  for (const auto& q : p) w << QPointF(r.left() + q[0] * r.width(), r.top() + q[1] * r.height());
  return w;
}

QPixmap Pusty(int w, int h) {
  QPixmap px(w, h);
  px.fill(Qt::transparent);
  return px;
}

void Lupa(QPainter& p, bool calosc) {
  p.setPen(QPen(QColor(40, 40, 40), 2));
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
  p.setPen(QPen(QColor(90, 60, 20), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12.5, 12.5), QPointF(19.5, 19.5));
  p.setPen(QPen(Qt::black, 1.5));
  if (calosc) {
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 5, 6, 6));
  } else {
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
    p.drawLine(QPointF(8, 5), QPointF(8, 11));
  }
}

}  // namespace

QIcon ObrazListy1(int nr) {
  QPixmap px = Pusty(22, 22);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  switch (nr) {
    case 7: {  // open: a folder
      p.setPen(QPen(QColor(120, 90, 10), 1));
      p.setBrush(QColor(240, 200, 80));
      p.drawRect(QRectF(2.5, 6.5, 17, 12));
      p.drawRect(QRectF(2.5, 4.5, 7, 3));
      p.setBrush(QColor(255, 225, 120));
      p.drawPolygon(QPolygonF({QPointF(5, 10.5), QPointF(21, 10.5), QPointF(18.5, 18.5), QPointF(2.5, 18.5)}));
      break;
    }
    case 8: {  // save: a diskette
      p.setPen(QPen(QColor(20, 40, 90), 1));
      p.setBrush(QColor(60, 100, 180));
      p.drawRect(QRectF(2.5, 2.5, 17, 17));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(5.5, 2.5, 11, 7));
      p.setBrush(QColor(190, 190, 190));
      p.drawRect(QRectF(6.5, 13.5, 9, 6));
      break;
    }
    case 20:
    case 21: {  // selection: a dashed frame with a pointer / a cross
      p.setPen(QPen(Qt::black, 1, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(2.5, 2.5, 14, 12));
      if (nr == 20) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(10, 8), QPointF(10, 20), QPointF(13, 17), QPointF(15.5, 21),
                                 QPointF(17.5, 20), QPointF(15, 16), QPointF(19, 16)}));
      } else {
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(QPointF(12, 12), QPointF(20, 20));
        p.drawLine(QPointF(20, 12), QPointF(12, 20));
      }
      break;
    }
    case 22: Lupa(p, false); break;
    case 23: Lupa(p, true); break;
    case 24: {
      QFont f(QStringLiteral("Liberation Sans"));
      f.setPixelSize(9);
      f.setBold(true);
      p.setFont(f);
      p.setPen(QColor(0, 100, 0));
      p.drawText(QRectF(0, 0, 22, 22), Qt::AlignCenter, QStringLiteral("VSD"));
      break;
    }
    case 25: {  // outline of the country
      p.setPen(QPen(QColor(0, 0, 128), 1.5));
      p.setBrush(Qt::NoBrush);
      p.drawPolygon(ZarysPolski(QRectF(2, 2, 18, 18)));
      break;
    }
    default: break;
  }
  return QIcon(px);
}

QList<QIcon> ImageList2() {
  QList<QIcon> lista;
  for (int nr = 0; nr <= 5; ++nr) {
    QPixmap px = Pusty(16, 16);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    switch (nr) {
      case 0:  // transboundary: blue disc
        p.setPen(QColor(0, 0, 120));
        p.setBrush(QColor(60, 110, 220));
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        break;
      case 1:  // domestic: white-red disc
        p.setPen(QColor(120, 0, 0));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        p.setBrush(QColor(220, 20, 60));
        p.drawChord(QRectF(2.5, 2.5, 11, 11), 180 * 16, 180 * 16);
        break;
      case 2: {  // total: sigma
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString(QChar(0x03A3)));
        break;
      }
      case 4:
      case 5: {  // sort markers
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 80, 80));
        if (nr == 4)
          p.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(13, 11), QPointF(3, 11)}));
        else
          p.drawPolygon(QPolygonF({QPointF(3, 5), QPointF(13, 5), QPointF(8, 12)}));
        break;
      }
      default: break;
    }
    lista << QIcon(px);
  }
  return lista;
}

QPixmap LogoProgramu(int rozmiar, bool biale) {
  QPixmap px(rozmiar, rozmiar);
  px.fill(biale ? QColor(Qt::white) : QColor(Qt::transparent));
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(2, 2, rozmiar - 4, rozmiar - 4);
  QRadialGradient g(r.center(), r.width() / 2);
  g.setColorAt(0, QColor(170, 220, 255));
  g.setColorAt(1, QColor(30, 90, 170));
  p.setPen(QPen(QColor(0, 40, 100), 2));
  p.setBrush(g);
  p.drawEllipse(r);
  p.setPen(QPen(QColor(0, 90, 0), 2));
  p.setBrush(QColor(120, 190, 90));
  p.drawPolygon(ZarysPolski(r.adjusted(r.width() * 0.2, r.height() * 0.22, -r.width() * 0.2, -r.height() * 0.18)));
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(std::max(8, rozmiar / 5));
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, rozmiar * 0.02, rozmiar, rozmiar * 0.3), Qt::AlignCenter, QStringLiteral("TD"));
  return px;
}

QPixmap ObrazPowitalny() {
  QPixmap px(400, 300);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient niebo(0, 0, 0, 300);
  niebo.setColorAt(0, QColor(235, 245, 255));
  niebo.setColorAt(0.55, QColor(190, 215, 240));
  niebo.setColorAt(1, QColor(150, 190, 150));
  p.fillRect(px.rect(), niebo);
  // The country with a 50 km grid over it, and a plume drifting in.
  const QRectF kraj(205, 35, 180, 145);
  p.setPen(QPen(QColor(0, 90, 0), 2));
  p.setBrush(QColor(120, 185, 95, 220));
  const QPolygonF zarys = ZarysPolski(kraj);
  p.drawPolygon(zarys);
  QPainterPath sciezka;
  sciezka.addPolygon(zarys);
  p.save();
  p.setClipPath(sciezka);
  p.setPen(QPen(QColor(255, 255, 255, 140), 1));
  for (double x = kraj.left(); x < kraj.right(); x += 16) p.drawLine(QPointF(x, kraj.top()), QPointF(x, kraj.bottom()));
  for (double y = kraj.top(); y < kraj.bottom(); y += 16) p.drawLine(QPointF(kraj.left(), y), QPointF(kraj.right(), y));
  p.restore();
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 6; ++i) {
    p.setBrush(QColor(110, 110, 120, 60 - i * 8));
    p.drawEllipse(QPointF(95 + i * 22, 130 - i * 4), 14 + i * 5, 8 + i * 3);
  }
  p.drawPixmap(QPointF(30, 78), LogoProgramu(90, false));
  return px;
}

}  // namespace tervo::ui
