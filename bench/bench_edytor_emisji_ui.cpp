// The emission editor's live recalculation on the delivered data set,
// headless: GMINY_2000 with every municipality marked, the critical loads of
// the 1 km grid computed and the direct exceedances in the four panels (each
// about 1000 x 800 pixels); one municipality's SO2 edited in the editor and
// "Zatwierdź" up to all four panels repainted.
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <string>

#include "okno_mapy_ui.h"
#include "scenarios/ui/form_select_adm.h"

namespace {

using namespace tervo::bench;
using tervo::ui::TFormSelectAdm;
using tervo::ui::TQuadro;

void Kliknij(TQuadro* q, const char* nazwa) {
  if (auto* b = q->findChild<QToolButton*>(QString::fromLatin1(nazwa))) b->click();
  CzekajNaPanele(q);
}

// The main window grown until the panels have the size asked for.
void RozmiarPaneli(TSrodowisko& s, TQuadro* q, QSize cel) {
  for (int i = 0; i < 4; ++i) {
    const QSize p = q->PaintBox(1)->size();
    if (p == cel) break;
    s.form1->resize(s.form1->size() + 2 * (cel - p));
    for (int k = 0; k < 20; ++k) QApplication::processEvents();
    CzekajNaPanele(q);
  }
}

void BM_ZatwierdzenieEdycjiGminy(benchmark::State& state) {
  TSrodowisko& s = Srodowisko(2300, 1850);
  TQuadro* q = OtworzDoPomiaru(state, s, "GMINY_2000");
  if (q == nullptr) return;
  auto* siatka = q->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
  const int i = siatka->findText(QStringLiteral("EMEP 1x1"));
  siatka->setCurrentIndex(i);
  emit siatka->activated(i);
  CzekajNaPanele(q);
  Kliknij(q, "SBPrzekroczenie");
  Kliknij(q, "SpeedButtonEXbezposrednie");
  RozmiarPaneli(s, q, QSize(1000, 800));

  TFormSelectAdm* e = s.okna.FormSelectAdm;
  e->Otworz(*q, q->Doc().EmisjaGmin, [q] { q->PrzeliczEmisje(); });
  e->sbSelectAllClick();
  e->SpeedButton1Click();
  CzekajNaPanele(q);
  e->ListViewAdm()->setCurrentCell(1, 1);
  QLineEdit* so2 = e->Edit(1);
  const int wartosc = so2->text().toInt();
  int n = 0, pomalowane = 0;
  QObject::connect(q, &TQuadro::panelPomalowany, q, [&pomalowane] { ++pomalowane; });
  for (auto _ : state) {
    const QString t = QString::number(wartosc + (++n % 2) * 100);
    so2->setText(t);
    emit so2->textEdited(t);
    e->SpeedButton1Click();
    CzekajNaPanele(q);
  }
  const QSize p = q->PaintBox(1)->size();
  state.SetLabel("maps " + std::to_string(q->Model().MapyCwiartek[1]) + ".." +
                 std::to_string(q->Model().MapyCwiartek[4]) + ", panels " + std::to_string(p.width()) + "x" +
                 std::to_string(p.height()) + ", " +
                 std::to_string(pomalowane / int(state.iterations())) + " panels painted per edit");
  e->SpeedButton2Click();
  Zamknij(s);
}
BENCHMARK(BM_ZatwierdzenieEdycjiGminy)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
