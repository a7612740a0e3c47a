// The scenario dialog in open mode: which scenarios it lists, the confirm
// button, and the delete command.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "mainwindow_app.h"
#include "platform/data_path.h"
#include "scenarios/scenario_file.h"
#include "scenarios/ui/dlg_scenariusz.h"
#include "shell/jezyki.h"
#include "shell/ui/komunikaty.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

// A scenario header of kind `rodzaj` (3065 bytes; the kind at offset 62).
std::string Naglowek(uint8_t rodzaj) {
  std::string b(RozmiarPlikuSce, '\0');
  b[62] = char(rodzaj);
  return b;
}

class DlgScenariuszTest : public ::testing::Test {
protected:
  void SetUp() override {
    test::ZapewnijQApplication();
    korzen_ = fs::temp_directory_path() / ("tervo_dlgsce_" + std::to_string(getpid()));
    fs::remove_all(korzen_);
    fs::create_directories(korzen_ / "SCE" / "PL");
    fs::create_directories(korzen_ / "DATA");
    setRootDir(korzen_);
    UstawObslugeKomunikatow([this](TRodzajKomunikatu r, const QString& t) { komunikaty_.push_back({r, t}); });
    dlg_ = std::make_unique<TDlgScenariusz>();
    pytanie_ = TDlgScenariusz::Pytanie();
  }
  void TearDown() override {
    dlg_.reset();
    UstawObslugeKomunikatow({});
    TDlgScenariusz::Pytanie() = pytanie_;
    fs::remove_all(korzen_);
  }
  void Plik(const std::string& nazwa, const std::string& bajty) {
    std::ofstream(korzen_ / "SCE" / "PL" / nazwa, std::ios::binary) << bajty;
  }
  std::vector<std::string> Lista() const {
    std::vector<std::string> w;
    const QTreeWidgetItem* k = dlg_->TreeView1()->topLevelItem(0);
    for (int i = 0; k && i < k->childCount(); ++i) w.push_back(k->child(i)->text(0).toStdString());
    return w;
  }

  fs::path korzen_;
  std::unique_ptr<TDlgScenariusz> dlg_;
  std::function<bool(const QString&, QWidget*)> pytanie_;
  std::vector<std::pair<TRodzajKomunikatu, QString>> komunikaty_;
};

TEST_F(DlgScenariuszTest, ListsEveryScenarioSortedOfficialInBoldDamagedMarked) {
  Plik("siatka.SCE", Naglowek(0));
  Plik("SIATKA_OF.SCE", Naglowek(1));
  Plik("Zeta.SCE", Naglowek(2));
  Plik("alfa.sce", Naglowek(2));
  Plik("Beta.SCE", Naglowek(2));
  Plik("GMINY_WLASNE.SCE", Naglowek(3));
  Plik("ZLY_RODZAJ.SCE", Naglowek(7));  // a kind byte that is no kind
  Plik("KROTKI.SCE", std::string(100, '\0'));
  Plik("Beta.dbf", "x");
  Plik("~123_0_2.tmp", Naglowek(2));  // what an interrupted save leaves is no scenario
  dlg_->InitDlgSce();
  ASSERT_EQ(dlg_->TreeView1()->topLevelItemCount(), 1);
  EXPECT_EQ(dlg_->TreeView1()->topLevelItem(0)->text(0), TDlgScenariusz::TekstKorzenia);
  EXPECT_EQ(Lista(), (std::vector<std::string>{"alfa", "Beta", "GMINY_WLASNE", "KROTKI", "siatka", "SIATKA_OF", "Zeta",
                                               "ZLY_RODZAJ"}));
  EXPECT_TRUE(komunikaty_.empty());
  const QTreeWidgetItem* k = dlg_->TreeView1()->topLevelItem(0);
  for (int i = 0; i < k->childCount(); ++i) {
    const std::string n = k->child(i)->text(0).toStdString();
    const bool oficjalny = n == "alfa" || n == "Beta" || n == "Zeta" || n == "SIATKA_OF";
    const bool uszkodzony = n == "KROTKI" || n == "ZLY_RODZAJ";
    EXPECT_EQ(k->child(i)->font(0).bold(), oficjalny) << n;
    EXPECT_EQ(!k->child(i)->icon(0).isNull(), uszkodzony) << n;
  }
  // The fixed description of the program.
  EXPECT_TRUE(dlg_->MemoOpis()->toPlainText().startsWith(QStringLiteral("Program TERVO-DAL dokonuje")));
  EXPECT_EQ(dlg_->MemoOpis()->toPlainText().split(QLatin1Char('\n')).size(), 5);
  EXPECT_TRUE(dlg_->CheckBoxWczytajLegende()->isChecked());

  // The root node is no scenario: nothing to confirm. A listed one is, of
  // either kind.
  dlg_->TreeView1()->setCurrentItem(dlg_->TreeView1()->topLevelItem(0));
  EXPECT_FALSE(dlg_->SpeedButton1()->isEnabled());
  for (const char* n : {"Beta", "siatka", "GMINY_WLASNE"}) {
    ASSERT_TRUE(dlg_->WybierzScenariusz(QString::fromLatin1(n))) << n;
    EXPECT_TRUE(dlg_->SpeedButton1()->isEnabled()) << n;
    EXPECT_EQ(BiezacyScenariusz().NazwaScenariusza, n);
  }
  EXPECT_EQ(BiezacyScenariusz().RodzajSce, 3);
  // A damaged file says what is wrong with it and cannot be confirmed.
  for (const char* n : {"KROTKI", "ZLY_RODZAJ"}) {
    komunikaty_.clear();
    ASSERT_TRUE(dlg_->WybierzScenariusz(QString::fromLatin1(n))) << n;
    EXPECT_FALSE(dlg_->SpeedButton1()->isEnabled()) << n;
    ASSERT_EQ(komunikaty_.size(), 1u) << n;
    EXPECT_TRUE(komunikaty_[0].second.contains(QString::fromLatin1(n))) << komunikaty_[0].second.toStdString();
  }
}

