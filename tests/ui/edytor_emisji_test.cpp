// The emission editor "Baza emisji" on the delivered data set: opened from
// SBBaza of a municipality scenario, its list, filters, marks and edits, and
// "Zatwierdź" carrying them into the maps of the window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>
#include <functional>

#include <gtest/gtest.h>

#include "program_testowy.h"
#include "mapwindow/ui/quadro.h"
#include "model/deposition.h"
#include "model/reference_data.h"
#include "model/stat_dep.h"
#include "platform/nazwa_do_porownania.h"
#include "scenarios/ui/grupa_edycji_zbiorczej.h"
#include "scenarios/ui/dlg_scenariusz.h"
#include "scenarios/ui/form_select_adm.h"
#include "shell/jezyki.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/liczby_okna.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

const fs::path KatalogProgramu = TERVO_BIN_DIR;

bool JestZbiorDanych() {
  return fs::exists(KatalogProgramu / "DATA" / "EMEP_50.MDL") &&
         fs::exists(KatalogProgramu / "SCE" / "PL" / "GMINY_2000.SCE");
}

double Suma(const std::vector<double>& v) {
  double s = 0;
  for (double x : v)
    if (x != NoDataValue) s += x;
  return s;
}

class EdytorEmisjiOknaTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!JestZbiorDanych()) return;
    form_ = test::UruchomProgram(KatalogProgramu, okna_,
                                 [](TRodzajKomunikatu, const QString& t) { komunikaty().push_back(t); });
    // The program installs its own browser; the test records the calls instead.
    TQuadro::PokazPrzegladarke() = [](TQuadro&, bool b) { przegladarka().push_back(b); };
  }
  static void TearDownTestSuite() { test::ZakonczProgram(form_); }
  void SetUp() override {
    if (!JestZbiorDanych()) GTEST_SKIP() << "Brak zbioru danych w " << KatalogProgramu;
    komunikaty().clear();
    przegladarka().clear();
  }
  void TearDown() override {
    if (form_ != nullptr) test::ZamknijOknaMap(*form_);
  }

  static QStringList& komunikaty() {
    static QStringList k;
    return k;
  }

  TQuadro* Otworz() { return test::OtworzScenariusz(*form_, okna_.DlgScenariusz, QStringLiteral("GMINY_2000")); }
  static void Narysuj(TQuadro* q) { test::Narysuj(q); }
  // Critical loads on the 1 km grid ("EMEP 1x1"), computed and painted.
  static void SiatkaKilometrowa(TQuadro* q) {
    QComboBox* siatka = q->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    const int i = siatka->findText(QStringLiteral("EMEP 1x1"));
    ASSERT_GE(i, 0);
    siatka->setCurrentIndex(i);
    emit siatka->activated(i);
    Narysuj(q);
  }
  static void Kliknij(QWidget* okno, const char* nazwa) {
    auto* b = okno->findChild<QAbstractButton*>(QString::fromLatin1(nazwa));
    ASSERT_NE(b, nullptr) << nazwa;
    ASSERT_TRUE(b->isEnabled()) << nazwa;
    b->click();
    QApplication::processEvents();
  }
  static bool Aktywny(QWidget* okno, const char* nazwa) {
    auto* b = okno->findChild<QAbstractButton*>(QString::fromLatin1(nazwa));
    return b != nullptr && b->isEnabled();
  }
  static QString Napis(const char* etykieta) { return edytor()->Etykieta(etykieta)->text(); }
  static TFormSelectAdm* edytor() { return okna_.FormSelectAdm; }
  // The editor opened on map window q without its modal loop.
  static void OtworzEdytor(TQuadro& q) {
    edytor()->Otworz(q, q.Doc().EmisjaGmin, [&q] { q.PrzeliczEmisje(); });
  }
  static std::vector<double> Wartosci(TQuadro* q, int m, const char* warstwa) {
    TMapsObj& mapa = q->Doc().Mapy[size_t(m)];
    return *mapa.Wartosci(mapa.ZnajdzWarstwe(warstwa));
  }
  // The editor's row of municipality g, -1 when it is not listed.
  static int Wiersz(size_t g) {
    const auto& w = edytor()->Edytor().Wiersze();
    for (size_t r = 0; r < w.size(); ++r)
      if (w[r].Gmina == g) return int(r);
    return -1;
  }

  static std::vector<bool>& przegladarka() {
    static std::vector<bool> p;
    return p;
  }

  static TForm1* form_;
  static TOknaProgramu okna_;
};

