#include "dbtools/filtr_bazy.h"

namespace tervo {

TFiltrBazy ZbudujFiltr(const std::string& pole, const std::string& tytul, const TWarunekFiltru& w1,
                       const TWarunekFiltru& w2, bool lub) {
  const bool c1 = !w1.Operator.empty(), c2 = !w2.Operator.empty();
  if (!c1 && !c2) return {"", "[BRAK]"};
  auto warunek = [](const std::string& p, const TWarunekFiltru& w) { return p + " " + w.Operator + " " + w.Wartosc; };
  if (c1 && c2)
    return {warunek(pole, w1) + (lub ? " OR " : " AND ") + warunek(pole, w2),
            "(" + warunek(tytul, w1) + ")" + (lub ? "  LUB  " : "  I  ") + "(" + warunek(tytul, w2) + ")"};
  const TWarunekFiltru& w = c1 ? w1 : w2;
  return {warunek(pole, w), warunek(tytul, w)};
}

}  // namespace tervo
