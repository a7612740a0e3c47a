#pragma once
// The link tables of a division: its units to the 50 km cells
// (F + "2GRID.DBF") and the 1 km cells to their units (DATA\adm2cl.DBF).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tervo {

class TKatalogMap;

inline constexpr const char* PlikAdm2Cl = "DATA\\adm2cl.DBF";

// One (unit, 50 km cell) pair of F + "2GRID.DBF"; element r-1 is record r.
struct TAdm2Grid {
  int32_t ID = 0;         // the unit's object number in the division map
  int32_t ID_EMEP50 = 0;  // object number of a 50 km cell the unit touches
  // The area the unit and the cell share, km2 (field AREA_KM2); -1 when the
  // table has no such field (UzupelnijPolaWspolne then takes it from the maps).
  double PoleKm2 = -1;
};
using TTabOfAdm2Grid = std::vector<TAdm2Grid>;

// One (1 km cell, unit) pair of DATA\adm2cl.DBF; the cell is the record number.
struct TAdm2Cl01 {
  int32_t Komorka = 0;
  int32_t Jednostka = 0;
};
using TTabOfAdm2Cl01 = std::vector<TAdm2Cl01>;

// "GMINY" for "DATA\PL\GMINY": the map file name without directory.
std::string NazwaPlikuPodzialu(std::string_view plikPodzialu);
// The link table of a division to the 50 km cells: plikPodzialu + "2GRID.DBF".
std::string PlikAdm2Grid(std::string_view plikPodzialu);

// Largest unit number a link table may name. A pair of a unit the division
// map does not have (above its object count) links no unit and is left out
// of the unit values.
inline constexpr int32_t MaksJednostkaPowiazan = 5000000;

// Reads F + "2GRID.DBF" (ID, ID_EMEP50 and, when the table has it,
// AREA_KM2), ticking the busy indicator per record. An ID outside
// 1..MaksJednostkaPowiazan, an ID_EMEP50 outside 1..ileKomorek50 or an
// AREA_KM2 that is negative or not a number throws Blad naming the table,
// field and record.
TTabOfAdm2Grid CzytajAdm2Grid(std::string_view plikPodzialu, int ileKomorek50);
// The pairs of a table without AREA_KM2 (PoleKm2 < 0) get the share of the
// cell that the unit's polygon covers times the cell's 2,500 km2, as the unit
// statistics count it (UdzialPowierzchni). The division map and
// "DATA\EMEP_50" must be in the catalogue; a pair of a unit the division map
// does not have gets 0.
void UzupelnijPolaWspolne(TTabOfAdm2Grid& pary, const TKatalogMap& katalog, std::string_view plikPodzialu);
// The unit names of a division: element ID of DATA\<name>.DBF (ID, NAME),
// for IDs 1..ileJednostek (others empty). A table that is missing or lacks
// the fields throws Blad naming it.
std::vector<std::string> CzytajNazwyJednostek(std::string_view plikPodzialu, int ileJednostek);
// Reads field "ID_" + NazwaPlikuPodzialu of DATA\adm2cl.DBF for every record;
// a unit outside 1..ileJednostek throws Blad naming the table, field and record.
TTabOfAdm2Cl01 CzytajAdm2Cl01(std::string_view plikPodzialu, int ileJednostek);

}  // namespace tervo
