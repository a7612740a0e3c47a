// The mouse on the painted panels of a map window, on the delivered data
// set: the read-out in the main window's boxes, the zoom rectangle, the
// selection in every kind of a group, and the unit-statistics and soil-model
// clicks.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QTimer>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "mainwindow_app.h"
#include "maps/geo.h"
#include "maps/widok.h"
#include "mapwindow/podzialy_przestrzenne.h"
#include "mainwindow/ui/okna_programu.h"
#include "mapwindow/ui/legenda_obraz.h"
#include "mapwindow/ui/obraz_stacji.h"
#include "mapwindow/ui/quadro.h"
#include "mapwindow/wskazywanie.h"
#include "mapwindow/zaznaczenie.h"
#include "model/aggregation.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "model/stan_okna.h"
#include "program_testowy.h"
#include "../mapwindow/zaznaczone_obiekty.h"
#include "shell/ui/dlg_logo.h"
#include "shell/jezyki.h"
#include "mainwindow/ui/form1.h"
#include "shell/ui/komunikaty.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

const fs::path KatalogProgramu = TERVO_BIN_DIR;

bool JestZbiorDanych() { return fs::exists(KatalogProgramu / "SCE" / "PL" / "GMINY_2000.SCE"); }

class MyszTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!JestZbiorDanych()) return;
    TOknaProgramu okna;
    form_ = test::UruchomProgram(KatalogProgramu, okna,
                                 [](TRodzajKomunikatu, const QString& t) { komunikaty().push_back(t); });
    form_->resize(1280, 900);
  }
  static void TearDownTestSuite() { test::ZakonczProgram(form_); }
  void SetUp() override {
    if (!JestZbiorDanych()) GTEST_SKIP() << "Brak zbioru danych w " << KatalogProgramu;
    komunikaty().clear();
  }
  void TearDown() override {
    if (form_ == nullptr) return;
    for (const char* n : {"TBZoom", "TBSelect", "TBVSD"}) form_->Akcja(n)->setChecked(false);
    form_->Przycisk("SpeedButtonGEO")->setChecked(true);
    for (QMdiSubWindow* r : form_->MdiArea()->subWindowList()) delete r;
    TQuadro::PokazStatystykeAdm() = nullptr;
    TQuadro::UruchomVSD() = nullptr;
    QApplication::processEvents();
  }
  static std::vector<QString>& komunikaty() {
    static std::vector<QString> k;
    return k;
  }

  static TQuadro* Otworz(const std::string& nazwa) {
    auto* q = qobject_cast<TQuadro*>(form_->OtworzQuadro(QString::fromStdString(nazwa), QString()));
    EXPECT_NE(q, nullptr);
    if (q == nullptr) return nullptr;
    q->OtworzScenariusz(nazwa, false);
    Narysuj(q);
    return q;
  }
  static void Narysuj(TQuadro* q) {
    for (int i = 0; i < 200 && !q->WszystkiePanelePomalowane(); ++i) {
      QApplication::processEvents();
      QTest::qWait(5);
    }
    QApplication::processEvents();
  }
  // The pixel of panel n where map point (x, y) is drawn.
  static QPoint Piksel(TQuadro* q, int n, double x, double y) { return test::PikselMapy(q, n, x, y); }
  static void Przesun(TQuadro* q, int n, QPoint p) {
    QTest::mouseMove(q->PaintBox(n), p);
    QApplication::processEvents();
  }
  static void Kliknij(TQuadro* q, int n, QPoint p) {
    QTest::mouseClick(q->PaintBox(n), Qt::LeftButton, {}, p);
    Narysuj(q);
  }
  static void Przeciagnij(TQuadro* q, int n, QPoint a, QPoint b) {
    TPanelMapy* p = q->PaintBox(n);
    QTest::mousePress(p, Qt::LeftButton, {}, a);
    QTest::mouseMove(p, (a + b) / 2);
    QTest::mouseMove(p, b);
    QApplication::processEvents();
    QTest::mouseRelease(p, Qt::LeftButton, {}, b);
    Narysuj(q);
  }
  static std::string Edit1() { return form_->Edit1()->text().toStdString(); }
  static std::string Edit2() { return form_->Edit2()->text().toStdString(); }

  static TForm1* form_;
};

TForm1* MyszTest::form_ = nullptr;

// A division point of the data set and its unit.
struct PunktJednostki {
  double x = 0, y = 0;
  int32_t id = 0;
};
PunktJednostki PunktGminy() {
  const auto& t = Ref().TabOfInfoLayer;
  for (size_t i = t.size() / 2; i < t.size(); ++i)
    if (t[i].ID > 0) return {t[i].Long, t[i].Lat, t[i].ID};
  return {};
}

