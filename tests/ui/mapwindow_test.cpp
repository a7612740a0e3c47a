// The map window as a user sees it, on the delivered data set: opened
// through the scenario dialog, its panels, frames, legend and the controls of
// its left column after each switch.
#include <QAction>
#include <QFontMetrics>
#include <QPainter>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "mainwindow_app.h"
#include "program_testowy.h"
#include "maps/katalog.h"
#include "maps/widok.h"
#include "mapwindow/legend.h"
#include "mapwindow/ui/form_stat.h"
#include "mainwindow/ui/okna_programu.h"
#include "mapwindow/ui/legenda_obraz.h"
#include "mapwindow/ui/quadro.h"
#include "vsd/ui/form_vsd.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "scenarios/ui/dlg_scenariusz.h"
#include "shell/jezyki.h"
#include "shell/okna_map.h"
#include "shell/ui/dlg_logo.h"
#include "shell/ui/dlg_wybsce.h"
#include "mainwindow/ui/form1.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

const fs::path KatalogProgramu = TERVO_BIN_DIR;
constexpr const char* Scenariusz = "GMINY_2000";

bool JestZbiorDanych() {
  return fs::exists(KatalogProgramu / "DATA" / "EMEP_50.MDL") &&
         fs::exists(KatalogProgramu / "SCE" / "PL" / (std::string(Scenariusz) + ".SCE"));
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

int32_t KolorPiksela(const QImage& obraz, int x, int y) {
  const QRgb c = obraz.pixel(x, y);
  return int32_t(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}

std::set<int32_t> KoloryObrazu(const QImage& obraz) {
  std::set<int32_t> k;
  for (int y = 0; y < obraz.height(); y += 2)
    for (int x = 0; x < obraz.width(); x += 2) k.insert(KolorPiksela(obraz, x, y));
  return k;
}

// One main window with the installed map windows for the whole suite: the
// reference data are read once, as at the program's start.
class MapWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!JestZbiorDanych()) return;
    form_ = test::UruchomProgram(KatalogProgramu, okna_,
                                 [](TRodzajKomunikatu r, const QString& t) { komunikaty().push_back({r, t}); });
    // The program installs its own browser; the test records the calls instead.
    TQuadro::PokazPrzegladarke() = [](TQuadro& q, bool b) { przegladarka().push_back({&q, b}); };
  }
  static void TearDownTestSuite() { test::ZakonczProgram(form_); }
  void SetUp() override {
    if (!JestZbiorDanych())
      GTEST_SKIP() << "Brak zbioru danych w " << KatalogProgramu << " (cel 'dataset' kompilacji)";
    komunikaty().clear();
    przegladarka().clear();
  }
  void TearDown() override {
    if (form_ != nullptr) test::ZamknijOknaMap(*form_);
  }

  static std::vector<std::pair<TQuadro*, bool>>& przegladarka() {
    static std::vector<std::pair<TQuadro*, bool>> p;
    return p;
  }
  static std::vector<std::pair<TRodzajKomunikatu, QString>>& komunikaty() {
    static std::vector<std::pair<TRodzajKomunikatu, QString>> k;
    return k;
  }

  TQuadro* Otworz(const QString& nazwa = QString::fromLatin1(Scenariusz)) {
    return test::OtworzScenariusz(*form_, okna_.DlgScenariusz, nazwa);
  }
  static void Narysuj(TQuadro* q) { test::Narysuj(q); }

  static std::array<int, 4> Mapy(TQuadro* q) {
    const auto& c = q->Model().MapyCwiartek;
    return {c[1], c[2], c[3], c[4]};
  }
  static QToolButton* Przycisk(TQuadro* q, const char* nazwa) {
    auto* b = q->findChild<QToolButton*>(QString::fromLatin1(nazwa));
    EXPECT_NE(b, nullptr) << nazwa;
    return b;
  }
  static void Kliknij(TQuadro* q, const char* nazwa) {
    QToolButton* b = Przycisk(q, nazwa);
    ASSERT_TRUE(b->isEnabled() && b->isVisibleTo(q)) << nazwa;
    QTest::mouseClick(b, Qt::LeftButton);
    Narysuj(q);
  }
  static QGroupBox* GroupBox(TQuadro* q, int n) {
    return q->findChild<QGroupBox*>(QStringLiteral("GroupBox%1").arg(n));
  }
  static QComboBox* Combo(TQuadro* q, const char* nazwa) {
    return q->findChild<QComboBox*>(QString::fromLatin1(nazwa));
  }
  static void Wybierz(TQuadro* q, const char* combo, int indeks) {
    QComboBox* c = Combo(q, combo);
    ASSERT_TRUE(c->isEnabled()) << combo;
    c->setCurrentIndex(indeks);
    emit c->activated(indeks);
    Narysuj(q);
  }
  // The picture of a panel as painted on screen (map and frame).
  static QImage Ekran(TQuadro* q, int n) { return q->PaintBox(n)->grab().toImage(); }

  static TForm1* form_;
  static TOknaProgramu okna_;
};

TForm1* MapWindowTest::form_ = nullptr;
TOknaProgramu MapWindowTest::okna_;

