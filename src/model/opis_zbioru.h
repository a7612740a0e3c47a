#pragma once
// The description of the installed data set, "DATA\dataset.json": its name,
// version and description, the lines of its sources and licence, and the
// transfer-coefficient year each scenario computes with. Without the file the
// data set has no name and the rule of older data sets holds: a scenario
// whose name contains "2010" takes the 2010 coefficients, any other the 2000
// ones.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tervo {

inline constexpr const char* PlikOpisuZbioru = "DATA\\dataset.json";

// Which coefficient year a scenario uses: the year named for it (its name
// compared without regard to case), else the year of the first text of
// `wedlugNazwy` its name contains (case-sensitive, as the old rule), else
// `domyslny`.
struct TLataWspolczynnikow {
  std::vector<int> lata = {2000, 2010};  // years that have coefficient tables
  int domyslny = 2000;
  std::vector<std::pair<std::string, int>> wedlugNazwy = {{"2010", 2010}};
  std::vector<std::pair<std::string, int>> scenariusze;
  int Rok(std::string_view scenariusz) const;
};

struct TOpisZbioru {
  bool jest = false;  // read from a dataset.json
  std::string nazwa, wersja, opis;
  std::vector<std::string> zrodla, licencja;
  TLataWspolczynnikow wspolczynniki;
};

// The description in `tekst` (UTF-8 JSON) of the file `plik`, named in the
// messages: a syntax error (with its line and column), a field of the wrong
// kind, a year outside 1..9999 or a default year without tables throw Blad.
TOpisZbioru CzytajOpisZbioru(std::string_view tekst, const std::filesystem::path& plik);

// The installed data set's description (DATA\dataset.json of the program
// root), read again whenever the file changed; without the file an unnamed
// description with the old rule. The name, version and description every
// output names its data by (batch run.json, report, GeoPackage metadata).
TOpisZbioru OpisZbioruDanych();
// "Nazwa, wersja 1.0" or "zbiór danych bez opisu (brak pliku …)" for a line of text
// of the files the batch writes (the same in every language).
std::string NazwaZbioruDanych(const TOpisZbioru& opis);
// The same in the chosen language (texts 699, 875), for what a person reads:
// the report and the GeoPackage's layer descriptions.
std::string NazwaZbioruDoCzytania(const TOpisZbioru& opis);

// The texts the windows name the data set by (language texts 700..704, the
// design texts without a language file): the scenario dialog's paragraph on
// the data set (name, version and its description), the paragraph on
// bringing one's own data, and the main window's status line.
std::string OpisZbioruWOknie(const TOpisZbioru& opis);
std::string TekstWlasnychDanych();
std::string ZbiorNaPasku(const TOpisZbioru& opis);

// The coefficient year of a scenario, by the installed description.
int RokWspolczynnikow(std::string_view nazwaScenariusza);
// The data names of the deposition and concentration coefficients of a year.
std::string PlikWspolczynnikowDep(int rok);  // "DATA\WSP_PRZE_2000.DBF"
std::string PlikWspolczynnikowSte(int rok);  // "DATA\WSP_PRZE_STE_2000.DBF"

}  // namespace tervo
