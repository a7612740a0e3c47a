#pragma once
// Statistics for one administrative unit: how much each of the 11 European
// emitters contributes to the deposition in the unit (tonnes per year) or to
// the mean air concentration over it, with the texts of the list and the data
// of the chart that the statistics window shows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/aggregation.h"
#include "model/deposition.h"
#include "model/stan_okna.h"

namespace tervo {

class TKatalogMap;

// The name of the domestic row: Poland as one European source. ("Reszta
// Polski" is the name of one Polish emitter, not of the whole country.)
inline constexpr const char* NazwaKrajowa = "Polska (źródła krajowe)";

// One row of the statistics.
struct TRecOfUdzialy {
  std::string NazwaEmitora;
  bool Krajowy = false;  // domestic (NazwaKrajowa) or transboundary
  int32_t NrEmitora = 0;  // the European emitter 0..10
  std::array<double, 4> Udzialy{};  // [1..3] SO2, NOx, NH3; [0] unused
};
using TTRecOfUdzialy = std::vector<TRecOfUdzialy>;

// The controls of the statistics window the computation reads.
struct TUstawieniaStatAdm {
  bool SO2 = true, NOx = true, NH3 = true;  // CheckBoxSO2, CheckBoxNOx, CheckBoxNH3
  bool DepKraj = true, DepTrans = true;     // CheckBoxDepKraj, CheckBoxDepTrans
};

struct TWejscieStatAdm {
  int32_t Jednostka = NoDataInt;  // WybranaJednostka: object number in the division map
  std::string NazwaJednostki;
  uint8_t RodzajStatAdm = 1;  // 1 deposition, 2 concentration
  uint8_t SortStatAdm = 0;    // 0 emitter order, 1 SO2, 2 NOx, 3 NH3
  uint8_t KierunekSortStatAdm = 0;  // 0 descending, 1 ascending
  std::string PlikPodzialu;         // current division map file
  const TTabOfAdm2Grid* TabAdm2Grid = nullptr;
  const TEmisjaEmitorow* EmisjaEU = nullptr;
  TMacierzWsp MacierzDep, MacierzSte;
  const TKatalogMap* Katalog = nullptr;  // nullptr: the program's catalogue
  TUstawieniaStatAdm Ustawienia;
};

// One list item: image (-1 none), the name column and columns 2..7
// (value, share for SO2, NOx, NH3).
struct TPozycjaStatAdm {
  int Obrazek = -1;
  std::string Nazwa;
  std::array<std::string, 6> Kolumny;
};

struct TPunktWykresu {
  double Wartosc = 0;
  std::string Etykieta;
};

struct TWynikStatAdm {
  bool Policzono = false;  // false: no unit chosen, the window stays as it is
  std::string Label1;      // the unit's name
  TTRecOfUdzialy Wiersze;  // in list order
  std::array<double, 4> Sumy{};  // [1..3]
  std::array<std::string, 3> TytulyKolumn;  // columns 2, 4, 6
  int KolumnaObrazka = 1;  // column header carrying the sort image
  int ObrazekNaglowka = 4;
  std::vector<TPozycjaStatAdm> Lista;  // the rows, then the total item
  // Chart: one series per substance (SO2, NOx, NH3).
  std::array<std::vector<TPunktWykresu>, 3> Serie;
  std::array<std::string, 3> TytulySerii{"SO2", "NOx", "NH3"};
  std::array<bool, 3> SeriaWLegendzie{};
  std::vector<std::string> Tytul;   // title lines: one empty line
  std::vector<std::string> Stopka;  // foot lines: an empty line, then one per ticked substance
  // Diagnostics of contributions that could not be computed (not finite):
  // "j:e:s stored value" (the value of WkladyStat, which stays).
  std::vector<std::string> Komunikaty;
};

// PrzeliczStatAdm: contributions of the 11 European emitters to the unit's
// 50 km cells (its pairs of TabAdm2Grid, each cell once, in the order of its
// first pair). Deposition: per cell the contribution / 1000 x (covered share
// x 2500 km2), summed; concentration: the mean over the unit's cells whose
// coefficients have data, zeros included, the same cells for every emitter.
// Poland (emitter 4, whose European emission is the current Polish total)
// always counts. Rows for emitters with any result above 0; "Polska" becomes
// the domestic row NazwaKrajowa; sorted by SortStatAdm with a bubble sort.
// A cell outside 1..270 or a division map not loaded throws Blad.
TWynikStatAdm PrzeliczStatAdm(const TWejscieStatAdm& we);

// The calculation part of a click on a column header: columns 1, 2, 4, 6 stand for the sort values
// 0, 1, 2, 3; clicking the column of the current sort flips the direction.
// Returns false for other columns (nothing changes, nothing to recompute).
bool ListViewAdmStatColumnClick(int kolumna, uint8_t& sort, uint8_t& kierunek);

}  // namespace tervo
