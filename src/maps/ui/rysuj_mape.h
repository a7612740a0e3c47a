#pragma once
// Drawing of layer stacks with QPainter: one layer of points, lines or
// polygons with its per-object colours, a whole panel, and the panel frames.
#include <cstdint>
#include <functional>
#include <vector>

#include <QColor>

#include "maps/widok.h"

class QImage;
class QPainter;

namespace tervo {

class TKatalogMap;
struct TMapa;

// A Windows colour 0x00BBGGRR as a QColor.
inline QColor KolorQt(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// One layer of catalogue map nrMapy onto a W x H target, through the
// transform of extent zasieg. Points (type 1) as ellipses; lines (type 3)
// open; polygons (type 5) with tryb 0 as closed outlines, tryb 1 filled
// (outlined when obrys is set), tryb 2 or more not at all; other types and
// maps without objects draw nothing. A layer has no colours of its own when
// kolory[0].Pen is -1 (BrakKolorow); a negative Brush marks a selected object
// (filled with KolorZaznaczenia), except BrakKoloru, an object without a
// colour, which is not filled.
void RysujWarstwe(QPainter& p, int szerokosc, int wysokosc, const TMapa& mapa, int nrMapy,
                  const std::vector<TParaKolorow>& kolory, const TZasieg& zasieg, int tryb, bool obrys);

void RysujPunkty(QPainter& p, int szerokosc, int wysokosc, const TMapa& mapa, int nrMapy,
                 const std::vector<TParaKolorow>& kolory, const TZasieg& zasieg);
// Every part is drawn as stored; with zamykaj the last part of each object is
// closed back to its first point.
void RysujLinie(QPainter& p, int szerokosc, int wysokosc, const TMapa& mapa,
                const std::vector<TParaKolorow>& kolory, const TZasieg& zasieg, bool zamykaj);
// Every part is filled on its own with the object's brush, so an inner ring
// is filled over, not cut out. A part of any length is drawn whole.
void RysujWielokaty(QPainter& p, int szerokosc, int wysokosc, const TMapa& mapa, int nrMapy,
                    const std::vector<TParaKolorow>& kolory, const TZasieg& zasieg, bool obrys);

// The grey cross shown while a panel is being drawn: white with both
// diagonals in silver, pen width 3.
void RysujKrzyz(QPainter& p, int szerokosc, int wysokosc);

// The map of a stack on a W x H target: white, stos.Widok := stos.Zasieg,
// and when stos.JestMapa is set the extent is fitted to the target
// (DopasujWidok) and every visible slot with a map is drawn: the filled
// polygon layers in slot order, later slots over earlier ones, then the line
// and outline layers, then the point layers, with the outline and leave-out
// rules of ObrysWarstwy and PominWarstwe.
void RysujStos(QPainter& p, int szerokosc, int wysokosc, TMapsObj& stos, const TKatalogMap& katalog,
               const UstawieniaPanelu& u);

// Paints one panel image: the grey cross first (handed to pokazKrzyz, when
// given, to be put on screen while the map is drawn), then RysujStos, then
// one tick of the busy indicator. The caller then frames the panels
// (RysujRamke) and refreshes the legend.
void RysujPanel(QImage& obraz, TMapsObj& stos, const TKatalogMap& katalog, const UstawieniaPanelu& u,
                const std::function<void(const QImage&)>& pokazKrzyz = {});

// The frame of one panel: red, width 4, for the selected panel; white, width
// 4, for the others, with a blue one of width 3 over it while detailed maps
// are shown.
void RysujRamke(QPainter& p, int szerokosc, int wysokosc, bool wybrany, bool szczegoly);

}  // namespace tervo
