// The main window started offscreen on a small DATA directory made here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>

#include "maps/katalog.h"
#include "mainwindow_app.h"
#include "platform/busy.h"
#include "platform/data_path.h"
#include "scenarios/scenario_file.h"
#include "shell/jezyki.h"
#include "shell/ui/dlg_logo.h"
#include "shell/ui/dlg_wybsce.h"
#include "mainwindow/ui/form1.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

std::string ZrodloJezyka() {
  const auto plik =
      (fs::path(TERVO_TEST_FIXTURES) / "../../../data-src/language/language_pl.txt").lexically_normal();
  std::ifstream we(plik, std::ios::binary);
  return {std::istreambuf_iterator<char>(we), std::istreambuf_iterator<char>()};
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Enabled state of an action also while it is hidden (a hidden action
// reports itself disabled).
bool Wlaczona(QAction* a) {
  if (a->isVisible()) return a->isEnabled();
  a->setVisible(true);
  const bool w = a->isEnabled();
  a->setVisible(false);
  return w;
}

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    test::ZapewnijQApplication();
    katalog_ = fs::temp_directory_path() / ("tervo_ui_" + std::to_string(getpid()));
    fs::remove_all(katalog_);
    fs::create_directories(katalog_ / "DATA");
    ZapiszJezyk(KodujPlikJezyka(ZrodloJezyka()));
    setRootDir(katalog_);
    UstawObslugeKomunikatow([this](TRodzajKomunikatu r, const QString& t) { komunikaty_.push_back({r, t}); });
    form_ = std::make_unique<TForm1>();
    form_->Moduly().WczytajDaneReferencyjne = nullptr;
  }
  void TearDown() override {
    form_.reset();
    UstawObslugeKomunikatow({});
    fs::remove_all(katalog_);
  }
  void ZapiszJezyk(const std::string& bajty) {
    std::ofstream(katalog_ / "DATA" / "language.lng", std::ios::binary) << bajty;
  }
  // Starts the window as the user sees it, with the splash closed.
  void Uruchom() {
    ASSERT_TRUE(form_->FormShow());
    form_->DlgLogo()->Timer1()->stop();
    form_->DlgLogo()->hide();
  }

  fs::path katalog_;
  std::unique_ptr<TForm1> form_;
  std::vector<std::pair<TRodzajKomunikatu, QString>> komunikaty_;
};

TEST_F(MainWindowTest, StartUpPutsTheFileTextsOnMenusAndTools) {
  KatalogMap()[1].Zajety = true;
  ASSERT_TRUE(form_->FormShow());
  EXPECT_TRUE(komunikaty_.empty());
  EXPECT_EQ(form_->windowTitle(), "TERVO-DAL");
  EXPECT_EQ(QLocale().decimalPoint(), ".");
  EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), "1234.5");
  EXPECT_FALSE(KatalogMap()[1].Zajety);
  EXPECT_EQ(fs::canonical(QDir::currentPath().toStdString()), fs::canonical(katalog_));
  EXPECT_TRUE(form_->DlgLogo()->isVisible());

  struct P {
    const char* akcja;
    int tekst;
  };
  for (const P& p : {P{"Otworz", 73}, P{"Zamknij", 74}, P{"Import", 75}, P{"Eksport", 76}, P{"Wyjscie", 77},
                     P{"Poziomo", 80}, P{"Pionowo", 81}, P{"Kaskadowo", 82}})
    EXPECT_EQ(form_->Akcja(p.akcja)->text(), Q(Tekst(p.tekst))) << p.akcja;
  for (const P& p : {P{"TBOpen", 43}, P{"TBSave", 44}, P{"TBSelect", 45}, P{"TBResetSelect", 46}, P{"TBZoom", 47},
                     P{"TBResetZoom", 48}})
    EXPECT_EQ(form_->Akcja(p.akcja)->toolTip(), Q(Tekst(p.tekst))) << p.akcja;
  EXPECT_EQ(form_->findChild<QMenu*>("Plik")->title(), Q(Tekst(72)));
  EXPECT_EQ(form_->findChild<QMenu*>("Okno")->title(), Q(Tekst(78)));
  EXPECT_EQ(form_->findChild<QMenu*>("Rozmiesc")->title(), Q(Tekst(79)));
  EXPECT_EQ(form_->findChild<QMenu*>("E1")->title(), "&Ekran");
  EXPECT_EQ(form_->Akcja("Oprogramie1")->text(), "O programie ...");
  EXPECT_EQ(form_->Akcja("Kopiujekrandoschowka1")->text(), "&Kopiuj ekran do schowka");
  EXPECT_EQ(form_->Akcja("Zapiszekrannadysk1")->text(), "&Zapisz ekran do pliku");
  EXPECT_EQ(form_->findChild<QLabel*>("LabelGrid")->text(), Q(Tekst(214)));
  EXPECT_EQ(form_->findChild<QLabel*>("LabelValue")->text(), Q(Tekst(39)));
  EXPECT_EQ(form_->Przycisk("SpeedButtonGEO")->text(), Q(Tekst(40)));
  EXPECT_EQ(form_->Przycisk("SpeedButtonADM")->text(), "Admin.");
  EXPECT_EQ(form_->LabelObliczenia()->text(), "Proszę czekać - obliczenia ...            ");
  EXPECT_EQ(form_->LabelProcOfMDLRead()->text(), "Wczytywanie mapy");
}

