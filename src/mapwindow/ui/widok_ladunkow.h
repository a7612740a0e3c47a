#pragma once
// The view of the critical-load and exceedance maps while a division is
// chosen: the units of the division (the area-weighted means of their cells)
// or the cells of the critical-load grid, chosen by two buttons on the
// critical-load page and on the exceedance page.
class QWidget;

namespace tervo {
class TModelOkna;
class TQuadroDoc;
}  // namespace tervo

namespace tervo::ui {

class TKontrolkiOkna;
class TOknoMapy;

// The two buttons of page `strona` (3 or 4) in a panel of their own.
QWidget* BudujWidokLadunkow(TKontrolkiOkna& kontrolki, TOknoMapy& okno, QWidget* rodzic, int strona);
// Their states: shown once critical loads exist over a division, the view
// chosen pressed.
void PokazWidokLadunkow(TModelOkna& model, const TQuadroDoc& doc);

}  // namespace tervo::ui
