#pragma once
// The one- or two-condition filter of the browser's filter dialog: the
// expression handed to the table engine and the status text shown beside
// "Filtr:".
#include <string>

namespace tervo {

// Items of the operator boxes: "" (no condition), "=", ">", "<", ">=", "<=", "<>".
struct TWarunekFiltru {
  std::string Operator;
  std::string Wartosc;
};

struct TFiltrBazy {
  std::string Wyrazenie;  // empty: no filter
  std::string Status;     // "[BRAK]" without a filter
};

// pole: the field name, tytul: the column title; lub: "LUB" instead of "I".
TFiltrBazy ZbudujFiltr(const std::string& pole, const std::string& tytul, const TWarunekFiltru& w1,
                       const TWarunekFiltru& w2, bool lub);

}  // namespace tervo