TEST_F(MyszTest, ClickWithTheStatisticsButtonDownShowsTheUnitUnderThePointer) {
  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  std::vector<std::tuple<int32_t, std::string, int>> wywolania;
  TQuadro::PokazStatystykeAdm() = [&](TQuadro& okno, int32_t j, const std::string& n, uint8_t r) {
    EXPECT_EQ(&okno, q);
    wywolania.emplace_back(j, n, r);
  };
  q->PaintBoxClick(2);
  auto* sb = q->findChild<QToolButton*>("SBShowStatAdm");
  ASSERT_TRUE(sb->isEnabled());
  QTest::mouseClick(sb, Qt::LeftButton);
  ASSERT_TRUE(sb->isChecked());
  EXPECT_EQ(q->PaintBox(2)->cursor().shape(), Qt::WhatsThisCursor);
  const PunktJednostki g = PunktGminy();
  ASSERT_GT(g.id, 0);
  const QPoint p2 = Piksel(q, 2, g.x, g.y);
  const PunktMapy m2 = q->GetWsp(2, p2.x(), p2.y());
  const TRegionWPunkcie r = RegionWPunkcie(q->Doc(), m2.X, m2.Y);
  Kliknij(q, 2, p2);  // deposition
  Kliknij(q, 4, Piksel(q, 4, g.x, g.y));  // concentration per unit
  ASSERT_EQ(wywolania.size(), 2u);
  EXPECT_EQ(std::get<0>(wywolania[0]), r.ID);
  EXPECT_EQ(std::get<1>(wywolania[0]), r.Nazwa);
  EXPECT_FALSE(r.Nazwa.empty());
  EXPECT_EQ(std::get<2>(wywolania[0]), 1);
  EXPECT_EQ(std::get<2>(wywolania[1]), 2);
  // Released, the button no longer sends clicks.
  QTest::mouseClick(sb, Qt::LeftButton);
  EXPECT_EQ(q->PaintBox(2)->cursor().shape(), Qt::ArrowCursor);
  Kliknij(q, 2, Piksel(q, 2, g.x, g.y));
  EXPECT_EQ(wywolania.size(), 2u);
}

