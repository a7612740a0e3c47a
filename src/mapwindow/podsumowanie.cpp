#include "mapwindow/podsumowanie.h"

#include "mapwindow/quadro_doc.h"
#include "platform/teksty.h"

namespace tervo {

std::vector<std::pair<std::string, double>> PodsumowaniePrzekroczen(const TQuadroDoc& doc) {
  std::vector<std::pair<std::string, double>> w;
  if (doc.JestLadunek) {
    static const char* cl[4] = {"SumCLmaxS", "SumCLminN", "SumCLmaxN", "SumCLnutN"};
    static const char* percentyle[4] = {"SumPercentileCLmaxS", "SumPercentileCLminN", "SumPercentileCLmaxN",
                                        "SumPercentileCLnutN"};
    const bool siatka50 = doc.CzySiatka50();
    for (int i = 0; i < 4; ++i) {
      const double suma = doc.WynikCL.Sumy[size_t(i)].Suma;
      w.emplace_back(siatka50 ? percentyle[i] : cl[i], siatka50 ? suma / 10000 : suma);
    }
  }
  if (doc.JestWynikEX) {
    const TWynikEX& e = doc.WynikEX;
    const std::pair<const char*, double> r[] = {
        {"ProtectedAcidification", e.ChronioneZakwaszenie}, {"UnprotectedAcidification", e.ZagrozoneZakwaszenie},
        {"ProtectedEutrophication", e.ChronioneEutrofizacja}, {"UnprotectedEutrophication", e.ZagrozoneEutrofizacja},
        {"SumEXAC", e.SumaEXAC}, {"SumEXS", e.SumaEXS}, {"SumEXN", e.SumaEXN}, {"SumEXnutN", e.SumaEXnut}};
    for (const auto& [n, x] : r) w.emplace_back(n, x);
  }
  return w;
}

std::string NazwaSumyStatDep() { return "Razem"; }

}  // namespace tervo
