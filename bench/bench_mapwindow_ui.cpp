// The map window on the delivered data set, headless (offscreen): from
// confirming the scenario dialog to all four panels painted, and a switch of
// the pollutant with its four panels repainted, the unit statistics of the
// largest voivodeship computed with their chart rebuilt.
#include <QChartView>
#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <map>

#include "mapwindow/ui/form_stat_adm.h"
#include "okno_mapy_ui.h"

namespace {

using namespace tervo::bench;
using tervo::ui::TFormStatAdm;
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
  TQuadro* q = OtworzDoPomiaru(state, s, Scenariusz);
  if (q == nullptr) return;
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

// PrzeliczStatAdm of the voivodeship with the most 50 km cells, its list and
// chart built anew, laid out and painted; `state.range(0)` is the chart kind.
void BM_StatystykaWojewodztwa(benchmark::State& state) {
  TSrodowisko& s = Srodowisko();
  TQuadro* q = OtworzDoPomiaru(state, s, Scenariusz);
  if (q == nullptr) return;
  auto* podzial = q->findChild<QComboBox*>(QStringLiteral("ComboBoxAgregacja"));
  const int i = podzial->findText(QString::fromUtf8("Województwa"));
  podzial->setCurrentIndex(i);
  emit podzial->activated(i);
  std::map<int32_t, int> komorki;
  for (const auto& p : q->Doc().Agregacja.TabAdm2Grid) ++komorki[p.ID];
  int32_t naj = 1;
  for (const auto& [j, n] : komorki)
    if (n > komorki[naj]) naj = j;
  TFormStatAdm* f = s.okna.FormStatAdm;
  TQuadro::PokazStatystykeAdm()(*q, naj, "województwo", 1);
  f->PageControl1()->setCurrentIndex(1);
  auto* rodzaj = f->findChild<QComboBox*>(QStringLiteral("ComboBoxRodzajWykresu"));
  rodzaj->setCurrentIndex(int(state.range(0)));
  QApplication::processEvents();
  for (auto _ : state) {
    f->PrzeliczStatAdm();
    QApplication::processEvents();
    f->Chart1()->viewport()->repaint();
  }
  f->close();
  Zamknij(s);
}
BENCHMARK(BM_StatystykaWojewodztwa)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Arg(2)->Iterations(20);

}  // namespace
