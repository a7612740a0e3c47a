// The legend editor TModKolor: what it shows at each opening, cancel and OK,
// the range count, the bounds and labels refused, and its use from the
// legend pane of a map window.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <bit>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "mainwindow_app.h"
#include "mainwindow/ui/okna_programu.h"
#include "mapwindow/ui/modul_kolor.h"
#include "mapwindow/ui/quadro.h"
#include "mapwindow/legend.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/temp_dir.h"
#include "shell/ui/dlg_logo.h"
#include "mainwindow/ui/form1.h"
#include "shell/ui/komunikaty.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

class ModKolorTest : public ::testing::Test {
protected:
  void SetUp() override {
    test::ZapewnijQApplication();
    UstawObslugeKomunikatow([this](TRodzajKomunikatu, const QString& t) { komunikaty.push_back(t.toStdString()); });
    TModKolor::WybierzKolor() = [this](const QColor&, QWidget*) { return kolor; };
  }
  void TearDown() override {
    UstawObslugeKomunikatow({});
    TModKolor::WybierzKolor() = [](const QColor&, QWidget*) { return std::optional<QColor>(); };
  }
  // Opens the editor on `l` and runs `wDialogu` inside it.
  bool Edytuj(TModKolorVar& l, const std::function<void()>& wDialogu) {
    QTimer::singleShot(0, &d, [this, wDialogu] {
      wDialogu();
      if (d.isVisible()) d.reject();
    });
    return d.PokazOkno(l);
  }
  void Wpisz(int wiersz, int kolumna, const QString& t) { d.StringGrid1()->item(wiersz, kolumna)->setText(t); }
  QString Komorka(int wiersz, int kolumna) { return d.StringGrid1()->item(wiersz, kolumna)->text(); }
  void UstawLiczbe(const QString& t) {
    d.Edit5()->setText(t);
    QTest::mouseClick(d.SpeedButton3(), Qt::LeftButton);
  }

  static TModKolorVar Legenda(std::initializer_list<double> granice, uint8_t rodzaj = 0) {
    TModKolorVar l;
    l.Rodzaj = rodzaj;
    for (double g : granice) {
      ++l.Ilosc;
      l.Zakresy[size_t(l.Ilosc)].Wartosc = g;
      l.Zakresy[size_t(l.Ilosc)].Kolor = 0x010101 * l.Ilosc;
    }
    l.Zakresy[0].Kolor = 0xFFFFFF;
    l.Tytul1 = "Tytuł";
    l.Tytul2 = "Jednostka";
    return l;
  }

  bool aplikacja_ = test::ZapewnijQApplication() != nullptr;  // before the dialog
  TModKolor d;
  std::optional<QColor> kolor = QColor(0, 0, 255);
  std::vector<std::string> komunikaty;
};

TEST_F(ModKolorTest, CancelKeepsOnlyTheRangeColoursChosen) {
  TModKolorVar l = Legenda({25, 50, 999999999});
  const bool zmiana = Edytuj(l, [this] {
    EXPECT_EQ(d.EditTytul1()->text(), QStringLiteral("Tytuł"));
    EXPECT_EQ(d.Edit5()->text(), QStringLiteral("3"));
    d.StringGrid1Click(1, 0);  // range 2 gets blue at once
    d.EditTytul1()->setText(QStringLiteral("Inny"));
    Wpisz(0, 1, QStringLiteral("10"));
    Wpisz(0, 2, QStringLiteral("opis"));
    UstawLiczbe(QStringLiteral("2"));
    kolor = QColor(255, 0, 0);
    d.Shape1MouseDown();
    QTest::mouseClick(d.BitBtn2(), Qt::LeftButton);
  });
  EXPECT_TRUE(zmiana);
  EXPECT_EQ(l.Zakresy[2].Kolor, 0xFF0000) << "blue as 0x00BBGGRR";
  EXPECT_EQ(l.Tytul1, "Tytuł");
  EXPECT_EQ(l.Ilosc, 3);
  EXPECT_EQ(l.Zakresy[1].Wartosc, 25);
  EXPECT_EQ(l.Zakresy[1].Opis, "");
  EXPECT_EQ(l.Zakresy[0].Kolor, 0xFFFFFF);
  // Cancelling with nothing chosen changes nothing.
  EXPECT_FALSE(Edytuj(l, [this] { QTest::mouseClick(d.BitBtn2(), Qt::LeftButton); }));
}