// Runs `akcja` whenever the editor is on screen, inside its modal loop
// (`akcja` closes it).
class TPoOtwarciu {
public:
  explicit TPoOtwarciu(TFormSelectAdm* edytor, std::function<void()> akcja) {
    t_.setInterval(5);
    QObject::connect(&t_, &QTimer::timeout, [this, edytor, akcja = std::move(akcja)] {
      if (!edytor->isVisible()) return;
      ++otwarcia_;
      akcja();
    });
    t_.start();
  }
  bool Wykonano() const { return otwarcia_ > 0; }

private:
  QTimer t_;
  int otwarcia_ = 0;
};

TForm1* EdytorEmisjiOknaTest::form_ = nullptr;
TOknaProgramu EdytorEmisjiOknaTest::okna_;

TEST_F(EdytorEmisjiOknaTest, SBBazaOpensTheEditorOnThePolishMapsOfAMunicipalityScenario) {
  // The editor builds its emitter list whenever the municipality table is read.
  edytor()->ComboBoxGridEmis()->clear();
  OdczytIDEmitor();
  EXPECT_EQ(edytor()->ComboBoxGridEmis()->count(), 12);
  EXPECT_EQ(edytor()->ComboBoxGridEmis()->currentIndex(), 0);

  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  {
    // Panel 1 shows the European emission: SBBaza switches the browser.
    TPoOtwarciu po(edytor(), [] { edytor()->SpeedButton2Click(); });
    przegladarka().clear();
    Kliknij(q, "SBBaza");
    QTest::qWait(30);
    EXPECT_FALSE(po.Wykonano());
    EXPECT_EQ(przegladarka(), std::vector<bool>{true});
    Kliknij(q, "SBBaza");
  }
  for (const char* przycisk : {"SpeedButtonPolska", "SBDepozycja"}) {
    Kliknij(q, przycisk);
    Narysuj(q);
    int wiersze = -1;
    bool modalny = false;
    TPoOtwarciu po(edytor(), [&] {
      modalny = edytor()->isModal();
      wiersze = edytor()->ListViewAdm()->rowCount();
      Kliknij(edytor(), "SpeedButton2");
    });
    Kliknij(q, "SBBaza");
    for (int i = 0; i < 100 && !po.Wykonano(); ++i) QTest::qWait(5);
    ASSERT_TRUE(po.Wykonano()) << przycisk;
    EXPECT_TRUE(modalny);
    EXPECT_GT(wiersze, 0) << przycisk;
    EXPECT_FALSE(edytor()->isVisible());
    // The button springs back up and the editor's row map is emptied.
    EXPECT_FALSE(q->findChild<QToolButton*>(QStringLiteral("SBBaza"))->isChecked()) << przycisk;
    EXPECT_EQ(edytor()->ListViewAdm()->rowCount(), 0);
    EXPECT_FALSE(edytor()->Edytor().Otwarty());
  }
  // A concentration map has no working table.
  Kliknij(q, "SBLadunek");
  EXPECT_EQ(q->Model().MapyCwiartek[3], 26);
  EXPECT_FALSE(Aktywny(q, "SBBaza"));
  EXPECT_TRUE(komunikaty().isEmpty()) << komunikaty().join('\n').toStdString();
}

TEST_F(EdytorEmisjiOknaTest, AGridScenarioHasNoEmissionEditor) {
  TQuadro q(99);
  q.OtworzScenariusz("SIATKA_2010", false);
  ASSERT_TRUE(q.MaDokument());
  ASSERT_FALSE(CzyScenariuszGminny(q.Doc().ScenariuszOkna));
  q.resize(800, 532);
  q.show();
  Narysuj(&q);
  TPoOtwarciu po(edytor(), [] { edytor()->SpeedButton2Click(); });
  for (const char* przycisk : {"SpeedButtonPolska", "SBDepozycja"}) {
    Kliknij(&q, przycisk);
    if (Aktywny(&q, "SBBaza")) Kliknij(&q, "SBBaza");
  }
  QTest::qWait(30);
  EXPECT_FALSE(po.Wykonano());
}

