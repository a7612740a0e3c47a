#pragma once
// What a panel of a map window shows, drawn into a picture of the panel's
// size: the map of the panel's kind through its legend, a note when that
// map has no data, the station picture in the concentration panels of the
// monitoring mode. The panel widget keeps the picture; anything else that
// wants a panel's picture (an export) draws it the same way.
#include <QImage>
#include <QString>

namespace tervo::ui {

class TOknoMapy;

// Panel n (1..4) of window `okno` into `obraz`, which has the panel's size.
void NamalujPanel(QImage& obraz, TOknoMapy& okno, int n);

// A note instead of a picture (a map, or a legend at its top left): white,
// with the text wrapped at word boundaries.
void RysujUwage(QImage& obraz, const QString& uwaga, bool wSrodku = true);

}  // namespace tervo::ui
