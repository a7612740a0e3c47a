#pragma once
// A printed bar chart of the report: horizontal bars, one group per
// category (an emitter) with a bar per series, the title, the value axis
// with its unit and its scale, and the series' legend.
#include <QRectF>

namespace tervo {
struct TWykresRaportu;
}

namespace tervo::ui {

class TDruk;

// The height in millimetres the chart takes.
double WysokoscWykresu(const TWykresRaportu& w);
void RysujWykresDruku(TDruk& d, const QRectF& r, const TWykresRaportu& w);

}  // namespace tervo::ui
