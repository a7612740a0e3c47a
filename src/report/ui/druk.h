#pragma once
// Measures and fonts of the printed pages (report, vector maps): lengths in
// millimetres turned into the units of the device painted on, and the
// program's font (Liberation Sans) at a size in points.
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace tervo::ui {

class TDruk {
public:
  explicit TDruk(QPainter& p);
  QPainter& p() { return p_; }
  // Device units of `mm` millimetres.
  double operator()(double mm) const { return mm * naMm_; }
  QRectF Prostokat(double x, double y, double w, double h) const { return {(*this)(x), (*this)(y), (*this)(w), (*this)(h)}; }
  static QFont Czcionka(double punkty, bool pogrubiona = false);
  // Text in rectangle r (mm) with the flags of QPainter::drawText; returns
  // the height it took in millimetres.
  double Tekst(const QRectF& r, const QString& t, double punkty, int flagi = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               bool pogrubiona = false);
  // The height in millimetres that Tekst would take in a width `szerokosc`.
  double WysokoscTekstu(double szerokosc, const QString& t, double punkty, bool pogrubiona = false) const;

private:
  QPainter& p_;
  double naMm_ = 1;
};

}  // namespace tervo::ui