TEST_F(MainWindowTest, MenusShortcutsAndHiddenItems) {
  Uruchom();
  struct P {
    const char* akcja;
    QKeySequence skrot;
    bool widoczna;
  };
  const P przypadki[] = {
      {"Otworz", QKeySequence(Qt::CTRL | Qt::Key_O), true},
      {"Zamknij", QKeySequence(Qt::CTRL | Qt::Key_F4), true},
      {"Import", QKeySequence(Qt::CTRL | Qt::Key_I), true},
      {"Eksport", QKeySequence(Qt::CTRL | Qt::Key_E), true},
      {"Nakladki", QKeySequence(), true},
      {"Parametry1", QKeySequence(), true},
      {"Oprogramie1", QKeySequence(), true},
      {"Wyjscie", QKeySequence(Qt::ALT | Qt::Key_F4), true},
      {"TBSelect", QKeySequence(), true},
      {"TBResetSelect", QKeySequence(), true},
      {"TBVSD", QKeySequence(), false},
      {"TBSave", QKeySequence(), true},
      {"TBZoom", QKeySequence(), true},
      {"TBResetZoom", QKeySequence(), true},
  };
  for (const P& p : przypadki) {
    QAction* a = form_->Akcja(p.akcja);
    ASSERT_NE(a, nullptr) << p.akcja;
    EXPECT_EQ(a->shortcut(), p.skrot) << p.akcja;
    EXPECT_EQ(a->isVisible(), p.widoczna) << p.akcja;
  }
  for (const char* n : {"SpeedButtonGEO", "SpeedButtonEMEP", "SpeedButtonCCE", "SpeedButtonADM"})
    EXPECT_FALSE(form_->Przycisk(n)->isHidden()) << n;
  EXPECT_TRUE(form_->Przycisk("SpeedButtonGEO")->isChecked());
  EXPECT_TRUE(form_->Przycisk("SBOutline")->isChecked());
  EXPECT_TRUE(form_->Akcja("TBZoom")->isCheckable());
  EXPECT_TRUE(form_->Edit1()->isReadOnly());
  EXPECT_TRUE(form_->Edit2()->isReadOnly());
  EXPECT_TRUE(form_->Panel4()->isHidden());
  EXPECT_TRUE(form_->PanelObliczenia()->isHidden());
  EXPECT_TRUE(form_->PanelWczytywanieMapy()->isHidden());
  // Only the table browser's controls (built into Panel4 by the browser) may be missing.
  const QStringList brak = TekstyForm1(form_.get());
  const QStringList przegladarka = {"LabelWartoscKolumny", "LabelFilter", "LabelFilterStatus", "SBSetCalculate",
                                    "SBCalculate", "SBSelectPlus", "SBFilter", "SBBrowser", "SBResizeDB",
                                    "ComboBox1"};
  for (const QString& b : brak) EXPECT_TRUE(przegladarka.contains(b.section('/', 1))) << b.toStdString();
  // Zoom, selection and VSD: at most one is down.
  form_->Akcja("TBZoom")->setChecked(true);
  form_->Akcja("TBVSD")->setChecked(true);
  EXPECT_FALSE(form_->Akcja("TBZoom")->isChecked());
  form_->Akcja("TBVSD")->setChecked(false);
  EXPECT_FALSE(form_->Akcja("TBVSD")->isChecked());
}

