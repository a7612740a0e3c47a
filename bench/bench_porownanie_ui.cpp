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

std::string Opis(TQuadro* q) {
  const QSize p = q->PaintBox(1)->size();
  return "maps " + std::to_string(q->Model().MapyCwiartek[1]) + ".." + std::to_string(q->Model().MapyCwiartek[4]) +
         ", panels " + std::to_string(p.width()) + "x" + std::to_string(p.height());
}

void BM_Roznica(benchmark::State& state) {
  TSrodowisko& s = Srodowisko(2300, 1850);
  TQuadro* b = Otworz1km(state, s, "GMINY_2000");
  TQuadro* a = b ? Otworz1km(state, s, "GMINY_2010") : nullptr;
  if (a == nullptr) return;
  a->Wykonaj([a, b] { a->Porownanie().PorownajZOknem(*b); });
  UstawWidok(s, a, TWidok(state.range(0)));
  auto* roznica = a->findChild<QToolButton*>(QStringLiteral("SBRoznica"));
  for (auto _ : state) {
    roznica->click();
    CzekajNaPanele(a);
  }
  state.SetLabel(Opis(a));
  Zamknij(s);
}
BENCHMARK(BM_Roznica)->Arg(Przekroczenia)->Arg(Przeglad)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Odrysuj(benchmark::State& state) {
  TSrodowisko& s = Srodowisko(2300, 1850);
  TQuadro* a = Otworz1km(state, s, "GMINY_2010");
  if (a == nullptr) return;
  UstawWidok(s, a, TWidok(state.range(0)));
  for (auto _ : state) {
    a->Wykonaj([a] { a->Model().Odrysuj = true; });
    CzekajNaPanele(a);
  }
  state.SetLabel(Opis(a));
  Zamknij(s);
}
BENCHMARK(BM_Odrysuj)->Arg(Przekroczenia)->Arg(Przeglad)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_EdycjaGminy(benchmark::State& state) {
  TSrodowisko& s = Srodowisko(2300, 1850);
  TQuadro* b = Otworz1km(state, s, "GMINY_2000");
  TQuadro* a = b ? Otworz1km(state, s, "GMINY_2010") : nullptr;
  if (a == nullptr) return;
  if (state.range(0) == 1) a->Wykonaj([a, b] { a->Porownanie().PorownajZOknem(*b); });
  UstawWidok(s, a, Przekroczenia);
  int& so2 = a->Doc().EmisjaGmin[1].SO2;
  const int wartosc = so2;
  int n = 0;
  for (auto _ : state) {
    so2 = wartosc + (++n % 2) * 100;
    a->PrzeliczEmisje();
    CzekajNaPanele(a);
  }
  so2 = wartosc;
  state.SetLabel(Opis(a) + (a->Porownanie().PokazujeRoznice() ? ", differences shown" : ", no reference"));
  Zamknij(s);
}
BENCHMARK(BM_EdycjaGminy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
