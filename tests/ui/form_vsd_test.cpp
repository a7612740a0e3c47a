// The VSD window on the delivered data set: the boxes from the soil
// database, runs of one layer and of all layers, the chart, and the
// messages of boxes without numbers and of a missing library.
#include <gtest/gtest.h>

#include <QChartView>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "../maps/pliki_testowe.h"
#include "mainwindow_app.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "shell/ui/komunikaty.h"
#include "vsd/ui/form_vsd.h"

using namespace tervo::ui;
namespace fs = std::filesystem;

namespace {

class FormVSDTest : public ::testing::Test {
protected:
  void SetUp() override {
    tervo::test::ZapewnijQApplication();
    if (!fs::exists(fs::path(TERVO_BIN_DIR) / "DATA" / "VSD_148.DBF")) GTEST_SKIP() << "no delivered data set";
    tervo::setRootDir(TERVO_BIN_DIR);
    UstawObslugeKomunikatow([this](TRodzajKomunikatu, const QString& t) { komunikaty_.push_back(t); });
    // A cell whose weathering and deposition exceed the uptake of base cations.
    miejsce_.Komorka1x1 = 5000;
    miejsce_.Tytul = "VSD [DBase 1x1 - 5000]";
    miejsce_.DepSBaza = 0.08;
    miejsce_.DepNOxBaza = 0.04;
    miejsce_.DepNH3Baza = 0.06;
    miejsce_.BCdep = 0.03;
    okno_ = std::make_unique<TFormVSDParam>();
  }
  void TearDown() override { UstawObslugeKomunikatow({}); }

  std::vector<double> wykres(int s) const {
    std::vector<double> y;
    for (const QPointF& p : okno_->Series(s)->points()) y.push_back(p.y());
    return y;
  }

  tervo::TMiejsceVSD miejsce_;
  std::unique_ptr<TFormVSDParam> okno_;
  std::vector<QString> komunikaty_;
};

}  // namespace

TEST_F(FormVSDTest, OneKilometreCellRunsItsLayerAndCharts) {
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, false));
  EXPECT_EQ(okno_->windowTitle(), QStringLiteral("VSD [DBase 1x1 - 5000]"));
  EXPECT_EQ(okno_->ComboBoxThick()->currentText(), QStringLiteral("0.5"));
  EXPECT_FALSE(okno_->ComboBoxThick()->isEnabled());
  EXPECT_FALSE(okno_->CheckBoxCalcAllLayers()->isEnabled());
  EXPECT_EQ(okno_->Edit("S02_dep")->text(), QStringLiteral("0.080000"));
  const tervo::DbfTable t = tervo::DbfTable::open(tervo::dataPath("DATA\\VSD_1x1.DBF"));
  EXPECT_DOUBLE_EQ(okno_->Edit("Bulkdens")->text().toDouble(), t.readDouble(5000, "rho"));
  EXPECT_DOUBLE_EQ(okno_->Edit("Nim_acc")->text().toDouble(), t.readDouble(5000, "Nim_acc"));
  EXPECT_EQ(okno_->Edit("bsat_0")->text(), QStringLiteral("-1"));
  EXPECT_FALSE(okno_->Chart1()->isVisibleTo(okno_.get()));

  okno_->ToolButton1Click();
  EXPECT_TRUE(komunikaty_.empty()) << komunikaty_.front().toStdString();
  ASSERT_EQ(okno_->WynikiVSD(4).size(), 501u);
  EXPECT_EQ(okno_->RichEditWyniki()->toPlainText().count(QLatin1Char('\n')), 501);
  EXPECT_TRUE(okno_->RichEditWyniki()->toPlainText().startsWith(QStringLiteral(" 1800")));
  EXPECT_TRUE(okno_->Chart1()->isVisibleTo(okno_.get()));
  EXPECT_TRUE(okno_->PrzyciskiWykresu()->isVisibleTo(okno_.get()));
  // The S deposition of the reference year 1980 is the base.
  EXPECT_NEAR(okno_->WynikiVSD(4)[180][0], 0.08, 1e-6);
  const auto s = wykres(4);
  ASSERT_EQ(s.size(), 501u);
  EXPECT_NEAR(okno_->Series(4)->points().front().x(), 1800, 0);
  EXPECT_TRUE(okno_->Series(4)->isVisible());
  EXPECT_FALSE(okno_->Series(0)->isVisible());

  // Another output, the line width and the gradient redraw the chart.
  okno_->WybierzWykres(8);
  EXPECT_NEAR(wykres(4)[100], okno_->WynikiVSD(4)[100][8], 1e-6);
  okno_->SpinEditLinesWidth()->setValue(5);
  EXPECT_EQ(okno_->Series(4)->pen().width(), 5);
  okno_->CheckBoxGradient()->setChecked(false);
  EXPECT_EQ(okno_->Chart1()->chart()->backgroundBrush().style(), Qt::SolidPattern);
  okno_->CheckBoxGradient()->setChecked(true);
  EXPECT_EQ(okno_->Chart1()->chart()->backgroundBrush().style(), Qt::LinearGradientPattern);
}

