#pragma once
// The boxes of the VSD window: the parameter each one holds (the box is
// Edit_<nazwa>), the numbered text of its label, its design value, its place
// and what it may hold. The window builds its boxes from this table and a run
// checks their values against it, naming the box by its label.
#include <string>
#include <string_view>

#include "vsd/teksty_vsd.h"

namespace tervo {

enum class TRodzajPolaVSD {
  Liczba,       // any number
  Nieujemna,    // 0 or more (fluxes, pools)
  Dodatnia,     // more than 0 (thickness-like soil properties, percolation)
  Ulamek,       // 0 <= x < 1
  Wysycenie,    // at most 100 (per cent); a negative value: start in equilibrium
  Temperatura,  // 0..40 degrees C
  Rok,          // a whole year 0..4999
  Opis,         // shows the exchange model, holds no number
};

// Where the box sits: the three columns of the parameter page, or the row
// of the period.
enum class TMiejscePolaVSD { Gleba, Wymiana, Strumienie, Okres };

struct TPoleVSD {
  std::string_view nazwa;
  int etykieta;               // text number of the label
  std::string_view domyslny;  // design value, "." as the separator
  TMiejscePolaVSD miejsce;
  TRodzajPolaVSD rodzaj;
};

inline constexpr TPoleVSD PolaVSD[] = {
    {"Bulkdens", TekstyVSD::PoleBulkdens, "1.3", TMiejscePolaVSD::Gleba, TRodzajPolaVSD::Dodatnia},
    {"Theta", TekstyVSD::PoleTheta, "0.3", TMiejscePolaVSD::Gleba, TRodzajPolaVSD::Dodatnia},
    {"CEC", TekstyVSD::PoleCEC, "50", TMiejscePolaVSD::Gleba, TRodzajPolaVSD::Dodatnia},
    {"percol", TekstyVSD::Polepercol, "0.3", TMiejscePolaVSD::Gleba, TRodzajPolaVSD::Dodatnia},
    {"pCO2fac", TekstyVSD::PolepCO2fac, "30", TMiejscePolaVSD::Gleba, TRodzajPolaVSD::Nieujemna},
    {"temp", TekstyVSD::Poletemp, "8", TMiejscePolaVSD::Gleba, TRodzajPolaVSD::Temperatura},
    {"bsat_0", TekstyVSD::Polebsat_0, "-1", TMiejscePolaVSD::Gleba, TRodzajPolaVSD::Wysycenie},
    {"f_de", TekstyVSD::Polef_de, "0", TMiejscePolaVSD::Gleba, TRodzajPolaVSD::Ulamek},
    {"Excmod", TekstyVSD::PoleExcmod, "", TMiejscePolaVSD::Wymiana, TRodzajPolaVSD::Opis},
    {"lgKalBC", TekstyVSD::PolelgKalBC, "0", TMiejscePolaVSD::Wymiana, TRodzajPolaVSD::Liczba},
    {"lgKHBC", TekstyVSD::PolelgKHBC, "2", TMiejscePolaVSD::Wymiana, TRodzajPolaVSD::Liczba},
    {"expAl", TekstyVSD::PoleexpAl, "3", TMiejscePolaVSD::Wymiana, TRodzajPolaVSD::Liczba},
    {"lgKAlox", TekstyVSD::PolelgKAlox, "8", TMiejscePolaVSD::Wymiana, TRodzajPolaVSD::Liczba},
    {"Nim_acc", TekstyVSD::PoleNim_acc, "0", TMiejscePolaVSD::Wymiana, TRodzajPolaVSD::Nieujemna},
    {"Cpool", TekstyVSD::PoleCpool, "0", TMiejscePolaVSD::Wymiana, TRodzajPolaVSD::Nieujemna},
    {"CNrat_0", TekstyVSD::PoleCNrat_0, "0", TMiejscePolaVSD::Wymiana, TRodzajPolaVSD::Nieujemna},
    {"Ca_we", TekstyVSD::PoleCa_we, "0.05", TMiejscePolaVSD::Strumienie, TRodzajPolaVSD::Nieujemna},
    {"Mg_we", TekstyVSD::PoleMg_we, "0", TMiejscePolaVSD::Strumienie, TRodzajPolaVSD::Nieujemna},
    {"K_we", TekstyVSD::PoleK_we, "0", TMiejscePolaVSD::Strumienie, TRodzajPolaVSD::Nieujemna},
    {"Na_we", TekstyVSD::PoleNa_we, "0", TMiejscePolaVSD::Strumienie, TRodzajPolaVSD::Nieujemna},
    {"N_gupt", TekstyVSD::PoleN_gupt, "0.08", TMiejscePolaVSD::Strumienie, TRodzajPolaVSD::Nieujemna},
    {"Ca_upt", TekstyVSD::PoleCa_upt, "0.01", TMiejscePolaVSD::Strumienie, TRodzajPolaVSD::Nieujemna},
    {"Mg_upt", TekstyVSD::PoleMg_upt, "0", TMiejscePolaVSD::Strumienie, TRodzajPolaVSD::Nieujemna},
    {"K_upt", TekstyVSD::PoleK_upt, "0", TMiejscePolaVSD::Strumienie, TRodzajPolaVSD::Nieujemna},
    {"Na_dep", TekstyVSD::PoleNa_dep, "0", TMiejscePolaVSD::Strumienie, TRodzajPolaVSD::Nieujemna},
    {"Cl_dep", TekstyVSD::PoleCl_dep, "0", TMiejscePolaVSD::Strumienie, TRodzajPolaVSD::Nieujemna},
    {"S02_dep", TekstyVSD::PoleS02_dep, "0", TMiejscePolaVSD::Strumienie, TRodzajPolaVSD::Nieujemna},
    {"NOx_dep", TekstyVSD::PoleNOx_dep, "0", TMiejscePolaVSD::Strumienie, TRodzajPolaVSD::Nieujemna},
    {"NH3_dep", TekstyVSD::PoleNH3_dep, "0", TMiejscePolaVSD::Strumienie, TRodzajPolaVSD::Nieujemna},
    {"PeriodStart", TekstyVSD::PolePeriodStart, "1800", TMiejscePolaVSD::Okres, TRodzajPolaVSD::Rok},
    {"PeriodEnd", TekstyVSD::PolePeriodEnd, "2300", TMiejscePolaVSD::Okres, TRodzajPolaVSD::Rok},
    {"DepYear", TekstyVSD::PoleDepYear, "2000", TMiejscePolaVSD::Okres, TRodzajPolaVSD::Rok},
};

// The box of that parameter; nullptr for a name the window has no box for.
const TPoleVSD* PoleVSD(std::string_view nazwa);

// The label of the box, as messages name it.
std::string EtykietaPolaVSD(std::string_view nazwa);

// What is wrong with value x of the box, as the message naming its label;
// empty when the box may hold x. A value beyond single precision, the
// arguments' precision, is refused in every box.
std::string BladWartosciPolaVSD(const TPoleVSD& p, double x);

}  // namespace tervo
