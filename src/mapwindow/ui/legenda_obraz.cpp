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
#include "shell/ui/teksty_okien_ui.h"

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
  tekst(p, E, E, TekstQ(759, "Źródło:"));
  // The delivered measurement data are a demonstration set, not a network's.
  tekst(p, E, E + 15, TekstQ(760, "syntetyczny zbiór demonstracyjny"));
  tekst(p, E, E + 30, TekstQ(761, "(nie są to dane z pomiarów)"));
  const struct {
    QColor kolor;
    int y;
    QString napis;
  } stacje[] = {{Qt::red, 60, TekstQ(853, "stacje WIOŚ (OBiKŚ w woj. śląskim)")},
                {QColor(0, 255, 0), 80, TekstQ(854, "stacje WSSE")},
                {Qt::blue, 100, TekstQ(855, "stacje jednostek naukowo-badawczych")}};
  for (const auto& s : stacje) {
    p.setBrush(s.kolor);
    p.drawRect(prostokat(E, E + s.y, E + 30, E + s.y + 15));
    tekst(p, E + 40, E + s.y, s.napis);
  }
  p.setBrush(Qt::NoBrush);
  p.drawRect(prostokat(E + 10, E + 120, E + 25, E + 135));
  tekst(p, E + 40, E + 120, TekstQ(856, "Uzdrowiska"));
  p.drawPolygon(QPolygon({QPoint(E + 10, E + 155), QPoint(E + 18, E + 140), QPoint(E + 25, E + 155)}));
  tekst(p, E + 40, E + 140, TekstQ(809, "Parki narodowe"));
  p.drawEllipse(prostokat(E + 10, E + 167, E + 25, E + 182));
  tekst(p, E + 40, E + 160, TekstQ(762, "obszar kraju z wyjątkiem"));
  tekst(p, E + 40, E + 175, TekstQ(763, "obszarów wydzielonych"));
  tekst(p, E, E + 200, TekstQ(764, "Miejscowości - stacje w miastach"));
  QFont f = p.font();
  f.setUnderline(true);
  p.setFont(f);
  tekst(p, E, E + 215, TekstQ(765, "Miejscowości - stacje poza miastami"));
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

QString SkrocTytul(const QFontMetrics& fm, const QString& t, int miejsce) {
  if (fm.horizontalAdvance(t) <= miejsce) return t;
  // The unit in brackets (with what follows it: "— gminy") is kept whole.
  const qsizetype nawias = t.lastIndexOf(QStringLiteral(" ["));
  if (nawias > 0 && t.indexOf(QLatin1Char(']'), nawias) > 0) {
    const QString ogon = t.mid(nawias);
    const QString glowa = SkrocNapis(fm, t.left(nawias), miejsce - fm.horizontalAdvance(ogon));
    if (glowa.size() > 1 && fm.horizontalAdvance(glowa + ogon) <= miejsce) return glowa + ogon;
  }
  return SkrocNapis(fm, t, miejsce);
}

std::vector<TWierszDodatkowy> WierszeDodatkowe(const TModKolorVar& leg) {
  std::vector<TWierszDodatkowy> w;
  if (leg.Rodzaj == 4) return w;
  w.push_back({Q(TekstLegendy(TekstBrakuDanych)), leg.LicznikBrakuDanych, leg.Zakresy[0].Kolor});
  if (leg.LicznikPozaZakresem > 0)
    w.push_back({Q(TekstLegendy(TekstPozaZakresem)), leg.LicznikPozaZakresem, leg.Zakresy[0].Kolor});
  return w;
}

TLicznikiLegendy LicznikiLegendy(const TModKolorVar& leg) {
  TLicznikiLegendy l;
  const int n = std::clamp(int(leg.Ilosc), 0, TModKolorVar::MaksZakresow);
  for (int i = 1; i <= n; ++i) l.liczniki.push_back(leg.Zakresy[size_t(i)].Licznik);
  for (const TWierszDodatkowy& d : WierszeDodatkowe(leg)) l.liczniki.push_back(d.licznik);
  double suma = 0;
  for (int32_t k : l.liczniki) {
    l.max = std::max(l.max, int(k));
    suma += k;
  }
  l.suma = suma == 0 ? 0.00001 : suma;
  return l;
}

