// The VSD window on the delivered data set: Polish numbered texts, the boxes
// from the soil database with the decimal comma, runs of one layer and of
// all layers, the results table and its CSV file, the chart's axes and
// marks, and runs that are refused.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QChart>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QCategoryAxis>
#include <QValueAxis>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "../maps/pliki_testowe.h"
#include "../vsd/teksty_testowe.h"
#include "mainwindow_app.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/liczby_okna.h"
#include "shell/ui/teksty_okien_ui.h"
#include "vsd/teksty_vsd.h"
#include "vsd/ui/form_vsd.h"
#include "vsd/ui/tabela_wynikow_vsd.h"
#include "vsd/ui/wykres_vsd.h"

using namespace tervo::ui;
namespace fs = std::filesystem;

namespace {

class FormVSDTest : public ::testing::Test {
protected:
  void SetUp() override {
    tervo::test::ZapewnijQApplication();
    if (!fs::exists(fs::path(TERVO_BIN_DIR) / "DATA" / "VSD_148.DBF")) GTEST_SKIP() << "no delivered data set";
    tervo::test::WczytajTekstyProgramu();
    tervo::setRootDir(TERVO_BIN_DIR);
    UstawObslugeKomunikatow([this](TRodzajKomunikatu, const QString& t) { komunikaty_.push_back(t); });
    miejsce_.Komorka1x1 = 5000;
    miejsce_.Tytul = "VSD [baza 1x1 – komórka 5000]";
    miejsce_.Scenariusz = "GMINY_2000";
    miejsce_.RokScenariusza = 2000;
    miejsce_.DepSBaza = 0.08;
    miejsce_.DepNOxBaza = 0.04;
    miejsce_.DepNH3Baza = 0.06;
    miejsce_.BCdep = 0.03;
    okno_ = std::make_unique<TFormVSDParam>();
  }
  void TearDown() override {
    UstawObslugeKomunikatow({});
    tervo::ZwolnijJezyk();
  }

  std::vector<double> wykres(int s) const {
    std::vector<double> y;
    for (const QPointF& p : okno_->Series(s)->points()) y.push_back(p.y());
    return y;
  }
  double liczba(const char* pole) const { return *LiczbaZOkna(okno_->Edit(pole)->text()); }
  QTableView* tabela() const { return okno_->RichEditWyniki()->Tabela(); }
  bool osLogarytmiczna() const {
    return okno_->Series(4)->attachedAxes().contains(okno_->Chart1()->OsLogarytmiczna()) &&
           okno_->Chart1()->OsLogarytmiczna()->isVisible() && !okno_->Chart1()->OsLiniowa()->isVisible();
  }

  tervo::TMiejsceVSD miejsce_;
  std::unique_ptr<TFormVSDParam> okno_;
  std::vector<QString> komunikaty_;
};

}  // namespace

// Every text of the window is one of its numbered texts (or a number), so
// a language file translates the whole window.
TEST_F(FormVSDTest, EveryTextIsANumberedText) {
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, false));
  okno_->ToolButton1Click();
  std::set<QString> teksty;
  for (int n = tervo::TekstyVSD::Tytul; n <= tervo::TekstyVSD::GrupaStrumienie; ++n) teksty.insert(TekstQ(n));
  auto sprawdz = [&](const QString& t, const QObject* o) {
    if (t.isEmpty() || LiczbaZOkna(t) || t == QStringLiteral("-----")) return;
    EXPECT_TRUE(teksty.count(t)) << o->metaObject()->className() << " " << o->objectName().toStdString() << ": "
                                 << t.toStdString();
  };
  for (const QLabel* l : okno_->findChildren<QLabel*>())
    if (l->objectName() != QStringLiteral("LabelBCdep") && l->objectName() != QStringLiteral("LabelUwagi"))
      sprawdz(l->text(), l);
  for (const QAbstractButton* b : okno_->findChildren<QAbstractButton*>())
    if (!b->objectName().startsWith(QStringLiteral("SB")) || b->objectName() == QStringLiteral("SB_bsat_base"))
      sprawdz(b->text(), b);
  for (const QGroupBox* g : okno_->findChildren<QGroupBox*>()) sprawdz(g->title(), g);
  for (int i = 0; i < okno_->Strony()->count(); ++i) sprawdz(okno_->Strony()->tabText(i), okno_->Strony());
  for (int k = 0; k < tabela()->model()->columnCount(); ++k)
    sprawdz(tabela()->model()->headerData(k, Qt::Horizontal).toString().replace('\n', ' '), tabela());
  EXPECT_EQ(TekstQ(tervo::TekstyVSD::ZImmobilizacja), QStringLiteral("Immobilizacja N"));  // was misspelt
}