TEST_F(MyszTest, ClickWithTheSoilModelToolRunsItAtThePoint) {
  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(form_->Akcja("TBVSD")->isVisible()) << "shown by the soil-model window";
  std::vector<std::tuple<int, int, double, double>> wywolania;
  TQuadro::UruchomVSD() = [&](TQuadro&, int rodzaj, int warstwa, double x, double y) {
    wywolania.emplace_back(rodzaj, warstwa, x, y);
  };
  form_->Akcja("TBVSD")->setChecked(true);
  EXPECT_EQ(q->PaintBox(3)->cursor().shape(), Qt::CrossCursor);
  const QPoint p = Piksel(q, 2, 19.5, 51.5);
  Kliknij(q, 2, p);
  ASSERT_EQ(wywolania.size(), 1u);
  EXPECT_EQ(std::get<0>(wywolania[0]), 5);
  EXPECT_EQ(std::get<1>(wywolania[0]), 0) << "no 1 km layer on the deposition map";
  const PunktMapy m = q->GetWsp(2, p.x(), p.y());
  EXPECT_DOUBLE_EQ(std::get<2>(wywolania[0]), m.X);
  EXPECT_DOUBLE_EQ(std::get<3>(wywolania[0]), m.Y);
  EXPECT_NEAR(m.X, 19.5, 0.05);
  EXPECT_NEAR(m.Y, 51.5, 0.05);
  form_->Akcja("TBVSD")->setChecked(false);
  EXPECT_EQ(q->PaintBox(3)->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MyszTest, ReadOutFollowsThePanelUnderThePointer) {
  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  // A municipality scenario reads out units.
  EXPECT_TRUE(form_->Przycisk("SpeedButtonADM")->isChecked());
  const PunktJednostki g = PunktGminy();
  QPoint p = Piksel(q, 2, g.x, g.y);
  PunktMapy m = q->GetWsp(2, p.x(), p.y());
  Przesun(q, 2, p);
  const TRegionWPunkcie r = RegionWPunkcie(q->Doc(), m.X, m.Y);
  EXPECT_EQ(Edit1(), r.Nazwa);
  const TMapsObj& m5 = q->Doc().Mapy[5];
  const double v = (*m5.Wartosci(q->Doc().WarstwaAgregacji(5)))[size_t(r.ID - 1)];
  EXPECT_EQ(Edit2(), FormatFloat("0.0", v));
  EXPECT_FALSE(Edit2().empty());
  // Leaving the panel empties the boxes.
  QEvent wyjscie(QEvent::Leave);
  QApplication::sendEvent(q->PaintBox(2), &wyjscie);
  EXPECT_EQ(Edit1() + Edit2(), "");

  // The European map names the country, whichever panel is selected.
  form_->Przycisk("SpeedButtonEMEP")->setChecked(true);
  q->PaintBoxClick(2);
  p = Piksel(q, 1, 19.4, 52.1);
  m = q->GetWsp(1, p.x(), p.y());
  Przesun(q, 1, p);
  EXPECT_EQ(Edit1(), KrajWPunkcie(q->Doc(), m.X, m.Y).Nazwa);
  EXPECT_FALSE(Edit1().empty());

  // EMEP and CCE numbers on the deposition map of the municipalities, with
  // the value of the municipality under the pointer.
  p = Piksel(q, 2, 19.4, 52.1);
  m = q->GetWsp(2, p.x(), p.y());
  const IndeksEmep e = GeoNaEmep(50, m.X, m.Y);
  Przesun(q, 2, p);
  EXPECT_EQ(Edit1(), FormatFloat("0", e.i) + ", " + FormatFloat("0", e.j));
  const TRegionWPunkcie gmina = RegionWPunkcie(q->Doc(), m.X, m.Y);
  ASSERT_GT(gmina.ID, 0);
  EXPECT_EQ(Edit2(), FormatFloat("0.0", (*m5.Wartosci(q->Doc().WarstwaAgregacji(5)))[size_t(gmina.ID - 1)]));
  form_->Przycisk("SpeedButtonCCE")->setChecked(true);
  Przesun(q, 2, p + QPoint(1, 0));
  Przesun(q, 2, p);
  EXPECT_EQ(Edit1(), FormatFloat("0", e.i - 35) + ", " + FormatFloat("0", e.j - 11));
}

TEST_F(MyszTest, ReadOutOfGridValuesWithoutADivision) {
  TQuadro* q = Otworz("EMEP_2000");
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(form_->Przycisk("SpeedButtonGEO")->isChecked());
  const QPoint p = Piksel(q, 3, 19.4, 52.1);
  const PunktMapy m = q->GetWsp(3, p.x(), p.y());
  Przesun(q, 3, p);
  EXPECT_EQ(Edit1(), FormatFloat("0.00", m.X) + ", " + FormatFloat("0.00", m.Y));
  const IndeksEmep e = GeoNaEmep(50, m.X, m.Y);
  EXPECT_EQ(Edit2(), WartoscKomorki(q->Doc(), 26, e.i, e.j));
  EXPECT_FALSE(Edit2().empty());
  // In the panel's corner, off the grid, the point still shows, no value.
  Przesun(q, 3, QPoint(2, 2));
  EXPECT_FALSE(Edit1().empty());
  EXPECT_EQ(Edit2(), "");
}

TEST_F(MyszTest, ZoomByDraggingTheRubberBandOnThePanelDragged) {
  TQuadro* q = Otworz("EMEP_2000");
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->Model().WybranaCwiartka, 1);
  const int m = q->Model().MapyCwiartek[3];
  const TZasieg caly = q->Doc().Mapy[size_t(m)].Zasieg;
  form_->Akcja("TBZoom")->setChecked(true);
  TPanelMapy* p = q->PaintBox(3);
  const QPoint a(p->width() / 4, p->height() / 4), b(p->width() / 2, p->height() / 2 + 10);
  const PunktMapy lg = q->GetWsp(3, a.x(), b.y()), pd = q->GetWsp(3, b.x(), a.y());
  TZasieg oczekiwany{lg.X, lg.Y, pd.X, pd.Y};
  DopasujWidok(b.x() - a.x(), b.y() - a.y(), oczekiwany);

  // While dragging: the red and navy dotted rectangles over the picture.
  QTest::mousePress(p, Qt::LeftButton, {}, a);
  QTest::mouseMove(p, b);
  QApplication::processEvents();
  EXPECT_EQ(p->Gumka(), QRect(a, b));
  const QImage ekran = p->grab().toImage();
  int czerwone = 0, granatowe = 0;
  for (int x = a.x() + 2; x < b.x() - 2; ++x) {
    czerwone += ekran.pixelColor(x, a.y()) == QColor(Qt::red);
    granatowe += ekran.pixelColor(x, a.y() + 1) == QColor(0, 0, 128);
  }
  EXPECT_GT(czerwone, (b.x() - a.x()) / 4);
  EXPECT_GT(granatowe, (b.x() - a.x()) / 4);
  QTest::mouseRelease(p, Qt::LeftButton, {}, b);
  Narysuj(q);
  EXPECT_TRUE(p->Gumka().isNull());
  const TZasieg& z = q->Doc().Mapy[size_t(m)].Zasieg;
  EXPECT_DOUBLE_EQ(z.XMin, oczekiwany.XMin);
  EXPECT_DOUBLE_EQ(z.XMax, oczekiwany.XMax);
  EXPECT_DOUBLE_EQ(z.YMin, oczekiwany.YMin);
  EXPECT_DOUBLE_EQ(z.YMax, oczekiwany.YMax);
  EXPECT_EQ(q->Model().WybranaCwiartka, 3) << "the click after the drag selects the panel dragged";
  EXPECT_LT(z.XMax - z.XMin, (caly.XMax - caly.XMin) / 2);

  // A drag under 6 pixels (a click) changes nothing; the whole map comes back.
  form_->Akcja("TBZoom")->setChecked(true);
  const TZasieg przed = z;
  Przeciagnij(q, 3, a, a + QPoint(20, 4));
  EXPECT_DOUBLE_EQ(q->Doc().Mapy[size_t(m)].Zasieg.XMin, przed.XMin);
  form_->Akcja("TBResetZoom")->trigger();
  Narysuj(q);
  EXPECT_DOUBLE_EQ(q->Doc().Mapy[size_t(m)].Zasieg.XMin, caly.XMin);
  EXPECT_DOUBLE_EQ(q->Doc().Mapy[size_t(m)].Zasieg.YMax, caly.YMax);
}

