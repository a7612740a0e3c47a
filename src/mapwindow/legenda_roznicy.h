#pragma once
// The legends of the difference maps of a comparison: the diverging legend of
// Δ or Δ% (blue shades for decreases, "bez zmian" around zero, red shades for
// increases) with its rules for the default bounds, and the legend of the
// exceedance transitions. Both are ordinary legends (TModKolorVar), coloured,
// drawn and edited as any other; their kinds tell the label rules apart.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "maps/modkolor.h"

namespace tervo {

inline constexpr uint8_t RodzajLegendyRoznicy = 5;  // Δ or Δ%: decreases, "bez zmian", increases
inline constexpr uint8_t RodzajLegendyPrzejsc = 6;  // the exceedance transitions, each range's count its area in km2

// The share of the non-zero differences that a class of the default legend
// may hold at most, where round bounds allow it.
inline constexpr double NajwiekszyUdzialKlasy = 0.35;

// The "bez zmian" threshold for differences whose largest |Δ| is `maksModul`:
// 0.5 % of it, rounded down to one significant digit (37.2 → 0.1, 1000 → 5);
// 0 when maksModul is 0.
double ProgBezZmian(double maksModul);

// The default diverging legend of the differences `delta` (NoDataValue and
// values that are not finite left out), unit text `jednostka`:
// * every Δ 0 (or none): one class "bez zmian";
// * otherwise "bez zmian" for −t < Δ ≤ t (t = ProgBezZmian of the largest
//   |Δ|; a range holds (lower, upper] as every legend range), and around it
//   symmetric classes with the round bounds ±b (b = 1, 2, 5 × 10^k between t
//   and the largest |Δ|), the outermost open: the fewest classes in which no
//   class holds more than 35 % of the non-zero differences; where no choice
//   of bounds gets there, the fewest classes that bring the largest share as
//   low as the bounds can.
// Decreases are blue, darker the larger; increases red; "bez zmian" light
// grey; no data white (the out-of-range colour).
TModKolorVar LegendaRoznicy(std::span<const double> delta, const std::string& jednostka);

// The colour of class `i` (0 nearest to zero) of `n` on the side of the
// decreases (spadek) or increases.
int32_t KolorRoznicy(bool spadek, int i, int n);
inline constexpr int32_t KolorBezZmian = 0xDCDCDC;  // RGB(220, 220, 220)

// The labels of a diverging legend's ranges: "≤ −50", "−50 – −20", "> 50",
// the bounds in their shortest form; a range with a description ("bez
// zmian") shows the description.
std::vector<std::string> EtykietyRoznicy(const TModKolorVar& leg);

// The codes of the exceedance transitions, from the reference to the scenario.
enum class TPrzejscie : uint8_t {
  Przestaje = 1,         // exceeded in the reference, not in the scenario
  StajeSie = 2,          // not exceeded in the reference, exceeded in the scenario
  NadalPrzekroczony = 3, // exceeded in both
  NadalChroniony = 4,    // exceeded in neither
};
inline constexpr int IlePrzejsc = 4;

// The legend of the transitions: ranges 1..4 with upper bounds 1, 2, 3, 4 (the
// codes), their names (texts 611..614) as descriptions and their colours, unit "[km2]".
TModKolorVar LegendaPrzejsc();
// Its labels: each range's description. The legend picture shows each
// range's area (its count) at the row's end, "1 234", in the unit above.
std::vector<std::string> EtykietyPrzejsc(const TModKolorVar& leg);
std::string PolePrzejscia(const TModKolorSubVar& zakres);
inline constexpr const char* JednostkaPrzejsc = "[km2]";

}  // namespace tervo
