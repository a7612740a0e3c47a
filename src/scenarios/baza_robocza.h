#pragma once
// The working table of a map window: the numbers behind the map of the
// selected panel as a dBase table for the table browser (one row per grid
// cell for deposition, critical loads and exceedances; one row per emitter
// for emissions), and the two emitter summaries the scenario save reads.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "maps/warstwy.h"
#include "platform/dbf_table.h"

namespace tervo {

// Build modes of UtworzBaze.
inline constexpr int TrybKomorek = 0;      // one row per grid cell
inline constexpr int TrybEmitorowPL = 2;   // Polish emitter summary
inline constexpr int TrybEmitorowEU = 3;   // European emitter summary

// What the working table of map m is built from (ZmianaNazwyBazy's table).
struct TOpisBazy {
  int Tryb = -1;                    // -1: map m has no working table
  std::vector<int> Mapy;            // map numbers, one per value column
  std::string Warstwa;              // the text each map's layer is found by
  std::vector<std::string> Pola;    // field names
  FieldType Typ = FieldType::SmallInt;  // type of every per-cell field
  std::vector<int> SzerokosciKolumn;    // grid column widths in pixels
};
TOpisBazy OpisBazyMapy(int m, const std::string& siatkaCL);
// Maps 1..3, 5..18 and 21..23 have a working table (4 and 24, never filled,
// have none either).
bool MaBazeRobocza(int m);

struct TUstawieniaBazy {
  int MapaWybrana = 0;    // the map of the selected panel
  int JednostkaDep = 0;   // 0 mg/m2/rok, 1 mol/ha/rok
  // Only the selected objects of the first map, when it has a selection.
  // The scenario save builds its summaries without it.
  bool ZZaznaczeniem = true;
  // How messages name the table (empty: its file).
  std::string Nazwa;
};

// Builds table `plik` (an existing one is replaced). Maps[j] is read on
// layer Layers[j]; per-cell tables (mode 0) have fields
// "ID", "EMEP_X", "EMEP_Y" and one value column per further map; emitter
// summaries (modes 2 and 3) have "ID" (text 5), "REGION" (text 20) and the
// sums of the three maps per emitter. Returns the caption of the unit label
// (LabelDBJednostka). A small-integer field whose values do not fit 16 bits
// (object numbers of the 1 km grid) is written as an integer field instead.
// A missing layer throws Blad naming the map.
std::string UtworzBaze(const TMapyOkna& mapy, const std::filesystem::path& plik, std::span<const int> maps,
                       std::span<const int> layers, std::span<const std::string> pola,
                       std::span<const FieldType> typy, int tryb, const TUstawieniaBazy& u);

// The emitter summary of modes 2 (Poland true) and 3: one row per emitter
// 0..10 (with a selection: the selected emitters). "ID" is the emitter's
// representative object, its highest-numbered object ("0" for emitter 0).
void UtworzBazePLEU(const TMapyOkna& mapy, const std::filesystem::path& plik, std::span<const int> maps,
                    std::span<const int> layers, std::span<const std::string> pola, bool polska, bool zZaznaczeniem,
                    const std::string& nazwa = {});

// Result of ZmianaNazwyBazy.
struct TBazaRobocza {
  bool Zbudowana = false;          // false: map without a working table
  std::filesystem::path Plik;
  std::string Nazwa;               // how messages name it: "mapy „<title>”", never its file
  std::string Jednostka;           // caption of LabelDBJednostka
  std::vector<int> SzerokosciKolumn;
  bool Edytowalna = false;         // maps 1..4 and 21..23
};
// Rebuilds the working table `plik` of a window for the map of its selected
// panel.
TBazaRobocza ZmianaNazwyBazy(const TMapyOkna& mapy, const std::filesystem::path& plik, const std::string& siatkaCL,
                             const TUstawieniaBazy& u);

// Column titles of the browser for map m over the table's field names, and
// whether each column is hidden (the "ID" column of maps 1..18 and 21..23).
struct TKolumnyBazy {
  std::vector<std::string> Tytuly;
  std::vector<bool> Ukryte;
};
TKolumnyBazy TytulyKolumn(int m, const std::vector<std::string>& polaTabeli);

}  // namespace tervo
