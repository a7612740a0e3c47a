#pragma once
// The difference maps of a comparison (TPorownanie): for a map kind and a
// mode (Δ in the map's unit, or Δ%) the scenario's layer stack with every
// value layer coloured by its difference through a diverging legend; for the
// exceedance interpretation (kind 18) the transition map instead. A stack is
// built when first asked for and kept until the comparison is computed anew;
// at each drawing it takes the extent, the visible layers and the selection
// marks of the scenario's own stack, so zoom, overlays and selections act on
// both views alike.
//
// The legend of a difference map is its default (legenda_roznicy.h), made
// from the differences shown, unless the user has one of his own: those live
// in the scenario's document (TQuadroDoc::LegendyRoznic), under the legend-file
// section of the map and mode, read from the scenario's legend file when
// first needed and saved with the scenario beside the value legends.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "maps/warstwy.h"
#include "mapwindow/legend.h"
#include "mapwindow/przejscia_przekroczen.h"
#include "model/stan_okna.h"

namespace tervo {

class TPorownanie;
class TQuadroDoc;

enum class TTrybRoznicy : uint8_t { Delta = 0, Procent = 1 };

// Kind 18 (EXreg) shows the transitions of the exceedances, not a difference.
inline bool MapaPrzejsc(int m) { return m == 18; }

// The unit of a map as its value legend states it, else as its title ends
// ("[µg/m3]"); empty when neither does.
std::string JednostkaMapy(const TMapsObj& s);

// The legend-file section of the difference legend of map m in mode t:
// "ROZNICA_05", "ROZNICA_PROC_05"; the transitions "PRZEJSCIA_18".
std::string SekcjaLegendyRoznicy(int m, TTrybRoznicy t);

// The difference legends of the document's legend file into
// doc.LegendyRoznic, once (nothing is read when the window does not take the
// scenario's legends); a file that cannot be read throws Blad, a value that
// is not a number becomes a warning of the document.
void WczytajLegendyRoznic(TQuadroDoc& doc);
// What the scenario's save writes beside the value legends: the user's own
// difference legends (deposition bounds in mg/m2/rok, as the value legends),
// replacing every difference section of the file.
TInneLegendy LegendyRoznicDoZapisu(const TQuadroDoc& doc);

// What one object of a difference map holds.
struct TOdczytRoznicy {
  bool Jest = false;
  double Wartosc = NoDataValue, Odniesienie = NoDataValue, Delta = NoDataValue, DeltaProc = NoDataValue;
  int Przejscie = 0;           // kind 18: the code shown (1..4), 0 none
  bool ZPolami = false;        // kind 18 on a 50 km cell or a unit: the areas below are given
  TPolaPrzejsc PolePrzejsc{};  // km2 of the object's critical-load area in each transition
};

class TMapyRoznic {
public:
  // The maps of comparison `p` of the documents `a` (the scenario, whose
  // own legends are kept in it) and p->B(); nullptr: none.
  void Ustaw(const TPorownanie* p, TQuadroDoc* a);
  bool Jest() const { return p_ != nullptr; }

  // Whether map m has values in both documents (for kind 18: exceedances in both).
  bool MaRoznice(int m) const;
  // The stack to draw for map m in mode t (built when first asked for),
  // matched to the scenario's stack as it stands; nullptr without differences.
  TMapsObj* Stos(int m, TTrybRoznicy t);
  // The legend drawn for map m (with the counts of its last colouring);
  // nullptr without differences.
  const TModKolorVar* Legenda(int m, TTrybRoznicy t);

  // The user's own legend for map m and mode t (the legend editor's "OK"),
  // or back to the default ("D"); the map is coloured anew when next drawn.
  void UstawLegende(int m, TTrybRoznicy t, const TModKolorVar& legenda);
  void LegendaDomyslna(int m, TTrybRoznicy t);

  // What object `obiekt` (1-based) of slot `warstwa` of map m holds.
  TOdczytRoznicy Odczyt(int m, int warstwa, int obiekt, TTrybRoznicy t);

private:
  struct TMapa {
    TMapsObj stos;
    std::array<std::vector<TParaKolorow>, TMapsObj::IleWarstw + 1> kolory;  // of the differences
    std::array<int, TMapsObj::IleWarstw + 1> nrMapy{};                      // the maps they were made for
  };
  struct TPrzejscia {
    TPrzejsciaPrzekroczen komorki;
    std::optional<TPrzejsciaObiektow> siatka50, jednostki;
  };
  TMapa& mapa(int m, TTrybRoznicy t);
  void zbuduj(TMapa& w, int m, TTrybRoznicy t);
  // The values of slot s of map m shown in mode t: the differences of the
  // comparison, the transition codes of kind 18; nullptr: none.
  const std::vector<double>* wartosci(int m, int s, TTrybRoznicy t);
  TModKolorVar legenda(int m, TTrybRoznicy t, int widoczna);
  TPrzejscia& przejscia();
  const TPrzejsciaObiektow* przejsciaWarstwy(int m, int s);

  const TPorownanie* p_ = nullptr;
  TQuadroDoc* a_ = nullptr;
  std::map<std::pair<int, int>, std::unique_ptr<TMapa>> mapy_;
  std::optional<TPrzejscia> przejscia_;
};

}  // namespace tervo
