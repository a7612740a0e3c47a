// tervo-dal-uproszczenia [--home DIR]: for every delivered scenario (the
// municipality ones with every municipality marked), the share of the 1 km
// cells whose critical load of acidity (and of nutrient nitrogen) is
// exceeded with the program's critical-load defaults, and how far each
// simplification of those defaults moves it, as a Markdown table. The
// critical loads are the program's own formula (ObliczLadunekKomorki) with
// one input changed per variant:
//   Bc/Al       the stand's BC_AL of CL_INPUT instead of 1;
//   Nle(acc)    acceptable N leaching Q·[N]acc with [N]acc = 0.2 mg N/l
//               instead of 25 eq/ha/yr (nutrient N only);
//   BCu limit   where BCw + BCdep < BCu, the uptake is the input less a
//               leaching of 0.01 eq/m3 of Bc (so ALle is 0.015 Q as in the
//               fallback, but CLmax(S) keeps its BCdep - BCu term), instead
//               of the fallback's CLmax(S) = BCw - ANCle;
//   Cl          CLmax(S) with the non-marine base cations, BCdep + Na_dep -
//               Cl_dep (the Na and Cl deposition of VSD_1x1.DBF).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "mapwindow/quadro_doc.h"
#include "model/critical_loads.h"
#include "model/exceedances.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/temp_dir.h"
#include "scenarios/scenario_file.h"

namespace fs = std::filesystem;
using namespace tervo;

