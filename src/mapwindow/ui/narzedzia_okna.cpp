#include "mapwindow/ui/narzedzia_okna.h"

#include <QAction>
#include <algorithm>

#include "mapwindow/ui/narzedzie_powiekszania.h"
#include "mapwindow/ui/narzedzie_stat_adm.h"
#include "mapwindow/ui/narzedzie_vsd.h"
#include "mapwindow/ui/narzedzie_wskazywania.h"
#include "mapwindow/ui/narzedzie_zaznaczania.h"
#include "mapwindow/ui/quadro.h"
#include "mapwindow/ui/siatka_paneli.h"
#include "shell/ui/glowne_okno.h"

namespace tervo::ui {

TNarzedziaOkna::TNarzedziaOkna(TQuadro& okno) {
  narzedzia_.push_back(std::make_unique<TNarzedziePowiekszania>(okno));
  narzedzia_.push_back(std::make_unique<TNarzedzieWskazywania>(okno));
  narzedzia_.push_back(std::make_unique<TNarzedzieZaznaczania>(okno));
  narzedzia_.push_back(std::make_unique<TNarzedzieVSD>(okno));
  narzedzia_.push_back(std::make_unique<TNarzedzieStatAdm>(okno));
}

TNarzedziaOkna::~TNarzedziaOkna() = default;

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

// ---------------------------------------------------------------- the window's cursors

void TQuadro::ZmienKursor() {
  const bool monitoring = model_.TrybMonitoringu == 1;
  if (monitoring) {
    if (TGlowneOkno* f = GlowneOkno())
      if (QAction* a = f->Akcja("TBVSD")) a->setChecked(false);
    model_.Kontrolka("SBShowStatAdm").Wcisniety = false;
  }
  siatka_->UstawKursor(narzedzia_->Kursor());
  PokazKontrolki();
}

}  // namespace tervo::ui
