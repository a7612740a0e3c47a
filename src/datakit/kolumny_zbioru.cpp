#include "datakit/kolumny_zbioru.h"

#include <cmath>

namespace tervo::zestaw {

int TKolumna::obiekt(int r, int n) const {
  const double v = (*this)[r];
  return v >= 1 && v <= n && v == std::floor(v) ? int(v) : 0;
}

TKolumna KolumnaLiczb(const TTabelaDanych* t, std::string_view kolumna) {
  const TKolumnaDanych* k = t ? t->Kolumna(kolumna) : nullptr;
  if (!k || !k->Liczbowa()) return {};
  return {t, k};
}

TKolumna KolumnaLiczb(const TZbior& z, std::string_view tabela, std::string_view kolumna) {
  return KolumnaLiczb(z.Tabela(tabela), kolumna);
}

}  // namespace tervo::zestaw
