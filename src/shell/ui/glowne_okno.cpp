#include "shell/ui/glowne_okno.h"

namespace tervo::ui {

namespace {
TGlowneOkno* glowneOkno = nullptr;
}

TGlowneOkno* GlowneOkno() { return glowneOkno; }
void UstawGlowneOkno(TGlowneOkno* okno) { glowneOkno = okno; }

}  // namespace tervo::ui