TEST_F(ModKolorTest, OkTakesTitlesCountBoundsLabelsAndTheOutOfRangeColour) {
  TModKolorVar l = Legenda({25, 50});
  l.Zakresy[3].Kolor = 0x333333;
  l.Zakresy[4].Kolor = 0x444444;
  EXPECT_TRUE(Edytuj(l, [this] {
    d.EditTytul2()->setText(QStringLiteral("[kt]"));
    // Raising the count adds rows whose swatches show the colours left in the copy.
    UstawLiczbe(QStringLiteral("4"));
    ASSERT_EQ(d.StringGrid1()->rowCount(), 4);
    EXPECT_EQ(d.Kopia().Zakresy[3].Kolor, 0x333333);
    Wpisz(2, 1, QStringLiteral("75.5"));
    Wpisz(3, 1, QStringLiteral("1e6"));
    Wpisz(3, 2, QStringLiteral("  najwyższy  "));
    kolor = QColor(1, 2, 3);
    d.Shape1MouseDown();
    QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_EQ(l.Tytul2, "[kt]");
  EXPECT_EQ(l.Ilosc, 4);
  EXPECT_EQ(l.Zakresy[3].Wartosc, 75.5);
  EXPECT_EQ(l.Zakresy[4].Wartosc, 1e6);
  EXPECT_EQ(l.Zakresy[4].Opis, "najwyższy");
  EXPECT_EQ(l.Zakresy[3].Kolor, 0x333333);
  EXPECT_EQ(l.Zakresy[0].Kolor, 0x030201);
  EXPECT_TRUE(komunikaty.empty());
}

TEST_F(ModKolorTest, GridRebuiltAtEachOpening) {
  TModKolorVar dluga = Legenda({1, 2, 3, 4, 5, 6, 7, 8});
  dluga.Zakresy[5].Opis = "piąty";
  Edytuj(dluga, [] {});
  TModKolorVar krotka = Legenda({100, 200});
  EXPECT_TRUE(Edytuj(krotka, [this] {
    EXPECT_EQ(d.StringGrid1()->rowCount(), 2);
    EXPECT_EQ(Komorka(0, 1), QStringLiteral("100"));
    EXPECT_EQ(Komorka(1, 1), QStringLiteral("200"));
    // Rows added now show this legend's copy, not the last legend's cells.
    UstawLiczbe(QStringLiteral("5"));
    EXPECT_EQ(Komorka(4, 2), QString());
    EXPECT_EQ(Komorka(4, 1), QStringLiteral("0"));
    UstawLiczbe(QStringLiteral("2"));
    d.EditTytul1()->setText(QStringLiteral("K"));
    QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
  }));
  EXPECT_EQ(krotka.Ilosc, 2);
  EXPECT_EQ(krotka.Zakresy[1].Wartosc, 100);
  EXPECT_EQ(krotka.Zakresy[2].Wartosc, 200);
}

TEST_F(ModKolorTest, BadBoundsAndCountsAreRefusedWithTheDialogOpen) {
  TModKolorVar l = Legenda({25, 50, 75});
  Edytuj(l, [this] {
    Wpisz(1, 1, QStringLiteral("abc"));
    QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_NE(komunikaty[0].find("Zakres 2"), std::string::npos) << komunikaty[0];
    EXPECT_TRUE(d.isVisible());
    Wpisz(1, 1, QStringLiteral("80"));
    QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
    ASSERT_EQ(komunikaty.size(), 2u);
    EXPECT_NE(komunikaty[1].find("nie jest większa"), std::string::npos) << komunikaty[1];
    for (const char* t : {"251", "2.5", "x", "-3"}) {
      UstawLiczbe(QString::fromLatin1(t));
      EXPECT_EQ(d.StringGrid1()->rowCount(), 3) << t;
      EXPECT_EQ(d.Edit5()->text(), QStringLiteral("3")) << t;
    }
    EXPECT_EQ(komunikaty.size(), 6u);
    EXPECT_NE(komunikaty.back().find("od 0 do 250"), std::string::npos);
    // An emptied count reads 0.
    d.Edit5()->clear();
    EXPECT_EQ(d.Edit5()->text(), QStringLiteral("0"));
    QTest::mouseClick(d.BitBtn2(), Qt::LeftButton);
  });
  EXPECT_EQ(l.Ilosc, 3);
  EXPECT_EQ(l.Zakresy[2].Wartosc, 50);
}

TEST_F(ModKolorTest, ExceedanceFirstRangeAndLabelsAsTyped) {
  TModKolorVar l = Legenda({0, 500, 999999999}, 1);
  Edytuj(l, [this] {
    // The first class (not exceeded) shows its real bound and keeps it.
    EXPECT_EQ(Komorka(0, 1), QStringLiteral("0"));
    EXPECT_FALSE(d.StringGrid1()->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(d.StringGrid1()->item(1, 1)->flags() & Qt::ItemIsEditable);
    // The label editor refuses control characters as they are typed and
    // trims what it keeps.
    QTableWidget* g = d.StringGrid1();
    QAbstractItemDelegate* del = g->itemDelegateForColumn(2);
    QStyleOptionViewItem o;
    QWidget* e = del->createEditor(g->viewport(), o, g->model()->index(1, 2));
    auto* le = qobject_cast<QLineEdit*>(e);
    ASSERT_NE(le, nullptr);
    QString t = QStringLiteral("a\tb");
    int poz = 0;
    EXPECT_EQ(le->validator()->validate(t, poz), QValidator::Invalid);
    t = QStringLiteral("las mieszany");
    EXPECT_EQ(le->validator()->validate(t, poz), QValidator::Acceptable);
    le->setText(QStringLiteral("  las  "));
    del->setModelData(e, g->model(), g->model()->index(1, 2));
    delete e;
    EXPECT_EQ(Komorka(1, 2), QStringLiteral("las"));
    QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
  });
  EXPECT_EQ(l.Zakresy[1].Wartosc, 0);
  EXPECT_EQ(l.Zakresy[2].Opis, "las");
}

// Open and "OK" without a change leaves every legend of every delivered
// scenario bit for bit: the bounds (also those converted into eq/ha/rok),
// labels, colours, counts, titles and the out-of-range colour.
TEST_F(ModKolorTest, OkWithoutEditsLeavesEveryDeliveredLegendAsItWas) {
  const fs::path katalog = TERVO_BIN_DIR;
  if (!fs::exists(katalog / "SCE" / "PL" / "GMINY_2000.SCE")) GTEST_SKIP() << "Brak zbioru danych";
  setRootDir(katalog);
  Ref() = DaneReferencyjne{};
  ASSERT_TRUE(OdczytDanychReferencyjnych().empty());
  for (const auto& e : fs::directory_iterator(katalog / "SCE" / "PL")) {
    if (e.path().extension() != ".SCE") continue;
    const std::string n = e.path().stem().string();
    auto doc = OtworzScenariusz(n, 1, fs::path(KatalogTemp()) / "~1_EMIS.DBF", true);
    doc->ComboBox2Change(doc->IndeksSiatki("EMEP 1x1"));
    doc->UstawJednostke(1);
    for (int m = 1; m <= 33; ++m) {
      TModKolorVar& l = doc->Mapy[size_t(m)].Legenda;
      if (l.Ilosc == 0) continue;
      const TModKolorVar przed = l;
      EXPECT_FALSE(Edytuj(l, [this] { QTest::mouseClick(d.BitBtn1(), Qt::LeftButton); })) << n << " map " << m;
      EXPECT_EQ(OdciskLegendy(l), OdciskLegendy(przed)) << n << " map " << m;
      for (int i = 1; i <= l.Ilosc; ++i) {
        EXPECT_EQ(std::bit_cast<uint64_t>(l.Zakresy[size_t(i)].Wartosc), std::bit_cast<uint64_t>(przed.Zakresy[size_t(i)].Wartosc))
            << n << " map " << m << " range " << i;
        EXPECT_EQ(l.Zakresy[size_t(i)].Opis, przed.Zakresy[size_t(i)].Opis) << n << " map " << m;
        EXPECT_EQ(l.Zakresy[size_t(i)].Licznik, przed.Zakresy[size_t(i)].Licznik) << n << " map " << m;
      }
      EXPECT_EQ(l.Tytul1, przed.Tytul1);
      EXPECT_EQ(l.Tytul2, przed.Tytul2);
      EXPECT_EQ(l.Zakresy[0].Kolor, przed.Zakresy[0].Kolor);
    }
  }
}

// From the legend pane of a map window: after OK every value layer of the
// edited map takes the new colours.
TEST(ModKolorOkno, OkRecoloursEveryValueLayerOfTheMap) {
  const fs::path katalog = TERVO_BIN_DIR;
  if (!fs::exists(katalog / "SCE" / "PL" / "GMINY_2000.SCE")) GTEST_SKIP() << "Brak zbioru danych";
  test::ZapewnijQApplication();
  setRootDir(katalog);
  UstawObslugeKomunikatow([](TRodzajKomunikatu, const QString&) {});
  auto* form = new TForm1;
  const TOknaProgramu okna = InstalujOknaProgramu(*form);
  form->resize(1280, 900);
  form->show();
  form->FormShow();
  form->DlgLogo()->Timer1()->stop();
  form->DlgLogo()->hide();
  auto* q = qobject_cast<TQuadro*>(form->OtworzQuadro(QStringLiteral("GMINY_2000"), QString()));
  ASSERT_NE(q, nullptr);
  q->OtworzScenariusz("GMINY_2000", false);
  q->PaintBoxClick(2);  // deposition, with the division Gminy over it
  QApplication::processEvents();
  auto* e = q->findChild<QToolButton*>("SpeedButtonEditLegend");
  ASSERT_TRUE(e->isEnabled());
  TModKolor::WybierzKolor() = [](const QColor&, QWidget*) { return std::optional<QColor>(QColor(0, 0, 255)); };
  QTimer::singleShot(0, okna.ModKolor, [d = okna.ModKolor] {
    // One range for everything: every object of both layers takes its colour.
    d->Edit5()->setText(QStringLiteral("1"));
    QTest::mouseClick(d->SpeedButton3(), Qt::LeftButton);
    d->StringGrid1()->item(0, 1)->setText(QStringLiteral("1e12"));
    d->StringGrid1Click(0, 0);
    QTest::mouseClick(d->BitBtn1(), Qt::LeftButton);
  });
  QTest::mouseClick(e, Qt::LeftButton);
  const TMapsObj& m5 = q->Doc().Mapy[5];
  const int agr = q->Doc().WarstwaAgregacji(5), siatka = m5.ZnajdzWarstwe("DATA\\EMEP_50");
  ASSERT_GT(agr, 0);
  for (int s : {agr, siatka}) {
    const auto& v = *m5.Wartosci(s);
    const auto& k = m5.Kolory(s);
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] > -999999.0) {
        ASSERT_EQ(k[i].Brush, 0xFF0000) << s << " " << i;
      }
  }
  EXPECT_EQ(m5.Legenda.Ilosc, 1);
  EXPECT_GT(m5.Legenda.Zakresy[1].Licznik, 0);
  delete form;
  TModKolor::WybierzKolor() = [](const QColor&, QWidget*) { return std::optional<QColor>(); };
  UstawObslugeKomunikatow({});
}

}  // namespace
}  // namespace tervo::ui
