#pragma once
// A whole data set in memory, whichever way it came: from the dBase tables,
// MDL maps and scenario files of an installed program directory, or from a
// kit of CSV files, geometry and dataset.json. The checks work on this form;
// each value keeps where it came from, so a message names the file, the line
// (or record) and the column.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "datakit/opis_tabel.h"
#include "maps/mdl.h"
#include "model/opis_zbioru.h"
#include "scenarios/scenario_file.h"

namespace tervo::zestaw {

struct TKolumnaDanych {
  std::string nazwa;
  TRodzaj rodzaj = TRodzaj::Rzeczywista;
  int szerokosc = 0, dziesietne = 0;   // of the dBase field
  std::string jednostka;               // as read (converted to the described one on import)
  const TOpisKolumny* opis = nullptr;  // nullptr: a column the description does not know
  std::vector<double> liczby;          // numeric columns
  std::vector<std::string> teksty;     // text columns, UTF-8

  bool Liczbowa() const { return rodzaj != TRodzaj::Tekst; }
};

struct TTabelaDanych {
  std::string nazwa;  // data name: "DATA/CL_INPUT.DBF"; a scenario part: "SCE/PL/X.polska.csv"
  const TOpisTabeli* opis = nullptr;
  int rok = 0;                 // of a coefficient table
  std::filesystem::path plik;  // the file the values were read from
  bool csv = false;            // its places are CSV lines (else dBase records)
  std::vector<int> wiersze;    // CSV: the line of each record
  std::vector<TKolumnaDanych> kolumny;
  int rekordy = 0;
  bool kluczSprawdzony = false;  // a kit's rows were put in the order of their key (or refused)

  TKolumnaDanych* Kolumna(std::string_view nazwa);
  const TKolumnaDanych* Kolumna(std::string_view nazwa) const;
  // "plik „…”, wiersz 7, kolumna FDE" or "tabela „…”, rekord 6, pole FDE";
  // record r from 0; without a column the record alone.
  std::string Miejsce(int r, const TKolumnaDanych* k = nullptr) const;
  std::string MiejscePliku() const;  // "plik „…”" / "tabela „…”"
  // Records reordered: record i becomes what record kolejnosc[i] was.
  void Uporzadkuj(const std::vector<int>& kolejnosc);
};

struct TMapaDanych {
  std::string nazwa;  // "DATA/EMEP_50"
  const TOpisMapy* opis = nullptr;
  TMapa mapa;
  std::filesystem::path plik;  // geometry source (the MDL, or the kit's GeoPackage, shapefile ...)
  std::string warstwa;         // its layer in a file with several
};

struct TScenariuszDanych {
  TRecSce naglowek;                    // kind, author, description ("\r\n" lines), date, name
  TTabelaDanych polskie;               // CzescGminna() or CzescSiatkowa()
  TTabelaDanych europejskie;           // CzescEuropejska()
  std::optional<std::string> legenda;  // the legend file's bytes (Windows-1250)
  std::filesystem::path plikNaglowka;  // for messages
  bool Gminny() const { return CzyScenariuszGminny(naglowek); }
};

// A file carried as it is: a list ("DATA/PL/agr_file.dat") or a picture.
struct TPlikDanych {
  std::string nazwa;           // "DATA/MonDep/Stacje.emf"
  std::string bajty;           // as installed (a text file in Windows-1250)
  bool tekst = false;          // converted to UTF-8 in a kit
  std::filesystem::path plik;  // where it was read from
};

struct TZbior {
  TOpisZbioru opis;
  std::vector<TTabelaDanych> tabele;  // reference and map tables
  std::vector<TMapaDanych> mapy;
  std::vector<TScenariuszDanych> scenariusze;
  std::vector<TPlikDanych> pliki;
  bool zeScenariuszami = true;  // the set brings its scenarios (a kit may leave them out)

  TTabelaDanych* Tabela(std::string_view nazwa);
  const TTabelaDanych* Tabela(std::string_view nazwa) const;
  const TMapaDanych* Mapa(std::string_view nazwa) const;
  const TPlikDanych* Plik(std::string_view nazwa) const;
  // Objects of a map, -1 when the set has no such map.
  int Obiektow(std::string_view mapa) const;
};

// Files of the program in DATA, never part of a data set: the VSD library
// and the language files.
bool PlikProgramu(std::string_view nazwa);
// The data name of a file under `home` ("DATA/PL/GMINY.DBF").
std::string NazwaDanych(const std::filesystem::path& home, const std::filesystem::path& plik);

}  // namespace tervo::zestaw
