#pragma once
// The unit-statistics click (the window's SBShowStatAdm): a click on a
// deposition or concentration panel shows the statistics of the
// administrative unit under the pointer (TQuadro::PokazStatystykeAdm).
#include "mapwindow/ui/narzedzie_mapy.h"

namespace tervo::ui {

class TNarzedzieStatAdm : public TNarzedzieMapy {
public:
  explicit TNarzedzieStatAdm(TOknoMapy& okno) : okno_(okno) {}
  bool Wlaczone() const override;
  void Zwolnienie(int panel, QPoint xy) override;
  Qt::CursorShape Kursor() const override { return Qt::WhatsThisCursor; }

private:
  TOknoMapy& okno_;
};

}  // namespace tervo::ui