TEST_F(MainWindowTest, ControlBarPartsAtTheirLeftsAndStatusBarHeight) {
  Uruchom();
  form_->show();
  QCoreApplication::processEvents();
  QWidget* pasek = form_->findChild<QWidget*>("ControlBar1");
  ASSERT_NE(pasek, nullptr);
  struct P {
    const char* nazwa;
    int lewo;
  };
  // Panel2 is wider than the design's 380 pixels, so its box shows a unit's whole name.
  for (const P& p : {P{"ToolBar1", 0}, P{"Panel2", 70}, P{"Panel10", 570}, P{"ToolBar2", 750}}) {
    QWidget* w = form_->findChild<QWidget*>(p.nazwa);
    ASSERT_NE(w, nullptr) << p.nazwa;
    EXPECT_EQ(w->mapTo(pasek, QPoint(0, 0)).x(), p.lewo) << p.nazwa;
  }
  // Both tools of ToolBar1 fit before Panel2.
  QWidget* tb1 = form_->findChild<QWidget*>("ToolBar1");
  for (const char* n : {"TBOpen", "TBSave"}) {
    QWidget* b = qobject_cast<QToolBar*>(tb1)->widgetForAction(form_->Akcja(n));
    ASSERT_NE(b, nullptr) << n;
    EXPECT_TRUE(b->isVisible()) << n;
    EXPECT_LE(b->mapTo(pasek, QPoint(b->width(), 0)).x(), 70) << n;
  }
  // Every tool of ToolBar2 fits before SBOutline, the soil-model tool too once shown.
  QWidget* tb2 = form_->findChild<QWidget*>("ToolBar2");
  const int outline = form_->findChild<QWidget*>("SBOutline")->mapTo(pasek, QPoint(0, 0)).x();
  EXPECT_EQ(outline, 750 + tb2->width());
  form_->Akcja("TBVSD")->setVisible(true);
  QCoreApplication::processEvents();
  for (const char* n : {"TBSelect", "TBResetSelect", "TBZoom", "TBResetZoom", "TBVSD"}) {
    QWidget* b = qobject_cast<QToolBar*>(tb2)->widgetForAction(form_->Akcja(n));
    ASSERT_NE(b, nullptr) << n;
    EXPECT_TRUE(b->isVisible()) << n;
    EXPECT_LE(b->mapTo(pasek, QPoint(b->width(), 0)).x(), outline) << n;
  }
  form_->Akcja("TBVSD")->setVisible(false);
  EXPECT_EQ(form_->findChild<QWidget*>("Panel1")->height(), 21);
  EXPECT_EQ(form_->PanelObliczenia()->width(), 250);
}

TEST_F(MainWindowTest, ToolsNeedingAMapWindowAreDisabledWithoutOne) {
  Uruchom();
  const char* akcje[] = {"Zamknij", "TBSave", "TBSelect", "TBResetSelect", "TBZoom", "TBResetZoom"};
  for (const char* a : akcje) EXPECT_FALSE(Wlaczona(form_->Akcja(a))) << a;
  EXPECT_FALSE(form_->Przycisk("SBOutline")->isEnabled());
  // Without the scenario dialog the open command cannot be used.
  EXPECT_FALSE(form_->Akcja("Otworz")->isEnabled());

  QWidget* okno = form_->OtworzQuadro("A", "opis");
  ASSERT_NE(okno, nullptr);
  for (const char* a : akcje) EXPECT_TRUE(Wlaczona(form_->Akcja(a))) << a;
  EXPECT_TRUE(form_->Przycisk("SBOutline")->isEnabled());

  form_->ZamknijClick();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form_->LicznikOkien(), 0);
  EXPECT_EQ(form_->AktualnyQuadro(), nullptr);
  for (const char* a : akcje) EXPECT_FALSE(Wlaczona(form_->Akcja(a))) << a;
  EXPECT_FALSE(form_->Przycisk("SBOutline")->isEnabled());
}

TEST_F(MainWindowTest, MapWindowsTakeTheLowestFreeNumberInTheirCaption) {
  Uruchom();
  form_->show();
  form_->activateWindow();
  QCoreApplication::processEvents();
  std::vector<std::pair<int, QString>> utworzone;
  form_->Moduly().UtworzOknoMapy = [&](int nr, const QString& tytul) {
    utworzone.push_back({nr, tytul});
    auto* w = new QLabel(tytul);
    w->setObjectName("Quadro");
    return w;
  };
  QWidget* w1 = form_->OtworzQuadro("PL_2000", "Scenariusz\r\nbazowy");
  QWidget* w2 = form_->OtworzQuadro("[BRAK]", "");
  QWidget* w3 = form_->OtworzQuadro("C", "c");
  ASSERT_TRUE(w1 && w2 && w3);
  EXPECT_EQ(form_->RamkaOkna(w1)->windowTitle(), "[1] PL_2000 - Scenariusz bazowy");
  EXPECT_EQ(form_->RamkaOkna(w2)->windowTitle(), "[2] " + Q(Tekst(1)) + " - ");
  EXPECT_EQ(form_->RamkaOkna(w3)->windowTitle(), "[3] C - c");
  ASSERT_EQ(utworzone.size(), 3u);
  EXPECT_EQ(utworzone[1].first, 2);
  EXPECT_EQ(utworzone[1].second, form_->RamkaOkna(w2)->windowTitle());
  EXPECT_EQ(form_->LicznikOkien(), 3);
  EXPECT_EQ(form_->AktualnyQuadro(), w3);
  EXPECT_EQ(form_->NrOkna(w2), 2);

  // Closing the current window: the window the area activates next becomes
  // the current one; its number is reused.
  form_->RamkaOkna(w3)->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_NE(form_->AktualnyQuadro(), w3);
  EXPECT_NE(form_->NrOkna(form_->AktualnyQuadro()), 0);
  form_->RamkaOkna(w2)->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form_->LicznikOkien(), 1);
  QWidget* w4 = form_->OtworzQuadro("D", "d");
  EXPECT_EQ(form_->NrOkna(w4), 2);
  EXPECT_EQ(form_->RamkaOkna(w4)->windowTitle(), "[2] D - d");
  EXPECT_EQ(form_->AktualnyQuadro(), w4);

  // Activating another window makes it the current one.
  form_->MdiArea()->setActiveSubWindow(form_->RamkaOkna(w1));
  EXPECT_EQ(form_->AktualnyQuadro(), w1);

  // The window list of the "Okno" menu names the open windows.
  QMenu* okno = form_->findChild<QMenu*>("Okno");
  QMetaObject::invokeMethod(okno, "aboutToShow");
  QStringList lista;
  for (QAction* a : okno->actions())
    if (a->property("oknoMapy").isValid()) lista << a->text();
  ASSERT_EQ(lista.size(), 2);
  EXPECT_TRUE(lista[0].contains("[1] PL_2000"));
}

