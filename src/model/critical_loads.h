#pragma once
// Critical loads of acidity and nutrient nitrogen of forest soils on the
// 1 km x 1 km grid (steady-state mass balance from DATA\CL_INPUT.DBF), and
// their maps of kinds 9..12 and 25: cell by cell on the 1 km grid, or one
// chosen percentile of the 1 km values inside each 50 km EMEP cell.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "maps/warstwy.h"
#include "model/parametry_cl.h"
#include "model/stan_okna.h"

namespace tervo {

inline constexpr const char* NazwaClInput = "DATA\\CL_INPUT.DBF";
inline constexpr int MaksKomorekW50 = 2500;   // 1 km cells in one 50 km cell
inline constexpr int RozmiarBCdepVSD = 88385;  // elements 0..88384

// TabOfID50 as the calculations take it: element r (1..88383) is the 50 km
// cell of 1 km cell r, element 0 is unused. A span shorter than 88384 leaves
// the cells past its end without a 50 km cell, which is refused.
using TabID50 = std::span<const int32_t>;

// The 1 km cells grouped once by their 50 km cell: the cells of 50 km cell g
// (1..270) are Komorki[Poczatek[g] .. Poczatek[g+1]), ascending.
struct TGrupy50 {
  std::array<int32_t, LiczbaReceptorow + 2> Poczatek{};
  std::vector<int32_t> Komorki;
  int ile(int g) const { return Poczatek[g + 1] - Poczatek[g]; }
};
// Checks every entry of cells 1..88383 (1..270, at most 2500 cells per 50 km
// cell) and groups them. A fault throws Blad naming DATA\EMEP_01.DBF, ID_50
// and the record.
TGrupy50 GrupujKomorki(TabID50 tabOfID50);
// GrupujKomorki of the table as it stands, grouped once: the grouping is
// kept and given again while the table holds the same entries (compared
// whole, which costs far less than grouping). Thread-safe.
const TGrupy50& GrupyKomorek(TabID50 tabOfID50);

// The CL_INPUT values of one cell with the uptakes and Bc/Al already chosen
// (from the file or from the parameter table).
struct TDaneGlebyCL {
  double BCw = 0, BCdep = 0, Q = 0, Ni = 0, fde = 0;
  double BCu = 0, Nu = 0, BcAl = 1.0, KGIBB = 300.0;
  // exp(log(Q) * 2/3) of the guarded Q when already known (it depends on
  // the file only, so a recalculation takes it from the kept columns);
  // negative: computed here.
  double WspQ = -1;
};
// The factor WspQ of a Q as read (Q = 0 taken as 1e-7); negative for Q < 0.
double WspolczynnikQ(double Q);
struct TLadunkiKomorki {
  double CLmaxS = 0, CLminN = 0, CLmaxN = 0, CLnutN = 0;
};
enum class TBladCL {
  Brak,
  UjemnyPrzeplyw,  // Q < 0: the logarithm of Q fails
  ALleNiedodatnie, // ALle / KGIBB <= 0 (or not finite): the logarithm fails
  BcAlZero,        // Bc/Al = 0 divides by zero
  FdeJeden,        // fde = 1 divides by zero
};
// The mass-balance formulas of one cell, unrounded.
TBladCL ObliczLadunekKomorki(const TDaneGlebyCL& d, TLadunkiKomorki& wynik);

// PrzeliczClInput: reads the table (88,383 records) and fills tabOfCL
// (resized to 100001 rows; rows the table does not name hold NoDataInt) and
// bcDepVSD (element ID := BCDEP_89; at least 88385 elements, other elements
// kept). With p.ParametryCL the uptakes and Bc/Al come from the parameter
// table by the species code GAT (100..105), KGIBB from EditKGIBB; otherwise
// from BCU and NU with Bc/Al 1 and KGIBB 300. Any fault (missing field, ID
// outside 1..100000, GAT outside 100..105, a parameter that is not a number,
// a cell the formulas cannot take) throws Blad naming the file, record and
// field; both tables are then left as they were.
void PrzeliczClInput(TTabOfCL& tabOfCL, std::vector<double>& bcDepVSD, const TParametryCL& p,
                     const std::filesystem::path& plik);

// The window fields the critical-load maps read.
struct TWejscieCL {
  std::string SiatkaCL;  // "DATA\EMEP_50" (percentile mode) or "DATA\EMEP_01"
  int Percentyl = 5;     // ComboBox1: 5, 25, 50, 75, 95
};

// True when the grid name contains "EMEP_50", without regard to case.
bool SiatkaCL50(std::string_view siatkaCL);
// TabOfCL column (0..4) of map kind 9, 10, 11, 12, 25; -1 for any other kind.
int KolumnaCL(int k);
// Position (1-based) of the percentile value among m ascending values:
// k = floor(m·P/100), at least 1, plus 1 when m·P/100 has a fraction, at
// most m. Computed in integers, so 20 values at 5 give exactly 1.
int PozycjaPercentyla(int m, int percentyl);

struct TSumaCL {
  double Suma = 0;
  std::string Tekst;  // Sum / 10000 as "### ### ### ### ##0", " ", text 141
};

// PrzeliczCL(K) without the colouring: fills the Wartosci of kind K on its
// SiatkaCL layer (every object NoDataValue first) and sets that layer's Tryb
// to 1. Percentile mode: object g gets the chosen percentile of the 1 km
// values of g (NoDataValue when g holds none with data); 1 km mode: object i
// gets TabOfCL[i]. Sum adds the values with data. Returns the sum (its text
// only for kinds 9..12; kind 25 shows none). A missing layer, a 50 km layer
// of more than 270 objects, a 1 km layer larger than tabOfCL or (50 km grid)
// a percentile outside 1..100 throws Blad before any value changes.
TSumaCL PrzeliczCL(TMapyOkna& mapy, int k, const TTabOfCL& tabOfCL, TabID50 tabOfID50, const TWejscieCL& we);

// The calculation of RecalcCL: PrzeliczClInput, then kinds 9, 10, 11, 12, 25
// as PrzeliczCL. Everything is read and checked first: a Blad leaves
// tabOfCL, bcDepVSD and every map as they were.
struct TWynikCL {
  // LabelSumCLmaxSTot, LabelSumCLminNTot, LabelSumCLmaxNTot, LabelSumCLnutNTot.
  std::array<TSumaCL, 4> Sumy{};
  // Kinds that changed, and the slot of their SiatkaCL layer (to colour).
  std::array<int, 5> Rodzaje{9, 10, 11, 12, 25};
  std::array<int, 5> Warstwy{};
};
TWynikCL PrzeliczLadunki(TMapyOkna& mapy, TTabOfCL& tabOfCL, std::vector<double>& bcDepVSD, const TParametryCL& p,
                         TabID50 tabOfID50, const TWejscieCL& we, const std::filesystem::path& clInput);

}  // namespace tervo
