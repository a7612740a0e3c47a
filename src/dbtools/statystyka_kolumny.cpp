#include "dbtools/statystyka_kolumny.h"

#include "platform/dbf_table.h"
#include "platform/number_format.h"

namespace tervo {

std::string RecalcInfo(const DbfTable& tabela, const std::vector<int>& rekordy, int pole, TStatystykaKolumny k) {
  if (k == TStatystykaKolumny::Brak) return {};
  double a = k == TStatystykaKolumny::Minimum ? 99999999.0 : k == TStatystykaKolumny::Maximum ? -99999999.0 : 0.0;
  for (int r : rekordy) {
    const double f = tabela.readDouble(r, pole);
    switch (k) {
      case TStatystykaKolumny::Minimum:
        if (f < a) a = f;
        break;
      case TStatystykaKolumny::Maximum:
        if (f > a) a = f;
        break;
      default:
        a += f;
    }
  }
  if (k == TStatystykaKolumny::Srednia) {
    if (rekordy.empty()) return {};
    a /= double(rekordy.size());
  }
  return LiczbaNaTekst(a, 5);
}

}  // namespace tervo
