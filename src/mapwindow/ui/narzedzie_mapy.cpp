#include "mapwindow/ui/narzedzie_mapy.h"

#include <QAction>

#include "mapwindow/ui/okno_mapy.h"
#include "shell/ui/glowne_okno.h"

namespace tervo::ui {

bool NarzedzieWcisniete(const char* nazwa) {
  const TGlowneOkno* f = GlowneOkno();
  const QAction* a = f ? f->Akcja(nazwa) : nullptr;
  return a != nullptr && a->isChecked();
}

int MapaDoKlikniecia(const TOknoMapy& okno, int n) {
  const int m = okno.Model().MapyCwiartek[size_t(n)];
  if (!okno.MaDokument() || okno.Zajety() || m < 1 || m > 33) return 0;
  return m;
}

}  // namespace tervo::ui