QString TekstUdzialu(int32_t licznik, double suma) { return Q(LiczbaNaTekst(100.0 / suma * licznik, 1) + "%"); }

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
  // bars, so that every row's bar and share end inside the picture.
  int miejsce = W - (2 * w.E + 2 * w.A) - w.E;
  if (leg.Rodzaj == RodzajLegendyPrzejsc) {
    // The transitions: the area of each at the row's end.
    miejsce = W - (2 * w.E + w.A) - fm.horizontalAdvance(Q(PolePrzejscia(TModKolorSubVar{0, {}, 0, 99999}))) -
              w.E - w.E / 2;
  } else if (!o.trybRegionow) {
    const TLicznikiLegendy l = LicznikiLegendy(leg);
    int koniec = 0;
    for (int32_t k : l.liczniki)
      koniec = std::max(koniec, DlugoscPaska(w, k, l.max) + w.E + fm.horizontalAdvance(TekstUdzialu(k, l.suma)));
    miejsce = W - w.C - w.D - w.A - koniec - w.E;
  }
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

  // After the ranges, the objects in no range: "brak danych" always (white
  // on a map is explained), "poza zakresem" when there are such objects.
  const std::vector<TWierszDodatkowy> dodatkowe = WierszeDodatkowe(leg);
  const TLicznikiLegendy liczniki = LicznikiLegendy(leg);
  const int maxLicznik = liczniki.max;
  const double suma = liczniki.suma;

  const std::vector<QString> etykiety = EtykietyWLegendzie(leg, W, o).napisy;
  const QFontMetrics fm(czcionka);
  int L = 0;
  for (const QString& e : etykiety) L = std::max(L, fm.horizontalAdvance(e));
  for (const TWierszDodatkowy& d : dodatkowe) L = std::max(L, fm.horizontalAdvance(d.napis));

  const bool procentBez50 = leg.Rodzaj == 3 && !o.siatka50;
  // Rows drawn: the ranges (two of a percent legend off the 50 km grid),
  // then the extra rows.
  const int wierszeZakresow = procentBez50 && n > 1 ? 2 : n;
  const int wiersze = wierszeZakresow + int(dodatkowe.size());
  // The last drawn row must fit whole: the picture is at least that high.
  const int ostatniWiersz = wiersze == 0 ? 0 : (wiersze - 1) * w.C + w.B + w.A + w.E;
  // In region mode the diagram follows the rows.
  const int dyDiagramu = o.trybRegionow ? std::max(0, wiersze * w.C + w.B + w.E - 155) : 0;
  // Only as high as what is drawn (the diagram's foot in region mode), so
  // the scroll box shows its bar only when the rows do not fit.
  int H = o.trybRegionow ? 245 + dyDiagramu + w.E : 2 * w.E + wiersze * w.B;
  H = std::max({H, ostatniWiersz, minWysokosc, 1});

  QImage obraz(W, H, QImage::Format_RGB32);
  obraz.fill(Qt::white);
  QPainter p(&obraz);
  p.setFont(czcionka);
  p.setPen(Qt::black);
  if (!o.trybRegionow) tekst(p, w.E, w.E, Q(leg.JednostkaLegendy));

  const int xPaska = w.C + w.D + L + w.A;
  // The transition legend gives each row's area at its end instead of a bar.
  const bool przejscia = leg.Rodzaj == RodzajLegendyPrzejsc;
  auto wiersz = [&](int y, int32_t kolor, int licznik, const QString& etykieta, const QString* pole = nullptr) {
    p.setPen(Qt::black);
    // A range without a colour of its own ("no colour") shows as white.
    p.setBrush(kolor == BezKoloru ? QColor(Qt::white) : KolorQt(kolor));
    p.drawRect(prostokat(w.E, y, w.E + w.A, y + w.A));
    const QString udzial = TekstUdzialu(licznik, suma);
    if (pole)
      p.drawText(QRect(0, y, W - w.E, 400), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, *pole);
    else if (!o.trybRegionow && leg.Rodzaj != 4 && !przejscia) {
      const int b = DlugoscPaska(w, licznik, maxLicznik);
      if (b > 0) p.drawRect(prostokat(xPaska, y, xPaska + b, y + w.A));
      tekst(p, xPaska + b + w.E, y, udzial);
    }
    if (o.trybRegionow)
      tekst(p, 2 * w.E + 2 * w.A, y + 2, licznik < 0 ? etykieta : etykieta + QStringLiteral(" — ") + udzial);
    else if (przejscia)
      tekst(p, 2 * w.E + w.A, y, etykieta);  // the long names of the transitions start next to their boxes
    else
      tekst(p, w.D + w.A + w.E, y, etykieta);
  };
  for (int i = 1; i <= n; ++i) {
    const TModKolorSubVar& z = leg.Zakresy[size_t(i)];
    int y = (i - 1) * w.C + w.B;
    if (procentBez50 && i > 1) {
      if (i < n) continue;
      y = w.C + w.B;
    }
    const QString etykieta = size_t(i - 1) < etykiety.size() ? etykiety[size_t(i - 1)] : QString();
    if (przejscia) {
      const QString pole = Q(PolePrzejscia(z));
      wiersz(y, z.Kolor, -1, etykieta, &pole);
    } else {
      wiersz(y, z.Kolor, o.trybRegionow ? -1 : z.Licznik, etykieta);
    }
  }
  for (size_t k = 0; k < dodatkowe.size(); ++k)
    wiersz((wierszeZakresow + int(k)) * w.C + w.B, dodatkowe[k].kolor, dodatkowe[k].licznik, dodatkowe[k].napis);

  if (o.trybRegionow && n >= 1) {
    auto kolor = [&](int i) { return KolorQt(leg.Zakresy[size_t(std::min(i, n))].Kolor); };
    const int d = dyDiagramu;
    p.setPen(Qt::black);
    p.setBrush(kolor(1));
    p.drawRect(prostokat(25, 155 + d, 130, 245 + d));
    p.setBrush(kolor(3));
    p.drawRect(prostokat(25, 155 + d, 150, 180 + d));
    p.setBrush(kolor(5));
    p.drawPolygon(QPolygon({QPoint(40, 179 + d), QPoint(135, 179 + d), QPoint(135, 244 + d)}));
    p.setBrush(kolor(2));
    p.drawRect(prostokat(130, 179 + d, 150, 245 + d));
    p.setBrush(kolor(4));
    p.drawRect(prostokat(130, 155 + d, 150, 180 + d));
  }
  return obraz;
}

}  // namespace tervo::ui