TEST_F(MapWindowTest, OpensThroughTheDialogWithFourColouredPanels) {
  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(komunikaty().empty()) << (komunikaty().empty() ? "" : komunikaty()[0].second.toStdString());
  QMdiSubWindow* ramka = form_->RamkaOkna(q);
  ASSERT_NE(ramka, nullptr);
  const TRecSce& sce = q->Doc().ScenariuszOkna;
  EXPECT_EQ(ramka->windowTitle(), Q(TytulOknaMapy(1, Scenariusz, sce.OpisSce)));
  EXPECT_TRUE(ramka->windowTitle().startsWith(QStringLiteral("[1] GMINY_2000")));
  EXPECT_EQ(form_->AktualnyQuadro(), q);
  EXPECT_EQ(q->NrOkna(), 1);

  EXPECT_EQ(Mapy(q), (std::array<int, 4>{21, 5, 26, 30}));
  EXPECT_EQ(GroupBox(q, 1)->title(), Q(Tekst(18)));
  EXPECT_EQ(GroupBox(q, 2)->title(), Q(Tekst(7)));
  EXPECT_EQ(GroupBox(q, 3)->title(), Q(Tekst(220)));
  // Panel 4 shows the same substance per unit: its caption names the division.
  EXPECT_EQ(GroupBox(q, 4)->title(), Q(Tekst(220)) + QStringLiteral(" — gminy"));
  EXPECT_EQ(q->findChild<QStackedWidget*>("PageControl1")->currentIndex(), 0);
  EXPECT_TRUE(Przycisk(q, "SBEmisja")->isChecked());
  EXPECT_TRUE(Przycisk(q, "SpeedButtonEuropa")->isChecked());
  EXPECT_TRUE(Przycisk(q, "SpeedButtonEU_PL")->isChecked());
  EXPECT_TRUE(Przycisk(q, "SpeedButtonES_prg3")->isChecked());
  EXPECT_FALSE(Przycisk(q, "SpeedButtonEP1_prg3")->isEnabled());
  EXPECT_FALSE(Przycisk(q, "SpeedButtonSP1_prg3")->isEnabled());
  EXPECT_EQ(Combo(q, "ComboBoxAgregacja")->currentText(), QStringLiteral("Gminy"));
  EXPECT_EQ(Combo(q, "ComboBox2")->currentText(), QStringLiteral("[BRAK]"));
  EXPECT_FALSE(Combo(q, "ComboBox1")->isEnabled());
  EXPECT_TRUE(Przycisk(q, "SBBaza")->isEnabled());
  // The numbered texts of the window: every control of the map window and of
  // the statistics window takes its text (the emission editor is another window).
  const QStringList brak = TekstyQuadro(q, [](std::string_view k) -> QWidget* {
    return k == "TFormStat" ? okna_.FormStat : nullptr;
  });
  for (const QString& b : brak) EXPECT_TRUE(b.startsWith(QStringLiteral("TFormSelectAdm/"))) << b.toStdString();
  EXPECT_EQ(Przycisk(q, "SBLadunek")->text(), Q(Tekst(234)));
  EXPECT_EQ(Przycisk(q, "SpeedButtonEU_PL")->text(), Q(Tekst(64)));

  // The red frame on panel 1, white on the others.
  for (int n = 1; n <= 4; ++n) {
    const QImage e = Ekran(q, n);
    ASSERT_FALSE(e.isNull());
    EXPECT_EQ(KolorPiksela(e, 1, e.height() / 2), n == 1 ? tervo::clRed : tervo::clWhite) << n;
  }
  // Every panel shows its map in the colours of its legend.
  for (int n = 1; n <= 4; ++n) {
    const int m = q->Model().MapyCwiartek[size_t(n)];
    const TModKolorVar& leg = q->Doc().Mapy[size_t(m)].Legenda;
    const std::set<int32_t> kolory = KoloryObrazu(q->PaintBox(n)->Obraz());
    int uzyte = 0;
    for (int i = 1; i <= leg.Ilosc; ++i)
      if (leg.Zakresy[size_t(i)].Licznik > 0 && kolory.count(leg.Zakresy[size_t(i)].Kolor)) ++uzyte;
    EXPECT_GE(uzyte, 1) << "panel " << n << " map " << m;
  }
}

