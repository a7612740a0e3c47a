#pragma once
// Legends of the maps of a map window: the default legend of each map kind,
// colouring of a value layer through its legend, the labels of the legend
// picture, and the legend file of a scenario.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "maps/modkolor.h"
#include "maps/warstwy.h"

namespace tervo {

constexpr int32_t RGB(int r, int g, int b) { return r + 256 * g + 65536 * b; }
inline constexpr int32_t KolorBialy = RGB(255, 255, 255);
inline constexpr int32_t KolorCzarny = 0;
inline constexpr int32_t BezKoloru = -2;  // out-of-range colour "no colour"

// Sets unit text and kind of map m's legend and, when zakresy is true, its
// ranges and the white out-of-range colour. Maps without a default (0, 19,
// 20, 25 and above 33) are left as they are. The emission maps 1..4 shown
// on the units of division `podzial` (its map file; empty: on the grid)
// take the classes of the units' emissions.
void UstawLegendeDomyslna(TModKolorVar& leg, int m, bool monitoring, bool zakresy, std::string_view podzial = {});
bool MaLegendeDomyslna(int m);
// A deposition legend (kinds 5..8) in `jednostka` (0 mg/m2/rok, 1 mol/ha/rok):
// when it holds the other unit, its bounds are converted by the kind's factor
// (the open top bound stays) and kept to 10 significant digits, so switching
// back and forth gives the same bounds; the unit text becomes text 26 or 28.
// Other kinds are left as they are.
void UstawJednostkeLegendy(TModKolorVar& leg, int m, int jednostka);

// Colours every object of layer `warstwa` of `mapa` by the legend and counts
// the objects of each range. A slot without values leaves the colours alone
// and every count 0.
void PokolorujWarstwe(TMapsObj& mapa, int warstwa);
void PokolorujWartosci(TModKolorVar& leg, const std::vector<double>& wartosci, std::vector<TParaKolorow>& kolory);

// What a colouring depended on and what it gave, to tell whether colouring
// a layer again would change anything: fingerprints of the values, of the
// legend's ranges and colours, and of the colours written, with the counts.
struct TOdciskKolorow {
  bool jest = false;
  uint64_t wartosci = 0, legenda = 0, kolory = 0;
  std::vector<int32_t> liczniki;
  int32_t bezDanych = 0, pozaZakresem = 0;
};
uint64_t OdciskWartosci(const std::vector<double>& v);
uint64_t OdciskLegendy(const TModKolorVar& leg);
uint64_t OdciskKolorowWarstwy(const std::vector<TParaKolorow>& k);

// PokolorujWarstwe unless the layer's values, the legend and the colours are
// those of the colouring recorded in `odcisk` (then only the counts are put
// back); true when it coloured.
bool PokolorujJesliZmieniona(TMapsObj& mapa, int warstwa, TOdciskKolorow& odcisk);

// The labels of ranges 1..Ilosc as the legend picture writes them. A
// percent legend (kind 3) lists every class when `siatka50` (the 50 km grid,
// or any layer whose objects hold shares between the first and the last
// class: see KlasyPosrednieUzyte); otherwise only "0" and "100", the two
// values a 1 km cell can hold.
std::vector<std::string> EtykietyLegendy(const TModKolorVar& leg, bool trybRegionow, bool siatka50);
// True when a class between the first and the last holds objects at the
// last colouring (the units of a division on the 1 km grid hold shares of
// their cells).
bool KlasyPosrednieUzyte(const TModKolorVar& leg);

// Texts of the legend rows (the design text when the language file has none).
inline constexpr int TekstBrakuPrzekroczenia = 550;  // the first class of an exceedance legend
inline constexpr int TekstBrakuDanych = 551;         // objects without data
inline constexpr int TekstPozaZakresem = 552;        // objects with data outside every range
std::string TekstLegendy(int nr);

// Legend file: sections MAP_01..MAP_25 of maps 1..25. Deposition bounds are
// always written in mg/m2/rok, whatever unit the window shows.
void ZapiszLegende(const TMapyOkna& mapy, const std::filesystem::path& plik);
// The same into `plik`, keeping the other keys of the legend file
// `dotychczasowy` (the scenario's legend file being replaced).
void ZapiszLegende(const TMapyOkna& mapy, const std::filesystem::path& plik, const std::filesystem::path& dotychczasowy);
// Legends kept under sections of their own names beside MAP_01..MAP_25 (the
// difference legends of a comparison): the sections of the file being
// replaced whose names begin with one of `Prefiksy` are left out, then
// `Sekcje` are written, in the form of the map sections.
struct TInneLegendy {
  std::vector<std::string> Prefiksy;
  std::vector<std::pair<std::string, TModKolorVar>> Sekcje;
};
void ZapiszLegende(const TMapyOkna& mapy, const std::filesystem::path& plik, const std::filesystem::path& dotychczasowy,
                   const TInneLegendy& inne);
// Problems met while reading one map's legend, each naming the file,
// section and key (empty when none).
struct TUwagiLegendy {
  std::string NieLiczba;  // the first value that is not a number (its default taken)
  std::string ZlaIlosc;   // a range count outside 0..250 (no ranges read)
};
// Reads map m's legend (ranges, counts 0, white out-of-range colour); titles,
// unit and kind stay. Returns Ilosc > 0. A missing file or section gives no
// ranges. As the Windows initialisation-file service does, a value that is
// not a number in full takes the key's default (0 for counts and bounds,
// black for colours) and the rest is read; a range count outside 0..250
// gives no ranges. Both are reported in `uwagi`; a file that cannot be read
// throws Blad.
bool OdczytajLegende(const std::filesystem::path& plik, int m, TModKolorVar& leg, TUwagiLegendy* uwagi = nullptr);
// The legend of section `sekcja` ("ROZNICA_05"), read as OdczytajLegende reads a map's.
bool OdczytajSekcjeLegendy(const std::filesystem::path& plik, const std::string& sekcja, TModKolorVar& leg,
                           TUwagiLegendy* uwagi = nullptr);

}  // namespace tervo