TEST_F(EdytorEmisjiOknaTest, MarkedAndEditedMunicipalitiesReachTheDepositionAndPolandsEmission) {
  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  TQuadroDoc& d = q->Doc();
  // The delivered scenario keeps its marks: every municipality with an
  // emission counts from the first view on, and the status line says so.
  int zEmisja = 0;
  for (const TEmisjaGminy& g : d.EmisjaGmin) zEmisja += g.SO2 > 0 || g.NOX > 0 || g.NH3 > 0;
  EXPECT_EQ(d.IleGminLiczonych(), zEmisja);
  EXPECT_GT(zEmisja, 100);
  const QLabel* stan = q->findChild<QLabel*>(QStringLiteral("LabelUstawienia"));
  ASSERT_NE(stan, nullptr);
  // The rest of Poland (entry 0, with an emission) is named, not counted as a municipality.
  EXPECT_TRUE(stan->text().endsWith(QStringLiteral("gminy liczone: %1 z 2 477 i Reszta Polski").arg(zEmisja - 1)))
      << stan->text().toStdString();
  for (int m = 21; m <= 23; ++m) EXPECT_GT(Wartosci(q, m, "DATA\\EUROPE")[ObiektPolskiEU - 1], 0.0) << m;
  EXPECT_FALSE(d.MaNiezapisaneZmiany());

  // None marked: only European sources.
  OtworzEdytor(*q);
  Kliknij(edytor(), "sbSelectNone");
  Kliknij(edytor(), "SpeedButton1");
  Narysuj(q);
  EXPECT_TRUE(stan->text().endsWith(QStringLiteral("gminy liczone: 0 z 2 477"))) << stan->text().toStdString();
  EXPECT_TRUE(d.MaNiezapisaneZmiany());
  edytor()->SpeedButton2Click();
  const std::vector<double> dep5 = Wartosci(q, 5, "DATA\\EMEP_50");
  for (int m = 21; m <= 23; ++m) EXPECT_EQ(Wartosci(q, m, "DATA\\EUROPE")[ObiektPolskiEU - 1], 0.0) << m;
  const QImage panelDep = q->PaintBox(2)->Obraz();

  OtworzEdytor(*q);
  // The numbered texts of the map window reach the editor.
  const QStringList brak = TekstyQuadro(q, [](std::string_view k) -> QWidget* {
    return k == "TFormSelectAdm" ? edytor() : nullptr;
  });
  for (const QString& b : brak) EXPECT_FALSE(b.startsWith(QStringLiteral("TFormSelectAdm/"))) << b.toStdString();
  EXPECT_EQ(edytor()->windowTitle(), QString::fromStdString(Tekst(182)));
  EXPECT_EQ(Napis("LabelileEmitorow"), QString::number(d.EmisjaGmin.size()));
  EXPECT_EQ(Napis("LabelileEmitorowObliczac"), QStringLiteral("0"));
  const int wiersze = edytor()->ListViewAdm()->rowCount();
  EXPECT_EQ(Napis("LabelileEmitorowWidac"), QString::number(wiersze));
  EXPECT_EQ(Napis("LabelSumSO2Select"), QString::fromStdString("0 " + Tekst(24)));

  Kliknij(edytor(), "sbSelectAll");
  EXPECT_EQ(Napis("LabelileEmitorowObliczac"), QString::number(wiersze));
  EXPECT_EQ(edytor()->ListViewAdm()->item(wiersze - 1, 0)->checkState(), Qt::Checked);
  // Marks are in the array at once; the maps follow on "Zatwierdź" only.
  EXPECT_TRUE(d.EmisjaGmin[edytor()->Edytor().Wiersze().back().Gmina].Oblicz);
  EXPECT_EQ(Wartosci(q, 5, "DATA\\EMEP_50"), dep5);
  Kliknij(edytor(), "SpeedButton1");
  Narysuj(q);
  EXPECT_TRUE(komunikaty().isEmpty()) << komunikaty().join('\n').toStdString();
  const std::vector<double> dep5Wszystkie = Wartosci(q, 5, "DATA\\EMEP_50");
  EXPECT_GT(Suma(dep5Wszystkie), Suma(dep5));
  EXPECT_NE(q->PaintBox(2)->Obraz(), panelDep);
  // Poland on the European map carries the marked Polish emission.
  const std::vector<double> pl1 = Wartosci(q, 1, "DATA\\EMEP_50");
  EXPECT_GT(Suma(pl1), 0.0);
  for (int m = 21; m <= 23; ++m) EXPECT_GT(Wartosci(q, m, "DATA\\EUROPE")[ObiektPolskiEU - 1], 0.0) << m;

  // A new SO2 for one municipality: its cell's emission and the deposition
  // change (a municipality off the cell that the rest of Poland replaces).
  int r = 1;
  while (r < wiersze && (Ref().TabOfEmitor[edytor()->Edytor().Wiersze()[size_t(r)].Gmina].ID_EMEP50 == 0 ||
                         Ref().TabOfEmitor[edytor()->Edytor().Wiersze()[size_t(r)].Gmina].ID_EMEP50 == 5))
    ++r;
  ASSERT_LT(r, wiersze);
  QTableWidget* lista = edytor()->ListViewAdm();
  lista->setCurrentCell(r, 1);
  const size_t g = edytor()->Edytor().Wiersze()[size_t(r)].Gmina;
  const double so2 = d.EmisjaGmin[g].SO2;
  EXPECT_EQ(edytor()->Edit(1)->text(), QString::number(so2));
  EXPECT_EQ(edytor()->Edit(2)->text(), lista->item(r, 6)->text());
  const QString sumaPrzed = Napis("LabelSumSO2");
  QLineEdit* e1 = edytor()->Edit(1);
  e1->setFocus();
  e1->selectAll();
  QTest::keyClicks(e1, QString::number(so2 + 500));
  // A value is taken only when the box is left or Enter pressed.
  EXPECT_EQ(d.EmisjaGmin[g].SO2, so2);
  QTest::keyClick(e1, Qt::Key_Return);
  EXPECT_EQ(d.EmisjaGmin[g].SO2, so2 + 500);
  EXPECT_EQ(lista->item(r, 5)->text(), QString::number(so2 + 500));
  EXPECT_NE(Napis("LabelSumSO2"), sumaPrzed);
  const int komorka = Ref().TabOfEmitor[g].ID_EMEP50;
  const double przedKomorka = pl1[size_t(komorka - 1)];
  Kliknij(edytor(), "SpeedButton1");
  Narysuj(q);
  EXPECT_DOUBLE_EQ(Wartosci(q, 1, "DATA\\EMEP_50")[size_t(komorka - 1)], przedKomorka + 500);
  EXPECT_NE(Wartosci(q, 5, "DATA\\EMEP_50"), dep5Wszystkie);

  // Unmarked again: Poland's emission and the deposition return.
  Kliknij(edytor(), "sbSelectNone");
  Kliknij(edytor(), "SpeedButton5");
  Narysuj(q);
  EXPECT_FALSE(edytor()->isVisible());
  for (int m = 21; m <= 23; ++m) EXPECT_EQ(Wartosci(q, m, "DATA\\EUROPE")[ObiektPolskiEU - 1], 0.0) << m;
  EXPECT_EQ(Wartosci(q, 5, "DATA\\EMEP_50"), dep5);
  // The edited value stays in the window's array.
  EXPECT_EQ(d.EmisjaGmin[g].SO2, so2 + 500);
}

