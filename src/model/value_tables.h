#pragma once
// The value tables behind the map kinds of a map window: creation of the
// Wartosci and Rekordy of each kind's layer, their first filling from the
// grid tables and the scenario's emission table, and the deposition unit.
#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "maps/warstwy.h"
#include "model/stan_okna.h"

namespace tervo {

inline constexpr double MnoznikS_doMol = 0.625;
inline constexpr double MnoznikS_doMg = 1.6;
inline constexpr double MnoznikN_doMol = 0.71428;
inline constexpr double MnoznikN_doMg = 1.4000112000896008;
// The factor that turns a deposition of kind k (5 sulphur, 6..8 nitrogen)
// from the other unit into `jednostka` (0 mg/m2/rok, 1 mol/ha/rok).
constexpr double MnoznikJednostki(int k, int jednostka) {
  return k == 5 ? (jednostka == 0 ? MnoznikS_doMg : MnoznikS_doMol) : (jednostka == 0 ? MnoznikN_doMg : MnoznikN_doMol);
}

// Finds layer `nazwa` in the map, releases its tables and allocates new ones
// (with Rekordy when asked). Returns the slot, 0 when the map has no such layer.
int PrzygotujWarstwe(TMapsObj& mapa, std::string_view nazwa, bool zRekordami);

// Polish emissions of kinds 1..3 on "DATA\EMEP_50". idEmisKomorek[k] is the
// emitter number (ID_EMIS) of 50 km cell k (index 0 unused). Grid scenarios
// (rodzajSce 0, 1) read the 10 named emitters and the rest of Poland from the
// working emission table; municipality scenarios (2, 3) fill emisjaGmin.
// Every record is checked (ID_PL within the map, ile_gmin within the table)
// before the maps change; a fault throws Blad naming table and record.
void InitTabOfValEMIS(TMapyOkna& mapy, std::span<const int32_t> idEmisKomorek, const std::filesystem::path& tabelaEmisji,
                      int rodzajSce, TTabOfEmisGmin& emisjaGmin);
// European emissions of kinds 21..23 on "DATA\EUROPE" (filled mode).
void InitTabOfValEU(TMapyOkna& mapy, const std::filesystem::path& tabelaEmisji);
// Grid layer of kinds first..first+3 ("DATA\EMEP_" + SiatkaDep), with the
// Rekordy of the first from the grid table (ID = object, X/Y = EMEP_X/EMEP_Y).
// Returns the slot in the first kind (0 when there is no grid layer).
int InitTabOfValSiatka(TMapyOkna& mapy, int pierwszy, const std::filesystem::path& tabelaSiatki);
// Critical-load layers of kinds 9..12 and 25 on siatkaCL, Rekordy of kind 9
// from the grid table (ID, EMEP_X, EMEP_Y). Returns kind 9's slot.
int InitTabOfValCL(TMapyOkna& mapy, const std::string& siatkaCL, const std::filesystem::path& tabelaSiatki);
// Exceedance layers of kinds 13..16 and 17..18 on siatkaCL, Rekordy of 13 and
// 17 copied from kind 9.
void InitTabOfValEX(TMapyOkna& mapy, const std::string& siatkaCL);

// 10, 50 or 150 by the EMEP_ layer of kind 5; 0 when none.
int SiatkaDep(const TMapsObj& mapa5);

// Converts kinds 5..8 (on their mapaDep layer) whose Jednostka differs from
// `jednostka` in place; returns, per kind 5..8, whether it was converted.
std::array<bool, 4> PrzeliczJednostke(TMapyOkna& mapy, int jednostka, const std::string& mapaDep);

}  // namespace tervo
