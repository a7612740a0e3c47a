#pragma once
// The reference tables of the data directory, read into program-wide memory:
// the 1 km cell centres and their 50 km cells, the country label points, the
// information points of the division layers with the names of the current
// layer's regions, the municipality / 50 km cell table and the source-receptor
// transfer coefficients.
#include <array>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tervo {

inline constexpr int MaksRekordowEmep01 = 88383;
inline constexpr int MaksRekordowCountry = 50000;
inline constexpr int MaksRekordowInfoLayer = 400000;
inline constexpr int LiczbaReceptorowMacierzy = 270;
inline constexpr int LiczbaEmitorowMacierzy = 22;
inline constexpr int LiczbaSubstancji = 3;
inline constexpr int RozmiarMacierzy = LiczbaReceptorowMacierzy * LiczbaEmitorowMacierzy * LiczbaSubstancji;  // 17820
inline constexpr int DlugoscNazwy = 30;  // Country and NAME are cut to this many characters

inline constexpr const char* PlikInfoLayer = "DATA\\INFOLAYER.DBF";
inline constexpr const char* PlikEmep01 = "DATA\\EMEP_01.DBF";
inline constexpr const char* PlikCountry = "DATA\\COUNTRY.DBF";
inline constexpr const char* PlikTabEmis = "DATA\\TAB_EMIS.DBF";

struct TRecWsp1x1 {
  double Long = 0;
  double Lat = 0;
  int32_t ID = 0;
};
// Element r describes record r of DATA\EMEP_01.DBF; element 0 carries nothing.
using TTabOfWsp1x1 = std::vector<TRecWsp1x1>;

struct TRecCountry {
  double Long = 0;
  double Lat = 0;
  std::string Country;  // at most 30 characters
  uint8_t ID = 0;
};

struct TRecInfoLayer {
  double Long = 0;
  double Lat = 0;
  int32_t ID = 0;  // region of the current division layer holding the point; 0 when none
};

struct TRecInfoName {
  int32_t ID = 0;
  std::string NAME;  // at most 30 characters
};

// One element is two things: municipality i (GMINA, ID_GMINY, ID_POWIATY,
// ID_WOJEW, and ID_EMEP50 = the 50 km map object k holding it) and 50 km cell
// k (ID_EMIS = its Polish emitter 0..10 or -1001001 outside Poland, EMEP_X,
// EMEP_Y). The cell of municipality i is TabOfEmitor[TabOfEmitor[i].ID_EMEP50].
struct TRecEmitor {
  std::string GMINA;
  uint16_t ID_EMEP50 = 0;
  int32_t ID_EMIS = 0;
  uint8_t EMEP_X = 0;
  uint8_t EMEP_Y = 0;
  uint16_t ID_GMINY = 0;
  uint16_t ID_POWIATY = 0;
  uint16_t ID_WOJEW = 0;
};
// 0-based: element i is record i + 1 of DATA\TAB_EMIS.DBF.
using TTabOfEmitor = std::vector<TRecEmitor>;

// Transfer coefficients [receptor 1..270][emitter 1..22][substance 1..3],
// receptor-major in one block of 17820 values: (i-1)*66 + (j-1)*3 + (k-1).
// The block keeps its storage once read, so a span taken from blok() stays
// valid when a later scenario reads new coefficients into it.
class TMacierzTransferu {
public:
  double operator()(int i, int j, int k) const { return v_[indeks(i, j, k)]; }
  double& operator()(int i, int j, int k) { return v_[indeks(i, j, k)]; }
  std::span<const double> blok() const { return v_; }
  bool pusta() const { return v_.empty(); }
  // Takes over the values of `wartosci` (17820 of them), into the existing
  // storage when there is one.
  void przyjmij(std::vector<double>&& wartosci);

  static constexpr std::size_t indeks(int i, int j, int k) {
    return static_cast<std::size_t>((i - 1) * LiczbaEmitorowMacierzy * LiczbaSubstancji + (j - 1) * LiczbaSubstancji + (k - 1));
  }

private:
  std::vector<double> v_;
};

// The field names of the transfer-coefficient tables, three per matrix
// emitter (substances s, n, a): 0-based, the field of emitter j, substance k
// is PolaMacierzy[(j-1)*3 + (k-1)]. Emitters 15..17 share the Katowice fields,
// 21 and 22 the Warsaw fields.
inline constexpr std::array<std::string_view, 66> PolaMacierzy = {
    "RestEs",   "RestEn",   "RestEa",                                      // 1
    "e08s",     "e08n",     "e08a",     "e10s",   "e10n",   "e10a",        // 2, 3
    "e12s",     "e12n",     "e12a",     "e19s",   "e19n",   "e19a",        // 4, 5
    "e27s",     "e27n",     "e27a",     "e36s",   "e36n",   "e36a",        // 6, 7
    "e39s",     "e39n",     "e39a",     "e40s",   "e40n",   "e40a",        // 8, 9
    "e45s",     "e45n",     "e45a",     "e46s",   "e46n",   "e46a",        // 10, 11
    "ResztaPs", "ResztaPn", "ResztaPa", "Belchs", "Belchn", "Belcha",      // 12, 13
    "Dolns",    "Dolnn",    "Dolna",    "Katows", "Katown", "Katowa",      // 14, 15
    "Katows",   "Katown",   "Katowa",   "Katows", "Katown", "Katowa",      // 16, 17
    "Konins",   "Koninn",   "Konina",   "Krakos", "Krakon", "Krakoa",      // 18, 19
    "Tuross",   "Turosn",   "Turosa",   "Warszs", "Warszn", "Warsza",      // 20, 21
    "Warszs",   "Warszn",   "Warsza",                                      // 22
};

