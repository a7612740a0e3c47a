// The Import and Eksport items of the main window: file choice, conversion,
// the closing message, and a failure's message.
#include <gtest/gtest.h>

#include <fstream>

#include "../maps/pliki_testowe.h"
#include "mainwindow_app.h"
#include "maps/mdl.h"
#include "maps/ui/import_eksport.h"
#include "shell/ui/komunikaty.h"

using namespace tervo::ui;
namespace fs = std::filesystem;

namespace {

class ImportEksportTest : public ::testing::Test {
protected:
  void SetUp() override {
    tervo::test::ZapewnijQApplication();
    UstawObslugeKomunikatow([this](TRodzajKomunikatu r, const QString& t) { komunikaty_.push_back({r, t}); });
    UstawWyborPliku([this](QWidget*, const QString& tytul, const QStringList& filtry, bool zapis) {
      tytuly_.push_back(tytul);
      filtry_.push_back(filtry);
      EXPECT_EQ(zapis, tytuly_.size() == 2);
      if (wybory_.empty()) return std::optional<TWybranyPlik>();
      auto w = wybory_.front();
      wybory_.erase(wybory_.begin());
      return std::optional<TWybranyPlik>(w);
    });
  }
  void TearDown() override {
    UstawWyborPliku({});
    UstawObslugeKomunikatow({});
  }
  QString q(const fs::path& p) const { return QString::fromStdString(p.string()); }

  tervo::test::KatalogTymczasowy kat_;
  std::vector<std::pair<TRodzajKomunikatu, QString>> komunikaty_;
  std::vector<TWybranyPlik> wybory_;
  std::vector<QString> tytuly_;
  std::vector<QStringList> filtry_;
};

}  // namespace

TEST_F(ImportEksportTest, ImportsByTheChosenFilterAndSaysItIsDone) {
  std::ofstream(kat_ / "a.mif") << "Data\nRegion 1\n 3\n14 50\n15 50\n15 51\n";
  wybory_ = {{q(kat_ / "a.mif"), 2}, {q(kat_ / "A.MDL"), 1}};
  ImportClick(nullptr);
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].first, TRodzajKomunikatu::Informacja);
  EXPECT_EQ(komunikaty_[0].second, QStringLiteral("Import pliku zakonczony"));
  EXPECT_EQ(tytuly_, (std::vector<QString>{QStringLiteral("Wybierz mapę"), QStringLiteral("Zapisz mapę jako ...")}));
  EXPECT_EQ(filtry_[0], (QStringList{QStringLiteral("Pliki ArcView (*.shp)"), QStringLiteral("Pliki MapInfo (*.mif)")}));
  tervo::TMapa m;
  tervo::CzytajPlikMDL(m, kat_ / "A.MDL");
  EXPECT_EQ(m.liczbaObiektow(), 1);
}

TEST_F(ImportEksportTest, AFailureShowsItsMessageAndNoCompletion) {
  std::ofstream(kat_ / "a.mif") << "Data\nRegion 1\n 3\n14 50\n";
  wybory_ = {{q(kat_ / "a.mif"), 2}, {q(kat_ / "A.MDL"), 1}};
  ImportClick(nullptr);
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].first, TRodzajKomunikatu::Blad);
  EXPECT_TRUE(komunikaty_[0].second.contains(QStringLiteral("a.mif"))) << komunikaty_[0].second.toStdString();
  EXPECT_FALSE(fs::exists(kat_ / "A.MDL"));
  // The shapefile filter reads the same file as a shapefile and fails on it.
  komunikaty_.clear();
  tytuly_.clear();
  wybory_ = {{q(kat_ / "a.mif"), 1}, {q(kat_ / "A.MDL"), 1}};
  ImportClick(nullptr);
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].first, TRodzajKomunikatu::Blad);
}

TEST_F(ImportEksportTest, ExportsAndCancelDoesNothing) {
  tervo::ZapiszPlikMDL(kat_ / "L.MDL", 3, {{{{1, 2}, {3, 4}}}});
  wybory_ = {{q(kat_ / "L.MDL"), 1}, {q(kat_ / "l.mif"), 1}};
  EksportClick(nullptr);
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].second, QStringLiteral("Eksport pliku zakonczony"));
  EXPECT_TRUE(fs::exists(kat_ / "l.mif"));
  EXPECT_TRUE(fs::exists(kat_ / "l.mid"));
  komunikaty_.clear();
  tytuly_.clear();
  wybory_ = {{q(kat_ / "L.MDL"), 1}};  // the target dialog cancelled
  EksportClick(nullptr);
  EXPECT_TRUE(komunikaty_.empty());
}
