#pragma once
// The drawing transform from map coordinates to panel pixels, the fit of an
// extent to a panel, the drawing settings and colours, and the rules that
// choose which layers of a stack are drawn with outlines.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "maps/warstwy.h"

namespace tervo {

inline constexpr int MarginesMapy = 10;      // pixels free on every side of a drawn map
inline constexpr int PromienPunktu = 5;      // point radius on panels at least 500 pixels wide
inline constexpr int PromienPunktuMaly = 2;  // on narrower panels
inline constexpr int32_t KolorZaznaczenia = 0x808080;  // clGray: fill of selected objects
// The out-of-range colour "no colour" of a legend: such an object is not filled.
inline constexpr int32_t BrakKoloru = -2;

// Windows colours, 0x00BBGGRR.
inline constexpr int32_t clBlack = 0x000000, clWhite = 0xFFFFFF, clNavy = 0x800000, clBlue = 0xFF0000,
                         clRed = 0x0000FF, clGreen = 0x008000, clGray = 0x808080, clSilver = 0xC0C0C0,
                         clTeal = 0x808000, clOlive = 0x008080, clYellow = 0x00FFFF;

// The palette colour of a layer without colours of its own: n in decimal, its
// last digit for n < 10 and its tens digit for n = 10..99, as a position in the
// ten-colour palette. The digit 0 (n = 100) takes position 10.
int32_t KolorPalety(int nrMapy);

// The fill of a polygon: KolorPalety(nrMapy) for a layer without colours of
// its own (para null), KolorZaznaczenia for a selected object (a negative
// Brush), BrakKoloru (not filled) for an object without a colour, else its Brush.
inline int32_t PedzelObiektu(const TParaKolorow* para, int nrMapy) {
  if (!para) return KolorPalety(nrMapy);
  return para->Brush < 0 && para->Brush != BrakKoloru ? KolorZaznaczenia : para->Brush;
}

// Point radius for a panel of the given width.
inline int PromienDlaSzerokosci(int szerokosc) { return szerokosc >= 500 ? PromienPunktu : PromienPunktuMaly; }

// Fits an extent to a W x H panel: width 1.65 times height, then widened (or
// heightened) about its centre to the panel's proportions. An extent with a
// zero or negative width or height is left unchanged.
void DopasujWidok(int szerokosc, int wysokosc, TZasieg& zasieg);

// Map point -> panel pixel for a W x H image showing extent z with the margin
// MarginesMapy; rounding to the nearest, halves to even. A zero width or
// height of the extent counts as 1e-8.
class TTransformacja {
public:
  TTransformacja(int szerokosc, int wysokosc, const TZasieg& z);
  int px(double x) const { return piksel((x - xmin_) * sx_ + MarginesMapy); }
  int py(double y) const { return piksel(h_ - ((y - ymin_) * sy_ + MarginesMapy)); }
  // The same before rounding: pixel k covers [k, k + 1), its centre k + 0.5.
  double fx(double x) const { return (x - xmin_) * sx_ + MarginesMapy; }
  double fy(double y) const { return h_ - ((y - ymin_) * sy_ + MarginesMapy); }
  double sx() const { return sx_; }
  double sy() const { return sy_; }

private:
  // Far-off points are held to a range the painter handles; NaN goes there too.
  static int piksel(double v) {
    constexpr double granica = 1 << 24;
    if (!(v > -granica)) return -(1 << 24);
    if (v > granica) return 1 << 24;
    return int(std::lrint(v));
  }
  double xmin_, ymin_, sx_, sy_, h_;
};

// True when the critical-load grid name contains "EMEP_50", without regard to case.
bool CzySiatka50(std::string_view siatkaCL);

// What a panel painting reads from its window besides the stack.
struct UstawieniaPanelu {
  int rodzajMapy = 0;            // the map kind 1..33 shown (0: none of the 33)
  bool czySiatka50 = false;      // CzySiatka50 of the window's critical-load grid
  bool obrysy = true;            // the main window's outline button SBOutline is down
  bool trybMonitoringu = false;  // the window shows monitoring data
};

// The outline flag of a filled layer. The critical-load and exceedance kinds
// (9 to 18, and 25) on the 1 km grid never outline their grid layer (88,383 outlined
// cells would hide the colours), and always outline the other filled layers,
// such as the administrative division laid over the grid. Everywhere else the
// main value layer and the division layer are outlined while the outline
// button is down, and other filled layers are not.
bool ObrysWarstwy(const TMapsObj& stos, int slot, const UstawieniaPanelu& u);
// In monitoring mode the concentration kinds 26 to 29 draw no layer: the
// isoline picture takes their panel.
bool PominWarstwe(const TMapsObj& stos, int slot, const UstawieniaPanelu& u);

}  // namespace tervo
