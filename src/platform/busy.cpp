#include "platform/busy.h"

namespace tervo {

namespace {
Postep* aktualnyPostep = nullptr;
}

void UstawPostep(Postep* postep) { aktualnyPostep = postep; }

void StartObliczen() {
  if (aktualnyPostep) aktualnyPostep->StartObliczen();
}

void KrokObliczen() {
  if (aktualnyPostep) aktualnyPostep->KrokObliczen();
}

void KrokiObliczen(long long n) {
  if (aktualnyPostep) aktualnyPostep->KrokiObliczen(n);
}

void KoniecObliczen() {
  if (aktualnyPostep) aktualnyPostep->KoniecObliczen();
}

}  // namespace tervo