TEST_F(MainWindowTest, CtrlF4ClosesTheActiveMapWindowAndTheDescriptionComesFromTheScenarioRead) {
  Uruchom();
  form_->show();
  form_->activateWindow();
  BiezacyScenariusz().OpisSce = "Opis\r\nczytany";
  QWidget* w = form_->OtworzQuadro("PL");
  EXPECT_EQ(form_->RamkaOkna(w)->windowTitle(), "[1] PL - Opis czytany");
  BiezacyScenariusz() = TRecSce{};
  QCoreApplication::processEvents();
  QTest::keyClick(form_->MdiArea()->viewport(), Qt::Key_F4, Qt::ControlModifier);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form_->LicznikOkien(), 0);
}

// A window closed just before the program ends is still waiting for its
// deletion when the main window goes; its end must not reach the half-gone
// main window.
TEST_F(MainWindowTest, EndingRightAfterClosingAMapWindow) {
  Uruchom();
  QWidget* w = form_->OtworzQuadro("PL");
  form_->OtworzQuadro("PL2");
  form_->RamkaOkna(w)->close();
  form_.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowTest, DesignSizeCentredOnTheScreen) {
  EXPECT_EQ(form_->size(), QSize(800, 504));
  const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(form_->pos(), QPoint(a.x() + (a.width() - 800) / 2, a.y() + (a.height() - 504) / 2));
}

TEST_F(MainWindowTest, CtrlIRunsImportCtrlERunsExportAltPOpensTheFileMenu) {
  Uruchom();
  int importy = 0, eksporty = 0;
  form_->Moduly().ImportMapy = [&] { ++importy; };
  form_->Moduly().EksportMapy = [&] { ++eksporty; };
  form_->OdswiezPolecenia();
  form_->show();
  form_->activateWindow();
  QCoreApplication::processEvents();
  QTest::keyClick(form_->MdiArea()->viewport(), Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(importy, 1);
  QTest::keyClick(form_->MdiArea()->viewport(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(eksporty, 1);
  QMenu* plik = form_->findChild<QMenu*>("Plik");
  EXPECT_NE(form_->menuBar()->activeAction(), plik->menuAction());
  EXPECT_EQ(plik->title(), QStringLiteral("&Plik"));  // Alt+P
}

TEST_F(MainWindowTest, NoMoreThanHundredMapWindows) {
  Uruchom();
  bool pokazany = false;
  form_->Moduly().PokazScenariusz = [&](int) { pokazany = true; };
  form_->OdswiezPolecenia();
  EXPECT_TRUE(form_->Akcja("Otworz")->isEnabled());
  for (int i = 1; i <= 100; ++i) ASSERT_NE(form_->OtworzQuadro("S", ""), nullptr) << i;
  EXPECT_EQ(form_->LicznikOkien(), 100);
  EXPECT_EQ(form_->OtworzQuadro("S", ""), nullptr);
  EXPECT_TRUE(komunikaty_.empty());
  form_->OtworzClick();
  EXPECT_FALSE(pokazany);
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].first, TRodzajKomunikatu::Ostrzezenie);
  EXPECT_EQ(komunikaty_[0].second, Q(Tekst(155)));
  form_->RamkaOkna(form_->OknoMap(40))->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  form_->OtworzClick();
  EXPECT_TRUE(pokazany);
  EXPECT_EQ(form_->NrOkna(form_->OtworzQuadro("S", "")), 40);
}

TEST_F(MainWindowTest, TileAndCascade) {
  Uruchom();
  form_->resize(1000, 700);
  form_->show();
  QWidget* a = form_->OtworzQuadro("A", "");
  QWidget* b = form_->OtworzQuadro("B", "");
  form_->PoziomoClick();
  const QRect ra = form_->RamkaOkna(a)->geometry(), rb = form_->RamkaOkna(b)->geometry();
  EXPECT_EQ(ra.width(), form_->MdiArea()->viewport()->width());
  EXPECT_EQ(ra.width(), rb.width());
  EXPECT_FALSE(ra.intersects(rb));
  form_->PionowoClick();
  const QRect va = form_->RamkaOkna(a)->geometry(), vb = form_->RamkaOkna(b)->geometry();
  EXPECT_EQ(va.height(), form_->MdiArea()->viewport()->height());
  EXPECT_FALSE(va.intersects(vb));
  form_->KaskadowoClick();
  EXPECT_NE(form_->RamkaOkna(a)->pos(), form_->RamkaOkna(b)->pos());
  // Cascaded windows keep their design size, within the window area.
  const QSize oczek = form_->RozmiarOknaMapy().boundedTo(form_->MdiArea()->viewport()->size());
  for (QWidget* w : {a, b}) EXPECT_EQ(form_->RamkaOkna(w)->size(), oczek);
  EXPECT_EQ(form_->RamkaOkna(b)->pos() - form_->RamkaOkna(a)->pos(),
            QPoint(form_->RamkaOkna(b)->pos().x() - form_->RamkaOkna(a)->pos().x(),
                   form_->RamkaOkna(b)->pos().x() - form_->RamkaOkna(a)->pos().x()));
}

TEST_F(MainWindowTest, MissingLanguageFileOrDataDirectoryGivesOneMessageNamingIt) {
  fs::remove(katalog_ / "DATA" / "language.lng");
  EXPECT_FALSE(form_->FormShow());
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].first, TRodzajKomunikatu::Blad);
  EXPECT_TRUE(komunikaty_[0].second.contains("language.lng")) << komunikaty_[0].second.toStdString();
  EXPECT_FALSE(form_->DlgLogo()->isVisible());  // the rest of the start-up is skipped
  // Only what works without the data stays offered: no scenario can be opened.
  EXPECT_TRUE(form_->StartNieudany());
  for (const char* a : {"Otworz", "TBOpen", "Parametry1", "Nakladki"}) EXPECT_FALSE(form_->Akcja(a)->isEnabled()) << a;
  for (const char* a : {"Wyjscie", "Oprogramie1", "Zapiszekrannadysk1"}) EXPECT_TRUE(form_->Akcja(a)->isEnabled()) << a;

  komunikaty_.clear();
  form_.reset();
  form_ = std::make_unique<TForm1>();
  fs::remove_all(katalog_ / "DATA");
  EXPECT_FALSE(form_->FormShow());
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_TRUE(komunikaty_[0].second.contains(Q((katalog_ / "DATA").string()))) << komunikaty_[0].second.toStdString();
}

