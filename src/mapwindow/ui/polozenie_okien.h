#pragma once
// Where the statistics windows open: over the map area of their map window,
// beside its control column (never over the buttons the user works with),
// within the screen.
class QWidget;

namespace tervo::ui {

class TQuadro;

void PolozObokKolumny(QWidget& okienko, TQuadro& okno);

}  // namespace tervo::ui
