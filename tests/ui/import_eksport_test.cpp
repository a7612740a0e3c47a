// The Import and Eksport items of the main window and the editor of the
// user's overlay list: file and layer choice, conversion, the closing
// message, the offer of the overlay list, and a failure's message.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <fstream>

#include "../maps/pliki_testowe.h"
#include "mainwindow_app.h"
#include "maps/mdl.h"
#include "maps/nakladki_uzytkownika.h"
#include "maps/ui/dlg_nakladki.h"
#include "maps/ui/import_eksport.h"
#include "maps/ui/wybor_pliku.h"
#include "platform/data_path.h"
#include "shell/ui/komunikaty.h"

using namespace tervo::ui;
namespace fs = std::filesystem;

namespace {

const char* Wieloboki = R"({"type":"FeatureCollection","features":[
  {"type":"Feature","properties":{"NAZWA":"Zlewnia Wisły"},"geometry":{"type":"Polygon","coordinates":[[[16,52],[18,52],[18,54],[16,52]]]}},
  {"type":"Feature","properties":{"NAZWA":"Zlewnia Odry"},"geometry":{"type":"Polygon","coordinates":[[[14,50],[15,50],[15,51],[14,50]]]}}]})";

class ImportEksportTest : public ::testing::Test {
protected:
  void SetUp() override {
    tervo::test::ZapewnijQApplication();
    poprzedniKatalog_ = tervo::rootDir();
    tervo::setRootDir(kat_());
    UstawObslugeKomunikatow([this](TRodzajKomunikatu r, const QString& t) { komunikaty_.push_back({r, t}); });
    UstawWyborPliku([this](QWidget*, const QString& tytul, const QStringList& filtry, bool zapis, const QString& proponowany) {
      tytuly_.push_back(tytul);
      filtry_.push_back(filtry);
      proponowane_.push_back(proponowany);
      zapisy_.push_back(zapis);
      if (pliki_.empty()) return std::optional<TWybranyPlik>();
      auto w = pliki_.front();
      pliki_.erase(pliki_.begin());
      return std::optional<TWybranyPlik>(w);
    });
    UstawWyborPozycji([this](QWidget*, const QString&, const QStringList& pozycje) {
      pozycje_ = pozycje;
      return warstwa_;
    });
    UstawPytanieTakNie([this](QWidget*, const QString& pytanie) {
      pytania_.push_back(pytanie);
      return odpowiedz_;
    });
    UstawPodanieTekstu([this](QWidget*, const QString&, const QString& proponowany) {
      proponowaneNazwy_.push_back(proponowany);
      if (nazwy_.empty()) return std::optional<QString>();
      auto n = nazwy_.front();
      nazwy_.erase(nazwy_.begin());
      return std::optional<QString>(n);
    });
  }
  void TearDown() override {
    UstawWyborPliku({});
    UstawWyborPozycji({});
    UstawPytanieTakNie({});
    UstawPodanieTekstu({});
    UstawObslugeKomunikatow({});
    tervo::setRootDir(poprzedniKatalog_);
  }
  QString q(const fs::path& p) const { return QString::fromStdString(p.string()); }
  std::vector<tervo::TNakladkaUzytkownika> nakladki() const {
    return tervo::CzytajNakladkiUzytkownika(tervo::dataPath(tervo::PlikNakladekUzytkownika));
  }

  tervo::test::KatalogTymczasowy kat_;
  fs::path poprzedniKatalog_;
  std::vector<std::pair<TRodzajKomunikatu, QString>> komunikaty_;
  std::vector<TWybranyPlik> pliki_;
  std::vector<QString> tytuly_, proponowane_, pytania_, proponowaneNazwy_;
  std::vector<bool> zapisy_;
  std::vector<QStringList> filtry_;
  QStringList pozycje_;
  std::optional<QString> warstwa_;
  std::vector<QString> nazwy_;
  bool odpowiedz_ = true;
};

}  // namespace

