// The emission editor's live recalculation on the delivered data set,
// headless: GMINY_2000 with every municipality marked, the critical loads of
// the 1 km grid computed and the direct exceedances in the four panels (each
// about 1000 x 800 pixels); one municipality's SO2 edited in the editor and
// "Zatwierdź" up to all four panels repainted; and a bulk edit of every
// municipality the same way.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <string>

#include "okno_mapy_ui.h"
#include "scenarios/ui/form_select_adm.h"
#include "scenarios/ui/grupa_edycji_zbiorczej.h"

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

// GMINY_2000 on the 1 km critical-load grid showing the direct exceedances
// in four panels of 1000 x 800, its editor open with every municipality
// listed and marked and confirmed; nullptr when the data set is missing.
TQuadro* PrzygotujOkno(benchmark::State& state, TSrodowisko& s) {
  TQuadro* q = OtworzDoPomiaru(state, s, "GMINY_2000");
  if (q == nullptr) return nullptr;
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
  if (auto* c = e->findChild<QCheckBox*>(QStringLiteral("CheckBoxTylkoEmisja")); c && c->isChecked()) c->click();
  e->sbSelectAllClick();
  e->SpeedButton1Click();
  CzekajNaPanele(q);
  return q;
}

std::string Opis(TQuadro* q, int pomalowane, int64_t iteracje) {
  const QSize p = q->PaintBox(1)->size();
  return "maps " + std::to_string(q->Model().MapyCwiartek[1]) + ".." + std::to_string(q->Model().MapyCwiartek[4]) +
         ", panels " + std::to_string(p.width()) + "x" + std::to_string(p.height()) + ", " +
         std::to_string(pomalowane / int(iteracje)) + " panels painted per edit";
}

void BM_ZatwierdzenieEdycjiGminy(benchmark::State& state) {
  TSrodowisko& s = Srodowisko(2300, 1850);
  TQuadro* q = PrzygotujOkno(state, s);
  if (q == nullptr) return;
  TFormSelectAdm* e = s.okna.FormSelectAdm;
  e->ListViewAdm()->setCurrentCell(1, 1);
  QLineEdit* so2 = e->Edit(1);
  const int wartosc = so2->text().toInt();
  int n = 0, pomalowane = 0;
  QObject::connect(q, &TQuadro::panelPomalowany, q, [&pomalowane] { ++pomalowane; });
  for (auto _ : state) {
    // A value typed into the box, taken by "Zatwierdź".
    so2->setText(QString::number(wartosc + (++n % 2) * 100));
    so2->setModified(true);
    e->SpeedButton1Click();
    CzekajNaPanele(q);
  }
  state.SetLabel(Opis(q, pomalowane, state.iterations()));
  e->SpeedButton2Click();
  Zamknij(s);
}
BENCHMARK(BM_ZatwierdzenieEdycjiGminy)->Unit(benchmark::kMillisecond)->Iterations(20);

// The bulk edit of all 2,477 municipalities (SO2 halved, then doubled back),
// "Zastosuj" and "Zatwierdź", up to the four panels repainted.
void BM_EdycjaZbiorczaWszystkichGmin(benchmark::State& state) {
  TSrodowisko& s = Srodowisko(2300, 1850);
  TQuadro* q = PrzygotujOkno(state, s);
  if (q == nullptr) return;
  TFormSelectAdm* e = s.okna.FormSelectAdm;
  tervo::ui::TGrupaEdycjiZbiorczej* g = e->GrupaZbiorcza();
  g->UstawZakres(tervo::ZakresEdycji::Wszystkie);
  int n = 0, pomalowane = 0;
  QObject::connect(q, &TQuadro::panelPomalowany, q, [&pomalowane] { ++pomalowane; });
  for (auto _ : state) {
    g->Pole(0)->setText(++n % 2 ? QStringLiteral("0,5") : QStringLiteral("2"));
    e->ZastosujZbiorczo();
    e->SpeedButton1Click();
    CzekajNaPanele(q);
  }
  state.SetLabel(Opis(q, pomalowane, state.iterations()) + ", " + std::to_string(e->Edytor().IleGmin()) +
                 " municipalities");
  e->SpeedButton2Click();
  Zamknij(s);
}
BENCHMARK(BM_EdycjaZbiorczaWszystkichGmin)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
