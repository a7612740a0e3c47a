#pragma once
// The relative deposition history "DATA\Dep_hist.DBF": per year the factors
// of SO4, NO3, NH4 and Ca (fields year, SO4, NO3, NH4, CA_).
#include <array>
#include <string>
#include <vector>

namespace tervo {

inline constexpr const char* NazwaHistoriiDep = "DATA\\Dep_hist.DBF";
inline constexpr int LataHistoriiDep = 5000;  // years 0..4999

struct TRokHistorii {
  double SO4 = 0, NO3 = 0, NH4 = 0, CA_ = 0;
  bool jest = false;  // the table has this year
};

struct THistoriaDep {
  std::vector<TRokHistorii> lata = std::vector<TRokHistorii>(LataHistoriiDep);
  const TRokHistorii* rok(int y) const { return y >= 0 && y < LataHistoriiDep && lata[size_t(y)].jest ? &lata[size_t(y)] : nullptr; }
};

// HistoriaDep: reads the table. A year outside 0..4999 is refused with a
// message naming the table and record. Throws tervo::Blad.
THistoriaDep CzytajHistorieDep(const std::string& nazwa = NazwaHistoriiDep);

}  // namespace tervo
