#pragma once
// The soil databases of the VSD model: "DATA\VSD_1x1.DBF" (per 1 km cell)
// and "DATA\VSD_148.DBF" (per SPO point and layer thickness THICK).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tervo {

inline constexpr const char* NazwaVSD1x1 = "DATA\\VSD_1x1.DBF";
inline constexpr const char* NazwaVSD148 = "DATA\\VSD_148.DBF";

// The parameter fields of a record, in the order of the window's boxes.
inline constexpr const char* PolaGlebyVSD[] = {"rho",    "Theta",  "percol", "Ca_we",  "Mg_we",   "K_we",
                                              "Na_we",  "N_gupt", "Ca_upt", "Mg_upt", "K_upt",   "Ca_dep",
                                              "Mg_dep", "K_dep",  "Na_dep", "Cl_dep", "Nim_acc", "CEC",
                                              "Cpool",  "CNrat_0", "f_de",  "bsat_0"};

struct TRekordVSD {
  int32_t ID = 0;
  double LONG = 0, LAT = 0;
  std::vector<std::pair<std::string, double>> pola;  // PolaGlebyVSD with their values
  double pole(const std::string& nazwa) const;
};

// The record of cell `id` (VSD_1x1) or of point `id` with layer `thick`
// (VSD_148, THICK equal within 0.0005); nullopt when there is none. The
// tables are read once and kept. Throws tervo::Blad for a table that cannot
// be read or lacks a field.
std::optional<TRekordVSD> RekordVSD(bool baza148, int32_t id, double thick = 0);

// NajblizszyPunktVSD: the record of VSD_148 nearest to (X, Y) (OdlegloscGeo;
// a later record must be strictly nearer); nullopt for an empty table.
std::optional<TRekordVSD> NajblizszyPunktVSD(double X, double Y);

// A box filled from a record: its value and the pattern of its text (the
// Part's decimals at least, up to the six the tables hold: "0.000###" ...),
// so the run uses the soil data as they are.
struct TWartoscPolaVSD {
  std::string nazwa;  // the box Edit_<nazwa>
  double wartosc;
  const char* wzor;   // FormatFloat pattern
};
// The boxes of a record, rho as Bulkdens; bsat_0 is -1 unless `bsatZBazy`.
std::vector<TWartoscPolaVSD> WartosciRekordu(const TRekordVSD& r, bool bsatZBazy);

}  // namespace tervo
