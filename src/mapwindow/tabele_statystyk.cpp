#include "mapwindow/tabele_statystyk.h"

#include "mapwindow/quadro_doc.h"
#include "platform/csv.h"
#include "platform/teksty.h"

namespace tervo {

std::string CsvDepozycjiEmitorow(const TQuadroDoc& doc) {
  std::string f = "part,emitter,name,S_kt,N_kt\n";
  for (const auto& w : doc.StatDep.wiersze)
    f += std::to_string(w.czesc) + "," + std::to_string(w.emitor) + "," + PoleCsv(w.nazwa) + "," + LiczbaKrotka(w.S) +
         "," + LiczbaKrotka(w.N) + "\n";
  const std::string suma = Tekst(116).empty() ? std::string("Suma") : Tekst(116);
  f += ",," + PoleCsv(suma) + "," + LiczbaKrotka(doc.StatDep.sumaS) + "," + LiczbaKrotka(doc.StatDep.sumaN) + "\n";
  return f;
}

std::string CsvPrzekroczen(const TQuadroDoc& doc) {
  std::string f = "name,value\n";
  if (doc.JestLadunek) {
    // On the 50 km grid the sums add the cells' percentile values: written
    // / 10000 as the window shows them, under names that say so.
    static const char* cl[4] = {"SumCLmaxS", "SumCLminN", "SumCLmaxN", "SumCLnutN"};
    static const char* percentyle[4] = {"SumPercentileCLmaxS", "SumPercentileCLminN", "SumPercentileCLmaxN",
                                        "SumPercentileCLnutN"};
    const bool siatka50 = doc.CzySiatka50();
    for (int i = 0; i < 4; ++i) {
      const double suma = doc.WynikCL.Sumy[size_t(i)].Suma;
      f += std::string(siatka50 ? percentyle[i] : cl[i]) + "," + LiczbaKrotka(siatka50 ? suma / 10000 : suma) + "\n";
    }
  }
  if (doc.JestWynikEX) {
    const TWynikEX& w = doc.WynikEX;
    const std::pair<const char*, double> r[] = {
        {"ProtectedAcidification", w.ChronioneZakwaszenie}, {"UnprotectedAcidification", w.ZagrozoneZakwaszenie},
        {"ProtectedEutrophication", w.ChronioneEutrofizacja}, {"UnprotectedEutrophication", w.ZagrozoneEutrofizacja},
        {"SumEXAC", w.SumaEXAC}, {"SumEXS", w.SumaEXS}, {"SumEXN", w.SumaEXN}, {"SumEXnutN", w.SumaEXnut}};
    for (const auto& [n, x] : r) f += std::string(n) + "," + LiczbaKrotka(x) + "\n";
  }
  return f;
}

}  // namespace tervo
