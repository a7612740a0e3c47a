// The table browser on the 1 km critical-load table (88,383 rows) of the
// delivered data set, headless (offscreen): showing it, scrolling it by a
// page, filtering it (with the map selection of the filtered cells), and
// recalculating one field over every row.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>

#include "dbtools/przelicz_pole.h"
#include "dbtools/tabela_przegladarki.h"
#include "dbtools/ui/dlg_searchdb.h"
#include "dbtools/ui/przegladarka_bazy.h"
#include "platform/temp_dir.h"
#include "okno_mapy_ui.h"

namespace {

using namespace tervo::bench;
using namespace tervo::ui;

// A grid scenario with the critical loads on the 1 km grid, the
// critical-load detail shown and panel 2 (CLmin(N), map 10) selected.
TQuadro* OknoZLadunkami1km(TSrodowisko& s) {
  static TQuadro* q = nullptr;
  if (q) return q;
  q = Otworz(s, "EMEP_2000");
  if (q == nullptr) return nullptr;
  CzekajNaPanele(q);
  TQuadro* okno = q;
  okno->Wykonaj([okno] { okno->Doc().ComboBox2Change(okno->Doc().IndeksSiatki("EMEP 1x1")); });
  okno->Wykonaj([okno] {
    okno->Model().WlaczLadunek(true);
    okno->Model().UstawSzczegoly(3);
    okno->Model().WybierzCwiartke(2);
  });
  CzekajNaPanele(q);
  return q->MapaSelectedRealNr() == 10 ? q : nullptr;
}

bool Przygotuj(benchmark::State& state, TSrodowisko*& s, TQuadro*& q) {
  s = &Srodowisko();
  if (!s->gotowe) {
    state.SkipWithError("no data set");
    return false;
  }
  q = OknoZLadunkami1km(*s);
  if (q == nullptr) {
    state.SkipWithError("the 1 km critical loads could not be shown");
    return false;
  }
  return true;
}

// SBBaza: the working table built, opened and the grid painted.
void BM_PokazPrzegladarke(benchmark::State& state) {
  TSrodowisko* s;
  TQuadro* q;
  if (!Przygotuj(state, s, q)) return;
  TPrzegladarkaBazy& p = *s->okna.Przegladarka;
  for (auto _ : state) {
    p.PokazBaze(*q, true);
    p.DBGrid1()->repaint();
    state.PauseTiming();
    if (p.Tabela().IloscRekordow() < 88000) state.SkipWithError("not the 1 km table");
    p.PokazBaze(*q, false);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PokazPrzegladarke)->Unit(benchmark::kMillisecond)->Iterations(10);

// One page down, painted.
void BM_PrzewinStrone(benchmark::State& state) {
  TSrodowisko* s;
  TQuadro* q;
  if (!Przygotuj(state, s, q)) return;
  TPrzegladarkaBazy& p = *s->okna.Przegladarka;
  p.PokazBaze(*q, true);
  QApplication::processEvents();
  QScrollBar* pasek = p.DBGrid1()->verticalScrollBar();
  for (auto _ : state) {
    pasek->setValue(pasek->value() + pasek->pageStep() > pasek->maximum() ? 0 : pasek->value() + pasek->pageStep());
    p.DBGrid1()->viewport()->repaint();
  }
  p.PokazBaze(*q, false);
}
BENCHMARK(BM_PrzewinStrone)->Unit(benchmark::kMillisecond)->Iterations(200);

// "CLmin(N) > x" and back to another x: the records filtered, the counter,
// and the map's selection replaced by the filtered cells.
void BM_Filtruj(benchmark::State& state) {
  TSrodowisko* s;
  TQuadro* q;
  if (!Przygotuj(state, s, q)) return;
  TPrzegladarkaBazy& p = *s->okna.Przegladarka;
  p.PokazBaze(*q, true);
  TDlgSearchDB* d = p.DlgSearchDB();
  d->ComboBox1()->setCurrentIndex(d->ComboBox1()->findText(QStringLiteral("CLmin(N)")));
  d->ComboBox2()->setCurrentIndex(d->ComboBox2()->findText(QStringLiteral(">")));
  d->ComboBox3()->setCurrentIndex(0);
  bool raz = true;
  for (auto _ : state) {
    d->Edit2()->setText(raz ? QStringLiteral("300") : QStringLiteral("600"));
    p.ZastosujFiltr();
    raz = !raz;
  }
  state.counters["rekordy"] = double(p.Tabela().Rekordy().size());
  d->ComboBox2()->setCurrentIndex(0);
  p.ZastosujFiltr();
  p.PokazBaze(*q, false);
}
BENCHMARK(BM_Filtruj)->Unit(benchmark::kMillisecond)->Iterations(20);

// "*" 1.01 over CLminN of every row of the table.
void BM_PrzeliczPole(benchmark::State& state) {
  TSrodowisko* s;
  TQuadro* q;
  if (!Przygotuj(state, s, q)) return;
  s->okna.Przegladarka->PokazBaze(*q, true);
  s->okna.Przegladarka->PokazBaze(*q, false);
  tervo::TTabelaPrzegladarki t;
  t.Otworz(tervo::PlikRobOkna(q->NrOkna()), true);
  for (auto _ : state)
    tervo::PrzeliczPole(t.Tabela(), t.Rekordy(), "CLminN", tervo::TOperatorPola::Pomnoz, "1.01");
  state.counters["rekordy"] = double(t.Rekordy().size());
}
BENCHMARK(BM_PrzeliczPole)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