TEST_F(EdytorEmisjiOknaTest, ConfirmingRecomputesTheExceedancesOfTheOneKilometreGrid) {
  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  SiatkaKilometrowa(q);
  ASSERT_TRUE(q->Doc().JestLadunek);
  TMapsObj& ex = q->Doc().Mapy[13];
  const std::vector<double> przed = *ex.Wartosci(ex.ZnajdzWarstwe("DATA\\EMEP_01"));
  const std::string sumaEX = q->Doc().WynikEX.LabelSumEXACTot.Tekst;
  OtworzEdytor(*q);
  Kliknij(edytor(), "sbSelectNone");
  Kliknij(edytor(), "SpeedButton1");
  Narysuj(q);
  edytor()->SpeedButton2Click();
  EXPECT_TRUE(komunikaty().isEmpty()) << komunikaty().join('\n').toStdString();
  EXPECT_NE(*ex.Wartosci(ex.ZnajdzWarstwe("DATA\\EMEP_01")), przed);
  EXPECT_NE(q->Doc().WynikEX.LabelSumEXACTot.Tekst, sumaEX);
  EXPECT_TRUE(q->WszystkiePanelePomalowane());
}

TEST_F(EdytorEmisjiOknaTest, FiltersEmitterChoiceAndTheValueBoxes) {
  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  TQuadroDoc& d = q->Doc();
  OtworzEdytor(*q);
  QTableWidget* lista = edytor()->ListViewAdm();
  const int emisyjne = lista->rowCount();
  ASSERT_GT(emisyjne, 2);
  EXPECT_EQ(lista->item(0, 1)->text(), QString::fromStdString(Ref().TabOfEmitor[0].GMINA));  // the rest of Poland first
  Kliknij(edytor(), "sbSelectNone");

  // All municipalities, then only those of emitter 3 (the rest of Poland stays).
  Kliknij(edytor(), "CheckBoxTylkoEmisja");
  EXPECT_EQ(lista->rowCount(), int(d.EmisjaGmin.size()));
  Kliknij(edytor(), "CheckBoxTylkoEmisja");
  QComboBox* grid = edytor()->ComboBoxGridEmis();
  ASSERT_EQ(grid->count(), 12);
  grid->setCurrentIndex(4);
  emit grid->activated(4);
  ASSERT_GT(lista->rowCount(), 1);
  for (int r = 1; r < lista->rowCount(); ++r) EXPECT_EQ(lista->item(r, 2)->text(), QStringLiteral("3")) << r;
  EXPECT_EQ(edytor()->Edytor().Wiersze()[0].Gmina, 0u);
  const int emitor3 = lista->rowCount();
  Kliknij(edytor(), "sbSelectAll");
  EXPECT_EQ(Napis("LabelileEmitorowObliczac"), QString::number(emitor3));
  // Space turns the selected row's mark over.
  lista->setCurrentCell(1, 3);
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Space);
  EXPECT_EQ(lista->item(1, 0)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(d.EmisjaGmin[edytor()->Edytor().Wiersze()[1].Gmina].Oblicz);
  EXPECT_EQ(Napis("LabelileEmitorowObliczac"), QString::number(emitor3 - 1));
  // The check box of a row: the mark is in the array at once.
  lista->item(1, 0)->setCheckState(Qt::Checked);
  EXPECT_TRUE(d.EmisjaGmin[edytor()->Edytor().Wiersze()[1].Gmina].Oblicz);
  EXPECT_EQ(Napis("LabelileEmitorowObliczac"), QString::number(emitor3));
  grid->setCurrentIndex(0);
  emit grid->activated(0);
  EXPECT_EQ(lista->rowCount(), emisyjne);

  // Selecting another row shows its values and changes none.
  const TTabOfEmisGmin przed = d.EmisjaGmin;
  lista->setCurrentCell(2, 1);
  EXPECT_EQ(edytor()->Edit(3)->text(), lista->item(2, 7)->text());
  lista->setCurrentCell(1, 1);
  EXPECT_EQ(edytor()->Edit(1)->text(), lista->item(1, 5)->text());
  for (size_t g = 0; g < przed.size(); ++g) ASSERT_EQ(d.EmisjaGmin[g].SO2, przed[g].SO2) << g;

  // A comma or a point is the decimal separator (a comma once multiplied
  // by ten); a text that is no number, or a negative one, is refused naming
  // the box, and nothing is taken while the box is being typed.
  const size_t g = edytor()->Edytor().Wiersze()[1].Gmina;
  const double nox = d.EmisjaGmin[g].NOX;
  QLineEdit* e2 = edytor()->Edit(2);
  struct Wpis {
    const char* tekst;
    double wartosc;  // what the array holds afterwards (-1: unchanged)
    bool blad;
  } wpisy[] = {{"1,5", 1.5, false}, {"2.25", 2.25, false}, {"-3", -1, true}, {"", -1, true},
               {"1,5x", -1, true},  {"0", 0, false}};
  for (const Wpis& w : wpisy) {
    const double przedWpisem = d.EmisjaGmin[g].NOX;
    e2->setFocus();
    e2->selectAll();
    QTest::keyClick(e2, Qt::Key_Backspace);
    QTest::keyClicks(e2, QString::fromUtf8(w.tekst));
    EXPECT_EQ(d.EmisjaGmin[g].NOX, przedWpisem) << w.tekst;  // nothing half-typed is taken
    QTest::keyClick(e2, Qt::Key_Return);
    EXPECT_EQ(d.EmisjaGmin[g].NOX, w.wartosc < 0 ? przedWpisem : w.wartosc) << w.tekst;
    EXPECT_EQ(edytor()->Blad().contains(QStringLiteral("NOx")), w.blad) << w.tekst << " " << edytor()->Blad().toStdString();
    if (w.wartosc >= 0) EXPECT_EQ(lista->item(1, 6)->text(), LiczbaWOknieKrotko(w.wartosc)) << w.tekst;
  }
  (void)nox;
  // Above ten times the largest value of its substance the user is asked.
  std::vector<QString> pytania;
  UstawObslugePytan([&](const QString& t, bool) {
    pytania.push_back(t);
    return TOdpowiedz::Nie;
  });
  e2->selectAll();
  QTest::keyClicks(e2, QStringLiteral("99999999999"));
  QTest::keyClick(e2, Qt::Key_Return);
  ASSERT_EQ(pytania.size(), 1u);
  EXPECT_TRUE(pytania[0].contains(QStringLiteral("NOx"))) << pytania[0].toStdString();
  EXPECT_EQ(d.EmisjaGmin[g].NOX, 0);
  EXPECT_EQ(e2->text(), QStringLiteral("0"));
  UstawObslugePytan({});

  // A list emptied by the filters leaves nothing to confirm or select.
  for (TEmisjaGminy& m : d.EmisjaGmin) m.SO2 = m.NOX = m.NH3 = 0;
  Kliknij(edytor(), "CheckBoxZawszeResztaPL");
  EXPECT_EQ(lista->rowCount(), 0);
  for (const char* b : {"SpeedButton1", "SpeedButton5", "sbSelectAll", "sbSelectNone", "sbSelectInvert"})
    EXPECT_FALSE(edytor()->findChild<QAbstractButton*>(QString::fromLatin1(b))->isEnabled()) << b;
  EXPECT_FALSE(edytor()->Edit(1)->isEnabled());
  Kliknij(edytor(), "CheckBoxZawszeResztaPL");
  EXPECT_EQ(lista->rowCount(), 1);
  edytor()->SpeedButton2Click();
}