TEST_F(MapWindowTest, LegendPictureOfTheSelectedPanel) {
  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  auto sprawdz = [&](int mapa) {
    const QImage obraz = q->ObrazLegendy();
    ASSERT_FALSE(obraz.isNull());
    const TModKolorVar& leg = q->Doc().Mapy[size_t(mapa)].Legenda;
    const TWymiaryLegendy w = WymiaryLegendy(obraz.width());
    ASSERT_GT(leg.Ilosc, 0);
    for (int i = 1; i <= leg.Ilosc; ++i) {
      const int y = (i - 1) * w.C + w.B + w.A / 2;
      EXPECT_EQ(KolorPiksela(obraz, w.E + w.A / 2, y), leg.Zakresy[size_t(i)].Kolor) << "map " << mapa << " range " << i;
    }
    // The label column holds text (dark pixels) beside each box.
    bool tekst = false;
    for (int x = w.D + w.A + w.E; x < w.D + w.A + w.E + 40 && !tekst; ++x)
      if (qGray(obraz.pixel(x, w.B + w.A / 2)) < 100) tekst = true;
    EXPECT_TRUE(tekst) << mapa;
  };
  sprawdz(21);
  EXPECT_EQ(EtykietyLegendy(q->Doc().Mapy[21].Legenda, false, true).front(), "0 - 100");
  QTest::mouseClick(q->PaintBox(2), Qt::LeftButton);
  Narysuj(q);
  EXPECT_EQ(q->Model().WybranaCwiartka, 2);
  EXPECT_EQ(q->findChild<QStackedWidget*>("PageControl1")->currentIndex(), 1);
  EXPECT_TRUE(Przycisk(q, "SBDepozycja")->isChecked());
  EXPECT_EQ(KolorPiksela(Ekran(q, 2), 1, 20), tervo::clRed);
  EXPECT_EQ(KolorPiksela(Ekran(q, 1), 1, 20), tervo::clWhite);
  sprawdz(5);
  // A municipality scenario: SBBaza opens the emission editor on map 5.
  EXPECT_TRUE(Przycisk(q, "SBBaza")->isEnabled());

  // "Przywróć standardowe parametry legendy": the default legend again, the
  // map recoloured.
  TModKolorVar& leg5 = q->Doc().Mapy[5].Legenda;
  const int32_t domyslny = leg5.Zakresy[1].Kolor;
  leg5.Zakresy[1].Kolor = RGB(1, 2, 3);
  Kliknij(q, "SpeedButtonSetDefaultLegend");
  EXPECT_EQ(leg5.Zakresy[1].Kolor, domyslny);
  sprawdz(5);

  // The table button on the European emission map shows and hides the browser.
  QTest::mouseClick(q->PaintBox(1), Qt::LeftButton);
  Narysuj(q);
  // Activation of the window handed its (hidden) browser state over first.
  ASSERT_FALSE(przegladarka().empty());
  EXPECT_EQ(przegladarka().back(), std::make_pair(q, false));
  przegladarka().clear();
  Kliknij(q, "SBBaza");
  EXPECT_TRUE(Przycisk(q, "SBBaza")->isChecked());
  ASSERT_EQ(przegladarka().size(), 1u);
  EXPECT_EQ(przegladarka().back(), std::make_pair(q, true));
  // In a municipality scenario the deposition map's button opens the emission editor.
  QTest::mouseClick(q->PaintBox(2), Qt::LeftButton);
  Narysuj(q);
  EXPECT_EQ(przegladarka().back(), std::make_pair(q, false));
  EXPECT_FALSE(Przycisk(q, "SBBaza")->isChecked());
}

TEST_F(MapWindowTest, LinkedPollutantRowsRepaintFourPanels) {
  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  const QImage przed = q->PaintBox(2)->Obraz();
  struct Przypadek {
    const char* przycisk;
    std::array<int, 4> mapy;
    int polutant;
  };
  const Przypadek przypadki[] = {
      {"SpeedButtonEN1_prg3", {22, 6, 27, 31}, 1},
      {"SpeedButtonSN2_ADM_prg3", {23, 7, 28, 32}, 2},
      {"SpeedButtonDN1_prg3", {22, 6, 27, 31}, 1},
      {"SpeedButtonSN2_prg3", {23, 7, 28, 32}, 2},
      {"SpeedButtonSN1_ADM_prg3", {22, 6, 27, 31}, 1},
      {"SpeedButtonSS_prg3", {21, 5, 26, 30}, 0},
      {"SpeedButtonSN1_prg3", {22, 6, 27, 31}, 1},
      {"SpeedButtonDS_prg3", {21, 5, 26, 30}, 0},
  };
  for (const Przypadek& p : przypadki) {
    // The row's page first, as a user gets there.
    const std::string nazwa = p.przycisk;
    const char* rodzaj = nazwa.find("_ADM_") != std::string::npos ? "SBPrzekroczenie"
                         : nazwa.find("SpeedButtonD") == 0       ? "SBDepozycja"
                         : nazwa.find("SpeedButtonS") == 0       ? "SBLadunek"
                                                                 : "SBEmisja";
    Kliknij(q, rodzaj);
    Kliknij(q, p.przycisk);
    EXPECT_EQ(Mapy(q), p.mapy) << p.przycisk;
    for (const auto* rzad : {&TModelOkna::RzadEmisji, &TModelOkna::RzadDepozycji, &TModelOkna::RzadStezen,
                             &TModelOkna::RzadStezenAdm})
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Przycisk(q, (*rzad)[size_t(i)])->isChecked(), i == p.polutant) << p.przycisk << " " << (*rzad)[size_t(i)];
    EXPECT_EQ(GroupBox(q, 2)->title(), Q(q->Doc().Mapy[size_t(p.mapy[1])].TytulMapy));
  }
  Kliknij(q, "SBDepozycja");
  Kliknij(q, "SpeedButtonDN1_prg3");
  EXPECT_NE(q->PaintBox(2)->Obraz(), przed);  // N deposition is not S deposition
}

