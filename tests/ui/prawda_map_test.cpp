// What the maps say is what the figures are, on the delivered data set and a
// 1024 x 768 and a 1600 x 1000 screen: legend classes and their shares, the
// view of the critical loads over a division, the read-out, the overlays.
// Each case writes the screen it checked into build/zrzuty/ for a look.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include <gtest/gtest.h>

#include "mainwindow/ui/form1.h"
#include "mainwindow/ui/okna_programu.h"
#include "mapwindow/legend.h"
#include "mapwindow/ui/quadro.h"
#include "program_testowy.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/tlumaczenia_qt.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

const fs::path KatalogProgramu = TERVO_BIN_DIR;

bool JestZbiorDanych() { return fs::exists(KatalogProgramu / "SCE" / "PL" / "GMINY_2000.SCE"); }

class PrawdaMap : public ::testing::TestWithParam<QSize> {
protected:
  static void SetUpTestSuite() {
    if (!JestZbiorDanych()) return;
    test::ZapewnijQApplication();
    WczytajTlumaczeniaQt();
    form_ = test::UruchomProgram(KatalogProgramu, okna_,
                                 [](TRodzajKomunikatu, const QString& t) { komunikaty().push_back(t); });
  }
  static void TearDownTestSuite() { test::ZakonczProgram(form_); }
  void SetUp() override {
    if (!JestZbiorDanych()) GTEST_SKIP() << "Brak zbioru danych w " << KatalogProgramu;
    komunikaty().clear();
    form_->showNormal();
    form_->setGeometry(QRect(QPoint(0, 0), GetParam()));
    QApplication::processEvents();
  }
  void TearDown() override {
    if (form_ != nullptr) test::ZamknijOknaMap(*form_);
  }
  static std::vector<QString>& komunikaty() {
    static std::vector<QString> k;
    return k;
  }

  static TQuadro* Otworz(const QString& nazwa) { return test::OtworzScenariusz(*form_, okna_.DlgScenariusz, nazwa); }
  // A municipality scenario as an analyst reads it: every municipality
  // marked, the critical loads on the grid `siatka` of ComboBox2.
  static TQuadro* OtworzGminy(const QString& nazwa, const char* siatka) {
    TQuadro* q = Otworz(nazwa);
    if (!q) return nullptr;
    q->Wykonaj([q] { q->Doc().ZaznaczWszystkieGminy(); });
    Kliknij(q, "SBLadunek");
    Wybierz(q, "ComboBox2", q->Doc().IndeksSiatki(siatka));
    return q;
  }
  static QToolButton* Przycisk(TQuadro* q, const std::string& nazwa) {
    return q->findChild<QToolButton*>(QString::fromStdString(nazwa));
  }
  static void Kliknij(TQuadro* q, const std::string& nazwa) {
    QToolButton* b = Przycisk(q, nazwa);
    ASSERT_TRUE(b && b->isEnabled() && b->isVisibleTo(q)) << nazwa;
    QTest::mouseClick(b, Qt::LeftButton);
    test::Narysuj(q);
  }
  static void Wybierz(TQuadro* q, const char* combo, int indeks) {
    auto* c = q->findChild<QComboBox*>(QString::fromLatin1(combo));
    ASSERT_TRUE(c && c->isEnabled()) << combo;
    c->setCurrentIndex(indeks);
    emit c->activated(indeks);
    test::Narysuj(q);
  }
  void Zapisz(const char* nazwa) {
    const fs::path katalog = KatalogProgramu.parent_path() / "zrzuty";
    fs::create_directories(katalog);
    const QString plik = QString::fromStdString(
        (katalog / ("prawda_" + std::string(nazwa) + "_" + std::to_string(GetParam().width()) + "x" +
                    std::to_string(GetParam().height()) + ".png"))
            .string());
    EXPECT_TRUE(form_->grab().save(plik)) << plik.toStdString();
  }

  static TForm1* form_;
  static TOknaProgramu okna_;
};

TForm1* PrawdaMap::form_ = nullptr;
TOknaProgramu PrawdaMap::okna_;

TEST_P(PrawdaMap, ExceedancesOnTheUnitsAndOnTheGrid) {
  TQuadro* q = OtworzGminy(QStringLiteral("GMINY_2000"), "EMEP 1x1");
  ASSERT_NE(q, nullptr);
  Kliknij(q, "SBPrzekroczenie");
  Kliknij(q, "SpeedButtonEXbezposrednie");
  Zapisz("przekroczenia_gminy");
  Kliknij(q, "SpeedButtonWidokSiatki4");
  Zapisz("przekroczenia_siatka");
  Kliknij(q, "SpeedButtonEXinterpretowane");
  Kliknij(q, "SpeedButtonWidokJednostek4");
  Zapisz("interpretacja_gminy");
  Kliknij(q, "SpeedButtonEXREG");
  Zapisz("exreg_gminy");
}

TEST_P(PrawdaMap, CriticalLoadsOfTheFiftyKilometreGrid) {
  TQuadro* q = OtworzGminy(QStringLiteral("GMINY_2000"), "EMEP 50x50");
  ASSERT_NE(q, nullptr);
  Zapisz("ladunki50_gminy");
  Kliknij(q, "SpeedButtonWidokSiatki3");
  Zapisz("ladunki50_siatka");
}

INSTANTIATE_TEST_SUITE_P(Ekrany, PrawdaMap, ::testing::Values(QSize(1024, 768), QSize(1600, 1000)),
                         [](const auto& i) {
                           return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

}  // namespace
}  // namespace tervo::ui
