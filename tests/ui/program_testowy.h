#pragma once
// The program as a user starts it, for the GUI tests on the delivered data
// set: the main window with the map windows and their dialogs installed,
// shown, the reference tables read, the splash window gone; scenarios opened
// through the scenario dialog.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "mainwindow_app.h"
#include "maps/widok.h"
#include "mainwindow/ui/okna_programu.h"
#include "mapwindow/ui/quadro.h"
#include "platform/data_path.h"
#include "scenarios/ui/dlg_scenariusz.h"
#include "shell/ui/dlg_logo.h"
#include "mainwindow/ui/form1.h"
#include "shell/ui/komunikaty.h"

namespace tervo::test {

// Message boxes go to `komunikaty`; the caller deletes the window.
inline ui::TForm1* UruchomProgram(const std::filesystem::path& katalog, ui::TOknaProgramu& okna,
                                  ui::TObslugaKomunikatow komunikaty) {
  ZapewnijQApplication();
  setRootDir(katalog);
  ui::UstawObslugeKomunikatow(std::move(komunikaty));
  auto* form = new ui::TForm1;
  okna = ui::InstalujOknaProgramu(*form);
  form->resize(1200, 860);
  form->show();
  form->FormShow();
  form->DlgLogo()->Timer1()->stop();
  form->DlgLogo()->hide();
  return form;
}

// The same with every message kept in `komunikaty`, when the data set is
// there (nullptr when not).
inline ui::TForm1* UruchomProgramZKomunikatami(const std::filesystem::path& katalog, ui::TOknaProgramu& okna,
                                               std::vector<QString>& komunikaty) {
  if (!std::filesystem::exists(katalog / "DATA")) return nullptr;
  ZapewnijQApplication();
  return UruchomProgram(katalog, okna, [&komunikaty](ui::TRodzajKomunikatu, const QString& t) { komunikaty.push_back(t); });
}

// The main window as a screen of the given size shows it.
inline void UstawEkran(ui::TForm1& form, QSize rozmiar) {
  form.showNormal();
  form.setGeometry(QRect(QPoint(0, 0), rozmiar));
  QApplication::processEvents();
}

// The main window gone with its windows; the browser hook of the test and
// the message handler cleared.
inline void ZakonczProgram(ui::TForm1*& form) {
  delete form;
  form = nullptr;
  ui::TQuadro::PokazPrzegladarke() = nullptr;
  ui::UstawObslugeKomunikatow({});
}

inline void ZamknijOknaMap(ui::TForm1& form) {
  for (QMdiSubWindow* r : form.MdiArea()->subWindowList()) delete r;
  QApplication::processEvents();
}

// Lets the window paint what is due.
inline void Narysuj(ui::TQuadro* q) {
  for (int i = 0; i < 50 && !q->WszystkiePanelePomalowane(); ++i) {
    QApplication::processEvents();
    QTest::qWait(5);
  }
  QApplication::processEvents();
}

// The pixel of panel n at map point (x, y).
inline QPoint PikselMapy(ui::TQuadro* q, int n, double x, double y) {
  const ui::TPanelMapy* p = q->PaintBox(n);
  const TZasieg& v = q->Doc().Mapy[size_t(q->Model().MapyCwiartek[size_t(n)])].Widok;
  const TTransformacja t(p->width(), p->height(), v);
  return {t.px(x), t.py(y)};
}

// The dialog's road: shown by "Otwórz", the scenario chosen in its tree,
// "Zatwierdź" clicked; the new window, painted, or nullptr.
inline ui::TQuadro* OtworzScenariusz(ui::TForm1& form, ui::TDlgScenariusz* d, const QString& nazwa) {
  QTimer::singleShot(0, d, [d, nazwa] {
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->WybierzScenariusz(nazwa)) << nazwa.toStdString();
    QTest::mouseClick(d->SpeedButton1(), Qt::LeftButton);
  });
  form.OtworzClick();
  ui::TQuadro* q = qobject_cast<ui::TQuadro*>(d->OstatnieOkno());
  if (q) Narysuj(q);
  return q;
}

}  // namespace tervo::test
