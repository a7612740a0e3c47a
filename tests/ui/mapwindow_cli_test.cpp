// "--open NAME --screenshot FILE" of the desktop program on the delivered
// data set: the picture of the main window with the four maps and the
// legend, and the refusals.
#include <QImage>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "polecenie.h"

namespace {

namespace fs = std::filesystem;

using tervo::testy::Wynik;

Wynik Uruchom(const std::string& argumenty) {
  const std::string program = std::string(TERVO_BIN_DIR) + "/tervo-dal";
  return tervo::testy::UruchomPolecenie("env QT_QPA_PLATFORM=offscreen TERVO_DAL_HOME='" + std::string(TERVO_BIN_DIR) +
                                        "' timeout 120 '" + program + "' " + argumenty);
}

class ScreenshotTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!fs::exists(std::string(TERVO_BIN_DIR) + "/tervo-dal")) GTEST_SKIP() << "tervo-dal not built";
    if (!fs::exists(fs::path(TERVO_BIN_DIR) / "SCE" / "PL" / "GMINY_2000.SCE"))
      GTEST_SKIP() << "Brak zbioru danych w " << TERVO_BIN_DIR;
    katalog_ = fs::temp_directory_path() / ("tervo_shot_" + std::to_string(getpid()));
    fs::remove_all(katalog_);
    fs::create_directories(katalog_);
  }
  void TearDown() override { fs::remove_all(katalog_); }
  fs::path katalog_;
};

TEST_F(ScreenshotTest, PictureShowsTheFourPanelsInPngAndBmp) {
  // A municipality and a grid scenario: --open takes every scenario of the dialog's list.
  for (const auto& [rozszerzenie, scenariusz] : {std::pair{"png", "GMINY_2000"}, std::pair{"bmp", "EMEP_2000"}}) {
    const fs::path plik = katalog_ / (std::string("zrzut.") + rozszerzenie);
    const Wynik w = Uruchom(std::string("--open ") + scenariusz + " --screenshot '" + plik.string() + "'");
    ASSERT_EQ(w.kod, 0) << w.wyjscie;
    QImage obraz(QString::fromStdString(plik.string()));
    ASSERT_FALSE(obraz.isNull()) << rozszerzenie;
    EXPECT_GT(obraz.width(), 600);
    // The red frame of the selected panel and the legend's colours are there.
    int czerwone = 0, jasnozielone = 0;
    for (int y = 0; y < obraz.height(); ++y)
      for (int x = 0; x < obraz.width(); ++x) {
        const QRgb c = obraz.pixel(x, y);
        if (c == qRgb(255, 0, 0)) ++czerwone;
        if (c == qRgb(147, 255, 147)) ++jasnozielone;
      }
    EXPECT_GT(czerwone, 400) << rozszerzenie;
    EXPECT_GT(jasnozielone, 100) << rozszerzenie;
  }
}

TEST_F(ScreenshotTest, RefusalsEndWithAReason) {
  struct Przypadek {
    std::string argumenty;
    int kod;
    const char* powod;
  };
  const Przypadek przypadki[] = {
      {"--screenshot x.png", 2, "wymaga opcji --open"},
      {"--open", 2, "wymaga argumentu"},
      {"--open NIE_MA_TAKIEGO --screenshot '" + (katalog_ / "a.png").string() + "'", 1, "NIE_MA_TAKIEGO"},
      {"--open GMINY_2000 --screenshot '" + (katalog_ / "c.xyz").string() + "'", 1, "format"},
      {"--open GMINY_2000 --screenshot '" + (katalog_ / "brak" / "d.png").string() + "'", 1, "d.png"},
  };
  for (const Przypadek& p : przypadki) {
    const Wynik w = Uruchom(p.argumenty);
    EXPECT_EQ(w.kod, p.kod) << p.argumenty << "\n" << w.wyjscie;
    EXPECT_NE(w.wyjscie.find(p.powod), std::string::npos) << p.argumenty << "\n" << w.wyjscie;
  }
  EXPECT_TRUE(fs::is_empty(katalog_));
}

}  // namespace
