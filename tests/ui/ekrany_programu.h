#pragma once
// The program started once per test suite on the delivered data set and
// shown at the screen size each test is given (1024 x 768, 1600 x 1000):
// scenarios opened as a user opens them, buttons clicked, list items chosen,
// and the screen kept in build/zrzuty/ for a look.
#include <QComboBox>
#include <QSize>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mainwindow/ui/form1.h"
#include "mainwindow/ui/okna_programu.h"
#include "mapwindow/ui/quadro.h"
#include "program_testowy.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/tlumaczenia_qt.h"

namespace tervo::test {

inline const std::filesystem::path KatalogProgramu = TERVO_BIN_DIR;

inline bool JestZbiorDanych() {
  return std::filesystem::exists(KatalogProgramu / "SCE" / "PL" / "GMINY_2000.SCE") &&
         std::filesystem::exists(KatalogProgramu / "SCE" / "PL" / "GMINY_2010.SCE");
}

// One program per suite `Zestaw` (the class deriving from this one).
template <class Zestaw>
class TEkranyProgramu : public ::testing::TestWithParam<QSize> {
protected:
  static void SetUpTestSuite() {
    if (!JestZbiorDanych()) return;
    ZapewnijQApplication();
    ui::WczytajTlumaczeniaQt();
    form_ = UruchomProgram(KatalogProgramu, okna_,
                           [](ui::TRodzajKomunikatu, const QString& t) { komunikaty().push_back(t); });
  }
  static void TearDownTestSuite() { ZakonczProgram(form_); }
  void SetUp() override {
    if (!JestZbiorDanych()) GTEST_SKIP() << "Brak zbioru danych w " << KatalogProgramu;
    komunikaty().clear();
    form_->showNormal();
    form_->setGeometry(QRect(QPoint(0, 0), GetParam()));
    QApplication::processEvents();
  }
  void TearDown() override {
    if (form_ != nullptr) ZamknijOknaMap(*form_);
  }
  static std::vector<QString>& komunikaty() {
    static std::vector<QString> k;
    return k;
  }

  // Opened as a user opens it: "Otwórz", the scenario chosen, "Zatwierdź".
  static ui::TQuadro* Otworz(const QString& nazwa) { return OtworzScenariusz(*form_, okna_.DlgScenariusz, nazwa); }
  static QToolButton* Przycisk(ui::TQuadro* q, const std::string& nazwa) {
    return q->findChild<QToolButton*>(QString::fromStdString(nazwa));
  }
  static void Kliknij(ui::TQuadro* q, const std::string& nazwa) {
    QToolButton* b = Przycisk(q, nazwa);
    ASSERT_TRUE(b && b->isEnabled() && b->isVisibleTo(q)) << nazwa;
    QTest::mouseClick(b, Qt::LeftButton);
    Narysuj(q);
  }
  static void Wybierz(ui::TQuadro* q, const char* combo, int indeks) {
    auto* c = q->findChild<QComboBox*>(QString::fromLatin1(combo));
    ASSERT_TRUE(c && c->isEnabled()) << combo;
    c->setCurrentIndex(indeks);
    emit c->activated(indeks);
    Narysuj(q);
  }
  // The whole program as the user sees it, kept for a look.
  void Zapisz(const std::string& nazwa) {
    const std::filesystem::path katalog = KatalogProgramu.parent_path() / "zrzuty";
    std::filesystem::create_directories(katalog);
    const QString plik = QString::fromStdString(
        (katalog / (nazwa + "_" + std::to_string(GetParam().width()) + "x" + std::to_string(GetParam().height()) + ".png"))
            .string());
    EXPECT_TRUE(form_->grab().save(plik)) << plik.toStdString();
  }

  static inline ui::TForm1* form_ = nullptr;
  static inline ui::TOknaProgramu okna_;
};

inline std::string NazwaEkranu(const ::testing::TestParamInfo<QSize>& i) {
  return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
}

}  // namespace tervo::test