TEST_F(FormVSDTest, EveryShownChoiceChangesTheResults) {
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, false));
  okno_->ToolButton1Click();
  const std::vector<tervo::TWierszVSD> przed = okno_->WynikiVSD(4);
  struct Zmiana {
    const char* opis;
    std::function<void()> zmien, cofnij;
  };
  const Zmiana zmiany[] = {
      {"lgKAlox", [&] { okno_->Edit("lgKAlox")->setText("8.5"); }, [&] { okno_->Edit("lgKAlox")->setText("8"); }},
      {"lgKHBC", [&] { okno_->Edit("lgKHBC")->setText("3"); }, [&] { okno_->Edit("lgKHBC")->setText("2"); }},
      {"NH3_dep", [&] { okno_->Edit("NH3_dep")->setText("0.5"); }, [&] { okno_->Edit("NH3_dep")->setText("0.060000"); }},
      {"Gaines Thomas", [&] { okno_->WybierzExcmod(0); }, [&] { okno_->WybierzExcmod(1); }},
      {"No N immobilisation", [&] { okno_->WybierzNimm(0); }, [&] { okno_->WybierzNimm(1); }},
      {"bsat_0 from the database", [&] { okno_->SB_bsat_base()->setChecked(true); },
       [&] { okno_->SB_bsat_base()->setChecked(false); }},
  };
  for (const auto& z : zmiany) {
    SCOPED_TRACE(z.opis);
    z.zmien();
    okno_->ToolButton1Click();
    ASSERT_EQ(okno_->WynikiVSD(4).size(), 501u);
    EXPECT_NE(okno_->WynikiVSD(4)[250][3], przed[250][3]);  // [H+] of 2050
    z.cofnij();
  }
  okno_->ToolButton1Click();
  for (int k : {3, 8, 11}) EXPECT_EQ(okno_->WynikiVSD(4)[250][size_t(k)], przed[250][size_t(k)]);
  // The DB button changes bsat_0 only, the user's other boxes stay.
  okno_->Edit("Theta")->setText("0.25");
  okno_->SB_bsat_base()->setChecked(true);
  EXPECT_NE(okno_->Edit("bsat_0")->text(), QStringLiteral("-1"));
  EXPECT_EQ(okno_->Edit("Theta")->text(), QStringLiteral("0.25"));
  EXPECT_TRUE(komunikaty_.empty());
}

TEST_F(FormVSDTest, SpoPointRunsAllLayers) {
  miejsce_.Punkt148 = 7;
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, true));
  EXPECT_EQ(okno_->ComboBoxThick()->currentIndex(), 0);
  EXPECT_TRUE(okno_->ComboBoxThick()->isEnabled());
  okno_->CheckBoxCalcAllLayers()->setChecked(true);
  okno_->CheckBoxCalcAllLayersWithout05()->setChecked(true);
  EXPECT_FALSE(okno_->CheckBoxCalcAllLayers()->isChecked());  // the two exclude each other
  okno_->CheckBoxCalcAllLayers()->setChecked(true);
  okno_->SB_bsat_base()->setChecked(true);  // each layer starts from its own base saturation
  okno_->ToolButton1Click();
  EXPECT_TRUE(komunikaty_.empty()) << komunikaty_.front().toStdString();
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(okno_->WynikiVSD(s).size(), 501u) << s;
    EXPECT_TRUE(okno_->Series(s)->isVisible()) << s;
  }
  EXPECT_EQ(okno_->ComboBoxThick()->currentIndex(), 0);  // the remembered item
  // A thinner layer holds a smaller exchange pool and reacts differently.
  EXPECT_NE(okno_->WynikiVSD(0)[100][8], okno_->WynikiVSD(4)[100][8]);

  // A later single-layer run leaves the other tables but shows only its layer.
  okno_->CheckBoxCalcAllLayers()->setChecked(false);
  okno_->ComboBoxThick()->setCurrentIndex(2);
  okno_->ToolButton1Click();
  EXPECT_TRUE(okno_->Series(2)->isVisible());
  EXPECT_FALSE(okno_->Series(0)->isVisible());
  EXPECT_EQ(okno_->WynikiVSD(0).size(), 501u);
}

TEST_F(FormVSDTest, ABoxWithoutANumberOrAMissingLibraryStopsTheRun) {
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, false));
  okno_->Edit("Theta")->setText("0,3");
  okno_->ToolButton1Click();
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0], QStringLiteral("You must specify numeric values for Theta. Please try again."));
  EXPECT_TRUE(okno_->WynikiVSD(4).empty());
  EXPECT_FALSE(okno_->Series(4)->isVisible());

  komunikaty_.clear();
  okno_->Edit("Theta")->setText("0.3");
  tervo::test::KatalogTymczasowy kat;
  fs::create_directories(kat() / "DATA");
  for (const char* p : {"Dep_hist.DBF", "VSD_1x1.DBF", "VSD_148.DBF"})
    fs::copy_file(fs::path(TERVO_BIN_DIR) / "DATA" / p, kat() / "DATA" / p);
  tervo::setRootDir(kat());
  okno_->ToolButton1Click();
  tervo::setRootDir(TERVO_BIN_DIR);
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_TRUE(komunikaty_[0].contains(QString::fromStdString((kat() / "DATA" / "VSD.so").string())))
      << komunikaty_[0].toStdString();
}

namespace {

// The window fits a 1024 x 768 screen (less a task bar), and opens no
// larger than the screen it is on, so no part lies beyond the screen's edge.
TEST_F(FormVSDTest, FitsASmallScreen) {
  // Filled for a 1 km cell, whose texts are the longest.
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, false));
  okno_->show();
  QApplication::processEvents();
  const QSize najmniejsze = okno_->minimumSizeHint();
  EXPECT_LE(najmniejsze.width(), 1000);
  EXPECT_LE(najmniejsze.height(), 720);
  const QSize ekran = okno_->screen()->availableGeometry().size();
  EXPECT_LE(okno_->width(), std::max(ekran.width(), najmniejsze.width()));
  EXPECT_LE(okno_->height(), std::max(ekran.height(), najmniejsze.height()));
  okno_->hide();
}

}  // namespace