TEST_F(MyszTest, SelectionByClickingInEveryKindOfTheGroupAndClearing) {
  TQuadro* q = Otworz("EMEP_2000");
  ASSERT_NE(q, nullptr);
  QTest::mouseClick(q->findChild<QToolButton*>("SpeedButtonPolska"), Qt::LeftButton);
  Narysuj(q);
  ASSERT_EQ(q->Model().MapyCwiartek[1], 1);
  form_->Akcja("TBSelect")->setChecked(true);
  const QPoint p = Piksel(q, 1, 19.4, 52.1);
  const PunktMapy m = q->GetWsp(1, p.x(), p.y());
  const IndeksEmep e = GeoNaEmep(50, m.X, m.Y);
  Kliknij(q, 1, p);
  // The cells clicked: the cell of the point, or every rest-of-Poland cell.
  const auto& r = *q->Doc().Mapy[1].Rekordy(q->Doc().Mapy[1].ZnajdzWarstwe("DATA\\EMEP_50"));
  std::vector<int> oczekiwane;
  int32_t id = NoDataInt;
  for (size_t k = 0; k < r.size(); ++k)
    if (r[k].X == e.i && r[k].Y == e.j) id = r[k].ID;
  ASSERT_NE(id, NoDataInt);
  for (size_t k = 0; k < r.size(); ++k)
    if (id == 0 ? r[k].ID == 0 : (r[k].X == e.i && r[k].Y == e.j)) oczekiwane.push_back(int(k + 1));
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(test::ZaznaczoneObiekty(q->Doc(), k, "DATA\\EMEP_50"), oczekiwane) << k;
  EXPECT_TRUE(q->Doc().Mapy[1].ZaznaczenieAktywne);
  // The selected cell is grey on the panel.
  const QColor c = q->PaintBox(1)->Obraz().pixelColor(p);
  EXPECT_EQ(c, QColor(128, 128, 128));

  form_->Akcja("TBResetSelect")->trigger();
  Narysuj(q);
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(test::ZaznaczoneObiekty(q->Doc(), k, "DATA\\EMEP_50").empty()) << k;
  EXPECT_NE(q->PaintBox(1)->Obraz().pixelColor(p), QColor(128, 128, 128));

  // A country on the European map selects its objects in kinds 21 to 23.
  QTest::mouseClick(q->findChild<QToolButton*>("SpeedButtonEuropa"), Qt::LeftButton);
  Narysuj(q);
  form_->Akcja("TBSelect")->setChecked(true);
  const QPoint pe = Piksel(q, 1, 19.4, 52.1);
  const PunktMapy me = q->GetWsp(1, pe.x(), pe.y());
  const TKrajWPunkcie kraj = KrajWPunkcie(q->Doc(), me.X, me.Y);
  ASSERT_NE(kraj.ID, NoDataInt);
  Kliknij(q, 1, pe);
  const auto& re = *q->Doc().Mapy[21].Rekordy(q->Doc().Mapy[21].ZnajdzWarstwe("DATA\\EUROPE"));
  std::vector<int> kraje;
  for (size_t k = 0; k < re.size(); ++k)
    if (re[k].ID == kraj.ID) kraje.push_back(int(k + 1));
  ASSERT_FALSE(kraje.empty());
  for (int k = 21; k <= 23; ++k) EXPECT_EQ(test::ZaznaczoneObiekty(q->Doc(), k, "DATA\\EUROPE"), kraje) << k;
}