TEST_F(FormVSDTest, OneKilometreCellRunsItsLayerAndCharts) {
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, false));
  EXPECT_EQ(okno_->windowTitle(), QStringLiteral("VSD [baza 1x1 – komórka 5000]"));
  EXPECT_EQ(okno_->ComboBoxThick()->currentText(), QStringLiteral("0,5"));
  EXPECT_FALSE(okno_->ComboBoxThick()->isEnabled());
  EXPECT_FALSE(okno_->CheckBoxCalcAllLayers()->isEnabled());
  EXPECT_EQ(okno_->Edit("S02_dep")->text(), QStringLiteral("0,080000"));
  EXPECT_EQ(okno_->Edit("Bulkdens")->text().count(QLatin1Char(',')), 1);  // the window's decimal comma
  const tervo::DbfTable t = tervo::DbfTable::open(tervo::dataPath("DATA\\VSD_1x1.DBF"));
  EXPECT_DOUBLE_EQ(liczba("Bulkdens"), t.readDouble(5000, "rho"));
  EXPECT_DOUBLE_EQ(liczba("percol"), t.readDouble(5000, "percol"));
  EXPECT_EQ(okno_->Edit("bsat_0")->text(), QStringLiteral("-1"));
  EXPECT_EQ(okno_->Edit("DepYear")->text(), QStringLiteral("2000"));  // the scenario's year
  EXPECT_EQ(okno_->Edit("temp")->text(), QStringLiteral("8"));
  EXPECT_FALSE(okno_->Chart1()->isVisibleTo(okno_.get()));
  EXPECT_FALSE(okno_->RichEditWyniki()->PrzyciskCsv()->isEnabled());

  okno_->ToolButton1Click();
  EXPECT_TRUE(komunikaty_.empty()) << komunikaty_.front().toStdString();
  ASSERT_EQ(okno_->WynikiVSD(4).size(), 501u);
  EXPECT_EQ(tabela()->model()->rowCount(), 501);
  EXPECT_EQ(tabela()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Rok"));
  EXPECT_EQ(tabela()->model()->index(0, 1).data().toInt(), 1800);
  EXPECT_EQ(tabela()->model()->index(0, 0).data().toString(), QStringLiteral("0,5"));
  EXPECT_TRUE(okno_->RichEditWyniki()->PrzyciskCsv()->isEnabled());
  EXPECT_TRUE(okno_->Chart1()->isVisibleTo(okno_.get()));
  EXPECT_TRUE(okno_->PrzyciskiWykresu()->isVisibleTo(okno_.get()));
  // The S deposition of the reference year 2000 is the base.
  EXPECT_NEAR(okno_->WynikiVSD(4)[200].Wartosci[0], 0.08, 1e-6);
  EXPECT_EQ(wykres(4).size(), 501u);
  EXPECT_EQ(okno_->Series(4)->points().front().x(), 1800);
  EXPECT_TRUE(okno_->Series(4)->isVisible());
  EXPECT_FALSE(okno_->Series(0)->isVisible());
  EXPECT_EQ(okno_->Series(4)->name(), QStringLiteral("0,5 m"));
  // Years on round decades; a concentration from exactly 0.
  okno_->resize(1200, 700);
  okno_->show();
  QApplication::processEvents();
  const TWykresVSD* w = okno_->Chart1();
  EXPECT_EQ(w->OsLat()->tickAnchor(), 0);
  EXPECT_TRUE(w->OsLat()->tickInterval() == 50 || w->OsLat()->tickInterval() == 100) << w->OsLat()->tickInterval();
  okno_->WybierzWykres(6);  // [Ca+Mg+K]
  EXPECT_FALSE(osLogarytmiczna());
  EXPECT_EQ(w->OsLiniowa()->min(), 0.0);
  EXPECT_EQ(w->OsLiniowa()->categoriesLabels().front(), QStringLiteral("0"));
  const std::vector<double> bc = wykres(4);
  EXPECT_GE(w->OsLiniowa()->max(), *std::max_element(bc.begin(), bc.end()));
  EXPECT_FALSE(w->GranicaKrytyczna()->isVisible());
  EXPECT_EQ(okno_->TytulWykresu(),
            QStringLiteral("[Ca+Mg+K] [eq/m3]\nkomórka 1 km nr 5000\nwarstwa 0,5 m\nscenariusz GMINY_2000"));
  EXPECT_EQ(w->chart()->title(),
            QStringLiteral("[Ca+Mg+K] [eq/m3]<br>komórka 1 km nr 5000<br>warstwa 0,5 m<br>scenariusz GMINY_2000"));

  // The ratio: a logarithmic axis by default, the critical limit at 1.
  okno_->WybierzWykres(tervo::WynikStosunekAlBc);
  EXPECT_TRUE(osLogarytmiczna());
  EXPECT_TRUE(okno_->CheckBoxLogarytmiczna()->isChecked());
  EXPECT_TRUE(w->GranicaKrytyczna()->isVisible());
  EXPECT_EQ(w->GranicaKrytyczna()->points().front().y(), 1.0);
  EXPECT_LE(w->OsLogarytmiczna()->min(), 1.0);
  EXPECT_GE(w->OsLogarytmiczna()->max(), 1.0);
  okno_->CheckBoxLogarytmiczna()->click();  // the user's choice for this chart
  EXPECT_FALSE(osLogarytmiczna());
  okno_->WybierzWykres(3);
  okno_->WybierzWykres(tervo::WynikStosunekAlBc);
  EXPECT_FALSE(osLogarytmiczna());
  // ANC goes below zero: no logarithmic axis offered, and the axis crosses
  // zero at "0".
  okno_->WybierzWykres(11);
  EXPECT_FALSE(okno_->CheckBoxLogarytmiczna()->isEnabled());
  EXPECT_LT(w->OsLiniowa()->min(), 0.0);
  EXPECT_TRUE(w->OsLiniowa()->categoriesLabels().contains(QStringLiteral("0")));
  for (const QString& e : w->OsLiniowa()->categoriesLabels()) EXPECT_FALSE(e.contains('E')) << e.toStdString();

  for (int k = 0; k < tervo::LiczbaWynikowVSD; ++k) okno_->WybierzWykres(k);  // each range after each
  okno_->WybierzWykres(8);
  EXPECT_NEAR(wykres(4)[100], okno_->WynikiVSD(4)[100].Wartosci[8], 1e-6);
  okno_->SpinEditLinesWidth()->setValue(5);
  EXPECT_EQ(okno_->Series(4)->pen().width(), 5);
  okno_->CheckBoxGradient()->setChecked(false);
  EXPECT_EQ(okno_->Chart1()->chart()->backgroundBrush().style(), Qt::SolidPattern);
  okno_->CheckBoxGradient()->setChecked(true);
  EXPECT_EQ(okno_->Chart1()->chart()->backgroundBrush().style(), Qt::LinearGradientPattern);
}