// The figures a sweep row holds, as the window has them: the deposition
// statistics' totals and domestic share (Polish emitters in emitter order),
// the exceedance counters and sums.
std::map<std::string, double> FiguryOkna(const TQuadroDoc& d) {
  std::map<int, double> pl;
  for (const WierszStatDep& w : d.StatDep.wiersze)
    if (w.czesc == 2) pl[w.emitor] = w.S;
  double kraj = 0;
  for (const auto& [e, s] : pl) kraj += s;
  const double s = d.StatDep.sumaS;
  return {{"dep_S_kt", s},
          {"dep_N_kt", d.StatDep.sumaN},
          {"domestic_S_share", s > 0 ? kraj / s : 0.0},
          {"exceeded_acidity_cells", d.WynikEX.ZagrozoneZakwaszenie},
          {"exceeded_nutrient_cells", d.WynikEX.ZagrozoneEutrofizacja},
          {"sum_ex_acidity", d.WynikEX.SumaEXAC},
          {"sum_ex_nutrient", d.WynikEX.SumaEXnut}};
}

// The one row of `tervo-dal-batch ... --sweep` with `warianty`, by column.
std::map<std::string, double> FiguryPrzebiegu(const std::vector<std::string>& opcje, const std::string& warianty) {
  const fs::path kat = fs::temp_directory_path() / ("tervo_sweep_" + std::to_string(::getpid()));
  fs::remove_all(kat);
  fs::create_directories(kat);
  {
    std::ofstream f(kat / "warianty.csv", std::ios::binary);
    f << warianty;
  }
  QStringList argumenty;
  for (const std::string& o : opcje) argumenty << QString::fromStdString(o);
  argumenty << QStringLiteral("--sweep") << QString::fromStdString((kat / "warianty.csv").string())
            << QStringLiteral("--out") << QString::fromStdString((kat / "wynik").string()) << QStringLiteral("--home")
            << QString::fromStdString(KatalogProgramu.string());
  QProcess p;
  p.start(QString::fromStdString((KatalogProgramu / "tervo-dal-batch").string()), argumenty);
  EXPECT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  std::ifstream f(kat / "wynik" / "sweep.csv");
  std::string naglowek, wiersz;
  std::getline(f, naglowek);
  std::getline(f, wiersz);
  const QStringList n = QString::fromStdString(naglowek).split(QLatin1Char(','));
  const QStringList w = QString::fromStdString(wiersz).split(QLatin1Char(','));
  std::map<std::string, double> m;
  for (int c = 1; c < n.size() && c < w.size(); ++c) m[n[c].trimmed().toStdString()] = std::stod(w[c].toStdString());
  fs::remove_all(kat);
  return m;
}

