#pragma once
// The core document of one map window: its 33 maps with their layers,
// values, records, colours and legends, its emission totals, contributions
// and critical loads, and the calculation chain that runs on them when a
// scenario is opened and whenever something changes. No widget: the window
// (TQuadro) shows this state, and the batch program drives it headless.
#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "maps/katalog.h"
#include "maps/warstwy.h"
#include "mapwindow/legend.h"
#include "model/aggregation.h"
#include "model/critical_loads.h"
#include "model/exceedances.h"
#include "model/parametry_cl.h"
#include "model/reference_data.h"
#include "model/stan_okna.h"
#include "model/stat_adm.h"
#include "model/stat_dep.h"
#include "platform/dbf_table.h"
#include "scenarios/scenario_file.h"

namespace tervo {

// The critical-load parameter table of the program (dialog "Parametry do
// wyliczenia ładunków krytycznych"), filled with its defaults at first use.
TParametryCL& ParametryObliczenCL();
// BCdepVSD: the base-cation deposition of each 1 km cell for the VSD model.
std::vector<double>& BCdepVSD();

class TQuadroDoc {
public:
  // Items of ComboBox2 (critical-load resolution) and ComboBox1 (percentile).
  static constexpr const char* Brak = "[BRAK]";
  static const std::array<int, 5> Percentyle;

  explicit TQuadroDoc(int nrOkna = 1, TKatalogMap* katalog = nullptr);
  TQuadroDoc(const TQuadroDoc&) = delete;
  TQuadroDoc& operator=(const TQuadroDoc&) = delete;

  // --- state -------------------------------------------------------------
  int NrOkna = 1;
  TMapyOkna Mapy;
  TRecSce ScenariuszOkna;
  std::filesystem::path PlikEmisji;  // the working emission table (~%d_EMIS.DBF)
  bool LegendaZPliku = false;        // read the scenario's own legends
  std::filesystem::path PlikLegend;  // "SCE\PL\<name>.LEG"

  uint8_t JednostkaDep = 0;     // 0 mg/m2/rok, 1 mol/ha/rok
  uint8_t ZakresDepozycji = 1;  // 1 EU+PL, 0 national
  uint8_t TrybMonitoringu = 0;  // 0 model data, 1 monitoring data
  std::string SiatkaCL = "DATA\\EMEP_50", NazwaSiatkiCL = "EMEP 50x50";
  std::string PoprzedniaSiatkaCL = "DATA\\EMEP_50", PoprzedniaNazwaSiatkiCL = "EMEP 50x50";

  // The window's own transfer coefficients, those of its scenario's year,
  // taken when the document is made (right after the scenario's tables were
  // read): a window of another year opened later replaces the program-wide
  // tables, never these.
  TMacierzTransferu MacierzDep, MacierzSte;

  TTabOfEmisGmin EmisjaGmin;
  // The emissions and marks as the scenario's files hold them (when it
  // opened, or after the last save), and whether the emission tables were
  // edited through the table browser since: what the window asks about
  // before it closes.
  TTabOfEmisGmin EmisjaZapisana;
  bool ZmienioneWPrzegladarce = false;
  bool MaNiezapisaneZmiany() const;
  // After a save under `sce`: the window's scenario, nothing left unsaved.
  void Zapisano(const TRecSce& sce);
  // The municipalities marked for calculation.
  int IleGminLiczonych() const;
  // Factors of a "what if" run (EdytujEmisje) on each municipality's SO2,
  // NOx, NH3; empty: the emissions as they stand. Not saved with the scenario.
  std::vector<std::array<double, 3>> CzynnikiGmin;
  TEmisjaEmitorow EmisjaEU{}, EmisjaPL{};
  std::unique_ptr<TWkladyDep> WkladyDep;
  TTabOfCL TabOfCL;
  TStanAgregacji Agregacja;     // link tables, monitoring copies of the division
  int WybranaAgregacja = -1;    // the selected item of ComboBoxAgregacja, -1 none
  // Why a municipality scenario has no division (the file named), empty once
  // one is laid. Without it the municipalities' emissions reach no map.
  std::string BladPodzialu;
  // This window's current and previous division. The program-wide
  // AgregacjaBiezaca follows the division chosen last in any window; the
  // window's own calculations read this copy, so a division chosen in
  // another window cannot make them miss their own division layer.
  TKatAgreg AgregacjaOkna;
  // The regions of this window's division at the INFOLAYER points: the unit
  // under the pointer is found in them, whatever another window chose.
  TRegionyInfoLayer RegionyPodzialu;