TEST_F(MapWindowTest, DetailViewAndSinglePanel) {
  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  // Detail of panel 3: the four concentrations, panel 1 selected.
  QTest::mouseClick(q->PaintBox(3), Qt::LeftButton);
  Narysuj(q);
  Kliknij(q, "SpeedButton4X");
  EXPECT_EQ(Mapy(q), (std::array<int, 4>{26, 27, 28, 29}));
  EXPECT_EQ(q->Model().WybranaCwiartka, 1);
  EXPECT_TRUE(Przycisk(q, "SpeedButton4X")->isChecked());
  // PM10 concentration has no data: its panel says so instead of a blank.
  EXPECT_TRUE(q->PaintBox(4)->isVisibleTo(q));
  EXPECT_EQ(q->Doc().UwagaBrakuDanych(29), "Brak danych.");
  // Frames of the detail view: blue inside white on the others.
  EXPECT_EQ(KolorPiksela(Ekran(q, 2), 0, 40), tervo::clBlue);
  Kliknij(q, "SpeedButton4X");
  EXPECT_EQ(Mapy(q), (std::array<int, 4>{21, 5, 26, 30}));
  EXPECT_EQ(q->Model().WybranaCwiartka, 3);
  EXPECT_EQ(KolorPiksela(Ekran(q, 3), 1, 20), tervo::clRed);

  // Emission detail: three panels, panel 4 hidden.
  QTest::mouseClick(q->PaintBox(1), Qt::LeftButton);
  Narysuj(q);
  Kliknij(q, "SpeedButton4X");
  EXPECT_EQ(Mapy(q), (std::array<int, 4>{21, 22, 23, 0}));
  EXPECT_FALSE(q->PaintBox(4)->isVisibleTo(q));
  EXPECT_TRUE(GroupBox(q, 4)->title().isEmpty());
  Kliknij(q, "SpeedButton4X");

  // One panel fills the map area less 2 pixels on each side.
  QTest::mouseClick(q->PaintBox(2), Qt::LeftButton);
  Narysuj(q);
  Kliknij(q, "SpeedButton1X");
  const QWidget* panel2 = q->findChild<QWidget*>("Panel2");
  EXPECT_TRUE(GroupBox(q, 2)->isVisibleTo(q));
  EXPECT_EQ(GroupBox(q, 2)->geometry(), QRect(2, 2, panel2->width() - 4, panel2->height() - 4));
  for (int n : {1, 3, 4}) EXPECT_FALSE(GroupBox(q, n)->isVisibleTo(q)) << n;
  for (const char* b : {"SBEmisja", "SBDepozycja", "SBLadunek", "SBPrzekroczenie", "SpeedButton4X"})
    EXPECT_FALSE(Przycisk(q, b)->isEnabled()) << b;
  EXPECT_TRUE(Przycisk(q, "SpeedButton1X")->isChecked());
  Kliknij(q, "SpeedButton1X");
  const int w = panel2->width() / 2, h = panel2->height() / 2;
  EXPECT_EQ(GroupBox(q, 4)->geometry(), QRect(w + 3, h + 3, w - 4, h - 3));
  EXPECT_TRUE(Przycisk(q, "SBEmisja")->isEnabled());

  // A map area of 801 x 601 pixels.
  q->findChild<QWidget*>("Panel2")->resize(801, 601);
  QApplication::processEvents();
  const QRect oczekiwane[4] = {{2, 2, 396, 297}, {403, 2, 396, 297}, {2, 303, 396, 297}, {403, 303, 396, 297}};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(GroupBox(q, n)->geometry(), oczekiwane[n - 1]) << n;
}

TEST_F(MapWindowTest, EmissionAreaDepositionRangeAndUnit) {
  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  Kliknij(q, "SpeedButtonPolska");
  EXPECT_EQ(q->Model().MapyCwiartek[1], 1);
  EXPECT_EQ(GroupBox(q, 1)->title(), Q(Tekst(4)));
  EXPECT_TRUE(Przycisk(q, "SBBaza")->isEnabled());  // the emission editor
  Kliknij(q, "SpeedButtonEuropa");
  EXPECT_EQ(q->Model().MapyCwiartek[1], 21);

  Kliknij(q, "SBDepozycja");
  const QImage euPl = q->PaintBox(2)->Obraz();
  const double suma = [&] {
    double s = 0;
    for (double v : *q->Doc().Mapy[5].Wartosci(q->Doc().Mapy[5].ZnajdzWarstwe("DATA\\EMEP_50")))
      if (v > 0) s += v;
    return s;
  }();
  Kliknij(q, "SpeedButtonPLONLY");
  EXPECT_EQ(q->Doc().ZakresDepozycji, 0);
  EXPECT_TRUE(Przycisk(q, "SpeedButtonPLONLY")->isChecked());
  EXPECT_FALSE(Przycisk(q, "SpeedButtonEU_PL")->isChecked());
  double krajowa = 0;
  for (double v : *q->Doc().Mapy[5].Wartosci(q->Doc().Mapy[5].ZnajdzWarstwe("DATA\\EMEP_50")))
    if (v > 0) krajowa += v;
  EXPECT_LT(krajowa, suma);
  EXPECT_NE(q->PaintBox(2)->Obraz(), euPl);
  Kliknij(q, "SpeedButtonEU_PL");
  EXPECT_EQ(q->Doc().ZakresDepozycji, 1);

  // The unit menu works in the deposition detail.
  EXPECT_FALSE(Przycisk(q, "SBJednostki")->isEnabled());
  Kliknij(q, "SpeedButton4X");
  ASSERT_TRUE(Przycisk(q, "SBJednostki")->isEnabled());
  QAction* mol = q->findChild<QAction*>("molharok1");
  ASSERT_NE(mol, nullptr);
  mol->trigger();
  Narysuj(q);
  EXPECT_EQ(q->Doc().JednostkaDep, 1);
  EXPECT_TRUE(mol->isChecked());
  EXPECT_FALSE(q->findChild<QAction*>("mgm2rok1")->isChecked());
  EXPECT_EQ(q->Doc().Mapy[5].Legenda.Tytul2, Tekst(28));
}