// The reference year of the deposition is the scenario's own.
TEST_F(FormVSDTest, ReferenceYearIsTheScenarios) {
  miejsce_.Scenariusz = "GMINY_2010";
  miejsce_.RokScenariusza = 2010;
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, false));
  EXPECT_EQ(okno_->Edit("DepYear")->text(), QStringLiteral("2010"));
  okno_->ToolButton1Click();
  EXPECT_NEAR(okno_->WynikiVSD(4)[210].Wartosci[0], 0.08, 1e-6);
}

TEST_F(FormVSDTest, EveryShownChoiceChangesTheResults) {
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, false));
  okno_->ToolButton1Click();
  const std::vector<tervo::TRokVSD> przed = okno_->WynikiVSD(4);
  struct Zmiana {
    const char* opis;
    std::function<void()> zmien, cofnij;
  };
  auto wpisz = [&](const char* pole, const char* tekst) { return [=] { okno_->Edit(pole)->setText(tekst); }; };
  const Zmiana zmiany[] = {
      {"lgKAlox", wpisz("lgKAlox", "8,5"), wpisz("lgKAlox", "8")},
      {"lgKHBC", wpisz("lgKHBC", "3"), wpisz("lgKHBC", "2")},
      {"NH3_dep", wpisz("NH3_dep", "0.5"), wpisz("NH3_dep", "0,060000")},
      {"temp", wpisz("temp", "20"), wpisz("temp", "8")},
      {"Gaines-Thomas", [&] { okno_->WybierzExcmod(0); }, [&] { okno_->WybierzExcmod(1); }},
      {"Bez immobilizacji N", [&] { okno_->WybierzNimm(0); }, [&] { okno_->WybierzNimm(1); }},
      {"bsat_0 from the database", [&] { okno_->SB_bsat_base()->setChecked(true); },
       [&] { okno_->SB_bsat_base()->setChecked(false); }},
  };
  for (const auto& z : zmiany) {
    SCOPED_TRACE(z.opis);
    z.zmien();
    okno_->ToolButton1Click();
    ASSERT_EQ(okno_->WynikiVSD(4).size(), 501u);
    EXPECT_NE(okno_->WynikiVSD(4)[250].Wartosci[3], przed[250].Wartosci[3]);  // [H+] of 2050
    z.cofnij();
  }
  okno_->ToolButton1Click();
  for (int k : {3, 8, 11}) EXPECT_EQ(okno_->WynikiVSD(4)[250].Wartosci[size_t(k)], przed[250].Wartosci[size_t(k)]);
  // The DB button changes bsat_0 only, the user's other boxes stay.
  okno_->Edit("Theta")->setText("0,25");
  okno_->SB_bsat_base()->setChecked(true);
  EXPECT_NE(okno_->Edit("bsat_0")->text(), QStringLiteral("-1"));
  EXPECT_EQ(okno_->Edit("Theta")->text(), QStringLiteral("0,25"));
  EXPECT_TRUE(komunikaty_.empty());
}

