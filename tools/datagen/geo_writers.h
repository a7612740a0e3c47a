#pragma once
// Writes the geography part of the delivered data set under outDir/DATA:
// the grid maps and tables (EMEP_50, EMEP_01), the outline of Poland, the map of
// Europe with COUNTRY.DBF, the administrative divisions with their link and
// name tables (PL\agr_file.dat, INFOLAYER.DBF, adm2cl.DBF), the overlay line
// maps (PL\out_file.dat), the SPO points and TAB_EMIS.DBF.
#include <filesystem>
#include <vector>

#include "geography.h"

namespace tervo::datagen {

// Checks g first (SprawdzGeografie) and writes nothing when it is inconsistent.
// Every file is written under a temporary name and renamed into place.
void zapiszGeografie(const Geografia& g, const std::filesystem::path& outDir);

// Names of the division maps relative to DATA\ (without ".MDL"), in the order
// of PL\agr_file.dat: municipalities, districts, voivodeships.
inline constexpr const char* MapaGmin = "PL\\GMINY";
inline constexpr const char* MapaPowiatow = "PL\\POWIATY";
inline constexpr const char* MapaWojewodztw = "PL\\WOJEW";

// The 50 km object that receives the rest-of-Poland emission of a
// municipality scenario (element 0 of TAB_EMIS.DBF). The program sets that
// cell to the rest, replacing what municipalities of the cell put there.
inline constexpr int ObiektResztyPolski = 5;

// One record of COUNTRY.DBF: a point that names the country under it.
struct PunktKraju {
  double lon = 0, lat = 0;
  int kraj = 0;  // index into Geografia::kraje
};

// The pointer points of the countries: first the label point of every country
// in the order of EUROPE, then the points of a lattice of 0.5 degrees of
// longitude by 0.25 of latitude that lie inside a country (the first country
// in EUROPE order that holds the point). The map window names the country
// whose point is nearest and nearer than 0.6 in the measure
// sqrt((2 dlat)^2 + dlon^2); the lattice puts a point within about 0.35 of
// every place of every country. Parts without a lattice point (islands) get
// the points of a lattice of half the step inside them, or one point of a
// lattice of an eighth; the label points cover the smallest countries.
std::vector<PunktKraju> punktyKrajow(const Geografia& g);
inline constexpr double KrokSiatkiKrajowLon = 0.5, KrokSiatkiKrajowLat = 0.25;

}  // namespace tervo::datagen
