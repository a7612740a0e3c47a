#include "report/ui/wykres_druku.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "report/tresc_raportu.h"
#include "report/ui/druk.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr double Tytul = 8, Legenda = 6, Os = 9;  // mm
constexpr double Grupa = 5.2;                     // mm per category
const QColor KolorySerii[] = {QColor(54, 96, 146), QColor(214, 120, 38), QColor(96, 160, 64)};

// A round step of the scale with about five steps to `maks`.
double krok(double maks) {
  if (!(maks > 0)) return 1;
  const double surowy = maks / 5, p = std::pow(10.0, std::floor(std::log10(surowy)));
  for (const double m : {1.0, 2.0, 2.5, 5.0})
    if (m * p >= surowy) return m * p;
  return 10 * p;
}

}  // namespace

double WysokoscWykresu(const TWykresRaportu& w) { return Tytul + Legenda + Os + Grupa * double(w.Kategorie.size()); }

void RysujWykresDruku(TDruk& d, const QRectF& r, const TWykresRaportu& w) {
  QPainter& p = d.p();
  d.Tekst(QRectF(r.x(), r.y(), r.width(), Tytul), Q(w.Tytul), 9, Qt::AlignHCenter | Qt::AlignTop, true);
  const double etykiety = std::min(55.0, r.width() * 0.32);
  const double x0 = r.x() + etykiety + 2, szer = r.right() - x0 - 12;
  const double y0 = r.y() + Tytul, wys = Grupa * double(w.Kategorie.size());
  double maks = 0;
  for (const auto& s : w.Wartosci)
    for (const double v : s) maks = std::max(maks, v);
  const double k = krok(maks), gora = std::max(k, std::ceil(maks / k) * k);
  auto x = [&](double v) { return x0 + szer * std::max(0.0, v) / gora; };
  // Grid lines and the scale under the bars.
  p.save();
  p.setPen(QPen(QColor(210, 210, 210), d(0.15)));
  for (double v = 0; v <= gora * (1 + 1e-9); v += k) {
    p.drawLine(QPointF(d(x(v)), d(y0)), QPointF(d(x(v)), d(y0 + wys)));
    QString liczba = QString::number(v, 'f', k < 1 ? (k < 0.1 ? 2 : 1) : 0);
    liczba.replace(QLatin1Char('.'), QLatin1Char(','));
    d.Tekst(QRectF(x(v) - 10, y0 + wys + 0.8, 20, 4), liczba, 6.5, Qt::AlignHCenter | Qt::AlignTop);
  }
  p.restore();
  d.Tekst(QRectF(x0, y0 + wys + 4.5, szer, 4), Q(w.Os), 7, Qt::AlignHCenter | Qt::AlignTop);
  const size_t ns = std::max<size_t>(1, w.Serie.size());
  const double pasek = (Grupa - 1.2) / double(ns);
  for (size_t c = 0; c < w.Kategorie.size(); ++c) {
    const double yg = y0 + Grupa * double(c);
    d.Tekst(QRectF(r.x(), yg, etykiety, Grupa), Q(w.Kategorie[c]), 6.5, Qt::AlignRight | Qt::AlignVCenter);
    for (size_t s = 0; s < w.Wartosci.size(); ++s) {
      const double v = c < w.Wartosci[s].size() ? w.Wartosci[s][c] : 0;
      const QRectF b = d.Prostokat(x0, yg + 0.6 + pasek * double(s), x(v) - x0, pasek);
      p.fillRect(b, KolorySerii[s % 3]);
    }
  }
  p.save();
  p.setPen(QPen(Qt::black, d(0.2)));
  p.drawLine(QPointF(d(x0), d(y0)), QPointF(d(x0), d(y0 + wys)));
  p.restore();
  // The series' legend under the axis.
  double lx = x0;
  const double ly = y0 + wys + Os;
  for (size_t s = 0; s < w.Serie.size(); ++s) {
    p.fillRect(d.Prostokat(lx, ly + 0.8, 3, 3), KolorySerii[s % 3]);
    d.Tekst(QRectF(lx + 4, ly, 30, Legenda), Q(w.Serie[s]), 7);
    lx += 4 + 4 + 2.2 * double(w.Serie[s].size());
  }
}

}  // namespace tervo::ui
