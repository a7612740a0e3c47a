#pragma once
// Filling the cells of the regular 1 km grid straight into a 32-bit image:
// 88,383 cells, most smaller than a pixel, are scan-converted instead of
// handed one by one to the painter's polygon rasteriser, which also drops
// the cells that cover no pixel centre.
#include <cstdint>
#include <string_view>
#include <vector>

#include "maps/widok.h"

class QImage;

namespace tervo {

struct TMapa;

// The map is the 1 km grid ("DATA\EMEP_01" in its name, without regard to case).
bool CzySiatka1km(std::string_view nazwaMapy);

// True when the image can be filled directly (32 bits per pixel).
bool MoznaWypelnicBezposrednio(const QImage& obraz);

// Every polygon part of every object, in object order, onto obraz through the
// transform of zasieg: every pixel whose centre lies inside a part (half-open
// edges: left and top inside, right and bottom outside) takes the object's
// fill colour, a later object over an earlier one; an object that covers no
// pixel centre colours the pixel under the mean of its first part's corners.
// Colours as RysujWielokaty fills them: the palette colour of nrMapy without
// colours of the layer's own, KolorZaznaczenia for a selected object, and no
// fill at all for BrakKoloru.
void WypelnijSiatke(QImage& obraz, const TMapa& mapa, int nrMapy, const std::vector<TParaKolorow>& kolory,
                    const TZasieg& zasieg);

}  // namespace tervo
