#include "dbtools/filtr_bazy.h"

#include <optional>

#include "platform/number_format.h"

namespace tervo {

TFiltrBazy ZbudujFiltr(const std::string& pole, const std::string& tytul, const TWarunekFiltru& w1,
                       const TWarunekFiltru& w2, bool lub) {
  const bool c1 = !w1.Operator.empty(), c2 = !w2.Operator.empty();
  if (!c1 && !c2) return {"", "[BRAK]"};
  // The expression takes a typed number with "." ("1,5" is 1.5); the status
  // shows the value as typed.
  auto wartosc = [](const std::string& t) {
    const bool przecinek = t.find(',') != std::string::npos && t.find('\'') == std::string::npos;
    const auto v = przecinek ? parseTypedNumber(t) : std::nullopt;
    return v ? FormatFloat("", *v) : t;
  };
  auto warunek = [&](const std::string& p, const TWarunekFiltru& w, bool wyrazenie) {
    return p + " " + w.Operator + " " + (wyrazenie ? wartosc(w.Wartosc) : w.Wartosc);
  };
  if (c1 && c2)
    return {warunek(pole, w1, true) + (lub ? " OR " : " AND ") + warunek(pole, w2, true),
            "(" + warunek(tytul, w1, false) + ")" + (lub ? "  LUB  " : "  I  ") + "(" + warunek(tytul, w2, false) + ")"};
  const TWarunekFiltru& w = c1 ? w1 : w2;
  return {warunek(pole, w, true), warunek(tytul, w, false)};
}

}  // namespace tervo
