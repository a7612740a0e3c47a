#include "vsd/wyniki_vsd.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tervo {

namespace {

// The shortest text that reads back as the same single-precision value; an
// undefined value is an empty field.
void dopisz(std::string& t, float x) {
  t += ',';
  if (std::isnan(x)) return;
  char bufor[32];
  t.append(bufor, std::to_chars(bufor, bufor + sizeof bufor, x).ptr);
}

}  // namespace

std::string CsvWynikowVSD(const std::vector<TWarstwaWynikowVSD>& warstwy) {
  std::string t = "layer_m,year,status,S_dep,N_dep,BC_dep,H,SO4,NO3,BC,Al,EBc,EAl,EH,ANC,Al_BC,N_imm,N_le\n";
  for (const TWarstwaWynikowVSD& w : warstwy) {
    char grubosc[32];
    const std::string g(grubosc, std::to_chars(grubosc, grubosc + sizeof grubosc, w.Grubosc).ptr);
    for (const TRokVSD& r : *w.Lata) {
      t += g + ',' + std::to_string(r.Rok) + ',' + std::to_string(r.Status);
      for (float v : r.Wartosci) dopisz(t, v);
      dopisz(t, r.NImm);
      dopisz(t, r.NLe);
      t += '\n';
    }
  }
  return t;
}

std::string LataBezKationow(const std::vector<TRokVSD>& lata) {
  std::string t;
  for (std::size_t i = 0; i < lata.size();) {
    if (lata[i].Status != VSD_BEZ_KATIONOW) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j + 1 < lata.size() && lata[j + 1].Status == VSD_BEZ_KATIONOW && lata[j + 1].Rok == lata[j].Rok + 1) ++j;
    if (!t.empty()) t += ", ";
    t += std::to_string(lata[i].Rok);
    if (j > i) t += "–" + std::to_string(lata[j].Rok);
    i = j + 1;
  }
  return t;
}

TPodzialka PodzialkaLat(int od, int doRoku, int przedzialy) {
  const int koniec = std::max(doRoku, od + 1);
  int krok = 1;
  for (int k : {1, 2, 10, 20, 50, 100, 200, 500, 1000}) {
    krok = k;
    if ((koniec - od) <= std::max(1, przedzialy) * k) break;
  }
  return {double(od), double(koniec), double(krok)};
}

TPodzialka PodzialkaWartosci(double min, double max) {
  double od = std::min(0.0, min), doW = std::max(0.0, max);
  if (!(min <= max) || !std::isfinite(od) || !std::isfinite(doW)) od = 0, doW = 1;
  if (doW == od) doW = od + 1;
  const double surowy = (doW - od) / 8;
  const double potega = std::pow(10.0, std::floor(std::log10(surowy)));
  const double m = surowy / potega;
  const double krok = (m <= 1 ? 1 : m <= 2 ? 2 : m <= 5 ? 5 : 10) * potega;
  return {std::floor(od / krok) * krok, std::ceil(doW / krok) * krok, krok};
}

}  // namespace tervo
