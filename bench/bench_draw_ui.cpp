// Painting a panel: the 1 km grid (88,383 filled cells) and the 50 km grid
// (270 cells), each under the outline of Poland, at 1000 x 800; the 1 km
// panel repainted with its view unchanged (new colours) and painted for a
// view it has not shown before.
#include <benchmark/benchmark.h>

#include <cmath>

#include <QImage>

#include "maps/katalog.h"
#include "maps/ui/rysuj_mape.h"

namespace {

using namespace tervo;

// A grid of kolumn x wierszy cells from (14, 49) to (24, 55), n cells in all,
// each written as a separator and a closed ring of 5 points.
void siatka(TMapa& m, const char* nazwa, int kolumn, int wierszy, int n) {
  m.wyczysc();
  m.Nazwa = nazwa;
  m.Zajety = true;
  m.Typ = 5;
  m.XMin = 14;
  m.YMin = 49;
  m.XMax = 24;
  m.YMax = 55;
  m.IleObiektow = n;
  const double dx = 10.0 / kolumn, dy = 6.0 / wierszy;
  m.poczatek.push_back(0);
  for (int i = 0; i < n; ++i) {
    const double x = 14 + (i % kolumn) * dx, y = 49 + (i / kolumn) * dy;
    m.punkty.insert(m.punkty.end(), {SeparatorCzesci, {x, y}, {x + dx, y}, {x + dx, y + dy}, {x, y + dy}, {x, y}});
    m.poczatek.push_back(uint32_t(m.punkty.size()));
  }
}

// An outline of about 2,000 points around the grid.
void obrys(TMapa& m) {
  m.wyczysc();
  m.Nazwa = "DATA\\PL_OUTL";
  m.Zajety = true;
  m.Typ = 5;
  m.XMin = 14;
  m.YMin = 49;
  m.XMax = 24;
  m.YMax = 55;
  m.IleObiektow = 1;
  m.poczatek = {0};
  for (int k = 0; k < 2000; ++k) {
    const double a = 2 * M_PI * k / 2000;
    m.punkty.push_back({19 + 5 * std::cos(a) * (1 + 0.05 * std::sin(17 * a)), 52 + 3 * std::sin(a)});
  }
  m.poczatek.push_back(uint32_t(m.punkty.size()));
}

struct Scena {
  TKatalogMap katalog;
  TMapsObj stos{&katalog};
  QImage obraz{1000, 800, QImage::Format_RGB32};
  UstawieniaPanelu u;

  Scena(int kolumn, int wierszy, int n, int rodzaj, bool siatka50) {
    siatka(katalog[1], "DATA\\EMEP_01", kolumn, wierszy, n);
    obrys(katalog[2]);
    stos.Init();
    stos.GlownaWarstwa = uint8_t(stos.DodajWarstwe("DATA\\EMEP_01", true));
    stos.UstawTryb(stos.GlownaWarstwa, 1);
    stos.DodajWarstwe("DATA\\PL_OUTL", true);
    stos.JestMapa = true;
    // Legend-like colours: eight bands of a smooth field, so that neighbours mostly agree.
    static const int32_t pasma[8] = {0xFFFFCC, 0xC0FFC0, 0x80FF80, 0x00FFFF, 0x0080FF, 0x0000FF, 0x800080, 0x400040};
    for (int i = 1; i <= n; ++i) {
      const double x = (i - 1) % kolumn, y = (i - 1) / kolumn;
      const int b = int(4 + 3.9 * std::sin(x / kolumn * 7) * std::cos(y / wierszy * 5)) & 7;
      stos.UstawKolor(stos.GlownaWarstwa, i, clBlack, pasma[b]);
    }
    u.rodzajMapy = rodzaj;
    u.czySiatka50 = siatka50;
    u.obrysy = true;
  }
};

void BM_Panel1km(benchmark::State& state) {
  Scena s(300, 295, 88383, 9, false);
  for (auto _ : state) {
    RysujPanel(s.obraz, s.stos, s.katalog, s.u);
    benchmark::DoNotOptimize(s.obraz.constBits());
  }
}
BENCHMARK(BM_Panel1km)->Unit(benchmark::kMillisecond);

// The first painting of a view: the cells' pixel runs are computed anew
// (five panel sizes in turn, more than the views kept).
void BM_Panel1kmPierwszy(benchmark::State& state) {
  Scena s(300, 295, 88383, 9, false);
  QImage obrazy[5] = {QImage(1000, 800, QImage::Format_RGB32), QImage(1001, 800, QImage::Format_RGB32),
                      QImage(1002, 800, QImage::Format_RGB32), QImage(1003, 800, QImage::Format_RGB32),
                      QImage(1004, 800, QImage::Format_RGB32)};
  int i = 0;
  for (auto _ : state) {
    QImage& o = obrazy[i++ % 5];
    RysujPanel(o, s.stos, s.katalog, s.u);
    benchmark::DoNotOptimize(o.constBits());
  }
}
BENCHMARK(BM_Panel1kmPierwszy)->Unit(benchmark::kMillisecond);

void BM_Panel50km(benchmark::State& state) {
  Scena s(18, 15, 270, 5, true);
  for (auto _ : state) {
    RysujPanel(s.obraz, s.stos, s.katalog, s.u);
    benchmark::DoNotOptimize(s.obraz.constBits());
  }
}
BENCHMARK(BM_Panel50km)->Unit(benchmark::kMillisecond);

}  // namespace
