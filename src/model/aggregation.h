#pragma once
// Aggregation to administrative units: the divisions on offer (municipalities,
// districts, voivodeships), their link tables to the 50 km and 1 km cells, and
// the unit values of the emission, deposition, concentration, critical-load
// and exceedance maps. A unit's value is the plain mean over its distinct
// cells with data (zeros count as values); a unit without such a cell has
// no data.
//
// Every calculation reads and checks everything first and changes the maps
// only when nothing is wrong: a link outside its table throws Blad naming the
// table and record, and the previous values stay in place.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "maps/warstwy.h"
#include "model/division_links.h"
#include "model/division_list.h"
#include "model/reference_data.h"
#include "model/stan_okna.h"

namespace tervo {

inline constexpr const char* PlikMonitoringuDep = "DATA\\MonDep\\mon2000.DBF";

// The aggregation state of one map window.
struct TStanAgregacji {
  TTabOfAdm2Grid TabAdm2Grid;
  TTabOfAdm2Cl01 TabAdm2Cl01;
  int OstatniaAgregacja = -1;  // index of the division chosen last, -1 none
  bool JestClAgreg = false;
  bool JestExAgreg = false;
  // Model values of the 50 km grid saved while measured values are blended
  // in: deposition (kinds 5, 6) and concentration (kinds 30, 31, 33); empty
  // in the model mode.
  std::vector<std::array<double, 2>> KopiaDepMonit;
  std::vector<std::array<double, 3>> KopiaSteMonit;
  // The blended values written into the grid. A grid value that differs from
  // them has been recomputed since (ChangeDep), so its saved copy is stale:
  // it is then neither restored over the new value nor blended twice.
  std::vector<std::array<double, 2>> MieszaneDepMonit;
  std::vector<std::array<double, 3>> MieszaneSteMonit;