// An all-layer run takes each layer's record but keeps what the user
// typed: the boxes stay, and an edited box holds for every layer.
TEST_F(FormVSDTest, AllLayerRunKeepsTheUsersEdits) {
  miejsce_.Punkt148 = 7;
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, true));
  EXPECT_EQ(okno_->ComboBoxThick()->currentIndex(), 0);
  EXPECT_TRUE(okno_->ComboBoxThick()->isEnabled());
  okno_->CheckBoxCalcAllLayers()->setChecked(true);
  okno_->CheckBoxCalcAllLayersWithout05()->setChecked(true);
  EXPECT_FALSE(okno_->CheckBoxCalcAllLayers()->isChecked());  // the two exclude each other
  okno_->CheckBoxCalcAllLayers()->setChecked(true);
  okno_->SB_bsat_base()->setChecked(true);  // each layer starts from its own base saturation
  const QString cecWarstwy0 = okno_->Edit("CEC")->text();
  okno_->ToolButton1Click();
  EXPECT_TRUE(komunikaty_.empty()) << komunikaty_.front().toStdString();
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(okno_->WynikiVSD(s).size(), 501u) << s;
    EXPECT_TRUE(okno_->Series(s)->isVisible()) << s;
  }
  EXPECT_EQ(tabela()->model()->rowCount(), 5 * 501);
  EXPECT_EQ(okno_->ComboBoxThick()->currentIndex(), 0);
  EXPECT_EQ(okno_->Edit("CEC")->text(), cecWarstwy0);  // the shown layer's boxes, not the last layer's
  // A thinner layer holds a smaller exchange pool and reacts differently.
  EXPECT_NE(okno_->WynikiVSD(0)[100].Wartosci[8], okno_->WynikiVSD(4)[100].Wartosci[8]);
  const auto bezZmian = okno_->WynikiVSD(3);

  okno_->Edit("percol")->setText("0,9");
  okno_->ToolButton1Click();
  EXPECT_EQ(okno_->Edit("percol")->text(), QStringLiteral("0,9"));
  EXPECT_NE(okno_->WynikiVSD(3)[100].Wartosci[4], bezZmian[100].Wartosci[4]);  // [SO4] of layer 0.4 m
  EXPECT_EQ(okno_->WynikiVSD(3)[100].Wartosci[4], okno_->WynikiVSD(0)[100].Wartosci[4]);  // same percolation

  // A later single-layer run leaves the other tables but shows only its layer.
  okno_->CheckBoxCalcAllLayers()->setChecked(false);
  okno_->ComboBoxThick()->setCurrentIndex(2);
  okno_->PokazWybranyRekord();
  okno_->ToolButton1Click();
  EXPECT_TRUE(okno_->Series(2)->isVisible());
  EXPECT_FALSE(okno_->Series(0)->isVisible());
  EXPECT_EQ(okno_->WynikiVSD(0).size(), 501u);
  EXPECT_EQ(okno_->TytulWykresu().section('\n', 1),
            QStringLiteral("punkt SPO nr 7 (komórka 1 km nr 5000)\nwarstwa 0,3 m\nscenariusz GMINY_2000"));
}

