// The emission editor "Baza emisji" on the delivered data set: opened from
// SBBaza of a municipality scenario, its list, filters, marks and edits, and
// "Zatwierdź" carrying them into the maps of the window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "program_testowy.h"
#include "mapwindow/ui/quadro.h"
#include "model/deposition.h"
#include "model/reference_data.h"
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
  QComboBox* siatka = q->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
  const int i = siatka->findText(QStringLiteral("EMEP 1x1"));
  ASSERT_GE(i, 0);
  siatka->setCurrentIndex(i);
  emit siatka->activated(i);
  Narysuj(q);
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

}  // namespace
}  // namespace tervo::ui
