// The map window on the delivered data set, headless (offscreen): from
// confirming the scenario dialog to all four panels painted, and a switch of
// the pollutant with its four panels repainted. The data set is looked for
// in TERVO_DAL_HOME, else in ../bin beside this program.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "mapwindow/ui/instalacja.h"
#include "mapwindow/ui/quadro.h"
#include "platform/data_path.h"
#include "scenarios/ui/dlg_scenariusz.h"
#include "shell/ui/dlg_logo.h"
#include "shell/ui/form1.h"
#include "shell/ui/komunikaty.h"

namespace {

namespace fs = std::filesystem;
using namespace tervo::ui;

constexpr const char* Scenariusz = "GMINY_2000";

struct TSrodowisko {
  TForm1* form1 = nullptr;
  TOknaProgramu okna;
  bool gotowe = false;
};

TSrodowisko& Srodowisko() {
  static TSrodowisko s = [] {
    TSrodowisko w;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nazwa[] = "bench_mapwindow_ui";
    static char* argv[] = {nazwa, nullptr};
    new QApplication(argc, argv);
    fs::path katalog;
    if (const char* dom = std::getenv("TERVO_DAL_HOME"); dom && *dom)
      katalog = dom;
    else
      katalog = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
    if (!fs::exists(katalog / "DATA" / "EMEP_50.MDL")) {
      std::fprintf(stderr, "Brak zbioru danych w %s\n", katalog.string().c_str());
      return w;
    }
    tervo::setRootDir(katalog);
    UstawObslugeKomunikatow([](TRodzajKomunikatu, const QString& t) {
      std::fprintf(stderr, "%s\n", t.toUtf8().constData());
    });
    w.form1 = new TForm1;
    w.okna = InstalujOknaMap(*w.form1);
    w.form1->resize(1280, 900);
    w.form1->show();
    w.form1->FormShow();
    w.form1->DlgLogo()->hide();
    w.gotowe = true;
    return w;
  }();
  return s;
}

void CzekajNaPanele(TQuadro* q) {
  while (!q->WszystkiePanelePomalowane()) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

TQuadro* Otworz(TSrodowisko& s) {
  TDlgScenariusz* d = s.okna.DlgScenariusz;
  d->InitDlgSce();
  if (!d->WybierzScenariusz(QString::fromLatin1(Scenariusz))) return nullptr;
  d->SpeedButton1Click();
  return d->OstatnieOkno();
}

void Zamknij(TSrodowisko& s) {
  for (QMdiSubWindow* r : s.form1->MdiArea()->subWindowList()) delete r;
  QApplication::processEvents();
}

// "Zatwierdź" in the dialog up to the four panels painted.
void BM_OtwarcieScenariusza(benchmark::State& state) {
  TSrodowisko& s = Srodowisko();
  if (!s.gotowe) {
    state.SkipWithError("no data set");
    return;
  }
  for (auto _ : state) {
    TQuadro* q = Otworz(s);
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
  TQuadro* q = Otworz(s);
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
