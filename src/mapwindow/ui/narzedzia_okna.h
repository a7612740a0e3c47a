#pragma once
// The map tools of one map window and the way the panels' mouse reaches
// them: every event goes to each tool in use, in the order the tools were
// added (the window adds zoom, read-out, selection, soil model, unit
// statistics); the panels' cursor is that of the first tool in use that
// has one.
#include <QPoint>
#include <memory>
#include <utility>
#include <vector>

#include "mapwindow/ui/narzedzie_mapy.h"

namespace tervo::ui {

class TNarzedziaOkna {
public:
  void Dodaj(std::unique_ptr<TNarzedzieMapy> narzedzie) { narzedzia_.push_back(std::move(narzedzie)); }

  void Wcisniecie(int panel, QPoint xy);
  void Ruch(int panel, QPoint xy);
  void Zwolnienie(int panel, QPoint xy);
  // Leaving a panel in the middle of a drag ends nothing.
  void Opuszczenie(int panel);
  Qt::CursorShape Kursor() const;

private:
  std::vector<std::unique_ptr<TNarzedzieMapy>> narzedzia_;
};

}  // namespace tervo::ui
