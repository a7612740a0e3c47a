#pragma once
// The legend picture of a map window's legend pane: colour boxes, labels,
// count bars with shares, the exceedance-region diagram and the monitoring
// notes.
#include <QImage>
#include <QFontMetrics>
#include <QString>
#include <cstdint>
#include <vector>

#include "maps/modkolor.h"

namespace tervo::ui {

struct TWymiaryLegendy {
  int A = 0, B = 0, C = 0, D = 0, E = 0;  // box side, first row offset, row pitch, gap, margin
  int wysokoscCzcionki = 0;
};
// The sizes for a picture W pixels wide (each quotient to the nearest, halves to even).
TWymiaryLegendy WymiaryLegendy(int szerokosc);

struct TOpcjeLegendy {
  bool trybRegionow = false;  // map 18 in the interpreted exceedance view
  bool siatka50 = true;       // the critical-load grid is the 50 km grid
  bool monitoring = false;    // the window shows monitoring data
};

// The bar length of a range with `licznik` objects when the largest count is
// maxLicznik (at least 1).
int DlugoscPaska(const TWymiaryLegendy& w, int licznik, int maxLicznik);

// The text cut at the last word boundary that leaves room for "…" when it is
// wider than `miejsce` pixels; a first word too long is cut inside it.
QString SkrocNapis(const QFontMetrics& fm, const QString& tekst, int miejsce);

// A panel caption shortened so: the words before its unit ("[eq/ha/rok]",
// with what follows it) are cut as SkrocNapis cuts, the unit stays whole.
QString SkrocTytul(const QFontMetrics& fm, const QString& tekst, int miejsce);

// The range labels as the picture writes them, each shortened at a word
// boundary with "…" when it would not fit beside its box, bar and share in a
// picture `szerokosc` wide; `pelne` are the labels in full.
struct TEtykietyLegendy {
  std::vector<QString> napisy, pelne;
};
TEtykietyLegendy EtykietyWLegendzie(const TModKolorVar& legenda, int szerokosc, const TOpcjeLegendy& o);
// The range (1..Ilosc) whose row holds picture line y; 0 when none.
int ZakresWWierszu(const TModKolorVar& legenda, int szerokosc, int y, const TOpcjeLegendy& o);

// The rows after the ranges: the objects without data ("brak danych",
// always) and those with data outside every range ("poza zakresem", when
// there are any), each in the out-of-range colour with its count. None for
// the station symbols of the monitoring mode (kind 4).
struct TWierszDodatkowy {
  QString napis;
  int32_t licznik = 0;
  int32_t kolor = 0;
};
std::vector<TWierszDodatkowy> WierszeDodatkowe(const TModKolorVar& legenda);

// The counts of the rows drawn with a bar (the ranges, then the extra
// rows), the largest of them (at least 1) and their sum, over which the
// shares are taken (0.00001 when 0).
struct TLicznikiLegendy {
  std::vector<int32_t> liczniki;
  int max = 1;
  double suma = 0.00001;
};
TLicznikiLegendy LicznikiLegendy(const TModKolorVar& legenda);
// The share of a row as written: "49.3%".
QString TekstUdzialu(int32_t licznik, double suma);

// Draws the legend into a picture `szerokosc` wide and at least `minWysokosc`
// high (the scroll box's height).
QImage RysujLegende(const TModKolorVar& legenda, int szerokosc, int minWysokosc, const TOpcjeLegendy& o);

}  // namespace tervo::ui
