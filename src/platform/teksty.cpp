#include "platform/teksty.h"

namespace tervo {

namespace {

const ZrodloTekstow* zrodlo = nullptr;

}  // namespace

void UstawZrodloTekstow(const ZrodloTekstow* z) { zrodlo = z; }

const std::string& Tekst(int n) {
  static const std::string pusty;
  return zrodlo ? zrodlo->Tekst(n) : pusty;
}

}  // namespace tervo