// The window against the sweep: the same doubles (the one place to loosen,
// should the sweep ever sum in another order).
void PorownajZPrzebiegiem(const std::map<std::string, double>& okno, const std::map<std::string, double>& przebieg) {
  ASSERT_EQ(przebieg.size(), 7u);
  for (const auto& [k, v] : przebieg) EXPECT_EQ(okno.at(k), v) << k;
}

// The policy question of the issue: "what if Polish SO2 is halved?" on a
// municipality scenario, in the window: every municipality marked, SO2 x 0,5
// (typed with a comma) over all of them, "Zatwierdź", the exceedance figures
// read. They are those of the batch's sweep of the same change, to the bit.
TEST_F(EdytorEmisjiOknaTest, HalvingPolishSO2InTheWindowGivesTheSweepsFigures) {
  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  SiatkaKilometrowa(q);
  OtworzEdytor(*q);
  Kliknij(edytor(), "CheckBoxTylkoEmisja");  // every municipality listed
  Kliknij(edytor(), "sbSelectAll");
  Kliknij(edytor(), "SpeedButton1");
  Narysuj(q);
  const auto przed = FiguryOkna(q->Doc());
  TGrupaEdycjiZbiorczej* g = edytor()->GrupaZbiorcza();
  g->Pole(0)->setText(QStringLiteral("0,5"));
  g->UstawZakres(ZakresEdycji::Wszystkie);
  Kliknij(edytor(), "ButtonZastosuj");
  EXPECT_TRUE(komunikaty().isEmpty()) << komunikaty().join('\n').toStdString();
  // A picture for a person to look at, when asked for.
  if (const char* k = std::getenv("TERVO_ZRZUTY")) edytor()->grab().save(QString::fromLocal8Bit(k) + QStringLiteral("/edytor_emisji.png"));
  EXPECT_EQ(q->Doc().EmisjaGmin[0].SO2 * 2, q->Doc().EmisjaZapisana[0].SO2);  // the rest of Poland too
  Kliknij(edytor(), "SpeedButton1");
  Narysuj(q);
  const auto po = FiguryOkna(q->Doc());
  EXPECT_LT(po.at("sum_ex_acidity"), przed.at("sum_ex_acidity"));
  EXPECT_LT(po.at("dep_S_kt"), przed.at("dep_S_kt"));
  EXPECT_EQ(po.at("dep_N_kt"), przed.at("dep_N_kt"));

  std::string warianty = "variant,target,so2,nox,nh3\n";
  for (int k = 0; k <= 10; ++k) warianty += "h,PL:" + std::to_string(k) + ",0.5,1,1\n";
  PorownajZPrzebiegiem(po, FiguryPrzebiegu({"--scenario", "GMINY_2000", "--all-municipalities", "--cl-grid", "EMEP_01"},
                                           warianty));
  // "Cofnij" puts the values back, and "Zatwierdź" the figures.
  Kliknij(edytor(), "ButtonCofnij");
  Kliknij(edytor(), "SpeedButton1");
  Narysuj(q);
  EXPECT_EQ(FiguryOkna(q->Doc()), przed);
  edytor()->SpeedButton2Click();
}

