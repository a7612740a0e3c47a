#pragma once
// The comparison's read-out: while the window is compared with a reference,
// the object under the pointer (the unit, the 50 km or 1 km cell, the
// country drawn there) in the main window's value box as "Δ | value /
// reference", in full in the box's and the panel's tooltip; on the transition map
// its transition, for a unit or a 50 km cell the area in each. It follows
// the read-out of the point (narzedzie_wskazywania), whose value it replaces.
#include "mapwindow/ui/narzedzie_mapy.h"

namespace tervo::ui {

class TNarzedziePorownania : public TNarzedzieMapy {
public:
  explicit TNarzedziePorownania(TOknoMapy& okno) : okno_(okno) {}
  bool Wlaczone() const override;
  void Ruch(int panel, QPoint xy) override;
  void Opuszczenie(int panel) override;

private:
  TOknoMapy& okno_;
};

}  // namespace tervo::ui