// Display names of the European emitters (matrix emitters 1..11) and of the
// Polish ones (12..22), by emitter number 0..10.
const std::array<std::string, 11>& NazwyEmitorowEU();
const std::array<std::string, 11>& NazwyEmitorowPL();

// All reference tables. The tables counted from 1 keep an unused element 0,
// so element r is record r; their counts are size() - 1.
struct DaneReferencyjne {
  TTabOfWsp1x1 TabOfWsp1x1 = TTabOfWsp1x1(1);
  // [1..88383]: the 50 km cell of 1 km cell r; 0 past the records of EMEP_01.
  std::vector<int32_t> TabOfID50 = std::vector<int32_t>(MaksRekordowEmep01 + 1, 0);
  int IleKomorek1km = 0;  // records of EMEP_01 read into TabOfID50
  std::vector<TRecCountry> TabOfCountry = std::vector<TRecCountry>(1);
  std::vector<TRecInfoLayer> TabOfInfoLayer = std::vector<TRecInfoLayer>(1);
  std::vector<TRecInfoName> TabOfInfoNames = std::vector<TRecInfoName>(1);
  TTabOfEmitor TabOfEmitor;
  TMacierzTransferu MacierzDep;
  TMacierzTransferu MacierzSte;

  int LiczbaCountry() const { return static_cast<int>(TabOfCountry.size()) - 1; }
  int LiczbaInfoLayer() const { return static_cast<int>(TabOfInfoLayer.size()) - 1; }
  int LiczbaInfoNames() const { return static_cast<int>(TabOfInfoNames.size()) - 1; }
};

// The program-wide instance. Tests reset it with Ref() = DaneReferencyjne{}.
DaneReferencyjne& Ref();

// A table looked up by cell number (EMEP_01, CL_INPUT, adm2cl) must have a
// record for every cell of its map: a shorter one is refused with a message
// giving both counts, instead of leaving the cells it misses without data.
// The count is that of the table's header (DbfTable::recordCountOf).
void SprawdzPokrycieKomorek(const std::filesystem::path& tabela, int ileRekordow, int ileKomorek,
                            std::string_view mapa);

// Every read below takes its table through dataPath(). A missing table or
// field, a value that is not a number, or a value outside its element's range
// throws Blad naming the table, field and record; the tables concerned then
// keep what they held before the call.

// DATA\INFOLAYER.DBF (Long, Lat) into TabOfInfoLayer, every region id 0.
void OdczytInfoLayerInit();
// DATA\EMEP_01.DBF (Long, Lat, ID) into TabOfWsp1x1.
void OdczytWsp1x1();
// ID_50 of DATA\EMEP_01.DBF into TabOfID50.
void OdczytCL();
// DATA\COUNTRY.DBF (Long, Lat, Country, ID 0..255) into TabOfCountry.
void OdczytCountry();
// DATA\TAB_EMIS.DBF into TabOfEmitor, then runs the hook set below (the
// emission editor builds its emitter list from the table).
void OdczytIDEmitor();
void UstawPoOdczytIDEmitor(std::function<void()> hook);

// The coefficient tables of a scenario: those of the year the data set's
// description names for it (model/opis_zbioru.h; without one, 2010 when the
// name contains "2010", else 2000).
std::string PlikMacierzyDep(std::string_view nazwaScenariusza);
std::string PlikMacierzySte(std::string_view nazwaScenariusza);
// Reads both tables into MacierzDep and MacierzSte: record i is receptor i
// for i = 1..270; a table of fewer records is refused, records past 270 are
// ignored. Both matrices are replaced only when both tables were read.
void OdczytMacierzy(std::string_view nazwaScenariusza);

// The regions of one division at the INFOLAYER points, as a map window
// keeps them for its own division.
struct TRegionyInfoLayer {
  std::vector<int32_t> ID;           // [point 1..n] the region holding point n, 0 none; [0] unused
  std::vector<TRecInfoName> Nazwy;   // [1..] DATA\<name>.DBF (ID, NAME); empty without the column
};

// For the division map `layerFile` (directory and extension are dropped):
// the region ids of TabOfInfoLayer from the INFOLAYER column of that name
// and TabOfInfoNames from DATA\<name>.DBF (ID, NAME); without such a column
// every region id becomes 0 and TabOfInfoNames stays as it was. Returns
// what it read (the ids all 0 and no names without the column).
TRegionyInfoLayer OdczytInfoLayer(std::string_view layerFile);
// Begins those reads of `layerFile` on a thread; the next OdczytInfoLayer of
// the same layer takes them over (its failures included) and changes the
// tables as above. PorzucOdczytInfoLayer drops a read nobody took.
void ZacznijOdczytInfoLayer(std::string_view layerFile);
void PorzucOdczytInfoLayer();

// The start-up sequence: OdczytInfoLayerInit, OdczytWsp1x1, OdczytCL,
// OdczytCountry, OdczytIDEmitor. A failing read does not stop the others
// (they read different tables), so the user sees every problem at once; the
// result lists the messages, empty when everything was read.
std::vector<std::string> OdczytDanychReferencyjnych();
// Begins those reads on threads and returns at once, so that they run while
// the windows are built; the next OdczytDanychReferencyjnych takes over what
// they read (when the program directory is still the one they read from)
// and fills the tables in the documented order as before.
void ZacznijOdczytDanychReferencyjnych();

}  // namespace tervo
