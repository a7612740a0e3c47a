#include "model/stat_adm_tabela.h"

#include "platform/csv.h"

namespace tervo {

std::string CsvStatAdm(const TWynikStatAdm& w) {
  std::string t = "emitter,name,domestic,value,unit,share_percent\n";
  for (const TRecOfUdzialy& r : w.Wiersze)
    for (int s = 1; s <= 3; ++s) {
      const double v = r.Udzialy[size_t(s)], suma = w.Sumy[size_t(s)];
      const double udzial = suma == 0 ? 0.0 : 100 / suma * v;
      t += std::to_string(r.NrEmitora) + "," + PoleCsv(r.NazwaEmitora) + "," + (r.Krajowy ? "1" : "0") + "," +
           Liczba17(v) + "," + PoleCsv(w.TytulyKolumn[size_t(s - 1)]) + "," + Liczba17(udzial) + "\n";
    }
  return t;
}

}  // namespace tervo