TEST_F(MapWindowTest, VsdToolSaysWhatToDoThenOpensTheWindowOfTheCell) {
  TFormVSDParam* vsd = InstalujVSD(*form_);
  EXPECT_TRUE(form_->Akcja("TBVSD")->isVisible());
  ASSERT_TRUE(TQuadro::UruchomVSD());
  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  TQuadro::UruchomVSD()(*q, 9, 1, 19.0, 52.0);
  ASSERT_EQ(komunikaty().size(), 1u);
  EXPECT_TRUE(komunikaty()[0].second.contains(QStringLiteral("najpierw wybierz"))) << komunikaty()[0].second.toStdString();
  EXPECT_FALSE(vsd->isVisible());

  komunikaty().clear();
  Kliknij(q, "SBLadunek");
  Wybierz(q, "ComboBox2", q->Doc().IndeksSiatki("EMEP 1x1"));
  QString tytul;
  QTimer::singleShot(0, vsd, [&] {
    tytul = vsd->windowTitle();
    EXPECT_TRUE(vsd->isVisible());
    vsd->reject();
  });
  TQuadro::UruchomVSD()(*q, 9, 1, 19.0, 52.0);
  EXPECT_TRUE(komunikaty().empty()) << (komunikaty().empty() ? "" : komunikaty()[0].second.toStdString());
  EXPECT_TRUE(tytul.startsWith(QStringLiteral("VSD [baza 1x1 – komórka "))) << tytul.toStdString();
  EXPECT_NE(vsd->Edit("S02_dep")->text(), QStringLiteral("0,000000"));
}

TEST_F(MapWindowTest, ResolutionComputesCriticalLoadsAndExceedanceViews) {
  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  Kliknij(q, "SBLadunek");
  EXPECT_FALSE(Przycisk(q, "SpeedButtonCLmaxS")->isEnabled());
  EXPECT_FALSE(Przycisk(q, "SBStat")->isEnabled());
  Wybierz(q, "ComboBox2", 1);  // "EMEP 50x50"
  EXPECT_TRUE(komunikaty().empty()) << (komunikaty().empty() ? "" : komunikaty()[0].second.toStdString());
  EXPECT_TRUE(q->Doc().JestLadunek);
  EXPECT_EQ(Combo(q, "ComboBox2")->count(), 2);  // "[BRAK]" is gone
  EXPECT_EQ(Combo(q, "ComboBox2")->currentText(), QStringLiteral("EMEP 50x50"));
  EXPECT_TRUE(Combo(q, "ComboBox1")->isEnabled());
  EXPECT_EQ(Mapy(q), (std::array<int, 4>{9, 10, 11, 12}));
  EXPECT_EQ(q->Model().WybranaCwiartka, 3);
  EXPECT_TRUE(Przycisk(q, "SpeedButtonCLmaxN")->isChecked());
  EXPECT_EQ(GroupBox(q, 1)->title(), Q(Tekst(11)));
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(q->PaintBox(n)->isVisibleTo(q)) << n;
  Kliknij(q, "SpeedButtonCLminN");
  EXPECT_EQ(q->Model().WybranaCwiartka, 2);

  // Percentile 50.
  const std::vector<double> przed = *q->Doc().Mapy[9].Wartosci(q->Doc().Mapy[9].GlownaWarstwa);
  Wybierz(q, "ComboBox1", 2);
  EXPECT_EQ(q->Doc().IndeksPercentyla, 2);
  EXPECT_NE(*q->Doc().Mapy[9].Wartosci(q->Doc().Mapy[9].GlownaWarstwa), przed);

  // Exceedance views.
  Kliknij(q, "SBPrzekroczenie");
  Kliknij(q, "SpeedButtonEXbezposrednie");
  EXPECT_EQ(Mapy(q), (std::array<int, 4>{13, 14, 15, 16}));
  EXPECT_EQ(q->Model().WybranaCwiartka, 4);
  EXPECT_TRUE(Przycisk(q, "SpeedButtonEXnutN")->isChecked());
  Kliknij(q, "SpeedButtonEXAC");
  EXPECT_EQ(q->Model().WybranaCwiartka, 1);
  Kliknij(q, "SpeedButtonEXinterpretowane");
  EXPECT_EQ(Mapy(q), (std::array<int, 4>{17, 18, 0, 0}));
  EXPECT_TRUE(Przycisk(q, "SpeedButtonEXPROC")->isChecked());
  EXPECT_FALSE(Przycisk(q, "SpeedButtonEXAC")->isEnabled());
  Kliknij(q, "SpeedButtonEXREG");
  EXPECT_EQ(q->Model().WybranaCwiartka, 2);
  // The region legend of EXreg: the diagram's first rectangle in range 1,
  // moved below the rows (the ranges and "brak danych") where they reach it.
  const TWymiaryLegendy wr = WymiaryLegendy(q->ObrazLegendy().width());
  const int wiersze = q->Doc().Mapy[18].Legenda.Ilosc + int(WierszeDodatkowe(q->Doc().Mapy[18].Legenda).size());
  const int dy = std::max(0, wiersze * wr.C + wr.B + wr.E - 155);
  EXPECT_EQ(KolorPiksela(q->ObrazLegendy(), 60, 200 + dy), q->Doc().Mapy[18].Legenda.Zakresy[1].Kolor);

  // Statistics window, both pages filled from the document.
  ASSERT_TRUE(Przycisk(q, "SBStat")->isEnabled());
  Kliknij(q, "SBStat");
  TFormStat* stat = okna_.FormStat;
  EXPECT_TRUE(stat->isVisible());
  EXPECT_GT(stat->ListView1()->topLevelItemCount(), 1);
  // Every column, the S+N share included, shows without scrolling sideways
  // (as far as the screen is wide).
  QApplication::processEvents();
  QTreeWidget* lista = stat->ListView1();
  const int kolumny = lista->header()->length() + 2 * lista->frameWidth() + lista->verticalScrollBar()->sizeHint().width();
  EXPECT_GE(lista->minimumWidth(), std::min(kolumny, stat->screen()->availableGeometry().width() - 60));
  EXPECT_FALSE(stat->PageControl1()->isTabVisible(1));  // 50 km grid: the exceedance page is not shown
  EXPECT_EQ(stat->Etykieta("LabelSumCLmaxSTot")->text(), Q(q->Doc().WynikCL.Sumy[0].Tekst));
  EXPECT_EQ(stat->Etykieta("LabelSumEXACTot")->text(), Q(q->Doc().WynikEX.LabelSumEXACTot.Tekst));
  // National deposition only: the open window follows.
  const QString euPl = stat->ListView1()->topLevelItem(stat->ListView1()->topLevelItemCount() - 1)->text(2);
  Kliknij(q, "SBDepozycja");
  Kliknij(q, "SpeedButtonPLONLY");
  const QString krajowa = stat->ListView1()->topLevelItem(stat->ListView1()->topLevelItemCount() - 1)->text(2);
  EXPECT_NE(krajowa, euPl);
  EXPECT_EQ(krajowa, Q(q->Doc().StatDep.suma[1]).replace(QLatin1Char('.'), QLatin1Char(',')));  // the window shows the decimal comma
  stat->close();
}