TEST_F(MainWindowTest, ProblemsOfTheStartUpReadsAreShownAndTheWindowStays) {
  std::vector<std::string> kolejnosc;
  form_->Moduly().WypelnijParametry = [&] { kolejnosc.push_back("parametry"); };
  form_->Moduly().WczytajDaneReferencyjne = [&] {
    kolejnosc.push_back("dane");
    return std::vector<std::string>{"Brak pliku „DATA/COUNTRY.DBF”."};
  };
  EXPECT_TRUE(form_->FormShow());
  EXPECT_EQ(kolejnosc, (std::vector<std::string>{"parametry", "dane"}));
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].first, TRodzajKomunikatu::Blad);
  EXPECT_TRUE(komunikaty_[0].second.contains("COUNTRY.DBF"));
}

TEST_F(MainWindowTest, TooManyTextsWarnAndTheStartGoesOn) {
  std::string plik;
  for (int i = 0; i < MaksTekstow + 1; ++i) plik += "T;\r\n";
  ZapiszJezyk(plik);
  EXPECT_TRUE(form_->FormShow());
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].first, TRodzajKomunikatu::Ostrzezenie);
  EXPECT_TRUE(komunikaty_[0].second.contains("language.lng"));
  EXPECT_EQ(form_->findChild<QLabel*>("LabelGrid")->text(), "T");
}

// A line lost from the language file shifts every caption below it (the
// "Plik" menu would take another text): the start-up says so, naming the
// file and the line, and goes on.
TEST_F(MainWindowTest, ALostLineOfTheLanguageFileIsReportedAtStartUp) {
  std::string zrodlo = ZrodloJezyka();
  const size_t i = zrodlo.find(";72:");
  ASSERT_NE(i, std::string::npos);
  const size_t poczatek = zrodlo.rfind('\n', i) + 1;
  zrodlo.erase(poczatek, zrodlo.find('\n', i) + 1 - poczatek);
  ZapiszJezyk(KodujPlikJezyka(zrodlo));
  EXPECT_TRUE(form_->FormShow());
  ASSERT_GE(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].first, TRodzajKomunikatu::Ostrzezenie);
  EXPECT_TRUE(komunikaty_[0].second.contains("language.lng”, wiersz ")) << komunikaty_[0].second.toStdString();
  EXPECT_TRUE(komunikaty_[0].second.contains("to tekst 72, a jego uwaga podaje numer 73"))
      << komunikaty_[0].second.toStdString();
}