TEST_F(MyszTest, OverlayOverADivisionReplacedMapByMapWithoutLosingAZoom) {
  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  auto* combo = q->findChild<QComboBox*>("ComboBoxPodzialyPrzestrzenne");
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(q->findChild<QWidget*>("PanelNakladka")->isVisibleTo(q));
  EXPECT_TRUE(combo->isEnabled()) << "offered while the division Gminy is chosen";
  // The list with its separators.
  QStringList pozycje;
  for (int i = 0; i < combo->count(); ++i) pozycje << combo->itemText(i);
  EXPECT_EQ(pozycje.front(), QStringLiteral("[BRAK]"));
  EXPECT_GE(pozycje.count(QString::fromLatin1(SeparatorPodzialow)), 2);
  const int powiaty = pozycje.indexOf(QStringLiteral("Granice powiatów"));
  const int spo = pozycje.indexOf(QStringLiteral("Stałe powierzchnie obserwacyjne (SPO)"));
  ASSERT_GT(powiaty, 0);
  ASSERT_GT(spo, 0);

  // A zoom on panel 2, then the district lines over the municipality values.
  TZasieg& z = q->Doc().Mapy[5].Zasieg;
  z = TZasieg{18.0, 50.0, 21.0, 52.0};
  auto wybierz = [&](int i) {
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    Narysuj(q);
  };
  wybierz(powiaty);
  EXPECT_EQ(q->Nakladka().PlikPodzialu, "DATA\\PL\\GR_POW");
  for (int k : {1, 5, 7, 9, 13, 26, 30, 33}) {
    EXPECT_GT(q->Doc().Mapy[size_t(k)].ZnajdzWarstwe("DATA\\PL\\GR_POW"), 0) << k;
    EXPECT_EQ(q->Doc().Mapy[size_t(k)].ZnajdzWarstwe("DATA\\PL_OUTL"), 0) << k;
  }
  EXPECT_GT(q->Doc().WarstwaAgregacji(5), 0);
  EXPECT_DOUBLE_EQ(z.XMin, 18.0);
  EXPECT_DOUBLE_EQ(z.YMax, 52.0);
  EXPECT_EQ(combo->currentIndex(), powiaty);

  // The SPO item shows and hides the points without changing the overlay.
  wybierz(spo);
  EXPECT_TRUE(q->Model().PokazSPO);
  const int s = q->Doc().Mapy[5].ZnajdzWarstwe("DATA\\PL_SPO148");
  EXPECT_TRUE(q->Doc().Mapy[5].Widoczna(s));
  wybierz(spo);
  EXPECT_FALSE(q->Model().PokazSPO);
  EXPECT_FALSE(q->Doc().Mapy[5].Widoczna(s));
  EXPECT_EQ(q->Nakladka().PlikPodzialu, "DATA\\PL\\GR_POW");

  // A separator: back to the outline of Poland and the first item.
  wybierz(pozycje.indexOf(QString::fromLatin1(SeparatorPodzialow)));
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(q->Nakladka().PlikPodzialu, "DATA\\PL_OUTL");
  EXPECT_GT(q->Doc().Mapy[5].ZnajdzWarstwe("DATA\\PL_OUTL"), 0);
  EXPECT_TRUE(komunikaty().empty());
}