TEST_F(EdytorEmisjiOknaTest, EachWindowKeepsItsOwnFilters) {
  TQuadro* a = Otworz();
  ASSERT_NE(a, nullptr);
  OtworzEdytor(*a);
  QComboBox* grid = edytor()->ComboBoxGridEmis();
  grid->setCurrentIndex(4);
  emit grid->activated(4);
  edytor()->EditNazwa()->setText(QStringLiteral("ow"));
  emit edytor()->EditNazwa()->textEdited(QStringLiteral("ow"));
  const int wiersze = edytor()->ListViewAdm()->rowCount();
  edytor()->SpeedButton2Click();
  TQuadro* b = test::OtworzScenariusz(*form_, okna_.DlgScenariusz, QStringLiteral("GMINY_2010"));
  ASSERT_NE(b, nullptr);
  OtworzEdytor(*b);
  EXPECT_EQ(edytor()->ComboBoxGridEmis()->currentIndex(), 0);
  EXPECT_TRUE(edytor()->EditNazwa()->text().isEmpty());
  edytor()->SpeedButton2Click();
  OtworzEdytor(*a);
  EXPECT_EQ(edytor()->ComboBoxGridEmis()->currentIndex(), 4);
  EXPECT_EQ(edytor()->EditNazwa()->text(), QStringLiteral("ow"));
  EXPECT_EQ(edytor()->ListViewAdm()->rowCount(), wiersze);
  for (const TWierszGminy& w : edytor()->Edytor().Wiersze())
    if (w.Gmina != 0) {
      EXPECT_NE(NazwaDoPorownania(w.Teksty[0]).find("ow"), std::string::npos) << w.Teksty[0];
    }
  edytor()->SpeedButton2Click();
}