  bool JestEmisja = false, JestDepozycja = false, JestLadunek = false, JestPrzekroczenie = false;
  bool JestStezenie = false, JestStezenieAdm = false;
  bool Inicjowanie = false;

  // ComboBox2: "[BRAK]" exists only until the first change.
  std::vector<std::string> PozycjeSiatkiCL = {Brak, "EMEP 50x50", "EMEP 1x1"};
  int IndeksSiatkiCL = 0;
  int IndeksPercentyla = 0;     // ComboBox1: 5, 25, 50, 75, 95
  bool PercentylDostepny = false;
  bool PanelPrzeliczCLdlaAdmin = false;  // shown once a division is chosen
  // With a division chosen, the critical-load and exceedance maps (9..18)
  // show the cells of the critical-load grid instead of the units.
  bool WidokSiatkiCL = false;

  // Last results, for the window to show.
  TWynikCL WynikCL;
  TWynikEX WynikEX;
  bool JestWynikEX = false;
  WynikStatDep StatDep;
  UstawieniaStatDep UstStatDep;
  bool SBStat = false;  // "Statystyki depozycji" enabled
  // Administrative-unit statistics: kind (1 deposition, 2 concentration),
  // sort column and direction of the list, the chart's check boxes.
  uint8_t RodzajStatAdm = 1, SortStatAdm = 0, KierunekSortStatAdm = 0;
  TUstawieniaStatAdm UstawieniaStatAdm;

  // The user's own legends of a comparison's difference maps, by legend-file
  // section ("ROZNICA_05", mapy_roznic.h): read from the scenario's legend
  // file when first needed, set in the legend editor, saved with the
  // scenario; no value until read.
  std::optional<std::map<std::string, TModKolorVar>> LegendyRoznic;

  // Maps recoloured or recomputed since the window last cleared the set.
  std::bitset<34> Zmienione;
  // Warnings about input that stopped nothing (the scenario's legend file, an
  // optional division that could not be laid), oldest first; the window shows
  // them and empties the list.
  std::vector<std::string> Ostrzezenia;

  // --- maps, legends -------------------------------------------------------
  void LegendDefault(int m);
  void PokolorujMape(int m, int warstwa);
  // PokolorujMape of several (map, layer) pairs of different maps at once.
  void PokolorujMapy(const std::vector<std::pair<int, int>>& mapy);
  void InitTytulyMap(int grupa);
  int SiatkaDep() const;
  std::string MapaDep() const;
  bool CzySiatka50() const;
  // The layer of the current division map in kind m (0 when none).
  int WarstwaAgregacji(int m) const;
  // The value layer map m shows: its division layer while that is laid and
  // shown, else its main layer. The legend's counts are those of this layer.
  int WarstwaWidoczna(int m) const;
  // The critical-load maps can show the units of the window's division.
  bool MaWidokJednostekCL() const;
  // The critical-load and exceedance maps on the cells (true) or on the units.
  void UstawWidokSiatkiCL(bool siatka);
  // Every map's legend counts the objects of its shown layer: a map whose
  // shown layer was not the last coloured is coloured again (only its counts
  // come back when nothing changed). The window runs this after every command.
  void UzgodnijLegendy();
  // The note a panel shows instead of map m when the map has nothing to show
  // ("brak danych" and the reason); empty when it has.
  std::string UwagaBrakuDanych(int m) const;
  // The caption of a panel showing map m: its title, and for the maps per
  // administrative unit (30..33) the division they are shown on, so that
  // panels 3 and 4 are told apart ("Stężenie SO2 [µg/m3] — gminy").
  std::string TytulPanelu(int m) const;
  // The active settings in one line, for the status line under the legend:
  // "Depozycja: EU+PL · mg/m2/rok · EMEP 1x1 · percentyl 5".
  std::string OpisUstawien() const;