int RoznePiksele(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

TEST_F(MyszTest, MonitoringModeSwitchesEveryControlOfItsTableAndShowsTheStationPicture) {
  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  auto b = [q](const char* n) { return q->findChild<QToolButton*>(QString::fromLatin1(n)); };
  const char* wiersze[4][3] = {{"SpeedButtonES_prg3", "SpeedButtonEN1_prg3", "SpeedButtonEP1_prg3"},
                               {"SpeedButtonDS_prg3", "SpeedButtonDN1_prg3", "SpeedButtonDP1_prg3"},
                               {"SpeedButtonSS_prg3", "SpeedButtonSN1_prg3", "SpeedButtonSP1_prg3"},
                               {"SpeedButtonSS_ADM_prg3", "SpeedButtonSN1_ADM_prg3", "SpeedButtonSP1_ADM_prg3"}};
  struct Stan {
    bool on;
    int szerokosc;
    std::array<int, 3> lewo;
  };
  auto sprawdz = [&](const Stan& st) {
    const TQuadroDoc& d = q->Doc();
    EXPECT_EQ(b("SBLadunek")->text(), QString::fromStdString(Tekst(st.on ? 235 : 234)));
    // Each row on its page, as shown.
    auto* strony = q->findChild<QStackedWidget*>("PageControl1");
    const int strona = strony->currentIndex();
    for (int w = 0; w < 4; ++w) {
      strony->setCurrentIndex(w);
      QApplication::processEvents();
      for (int i = 0; i < 3; ++i) {
        QToolButton* p = b(wiersze[w][i]);
        EXPECT_EQ(p->width(), st.szerokosc) << wiersze[w][i];
        // The PM10 deposition button is hidden in the monitoring mode.
        if (!p->isHidden()) {
          EXPECT_EQ(p->mapTo(p->parentWidget(), QPoint(0, 0)).x(), st.lewo[size_t(i)]) << wiersze[w][i];
        }
      }
    }
    strony->setCurrentIndex(strona);
    for (const char* n : TModelOkna::UkryteWMonitoringu) EXPECT_EQ(b(n)->isHidden(), st.on) << n;
    EXPECT_EQ(b("SBEmisja")->isEnabled(), !st.on);
    EXPECT_EQ(b("SpeedButtonDS_prg3")->text(), QString::fromUtf8(st.on ? "S·SO4" : "S·SO2"));
    EXPECT_EQ(b("SpeedButtonDN1_prg3")->text(), QString::fromUtf8(st.on ? "N·Og" : "N·NOx"));
    for (const char* n : {"SpeedButtonSS_prg3", "SpeedButtonSS_ADM_prg3"}) EXPECT_EQ(b(n)->text(), QStringLiteral("SO2"));
    // The concentration buttons read NO2 in both modes.
    for (const char* n : {"SpeedButtonSN1_prg3", "SpeedButtonSN1_ADM_prg3"}) EXPECT_EQ(b(n)->text(), QStringLiteral("NO2")) << n;
    for (const char* n : {"SpeedButtonSP1_prg3", "SpeedButtonSP1_ADM_prg3"}) EXPECT_EQ(b(n)->isEnabled(), st.on) << n;
    for (int m : {21, 22, 23, 7, 28, 32}) EXPECT_EQ(d.Mapy[size_t(m)].JestMapa, !st.on) << m;
    for (int m : {26, 27, 30, 31}) EXPECT_TRUE(d.Mapy[size_t(m)].JestMapa) << m;
    for (int m : {29, 33}) EXPECT_EQ(d.Mapy[size_t(m)].JestMapa, st.on) << m;
    if (st.on) {
      EXPECT_FALSE(d.Mapy[24].JestMapa);
      EXPECT_FALSE(d.Mapy[8].JestMapa);
    }
    auto t = [](int n) { return n ? Tekst(n) : std::string(); };
    const std::array<int, 4> st26 = st.on ? std::array<int, 4>{233, 233, 0, 233} : std::array<int, 4>{220, 221, 222, 0};
    const std::array<int, 4> st30 = st.on ? std::array<int, 4>{224, 225, 0, 227} : std::array<int, 4>{220, 221, 222, 0};
    EXPECT_EQ(d.Mapy[5].TytulMapy, t(st.on ? 228 : 7));
    EXPECT_EQ(d.Mapy[6].TytulMapy, t(st.on ? 229 : 8));
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(d.Mapy[size_t(26 + i)].TytulMapy, t(st26[size_t(i)])) << 26 + i;
      EXPECT_EQ(d.Mapy[size_t(30 + i)].TytulMapy, t(st30[size_t(i)])) << 30 + i;
    }
    EXPECT_EQ(b("SpeedButtonMon")->isChecked(), st.on);
  };
  for (int w = 0; w < 4; ++w)
    for (const char* n : wiersze[w]) EXPECT_EQ(b(n)->width(), 58) << n;

  form_->Akcja("TBVSD")->setChecked(true);
  QTest::mouseClick(b("SpeedButtonMon"), Qt::LeftButton);
  Narysuj(q);
  sprawdz({true, 78, {8, 89, 170}});
  EXPECT_TRUE(komunikaty().empty()) << (komunikaty().empty() ? "" : komunikaty()[0].toStdString());
  EXPECT_FALSE(form_->Akcja("TBVSD")->isChecked()) << "released in the monitoring mode";
  EXPECT_EQ(q->Model().WybranaCwiartka, 2) << "panel 1 holds the note";
  // The data-source note over panel 1: a synthetic demonstration set.
  auto* info = q->findChild<QWidget*>("PanelInfoMon");
  ASSERT_TRUE(info->isVisible());
  EXPECT_EQ(info->geometry(), info->parentWidget()->rect());
  EXPECT_EQ(info->parentWidget(), q->PaintBox(1)->parentWidget());
  const QString nota = q->findChild<QPlainTextEdit*>("MemoInfoMon")->toPlainText();
  EXPECT_EQ(nota.split('\n').size(), 3);
  EXPECT_TRUE(nota.contains(QStringLiteral("syntetycznym zbiorem demonstracyjnym"))) << nota.toStdString();
  EXPECT_FALSE(nota.contains(QStringLiteral("Państwowego Monitoringu")));
  // The station picture stretched over panel 3.
  auto rysunek = WczytajObrazStacji(dataPath(PlikObrazuStacji));
  QImage wzor(q->PaintBox(3)->Obraz().size(), QImage::Format_RGB32);
  RysujObrazStacji(wzor, *rysunek);
  EXPECT_LT(RoznePiksele(q->PaintBox(3)->Obraz(), wzor), wzor.width() * wzor.height() / 100)
      << "text of the picture may be drawn a little differently";
  // No read-out over the picture.
  Przesun(q, 3, QPoint(q->PaintBox(3)->width() / 2, q->PaintBox(3)->height() / 2));
  EXPECT_EQ(Edit1() + Edit2(), "");
  // Its legend: the station symbols.
  q->PaintBoxClick(3);
  Narysuj(q);
  EXPECT_EQ(q->Doc().Mapy[size_t(q->Model().MapyCwiartek[3])].Legenda.Rodzaj, 4);
  TOpcjeLegendy o;
  o.monitoring = true;
  const QImage legenda = q->ObrazLegendy();
  EXPECT_EQ(legenda.pixelColor(WymiaryLegendy(legenda.width()).E + 5, WymiaryLegendy(legenda.width()).E + 65),
            QColor(Qt::red));

  // The screen a user sees, for a look.
  const QImage ekran = form_->ZrzutEkranu();
  EXPECT_FALSE(ekran.isNull());
  ekran.save(QString::fromStdString((fs::path(TERVO_BIN_DIR).parent_path() / "monitoring.png").string()));

  QTest::mouseClick(b("SpeedButtonMon"), Qt::LeftButton);
  Narysuj(q);
  sprawdz({false, 58, {8, 69, 191}});
  EXPECT_FALSE(info->isVisible());
  EXPECT_GT(RoznePiksele(q->PaintBox(3)->Obraz(), wzor), wzor.width() * wzor.height() / 10) << "the map again";

  // The concentration detail: the same picture in every panel with a map,
  // each with the default legend of its own kind; the note over panel 3.
  q->PaintBoxClick(3);
  QTest::mouseClick(b("SpeedButton4X"), Qt::LeftButton);
  Narysuj(q);
  ASSERT_EQ(q->Model().TrybSzczegolow, 5);
  QTest::mouseClick(b("SpeedButtonMon"), Qt::LeftButton);
  Narysuj(q);
  ASSERT_EQ(q->Model().TrybSzczegolow, 5);
  for (int n : {1, 2, 4}) {
    QImage w(q->PaintBox(n)->Obraz().size(), QImage::Format_RGB32);
    RysujObrazStacji(w, *rysunek);
    EXPECT_LT(RoznePiksele(q->PaintBox(n)->Obraz(), w), w.width() * w.height() / 100) << n;
    EXPECT_EQ(q->Doc().Mapy[size_t(25 + n)].Legenda.Rodzaj, 4) << n;
  }
  EXPECT_EQ(info->parentWidget(), q->PaintBox(3)->parentWidget());
  QTest::mouseClick(b("SpeedButtonMon"), Qt::LeftButton);
  Narysuj(q);
  EXPECT_EQ(q->Doc().Mapy[26].Legenda.Rodzaj, 0);
}

