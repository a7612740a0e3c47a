// The map window on the delivered data set, headless (offscreen): from
// confirming the scenario dialog to all four panels painted, and a switch of
// the pollutant with its four panels repainted.
#include <QToolButton>
#include <benchmark/benchmark.h>

#include "okno_mapy_ui.h"

namespace {

using namespace tervo::bench;
using tervo::ui::TQuadro;

constexpr const char* Scenariusz = "GMINY_2000";

// "Zatwierdź" in the dialog up to the four panels painted.
void BM_OtwarcieScenariusza(benchmark::State& state) {
  TSrodowisko& s = Srodowisko();
  if (!s.gotowe) {
    state.SkipWithError("no data set");
    return;
  }
  for (auto _ : state) {
    TQuadro* q = Otworz(s, Scenariusz);
    if (q == nullptr) {
      state.SkipWithError("scenario did not open");
      return;
    }
    CzekajNaPanele(q);
    state.PauseTiming();
    Zamknij(s);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OtwarcieScenariusza)->Unit(benchmark::kMillisecond)->Iterations(5);

// A pollutant button of the linked rows, four panels repainted.
void BM_ZmianaPolutantu(benchmark::State& state) {
  TSrodowisko& s = Srodowisko();
  if (!s.gotowe) {
    state.SkipWithError("no data set");
    return;
  }
  TQuadro* q = Otworz(s, Scenariusz);
  if (q == nullptr) {
    state.SkipWithError("scenario did not open");
    return;
  }
  CzekajNaPanele(q);
  auto* so2 = q->findChild<QToolButton*>(QStringLiteral("SpeedButtonES_prg3"));
  auto* nox = q->findChild<QToolButton*>(QStringLiteral("SpeedButtonEN1_prg3"));
  bool naNOx = true;
  for (auto _ : state) {
    (naNOx ? nox : so2)->click();
    CzekajNaPanele(q);
    naNOx = !naNOx;
  }
  Zamknij(s);
}
BENCHMARK(BM_ZmianaPolutantu)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