TEST_F(MainWindowTest, AFileOfCommentsEmptiesTheNumberedCaptions) {
  ZapiszJezyk("# only a comment\r\n");
  EXPECT_TRUE(form_->FormShow());
  EXPECT_EQ(form_->findChild<QLabel*>("LabelGrid")->text(), "");
  EXPECT_EQ(form_->Akcja("TBZoom")->toolTip(), "");
  EXPECT_EQ(form_->Akcja("Otworz")->text(), "");
  EXPECT_EQ(form_->findChild<QMenu*>("E1")->title(), "&Ekran");  // not from the file
}

TEST_F(MainWindowTest, BusyIndicatorMovesAfterHundredTicksAndOncePerSecond) {
  Uruchom();
  int sekunda = 0;
  form_->WskaznikObliczen().Zegar = [&] { return sekunda; };
  const QString poczatek = form_->LabelObliczenia()->text();
  tervo::StartObliczen();
  EXPECT_FALSE(form_->PanelObliczenia()->isHidden());
  EXPECT_EQ(form_->windowTitle(), "TERVO-DAL [obliczenia]");
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  for (int i = 0; i < 100; ++i) {
    sekunda = (sekunda + 1) % 60;
    tervo::KrokObliczen();
  }
  EXPECT_EQ(form_->LabelObliczenia()->text(), poczatek);
  const int teraz = sekunda;
  tervo::KrokObliczen();  // tick 101, a second other than the start's: it moves
  QString poRuchu = form_->LabelObliczenia()->text();
  EXPECT_EQ(poRuchu, poczatek.mid(1) + poczatek.left(1));
  for (int i = 0; i < 500; ++i) tervo::KrokObliczen();  // the clock stands still
  EXPECT_EQ(form_->LabelObliczenia()->text(), poRuchu);
  sekunda = teraz + 1;
  tervo::KrokObliczen();
  EXPECT_NE(form_->LabelObliczenia()->text(), poRuchu);
  tervo::KoniecObliczen();
  EXPECT_TRUE(form_->PanelObliczenia()->isHidden());
  EXPECT_EQ(form_->windowTitle(), "TERVO-DAL");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // Ticks outside a bracketed calculation leave the cursor alone.
  for (int i = 0; i < 300; ++i) {
    sekunda = (sekunda + 1) % 60;
    tervo::KrokObliczen();
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, BusyIndicatorTicksInBulkAsOneByOne) {
  Uruchom();
  int sekunda = 0;
  form_->WskaznikObliczen().Zegar = [&] { return sekunda; };
  const QString poczatek = form_->LabelObliczenia()->text();
  auto obrocony = [](const QString& t, int razy) { return t.mid(razy) + t.left(razy); };
  tervo::StartObliczen();
  sekunda = 1;
  tervo::KrokiObliczen(100);  // the first hundred never move it
  EXPECT_EQ(form_->LabelObliczenia()->text(), poczatek);
  tervo::KrokiObliczen(1);  // tick 101 in another second
  EXPECT_EQ(form_->LabelObliczenia()->text(), obrocony(poczatek, 1));
  tervo::KrokiObliczen(500);  // the same second
  EXPECT_EQ(form_->LabelObliczenia()->text(), obrocony(poczatek, 1));
  sekunda = 2;
  // 400,000 records at once: the second changes once, the label moves once,
  // and the counter waits for the next second as after single ticks.
  tervo::KrokiObliczen(400000);
  EXPECT_EQ(form_->LabelObliczenia()->text(), obrocony(poczatek, 2));
  EXPECT_TRUE(form_->WskaznikObliczen().Licznik().CzekaNaZegar());
  tervo::KoniecObliczen();
}

TEST_F(MainWindowTest, MapLoadingStrip) {
  Uruchom();
  form_->PasekWczytywania().start("Import mapy", 10);
  EXPECT_FALSE(form_->PanelWczytywanieMapy()->isHidden());
  EXPECT_EQ(form_->LabelProcOfMDLRead()->text(), "Import mapy");
  EXPECT_EQ(form_->ProgressBar1()->maximum(), 10);
  EXPECT_EQ(form_->ProgressBar1()->value(), 1);
  for (int i = 0; i < 20; ++i) form_->PasekWczytywania().krok();
  EXPECT_EQ(form_->ProgressBar1()->value(), 10);
  form_->PasekWczytywania().koniec();
  EXPECT_TRUE(form_->PanelWczytywanieMapy()->isHidden());
}

TEST_F(MainWindowTest, SplashClosesItselfAtTheFifthTick) {
  ASSERT_TRUE(form_->FormShow());
  TDlgLogo* logo = form_->DlgLogo();
  EXPECT_TRUE(logo->isVisible());
  EXPECT_EQ(logo->size(), QSize(410, 311));
  EXPECT_TRUE(logo->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(logo->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(logo->findChild<QLabel*>("Label1")->text(), Q(Tekst(117)));
  EXPECT_EQ(logo->findChild<QLabel*>("Label6")->text(), Q(Tekst(123)));
  EXPECT_EQ(logo->findChild<QLabel*>("Label8")->text(), "");
  EXPECT_EQ(logo->findChild<QLabel*>("LabelVersion1")->text(), "Wersja 3.1");
  EXPECT_EQ(logo->LabelTervoAddName()->text(), "DAL");
  EXPECT_TRUE(logo->LabelTervoAddName()->isVisible());
  EXPECT_EQ(logo->Timer1()->interval(), 1000);
  logo->Timer1()->stop();  // the ticks are driven by hand here
  for (int i = 1; i <= 4; ++i) {
    logo->Timer1Timer();
    EXPECT_TRUE(logo->isVisible()) << i;
  }
  logo->Timer1Timer();
  EXPECT_FALSE(logo->isVisible());
  EXPECT_EQ(logo->LicznikTykniec(), 5);
  EXPECT_FALSE(logo->Timer1()->isActive());
}

TEST_F(MainWindowTest, SplashLabelsAtTheirPlacesInTheirFonts) {
  Uruchom();
  TDlgLogo* logo = form_->DlgLogo();
  struct P {
    const char* nazwa;
    int x, y, px;
    bool bold, italic;
    QColor kolor;
  };
  const QColor szary(128, 128, 128), purpurowy(128, 0, 128), granat(0, 0, 128), morski(0, 128, 128);
  const P przypadki[] = {
      {"Label1", 16, 12, 15, true, false, szary},           {"Label2", 16, 28, 15, true, false, szary},
      {"Label3", 16, 44, 15, true, false, szary},           {"Label4", 16, 188, 11, true, false, szary},
      {"Label5", 16, 200, 11, true, false, szary},          {"Label6", 16, 212, 11, true, false, szary},
      {"Label7", 16, 224, 11, true, false, szary},          {"Label8", 16, 236, 11, true, false, szary},
      {"Label9", 16, 260, 12, true, false, purpurowy},      {"Label10", 16, 276, 12, true, false, purpurowy},
      {"Label11", 215, 150, 11, true, true, Qt::white},     {"LabelVersion2", 214, 122, 21, true, true, granat},
      {"LabelVersion1", 213, 120, 21, true, true, Qt::white}, {"LabelTervoAddName", 146, 80, 27, true, false, morski},
  };
  for (const P& p : przypadki) {
    auto* l = logo->findChild<QLabel*>(p.nazwa);
    ASSERT_NE(l, nullptr) << p.nazwa;
    EXPECT_EQ(l->pos(), QPoint(p.x, p.y)) << p.nazwa;
    EXPECT_EQ(l->font().pixelSize(), p.px) << p.nazwa;
    EXPECT_EQ(l->font().bold(), p.bold) << p.nazwa;
    EXPECT_EQ(l->font().italic(), p.italic) << p.nazwa;
    EXPECT_EQ(l->palette().color(QPalette::WindowText), p.kolor) << p.nazwa;
  }
  auto* obraz = logo->findChild<QLabel*>("Image1");
  EXPECT_EQ(obraz->geometry(), QRect(5, 5, 400, 300));  // centred in 410 x 311
}

TEST_F(MainWindowTest, AboutWindowClosesOnAClickButNotOnLabel11) {
  Uruchom();
  TDlgLogo* logo = form_->DlgLogo();
  logo->show();
  auto klik = [](QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  klik(logo->findChild<QLabel*>("Label11"));
  EXPECT_TRUE(logo->isVisible());
  klik(logo->findChild<QLabel*>("LabelVersion1"));
  EXPECT_FALSE(logo->isVisible());
  logo->show();
  klik(logo->findChild<QLabel*>("Image1"));
  EXPECT_FALSE(logo->isVisible());
}

TEST_F(MainWindowTest, ScenarioDescriptionWindow) {
  Uruchom();
  TDlgWybSce* d = form_->DlgWybSce();
  d->Wypelnij("PL_2010", "2026-12-21", "Jan Kowalski", "Opis\nw dwóch wierszach");
  QTimer::singleShot(0, d, [d] { d->accept(); });
  d->exec();
  EXPECT_EQ(d->windowTitle(), Q(Tekst(100)));
  EXPECT_EQ(d->findChild<QLabel*>("Label4")->text(), Q(Tekst(90)));
  EXPECT_EQ(d->NazwaSce()->text(), "PL_2010");
  EXPECT_EQ(d->LabelData()->text(), "2026-12-21");
  EXPECT_EQ(d->Edit2()->text(), "Jan Kowalski");
  EXPECT_EQ(d->Memo1()->toPlainText(), "Opis\nw dwóch wierszach");
  EXPECT_TRUE(d->NazwaSce()->isReadOnly() && d->Edit2()->isReadOnly() && d->Memo1()->isReadOnly());
  EXPECT_EQ(d->size(), QSize(291, 349));
}

TEST_F(MainWindowTest, ScreenCaptureAddsAWhiteBandOf83PixelsWithTheLogo) {
  Uruchom();
  form_->show();
  form_->resize(1024, 768);
  QCoreApplication::processEvents();
  // The main window's size is its outer size, frame included.
  form_->resize(QSize(1024, 768) - (form_->frameGeometry().size() - form_->size()));
  QCoreApplication::processEvents();
  ASSERT_EQ(form_->frameGeometry().size(), QSize(1024, 768));
  const QImage obraz = form_->ZrzutEkranu();
  ASSERT_EQ(obraz.size(), QSize(1024, 851));
  EXPECT_EQ(obraz.pixelColor(1000, 5), QColor(Qt::white));
  EXPECT_EQ(obraz.pixelColor(5, 80), QColor(Qt::white));
  EXPECT_EQ(obraz.pixelColor(80, 40), QColor(Qt::white));
  EXPECT_NE(obraz.pixelColor(42, 42), QColor(Qt::white));  // the logo at (10, 10), 65 x 65
  // Some dark text pixels of the identification lines right of x = 90.
  int ciemne = 0;
  for (int y = 10; y < 75; ++y)
    for (int x = 90; x < 400; ++x) ciemne += obraz.pixelColor(x, y).lightness() < 100;
  EXPECT_GT(ciemne, 50);

  const fs::path inny = katalog_ / "zrzuty";
  fs::create_directories(inny);
  // Each file holds the format its name says.
  for (const auto& [nazwa, format] : {std::pair{"ekran.bmp", "bmp"}, std::pair{"ekran.png", "png"},
                                      std::pair{"ekran.jpg", "jpeg"}, std::pair{"ekran.JPEG", "jpeg"}}) {
    const QString plik = Q((inny / nazwa).string());
    ASSERT_TRUE(form_->ZapiszZrzut(obraz, plik)) << nazwa;
    QImageReader czytnik(plik);
    czytnik.setDecideFormatFromContent(true);
    EXPECT_EQ(czytnik.format(), format) << nazwa;
    EXPECT_EQ(czytnik.size(), QSize(1024, 851)) << nazwa;
  }
  EXPECT_EQ(fs::directory_entry(inny).exists() ? std::distance(fs::directory_iterator(inny), {}) : 0, 4)
      << "no temporary file is left";
  QString blad;
  EXPECT_FALSE(form_->ZapiszZrzut(obraz, Q((katalog_ / "brak" / "x.bmp").string()), &blad));
  EXPECT_NE(blad.toStdString().find("x.bmp"), std::string::npos) << blad.toStdString();
  EXPECT_FALSE(form_->ZapiszZrzut(obraz, Q((inny / "ekran.xyz").string()), &blad));
  EXPECT_NE(blad.toStdString().find("ekran.xyz"), std::string::npos) << blad.toStdString();

  form_->Kopiujekrandoschowka1Click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(1024, 851));
}

TEST_F(MainWindowTest, SavingAScreenCaptureElsewhereKeepsTheDataFound) {
  Uruchom();
  form_->show();
  const fs::path inny = katalog_ / "zrzuty";
  fs::create_directories(inny);
  QDir::setCurrent(Q(inny.string()));
  // The capture lets the window repaint before the dialog opens: the answer
  // waits for the dialog.
  std::function<void()> odpowiedz = [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dlg == nullptr) {
      QTimer::singleShot(10, odpowiedz);
      return;
    }
    // PNG, BMP and JPEG on offer; a name without an extension takes the
    // chosen filter's, and the file holds that format.
    EXPECT_EQ(dlg->nameFilters().size(), 3);
    EXPECT_EQ(dlg->defaultSuffix(), "png");
    dlg->selectNameFilter(dlg->nameFilters().at(2));
    emit dlg->filterSelected(dlg->nameFilters().at(2));
    EXPECT_EQ(dlg->defaultSuffix(), "jpg");
    dlg->selectFile(Q((inny / "ekran").string()));
    QMetaObject::invokeMethod(dlg, "accept");
  };
  QTimer::singleShot(0, odpowiedz);
  form_->Zapiszekrannadysk1Click();
  ASSERT_TRUE(fs::exists(inny / "ekran.jpg"));
  QImageReader czytnik(Q((inny / "ekran.jpg").string()));
  czytnik.setDecideFormatFromContent(true);
  EXPECT_EQ(czytnik.format(), "jpeg");
  // The next dialog starts in that folder with a proposed name.
  std::function<void()> drugi = [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dlg == nullptr) {
      QTimer::singleShot(10, drugi);
      return;
    }
    EXPECT_EQ(fs::canonical(dlg->directory().absolutePath().toStdString()), fs::canonical(inny));
    EXPECT_FALSE(dlg->selectedFiles().isEmpty());
    dlg->reject();
  };
  QTimer::singleShot(0, drugi);
  form_->Zapiszekrannadysk1Click();
  EXPECT_EQ(fs::canonical(QDir::currentPath().toStdString()), fs::canonical(katalog_));
  EXPECT_TRUE(fs::exists(fs::path("DATA") / "language.lng"));
}

}  // namespace
}  // namespace tervo::ui