TEST_F(MyszTest, EachWindowReadsOutTheUnitsOfItsOwnDivision) {
  TQuadro* gminy = Otworz("GMINY_2000");
  TQuadro* powiaty = Otworz("GMINY_2010");
  ASSERT_TRUE(gminy && powiaty);
  auto* c = powiaty->findChild<QComboBox*>("ComboBoxAgregacja");
  const int i = c->findText(QStringLiteral("Powiaty"));
  ASSERT_GE(i, 0);
  c->setCurrentIndex(i);
  emit c->activated(i);
  Narysuj(powiaty);
  ASSERT_EQ(AgregacjaBiezaca().BiezacaNazwa, "Powiaty");
  form_->MdiArea()->setActiveSubWindow(form_->RamkaOkna(gminy));
  QApplication::processEvents();
  const PunktJednostki g = PunktGminy();
  const QPoint p = Piksel(gminy, 2, g.x, g.y);
  const PunktMapy m = gminy->GetWsp(2, p.x(), p.y());
  Przesun(gminy, 2, p);
  EXPECT_EQ(Edit1(), RegionWPunkcie(gminy->Doc(), m.X, m.Y).Nazwa);
  EXPECT_EQ(Edit1().rfind("Gmina", 0), 0u) << Edit1();
  form_->MdiArea()->setActiveSubWindow(form_->RamkaOkna(powiaty));
  QApplication::processEvents();
  Przesun(powiaty, 2, Piksel(powiaty, 2, g.x, g.y) + QPoint(1, 1));
  EXPECT_EQ(Edit1().find("Gmina"), std::string::npos) << Edit1();
}