TEST_F(EdytorEmisjiOknaTest, ClosingAWindowWithUnsavedEditsAsks) {
  std::vector<QString> pytania;
  TOdpowiedz odpowiedz = TOdpowiedz::Anuluj;
  UstawObslugePytan([&](const QString& t, bool zAnulowaniem) {
    EXPECT_TRUE(zAnulowaniem);
    pytania.push_back(t);
    return odpowiedz;
  });
  TQuadro* q = Otworz();
  ASSERT_NE(q, nullptr);
  QPointer<QMdiSubWindow> ramka = form_->RamkaOkna(q);
  OtworzEdytor(*q);
  Kliknij(edytor(), "sbSelectInvert");
  edytor()->SpeedButton2Click();
  // Anuluj keeps the window; Tak shows the save dialog, and a window not
  // saved there stays open too.
  for (TOdpowiedz o : {TOdpowiedz::Anuluj, TOdpowiedz::Tak}) {
    odpowiedz = o;
    if (o == TOdpowiedz::Tak)
      QTimer::singleShot(0, okna_.DlgScenariusz, [] { okna_.DlgScenariusz->SpeedButton2Click(); });
    EXPECT_FALSE(ramka->close());
    ASSERT_TRUE(ramka);
  }
  ASSERT_EQ(pytania.size(), 2u);
  EXPECT_EQ(pytania[0], QStringLiteral("Zapisać zmiany w scenariuszu „GMINY_2000”?"));
  // Tak and a save: the window says so, carries the new name and closes.
  const std::string nazwa = "TEST_ZAPIS_" + std::to_string(::getpid());
  QTimer::singleShot(0, okna_.DlgScenariusz, [&] {
    okna_.DlgScenariusz->EditNazwaSce()->setText(QString::fromStdString(nazwa));
    okna_.DlgScenariusz->EditAutor()->setText(QStringLiteral("Test"));
    okna_.DlgScenariusz->SpeedButton1Click();
  });
  komunikaty().clear();
  EXPECT_TRUE(ramka->close());
  QApplication::processEvents();
  ASSERT_EQ(komunikaty().size(), 1);
  EXPECT_EQ(komunikaty()[0], QStringLiteral("Scenariusz „%1” zapisano.").arg(QString::fromStdString(nazwa)));
  for (const char* r : {".SCE", ".dbf", ".LEG"}) {
    const fs::path p = KatalogProgramu / "SCE" / "PL" / (nazwa + r);
    EXPECT_TRUE(fs::exists(p)) << p;
    fs::remove(p);
  }
  // A window without edits closes without a question; Nie closes too.
  pytania.clear();
  q = Otworz();
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(form_->RamkaOkna(q)->close());
  EXPECT_TRUE(pytania.empty());
  q = Otworz();
  ASSERT_NE(q, nullptr);
  q->Doc().EmisjaGmin[3].Oblicz = !q->Doc().EmisjaGmin[3].Oblicz;
  odpowiedz = TOdpowiedz::Nie;
  EXPECT_TRUE(form_->RamkaOkna(q)->close());
  EXPECT_EQ(pytania.size(), 1u);
  UstawObslugePytan({});
}

// The scenario dialog on the delivered scenarios: the selected one's date
// (four digits), author and description; official ones cannot be deleted.
TEST_F(EdytorEmisjiOknaTest, TheScenarioDialogDescribesTheSelectedScenario) {
  TDlgScenariusz* d = okna_.DlgScenariusz;
  QTimer::singleShot(0, d, [d] {
    ASSERT_TRUE(d->WybierzScenariusz(QStringLiteral("GMINY_2000")));
    const TRecSce& sce = BiezacyScenariusz();
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("LabelData"))->text().size(), 10);
    EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("LabelData"))->text().startsWith(QStringLiteral("20")));
    EXPECT_EQ(d->EditAutor()->text().toStdString(), sce.AutorSce);
    EXPECT_TRUE(d->EditAutor()->isVisible());
    EXPECT_FALSE(d->findChild<QToolButton*>(QStringLiteral("sbUsunScenariusz"))->isEnabled());  // official
    EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("LabelObjasnienie"))->isVisible());
    if (const char* k = std::getenv("TERVO_ZRZUTY")) d->grab().save(QString::fromLocal8Bit(k) + QStringLiteral("/scenariusze.png"));
    d->SpeedButton2Click();
  });
  form_->OtworzClick();
}

}  // namespace
}  // namespace tervo::ui
