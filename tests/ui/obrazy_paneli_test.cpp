// The four panels and the legend as painted, pixel for pixel, against the
// pictures kept in fixtures/obrazy_paneli/: every delivered scenario as it
// opens, and three views that take other roads of the painting (the
// deposition detail, the critical loads on the 1 km grid, the monitoring
// mode), each on a 1600 x 1000 and a 1024 x 768 main window. A change that
// means to change what the panels show writes the pictures anew:
//
//   TERVO_NOWE_WZORCE=1 ctest --test-dir build -R ObrazyPaneli
//
// A picture that differs is written into build/obrazy_paneli/ beside the
// number of pixels that differ. Each view is painted by a program started
// for it alone, as ctest runs every case in a process of its own: text drawn
// into a scaled picture (the station picture of the monitoring mode) comes
// out of Qt's glyph cache a few pixels differently once the process has
// drawn other text before, so such a view is skipped after other tests.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMdiSubWindow>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "mainwindow_app.h"
#include "program_testowy.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

const fs::path KatalogProgramu = TERVO_BIN_DIR;
const fs::path KatalogWzorcow = fs::path(TERVO_TEST_FIXTURES) / "obrazy_paneli";

bool JestZbiorDanych() { return fs::exists(KatalogProgramu / "SCE" / "PL" / "GMINY_2000.SCE"); }
bool NoweWzorce() { return std::getenv("TERVO_NOWE_WZORCE") != nullptr; }

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// A picture of at most 256 colours is kept with a palette (the same pixels,
// a fraction of the bytes).
QImage DoZapisu(const QImage& obraz) {
  QList<QRgb> paleta;
  QSet<QRgb> znane;
  for (int y = 0; y < obraz.height(); ++y) {
    const auto* linia = reinterpret_cast<const QRgb*>(obraz.constScanLine(y));
    for (int x = 0; x < obraz.width(); ++x)
      if (!znane.contains(linia[x])) {
        if (paleta.size() == 256) return obraz;
        znane.insert(linia[x]);
        paleta.append(linia[x]);
      }
  }
  return obraz.convertToFormat(QImage::Format_Indexed8, paleta, Qt::ThresholdDither | Qt::AvoidDither);
}

int RoznePiksele(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++n;
  return n;
}

// What picture `nazwa` shows now, held against its reference (or written as it).
void Porownaj(const QImage& teraz, const std::string& nazwa) {
  const QImage obraz = teraz.convertToFormat(QImage::Format_RGB32);
  const fs::path wzorzec = KatalogWzorcow / (nazwa + ".png");
  if (NoweWzorce()) {
    fs::create_directories(KatalogWzorcow);
    ASSERT_TRUE(DoZapisu(obraz).save(Q(wzorzec), "PNG", 0)) << wzorzec;  // 0: the smallest file
    ASSERT_EQ(QImage(Q(wzorzec)).convertToFormat(QImage::Format_RGB32), obraz) << wzorzec;
    return;
  }
  const QImage oczekiwany = QImage(Q(wzorzec)).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(oczekiwany.isNull()) << "Brak wzorca " << wzorzec
                                    << "; wzorce zapisuje TERVO_NOWE_WZORCE=1 ctest --test-dir build -R ObrazyPaneli";
  if (oczekiwany == obraz) return;
  const fs::path inny = KatalogProgramu.parent_path() / "obrazy_paneli" / (nazwa + ".png");
  fs::create_directories(inny.parent_path());
  obraz.save(Q(inny));
  ADD_FAILURE() << nazwa << ": obraz inny niż wzorzec " << wzorzec << " ("
                << (oczekiwany.size() == obraz.size() ? std::to_string(RoznePiksele(oczekiwany, obraz)) + " pikseli"
                                                      : std::string("inny rozmiar"))
                << "), zapisany w " << inny;
}

struct TWidok {
  const char* nazwa;
  const char* scenariusz;
  // The user's steps after opening, by control names.
  std::function<void(TQuadro*)> kroki;
  bool skalowanyTekst = false;  // shows text of a scaled picture: compared in a process of its own only
};

void Kliknij(TQuadro* q, const char* nazwa) {
  auto* b = q->findChild<QToolButton*>(QString::fromLatin1(nazwa));
  ASSERT_TRUE(b && b->isEnabled()) << nazwa;
  QTest::mouseClick(b, Qt::LeftButton);
  test::Narysuj(q);
}

