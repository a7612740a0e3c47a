#pragma once
// Calculation state of one map window, shared by the calculation modules.
// The map-window document owns one of each; the modules take them explicitly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tervo {

inline constexpr double NoDataValue = -1001001.0;
inline constexpr int32_t NoDataInt = -1001001;
inline constexpr int LiczbaReceptorow = 270;
inline constexpr int LiczbaKomorek1x1 = 88383;

// Emission totals per emitter number 0..10 and substance 1..3 ([s][0] unused).
using TEmisjaEmitorow = std::array<std::array<double, 4>, 11>;

// Positive contributions of each emitter to each receptor's deposition:
// part 1 European / 2 Polish, receptor 1..270, emitter 0..10, element 1 S / 2 N.
class TWkladyDep {
public:
  double& operator()(int czesc, int receptor, int emitor, int element) {
    return v_[index(czesc, receptor, emitor, element)];
  }
  double operator()(int czesc, int receptor, int emitor, int element) const {
    return v_[index(czesc, receptor, emitor, element)];
  }
  void wyzeruj() { v_.fill(0.0); }

private:
  static constexpr int index(int c, int r, int e, int k) {
    return (((c - 1) * LiczbaReceptorow + (r - 1)) * 11 + e) * 2 + (k - 1);
  }
  std::array<double, 2 * LiczbaReceptorow * 11 * 2> v_{};
};

// Critical loads of one 1 km cell: CLmax(S), CLmin(N), CLmax(N), CLnut(N), NLE.
struct TRecCL {
  std::array<int32_t, 5> v{};
};
// Indexed by the cell ID 1..100000 ([0] unused).
using TTabOfCL = std::vector<TRecCL>;
inline constexpr int MaksKomorekCL = 100000;

// Emissions of one municipality, whole numbers in kt/yr, and its mark for
// calculation; the position is the municipality's ID_GMINY.
// One municipality of a municipality scenario: its emissions in kt/yr (whole
// numbers in the delivered tables; a factor applied in the emission editor
// makes fractions, which a save keeps) and its mark for calculation.
struct TEmisjaGminy {
  int32_t ID_GMINY = 0;
  double SO2 = 0, NOX = 0, NH3 = 0;
  bool Oblicz = false;
};
using TTabOfEmisGmin = std::vector<TEmisjaGminy>;
// The logical field of a municipality scenario's emission table that keeps
// the marks (optional; dBase L, width 1).
inline constexpr const char* PoleOblicz = "OBLICZ";

}  // namespace tervo
