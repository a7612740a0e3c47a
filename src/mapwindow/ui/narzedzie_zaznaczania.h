#pragma once
// The selection tool (TBSelect): a click marks or unmarks the object under
// it on every map of the clicked map's group (mapwindow/zaznaczenie.h).
#include "mapwindow/ui/narzedzie_mapy.h"

namespace tervo::ui {

class TNarzedzieZaznaczania : public TNarzedzieMapy {
public:
  explicit TNarzedzieZaznaczania(TOknoMapy& okno) : okno_(okno) {}
  bool Wlaczone() const override { return NarzedzieWcisniete("TBSelect"); }
  void Zwolnienie(int panel, QPoint xy) override;

private:
  TOknoMapy& okno_;
};

}  // namespace tervo::ui
