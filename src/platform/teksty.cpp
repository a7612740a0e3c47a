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

std::string TekstZ(int n, std::initializer_list<std::string_view> argumenty) {
  return WypelnijMiejsca(Tekst(n), argumenty);
}

std::string TekstLub(int n, std::string_view domyslny, std::initializer_list<std::string_view> argumenty) {
  const std::string& t = Tekst(n);
  return WypelnijMiejsca(t.empty() ? domyslny : std::string_view(t), argumenty);
}

std::string WypelnijMiejsca(std::string_view t, std::initializer_list<std::string_view> argumenty) {
  std::string w;
  w.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    const bool miejsce = t[i] == '%' && i + 1 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '9';
    if (miejsce && std::size_t(t[i + 1] - '1') < argumenty.size()) {
      w += argumenty.begin()[t[i + 1] - '1'];
      ++i;
    } else {
      w += t[i];
    }
  }
  return w;
}

}  // namespace tervo
