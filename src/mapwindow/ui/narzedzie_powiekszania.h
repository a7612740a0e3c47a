#pragma once
// The zoom tool (TBZoom): a rectangle dragged on a panel, drawn as a rubber
// band while it lasts, becomes that panel's extent, fitted to the panel's
// proportions. A drag under 6 pixels either way (a click) leaves the extent.
#include "mapwindow/ui/narzedzie_mapy.h"

namespace tervo::ui {

class TNarzedziePowiekszania : public TNarzedzieMapy {
public:
  explicit TNarzedziePowiekszania(TOknoMapy& okno) : okno_(okno) {}
  bool Wlaczone() const override;
  void Wcisniecie(int panel, QPoint xy) override;
  void Ruch(int panel, QPoint xy) override;
  void Zwolnienie(int panel, QPoint xy) override;
  bool Przeciaga() const override { return przeciaganie_; }

private:
  void DopasujZoom(int n);

  TOknoMapy& okno_;
  // The drag: from a button-down with TBZoom down to the next button-up.
  bool przeciaganie_ = false;
  QPoint startXY_, endXY_;
};

}  // namespace tervo::ui
