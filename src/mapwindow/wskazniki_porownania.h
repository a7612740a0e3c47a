#pragma once
// Before/after indicators of a comparison, per unit: Poland, each
// voivodeship and, on request, each unit of the division. Values of A, of
// the reference B, Δ and Δ%, and comparison.csv as text.
//
// Deposition and concentration are means of the 50 km cells weighted by the
// area each shares with the unit (AREA_KM2 of the division's link table;
// Poland: the cells' area in the voivodeships). Critical-load areas: on the
// 1 km grid the unit's 1 km critical-load cells, 1 km2 each; on the 50 km
// grid the unit takes from every cell it overlaps the part of the cell's
// critical-load (and exceeded) area that its shared area is of the cell's
// area in the division. Poland always counts every 1 km cell, so its figures
// are those of the exceedance summary.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tervo {

class TQuadroDoc;

enum class TWskaznik {
  DepozycjaS,             // mean S deposition, the window's unit
  DepozycjaN,             // mean N deposition (NOx + NH3), the window's unit
  UdzialKrajowyS,         // Polish sources' share of the S deposition, %
  StezenieSO2,            // mean concentrations, µg/m3
  StezenieNO2,
  StezenieNH3,
  PoleCL,                 // critical-load area, km2
  PoleKwasowosci,         // area with EX(AC) > 0, km2
  UdzialKwasowosci,       // the same, % of the critical-load area
  PoleAzotu,              // area with EXnut(N) > 0, km2
  UdzialAzotu,
  AAEKwasowosci,          // Σ EX·area / Σ area over all critical-load cells, eq/ha/rok
  AAEAzotu,
  AEKwasowosci,           // Σ EX·area, eq/rok
  AEAzotu,
};
inline constexpr int IleWskaznikow = 15;
// The indicator's name in comparison.csv ("dep_S", "aae_acidity", ...).
const char* IdWskaznika(TWskaznik w);

struct TWierszPorownania {
  std::string RodzajJednostki;  // "POLSKA", or the division map's file name: "WOJEW", "GMINY"
  int32_t IdJednostki = 0;      // 0 for Poland, else the unit's object number
  std::string NazwaJednostki;
  TWskaznik Wskaznik = TWskaznik::DepozycjaS;
  std::string Jednostka;        // "mg/m2/rok", "eq/ha/rok", "µg/m3", "%", "km2", "eq/rok"
  double Wartosc = 0, Odniesienie = 0, Delta = 0, DeltaProc = 0;
};

struct TWskaznikiPorownania {
  // The lines of the output's header: what is compared with what, and the
  // rule by which the areas are given to units.
  std::vector<std::string> Opis;
  std::vector<TWierszPorownania> Wiersze;
};

// The indicators of A against B (documents that match, TPorownanie), units
// in the order Poland, voivodeships, then the units of A's division when
// `jednostkiPodzialu` (and it is not the voivodeships). The critical-load
// indicators appear once critical loads are computed. The voivodeships come
// from the division list's "WOJEW" map, read once and kept.
TWskaznikiPorownania WskaznikiPorownania(const TQuadroDoc& a, const TQuadroDoc& b, bool jednostkiPodzialu);
// The same with the units of division `plikJednostek` ("DATA\PL\POWIATY";
// empty: none) after the voivodeships, whatever division A shows.
TWskaznikiPorownania WskaznikiPorownania(const TQuadroDoc& a, const TQuadroDoc& b, const std::string& plikJednostek);

// EX(AC) and EXnut(N) of every 1 km cell (element i − 1 for cell i,
// NoDataValue where it has none), whatever grid the document shows; empty
// while the document has no exceedances.
struct TPrzekroczeniaKomorek {
  std::vector<double> Kwasowosc, Azot;
};
TPrzekroczeniaKomorek PrzekroczeniaKomorek(const TQuadroDoc& d);

// comparison.csv: the header lines as "# " comments, then
// unit_kind,unit_id,unit_name,indicator,value,reference,delta,delta_percent,unit,
// numbers in the shortest form that reads back exactly, no data as -1001001.
std::string PorownanieCsv(const TWskaznikiPorownania& w);

}  // namespace tervo