TEST_F(DlgScenariuszTest, ConfirmWithoutSelectionOpensNothing) {
  Plik("A.SCE", Naglowek(2));
  dlg_->InitDlgSce();
  EXPECT_EQ(dlg_->OpenClick(), nullptr);
  dlg_->SpeedButton1Click();  // disabled: nothing happens
  EXPECT_EQ(dlg_->OstatnieOkno(), nullptr);
}

TEST_F(DlgScenariuszTest, ShownInOpenModeBuildsItselfAndCancels) {
  Plik("A.SCE", Naglowek(2));
  bool pokazany = false;
  QTimer::singleShot(0, dlg_.get(), [this, &pokazany] {
    pokazany = dlg_->isVisible();
    EXPECT_EQ(Lista(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(dlg_->MemoOpis()->isReadOnly());
    // The name box and its label belong to save mode.
    for (const char* n : {"EditNazwaSce", "Label4", "CheckBoxWczytajLegende"}) {
      const QWidget* w = dlg_->findChild<QWidget*>(QString::fromLatin1(n));
      ASSERT_NE(w, nullptr) << n;
      EXPECT_FALSE(w->isVisible()) << n;
    }
    dlg_->SpeedButton2Click();
  });
  dlg_->Pokaz(0);
  EXPECT_TRUE(pokazany);
  EXPECT_EQ(dlg_->Tryb(), 0);
  EXPECT_FALSE(dlg_->isVisible());
}

TEST_F(DlgScenariuszTest, DeleteRemovesTableAndFileOnYes) {
  struct Przypadek {
    const char* opis;
    bool odpowiedz;
    bool tabela;          // the emission table exists
    bool usunieteSce;     // the scenario file is gone afterwards
    bool komunikat154;
    const char* plikSce = "S1.SCE";    // the files as named on disk
    const char* plikTabeli = "S1.dbf";
  };
  const Przypadek przypadki[] = {
      {"tak", true, true, true, false},
      {"nie", false, true, false, false},
      {"brak tabeli", true, false, false, true},
      {"nazwy innymi literami", true, true, true, false, "S1.sce", "S1.DBF"},
  };
  for (const Przypadek& p : przypadki) {
    komunikaty_.clear();
    Plik(p.plikSce, Naglowek(3));
    Plik("S2.SCE", Naglowek(3));
    Plik("S1.LEG", "[MAP_01]\n");
    if (p.tabela) Plik(p.plikTabeli, "tabela");
    QString pytanie;
    TDlgScenariusz::Pytanie() = [&](const QString& t, QWidget*) {
      pytanie = t;
      return p.odpowiedz;
    };
    dlg_->InitDlgSce();
    ASSERT_TRUE(dlg_->WybierzScenariusz(QStringLiteral("S1")));
    dlg_->sbUsunScenariuszClick();
    EXPECT_TRUE(pytanie.endsWith(QStringLiteral("\"S1\""))) << p.opis << " " << pytanie.toStdString();
    EXPECT_EQ(fs::exists(korzen_ / "SCE" / "PL" / p.plikSce), !p.usunieteSce) << p.opis;
    EXPECT_EQ(fs::exists(korzen_ / "SCE" / "PL" / p.plikTabeli), p.tabela && !p.odpowiedz) << p.opis;
    EXPECT_TRUE(fs::exists(korzen_ / "SCE" / "PL" / "S1.LEG")) << p.opis;  // the legend file stays
    EXPECT_EQ(komunikaty_.size(), p.komunikat154 ? 1u : 0u) << p.opis;
    if (p.usunieteSce) EXPECT_EQ(Lista(), (std::vector<std::string>{"S2"})) << p.opis;
    else EXPECT_EQ(Lista(), (std::vector<std::string>{"S1", "S2"})) << p.opis;
    fs::remove_all(korzen_ / "SCE" / "PL");
    fs::create_directories(korzen_ / "SCE" / "PL");
  }
}

TEST_F(DlgScenariuszTest, ShowsTheSelectedScenarioAndOffersToDeleteOnlyOwnOnes) {
  struct Przypadek {
    int rodzaj;
    bool usuwalny;
  } przypadki[] = {{0, true}, {1, false}, {2, false}, {3, true}};
  for (const Przypadek& p : przypadki) {
    komunikaty_.clear();
    Plik("S1.SCE", Naglowek(uint8_t(p.rodzaj)));
    Plik("S1.dbf", "tabela");
    bool zapytano = false;
    TDlgScenariusz::Pytanie() = [&](const QString&, QWidget*) { return zapytano = true; };
    dlg_->InitDlgSce();
    auto* usun = dlg_->findChild<QToolButton*>(QStringLiteral("sbUsunScenariusz"));
    EXPECT_FALSE(usun->isEnabled()) << "the root is no scenario";
    ASSERT_TRUE(dlg_->WybierzScenariusz(QStringLiteral("S1")));
    EXPECT_EQ(usun->isEnabled(), p.usuwalny) << p.rodzaj;
    // Date with four digits, author and description of the scenario.
    EXPECT_EQ(dlg_->findChild<QLabel*>(QStringLiteral("LabelData"))->text(), QString::fromStdString(DataCzterocyfrowa(BiezacyScenariusz().DataSce)));
    EXPECT_EQ(dlg_->EditAutor()->text(), QString::fromStdString(BiezacyScenariusz().AutorSce));
    EXPECT_EQ(dlg_->MemoOpis()->toPlainText().toStdString(), BiezacyScenariusz().OpisSce);
    dlg_->sbUsunScenariuszClick();
    EXPECT_EQ(zapytano, p.usuwalny) << p.rodzaj;
    EXPECT_EQ(fs::exists(korzen_ / "SCE" / "PL" / "S1.SCE"), !p.usuwalny) << p.rodzaj;
    EXPECT_EQ(komunikaty_.size(), p.usuwalny ? 0u : 1u) << p.rodzaj;
    fs::remove_all(korzen_ / "SCE" / "PL");
    fs::create_directories(korzen_ / "SCE" / "PL");
  }
}

TEST(DataCzterocyfrowa, TheCenturyFollowsTheTwoDigits) {
  EXPECT_EQ(DataCzterocyfrowa("98-09-01"), "1998-09-01");
  EXPECT_EQ(DataCzterocyfrowa("03-11-30"), "2003-11-30");
  EXPECT_EQ(DataCzterocyfrowa("69-01-01"), "2069-01-01");
  EXPECT_EQ(DataCzterocyfrowa("70-01-01"), "1970-01-01");
  EXPECT_EQ(DataCzterocyfrowa("98-9-1"), "98-9-1");
  EXPECT_EQ(DataCzterocyfrowa(""), "");
}

}  // namespace
}  // namespace tervo::ui