// A program root whose DATA links to the delivered files but lacks the
// overlay list and holds a damaged station picture.
TEST_F(MyszTest, MissingOverlayListAndDamagedStationPictureAreReportedAndTheWindowWorks) {
  const fs::path korzen = fs::path(TERVO_BIN_DIR).parent_path() / ("test_brak_plikow_" + std::to_string(getpid()));
  fs::remove_all(korzen);
  fs::create_directories(korzen / "DATA" / "PL");
  fs::create_directories(korzen / "DATA" / "MonDep");
  fs::create_directories(korzen / "SCE" / "PL");
  for (const auto& e : fs::directory_iterator(KatalogProgramu / "DATA"))
    if (e.path().filename() != "PL" && e.path().filename() != "MonDep")
      fs::create_symlink(e.path(), korzen / "DATA" / e.path().filename());
  for (const auto& e : fs::directory_iterator(KatalogProgramu / "DATA" / "PL"))
    if (e.path().filename() != "out_file.dat") fs::create_symlink(e.path(), korzen / "DATA" / "PL" / e.path().filename());
  fs::create_symlink(KatalogProgramu / "DATA" / "MonDep" / "mon2000.DBF", korzen / "DATA" / "MonDep" / "mon2000.DBF");
  std::ofstream(korzen / "DATA" / "MonDep" / "Stacje.emf", std::ios::binary) << std::string(300, 'z');
  for (const char* plik : {"GMINY_2000.SCE", "GMINY_2000.dbf"})
    fs::copy_file(KatalogProgramu / "SCE" / "PL" / plik, korzen / "SCE" / "PL" / plik);
  setRootDir(korzen);

  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(komunikaty().size(), 1u);
  EXPECT_NE(komunikaty()[0].toStdString().find((korzen / "DATA" / "PL").string()), std::string::npos)
      << komunikaty()[0].toStdString();
  EXPECT_TRUE(komunikaty()[0].contains(QStringLiteral("out_file.dat"), Qt::CaseInsensitive));
  auto* combo = q->findChild<QComboBox*>("ComboBoxPodzialyPrzestrzenne");
  EXPECT_EQ(combo->count(), 1);
  EXPECT_EQ(q->Nakladka().PlikPodzialu, "DATA\\PL_OUTL");

  QTest::mouseClick(q->findChild<QToolButton*>("SpeedButtonMon"), Qt::LeftButton);
  Narysuj(q);
  ASSERT_EQ(komunikaty().size(), 2u);
  EXPECT_TRUE(komunikaty()[1].contains(QStringLiteral("Stacje.emf"))) << komunikaty()[1].toStdString();
  EXPECT_EQ(q->Doc().TrybMonitoringu, 1);
  // Panel 3 shows its map in place of the picture: not a white panel.
  const QImage& obraz = q->PaintBox(3)->Obraz();
  int kolorowe = 0;
  for (int y = 0; y < obraz.height(); y += 3)
    for (int x = 0; x < obraz.width(); x += 3) kolorowe += obraz.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(kolorowe, 100);
  QTest::mouseClick(q->findChild<QToolButton*>("SpeedButtonMon"), Qt::LeftButton);
  Narysuj(q);
  EXPECT_EQ(q->Doc().TrybMonitoringu, 0);
  for (QMdiSubWindow* r : form_->MdiArea()->subWindowList()) delete r;
  QApplication::processEvents();
  setRootDir(KatalogProgramu);
  fs::remove_all(korzen);
}

}  // namespace
}  // namespace tervo::ui

namespace tervo::ui {
namespace {

TEST(ObrazStacji, MissingOrDamagedPictureIsRefusedNamingTheFile) {
  test::ZapewnijQApplication();
  const fs::path katalog = fs::path(TERVO_BIN_DIR).parent_path() / "test_obraz_stacji";
  fs::create_directories(katalog);
  const fs::path tekst = katalog / "Stacje_tekst.emf", krotki = katalog / "Stacje_krotki.emf";
  std::ofstream(tekst, std::ios::binary) << std::string(400, 'x');
  std::ofstream(krotki, std::ios::binary) << "\x01";
  for (const fs::path& p : {katalog / "nie_ma.emf", tekst, krotki}) {
    try {
      WczytajObrazStacji(p);
      ADD_FAILURE() << p;
    } catch (const Blad& e) {
      EXPECT_NE(std::string(e.what()).find(p.string()), std::string::npos) << e.what();
    }
  }
  if (JestZbiorDanych()) {
    auto r = WczytajObrazStacji(KatalogProgramu / "DATA" / "MonDep" / "Stacje.emf");
    QImage obraz(200, 150, QImage::Format_RGB32);
    RysujObrazStacji(obraz, *r);
    EXPECT_EQ(obraz.pixelColor(0, 0), QColor(Qt::white));
    int ciemne = 0;
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) ciemne += qGray(obraz.pixel(x, y)) < 100;
    EXPECT_GT(ciemne, 100) << "the outline of Poland and the stations";
  }
}

}  // namespace
}  // namespace tervo::ui
