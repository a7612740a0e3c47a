#pragma once
// The demonstration scenarios of "SCE\PL\": their emissions per municipality,
// per named Polish emitter and per European region, their .SCE headers and
// their emission tables.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "geography.h"

namespace tervo::datagen {

struct Emisja3 {
  double so2 = 0, nox = 0, nh3 = 0;  // kt/yr
};

struct EmisjaGminyDemo {
  int idGminy = 0;             // position in the table, 0 = the rest of Poland
  int so2 = 0, nox = 0, nh3 = 0;  // whole kt/yr
};

struct ScenariuszDemo {
  std::string nazwa;           // file name without extension (ASCII)
  uint8_t rodzaj = 0;          // 0..3
  std::string autor, opis, data;  // UTF-8; data "YY-MM-DD"
  // Municipality scenarios: element i = ID_GMINY i, element 0 the rest of Poland.
  std::vector<EmisjaGminyDemo> gminy;
  std::vector<std::string> kodyGmin;  // the TERYT code of element i ("0000000" the rest of Poland)
  // Grid scenarios: named Polish emitters 1..10 (element e) and the rest (element 0).
  std::array<Emisja3, 11> emitoryPL{};
  std::array<int, 11> komorkaEmitora{};  // object number of the cell of emitter e (1..10)
  std::array<Emisja3, 11> europa{};      // European emitter 0..10
  std::array<int, 11> obiektEuropy{};    // EUROPE object of emitter e (1..10)
};

// The scenarios, in a fixed order, computed from the geography.
std::vector<ScenariuszDemo> zbudujScenariusze(const Geografia& geo);

// Writes "<nazwa>.SCE" and "<nazwa>.dbf" of every scenario into katalogSce.
void zapiszScenariusze(const std::vector<ScenariuszDemo>& sce, const std::filesystem::path& katalogSce);

// The 3065-byte scenario header.
std::vector<unsigned char> naglowekSce(const ScenariuszDemo& s);

}  // namespace tervo::datagen
