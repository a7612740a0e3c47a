#include "mapwindow/tabele_statystyk.h"

#include "mapwindow/podsumowanie.h"
#include "mapwindow/quadro_doc.h"
#include "platform/csv.h"

namespace tervo {

std::string CsvDepozycjiEmitorow(const TQuadroDoc& doc) {
  std::string f = "part,emitter,name,S_kt,N_kt\n";
  for (const auto& w : doc.StatDep.wiersze)
    f += std::to_string(w.czesc) + "," + std::to_string(w.emitor) + "," + PoleCsv(w.nazwa) + "," + LiczbaKrotka(w.S) +
         "," + LiczbaKrotka(w.N) + "\n";
  f += ",," + PoleCsv(NazwaSumyStatDep()) + "," + LiczbaKrotka(doc.StatDep.sumaS) + "," +
       LiczbaKrotka(doc.StatDep.sumaN) + "\n";
  return f;
}

std::string CsvPrzekroczen(const TQuadroDoc& doc) {
  std::string f = "name,value\n";
  for (const auto& [n, x] : PodsumowaniePrzekroczen(doc)) f += n + "," + LiczbaKrotka(x) + "\n";
  return f;
}

}  // namespace tervo
