#pragma once
// Self-check of a generated data set, read back from its files through the
// program's own readers: counts, fields, ranges, no NaN, links between the
// tables, and a small independent evaluation of deposition, concentration,
// critical loads and exceedances for the demonstration scenarios. The first
// fault throws tervo::Blad naming the file, so an inconsistent set is never
// delivered.
#include <filesystem>
#include <string>
#include <vector>

namespace tervo::datagen {

// Results of the evaluation of one scenario with every municipality marked.
struct OcenaScenariusza {
  std::string nazwa;
  double udzialS400_1200 = 0;   // share of Polish receptors with S deposition in 400..1200 mg/m2/yr
  double udzialN400_1200 = 0;   // the same for N (NOx + NH3)
  double sredniaS = 0, sredniaN = 0;  // mean over the Polish receptors, mg/m2/yr
  double maksN = 0;             // largest N deposition of one substance
  double udzialKrajowyS = 0;    // domestic share of the S deposited on Polish receptors
  // Transboundary concentration (SO2, NO2, NH3): share of receptors in 0.5..2, least and most.
  double udzialSte05_2[3] = {0, 0, 0};
  double steMin[3] = {0, 0, 0}, steMax[3] = {0, 0, 0};
  // Concentration with the Polish sources: median over the Polish receptors,
  // and the shares of them in the fullest and in the top class of the
  // default legend of maps 26..28.
  double steMediana[3] = {0, 0, 0};
  double steNajwiekszaKlasa[3] = {0, 0, 0}, steGornaKlasa[3] = {0, 0, 0};
  double udzialPrzekroczenAC = 0;  // share of 1 km cells with EX(AC) > 0
};

struct RaportZbioru {
  std::filesystem::path root;
  std::vector<OcenaScenariusza> scenariusze;
  double udzialCLmaxS200_2000 = 0;  // share of 1 km cells
  double minQ = 0, minALle = 0, minALleParametry = 0;
  int scenariuszy = 0;              // .SCE files checked
};

// Checks the set under root (root/DATA, root/SCE/PL): counts, fields, links,
// no NaN; evaluates the scenarios.
RaportZbioru sprawdzZbiorDanych(const std::filesystem::path& root);
// Checks that the evaluated values lie in the ranges the data set promises:
// for GMINY_2000 with every municipality marked, S and N deposition mostly
// 400..1200 mg/m2/yr, a domestic share of S of 55..65 %, transboundary
// concentrations mostly 0.5..2, concentrations with the Polish sources that
// fit the default legend (no class over 35 % of the Polish cells, the top
// class under 10 %), a quarter to a half of the 1 km cells over
// the critical load of acidity, fewer in 2010; CLmax(S) mostly 200..2000.
void sprawdzZakresy(const RaportZbioru& rap);

// A readable summary of the report, one line per value.
std::string opisRaportu(const RaportZbioru& r);

}  // namespace tervo::datagen
