#pragma once
// The layout of every table of a data set: its dBase file, its columns with
// their dBase types, units and the rules their values keep, and the maps
// whose objects its identifiers number. The one description that the import
// and the check hold tables against and that the README's CSV layouts are
// generated from (UkladyCsv).
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tervo::zestaw {

enum class TRodzaj : uint8_t { Tekst, Calkowita, Rzeczywista };

// Data names of the maps the tables refer to (relative to the program
// directory, "/" between folders, without ".MDL").
inline constexpr std::string_view MapaEmep50 = "DATA/EMEP_50";
inline constexpr std::string_view MapaEmep01 = "DATA/EMEP_01";
inline constexpr std::string_view MapaEuropy = "DATA/EUROPE";
inline constexpr std::string_view MapaGmin = "DATA/PL/GMINY";
inline constexpr std::string_view MapaPowiatow = "DATA/PL/POWIATY";
inline constexpr std::string_view MapaWojewodztw = "DATA/PL/WOJEW";
inline constexpr std::string_view MapaPunktowSpo = "DATA/PL_SPO148";

struct TOpisKolumny {
  enum : uint32_t {
    Opcjonalna = 1,   // a table may lack the column
    Klucz = 2,        // numbers the records: record n holds object n of `mapa`, each once
    TylkoCsv = 4,     // a key of the kit's CSV only: the dBase table keeps it as the record number
    Zero = 8,         // 0 (no object) is allowed beside the objects of `mapa`
    BrakDanych = 16,  // -1001001 (no data) is allowed
    Logiczna = 32,    // a text "T" or "F", kept in the dBase table as a logical field
  };
  std::string_view nazwa;
  TRodzaj rodzaj = TRodzaj::Rzeczywista;
  int szerokosc = 0, dziesietne = 0;  // of the dBase field
  std::string_view jednostka;         // "" for values without a unit (identifiers, codes, ratios)
  std::string_view opis;              // for the README
  uint32_t flagi = 0;
  std::string_view mapa;                   // the values are object numbers of this map
  char substancja = 0;                     // 'S' or 'N': a mass of it converts to equivalents
  double min = -HUGE_VAL, max = HUGE_VAL;  // refused outside
  bool minOtwarty = false, maxOtwarty = false;
  double typowyMin = -HUGE_VAL, typowyMax = HUGE_VAL;  // outside: a warning

  constexpr bool ma(uint32_t f) const { return (flagi & f) != 0; }
  constexpr TOpisKolumny z(uint32_t f) const {
    auto k = *this;
    k.flagi |= f;
    return k;
  }
  constexpr TOpisKolumny obiekty(std::string_view m) const {
    auto k = *this;
    k.mapa = m;
    return k;
  }
  constexpr TOpisKolumny klucz(std::string_view m) const { return obiekty(m).z(Klucz); }
  constexpr TOpisKolumny zakres(double a, double b) const {
    auto k = *this;
    k.min = a;
    k.max = b;
    return k;
  }
  constexpr TOpisKolumny nieujemna() const { return zakres(0, HUGE_VAL); }
  constexpr TOpisKolumny dodatnia() const {
    auto k = nieujemna();
    k.minOtwarty = true;
    return k;
  }
  constexpr TOpisKolumny ponizej(double b) const {
    auto k = *this;
    k.max = b;
    k.maxOtwarty = true;
    return k;
  }
  constexpr TOpisKolumny typowo(double a, double b) const {
    auto k = *this;
    k.typowyMin = a;
    k.typowyMax = b;
    return k;
  }
  constexpr TOpisKolumny subst(char s) const {
    auto k = *this;
    k.substancja = s;
    return k;
  }
  bool wZakresie(double v) const { return (minOtwarty ? v > min : v >= min) && (maxOtwarty ? v < max : v <= max); }
  // "≥ 0", "> 0", "0 ≤ x < 1", "1 … 255": the bound as messages and the README state it.
  std::string Zakres() const;
};

struct TOpisTabeli {
  std::string_view dbf;  // "DATA/CL_INPUT.DBF"; "{rok}" stands for a coefficient year
  std::string_view opis;
  std::span<const TOpisKolumny> kolumny;
  bool opcjonalna = false;

  const TOpisKolumny* Kolumna(std::string_view nazwa) const;  // without regard to case
  const TOpisKolumny* Klucz() const;                          // the key column, if any
};

struct TOpisMapy {
  std::string_view mdl;                 // "DATA/EMEP_50" (the map file is this + ".MDL")
  int typ = 5;                          // 1 points, 3 lines, 5 polygons
  const TOpisTabeli* tabela = nullptr;  // its table, record n = object n
  bool opcjonalna = false;
  std::string_view opis;
};

// The reference tables (without the map tables), the maps with their tables,
// and the two parts of a scenario's emission table: the Polish part of a
// municipality or grid scenario and the European part of both.
std::span<const TOpisTabeli> OpisyTabel();
std::span<const TOpisMapy> OpisyMap();
const TOpisTabeli& CzescGminna();
const TOpisTabeli& CzescSiatkowa();
const TOpisTabeli& CzescEuropejska();

// The table of a data name ("DATA/PL/GMINY.DBF", without regard to case;
// "DATA/WSP_PRZE_2015.DBF" is the coefficient table of 2015), nullptr when
// it is not described; `rok` receives the year of a coefficient table.
const TOpisTabeli* OpisTabeli(std::string_view dbf, int* rok = nullptr);
const TOpisMapy* OpisMapy(std::string_view mdl);
// The file of a table of a year ("{rok}" replaced).
std::string PlikTabeli(const TOpisTabeli& t, int rok);
bool TabelaRoczna(const TOpisTabeli& t);

// The number of municipality records of a scenario table: the record count
// of its first record's `ile_gmin` (the rest of Poland included).
inline constexpr std::string_view PoleLiczbyGmin = "ile_gmin";
// The code of the rest of Poland in the TERYT column of an emission table.
inline constexpr std::string_view KodResztyPolski = "0000000";

}  // namespace tervo::zestaw
