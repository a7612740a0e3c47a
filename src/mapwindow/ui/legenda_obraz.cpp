#include "mapwindow/ui/legenda_obraz.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "maps/ui/rysuj_mape.h"
#include "mapwindow/legend.h"
#include "mapwindow/legenda_roznicy.h"
#include "platform/number_format.h"

namespace tervo::ui {

namespace {

int zaokraglij(double x) { return int(roundHalfEven(x)); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The rectangle (x1, y1) to (x2, y2) with the far edges outside it, so a
// box from x to x + a is a pixels wide, outline included (a 1-pixel pen
// strokes a QRect one pixel beyond its right and bottom edges).
QRect prostokat(int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1); }

void tekst(QPainter& p, int x, int y, const QString& t) {
  p.drawText(QRect(x, y, 4000, 400), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
}

// The notes on the measurement data that replace the legend in monitoring mode.
void rysujMonitoring(QPainter& p, int E) {
  p.setPen(Qt::black);
  tekst(p, E, E, QStringLiteral("Źródło:"));
  // The delivered measurement data are a demonstration set, not a network's.
  tekst(p, E, E + 15, QStringLiteral("syntetyczny zbiór demonstracyjny"));
  tekst(p, E, E + 30, QStringLiteral("(nie są to dane z pomiarów)"));
  const struct {
    QColor kolor;
    int y;
    const char* napis;
  } stacje[] = {{Qt::red, 60, "stacje WIOŚ (OBiKŚ w woj. śląskim)"},
                {QColor(0, 255, 0), 80, "stacje WSSE"},
                {Qt::blue, 100, "stacje jednostek naukowo-badawczych"}};
  for (const auto& s : stacje) {
    p.setBrush(s.kolor);
    p.drawRect(prostokat(E, E + s.y, E + 30, E + s.y + 15));
    tekst(p, E + 40, E + s.y, QString::fromUtf8(s.napis));
  }
  p.setBrush(Qt::NoBrush);
  p.drawRect(prostokat(E + 10, E + 120, E + 25, E + 135));
  tekst(p, E + 40, E + 120, QStringLiteral("Uzdrowiska"));
  p.drawPolygon(QPolygon({QPoint(E + 10, E + 155), QPoint(E + 18, E + 140), QPoint(E + 25, E + 155)}));
  tekst(p, E + 40, E + 140, QStringLiteral("Parki narodowe"));
  p.drawEllipse(prostokat(E + 10, E + 167, E + 25, E + 182));
  tekst(p, E + 40, E + 160, QStringLiteral("obszar kraju z wyjątkiem"));
  tekst(p, E + 40, E + 175, QStringLiteral("obszarów wydzielonych"));
  tekst(p, E, E + 200, QStringLiteral("Miejscowości - stacje w miastach"));
  QFont f = p.font();
  f.setUnderline(true);
  p.setFont(f);
  tekst(p, E, E + 215, QStringLiteral("Miejscowości - stacje poza miastami"));
}

QFont czcionkaLegendy(const TWymiaryLegendy& w) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(std::max(w.wysokoscCzcionki, 1));
  return f;
}

}  // namespace

QString SkrocNapis(const QFontMetrics& fm, const QString& t, int miejsce) {
  if (fm.horizontalAdvance(t) <= miejsce) return t;
  const QString wielokropek = QStringLiteral("…");
  QString s = t;
  for (;;) {
    const int spacja = s.lastIndexOf(QLatin1Char(' '));
    if (spacja <= 0) break;
    s = s.left(spacja);
    while (!s.isEmpty() && QStringLiteral(" [,;:-").contains(s.back())) s.chop(1);
    if (s.isEmpty()) break;
    if (fm.horizontalAdvance(s + wielokropek) <= miejsce) return s + wielokropek;
  }
  return fm.elidedText(t, Qt::ElideRight, std::max(miejsce, 0));
}

namespace {

}  // namespace

TWymiaryLegendy WymiaryLegendy(int W) {
  TWymiaryLegendy w;
  w.A = zaokraglij(W / 17.0);
  w.B = zaokraglij(W / 11.0);
  w.C = zaokraglij(W / 10.0);
  w.D = zaokraglij(W / 26.0);
  w.E = zaokraglij(W / 52.0);
  w.wysokoscCzcionki = zaokraglij(w.C * 0.55);
  return w;
}

int DlugoscPaska(const TWymiaryLegendy& w, int licznik, int maxLicznik) {
  return zaokraglij(double(w.B + w.A) / std::max(maxLicznik, 1) * licznik);
}

TEtykietyLegendy EtykietyWLegendzie(const TModKolorVar& leg, int W, const TOpcjeLegendy& o) {
  W = std::max(W, 1);
  const TWymiaryLegendy w = WymiaryLegendy(W);
  const QFontMetrics fm(czcionkaLegendy(w));
  TEtykietyLegendy e;
  for (const std::string& t : EtykietyLegendy(leg, o.trybRegionow, o.siatka50)) e.pelne.push_back(Q(t));
  // Room for a label: beside the box, and in the plain legend before the
  // longest bar and the widest share.
  int miejsce = W - (2 * w.E + 2 * w.A) - w.E;
  if (leg.Rodzaj == RodzajLegendyPrzejsc)
    miejsce = W - (2 * w.E + w.A) - fm.horizontalAdvance(Q(PolePrzejscia(TModKolorSubVar{0, {}, 0, 99999}))) -
              w.E - w.E / 2;
  else if (!o.trybRegionow)
    miejsce = W - w.C - w.D - w.A - (w.B + w.A) - w.E - fm.horizontalAdvance(QStringLiteral("100.0%")) - w.E;
  for (const QString& t : e.pelne) e.napisy.push_back(SkrocNapis(fm, t, miejsce));
  return e;
}

int ZakresWWierszu(const TModKolorVar& leg, int W, int y, const TOpcjeLegendy& o) {
  const TWymiaryLegendy w = WymiaryLegendy(std::max(W, 1));
  const int n = std::clamp(int(leg.Ilosc), 0, TModKolorVar::MaksZakresow);
  if (o.monitoring && leg.Rodzaj == 4) return 0;
  const bool procentBez50 = leg.Rodzaj == 3 && !o.siatka50;
  for (int i = 1; i <= n; ++i) {
    int y0 = (i - 1) * w.C + w.B;
    if (procentBez50 && i > 1) {
      if (i < n) continue;
      y0 = w.C + w.B;
    }
    if (y >= y0 && y < y0 + std::max(w.A, w.C)) return i;
  }
  return 0;
}

QImage RysujLegende(const TModKolorVar& leg, int W, int minWysokosc, const TOpcjeLegendy& o) {
  W = std::max(W, 1);
  const TWymiaryLegendy w = WymiaryLegendy(W);
  const int n = std::clamp(int(leg.Ilosc), 0, TModKolorVar::MaksZakresow);

  const QFont czcionka = czcionkaLegendy(w);

  // Monitoring notes instead of the legend.
  if (o.monitoring && leg.Rodzaj == 4) {
    QImage obraz(W, std::max(minWysokosc, 260), QImage::Format_RGB32);
    obraz.fill(Qt::white);
    QPainter p(&obraz);
    QFont f = czcionka;
    f.setPixelSize(11);
    p.setFont(f);
    rysujMonitoring(p, w.E);
    return obraz;
  }

  int maxLicznik = 1;
  double suma = 0;
  for (int i = 1; i <= n; ++i) {
    maxLicznik = std::max(maxLicznik, int(leg.Zakresy[size_t(i)].Licznik));
    suma += leg.Zakresy[size_t(i)].Licznik;
  }
  if (suma == 0) suma = 0.00001;

  const std::vector<QString> etykiety = EtykietyWLegendzie(leg, W, o).napisy;
  const QFontMetrics fm(czcionka);
  int L = 0;
  for (const QString& e : etykiety) L = std::max(L, fm.horizontalAdvance(e));

  const bool procentBez50 = leg.Rodzaj == 3 && !o.siatka50;
  // The last drawn row must fit whole: the picture is at least that high.
  const int ostatniWiersz = n == 0 ? 0 : (procentBez50 && n > 1 ? 1 : n - 1) * w.C + w.B + w.A + w.E;
  int H = o.trybRegionow ? n * w.B + 200 : 2 * w.E + n * w.B;
  H = std::max({H, ostatniWiersz, minWysokosc, 1});

  QImage obraz(W, H, QImage::Format_RGB32);
  obraz.fill(Qt::white);
  QPainter p(&obraz);
  p.setFont(czcionka);
  p.setPen(Qt::black);
  if (!o.trybRegionow) tekst(p, w.E, w.E, Q(leg.JednostkaLegendy));

  const int xPaska = w.C + w.D + L + w.A;
  for (int i = 1; i <= n; ++i) {
    const TModKolorSubVar& z = leg.Zakresy[size_t(i)];
    int y = (i - 1) * w.C + w.B;
    if (procentBez50 && i > 1) {
      if (i < n) continue;
      y = w.C + w.B;
    }
    const QColor kolor = KolorQt(z.Kolor);
    p.setPen(Qt::black);
    p.setBrush(kolor);
    p.drawRect(prostokat(w.E, y, w.E + w.A, y + w.A));
    if (leg.Rodzaj == RodzajLegendyPrzejsc) {
      // The transitions: each one's area at the row's end instead of a bar.
      p.drawText(QRect(0, y, W - w.E, 400), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                 Q(PolePrzejscia(z)));
    } else if (!o.trybRegionow && leg.Rodzaj != 4) {
      const int b = DlugoscPaska(w, z.Licznik, maxLicznik);
      if (b > 0) p.drawRect(prostokat(xPaska, y, xPaska + b, y + w.A));
      tekst(p, xPaska + b + w.E, y, Q(LiczbaNaTekst(100.0 / suma * z.Licznik, 1) + "%"));
    }
    const QString etykieta = size_t(i - 1) < etykiety.size() ? etykiety[size_t(i - 1)] : QString();
    if (o.trybRegionow)
      tekst(p, 2 * w.E + 2 * w.A, y + 2, etykieta);
    else if (leg.Rodzaj == RodzajLegendyPrzejsc)
      tekst(p, 2 * w.E + w.A, y, etykieta);  // the long names of the transitions start next to their boxes
    else
      tekst(p, w.D + w.A + w.E, y, etykieta);
  }

  if (o.trybRegionow && n >= 1) {
    auto kolor = [&](int i) { return KolorQt(leg.Zakresy[size_t(std::min(i, n))].Kolor); };
    p.setPen(Qt::black);
    p.setBrush(kolor(1));
    p.drawRect(prostokat(25, 155, 130, 245));
    p.setBrush(kolor(3));
    p.drawRect(prostokat(25, 155, 150, 180));
    p.setBrush(kolor(5));
    p.drawPolygon(QPolygon({QPoint(40, 179), QPoint(135, 179), QPoint(135, 244)}));
    p.setBrush(kolor(2));
    p.drawRect(prostokat(130, 179, 150, 245));
    p.setBrush(kolor(4));
    p.drawRect(prostokat(130, 155, 150, 180));
  }
  return obraz;
}

}  // namespace tervo::ui
