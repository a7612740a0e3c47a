#include "mapwindow/ui/narzedzia_okna.h"

#include <algorithm>

namespace tervo::ui {

// Whether a tool is in use is asked right before it gets the event: an
// earlier tool's command may have released a button.
void TNarzedziaOkna::Wcisniecie(int panel, QPoint xy) {
  for (const auto& n : narzedzia_)
    if (n->Wlaczone()) n->Wcisniecie(panel, xy);
}

void TNarzedziaOkna::Ruch(int panel, QPoint xy) {
  for (const auto& n : narzedzia_)
    if (n->Wlaczone()) n->Ruch(panel, xy);
}

void TNarzedziaOkna::Zwolnienie(int panel, QPoint xy) {
  for (const auto& n : narzedzia_)
    if (n->Wlaczone()) n->Zwolnienie(panel, xy);
}

void TNarzedziaOkna::Opuszczenie(int panel) {
  if (std::any_of(narzedzia_.begin(), narzedzia_.end(), [](const auto& n) { return n->Przeciaga(); })) return;
  for (const auto& n : narzedzia_)
    if (n->Wlaczone()) n->Opuszczenie(panel);
}

Qt::CursorShape TNarzedziaOkna::Kursor() const {
  for (const auto& n : narzedzia_)
    if (n->Wlaczone() && n->Kursor() != Qt::ArrowCursor) return n->Kursor();
  return Qt::ArrowCursor;
}

}  // namespace tervo::ui
