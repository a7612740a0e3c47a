#include "report/ui/druk.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace tervo::ui {

TDruk::TDruk(QPainter& p) : p_(p), naMm_(p.device() ? p.device()->logicalDpiX() / 25.4 : 1) {}

QFont TDruk::Czcionka(double punkty, bool pogrubiona) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(punkty);
  f.setBold(pogrubiona);
  return f;
}

double TDruk::Tekst(const QRectF& r, const QString& t, double punkty, int flagi, bool pogrubiona) {
  p_.save();
  p_.setFont(Czcionka(punkty, pogrubiona));
  p_.setPen(Qt::black);
  QRectF zajety;
  p_.drawText(Prostokat(r.x(), r.y(), r.width(), r.height()), flagi, t, &zajety);
  p_.restore();
  return zajety.height() / naMm_;
}

double TDruk::WysokoscTekstu(double szerokosc, const QString& t, double punkty, bool pogrubiona) const {
  const QFontMetricsF fm(Czcionka(punkty, pogrubiona), p_.device());
  const QRectF r = fm.boundingRect(QRectF(0, 0, (*this)(szerokosc), 1e9), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t);
  return r.height() / naMm_;
}

}  // namespace tervo::ui
