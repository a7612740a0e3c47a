// The mouse on the painted panels of a map window, on the delivered data
// set: the read-out in the main window's boxes, the zoom rectangle, the
// selection in every kind of a group, and the unit-statistics and soil-model
// clicks.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QTimer>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include <gtest/gtest.h>

#include "mainwindow_app.h"
#include "maps/geo.h"
#include "maps/widok.h"
#include "mapwindow/ui/instalacja.h"
#include "mapwindow/ui/quadro.h"
#include "mapwindow/wskazywanie.h"
#include "mapwindow/zaznaczenie.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "program_testowy.h"
#include "shell/ui/dlg_logo.h"
#include "shell/ui/form1.h"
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
    test::ZapewnijQApplication();
    setRootDir(KatalogProgramu);
    UstawObslugeKomunikatow([](TRodzajKomunikatu, const QString& t) { komunikaty().push_back(t); });
    form_ = new TForm1;
    InstalujOknaMap(*form_);
    form_->resize(1280, 900);
    form_->show();
    form_->FormShow();
    form_->DlgLogo()->Timer1()->stop();
    form_->DlgLogo()->hide();
  }
  static void TearDownTestSuite() {
    delete form_;
    form_ = nullptr;
    UstawObslugeKomunikatow({});
  }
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
  const TRegionWPunkcie r = RegionWPunkcie(m2.X, m2.Y);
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

}  // namespace
}  // namespace tervo::ui
