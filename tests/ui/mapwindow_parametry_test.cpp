// The critical-load parameter dialog: defaults, cancel restores, OK refuses
// a cell that is not a number.
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <QLabel>

#include "mainwindow_app.h"
#include "mapwindow/quadro_doc.h"
#include "mapwindow/ui/form_parametry.h"
#include "shell/ui/komunikaty.h"

namespace tervo::ui {
namespace {

class FormParametryTest : public ::testing::Test {
protected:
  void SetUp() override {
    test::ZapewnijQApplication();
    zapamietane_ = ParametryObliczenCL();
    UstawObslugeKomunikatow([this](TRodzajKomunikatu r, const QString& t) { komunikaty_.push_back({r, t}); });
    dlg_ = std::make_unique<TFormParametry>();
    dlg_->WypelnijParametry();
  }
  void TearDown() override {
    dlg_.reset();
    UstawObslugeKomunikatow({});
    ParametryObliczenCL() = zapamietane_;
  }
  // Shows the dialog, runs `akcja` inside it, returns the dialog's result.
  int Pokaz(const std::function<void()>& akcja) {
    QTimer::singleShot(0, dlg_.get(), [this, akcja] {
      akcja();
      if (dlg_->isVisible()) dlg_->reject();
    });
    return dlg_->exec();
  }
  TParametryCL zapamietane_;
  std::unique_ptr<TFormParametry> dlg_;
  std::vector<std::pair<TRodzajKomunikatu, QString>> komunikaty_;
};

TEST_F(FormParametryTest, DefaultsOnTheGrid) {
  QTableWidget* g = dlg_->StringGrid1();
  EXPECT_EQ(g->rowCount(), 7);
  EXPECT_EQ(g->columnCount(), 5);
  EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Drzewostan"));
  EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("Sosna"));
  EXPECT_EQ(g->item(2, 3)->text(), QStringLiteral("87,8"));  // the window's decimal comma
  EXPECT_EQ(g->item(6, 0)->text(), QStringLiteral("Jodła"));
  EXPECT_EQ(dlg_->EditKGIBB()->text(), QStringLiteral("300"));
  EXPECT_EQ(dlg_->findChild<QLabel*>(QStringLiteral("LabelKGIBB"))->text(), QStringLiteral("KGIBB [m6/eq2]"));
  EXPECT_FALSE(dlg_->CheckBoxBC_AL()->isChecked());
  // Shown, every cell of the grid can be read without scrolling.
  Pokaz([g] {
    for (int r = 0; r < g->rowCount(); ++r)
      for (int c = 0; c < g->columnCount(); ++c)
        EXPECT_TRUE(g->viewport()->rect().contains(g->visualItemRect(g->item(r, c)))) << r << ", " << c;
  });
}

TEST_F(FormParametryTest, CancelRestoresAndOkRefusesText) {
  // Cancel: the switch and the cell return to what they were.
  Pokaz([this] {
    dlg_->CheckBoxBC_AL()->click();
    EXPECT_TRUE(ParametryObliczenCL().ParametryCL);
    dlg_->StringGrid1()->item(1, 1)->setText(QStringLiteral("9"));
    dlg_->BitBtn3Click();
  });
  EXPECT_FALSE(ParametryObliczenCL().ParametryCL);
  EXPECT_EQ(ParametryObliczenCL().Komorki[1][1], "4");

  // OK with a cell that is not a number: a message, the dialog stays open.
  bool otwarty = false;
  Pokaz([this, &otwarty] {
    dlg_->CheckBoxBC_AL()->click();
    dlg_->StringGrid1()->item(3, 2)->setText(QStringLiteral("dużo"));
    dlg_->BitBtn1Click();
    otwarty = dlg_->isVisible();
    // A decimal comma, as the window shows the numbers, is taken.
    dlg_->StringGrid1()->item(3, 2)->setText(QStringLiteral("190,5"));
    dlg_->BitBtn1Click();
  });
  EXPECT_TRUE(otwarty);
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].first, TRodzajKomunikatu::Blad);
  EXPECT_EQ(ParametryObliczenCL().Komorki[3][2], "190.5");
  EXPECT_TRUE(ParametryObliczenCL().ParametryCL);

  // Defaults again, the switch kept.
  Pokaz([this] {
    dlg_->BitBtn2Click();
    dlg_->BitBtn1Click();
  });
  EXPECT_EQ(ParametryObliczenCL().Komorki[3][2], "71.9");
  EXPECT_TRUE(ParametryObliczenCL().ParametryCL);
}

}  // namespace
}  // namespace tervo::ui
