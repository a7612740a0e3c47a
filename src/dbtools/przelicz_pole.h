#pragma once
// Field recalculation of the browser: one field of every record that passes
// the filter set from its value and a number by one of seven operators.
#include <functional>
#include <string>
#include <vector>

namespace tervo {

class DbfTable;

// Items of the operator box, in order: "=", "+", "-", "*", "/", "%+", "%-".
enum class TOperatorPola { Przypisz = 0, Dodaj, Odejmij, Pomnoz, Podziel, ProcentPlus, ProcentMinus };

// Recalculates field `pole` (its name; an empty name is refused) of records
// `rekordy` in order; "=" stores the text x as typed (the field converts it),
// the others read x as a number with ".". krok(n) is called after each of the
// n records processed. A value x that is not a number, a division by zero or
// a value the field cannot hold throws Blad naming the field and record;
// the records processed before keep their new values. Returns the number of
// records changed.
int PrzeliczPole(DbfTable& tabela, const std::vector<int>& rekordy, const std::string& pole, TOperatorPola op,
                 const std::string& x, const std::function<void(int)>& krok = {});

}  // namespace tervo