void Wybierz(TQuadro* q, const char* combo, int indeks) {
  auto* c = q->findChild<QComboBox*>(QString::fromLatin1(combo));
  ASSERT_TRUE(c && c->isEnabled()) << combo;
  c->setCurrentIndex(indeks);
  emit c->activated(indeks);
  test::Narysuj(q);
}

const TWidok Widoki[] = {
    {"GMINY_2000", "GMINY_2000", {}},
    {"GMINY_2000_BELCHATOW", "GMINY_2000_BELCHATOW", {}},
    {"GMINY_2010", "GMINY_2010", {}},
    {"GMINY_2010_REDUKCJA", "GMINY_2010_REDUKCJA", {}},
    {"EMEP_2000", "EMEP_2000", {}},
    {"SIATKA_2010", "SIATKA_2010", {}},
    {"GMINY_2000_depozycja_4x", "GMINY_2000",
     [](TQuadro* q) {
       Kliknij(q, "SBDepozycja");
       Kliknij(q, "SpeedButton4X");
     }},
    {"SIATKA_2010_ladunki_1x1", "SIATKA_2010", [](TQuadro* q) { Wybierz(q, "ComboBox2", 2); }},
    {"GMINY_2000_monitoring", "GMINY_2000", [](TQuadro* q) { Kliknij(q, "SpeedButtonMon"); }, true},
};

using TParametr = std::tuple<size_t, QSize>;

class ObrazyPaneli : public ::testing::TestWithParam<TParametr> {
protected:
  void SetUp() override {
    if (!JestZbiorDanych()) GTEST_SKIP() << "Brak zbioru danych w " << KatalogProgramu;
    form_ = test::UruchomProgram(KatalogProgramu, okna_, [](TRodzajKomunikatu, const QString&) {});
    form_->setGeometry(QRect(QPoint(0, 0), std::get<1>(GetParam())));
    QApplication::processEvents();
  }
  void TearDown() override {
    if (form_ != nullptr) test::ZakonczProgram(form_);
  }
  TForm1* form_ = nullptr;
  TOknaProgramu okna_;
};

TEST_P(ObrazyPaneli, PanelsAndLegendAsTheyWerePainted) {
  const TWidok& w = Widoki[std::get<0>(GetParam())];
  const QSize rozmiar = std::get<1>(GetParam());
  const ::testing::UnitTest& testy = *::testing::UnitTest::GetInstance();
  // The running test counts among the successful ones.
  if (w.skalowanyTekst && testy.successful_test_count() + testy.failed_test_count() + testy.skipped_test_count() > 1)
    GTEST_SKIP() << "Widok porównywany tylko w osobnym procesie (ctest -R ObrazyPaneli)";
  TQuadro* q = test::OtworzScenariusz(*form_, okna_.DlgScenariusz, QString::fromLatin1(w.scenariusz));
  ASSERT_NE(q, nullptr) << w.scenariusz;
  if (w.kroki) w.kroki(q);
  if (HasFatalFailure()) return;
  test::Narysuj(q);
  const std::string przedrostek =
      std::string(w.nazwa) + "_" + std::to_string(rozmiar.width()) + "x" + std::to_string(rozmiar.height());
  for (int n = 1; n <= 4; ++n) {
    const std::string nazwa = przedrostek + "_" + std::to_string(n);
    if (q->PaintBox(n)->isVisibleTo(q)) {
      Porownaj(q->PaintBox(n)->grab().toImage(), nazwa);
    } else if (NoweWzorce()) {
      fs::remove(KatalogWzorcow / (nazwa + ".png"));
    } else {
      EXPECT_FALSE(fs::exists(KatalogWzorcow / (nazwa + ".png"))) << nazwa << ": panel ukryty, wzorzec go pokazuje";
    }
  }
  Porownaj(q->ObrazLegendy(), przedrostek + "_legenda");
}

INSTANTIATE_TEST_SUITE_P(Widoki, ObrazyPaneli,
                         ::testing::Combine(::testing::Range(size_t(0), std::size(Widoki)),
                                            ::testing::Values(QSize(1024, 768), QSize(1600, 1000))),
                         [](const auto& i) {
                           const QSize r = std::get<1>(i.param);
                           return std::string(Widoki[std::get<0>(i.param)].nazwa) + "_" + std::to_string(r.width()) +
                                  "x" + std::to_string(r.height());
                         });

}  // namespace
}  // namespace tervo::ui
