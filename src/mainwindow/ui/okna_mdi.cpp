// The map windows of the main window: their numbers and frames, the
// current one, the window list of the "Okno" menu and the arrangement of
// the frames.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <cmath>

#include "mainwindow/ui/form1.h"
#include "platform/teksty.h"
#include "scenarios/scenario_file.h"
#include "shell/ui/komunikaty.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ---------------------------------------------------------------- map windows

int TForm1::WolneOkno() {
  const int nr = oknaMap_.WolneOkno();
  if (nr == 0) Ostrzezenie(Q(Tekst(155)), this);
  return nr;
}

QWidget* TForm1::OtworzQuadro(const QString& nazwaScenariusza) {
  return OtworzQuadro(nazwaScenariusza, QString::fromStdString(BiezacyScenariusz().OpisSce));
}

QMdiSubWindow* TForm1::RamkaOkna(const QWidget* okno) const {
  for (QMdiSubWindow* r : mdiArea_->subWindowList())
    if (r->widget() == okno) return r;
  return nullptr;
}

QWidget* TForm1::OtworzQuadro(const QString& nazwaScenariusza, const QString& opisScenariusza) {
  if (oknaMap_.LicznikOkien() >= MaksOkienMap) return nullptr;
  const int nr = WolneOkno();
  if (nr == 0) return nullptr;
  const QString tytul =
      Q(TytulOknaMapy(nr, nazwaScenariusza.toStdString(), opisScenariusza.toStdString()));

  // CreateMDIChild
  QWidget* okno = moduly_.UtworzOknoMapy ? moduly_.UtworzOknoMapy(nr, tytul) : nullptr;
  if (okno == nullptr) {
    okno = new QWidget;
    okno->setObjectName(QStringLiteral("Quadro"));
  }
  okno->setWindowTitle(tytul);
  QMdiSubWindow* ramka = mdiArea_->addSubWindow(okno);
  ramka->setAttribute(Qt::WA_DeleteOnClose);
  ramka->setWindowTitle(tytul);
  // Ctrl+F4 belongs to the menu item "Zamknij"; the frame's own menu would
  // make the key ambiguous.
  if (QMenu* menu = ramka->systemMenu())
    for (QAction* a : menu->actions())
      if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4))) {
        QList<QKeySequence> inne = a->shortcuts();
        inne.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4));
        a->setShortcuts(inne);
      }
  oknaMap_.Zajmij(nr, okno);
  aktualnyQuadro_ = okno;
  connect(ramka, &QObject::destroyed, this, [this, nr] {
    // The window's number is free again.
    QWidget* byl = oknaMap_[nr];
    oknaMap_.Zwolnij(nr);
    if (aktualnyQuadro_.isNull() || aktualnyQuadro_.data() == byl) aktualnyQuadro_ = nullptr;
    OdswiezIkonyNaPasku();
  });
  // 80 % x 75 % of the main window, then maximised.
  ramka->resize(RozmiarOknaMapy());
  ramka->showMaximized();
  OdswiezIkonyNaPasku();
  return okno;
}

void TForm1::OdswiezIkonyNaPasku() {
  const bool sa = oknaMap_.LicznikOkien() > 0;
  for (const char* n : {"TBSave", "TBSelect", "TBResetSelect", "TBZoom", "TBResetZoom", "Zamknij"})
    Akcja(n)->setEnabled(sa);
  Przycisk("SBOutline")->setEnabled(sa);
  // The results' exports: with a map window and their module.
  Akcja("EksportWynikow")->setEnabled(sa && static_cast<bool>(moduly_.EksportWynikow));
  Akcja("RaportScenariusza")->setEnabled(sa && static_cast<bool>(moduly_.RaportScenariusza));
  Akcja("ZapiszMape")->setEnabled(sa && static_cast<bool>(moduly_.ZapiszMape));
  Akcja("ZapiszWidok")->setEnabled(sa && static_cast<bool>(moduly_.ZapiszWidok));
}

void TForm1::OdswiezListeOkien() {
  for (QAction* a : menuOkno_->actions())
    if (a->property("oknoMapy").isValid()) {
      menuOkno_->removeAction(a);
      a->deleteLater();
    }
  const QList<QMdiSubWindow*> okna = mdiArea_->subWindowList();
  separatorOkien_->setVisible(!okna.isEmpty());
  int i = 1;
  for (QMdiSubWindow* r : okna) {
    QString napis = r->windowTitle();
    napis.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* a = menuOkno_->addAction(i <= 9 ? QStringLiteral("&%1 %2").arg(i).arg(napis) : napis);
    a->setProperty("oknoMapy", true);
    a->setCheckable(true);
    a->setChecked(r == mdiArea_->activeSubWindow());
    connect(a, &QAction::triggered, this, [this, r = QPointer<QMdiSubWindow>(r)] {
      if (r) mdiArea_->setActiveSubWindow(r);
    });
    ++i;
  }
}

void TForm1::Rozmiesc(Qt::Orientation kierunek) {
  QList<QMdiSubWindow*> okna;
  for (QMdiSubWindow* r : mdiArea_->subWindowList())
    if (!r->isMinimized() && r->isVisible()) okna << r;
  if (okna.isEmpty()) return;
  const QRect obszar = mdiArea_->viewport()->rect();
  const int n = static_cast<int>(okna.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* r = okna[i];
    if (r->isMaximized()) r->showNormal();
    if (kierunek == Qt::Horizontal) {
      // One above another, each the full width.
      const int y0 = obszar.height() * i / n, y1 = obszar.height() * (i + 1) / n;
      r->setGeometry(0, y0, obszar.width(), y1 - y0);
    } else {
      const int x0 = obszar.width() * i / n, x1 = obszar.width() * (i + 1) / n;
      r->setGeometry(x0, 0, x1 - x0, obszar.height());
    }
  }
}

void TForm1::PoziomoClick() { Rozmiesc(Qt::Horizontal); }
void TForm1::PionowoClick() { Rozmiesc(Qt::Vertical); }
QSize TForm1::RozmiarOknaMapy() const {
  return {static_cast<int>(std::nearbyint(width() / 100.0 * 80.0)),
          static_cast<int>(std::nearbyint(height() / 100.0 * 75.0))};
}

void TForm1::KaskadowoClick() {
  // Cascaded windows keep the size they are made with (80 % x 75 % of the
  // frame, within the window area), each one title bar lower and to the
  // right; the offsets start again at the top left when they run out of room.
  QList<QMdiSubWindow*> okna;
  for (QMdiSubWindow* r : mdiArea_->subWindowList(QMdiArea::CreationOrder))
    if (!r->isMinimized() && r->isVisible()) okna << r;
  if (okna.isEmpty()) return;
  const QRect obszar = mdiArea_->viewport()->rect();
  const QSize rozmiar = RozmiarOknaMapy().boundedTo(obszar.size());
  const int krok = std::max(okna.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, okna.first()), 16) + 4;
  const int miejsceX = std::max(obszar.width() - rozmiar.width(), 0);
  const int miejsceY = std::max(obszar.height() - rozmiar.height(), 0);
  const int ileKrokow = std::max(1, std::min(miejsceX, miejsceY) / krok + 1);
  for (int i = 0; i < okna.size(); ++i) {
    QMdiSubWindow* r = okna[i];
    if (r->isMaximized()) r->showNormal();
    const int k = i % ileKrokow;
    r->setGeometry(k * krok, k * krok, rozmiar.width(), rozmiar.height());
    r->raise();
  }
  mdiArea_->setActiveSubWindow(okna.last());
}

}  // namespace tervo::ui