TEST_F(MapWindowTest, AdministrativeDivisionAndScenarioInformation) {
  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  QComboBox* agr = Combo(q, "ComboBoxAgregacja");
  const int powiaty = agr->findText(QStringLiteral("Powiaty"));
  ASSERT_GE(powiaty, 0);
  const QImage gminy = q->PaintBox(2)->Obraz();
  Wybierz(q, "ComboBoxAgregacja", powiaty);
  EXPECT_EQ(q->Doc().WybranaAgregacja, powiaty);
  EXPECT_EQ(agr->currentText(), QStringLiteral("Powiaty"));
  EXPECT_NE(q->PaintBox(2)->Obraz(), gminy);
  EXPECT_FALSE(q->findChild<QWidget*>("PanelPrzeliczCLdlaAdmin")->isHidden());

  // "Przelicz ładunki krytyczne i przekroczenia": the 1 km grid.
  Kliknij(q, "SBLadunek");
  Kliknij(q, "sbPrzeliczCLdlaAdmin");
  EXPECT_TRUE(q->Doc().JestLadunek);
  EXPECT_EQ(Combo(q, "ComboBox2")->currentText(), QStringLiteral("EMEP 1x1"));
  EXPECT_FALSE(Combo(q, "ComboBox1")->isEnabled());
  EXPECT_EQ(Mapy(q), (std::array<int, 4>{9, 10, 11, 12}));

  // Scenario information.
  TDlgWybSce* info = form_->DlgWybSce();
  QString nazwa;
  QTimer::singleShot(0, info, [info, &nazwa] {
    nazwa = info->NazwaSce()->text();
    info->close();
  });
  Kliknij(q, "SpeedButtonInfo");
  EXPECT_EQ(nazwa, QStringLiteral("GMINY_2000"));
}

TEST_F(MapWindowTest, SeveralWindowsTiledCascadedClosedNumbersReused) {
  TQuadro* a = Otworz();
  TQuadro* b = Otworz(QStringLiteral("GMINY_2010"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->NrOkna(), 1);
  EXPECT_EQ(b->NrOkna(), 2);
  EXPECT_EQ(form_->LicznikOkien(), 2);
  EXPECT_EQ(form_->AktualnyQuadro(), b);
  form_->PoziomoClick();
  QApplication::processEvents();
  EXPECT_FALSE(form_->RamkaOkna(a)->geometry().intersects(form_->RamkaOkna(b)->geometry()));
  form_->KaskadowoClick();
  QApplication::processEvents();
  EXPECT_NE(form_->RamkaOkna(a)->pos(), form_->RamkaOkna(b)->pos());
  // Each paints its own scenario when it is brought to the front.
  form_->MdiArea()->setActiveSubWindow(form_->RamkaOkna(a));
  Narysuj(a);
  EXPECT_EQ(form_->AktualnyQuadro(), a);
  EXPECT_TRUE(a->WszystkiePanelePomalowane());
  EXPECT_NE(a->PaintBox(1)->Obraz(), b->PaintBox(1)->Obraz());

  form_->RamkaOkna(a)->close();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form_->LicznikOkien(), 1);
  EXPECT_EQ(form_->OknoMap(1), nullptr);
  // The MDI area activates the remaining window, which becomes the current one.
  EXPECT_EQ(form_->AktualnyQuadro(), b);
  TQuadro* c = Otworz(QStringLiteral("GMINY_2010_REDUKCJA"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->NrOkna(), 1);
  EXPECT_TRUE(form_->RamkaOkna(c)->windowTitle().startsWith(QStringLiteral("[1] GMINY_2010_REDUKCJA")));

  // Closing the last ones leaves no current window.
  for (TQuadro* q : {b, c}) form_->RamkaOkna(q)->close();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form_->LicznikOkien(), 0);
  EXPECT_EQ(form_->AktualnyQuadro(), nullptr);
}

