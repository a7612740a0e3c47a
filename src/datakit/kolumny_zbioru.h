#pragma once
// A numeric column of a set's table, looked up by table and column name, for
// the checks that join tables.
#include <string_view>

#include "datakit/zbior.h"

namespace tervo::zestaw {

struct TKolumna {
  const TTabelaDanych* t = nullptr;
  const TKolumnaDanych* k = nullptr;

  explicit operator bool() const { return k != nullptr; }
  int rekordy() const { return t ? t->rekordy : 0; }
  double operator[](int r) const { return k->liczby[std::size_t(r)]; }
  // The value as an object number, 0 when it is none (not whole, out of 1..n).
  int obiekt(int r, int n) const;
  std::string miejsce(int r) const { return t->Miejsce(r, k); }
};

// An empty column when the table or a numeric column of that name is missing.
TKolumna KolumnaLiczb(const TTabelaDanych* t, std::string_view kolumna);
TKolumna KolumnaLiczb(const TZbior& z, std::string_view tabela, std::string_view kolumna);

}  // namespace tervo::zestaw
