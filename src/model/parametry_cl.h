#pragma once
// The critical-load parameter table of the dialog "Parametry do wyliczenia
// ładunków krytycznych": tree-species growth and contents, Bc/Al, KGIBB and
// the switch that makes the calculation use them instead of CL_INPUT's
// uptakes. The dialog edits the texts; the calculation reads the numbers.
#include <array>
#include <optional>
#include <string>

namespace tervo {

// StringGrid1 of the dialog: 7 rows x 5 columns, row 0 and column 0 headings.
// Row r (1..6) belongs to the tree-species code GAT = r + 99.
inline constexpr int WierszeParametrow = 7;
inline constexpr int KolumnyParametrow = 5;
inline constexpr int PierwszyKodGAT = 100;  // row 1, "Sosna"

struct TParametryCL {
  // Komorki[wiersz][kolumna], texts as typed.
  // (No "{}" initializer: the texts start empty anyway, and clang 14 crashes on it.)
  std::array<std::array<std::string, KolumnyParametrow>, WierszeParametrow> Komorki;
  std::string EditKGIBB;
  bool ParametryCL = false;  // CheckBoxBC_AL: compute from the table above

  friend bool operator==(const TParametryCL&, const TParametryCL&) = default;
};

// Headings, the six species with their defaults and KGIBB "300"; the
// switch is left as it is (it is false at start-up).
void WypelnijParametry(TParametryCL& p);

// The numbers of one species row: growth [t/ha/rok], BC and N contents
// [val/t] and Bc/Al.
struct TGatunekCL {
  double Przyrost = 0;
  double ZawartoscBC = 0;
  double ZawartoscN = 0;
  double BcAl = 0;
};

// The texts of the table read as numbers, once per calculation. A row whose
// cells are not all numbers stays empty (the heading row 0 always is); the
// calculation refuses a cell that uses it, as it refuses an unreadable KGIBB.
struct TParametryLiczbowe {
  std::array<std::optional<TGatunekCL>, WierszeParametrow> Wiersze{};
  std::optional<double> KGIBB;
};
TParametryLiczbowe OdczytajParametry(const TParametryCL& p);

// Checks every cell of rows 1..6, columns 1..4, and KGIBB; the first one that
// is not a number throws tervo::Blad naming its species and column (for
// the dialog's "OK").
void SprawdzParametry(const TParametryCL& p);

// The message for cell (wiersz, kolumna) that is not a number.
std::string BladKomorkiParametrow(const TParametryCL& p, int wiersz, int kolumna);
// The message for an EditKGIBB that is not a number.
std::string BladKGIBB(const TParametryCL& p);

}  // namespace tervo