// A scenario whose emission table is missing or damaged: the message names
// the file; the half-opened window closes again and frees its number.
class MapWindowBadInputTest : public MapWindowTest {
protected:
  void SetUp() override {
    MapWindowTest::SetUp();
    if (IsSkipped()) return;
    korzen_ = fs::temp_directory_path() / ("tervo_mwui_" + std::to_string(getpid()));
    fs::remove_all(korzen_);
    fs::create_directories(korzen_ / "SCE" / "PL");
    // DATA: every entry a link to the delivered one, so single files can be
    // replaced by damaged ones.
    fs::create_directories(korzen_ / "DATA");
    for (const auto& e : fs::directory_iterator(KatalogProgramu / "DATA"))
      fs::create_symlink(e.path(), korzen_ / "DATA" / e.path().filename());
    setRootDir(korzen_);
  }
  void TearDown() override {
    MapWindowTest::TearDown();
    setRootDir(KatalogProgramu);
    fs::remove_all(korzen_);
  }
  // A kind-2 scenario file copied from the delivered one, with the emission
  // table given (empty: none).
  void Scenariusz(const std::string& nazwa, const std::string& tabela) {
    fs::copy_file(KatalogProgramu / "SCE" / "PL" / "GMINY_2000.SCE", korzen_ / "SCE" / "PL" / (nazwa + ".SCE"));
    if (!tabela.empty()) std::ofstream(korzen_ / "SCE" / "PL" / (nazwa + ".dbf"), std::ios::binary) << tabela;
  }
  fs::path korzen_;
};

TEST_F(MapWindowBadInputTest, MissingOrDamagedEmissionTableClosesTheWindow) {
  struct Przypadek {
    const char* nazwa;
    std::string tabela;
  };
  const Przypadek przypadki[] = {{"BRAK_TABELI", ""}, {"ZLA_TABELA", std::string("\x03\x01\x02", 3) + "zepsuta"}};
  for (const Przypadek& p : przypadki) {
    Scenariusz(p.nazwa, p.tabela);
    komunikaty().clear();
    TQuadro* q = Otworz(QString::fromLatin1(p.nazwa));
    EXPECT_EQ(q, nullptr) << p.nazwa;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(komunikaty().size(), 1u) << p.nazwa;
    EXPECT_EQ(komunikaty()[0].first, TRodzajKomunikatu::Blad);
    EXPECT_TRUE(komunikaty()[0].second.contains(QString::fromLatin1(p.nazwa) + QStringLiteral(".dbf")))
        << komunikaty()[0].second.toStdString();
    EXPECT_EQ(form_->LicznikOkien(), 0) << p.nazwa;
    EXPECT_TRUE(form_->MdiArea()->subWindowList().isEmpty()) << p.nazwa;
  }
  // Transfer coefficients that cannot be read: the message names the table.
  Scenariusz("ZLE_WSPOLCZYNNIKI", "");
  fs::copy_file(KatalogProgramu / "SCE" / "PL" / "GMINY_2000.dbf", korzen_ / "SCE" / "PL" / "ZLE_WSPOLCZYNNIKI.dbf");
  for (const char* t : {"WSP_PRZE_2000.DBF", "WSP_PRZE_2010.DBF"}) {
    fs::remove(korzen_ / "DATA" / t);
    std::ofstream(korzen_ / "DATA" / t, std::ios::binary) << std::string("\x03\x01\x02\x03", 4);
  }
  komunikaty().clear();
  EXPECT_EQ(Otworz(QStringLiteral("ZLE_WSPOLCZYNNIKI")), nullptr);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(komunikaty().size(), 1u);
  EXPECT_TRUE(komunikaty()[0].second.contains(QStringLiteral("WSP_PRZE_20"))) << komunikaty()[0].second.toStdString();
  EXPECT_EQ(form_->LicznikOkien(), 0);
  for (const char* t : {"WSP_PRZE_2000.DBF", "WSP_PRZE_2010.DBF"}) {
    fs::remove(korzen_ / "DATA" / t);
    fs::create_symlink(KatalogProgramu / "DATA" / t, korzen_ / "DATA" / t);
  }

  // The number is free for the next window.
  Scenariusz("DOBRY", "");
  fs::copy_file(KatalogProgramu / "SCE" / "PL" / "GMINY_2000.dbf", korzen_ / "SCE" / "PL" / "DOBRY.dbf");
  TQuadro* q = Otworz(QStringLiteral("DOBRY"));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->NrOkna(), 1);
}

// A legend file with a count that is not a number: the scenario opens with
// the default legend and one warning names the file, section and key.
TEST_F(MapWindowBadInputTest, ALegendFileValueThatIsNotANumberIsAWarning) {
  Scenariusz("ZLA_LEGENDA", "");
  fs::copy_file(KatalogProgramu / "SCE" / "PL" / "GMINY_2000.dbf", korzen_ / "SCE" / "PL" / "ZLA_LEGENDA.dbf");
  std::ofstream(korzen_ / "SCE" / "PL" / "ZLA_LEGENDA.LEG") << "[MAP_01]\nILE_ZAKRESOW=abc\n";
  komunikaty().clear();
  TQuadro* q = Otworz(QStringLiteral("ZLA_LEGENDA"));
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(komunikaty().size(), 1u);
  EXPECT_EQ(komunikaty()[0].first, TRodzajKomunikatu::Ostrzezenie);
  for (const char* t : {"ZLA_LEGENDA.LEG", "[MAP_01]", "ILE_ZAKRESOW"})
    EXPECT_TRUE(komunikaty()[0].second.contains(QString::fromUtf8(t))) << komunikaty()[0].second.toStdString();
  EXPECT_EQ(q->Doc().Mapy[1].Legenda.Ilosc, 8);  // the default legend of map 1
  // Later commands read the file again without repeating the warning.
  komunikaty().clear();
  Kliknij(q, "SBDepozycja");
  Kliknij(q, "SpeedButtonPLONLY");
  EXPECT_EQ(q->Doc().ZakresDepozycji, 0);
  EXPECT_TRUE(komunikaty().empty());
}

