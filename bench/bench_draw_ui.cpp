// Painting a panel of the delivered maps at 1000 x 800 (the program
// directory: TERVO_BIN_DIR, else ../bin beside this program): the 1 km grid
// (DATA\EMEP_01, 88,383 filled cells) and the 50 km grid (DATA\EMEP_50), each
// under the outline of Poland. The 1 km panel is repainted after a real
// recolouring (values scaled in turn by 1 and 1.15 and coloured through the
// default critical-load legend, so the cells crossing a bound change colour,
// as after a recalculation), and painted for a view not seen before.
// Without the data set every benchmark reports that it was skipped.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QImage>

#include "maps/katalog.h"
#include "maps/ui/rysuj_mape.h"
#include "mapwindow/legend.h"
#include "platform/data_path.h"
#include "platform/error.h"

namespace {

namespace fs = std::filesystem;
using namespace tervo;

fs::path katalogProgramu() {
  if (const char* e = std::getenv("TERVO_BIN_DIR")) return e;
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin";
}

struct Scena {
  TKatalogMap katalog;
  TMapsObj stos{&katalog};
  QImage obraz{1000, 800, QImage::Format_RGB32};
  UstawieniaPanelu u;
  TModKolorVar legenda;
  std::vector<double> wartosci, skalowane;
  std::string powod;  // why the scene could not be built

  Scena(const char* siatka, int rodzaj, bool siatka50) {
    const fs::path bin = katalogProgramu();
    if (!fs::exists(bin / "DATA" / "EMEP_01.MDL")) {
      powod = "brak dostarczonego zbioru danych w " + bin.string();
      return;
    }
    setRootDir(bin);
    try {
      const int nr = katalog.WczytajMape(siatka);
      katalog.WczytajMape("DATA\\PL_OUTL");
      stos.Init();
      stos.GlownaWarstwa = uint8_t(stos.DodajWarstwe(siatka, true));
      stos.UstawTryb(stos.GlownaWarstwa, 1);
      stos.DodajWarstwe("DATA\\PL_OUTL", true);
      stos.JestMapa = true;
      // A smooth field over the cells (by their first point), around the
      // bounds of the critical-load legend.
      const TMapa& m = katalog[nr];
      wartosci.resize(size_t(m.IleObiektow));
      for (int i = 0; i < m.IleObiektow; ++i) {
        const size_t p = m.poczatek[size_t(i)] + 1;
        const double x = m.punkty[p].X, y = m.punkty[p].Y;
        wartosci[size_t(i)] = 1000 + 900 * std::sin(x * 1.3) * std::cos(y * 1.7);
      }
      UstawLegendeDomyslna(legenda, 9, false, true);
      koloruj(1.0);
    } catch (const Blad& b) {
      powod = b.what();
    }
    u.rodzajMapy = rodzaj;
    u.czySiatka50 = siatka50;
    u.obrysy = true;
  }
  void koloruj(double skala) {
    skalowane.resize(wartosci.size());
    for (size_t i = 0; i < wartosci.size(); ++i) skalowane[i] = wartosci[i] * skala;
    PokolorujWartosci(legenda, skalowane, stos.KoloryDoZmiany(stos.GlownaWarstwa));
  }
};

#define WYMAGAJ_SCENY(state, s)             \
  if (!s.powod.empty()) {                  \
    state.SkipWithError(s.powod.c_str()); \
    return;                                \
  }

// The repaint with new colours (the recolouring itself not timed).
void BM_Panel1km(benchmark::State& state) {
  Scena s("DATA\\EMEP_01", 9, false);
  WYMAGAJ_SCENY(state, s);
  RysujPanel(s.obraz, s.stos, s.katalog, s.u);
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.koloruj(++i % 2 ? 1.15 : 1.0);
    state.ResumeTiming();
    RysujPanel(s.obraz, s.stos, s.katalog, s.u);
    benchmark::DoNotOptimize(s.obraz.constBits());
  }
}
BENCHMARK(BM_Panel1km)->Unit(benchmark::kMillisecond);

// The first painting of a view: the cells' pixel runs are computed anew
// (five panel sizes in turn, more than the views kept).
void BM_Panel1kmPierwszy(benchmark::State& state) {
  Scena s("DATA\\EMEP_01", 9, false);
  WYMAGAJ_SCENY(state, s);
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
  Scena s("DATA\\EMEP_50", 5, true);
  WYMAGAJ_SCENY(state, s);
  for (auto _ : state) {
    RysujPanel(s.obraz, s.stos, s.katalog, s.u);
    benchmark::DoNotOptimize(s.obraz.constBits());
  }
}
BENCHMARK(BM_Panel50km)->Unit(benchmark::kMillisecond);

}  // namespace
