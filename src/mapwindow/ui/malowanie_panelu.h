#pragma once
// What a panel of a map window shows, drawn into a picture of the panel's
// size: the map of the panel's kind through its legend, a note when that
// map has no data, the station picture in the concentration panels of the
// monitoring mode. The panel widget keeps the picture; anything else that
// wants a panel's picture (an export) draws it the same way.
#include <QImage>
#include <QString>

class QPainter;

namespace tervo::ui {

class TOknoMapy;

// Panel n (1..4) of window `okno` into `obraz`, which has the panel's size.
void NamalujPanel(QImage& obraz, TOknoMapy& okno, int n);
// The same onto any painter (a vector file) into a w x h target at its
// origin: the map as shapes, without the grey cross and the busy tick; the
// panel's view of its map (its zoom, its read-out) stays as it was.
void NamalujPanel(QPainter& p, int w, int h, TOknoMapy& okno, int n);

// A note instead of a picture (a map, or a legend at its top left): white,
// with the text wrapped at word boundaries.
void RysujUwage(QImage& obraz, const QString& uwaga, bool wSrodku = true);

}  // namespace tervo::ui
