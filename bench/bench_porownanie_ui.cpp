// The comparison in the map window on the delivered data set, headless:
// GMINY_2010 compared with GMINY_2000, both with every municipality marked and
// the critical loads of the 1 km grid; four panels of about 1000 x 800
// pixels showing the direct exceedances (the 1 km grid) or the overview
// (municipalities, the 50 km grid, Europe).
//  * BM_Roznica: "Różnica" switched on or off, up to the four panels repainted;
//    BM_Odrysuj: the same four panels repainted without a comparison, what
//    any change of the view costs.
//  * BM_EdycjaGminy: one municipality's SO2 changed and the window
//    recalculated (the emission editor's "Zatwierdź") up to the four panels
//    repainted, without a reference (0) and with the differences shown (1).
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <string>

#include "mapwindow/ui/porownanie_okna.h"
#include "okno_mapy_ui.h"

namespace {

using namespace tervo::bench;
using tervo::ui::TQuadro;

enum TWidok { Przekroczenia = 0, Przeglad = 1 };

// The scenario with every municipality marked and the 1 km critical loads.
TQuadro* Otworz1km(benchmark::State& state, TSrodowisko& s, const char* scenariusz) {
  TQuadro* q = OtworzDoPomiaru(state, s, scenariusz);
  if (q == nullptr) return nullptr;
  q->Wykonaj([q] { q->Doc().ZaznaczWszystkieGminy(); });
  q->Wykonaj([q] { q->ComboBox2Change(q->Doc().IndeksSiatki("EMEP 1x1")); });
  CzekajNaPanele(q);
  return q;
}

// The view, and the main window grown until its panels are about 1000 x 800.
void UstawWidok(TSrodowisko& s, TQuadro* q, TWidok w) {
  q->Wykonaj([q, w] {
    if (w == Przekroczenia) {
      q->Model().SBRodzajClick(4);
      q->Model().SBWidokPrzekroczenClick(0);
    } else {
      q->Model().SBRodzajClick(2);
    }
  });
  for (int i = 0; i < 4; ++i) {
    const QSize p = q->PaintBox(1)->size();
    if (p == QSize(1000, 800)) break;
    s.form1->resize(s.form1->size() + 2 * (QSize(1000, 800) - p));
    for (int k = 0; k < 20; ++k) QApplication::processEvents();
    CzekajNaPanele(q);
  }
  CzekajNaPanele(q);
}

// Window a (GMINY_2010) compared with GMINY_2000 when `porownaj`, in view
// `w`; each iteration `krok`, up to its four panels painted.
template <class F>
void Mierz(benchmark::State& state, bool porownaj, TWidok w, F&& krok) {
  TSrodowisko& s = Srodowisko(2300, 1850);
  TQuadro* b = porownaj ? Otworz1km(state, s, "GMINY_2000") : nullptr;
  TQuadro* a = !porownaj || b ? Otworz1km(state, s, "GMINY_2010") : nullptr;
  if (a == nullptr) return;
  if (b) a->Wykonaj([a, b] { a->Porownanie().PorownajZOknem(*b); });
  UstawWidok(s, a, w);
  int n = 0;
  for (auto _ : state) {
    krok(a, ++n);
    CzekajNaPanele(a);
  }
  const QSize p = a->PaintBox(1)->size();
  state.SetLabel("maps " + std::to_string(a->Model().MapyCwiartek[1]) + ".." +
                 std::to_string(a->Model().MapyCwiartek[4]) + ", panels " + std::to_string(p.width()) + "x" +
                 std::to_string(p.height()) + (a->Porownanie().PokazujeRoznice() ? ", differences shown" : ""));
  Zamknij(s);
}

void BM_Roznica(benchmark::State& state) {
  Mierz(state, true, TWidok(state.range(0)), [](TQuadro* a, int) {
    a->findChild<QToolButton*>(QStringLiteral("SBRoznica"))->click();
  });
}
BENCHMARK(BM_Roznica)->Arg(Przekroczenia)->Arg(Przeglad)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Odrysuj(benchmark::State& state) {
  Mierz(state, false, TWidok(state.range(0)), [](TQuadro* a, int) { a->Wykonaj([a] { a->Model().Odrysuj = true; }); });
}
BENCHMARK(BM_Odrysuj)->Arg(Przekroczenia)->Arg(Przeglad)->Unit(benchmark::kMillisecond)->Iterations(20);

// Municipality 1's SO2 raised by 100 t and back, each time recalculated.
void BM_EdycjaGminy(benchmark::State& state) {
  Mierz(state, state.range(0) == 1, Przekroczenia, [](TQuadro* a, int n) {
    a->Doc().EmisjaGmin[1].SO2 += n % 2 ? 100 : -100;
    a->PrzeliczEmisje();
  });
}
BENCHMARK(BM_EdycjaGminy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
