#pragma once
// What the scenario report says, without the painting: the title page
// (scenario, author, description, data set, dates, program version,
// settings), the emission totals, the maps with their legends, the
// deposition statistics by emitter with its chart, the voivodeships'
// indicators and, in a comparison, the difference maps and the comparison
// table. Numbers are formatted here, with the Polish decimal comma.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "maps/modkolor.h"
#include "report/stos_roznicy.h"

namespace tervo {

class TKatalogMap;
class TMapsObj;
class TPorownanie;
class TQuadroDoc;
struct TRoznicaWarstwy;

struct TTabelaRaportu {
  std::string Tytul;
  std::vector<std::string> Naglowki;
  std::vector<double> Szerokosci;  // relative widths of the columns
  std::vector<std::vector<std::string>> Wiersze;
  bool OstatniWierszSuma = false;  // the last row is a total, printed bold
};

struct TMapaRaportu {
  std::string Tytul;
  std::shared_ptr<TMapsObj> Stos;  // a copy to paint, with the whole extent
  const TKatalogMap* Katalog = nullptr;
  int Rodzaj = 0;
  bool Siatka50 = true;   // the critical-load grid is the 50 km grid
  bool Siatka1km = false; // a filled layer is the 1 km grid
  TModKolorVar Legenda;
  std::vector<std::string> Etykiety;
  std::vector<double> Udzialy;  // percent of the objects per class
};

struct TWykresRaportu {
  std::string Tytul, Os;  // title, the value axis with its unit
  std::vector<std::string> Kategorie, Serie;
  std::vector<std::vector<double>> Wartosci;  // [series][category]
};

struct TRozdzialRaportu {
  std::string Tytul;
  std::vector<TTabelaRaportu> Tabele;
  std::vector<TWykresRaportu> Wykresy;
  std::vector<TMapaRaportu> Mapy;  // two per page
};

struct TTrescRaportu {
  std::string Tytul, Scenariusz;
  std::vector<std::pair<std::string, std::string>> Metryka;  // label, value
  std::vector<TRozdzialRaportu> Rozdzialy;
  std::string Stopka;  // the foot of every page: scenario and date
};

// The legend of a map kind's difference map (the window's); nullptr, or no
// function: LegendaRoznicy of the values.
using TLegendaRoznicyF = std::function<const TModKolorVar*(int rodzaj)>;

struct TOpcjeRaportu {
  const TPorownanie* Porownanie = nullptr;
  TTrybRoznicy Tryb = TTrybRoznicy::Delta;
  TLegendaRoznicyF LegendaRoznicy;
  std::string DataRaportu;          // "YYYY-MM-DD"; empty: today
};

TTrescRaportu TrescRaportu(const TQuadroDoc& doc, const TOpcjeRaportu& o = {});

// A number as the report prints it: grouped thousands, `d` decimals, the
// decimal comma; no data as "—".
std::string LiczbaRaportu(double x, int d);

// The version the program shows.
inline constexpr const char* WersjaTervo = "3.1";

}  // namespace tervo
