#pragma once
// The place a VSD run is made for, chosen by a click on a map of a window:
// the 1 km cell (or the nearest SPO point and its cell), the deposition of
// S, of N from NOx and of N from NH3 of its 50 km cell, and its Ca+Mg+K
// deposition from the critical-load input.
#include <cstdint>
#include <string>
#include <vector>

namespace tervo {

class TQuadroDoc;

struct TMiejsceVSD {
  int32_t Komorka1x1 = -1001001;
  int32_t Punkt148 = -1001001;
  double Punkt148Long = 0, Punkt148Lat = 0;
  std::string Tytul;                                     // the window caption
  std::string Scenariusz;                                // name of the window's scenario
  int RokScenariusza = 2000;                             // its year: the year of its transfer coefficients
  double DepSBaza = 0, DepNOxBaza = 0, DepNH3Baza = 0;  // eq/m2/yr in the scenario's year
  double BCdep = 0;                                      // eq/m2/yr in 1989 (BCDEP_89)
  std::vector<std::string> Ostrzezenia;                  // depositions that could not be taken
};

// For cell `komorka` (numbered as DATA\EMEP_01.DBF): the deposition bases
// from the "DATA\EMEP_50" layers of kinds 5, 6, 7, taken in mg/m2/yr
// whatever unit the window shows (6.25e-5 and 7.14e-5 eq per mg), and
// BCdepVSD / 10000; the scenario's name and year (2010 when its name
// chooses the 2010 coefficients, else 2000). Throws tervo::Blad saying what to do when the critical
// loads have not been computed or the 1 km critical-load grid is not chosen.
TMiejsceVSD MiejsceVSD(const TQuadroDoc& doc, int32_t komorka);

// The same for a map point: the 1 km cell with data nearest to (X, Y), or
// with the SPO points shown the nearest point of DATA\VSD_148.DBF and the
// cell at its position. Throws tervo::Blad as above, and when there is no
// cell with data.
TMiejsceVSD MiejsceVSDWPunkcie(const TQuadroDoc& doc, bool pokazSPO, double X, double Y);

}  // namespace tervo
