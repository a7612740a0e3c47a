// The 1 km grid filled straight into the panel's image: pixel coverage
// against an exact computation, and the picture against one computed pixel
// by pixel from the cell polygons.
#include <cmath>
#include <vector>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "maps/katalog.h"
#include "maps/ui/rysuj_mape.h"
#include "maps/ui/wypelnij_siatke.h"
#include "mapa_testowa.h"

namespace tervo {
namespace {

// A map of the cells given by their corners (each a closed ring).
TMapa siatka(const std::vector<std::array<TPunkt, 4>>& komorki, TZasieg z, const char* nazwa = "DATA\\EMEP_01") {
  std::vector<std::vector<TPunkt>> obiekty;
  obiekty.reserve(komorki.size());
  for (const auto& k : komorki) obiekty.push_back({SeparatorCzesci, k[0], k[1], k[2], k[3], k[0]});
  return test::MapaTestowa(5, obiekty, z, nazwa);
}

// kolumn x wierszy axis-parallel cells of size dx x dy from (x0, y0).
std::vector<std::array<TPunkt, 4>> prostokaty(int kolumn, int wierszy, double x0, double y0, double dx, double dy) {
  std::vector<std::array<TPunkt, 4>> k;
  for (int r = 0; r < wierszy; ++r)
    for (int c = 0; c < kolumn; ++c) {
      const double x = x0 + c * dx, y = y0 + r * dy;
      k.push_back({TPunkt{x, y}, TPunkt{x + dx, y}, TPunkt{x + dx, y + dy}, TPunkt{x, y + dy}});
    }
  return k;
}

QImage narysuj(const TMapa& m, const std::vector<TParaKolorow>& kolory, int w, int h, const TZasieg& z) {
  QImage obraz(w, h, QImage::Format_RGB32);
  obraz.fill(Qt::white);
  QPainter p(&obraz);
  RysujWarstwe(p, w, h, m, 1, kolory, z, 1, false);
  return obraz;
}

int kolorowe(const QImage& o) {
  int n = 0;
  for (int y = 0; y < o.height(); ++y)
    for (int x = 0; x < o.width(); ++x) n += o.pixel(x, y) != qRgb(255, 255, 255);
  return n;
}

// Pixels of one axis whose centres k + 0.5 lie in [a, b).
int centra(double a, double b) { return std::max(0, int(std::ceil(b - 0.5)) - int(std::ceil(a - 0.5))); }

TEST(WypelnijSiatke, ColouredPixelsAreThoseWhoseCentresLieInTheCells) {
  // Extent 0..10 on 100 + 2 x margin pixels: 10 pixels per unit, the drawing
  // plane shifted by the margin and y turned over.
  const int W = 100 + 2 * MarginesMapy, H = 100 + 2 * MarginesMapy;
  const TZasieg z{0, 0, 10, 10};
  const TTransformacja t(W, H, z);
  struct Przypadek {
    int kolumn, wierszy;
    double x0, y0, dx, dy;
  };
  const Przypadek przypadki[] = {
      {7, 5, 0.13, 0.27, 1.17, 0.93},   // cells of several pixels, edges between centres
      {40, 30, 1.01, 2.02, 0.21, 0.17},  // about two pixels a cell
      {9, 4, 3.0, 3.0, 0.5, 0.5},        // edges on pixel boundaries
  };
  for (const auto& p : przypadki) {
    const TMapa m = siatka(prostokaty(p.kolumn, p.wierszy, p.x0, p.y0, p.dx, p.dy), z);
    const QImage o = narysuj(m, std::vector<TParaKolorow>(m.punkty.size(), {clBlack, clRed}), W, H, z);
    const int nx = centra(t.fx(p.x0), t.fx(p.x0 + p.kolumn * p.dx));
    const int ny = centra(t.fy(p.y0 + p.wierszy * p.dy), t.fy(p.y0));
    EXPECT_EQ(kolorowe(o), nx * ny) << p.kolumn << " x " << p.wierszy;
  }
}

TEST(WypelnijSiatke, CellsSmallerThanAPixelStillColourThePixelUnderTheirCentre) {
  // 0.3 x 0.3 pixel cells 1.3 pixels apart: most cover no pixel centre.
  const int W = 60 + 2 * MarginesMapy;
  const TZasieg z{0, 0, 60, 60};
  const TTransformacja t(W, W, z);
  std::vector<std::array<TPunkt, 4>> k;
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < 40; ++c) {
      const double x = 5 + 1.3 * c, y = 5 + 1.3 * r;
      k.push_back({TPunkt{x, y}, TPunkt{x + 0.3, y}, TPunkt{x + 0.3, y + 0.3}, TPunkt{x, y + 0.3}});
    }
  const TMapa m = siatka(k, z);
  const QImage o = narysuj(m, std::vector<TParaKolorow>(k.size(), {clBlack, clRed}), W, W, z);
  // Exactly the pixels holding a cell's centre or a centre inside a cell.
  std::vector<char> oczekiwane(size_t(W * W), 0);
  for (const auto& c : k) {
    const double x0 = t.fx(c[0].X), x1 = t.fx(c[1].X), y0 = t.fy(c[2].Y), y1 = t.fy(c[0].Y);
    bool jest = false;
    for (int y = 0; y < W; ++y)
      for (int x = 0; x < W; ++x)
        if (x + 0.5 >= x0 && x + 0.5 < x1 && y + 0.5 >= y0 && y + 0.5 < y1) oczekiwane[size_t(y * W + x)] = jest = true;
    if (!jest) oczekiwane[size_t(int((y0 + y1) / 2) * W + int((x0 + x1) / 2))] = 1;
  }
  int n = 0;
  for (int y = 0; y < W; ++y)
    for (int x = 0; x < W; ++x) {
      n += oczekiwane[size_t(y * W + x)];
      ASSERT_EQ(o.pixel(x, y) != qRgb(255, 255, 255), bool(oczekiwane[size_t(y * W + x)])) << x << "," << y;
    }
  EXPECT_EQ(n, 1600);  // every cell shows, each in a pixel of its own
}

bool wewnatrz(const std::array<TPunkt, 4>& c, const TTransformacja& t, double px, double py) {
  bool w = false;
  for (size_t i = 0; i < 4; ++i) {
    const double ax = t.fx(c[i].X), ay = t.fy(c[i].Y), bx = t.fx(c[(i + 1) % 4].X), by = t.fy(c[(i + 1) % 4].Y);
    if ((ay > py) != (by > py) && px < (bx - ax) * (py - ay) / (by - ay) + ax) w = !w;
  }
  return w;
}

// A rotated, sheared grid (as the 1 km cells lie in geographic coordinates),
// a large cell over part of it drawn last, selected cells and cells without a
// colour: the picture is the one computed pixel by pixel.
TEST(WypelnijSiatke, OneKilometrePanelMatchesTheReferencePicture) {
  const int W = 140, H = 110;
  const TZasieg z{0, 0, 12, 9};
  const TTransformacja t(W, H, z);
  std::vector<std::array<TPunkt, 4>> k;
  const double a = 0.31, s = 0.07;
  auto naroz = [&](double u, double v) { return TPunkt{1.1 + u * std::cos(a) - v * std::sin(a) + s * v, 2.3 + u * std::sin(a) + v * std::cos(a)}; };
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 45; ++c) {
      const double u = c * 0.2137, v = r * 0.1873;
      k.push_back({naroz(u, v), naroz(u + 0.2137, v), naroz(u + 0.2137, v + 0.1873), naroz(u, v + 0.1873)});
    }
  k.push_back({TPunkt{4.03, 4.07}, TPunkt{6.91, 4.21}, TPunkt{7.13, 6.77}, TPunkt{3.87, 6.59}});
  std::vector<TParaKolorow> kolory;
  const int32_t pasma[5] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0, 0xC000C0};
  for (size_t i = 0; i < k.size(); ++i) {
    int32_t b = pasma[(i * 7 + i / 45) % 5];
    if (i % 11 == 3) b = -b;           // selected
    if (i % 13 == 5) b = BrakKoloru;   // no colour
    kolory.push_back({clBlack, b});
  }
  kolory.back() = {clBlack, 0x404040};
  const TMapa m = siatka(k, z);
  const QImage o = narysuj(m, kolory, W, H, z);

  QImage ref(W, H, QImage::Format_RGB32);
  ref.fill(Qt::white);
  for (size_t i = 0; i < k.size(); ++i) {
    const int32_t b = kolory[i].Brush;
    if (b == BrakKoloru) continue;
    const QRgb c = KolorQt(b < 0 ? KolorZaznaczenia : b).rgb();
    // Pixel centres outside the picture count too: a cell cut by the
    // border is not smaller than a pixel.
    bool jest = false;
    for (int y = -20; y < H + 20; ++y)
      for (int x = -20; x < W + 20; ++x)
        if (wewnatrz(k[i], t, x + 0.5, y + 0.5)) {
          if (ref.valid(x, y)) ref.setPixel(x, y, c);
          jest = true;
        }
    if (!jest) {
      double sx = 0, sy = 0;
      for (const TPunkt& p : k[i]) {
        sx += t.fx(p.X) / 4;
        sy += t.fy(p.Y) / 4;
      }
      if (sx >= 0 && sy >= 0 && ref.valid(int(sx), int(sy))) ref.setPixel(int(sx), int(sy), c);
    }
  }
  int rozne = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (o.pixel(x, y) != ref.pixel(x, y)) {
        ++rozne;
        ADD_FAILURE() << x << "," << y << ": " << std::hex << o.pixel(x, y) << " zamiast " << ref.pixel(x, y);
      }
  EXPECT_EQ(rozne, 0);
  EXPECT_GT(kolorowe(o), 3000);

  // A second painting with other colours uses the same cells.
  for (auto& c : kolory)
    if (c.Brush >= 0) c.Brush = 0x00C000;
  const QImage zielony = narysuj(m, kolory, W, H, z);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (ref.pixel(x, y) != qRgb(255, 255, 255) && ref.pixel(x, y) != KolorQt(KolorZaznaczenia).rgb())
        ASSERT_EQ(zielony.pixel(x, y), KolorQt(0x00C000).rgb()) << x << "," << y;
}

TEST(WypelnijSiatke, OnlyTheOneKilometreGridTakesThisPath) {
  EXPECT_TRUE(CzySiatka1km("DATA\\EMEP_01"));
  EXPECT_TRUE(CzySiatka1km("data\\emep_01"));
  EXPECT_FALSE(CzySiatka1km("DATA\\EMEP_50"));
  EXPECT_FALSE(CzySiatka1km("DATA\\PL\\GMINY"));
  // A tiny polygon of another map goes through the painter, which drops it.
  const TZasieg z{0, 0, 60, 60};
  const std::vector<std::array<TPunkt, 4>> k = {{TPunkt{30.1, 30.1}, TPunkt{30.3, 30.1}, TPunkt{30.3, 30.3}, TPunkt{30.1, 30.3}}};
  const int W = 60 + 2 * MarginesMapy;
  EXPECT_EQ(kolorowe(narysuj(siatka(k, z), {{clBlack, clRed}}, W, W, z)), 1);
  EXPECT_EQ(kolorowe(narysuj(siatka(k, z, "DATA\\PL\\GMINY"), {{clBlack, clRed}}, W, W, z)), 0);
}

}  // namespace
}  // namespace tervo
