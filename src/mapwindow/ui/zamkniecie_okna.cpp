// The question before a map window with unsaved emissions closes.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "mapwindow/ui/quadro.h"
#include "shell/ui/glowne_okno.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

bool TQuadro::PozwolNaZamkniecie() {
  if (!doc_ || !doc_->MaNiezapisaneZmiany()) return true;
  const QString nazwa = QString::fromStdString(doc_->ScenariuszOkna.NazwaScenariusza);
  switch (Pytanie(TekstQ(520, "Zapisać zmiany w scenariuszu „%1”?").arg(nazwa), this, true)) {
    case TOdpowiedz::Nie: return true;
    case TOdpowiedz::Anuluj: return false;
    case TOdpowiedz::Tak: break;
  }
  // The save dialog saves the current map window: this one, made current.
  TGlowneOkno* glowne = GlowneOkno();
  if (glowne == nullptr || !glowne->Moduly().PokazScenariusz) return false;
  if (QMdiSubWindow* r = glowne->RamkaOkna(this); r && r->mdiArea()) r->mdiArea()->setActiveSubWindow(r);
  if (glowne->AktualnyQuadro() != this) return false;
  glowne->Moduly().PokazScenariusz(1);
  return doc_ && !doc_->MaNiezapisaneZmiany();
}

}  // namespace tervo::ui
