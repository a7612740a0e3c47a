#pragma once
// The soil-model tool (TBVSD, shown by the soil-model window): a click on a
// panel with a map runs the VSD model at that point (TQuadro::UruchomVSD).
#include "mapwindow/ui/narzedzie_mapy.h"

namespace tervo::ui {

class TNarzedzieVSD : public TNarzedzieMapy {
public:
  explicit TNarzedzieVSD(TOknoMapy& okno) : okno_(okno) {}
  bool Wlaczone() const override { return NarzedzieWcisniete("TBVSD"); }
  void Zwolnienie(int panel, QPoint xy) override;
  Qt::CursorShape Kursor() const override { return Qt::CrossCursor; }

private:
  TOknoMapy& okno_;
};

}  // namespace tervo::ui