  // The window closes: the link tables are emptied.
  void Wyczysc() {
    TabAdm2Grid.clear();
    TabAdm2Cl01.clear();
  }
};

// The window fields the unit calculations read.
struct TPolaAgregacji {
  std::string PlikPodzialu = BrakAgregacji;  // current division map file (AgregacjaBiezaca)
  int RodzajScenariusza = 2;                 // 0, 1 grid scenario; 2, 3 municipality scenario
  int TrybMonitoringu = 0;                   // 0 model data, 1 monitoring data
  int JednostkaDep = 0;                      // 0 mg/m2/rok, 1 mol/ha/rok
};

// The division layer of a map kind: the first layer whose map name contains
// the division map file; 0 when no division is chosen ("[BRAK]") or the kind
// has none. Colouring after the unit calculations works on this layer.
int WarstwaPodzialu(const TMapsObj& mapa, std::string_view plikPodzialu);

// Lays the current division map over one map kind: hides the layer in slot
// GlownaWarstwa, puts the current division map in place of the previous
// division map's layer (extent recomputed) and, when that gives a slot, sets
// DrugaWarstwa to its catalogue number, draws it filled and gives every
// object the pen and brush colours. Returns the slot (0 when none).
int PolozWarstwePodzialu(TMapsObj& mapa, const TKatAgreg& kat, int32_t pen, int32_t brush);

// The calculation part of ComboBoxAgregacjaChange: installs division
// `indeks` of `lista` in the window. The division map, its link table
// F + "2GRID.DBF" and DATA\adm2cl.DBF are read and checked first; a division
// whose map file is missing, or a faulty table, throws Blad and changes
// nothing (the caller selects OstatniaAgregacja again). Otherwise `kat` moves
// on (current -> previous, the chosen one current), every map kind 1..20 and
// 30..33 gets the division layer in white (PolozWarstwePodzialu) in place of
// the layer of the division this window chose last, the link tables are
// replaced and OstatniaAgregacja := indeks.
// The caller then runs PrzeliczEmisje and OdczytInfoLayer(kat.BiezacyPlik).
void ZmienAgregacje(TMapyOkna& mapy, TStanAgregacji& stan, TKatAgreg& kat, const TListaAgregacji& lista, int indeks);

// PodstawDaneAgreg: emissions of a municipality scenario. The "DATA\EMEP_50"
// layer of kinds 1..3 gets, per 50 km cell, the sum of the selected
// municipalities in it (NoDataValue where none is), object 5 the rest of
// Poland (element 0) when that is selected; then changeDep runs; the division
// layer of kinds 1..3 gets, per unit, the sum of the selected municipalities
// of the unit by ID_GMINY, ID_POWIATY or ID_WOJEW as the division file name
// contains "GMINY", "POWIATY" or "WOJEW" (each test on its own; none gives
// zero in every unit), Rekordy ID := unit number.
// A grid scenario (kind 0, 1) has no municipality emissions: its grid
// emissions are left as they are (changeDep still runs) and the unit values
// are NoDataValue. A kind without the division layer has no unit values to fill.
// A municipality whose unit number is not an object of the division map adds
// to no unit. Errors (Blad, nothing changed): a municipality without a record
// in TAB_EMIS, a selected municipality whose cell lies outside the 50 km map.
// `czynniki` (empty, or one per municipality) multiply each municipality's
// SO2, NOx and NH3 before they are added (the emissions of a "what if" run).
void PodstawDaneAgreg(TMapyOkna& mapy, const TTabOfEmisGmin& emisjaGmin, const TTabOfEmitor& tabOfEmitor,
                      const TPolaAgregacji& pola, const std::function<void()>& changeDep,
                      std::span<const std::array<double, 3>> czynniki = {});

// PrzeliczDepAgreg: deposition per unit (kinds 5..8) from the "DATA\EMEP_50"
// layers. In the monitoring mode the grid deposition of S and N from NOx
// becomes the mean of the model value and 100 x the measured ASO4, ANOG of
// DATA\MonDep\mon2000.DBF (the measured value where the model has none), the
// model values being saved; in the model mode saved values come back. Each
// unit's value is the mean over its distinct 50 km cells (link table) whose
// S deposition is >= 0 and where the kind itself has data; kinds 7, 8 only in
// the model mode. Units without such cells are NoDataValue.
// legendDefault (may be empty) is then called with 5, 6, 7, 8.
void PrzeliczDepAgreg(TMapyOkna& mapy, TStanAgregacji& stan, const TPolaAgregacji& pola,
                      const std::function<void(int)>& legendDefault);

// PrzeliczSteAdmAgreg: the same for the concentrations of kinds 30..33
// (measured SO2, NO2, PM10 without a factor; kinds 30, 31, 33 saved); each
// kind's unit value is the mean over the unit's distinct cells where that
// kind has data; kind 32 only in the model mode, kind 33 always.
// legendDefault 30..33.
void PrzeliczSteAdmAgreg(TMapyOkna& mapy, TStanAgregacji& stan, const TPolaAgregacji& pola,
                         const std::function<void(int)>& legendDefault);

// PrzeliczClAgreg: critical loads per unit (kinds 9..12). On the 1 km grid
// (the "DATA\EMEP_01" layers) the means of the 1 km values of the unit's
// cells, cells whose CLmax(S) has no data left out. On the 50 km grid the
// mean of the percentile values of the 50 km cells the unit overlaps,
// weighted by the areas they share (TabAdm2Grid), cells without data left
// out. Rekordy ID := unit number.
void PrzeliczClAgreg(TMapyOkna& mapy, TStanAgregacji& stan, const TPolaAgregacji& pola);

// PrzeliczExAgreg: the same for the exceedances (kinds 13..17 as means, so
// EXproc is the share of the unit's cells in class 0; kind 18 the highest
// class of its cells), cells whose EX(AC) has no data left out. On the 50 km
// grid kinds 13..17 are the means of the 50 km cells' values weighted by the
// critical-load area the unit takes from each (shared area x the cell's
// critical-load cells of tabOfCL / the cell's area in the division), so kind
// 13 is the unit's average accumulated exceedance and kind 17 its share of
// protected critical-load area; kind 18 the highest class of the cells.
void PrzeliczExAgreg(TMapyOkna& mapy, TStanAgregacji& stan, const TPolaAgregacji& pola, const TTabOfCL& tabOfCL,
                     std::span<const int32_t> tabOfID50);
// Per 50 km object (0-based, ileKomorek of them): its 1 km cells with
// critical loads (tabOfCL row with CLmax(S)), each 1 km2.
std::vector<double> PoleCL50(const TTabOfCL& tabOfCL, std::span<const int32_t> tabOfID50, int ileKomorek);

}  // namespace tervo
