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
 * status: -1 before the first year (the state is then set up: with ebc >= 0
 * as the starting base saturation, otherwise in equilibrium with the year's
 * inputs); afterwards 0 for a normal year, 1 when there are no base cations
 * left to exchange (no pool and no input), 2 when the inputs cannot be used (thickness, water content,
 * percolation or CEC not positive, unknown excmod, not a number); with 2 the
 * results are left as they were.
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
