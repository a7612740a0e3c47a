#pragma once
// Selection of objects on the maps of a map window. An object is selected
// while the Brush of its colour pair in the grid layer is negative (drawing
// fills it with KolorZaznaczenia); colouring through the legend writes the
// colours anew and so clears a selection. The map kinds that show the same
// grid select together, as one selection group:
//
//   kinds          first kind  grid layer
//   1, 2, 3        1           "DATA\EMEP_50"
//   5, 6, 7, 8     5           MapaDep (the deposition grid)
//   9 .. 12        9           SiatkaCL (the critical-load grid)
//   13 .. 16       13          SiatkaCL
//   17, 18         17          SiatkaCL
//   21, 22, 23     21          "DATA\EUROPE"
//
// Every other kind belongs to no group, and the operations do nothing for it.
// The first kind's cell records (Rekordy of its grid layer) identify the
// objects. The operations are also those of the table browser's filter.
#include <array>
#include <string>
#include <string_view>

#include "maps/warstwy.h"

namespace tervo {

class TQuadroDoc;

struct TGrupaZaznaczenia {
  int PierwszyRodzaj = 0;  // 0: no group
  int OstatniRodzaj = -1;  // the group is PierwszyRodzaj..OstatniRodzaj
  std::string Siatka;      // the grid layer's name (ZnajdzWarstwe)
  bool Jest() const { return PierwszyRodzaj > 0; }
};

// The group of map kind `rodzaj` in a window whose deposition grid map is
// `mapaDep` and critical-load grid map `siatkaCL`.
TGrupaZaznaczenia GrupaZaznaczenia(int rodzaj, std::string_view mapaDep, std::string_view siatkaCL);
TGrupaZaznaczenia GrupaZaznaczenia(const TQuadroDoc& doc, int rodzaj);

// The grid layer's slot in each kind of a group, looked up once, for
// operations on many objects (a filter that passes every row).
struct TWarstwyGrupy {
  TGrupaZaznaczenia Grupa;
  struct TSlot {
    int Rodzaj = 0, Slot = 0;
  };
  std::array<TSlot, 4> Sloty{};
  int Ile = 0;
};
TWarstwyGrupy WarstwyGrupy(const TMapyOkna& mapy, const TGrupaZaznaczenia& g);

// True when a Brush carries the selection mark. BrakKoloru (an object with no
// colour, left unfilled) and black (0 = -0) cannot carry it.
bool ZaznaczonyKolor(int32_t brush);

// ZaznaczObiekt(n): negates the Brush of object n (1-based) in the grid layer
// of every kind of the group, so a second call deselects it. Objects outside
// a layer, layers without colours of their own, a black or "no colour" Brush
// are left alone.
void ZaznaczObiekt(TMapyOkna& mapy, const TWarstwyGrupy& w, int n);
void ZaznaczObiekt(TQuadroDoc& doc, int rodzaj, int n);

// UsunZaznaczenie: every selected object of the group's grid layers (and,
// for a window with a division, of their division layers) gets its colour
// back, and the group's kinds lose ZaznaczenieAktywne.
void UsunZaznaczenie(TMapyOkna& mapy, const TWarstwyGrupy& w);
void UsunZaznaczenie(TQuadroDoc& doc, int rodzaj);

// OdswiezZaznaczenie: ZaznaczenieAktywne of the group's first kind := some
// object of its main layer (GlownaWarstwa) is selected; the object count is
// that of kind `rodzaj`'s main layer. Returns the flag (false without a group).
bool OdswiezZaznaczenie(TMapyOkna& mapy, const TGrupaZaznaczenia& g, int rodzaj);
bool OdswiezZaznaczenie(TQuadroDoc& doc, int rodzaj);

// ZaznaczWPunkcie(X, Y): toggles what lies at map point (X, Y) on the maps of
// kind `rodzaj` (the selected panel's) and its group, then OdswiezZaznaczenie.
// On a 50 or 150 km grid: the cells of the point's EMEP cell, or, when that
// is a cell of the "rest" emitter (identifier 0), every rest cell at once;
// cells without an identifier (-1001001) never. On the European map: the
// objects of the country whose polygon holds the point. On the 1 km grid:
// the cell with data holding the point (KomorkaPodPunktem). A map showing
// the units of the window's division toggles the unit holding the point on
// the division layers of the group (the grid's selection, which the
// deposition statistics count, is left as it is).
void ZaznaczWPunkcie(TQuadroDoc& doc, int rodzaj, double X, double Y);

}  // namespace tervo