  // --- set-up ----------------------------------------------------------------
  // Loads the maps and fills the value tables.
  void InitMapy();
  // The calculation steps of the window's initialisation: maps, division
  // list, deposition chain, and for a municipality scenario the division
  // "Gminy". The reference tables must have been read.
  void Inicjuj();

  // --- the chain -------------------------------------------------------------
  void ChangeDep();
  void RecalcCL();
  void RecalcEX();
  void PrzeliczEmisje();
  void ComboBoxAgregacjaChange(int indeks);
  // Selects item `indeks` of ComboBox2 as it stands and runs its change.
  void ComboBox2Change(int indeks);
  // Item of ComboBox2 by caption ("EMEP 50x50", "EMEP 1x1"); -1 when none.
  int IndeksSiatki(const std::string& nazwa) const;
  void ComboBox1Change(int indeks);
  void PrzeliczCLdlaAdmin();
  void UstawJednostke(int jednostka);
  void RecalcJednostka();
  void UstawZakresDepozycji(int zakres);
  void UstawTrybMonitoringu(bool on);
  void PodliczStatDep();
  // Refuses a result that is not a finite number (emissions too large for the
  // arithmetic), naming the map, its layer and the object (receptor or cell),
  // or the sum concerned. Run at the end of every step of the chain.
  void SprawdzWynikiSkonczone() const;
  // RecalcMap: the emissions edited in the table browser's working table
  // back into the emission maps when the selected panel shows map
  // `mapaWybrana` 1..3 or 21..23 (all three kinds, recoloured); other maps:
  // nothing. Which map each panel shows is the window's panel model
  // (TModelOkna).
  void RecalcMap(int mapaWybrana, const DbfTable& tabela);
  // "Zatwierdź zmiany" of the table browser: RecalcMap, then the chain the
  // emission editor's confirmation runs (ChangeDep and what follows it; for
  // a municipality scenario PrzeliczEmisje). Polish emitters are taken from
  // the browser only in grid scenarios (a municipality scenario edits them
  // in the emission editor). False when map `mapaWybrana` takes no edits.
  bool ZatwierdzZmianyBazy(int mapaWybrana, const DbfTable& tabela);
  // PrzeliczStatAdm for unit `jednostka` (object number in the current
  // division map, NoDataInt for none) named `nazwa`.
  TWynikStatAdm PrzeliczStatAdm(int32_t jednostka, const std::string& nazwa) const;

  // Marks every municipality for calculation (the emission editor with both
  // list filters off, "Zaznacz wszystkie") and confirms ("&Zatwierdź").
  void ZaznaczWszystkieGminy();
  // Item of the division list by name; -1 when none.
  int IndeksAgregacji(const std::string& nazwa) const;

  TPolaAgregacji PolaAgregacji() const;

private:
  // One warning per legend file about values that are not numbers, one per
  // map whose range count is out of bounds.
  bool ostrzezonoLegende_ = false;
  std::bitset<34> zlaIloscLegendy_;
  // The last colouring of each map's layers (PokolorujMape).
  std::array<std::array<TOdciskKolorow, TMapsObj::IleWarstw + 1>, 34> odciskiKolorow_;
  void pokoloruj(int m, int warstwa);
  void przygotujCL();
  void przeliczClAgreg();
  void przeliczExAgreg();
  void przeliczClExAgreg();
  void pokazWarstwyCL();
  // The layer each map was coloured on last.
  std::array<int, 34> ostatniaWarstwa_{};
  void pokolorujDepozycje();
  void recalcJednostka(bool zAgregacja);
};

// The steps of opening a scenario into a new document: read the header into
// BiezacyScenariusz, read the transfer coefficients it chooses, copy the
// emission table to the working table `plikRoboczy` (a file of the private
// temporary folder, not flushed to the disk), take the scenario record and
// the legend choice, and run Inicjuj; the maps and the division it loads are
// read on threads meanwhile (TOdczytyOtwarcia). A missing scenario file or
// emission table throws Blad naming it.
std::unique_ptr<TQuadroDoc> OtworzScenariusz(const std::string& nazwa, int nrOkna,
                                             const std::filesystem::path& plikRoboczy, bool wczytajLegende = true,
                                             TKatalogMap* katalog = nullptr);

}  // namespace tervo