TEST_F(ImportEksportTest, ImportSaysWhatItWroteAndAddsTheMapToTheOverlayList) {
  std::ofstream(kat_ / "zlewnie.geojson") << Wieloboki;
  fs::create_directories(kat_ / "SCE" / "MAPY");
  pliki_ = {{q(kat_ / "zlewnie.geojson"), 1}, {q(kat_ / "SCE" / "MAPY" / "ZLEWNIE.MDL"), 1}};
  nazwy_ = {QStringLiteral("Moje zlewnie")};
  ImportClick(nullptr);
  EXPECT_EQ(tytuly_, (std::vector<QString>{QStringLiteral("Wybierz mapę"), QStringLiteral("Zapisz mapę jako ...")}));
  EXPECT_EQ(zapisy_, (std::vector<bool>{false, true}));
  EXPECT_TRUE(filtry_[0].front().contains(QStringLiteral("*.gpkg"))) << filtry_[0].front().toStdString();
  EXPECT_EQ(proponowane_[1], q(kat_ / "zlewnie.MDL"));  // beside the source, with its name
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].first, TRodzajKomunikatu::Informacja);
  EXPECT_TRUE(komunikaty_[0].second.startsWith(QStringLiteral("Import pliku zakończony\n\nZapisano mapę wieloboków")))
      << komunikaty_[0].second.toStdString();
  EXPECT_TRUE(komunikaty_[0].second.contains(QStringLiteral("2 obiekty")));
  ASSERT_EQ(pytania_.size(), 1u);
  EXPECT_TRUE(pytania_[0].contains(QStringLiteral("„ZLEWNIE.MDL”"))) << pytania_[0].toStdString();
  EXPECT_EQ(proponowaneNazwy_, std::vector<QString>{QStringLiteral("ZLEWNIE")});
  EXPECT_EQ(nakladki(), (std::vector<tervo::TNakladkaUzytkownika>{{"Moje zlewnie", "SCE\\MAPY\\ZLEWNIE"}}));

  // Declined, the list stays as it was; a point map is not offered.
  odpowiedz_ = false;
  pliki_ = {{q(kat_ / "zlewnie.geojson"), 1}, {q(kat_ / "INNE.MDL"), 1}};
  ImportClick(nullptr);
  EXPECT_EQ(nakladki().size(), 1u);
  std::ofstream(kat_ / "punkt.geojson")
      << R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[15,52]}}]})";
  pytania_.clear();
  pliki_ = {{q(kat_ / "punkt.geojson"), 1}, {q(kat_ / "PUNKT.MDL"), 1}};
  ImportClick(nullptr);
  EXPECT_TRUE(fs::exists(kat_ / "PUNKT.MDL"));
  EXPECT_TRUE(pytania_.empty());
}

TEST_F(ImportEksportTest, AFileOfSeveralLayersAsksWhichOne) {
  std::ofstream(kat_ / "a.geojson") << Wieloboki;
  ASSERT_EQ(std::system(("ogr2ogr -q -f GPKG -nln gminy '" + (kat_ / "b.gpkg").string() + "' '" +
                         (kat_ / "a.geojson").string() + "' && ogr2ogr -q -update -nln rzeki '" +
                         (kat_ / "b.gpkg").string() + "' '" + (kat_ / "a.geojson").string() + "'")
                            .c_str()),
            0);
  odpowiedz_ = false;
  warstwa_ = QStringLiteral("rzeki");
  pliki_ = {{q(kat_ / "b.gpkg"), 1}, {q(kat_ / "B.MDL"), 1}};
  ImportClick(nullptr);
  EXPECT_EQ(pozycje_, (QStringList{QStringLiteral("gminy"), QStringLiteral("rzeki")}));
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].first, TRodzajKomunikatu::Informacja);
  // Cancelling the layer ends the import before the target is asked for.
  warstwa_.reset();
  tytuly_.clear();
  pliki_ = {{q(kat_ / "b.gpkg"), 1}};
  ImportClick(nullptr);
  EXPECT_EQ(tytuly_.size(), 1u);
}

