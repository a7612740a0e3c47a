#pragma once
// The map layers a results export writes (the GeoPackage, the maps of the
// report): for each map kind chosen, the value layers its panel shows (the
// visible slots that hold values), with the map's geometry, title, unit,
// legend, the class of each object, the names of units and countries and,
// in a comparison, the reference values and the differences. Layer names
// are readable in a GIS: "depozycja_S_EMEP_50", "przekroczenie_AC_EMEP_01".
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "maps/modkolor.h"
#include "report/klasy_legendy.h"

namespace tervo {

class TMapsObj;
class TModelOkna;
class TPorownanie;
class TQuadroDoc;
struct TMapa;
struct TRoznicaWarstwy;

struct TWarstwaWyniku {
  int Rodzaj = 0, Slot = 0;
  std::string Nazwa;       // the layer's name in the GeoPackage
  std::string Mapa;        // the catalogue name of its geometry: "DATA\EMEP_50"
  std::string Tytul;       // the panel caption
  std::string Jednostka;   // the legend's unit
  const TMapa* Geometria = nullptr;
  std::span<const double> Wartosci;
  const TModKolorVar* Legenda = nullptr;
  std::vector<std::string> Etykiety;  // the labels of ranges 1..Ilosc as the legend shows them
  TKlasyWarstwy Klasy;
  // NAME of the map's table for each object (units, countries); null when
  // the table has no such field.
  std::shared_ptr<const std::vector<std::string>> Nazwy;
  const TRoznicaWarstwy* Roznica = nullptr;  // the layer compared, in a comparison
  bool Obrys = true;  // outlined in its panel (the 1 km grid of critical loads is not)
};

// The kinds shown in the window's panels, in panel order, each once.
std::vector<int> RodzajeWPanelach(const TQuadroDoc& doc, const TModelOkna& model);
// Every kind that has something to show (JestMapa) and a visible value layer.
std::vector<int> RodzajeZWartosciami(const TQuadroDoc& doc);

// The layers of the kinds `rodzaje` (others without a visible value layer
// are left out); with `porownanie` each layer it compares carries its
// difference. The layers refer to the document's arrays: valid while it
// does not recalculate.
std::vector<TWarstwaWyniku> WarstwyWynikow(const TQuadroDoc& doc, const std::vector<int>& rodzaje,
                                          const TPorownanie* porownanie = nullptr);

// What the layers show, for their description: the scenario, its date and
// the settings, and the reference of a comparison.
std::string OpisWynikow(const TQuadroDoc& doc, const TPorownanie* porownanie = nullptr);

// A visible filled layer of the stack is the 1 km grid ("DATA\EMEP_01").
bool MaSiatke1km(const TMapsObj& stos);

// "depozycja_S" + "_" + the map's file name ("EMEP_50", "GMINY"), any
// character but an ASCII letter, digit or "_" as "_".
std::string NazwaWarstwyWyniku(int rodzaj, std::string_view mapa);

}  // namespace tervo
