#pragma once
// A map as it is printed (a vector map file, a page of the report): its
// caption, the map, and beside it the legend with its unit, the colour of
// each class, its label and its share of the objects. The map is drawn by a
// function, so the window's panel and a document's layer print alike. The
// 1 km grid is drawn as cells, or, where that would make the file too
// large, as an image of 300 dpi.
#include <QColor>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

namespace tervo {
struct TModKolorVar;
struct TWarstwaWyniku;
}  // namespace tervo

namespace tervo::ui {

class TDruk;

struct TLegendaDruku {
  QString Jednostka;
  std::vector<QColor> Kolory;  // class 1..n; an invalid colour: no fill
  std::vector<QString> Etykiety;
  std::vector<double> Udzialy;  // percent of the objects in some class; empty: not shown
};
// The legend of a results layer: its labels, colours and the shares of its objects.
TLegendaDruku LegendaDruku(const TWarstwaWyniku& w);
// A legend with the given labels and, when `udzialy` is not empty, shares.
TLegendaDruku LegendaDruku(const TModKolorVar& legenda, const std::vector<std::string>& etykiety,
                           const std::vector<double>& udzialy);

enum class TSiatkaDruku { Komorki, Obraz };

struct TMapaDruku {
  QString Tytul;
  TLegendaDruku Legenda;
  // Draws the map into a target w x h units large at the painter's origin.
  std::function<void(QPainter&, int w, int h)> Rysuj;
  bool Siatka1km = false;  // the map holds the 1 km grid
  double Proporcja = 0.7;  // height / width of the map
};

// The legend in r (millimetres); returns the height it took.
double RysujLegendeDruku(TDruk& d, const QRectF& r, const TLegendaDruku& l);
// Caption, map and legend in r (millimetres): the caption across the top,
// the legend in a column on the right, the map in the rest, kept to its
// proportion.
void RysujMapeDruku(TDruk& d, const QRectF& r, const TMapaDruku& m, TSiatkaDruku siatka);

}  // namespace tervo::ui
