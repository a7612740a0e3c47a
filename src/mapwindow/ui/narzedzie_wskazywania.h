#pragma once
// The read-out: the point under the pointer in the main window's Edit1, in
// the numbering its grid-kind buttons choose ("Geograficzna", "EMEP",
// "CCE", "Admin."), and the value of the panel's map there in Edit2.
// Always in use; leaving the panel empties both boxes.
#include "mapwindow/ui/narzedzie_mapy.h"

namespace tervo::ui {

class TNarzedzieWskazywania : public TNarzedzieMapy {
public:
  explicit TNarzedzieWskazywania(TOknoMapy& okno) : okno_(okno) {}
  bool Wlaczone() const override { return true; }
  void Ruch(int panel, QPoint xy) override;
  void Opuszczenie(int panel) override;

private:
  TOknoMapy& okno_;
};

}  // namespace tervo::ui
