#pragma once
// The geography of the delivered data set, built once from the Natural Earth
// boundaries in data-src/ and shared by every writer of the generator.
#include <array>
#include <string>
#include <vector>

#include "maps/mdl.h"

namespace tervo::datagen {

using Pierscien = std::vector<TPunkt>;           // one closed ring, lon/lat
struct Wielokat { std::vector<Pierscien> czesci; };  // outer rings and holes as parts

// A 50 km cell of the 18 x 15 block covering Poland, object n = record n.
struct Komorka50 {
  int id = 0;                 // 1..270
  int emepX = 0, emepY = 0;   // EMEP 50 km indices (pole at (43, 121))
  double lon = 0, lat = 0;    // centre
  std::array<TPunkt, 4> naroza{};  // corners, found by inverting GeoNaEmep
  bool wPolsce = false;       // holds 1 km cells of Poland (centre inside the outline)
  double udzialPolski = 0;    // share of the cell's area inside Poland, 0..1
  int emitorPL = -1001001;    // Polish emitter 0..10, NoDataValue outside Poland
};

// A 1 km critical-load cell (forest inside Poland), object n = record n.
struct Komorka1 {
  int id = 0;                 // = record number
  int id50 = 0;               // its 50 km cell, 1..270
  int emepX = 0, emepY = 0;   // of the 50 km cell
  double lon = 0, lat = 0;    // centre
  std::array<TPunkt, 4> naroza{};
  int gmina = 0, powiat = 0, wojewodztwo = 0;  // administrative units (ids)
};

struct Jednostka {            // a voivodeship, district or municipality
  int id = 0;                 // 1..count, = object number of its map
  std::string nazwa;          // UTF-8, Polish diacritics
  int nadrzedna = 0;          // district of a municipality, voivodeship of a district
  double lon = 0, lat = 0;    // a point inside
  double powierzchniaKm2 = 0;
  Wielokat ksztalt;
  int id50 = 0;               // municipalities: the Polish 50 km cell holding its centre
  std::string teryt;          // municipalities: a code in the official form (see KodTeryt)
};

struct Kraj {                 // a country of the European window
  std::string nazwa;          // Polish name (the emitter's display name for the named emitters)
  std::string nazwaNE;        // the Natural Earth name it comes from
  int emitorEU = 0;           // European emitter 1..10, 0 for the rest of Europe
  double lon = 0, lat = 0;    // label point
  Wielokat ksztalt;
};

struct Punkt148 {             // a monitoring (SPO) point
  int id = 0;
  std::string nazwa;
  double lon = 0, lat = 0;
  int id50 = 0;
  int id1 = 0;                // nearest 1 km cell
};

// A point of the pointer lattice of DATA\INFOLAYER.DBF: the centre of a 1 km
// cell of Poland (forest or not) with the units that hold it.
struct PunktInfo {
  double lon = 0, lat = 0;
  int id50 = 0;               // its 50 km cell, 1..270 (a Polish cell)
  int gmina = 0, powiat = 0, wojewodztwo = 0;
};

struct Geografia {
  Wielokat polska;
  std::vector<Komorka50> komorki50;    // 270
  std::vector<Komorka1> komorki1;      // 88,383
  std::vector<Jednostka> wojewodztwa;  // 16
  std::vector<Jednostka> powiaty;      // ~380
  std::vector<Jednostka> gminy;        // ~2,480
  std::vector<Kraj> kraje;             // Poland is object 40 of DATA\EUROPE
  std::vector<Punkt148> punkty148;     // 148

  std::vector<PunktInfo> siatkaInfo;   // every 1 km cell of Poland, row by row of the grid
  std::vector<Jednostka> zlewnie;      // synthetic river basins (line overlay)
  std::array<int, 11> komorkaEmitora{};  // 50 km object of Polish emitter 1..10 (element 0 unused)
  int emepXMin = 0, emepYMin = 0;      // EMEP indices of the block's first column and row
};

// A municipality's code in the official form of TERYT (7 digits).
std::string KodTeryt(const std::string& wojewodztwo, int powiat, int gmina, int id);

// Builds everything from the files in dataSrcDir; deterministic.
Geografia zbudujGeografie(const std::string& dataSrcDir);

}  // namespace tervo::datagen
