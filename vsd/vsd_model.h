#pragma once
/* The VSD soil acidification model as a shared library (DATA/VSD.so), loaded
 * at run time. One routine, called once per simulated year with the same
 * state references; the library keeps nothing between calls.
 *
 * Units: thickness m, bulk density g/cm3, water content m3/m3, pCO2 atm,
 * CEC meq/kg, fluxes (weathering, uptake, deposition, percolation as m/yr)
 * eq/m2/yr, C pool g C/m2, concentrations eq/m3, exchangeable fractions
 * 0..1. KAlox in (eq/m3)^(1-expAl): [Al] = KAlox [H]^expAl. KAlBC and KHBC
 * are the exchange constants for concentrations in eq/m3:
 *   Gaines-Thomas (excmod 1): EAl^2/EBc^3 = KAlBC [Al]^2/[Bc]^3,
 *                             EH^2/EBc   = KHBC [H]^2/[Bc];
 *   Gapon (excmod 2):         EAl/EBc = KAlBC [Al]^(1/3)/[Bc]^(1/2),
 *                             EH/EBc  = KHBC [H]/[Bc]^(1/2).
 *
 * The uptake of base cations takes at most what deposition and weathering
 * bring in the year, the uptake of N at most the N deposition.
 *
 * [HCO3] = K1KH pCO2 / [H] with K1KH = 10^VSD_LG_K1KH_8C, the constant of a
 * soil at 8 degrees C (Plummer & Busenberg 1982); a caller modelling another
 * soil temperature T passes pCO2 * K1KH(T) / K1KH(8 C): the constant enters
 * nowhere else.
 *
 * status: -1 before the first year. The state is then set up: with 0 <= ebc
 * <= 1 as the starting base saturation (the soil solution at the start taken
 * as that of the first year, so a start at exactly 1 is the limit of starts
 * just below it), with ebc < 0 in equilibrium with the year's inputs (the
 * leaching of Bc equals its net input). Afterwards:
 *   0 a normal year;
 *   1 a year without base cations: [Bc] below VSD_BC_MIN (no pool and no
 *     input left, or an equilibrium start whose uptake takes all the input);
 *     the results are given, the Al/Bc ratio of the year is undefined;
 *   2 the inputs cannot be used: thickness, bulk density, water content,
 *     percolation or CEC not positive, unknown excmod, f_de outside 0..1,
 *     KAlox, KAlBC or KHBC not positive, a starting ebc above 1, an argument
 *     or state value that is not a finite number;
 *   3 the year's results do not fit single precision (a deposition far too
 *     large for the percolation, say);
 *   4 no [H+] within 10^-12..10^4 eq/m3 meets the charge balance (base
 *     cations the anions cannot carry without bicarbonate, say).
 * With 2, 3 and 4 the state and the results are left as they were; after
 * such a first year the run starts again with status -1. No concentration
 * is ever negative.
 *
 * State and results, read and overwritten each year:
 *   cnrat      C/N ratio of the topsoil (starts at CNrat_0); with cpool > 0
 *              and CN above 15 part of the available N is immobilised, all
 *              of it at CN 40 and above, and the N pool grows by it;
 *   n_imm      N immobilised beyond nim_acc since the start [eq/m2];
 *   n_le       N leached in the year [eq/m2/yr];
 *   h, so4, no3, bc   [H+], [SO4--], [NO3-], [Ca+Mg+K];
 *   na, cl     [Na+] and [Cl-]: ANC = [Bc] + [Na] - [SO4] - [NO3] - [Cl];
 *   al, hco3   [Al3+], [HCO3-];
 *   ebc, eal, eh  exchangeable fractions of Bc, Al and H (sum 1).
 */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(VSD_BUDOWA_BIBLIOTEKI)
#define VSD_EKSPORT __attribute__((visibility("default")))
#else
#define VSD_EKSPORT
#endif

#define VSD_NAZWA_FUNKCJI "vsd"

/* log10 K1KH [(eq/m3)^2/atm] of the CO2 equilibrium at 8 degrees C. */
#define VSD_LG_K1KH_8C (-1.72265)
/* [Bc] in eq/m3 below which a year has no base cations (status 1). */
#define VSD_BC_MIN 1e-6
/* The status after a year. */
enum {
  VSD_ROK = 0,
  VSD_BEZ_KATIONOW = 1,
  VSD_ZLE_DANE = 2,
  VSD_POZA_ZAKRESEM = 3,
  VSD_BEZ_ROWNOWAGI = 4
};

typedef void (*TFunkcjaVSD)(int32_t* status, float thick, float bulkdens, float theta, float pco2, float expAl,
                            float kAlox, float cec, int32_t excmod, float kAlBC, float kHBC, float f_de, float percol,
                            float ca_we, float mg_we, float k_we, float na_we, float n_gupt, float ca_upt,
                            float mg_upt, float k_upt, float s_dep, float n_dep, float bc_dep, float mg_dep,
                            float k_dep, float na_dep, float cl_dep, float nim_acc, float cpool, float* cnrat,
                            float* n_imm, float* n_le, float* h, float* so4, float* no3, float* bc, float* na,
                            float* cl, float* al, float* hco3, float* ebc, float* eal, float* eh);

VSD_EKSPORT void vsd(int32_t* status, float thick, float bulkdens, float theta, float pco2, float expAl, float kAlox,
                     float cec, int32_t excmod, float kAlBC, float kHBC, float f_de, float percol, float ca_we,
                     float mg_we, float k_we, float na_we, float n_gupt, float ca_upt, float mg_upt, float k_upt,
                     float s_dep, float n_dep, float bc_dep, float mg_dep, float k_dep, float na_dep, float cl_dep,
                     float nim_acc, float cpool, float* cnrat, float* n_imm, float* n_le, float* h, float* so4,
                     float* no3, float* bc, float* na, float* cl, float* al, float* hco3, float* ebc, float* eal,
                     float* eh);

#ifdef __cplusplus
}
#endif