// A box that is no number, a box out of its range, a missing library: the
// message names the cause and the previous results, table and chart stay.
TEST_F(FormVSDTest, ARefusedRunKeepsThePreviousResultsAndChart) {
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, false));
  okno_->ToolButton1Click();
  const std::vector<tervo::TRokVSD> przed = okno_->WynikiVSD(4);
  const std::vector<double> wykresPrzed = wykres(4);
  struct Przypadek {
    const char* pole;
    const char* tekst;
    const char* komunikat;
  };
  const Przypadek przypadki[] = {
      {"Theta", "0,3x", "Pole „Wilgotność [m3/m3]” nie zawiera liczby (wpisano „0,3x”). Wpisz liczbę, z przecinkiem "
                        "albo kropką, i uruchom model ponownie."},
      {"bsat_0", "120", "Wartość pola „Wysycenie zasadami [%]” może wynosić najwyżej 100 % (-1: start w stanie "
                        "równowagi z depozycją pierwszego roku)."},
      {"DepYear", "1700", "Tabela DATA\\Dep_hist.DBF nie ma roku odniesienia 1700: wpisz w polu „Rok odniesienia "
                          "depozycji” rok, który tabela zawiera."},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.pole);
    komunikaty_.clear();
    const QString stary = okno_->Edit(c.pole)->text();
    okno_->Edit(c.pole)->setText(QString::fromUtf8(c.tekst));
    okno_->ToolButton1Click();
    ASSERT_EQ(komunikaty_.size(), 1u);
    EXPECT_EQ(komunikaty_[0], QString::fromUtf8(c.komunikat));
    EXPECT_EQ(okno_->WynikiVSD(4).size(), przed.size());
    EXPECT_EQ(okno_->WynikiVSD(4)[100].Wartosci[3], przed[100].Wartosci[3]);
    EXPECT_EQ(wykres(4), wykresPrzed);
    EXPECT_TRUE(okno_->Series(4)->isVisible());
    EXPECT_EQ(tabela()->model()->rowCount(), 501);
    okno_->Edit(c.pole)->setText(stary);
  }

  komunikaty_.clear();
  tervo::test::KatalogTymczasowy kat;
  fs::create_directories(kat() / "DATA");
  for (const char* p : {"Dep_hist.DBF", "VSD_1x1.DBF", "VSD_148.DBF"})
    fs::copy_file(fs::path(TERVO_BIN_DIR) / "DATA" / p, kat() / "DATA" / p);
  tervo::setRootDir(kat());
  okno_->ToolButton1Click();
  tervo::setRootDir(TERVO_BIN_DIR);
  ASSERT_EQ(komunikaty_.size(), 1u);
  EXPECT_EQ(komunikaty_[0],
            QStringLiteral("Nie znaleziono biblioteki modelu VSD: %1.").arg((kat() / "DATA" / "VSD.so").c_str()));
  EXPECT_EQ(wykres(4), wykresPrzed);
}