TEST_F(ImportEksportTest, AFailureShowsItsMessageAndNoCompletion) {
  std::ofstream(kat_ / "a.mif") << "Data\nRegion 1\n 3\n14 50\n";
  pliki_ = {{q(kat_ / "a.mif"), 1}, {q(kat_ / "A.MDL"), 1}};
  ImportClick(nullptr);
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].first, TRodzajKomunikatu::Blad);
  EXPECT_TRUE(komunikaty_[0].second.contains(QStringLiteral("a.mif"))) << komunikaty_[0].second.toStdString();
  EXPECT_FALSE(fs::exists(kat_ / "A.MDL"));
  EXPECT_TRUE(pytania_.empty());
}

TEST_F(ImportEksportTest, ExportsAndCancelDoesNothing) {
  tervo::ZapiszPlikMDL(kat_ / "L.MDL", 3, {{{{1, 2}, {3, 4}}}});
  pliki_ = {{q(kat_ / "L.MDL"), 1}, {q(kat_ / "l.mif"), 1}};
  EksportClick(nullptr);
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].second, QStringLiteral("Eksport pliku zakończony"));
  EXPECT_EQ(proponowane_[1], q(kat_ / "L.mif"));
  EXPECT_TRUE(fs::exists(kat_ / "l.mif"));
  EXPECT_TRUE(fs::exists(kat_ / "l.mid"));
  komunikaty_.clear();
  pliki_ = {{q(kat_ / "L.MDL"), 1}};  // the target dialog cancelled
  EksportClick(nullptr);
  EXPECT_TRUE(komunikaty_.empty());
}

TEST_F(ImportEksportTest, TheOverlayEditorAddsRenamesRemovesAndSaves) {
  fs::create_directories(kat_ / "SCE");
  tervo::ZapiszPlikMDL(kat_ / "SCE" / "RZEKI.MDL", 3, {{{{16, 50}, {17, 51}}}});
  tervo::ZapiszPlikMDL(kat_ / "SCE" / "LASY.MDL", 5, {{{{16, 50}, {17, 51}, {17, 50}}}});
  tervo::ZapiszPlikMDL(kat_ / "SCE" / "PKT.MDL", 1, {{{{16, 50}}}});
  std::ofstream(tervo::dataPath(tervo::PlikNakladekUzytkownika)) << "Stara\tSCE\\RZEKI\r\nbez tabulacji\r\n";
  TDlgNakladki dlg;
  auto* lista = dlg.findChild<QListWidget*>(QStringLiteral("ListaNakladek"));
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->count(), 1);
  EXPECT_TRUE(dlg.findChild<QLabel*>(QStringLiteral("LabelPominiete"))->text().contains(QStringLiteral("wiersz 2")));

  pliki_ = {{q(kat_ / "SCE" / "LASY.MDL"), 1}};
  nazwy_ = {QStringLiteral("Lasy")};
  dlg.DodajClick();
  EXPECT_EQ(proponowaneNazwy_.back(), QStringLiteral("LASY"));
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->currentRow(), 1);
  // A point map is refused with its reason, the list unchanged.
  pliki_ = {{q(kat_ / "SCE" / "PKT.MDL"), 1}};
  nazwy_ = {QStringLiteral("Punkty")};
  dlg.DodajClick();
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0].first, TRodzajKomunikatu::Ostrzezenie);
  EXPECT_EQ(lista->count(), 2);

  // Kept for a look: build/zrzuty/nakladki_uzytkownika.png.
  const fs::path zrzuty = fs::path(TERVO_BIN_DIR).parent_path() / "zrzuty";
  fs::create_directories(zrzuty);
  dlg.show();
  EXPECT_TRUE(dlg.grab().save(q(zrzuty / "nakladki_uzytkownika.png")));

  nazwy_ = {QStringLiteral("Lasy państwowe")};
  dlg.ZmienNazweClick();
  lista->setCurrentRow(0);
  dlg.UsunClick();
  dlg.findChild<QPushButton*>(QStringLiteral("BtnZapisz"))->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(nakladki(), (std::vector<tervo::TNakladkaUzytkownika>{{"Lasy państwowe", "SCE\\LASY"}}));
}
