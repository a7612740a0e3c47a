#pragma once
// One run of the VSD model: the arguments of the routine (TVSDObject), the
// window's parameters that fill them, and the yearly loop with the scaled
// deposition history.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vsd/historia_dep.h"
#include "vsd/vsd_model.h"

namespace tervo {

// The 44 arguments of the routine, in its order, with their starting values.
struct TVSDObject {
  int32_t status = -1;
  float Thick = 0.5f, Bulkdens = 1.3f, Theta = 0.3f, pCO2 = 0, expAl = 3, KAlox = 0, CEC = 50;
  int32_t Excmod = 2;
  float KAlBC = 0, KHBC = 0, f_de = 0, percol = 0.3f, Ca_we = 0.05f, Mg_we = 0, K_we = 0, Na_we = 0,
        N_gupt = 0.08f, Ca_upt = 0.01f, Mg_upt = 0, K_upt = 0;
  float Sdep = 0, Ndep = 0, BCdep = 0.02f, Mg_dep = 0, K_dep = 0, Na_dep = 0, Cl_dep = 0, Nim_acc = 0, Cpool = 0;
  // State and results.
  float CNrat = 0, Stan2 = 0, Stan3 = 0, H = 0, SO4 = 0, NO3 = 0, BC = 0, DodANC = 0, OdjANC = 0, Al = 0,
        Wynik41 = 0, EBc = -1, EAl = 0, EH = 0;
  void Wywolaj(TFunkcjaVSD f);
};

// The 13 chart values of a year: S, N and Ca+Mg+K deposition, [H+], [SO4--],
// [NO3-], [Ca+Mg+K], [Al3+], EBc, EAl, EH, ANC, molar Al/(Ca+Mg+K).
using TWierszVSD = std::array<float, 13>;
inline constexpr int LiczbaWynikowVSD = 13;
inline constexpr int WynikStosunekAlBc = 12;  // the molar ratio: NaN where [Bc] is about 0

// One simulated year.
struct TRokVSD {
  int Rok = 0;
  int32_t Status = 0;  // VSD_ROK, or VSD_BEZ_KATIONOW (no base cations: the ratio is NaN)
  TWierszVSD Wartosci{};
  float NImm = 0;  // N immobilised beyond Nim_acc since the start [eq/m2] (argument 32)
  float NLe = 0;   // N leached in the year [eq/m2/yr] (argument 33)
};

// Everything a run takes besides the routine and the history.
struct TUstawieniaVSD {
  TVSDObject argumenty;  // with the soil, exchange and nitrogen parameters filled
  int RokOd = 1800, RokDo = 2300, RokOdniesienia = 2000;
  double DepSBaza = 0, DepNOxBaza = 0, DepNH3Baza = 0;  // eq/m2/yr in the reference year
  double BCdepBaza = 0;                                  // eq/m2/yr in 1989 (BCDEP_89 / 10000)
};

// The Ca+Mg+K deposition of the critical-load input is that of 1989: the
// history scales it against this year whatever the reference year.
inline constexpr int RokBCdep = 1989;

// A box of the window whose value cannot be taken: the run does not start.
struct TBladParametruVSD {
  std::string komunikat;
  std::string pole;  // the parameter of the box (Edit_<pole>)
};

// The text of the box `Edit_<nazwa>`.
using TTekstPola = std::function<std::string(std::string_view nazwa)>;

// TryStrToFloat: the number in the box, typed with a comma or a point;
// throws TBladParametruVSD naming the box by its label when the text is no
// number (or -999, the tables' missing value) or the box may not hold it.
double TryStrToFloat(const TTekstPola& pole, std::string_view nazwa);

// log10 of K1·KH [(eq/m3)^2/atm] of the soil CO2 equilibrium at tempC
// degrees C (Plummer & Busenberg 1982): -1.7227 at 8 °C, -1.80 at 22 °C.
double LgK1KH(double tempC);

// UstawWartosciDlaVSD: the settings from the window's boxes (Bulkdens,
// Theta, expAl, CEC, f_de, percol, the weathering, uptake and deposition
// boxes, Nim_acc, Cpool, CNrat_0, bsat_0 in percent, lgKalBC, lgKHBC,
// lgKAlox, pCO2fac, temp, S02_dep, NOx_dep, NH3_dep, PeriodStart,
// PeriodEnd, DepYear), the thickness, the exchange model (1 Gaines-Thomas,
// 2 Gapon), whether N is immobilised, and the Ca+Mg+K deposition of the cell
// in 1989. The constants go to the units of the routine (eq/m3):
//   KAlox = 3*10^(lgKAlox + 3 - 3*expAl);
//   Gapon:  KAlBC = sqrt(20)/3^(1/3)*10^lgKalBC,  KHBC = sqrt(0.002)*10^lgKHBC;
//   Gaines-Thomas: KAlBC = 2000^3/3000^2*10^lgKalBC, KHBC = 0.002*10^lgKHBC;
//   pCO2 = 10^-3.5 * pCO2fac atm, times K1KH(temp)/K1KH(8 °C), since the
//   routine's CO2 constant is that of 8 °C.
// Without immobilisation Nim_acc and Cpool are passed as 0. A period whose
// end comes before its start is refused.
TUstawieniaVSD UstawWartosciDlaVSD(const TTekstPola& pole, double thick, int excmod, bool immobilizacja,
                                   double bcDepBaza);

// TVSDObject.Uruchom: the years RokOd..RokDo, S deposition scaled by SO4,
// N by NO3 (on the NOx base) and NH4 (on the NH3 base), each against the
// reference year, Ca+Mg+K by CA_ against 1989. Replaces `wyniki` by one row
// per year. Throws tervo::Blad, leaving `wyniki` as it was: before any call
// for a year of the period, the reference year or 1989 that the history
// lacks or whose factor is 0; and for a year the routine cannot compute
// (status 2, 3 or 4; the year and the cause are named).
void UruchomPrzebiegVSD(const TUstawieniaVSD& u, const THistoriaDep& h, TFunkcjaVSD f, std::vector<TRokVSD>& wyniki);

}  // namespace tervo
