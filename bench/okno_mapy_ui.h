#pragma once
// The desktop program on the delivered data set for the UI benchmarks,
// headless (offscreen): one main window with the installed map windows, a
// scenario opened through the scenario dialog. The data set is looked for in
// TERVO_DAL_HOME, else in ../bin beside the benchmark program.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "mainwindow/ui/okna_programu.h"
#include "mapwindow/ui/quadro.h"
#include "platform/data_path.h"
#include "scenarios/ui/dlg_scenariusz.h"
#include "shell/ui/dlg_logo.h"
#include "mainwindow/ui/form1.h"
#include "shell/ui/komunikaty.h"

namespace tervo::bench {

struct TSrodowisko {
  ui::TForm1* form1 = nullptr;
  ui::TOknaProgramu okna;
  bool gotowe = false;
};

// Made on first use, with a main window of szer x wys pixels.
inline TSrodowisko& Srodowisko(int szer = 1280, int wys = 900) {
  static TSrodowisko s = [szer, wys] {
    namespace fs = std::filesystem;
    TSrodowisko w;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nazwa[] = "bench_ui";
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
    setRootDir(katalog);
    ui::UstawObslugeKomunikatow([](ui::TRodzajKomunikatu, const QString& t) {
      std::fprintf(stderr, "%s\n", t.toUtf8().constData());
    });
    w.form1 = new ui::TForm1;
    w.okna = ui::InstalujOknaProgramu(*w.form1);
    w.form1->resize(szer, wys);
    w.form1->show();
    w.form1->FormShow();
    w.form1->DlgLogo()->hide();
    w.gotowe = true;
    return w;
  }();
  return s;
}

inline void CzekajNaPanele(ui::TQuadro* q) {
  while (!q->WszystkiePanelePomalowane()) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// "Zatwierdź" of the scenario dialog; the new window or nullptr.
inline ui::TQuadro* Otworz(TSrodowisko& s, const char* scenariusz) {
  ui::TDlgScenariusz* d = s.okna.DlgScenariusz;
  d->InitDlgSce();
  if (!d->WybierzScenariusz(QString::fromLatin1(scenariusz))) return nullptr;
  d->SpeedButton1Click();
  return qobject_cast<tervo::ui::TQuadro*>(d->OstatnieOkno());
}

// The scenario opened for a measurement with its panels painted; nullptr,
// with the benchmark marked as skipped, when there is no data set or the
// scenario does not open.
inline ui::TQuadro* OtworzDoPomiaru(benchmark::State& state, TSrodowisko& s, const char* scenariusz) {
  if (!s.gotowe) {
    state.SkipWithError("no data set");
    return nullptr;
  }
  ui::TQuadro* q = Otworz(s, scenariusz);
  if (q == nullptr) {
    state.SkipWithError("scenario did not open");
    return nullptr;
  }
  CzekajNaPanele(q);
  return q;
}

inline void Zamknij(TSrodowisko& s) {
  for (QMdiSubWindow* r : s.form1->MdiArea()->subWindowList()) delete r;
  QApplication::processEvents();
}

}  // namespace tervo::bench