// Where the uptake takes all the base cations there is no Al/Bc ratio to
// draw: those years are left out of the chart and named under it.
TEST_F(FormVSDTest, NoRatioIsDrawnWhereThereAreNoBaseCations) {
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, false));
  okno_->Edit("Ca_upt")->setText("1");
  okno_->ToolButton1Click();
  ASSERT_TRUE(komunikaty_.empty()) << komunikaty_.front().toStdString();
  okno_->WybierzWykres(tervo::WynikStosunekAlBc);
  const auto& w = okno_->WynikiVSD(4);
  const auto bez = std::count_if(w.begin(), w.end(), [](const tervo::TRokVSD& r) { return r.Status == 1; });
  ASSERT_GT(bez, 0);
  EXPECT_EQ(okno_->Series(4)->points().size(), qsizetype(w.size()) - bez);
  for (const QPointF& p : okno_->Series(4)->points()) EXPECT_LT(p.y(), 1e6);
  EXPECT_TRUE(okno_->LabelUwagi()->isVisibleTo(okno_.get()));
  EXPECT_TRUE(okno_->LabelUwagi()->text().startsWith(
      QStringLiteral("Bez kationów zasadowych w roztworze (stosunek Al/Bc nieokreślony): 0,5 m: 1800")))
      << okno_->LabelUwagi()->text().toStdString();
}

TEST_F(FormVSDTest, ResultsAreSavedAsCsv) {
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, false));
  okno_->ToolButton1Click();
  tervo::test::KatalogTymczasowy kat;
  const fs::path plik = kat() / "wyniki.csv";
  QString blad;
  ASSERT_TRUE(okno_->RichEditWyniki()->ZapiszCsv(QString::fromStdString(plik.string()), blad)) << blad.toStdString();
  std::ifstream we(plik);
  std::string naglowek, wiersz;
  std::getline(we, naglowek);
  std::getline(we, wiersz);
  EXPECT_EQ(naglowek, "layer_m,year,status,S_dep,N_dep,BC_dep,H,SO4,NO3,BC,Al,EBc,EAl,EH,ANC,Al_BC,N_imm,N_le");
  EXPECT_EQ(wiersz.rfind("0.5,1800,0,", 0), 0u) << wiersz;
  EXPECT_EQ(std::count(wiersz.begin(), wiersz.end(), ','), 17);
  int wierszy = 1;
  while (std::getline(we, wiersz)) ++wierszy;
  EXPECT_EQ(wierszy, 501);
  EXPECT_FALSE(okno_->RichEditWyniki()->ZapiszCsv(QString::fromStdString((kat() / "brak" / "x.csv").string()), blad));
  EXPECT_TRUE(blad.startsWith(QStringLiteral("Nie można zapisać pliku „"))) << blad.toStdString();
}

// The window fits a 1024 x 768 screen (less a task bar), and opens no
// larger than the screen it is on, so no part lies beyond the screen's edge.
TEST_F(FormVSDTest, FitsASmallScreen) {
  ASSERT_TRUE(okno_->Przygotuj(miejsce_, false));
  okno_->ToolButton1Click();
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