// The legend picture of a 251-pixel pane: sizes, colour boxes and count bars
// of exact lengths, the shares of the objects after each bar.
TEST(LegendPicture, BoxesBarsAndSharesOfA251PixelPane) {
  tervo::test::ZapewnijQApplication();
  const TWymiaryLegendy w = WymiaryLegendy(251);
  EXPECT_EQ((std::array<int, 6>{w.A, w.B, w.C, w.D, w.E, w.wysokoscCzcionki}),
            (std::array<int, 6>{15, 23, 25, 10, 5, 14}));

  TModKolorVar leg;
  leg.Ilosc = 3;
  leg.JednostkaLegendy = "[t/rok]";
  const int32_t kolory[] = {tervo::clRed, tervo::clGreen, tervo::clBlue};
  const double gorne[] = {10, 20, 999999999};
  const int liczniki[] = {3, 1, 0};
  for (int i = 1; i <= 3; ++i) {
    leg.Zakresy[size_t(i)].Wartosc = gorne[i - 1];
    leg.Zakresy[size_t(i)].Kolor = kolory[i - 1];
    leg.Zakresy[size_t(i)].Licznik = liczniki[i - 1];
  }
  const QImage obraz = RysujLegende(leg, 251, 1, TOpcjeLegendy{});
  ASSERT_EQ(obraz.width(), 251);
  // Three rows need 2E + 3B = 79 pixels, the last row's box ends at 2C + B + A.
  EXPECT_GE(obraz.height(), 2 * w.C + w.B + w.A);

  QFont czcionka(QStringLiteral("Liberation Sans"));
  czcionka.setPixelSize(w.wysokoscCzcionki);
  const QFontMetrics fm(czcionka);
  const std::vector<std::string> etykiety = EtykietyLegendy(leg, false, true);
  EXPECT_EQ(etykiety, (std::vector<std::string>{"0 - 10", "10 - 20", "> 20"}));
  int L = 0;
  for (const std::string& e : etykiety) L = std::max(L, fm.horizontalAdvance(Q(e)));
  // The row "brak danych" follows the ranges; its label counts for the column.
  const std::vector<TWierszDodatkowy> dodatkowe = WierszeDodatkowe(leg);
  ASSERT_EQ(dodatkowe.size(), 1u);
  L = std::max(L, fm.horizontalAdvance(dodatkowe[0].napis));
  const int xPaska = w.C + w.D + L + w.A;

  struct Wiersz {
    int dlugosc;
    const char* udzial;
  };
  const Wiersz wiersze[] = {{38, "75%"}, {13, "25%"}, {0, "0%"}};
  for (int i = 1; i <= 3; ++i) {
    const Wiersz& r = wiersze[i - 1];
    EXPECT_EQ(DlugoscPaska(w, liczniki[i - 1], 3), r.dlugosc) << i;
    const int y = (i - 1) * w.C + w.B;
    const int srodek = y + w.A / 2;
    // The colour box spans E .. E + A - 1, outlined black.
    EXPECT_EQ(KolorPiksela(obraz, w.E, srodek), tervo::clBlack) << i;
    EXPECT_EQ(KolorPiksela(obraz, w.E + w.A - 1, srodek), tervo::clBlack) << i;
    EXPECT_EQ(KolorPiksela(obraz, w.E + w.A, srodek), tervo::clWhite) << i;
    EXPECT_EQ(KolorPiksela(obraz, w.E + w.A / 2, y + w.A - 1), tervo::clBlack) << i;
    EXPECT_EQ(KolorPiksela(obraz, w.E + w.A / 2, y + w.A), tervo::clWhite) << i;
    EXPECT_EQ(KolorPiksela(obraz, w.E + w.A / 2, srodek), kolory[i - 1]) << i;
    // The bar spans xPaska .. xPaska + b - 1 in the range's colour.
    if (r.dlugosc > 0) {
      EXPECT_EQ(KolorPiksela(obraz, xPaska, srodek), tervo::clBlack) << i;
      EXPECT_EQ(KolorPiksela(obraz, xPaska + r.dlugosc / 2, srodek), kolory[i - 1]) << i;
      EXPECT_EQ(KolorPiksela(obraz, xPaska + r.dlugosc - 1, srodek), tervo::clBlack) << i;
    }
    EXPECT_EQ(KolorPiksela(obraz, xPaska + r.dlugosc, srodek), tervo::clWhite) << i;
    // The share, written E pixels after the bar, is the text expected there.
    const int xUdzialu = xPaska + r.dlugosc + w.E;
    QImage wzor(obraz.size(), QImage::Format_RGB32);
    wzor.fill(Qt::white);
    {
      QPainter p(&wzor);
      p.setFont(czcionka);
      p.setPen(Qt::black);
      p.drawText(QRect(xUdzialu, y, 4000, 400), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                 QString::fromLatin1(r.udzial));
    }
    const QRect pole(xUdzialu, y, obraz.width() - xUdzialu, w.C);
    EXPECT_EQ(obraz.copy(pole), wzor.copy(pole)) << i << " " << r.udzial;
  }
}

}  // namespace
}  // namespace tervo::ui
