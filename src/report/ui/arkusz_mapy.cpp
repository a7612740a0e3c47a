#include "report/ui/arkusz_mapy.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "maps/modkolor.h"
#include "platform/number_format.h"
#include "report/ui/druk.h"
#include "report/warstwy_wynikow.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QColor kolor(int32_t bgr) { return bgr < 0 ? QColor() : QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

constexpr double PunktyLegendy = 6.5;
constexpr double WierszLegendy = 4.2;  // mm
constexpr double SzerokoscLegendy = 48;  // mm, or a third of a narrow cell
constexpr double DpiObrazu = 300;

}  // namespace

TLegendaDruku LegendaDruku(const TModKolorVar& leg, const std::vector<std::string>& etykiety,
                           const std::vector<double>& udzialy) {
  TLegendaDruku l;
  l.Jednostka = Q(leg.JednostkaLegendy);
  const int n = std::clamp(int(leg.Ilosc), 0, TModKolorVar::MaksZakresow);
  for (int i = 1; i <= n; ++i) {
    l.Kolory.push_back(kolor(leg.Zakresy[size_t(i)].Kolor));
    l.Etykiety.push_back(size_t(i - 1) < etykiety.size() ? Q(etykiety[size_t(i - 1)]) : QString());
  }
  l.Udzialy = udzialy;
  return l;
}

TLegendaDruku LegendaDruku(const TWarstwaWyniku& w) {
  std::vector<double> udzialy;
  const int n = w.Legenda ? std::clamp(int(w.Legenda->Ilosc), 0, TModKolorVar::MaksZakresow) : 0;
  for (int i = 1; i <= n; ++i) udzialy.push_back(w.Klasy.Udzial(i));
  return w.Legenda ? LegendaDruku(*w.Legenda, w.Etykiety, udzialy) : TLegendaDruku{};
}

double RysujLegendeDruku(TDruk& d, const QRectF& r, const TLegendaDruku& l) {
  QPainter& p = d.p();
  double y = r.y();
  if (!l.Jednostka.isEmpty()) y += d.Tekst(QRectF(r.x(), y, r.width(), 10), l.Jednostka, PunktyLegendy + 0.5,
                                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, true) + 1;
  const double bok = 3.2, udzial = l.Udzialy.empty() ? 0 : 11;
  for (size_t i = 0; i < l.Kolory.size(); ++i) {
    p.save();
    p.setPen(QPen(Qt::black, d(0.15)));
    p.setBrush(l.Kolory[i].isValid() ? QBrush(l.Kolory[i]) : QBrush(Qt::NoBrush));
    p.drawRect(d.Prostokat(r.x(), y + 0.3, bok, bok));
    p.restore();
    const double szer = r.width() - bok - 1.5 - udzial;
    const double h = std::max(WierszLegendy, d.WysokoscTekstu(szer, l.Etykiety[i], PunktyLegendy) + 0.6);
    d.Tekst(QRectF(r.x() + bok + 1.5, y, szer, h), l.Etykiety[i], PunktyLegendy);
    if (i < l.Udzialy.size())
      d.Tekst(QRectF(r.right() - udzial, y, udzial, h), Q(LiczbaNaTekst(l.Udzialy[i], 1) + "%"), PunktyLegendy,
              Qt::AlignRight | Qt::AlignTop);
    y += h;
  }
  return y - r.y();
}

void RysujMapeDruku(TDruk& d, const QRectF& r, const TMapaDruku& m, TSiatkaDruku siatka) {
  QPainter& p = d.p();
  const double tytul = d.Tekst(QRectF(r.x(), r.y(), r.width(), 12), m.Tytul, 8.5,
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, true) + 1.5;
  const double legenda = std::min(SzerokoscLegendy, r.width() / 3);
  const double szer = r.width() - legenda - 3;
  const double wys = std::min(r.height() - tytul, szer * m.Proporcja);
  const double szerMapy = std::min(szer, wys / m.Proporcja);
  const QRectF obszar = d.Prostokat(r.x(), r.y() + tytul, szerMapy, wys);
  const int w = int(std::lround(obszar.width())), h = int(std::lround(obszar.height()));
  p.save();
  p.translate(obszar.topLeft());
  p.setClipRect(QRect(0, 0, w, h));
  if (m.Siatka1km && siatka == TSiatkaDruku::Obraz) {
    // The grid as an image of 300 dpi, drawn by the same function.
    const int wi = int(std::lround(szerMapy / 25.4 * DpiObrazu)), hi = int(std::lround(wys / 25.4 * DpiObrazu));
    QImage obraz(std::max(wi, 1), std::max(hi, 1), QImage::Format_RGB32);
    obraz.fill(Qt::white);
    {
      QPainter po(&obraz);
      m.Rysuj(po, obraz.width(), obraz.height());
    }
    p.drawImage(QRectF(0, 0, w, h), obraz);
  } else {
    m.Rysuj(p, w, h);
  }
  p.setClipping(false);
  p.setPen(QPen(QColor(128, 128, 128), d(0.2)));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0, 0, w, h));
  p.restore();
  RysujLegendeDruku(d, QRectF(r.x() + szerMapy + 3, r.y() + tytul, legenda, r.height() - tytul), m.Legenda);
}

}  // namespace tervo::ui