namespace {

constexpr double NAccMgNl = 0.2;                      // mg N/l
constexpr double NAcc = NAccMgNl / 14.0;              // eq/m3 (g N/m3 / 14 g/eq)
constexpr double BcMin = 0.01;                        // eq/m3
const char* const Scenariusze[] = {"EMEP_2000", "GMINY_2000", "GMINY_2000_BELCHATOW",
                                   "GMINY_2010", "GMINY_2010_REDUKCJA", "SIATKA_2010"};

enum Wariant { Domyslny, BcAlKomorki, BCuOgraniczone, Chlorki, LiczbaWariantow };

struct Gleba {
  std::vector<double> bcw, bcdep, q, ni, fde, bcal, bcu, nu, na, cl;
};

std::vector<double> kolumna(const DbfTable& t, const char* pole, double mnoznik = 1) {
  std::vector<double> v(size_t(t.recordCount()));
  t.readNumberColumn(t.requireField(pole), v.data());
  for (double& x : v) x *= mnoznik;
  return v;
}

Gleba czytajGlebe() {
  const DbfTable cl = DbfTable::open(dataPath(NazwaClInput));
  const DbfTable vsd = DbfTable::open(dataPath("DATA\\VSD_1x1.DBF"));
  if (kolumna(cl, "ID") != kolumna(vsd, "ID")) throw Blad("CL_INPUT.DBF i VSD_1x1.DBF mają inne komórki.");
  return {kolumna(cl, "BCW_T"),  kolumna(cl, "BCDEP_89"), kolumna(cl, "PS_HA_M3"),     kolumna(cl, "NI"),
          kolumna(cl, "FDE"),    kolumna(cl, "BC_AL"),    kolumna(cl, "BCU"),          kolumna(cl, "NU"),
          kolumna(vsd, "Na_dep", 1e4), kolumna(vsd, "Cl_dep", 1e4)};  // eq/m2/yr as eq/ha/yr
}

// The rounded critical loads of cell x in one variant; the acceptable N
// leaching of the nutrient load is 25 or Q·[N]acc.
TLadunkiKomorki ladunki(const Gleba& g, size_t x, Wariant w, bool nAccZQ) {
  TDaneGlebyCL d;
  d.BCw = g.bcw[x];
  d.BCdep = g.bcdep[x];
  d.Q = g.q[x];
  d.Ni = g.ni[x];
  d.fde = g.fde[x];
  d.BCu = g.bcu[x];
  d.Nu = g.nu[x];
  if (w == BcAlKomorki) d.BcAl = g.bcal[x];
  if (w == BCuOgraniczone && d.BCw + d.BCdep < d.BCu) d.BCu = d.BCw + d.BCdep - BcMin * d.Q;
  TLadunkiKomorki l;
  if (ObliczLadunekKomorki(d, l) != TBladCL::Brak) throw Blad("Komórka " + std::to_string(x + 1) + ": błąd wzoru.");
  if (w == Chlorki) {
    l.CLmaxS += g.na[x] - g.cl[x];
    l.CLmaxN = l.CLminN + l.CLmaxS / (1 - d.fde);
  }
  if (nAccZQ) l.CLnutN += (d.Q * NAcc - 25) / (1 - d.fde);
  l.CLmaxS = roundHalfEven(l.CLmaxS);
  l.CLminN = roundHalfEven(l.CLminN);
  l.CLmaxN = roundHalfEven(l.CLmaxN);
  l.CLnutN = roundHalfEven(l.CLnutN);
  return l;
}

struct Udzialy {
  std::array<double, LiczbaWariantow> kwasowosc{};  // exceeded share of acidity, %
  double eutrofizacja = 0, eutrofizacjaNAcc = 0;     // of nutrient N, %
};

Udzialy policz(const std::string& scenariusz, const Gleba& g) {
  auto doc = OtworzScenariusz(scenariusz, 1, KatalogTempPath() / "~1_EMIS_UPR.DBF", false);
  if (CzyScenariuszGminny(doc->ScenariuszOkna)) doc->ZaznaczWszystkieGminy();
  const auto warstwa = [&](int k) -> const std::vector<double>& {
    const TMapsObj& m = doc->Mapy[size_t(k)];
    return *m.Wartosci(m.ZnajdzWarstwe("EMEP_50"));
  };
  const std::vector<double>&S = warstwa(5), &N6 = warstwa(6), &N7 = warstwa(7);
  const auto& id50 = Ref().TabOfID50;
  std::array<int, LiczbaWariantow> kwas{};
  int eut = 0, eutNAcc = 0, komorki = 0;
  for (size_t x = 0; x < g.bcw.size(); ++x) {
    const size_t c = size_t(id50[x + 1] - 1);
    if (S[c] == NoDataValue) continue;
    const double s = S[c] * DoMolS, n = (N6[c] + N7[c]) * DoMolN;  // mg/m2/yr as mol/ha/yr
    ++komorki;
    for (int w = 0; w < LiczbaWariantow; ++w) {
      const TLadunkiKomorki l = ladunki(g, x, Wariant(w), false);
      const TPrzekroczenieAC e = PrzekroczenieAC(s, n, l.CLmaxS, l.CLminN, l.CLmaxN);
      kwas[size_t(w)] += e.ExS + e.ExN > 0;
      if (w == Domyslny) eut += n - l.CLnutN > 0;
    }
    eutNAcc += n - ladunki(g, x, Domyslny, true).CLnutN > 0;
  }
  Udzialy u;
  for (int w = 0; w < LiczbaWariantow; ++w) u.kwasowosc[size_t(w)] = 100.0 * kwas[size_t(w)] / komorki;
  u.eutrofizacja = 100.0 * eut / komorki;
  u.eutrofizacjaNAcc = 100.0 * eutNAcc / komorki;
  return u;
}

std::string pp(double zmiana) {
  char t[32];
  std::snprintf(t, sizeof t, "%+.1f", zmiana);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  initRootDir();
  if (argc == 3 && std::string(argv[1]) == "--home") setRootDir(argv[2]);
  try {
    const auto bledy = OdczytDanychReferencyjnych();
    if (!bledy.empty()) throw Blad(bledy.front());
    const Gleba g = czytajGlebe();
    int wFallbacku = 0;
    for (size_t x = 0; x < g.bcw.size(); ++x) wFallbacku += g.bcw[x] + g.bcdep[x] < g.bcu[x];
    std::cout << "Cells: " << g.bcw.size() << ", in the fallback branch (BCw + BCdep < BCu): " << wFallbacku << "\n\n"
              << "| scenario | acidity exceeded | Bc/Al of the stand | BCu limit | Cl correction | nutrient N exceeded "
                 "| Nle(acc) = Q·0.2 mg N/l |\n|---|---|---|---|---|---|---|\n";
    for (const char* s : Scenariusze) {
      const Udzialy u = policz(s, g);
      const double a = u.kwasowosc[Domyslny];
      char wiersz[256];
      std::snprintf(wiersz, sizeof wiersz, "| %s | %.1f %% | %s | %s | %s | %.1f %% | %s |\n", s, a,
                    pp(u.kwasowosc[BcAlKomorki] - a).c_str(), pp(u.kwasowosc[BCuOgraniczone] - a).c_str(),
                    pp(u.kwasowosc[Chlorki] - a).c_str(), u.eutrofizacja,
                    pp(u.eutrofizacjaNAcc - u.eutrofizacja).c_str());
      std::cout << wiersz;
    }
  } catch (const Blad& b) {
    std::cerr << b.what() << "\n";
    return 1;
  }
  return 0;
}
