// The table browser and the scenario save on the delivered data set, with
// the real widgets: edits of emission rows confirmed into the deposition,
// filters selecting cells on the map, the emission editor's hook in a
// municipality scenario, the save mode of the scenario dialog, and every
// delivered scenario opened from the dialog.
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <numeric>
#include <set>
#include <unistd.h>

#include <gtest/gtest.h>

#include "dbtools/ui/dlg_calcdb.h"
#include "dbtools/ui/dlg_searchdb.h"
#include "dbtools/ui/model_tabeli.h"
#include "dbtools/ui/przegladarka_bazy.h"
#include "mainwindow_app.h"
#include "mainwindow/ui/okna_programu.h"
#include "mapwindow/ui/quadro.h"
#include "mapwindow/zaznaczenie.h"
#include "program_testowy.h"
#include "../mapwindow/zaznaczone_obiekty.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/number_format.h"
#include "scenarios/ui/dlg_scenariusz.h"
#include "shell/ui/dlg_logo.h"
#include "mainwindow/ui/form1.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/liczby_okna.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

const fs::path KatalogProgramu = TERVO_BIN_DIR;

bool JestZbiorDanych() { return fs::exists(KatalogProgramu / "DATA" / "EMEP_50.MDL"); }

// The program's data with a scenario directory of its own (a copy), so that
// saves do not touch the delivered scenarios.
class PrzegladarkaTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!JestZbiorDanych()) return;
    test::ZapewnijQApplication();
    korzen() = fs::temp_directory_path() / ("tervo_przegladarka_" + std::to_string(::getpid()));
    fs::remove_all(korzen());
    fs::create_directories(korzen() / "SCE");
    fs::create_directory_symlink(KatalogProgramu / "DATA", korzen() / "DATA");
    fs::copy(KatalogProgramu / "SCE" / "PL", korzen() / "SCE" / "PL", fs::copy_options::recursive);
    form_ = test::UruchomProgram(korzen(), okna_, [](TRodzajKomunikatu r, const QString& t) {
      komunikaty().push_back({r, t});
    });
  }
  static void TearDownTestSuite() {
    test::ZakonczProgram(form_);
    TQuadro::PokazEdytorEmisji() = nullptr;
    std::error_code ec;
    fs::remove_all(korzen(), ec);
  }
  void SetUp() override {
    if (!JestZbiorDanych()) GTEST_SKIP() << "Brak zbioru danych w " << KatalogProgramu;
    komunikaty().clear();
    pytania_ = TDlgScenariusz::Pytanie();
  }
  void TearDown() override {
    TDlgScenariusz::Pytanie() = pytania_;
    if (form_ == nullptr) return;
    for (QMdiSubWindow* r : form_->MdiArea()->subWindowList()) delete r;
    QApplication::processEvents();
  }
  static fs::path& korzen() {
    static fs::path k;
    return k;
  }
  static std::vector<std::pair<TRodzajKomunikatu, QString>>& komunikaty() {
    static std::vector<std::pair<TRodzajKomunikatu, QString>> k;
    return k;
  }

  TQuadro* Otworz(const QString& nazwa) {
    TDlgScenariusz* d = okna_.DlgScenariusz;
    QTimer::singleShot(0, d, [d, nazwa] {
      EXPECT_TRUE(d->WybierzScenariusz(nazwa)) << nazwa.toStdString();
      QTest::mouseClick(d->SpeedButton1(), Qt::LeftButton);
    });
    form_->OtworzClick();
    QApplication::processEvents();
    return qobject_cast<TQuadro*>(d->OstatnieOkno());
  }
  static void Kliknij(TQuadro* q, const char* nazwa) {
    auto* b = q->findChild<QToolButton*>(QString::fromLatin1(nazwa));
    ASSERT_NE(b, nullptr) << nazwa;
    ASSERT_TRUE(b->isEnabled()) << nazwa;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  TPrzegladarkaBazy& P() { return *okna_.Przegladarka; }
  // The grid row whose first field (hidden) is `id`.
  int Wiersz(const QString& id) {
    TModelTabeli* m = P().Model();
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->index(r, 0).data().toString() == id) return r;
    return -1;
  }
  double Wartosc(int m, const char* warstwa, int obiekt, TQuadro* q) {
    TMapsObj& mapa = q->Doc().Mapy[size_t(m)];
    return (*mapa.Wartosci(mapa.ZnajdzWarstwe(warstwa)))[size_t(obiekt - 1)];
  }
  static double Suma(const std::vector<double>& v) {
    double s = 0;
    for (double x : v)
      if (x != -1001001.0) s += x;
    return s;
  }

  static TForm1* form_;
  static TOknaProgramu okna_;
  std::function<bool(const QString&, QWidget*)> pytania_;
};

// A number of the grid as the window shows it (a decimal comma).
double Liczba(const QModelIndex& i) { return LiczbaZOkna(i.data().toString()).value_or(-1); }

TForm1* PrzegladarkaTest::form_ = nullptr;
TOknaProgramu PrzegladarkaTest::okna_;

TEST_F(PrzegladarkaTest, EuropeanAndPolishRowsEditedAndConfirmedChangeTheDeposition) {
  TQuadro* q = Otworz(QStringLiteral("EMEP_2000"));
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->Model().MapyCwiartek[1], 21);
  Kliknij(q, "SBBaza");
  ASSERT_TRUE(form_->Panel4()->isVisible());
  EXPECT_EQ(P().Okno(), q);
  EXPECT_EQ(P().LabelIloscRec()->text(), QStringLiteral("11 z 11"));
  EXPECT_TRUE(P().DBGrid1()->isColumnHidden(0));
  TModelTabeli* m = P().Model();
  // Every value and title can be read whole in its column.
  const QFontMetrics fm(P().DBGrid1()->font());
  for (int k = 1; k < m->columnCount(); ++k)
    for (int r = -1; r < m->rowCount(); ++r) {
      const QString t = r < 0 ? m->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString() : m->index(r, k).data().toString();
      EXPECT_LT(fm.horizontalAdvance(t), P().DBGrid1()->columnWidth(k)) << "kolumna " << k << ": " << t.toStdString();
    }
  // Poland's row (object 40) follows the Polish cells; names and numbers are not edited.
  // Row e is European emitter e; emitter 4 is Poland.
  const int polska = Wiersz(QStringLiteral("40")), niemcy = 2;
  ASSERT_EQ(polska, 4);
  const int obiekt = m->index(niemcy, 0).data().toInt();
  ASSERT_GT(obiekt, 0);
  EXPECT_FALSE(m->flags(m->index(polska, 2)) & Qt::ItemIsEditable);
  EXPECT_FALSE(m->flags(m->index(niemcy, 1)) & Qt::ItemIsEditable);
  ASSERT_TRUE(m->flags(m->index(niemcy, 2)) & Qt::ItemIsEditable);

  const double depPrzed = Suma(*q->Doc().Mapy[5].Wartosci(q->Doc().Mapy[5].ZnajdzWarstwe("DATA\\EMEP_50")));
  const double so2 = m->index(niemcy, 2).data().toDouble();
  ASSERT_TRUE(m->setData(m->index(niemcy, 2), QString::number(so2 * 10 + 1000), Qt::EditRole));
  // A value the field cannot hold is refused with a message.
  EXPECT_FALSE(m->setData(m->index(niemcy, 3), QStringLiteral("abc"), Qt::EditRole));
  EXPECT_EQ(komunikaty().size(), 1u);
  komunikaty().clear();
  QTest::mouseClick(P().findChild<QToolButton*>("SBSetCalculate"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(komunikaty().empty()) << (komunikaty().empty() ? "" : komunikaty()[0].second.toStdString());
  EXPECT_DOUBLE_EQ(Wartosc(21, "DATA\\EUROPE", obiekt, q), so2 * 10 + 1000);
  const double depPo = Suma(*q->Doc().Mapy[5].Wartosci(q->Doc().Mapy[5].ZnajdzWarstwe("DATA\\EMEP_50")));
  EXPECT_GT(depPo, depPrzed);

  // Polish emitters of a grid scenario: Poland's European emission follows.
  Kliknij(q, "SpeedButtonPolska");
  ASSERT_EQ(q->Model().MapyCwiartek[1], 1);
  ASSERT_TRUE(form_->Panel4()->isVisible());
  EXPECT_EQ(P().Mapa(), 1);
  EXPECT_EQ(P().LabelIloscRec()->text(), QStringLiteral("11 z 11"));
  const double polskaPrzed = Wartosc(21, "DATA\\EUROPE", 40, q);
  const int emitor1 = 1;  // the row of emitter 1 (row 0 is the rest of Poland)
  const double e1 = m->index(emitor1, 2).data().toDouble();
  ASSERT_TRUE(m->setData(m->index(emitor1, 2), QString::number(e1 + 100), Qt::EditRole));
  QTest::mouseClick(P().findChild<QToolButton*>("SBSetCalculate"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_NEAR(Wartosc(21, "DATA\\EUROPE", 40, q), polskaPrzed + 100, 1e-6);
  EXPECT_GT(Suma(*q->Doc().Mapy[5].Wartosci(q->Doc().Mapy[5].ZnajdzWarstwe("DATA\\EMEP_50"))), depPo);
  // SBBrowser hides the browser.
  QTest::mouseClick(P().findChild<QToolButton*>("SBBrowser"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(form_->Panel4()->isVisible());
  EXPECT_FALSE(q->Model().PokazBazy);
}

TEST_F(PrzegladarkaTest, FilterSelectsExactlyItsCellsOnTheMap) {
  TQuadro* q = Otworz(QStringLiteral("EMEP_2000"));
  ASSERT_NE(q, nullptr);
  QTest::mouseClick(q->PaintBox(2), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(q->Model().MapaSelectedRealNr(), 5);
  Kliknij(q, "SBBaza");
  ASSERT_TRUE(form_->Panel4()->isVisible());
  TModelTabeli* m = P().Model();
  const int wszystkie = m->rowCount();
  ASSERT_GT(wszystkie, 100);
  EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("S·SO2"));
  std::vector<long> so2;
  std::vector<int> id;
  for (int r = 0; r < wszystkie; ++r) {
    so2.push_back(m->index(r, 3).data().toString().toLong());
    id.push_back(m->index(r, 0).data().toInt());
  }
  std::vector<long> posortowane = so2;
  std::sort(posortowane.begin(), posortowane.end());
  const long prog = posortowane[posortowane.size() / 2];

  // The cells a filter "S·SO2 > x" leaves, as object numbers.
  auto komorki = [&](long x) {
    std::set<int> w;
    for (int r = 0; r < wszystkie; ++r)
      if (so2[size_t(r)] > x) w.insert(id[size_t(r)]);
    return w;
  };
  auto zaznaczone = [&] {
    const std::vector<int> n = test::ZaznaczoneObiekty(q->Doc(), 5, "DATA\\EMEP_50");
    return std::set<int>(n.begin(), n.end());
  };
  TDlgSearchDB* d = P().DlgSearchDB();
  auto filtruj = [&](long x) {
    d->ComboBox1()->setCurrentIndex(d->ComboBox1()->findText(QStringLiteral("S·SO2")));
    d->ComboBox2()->setCurrentIndex(d->ComboBox2()->findText(QStringLiteral(">")));
    d->Edit2()->setText(QString::number(x));
    d->ComboBox3()->setCurrentIndex(0);
    P().ZastosujFiltr();
    QApplication::processEvents();
  };
  filtruj(prog);
  const std::set<int> pierwszy = komorki(prog);
  ASSERT_FALSE(pierwszy.empty());
  EXPECT_EQ(P().LabelIloscRec()->text(), QStringLiteral("%1 z %2").arg(pierwszy.size()).arg(wszystkie));
  EXPECT_EQ(P().LabelFilterStatus()->text(), QStringLiteral("S·SO2 > %1").arg(prog));
  EXPECT_EQ(zaznaczone(), pierwszy);
  EXPECT_TRUE(q->Doc().Mapy[5].ZaznaczenieAktywne);
  // The column statistic over the filtered records.
  P().KolumnaKlik(3);
  P().ComboBox1()->setCurrentIndex(1);
  P().RecalcInfo();
  long suma = 0;
  for (int r = 0; r < wszystkie; ++r)
    if (so2[size_t(r)] > prog) suma += so2[size_t(r)];
  EXPECT_EQ(P().LabelWartoscKolumny()->text(), QStringLiteral("S·SO2: %1").arg(suma));

  // A narrower filter replaces the selection; applied twice, it stays.
  const long wyzej = posortowane[posortowane.size() * 3 / 4];
  filtruj(wyzej);
  filtruj(wyzej);
  EXPECT_EQ(zaznaczone(), komorki(wyzej));
  // A filter the engine cannot parse changes nothing and says why.
  komunikaty().clear();
  d->Edit2()->setText(QStringLiteral("abc def"));
  P().ZastosujFiltr();
  EXPECT_EQ(komunikaty().size(), 1u);
  EXPECT_EQ(zaznaczone(), komorki(wyzej));
  // "Wyłącz filtr": every record, no selection.
  d->ComboBox2()->setCurrentIndex(0);
  d->ComboBox3()->setCurrentIndex(0);
  P().ZastosujFiltr();
  QApplication::processEvents();
  EXPECT_EQ(P().LabelFilterStatus()->text(), QStringLiteral("[BRAK]"));
  EXPECT_TRUE(zaznaczone().empty());
  EXPECT_FALSE(q->Doc().Mapy[5].ZaznaczenieAktywne);
  EXPECT_EQ(P().LabelIloscRec()->text(), QStringLiteral("%1 z %1").arg(wszystkie));
  // The filter is kept per map: the NOx deposition has none, SO2 its own.
  filtruj(prog);
  q->findChild<QToolButton*>("SpeedButtonDN1_prg3")->click();
  QApplication::processEvents();
  EXPECT_EQ(P().Mapa(), 6);
  EXPECT_EQ(P().LabelFilterStatus()->text(), QStringLiteral("[BRAK]"));
  q->findChild<QToolButton*>("SpeedButtonDS_prg3")->click();
  QApplication::processEvents();
  EXPECT_EQ(P().Mapa(), 5);
  EXPECT_EQ(P().Tabela().Filtr(), QStringLiteral("SO2 > %1").arg(prog).toStdString());
}

// The filter belongs to its table: kept, shown and applied to the whole
// table again after another panel was framed, and after "Zatwierdź zmiany";
// the statistic names its column and follows the rows shown.
TEST_F(PrzegladarkaTest, TheFilterStaysWithItsTableThroughPanelSwitchesAndConfirmation) {
  TQuadro* q = Otworz(QStringLiteral("EMEP_2000"));
  ASSERT_NE(q, nullptr);
  QTest::mouseClick(q->PaintBox(1), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(q->Model().MapaSelectedRealNr(), 21);  // the European emitters
  Kliknij(q, "SBBaza");
  TModelTabeli* m = P().Model();
  ASSERT_EQ(m->rowCount(), 11);
  const int poleSO2 = P().Tabela().Tabela().fieldIndex("SO2");
  std::vector<double> wartosci;
  for (int r = 1; r <= 11; ++r) wartosci.push_back(P().Tabela().Tabela().readDouble(r, poleSO2));
  std::vector<double> posortowane = wartosci;
  std::sort(posortowane.begin(), posortowane.end());
  const double prog = posortowane[5], dolny = posortowane[7];
  auto ile = [&](bool wiekszy, double x) {
    int n = 0;
    double suma = 0;
    for (double v : wartosci)
      if (wiekszy ? v > x : v < x) ++n, suma += v;
    return std::pair<int, double>{n, suma};
  };
  // "Suma" of the first column shown (the hidden ID is not it).
  P().ComboBox1()->setCurrentIndex(1);
  P().RecalcInfo();
  const QString tytul = m->headerData(q->KolumnaBazy, Qt::Horizontal, Qt::DisplayRole).toString();
  EXPECT_FALSE(P().Tabela().Tabela().fields()[size_t(q->KolumnaBazy)].name == "ID");
  EXPECT_TRUE(P().LabelWartoscKolumny()->text().startsWith(tytul + QStringLiteral(": "))) << P().LabelWartoscKolumny()->text().toStdString();
  TDlgSearchDB* d = P().DlgSearchDB();
  const int so2 = d->ComboBox1()->findText(QStringLiteral("SO2"), Qt::MatchContains);
  ASSERT_GE(so2, 0);
  const QString tytulSO2 = d->ComboBox1()->itemText(so2);
  auto filtruj = [&](const char* op, double x) {
    d->ComboBox1()->setCurrentIndex(so2);
    d->ComboBox2()->setCurrentIndex(d->ComboBox2()->findText(QString::fromLatin1(op)));
    d->Edit2()->setText(QString::number(x));
    d->ComboBox3()->setCurrentIndex(0);
    P().ZastosujFiltr();
    QApplication::processEvents();
  };
  filtruj(">", prog);
  const auto [n, suma] = ile(true, prog);
  const QString stan = QStringLiteral("%1 z 11").arg(n);
  const QString statystyka = tytulSO2 + QStringLiteral(": ") + QString::fromStdString(LiczbaNaTekst(suma, 5));
  EXPECT_EQ(P().LabelIloscRec()->text(), stan);
  P().KolumnaKlik(poleSO2);
  EXPECT_EQ(P().LabelWartoscKolumny()->text(), statystyka);
  for (int krok = 0; krok < 2; ++krok) {
    QTest::mouseClick(q->PaintBox(2), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(P().LabelFilterStatus()->text(), QStringLiteral("[BRAK]"));
    QTest::mouseClick(q->PaintBox(1), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(P().LabelIloscRec()->text(), stan) << krok;
    EXPECT_EQ(P().LabelFilterStatus()->text(), QStringLiteral("SO2 > %1").arg(prog)) << krok;
    EXPECT_EQ(P().LabelWartoscKolumny()->text(), statystyka) << krok;
  }
  // The next filter replaces it instead of stacking on it.
  filtruj("<", dolny);
  const QString stan2 = QStringLiteral("%1 z 11").arg(ile(false, dolny).first);
  EXPECT_EQ(P().LabelIloscRec()->text(), stan2);
  P().SBSetCalculateClick();
  QApplication::processEvents();
  EXPECT_EQ(P().LabelIloscRec()->text(), stan2);
  EXPECT_EQ(P().LabelFilterStatus()->text(), QStringLiteral("SO2 < %1").arg(dolny));
}

TEST_F(PrzegladarkaTest, BrowserFollowsTheActiveMapWindow) {
  TQuadro* a = Otworz(QStringLiteral("EMEP_2000"));
  ASSERT_NE(a, nullptr);
  Kliknij(a, "SBBaza");
  ASSERT_EQ(P().Okno(), a);
  TQuadro* b = Otworz(QStringLiteral("SIATKA_2010"));
  ASSERT_NE(b, nullptr);
  QApplication::processEvents();
  // The new window has its browser off.
  EXPECT_FALSE(form_->Panel4()->isVisible());
  form_->MdiArea()->setActiveSubWindow(form_->RamkaOkna(a));
  QApplication::processEvents();
  EXPECT_TRUE(form_->Panel4()->isVisible());
  EXPECT_EQ(P().Okno(), a);
  // Closing the window whose table is shown hides the browser.
  QPointer<QMdiSubWindow> ramka = form_->RamkaOkna(a);
  ramka->close();
  QApplication::processEvents();
  EXPECT_FALSE(form_->Panel4()->isVisible());
  EXPECT_FALSE(P().Tabela().Otwarta());
  delete ramka.data();
}

TEST_F(PrzegladarkaTest, MunicipalityScenarioOpensTheEditorForPolishEmissions) {
  std::vector<TQuadro*> edytor;
  TQuadro::PokazEdytorEmisji() = [&edytor](TQuadro& q) { edytor.push_back(&q); };
  TQuadro* q = Otworz(QStringLiteral("GMINY_2000"));
  ASSERT_NE(q, nullptr);
  Kliknij(q, "SpeedButtonPolska");
  ASSERT_EQ(q->Model().MapyCwiartek[1], 1);
  Kliknij(q, "SBBaza");
  EXPECT_EQ(edytor, std::vector<TQuadro*>{q});
  EXPECT_FALSE(form_->Panel4()->isVisible());
  EXPECT_FALSE(q->findChild<QToolButton*>("SBBaza")->isChecked());
  // On the deposition map too; on the European map the browser.
  QTest::mouseClick(q->PaintBox(2), Qt::LeftButton);
  QApplication::processEvents();
  Kliknij(q, "SBBaza");
  EXPECT_EQ(edytor.size(), 2u);
  Kliknij(q, "SpeedButtonEuropa");
  QTest::mouseClick(q->PaintBox(1), Qt::LeftButton);
  QApplication::processEvents();
  Kliknij(q, "SBBaza");
  EXPECT_EQ(edytor.size(), 2u);
  EXPECT_TRUE(form_->Panel4()->isVisible());
  TQuadro::PokazEdytorEmisji() = nullptr;
}

TEST_F(PrzegladarkaTest, SaveModeSavesTheWindowsScenarioWhichReopensOfficial) {
  TQuadro* q = Otworz(QStringLiteral("EMEP_2000"));
  ASSERT_NE(q, nullptr);
  // A changed European emission, through the browser.
  Kliknij(q, "SBBaza");
  TModelTabeli* m = P().Model();
  const int r = 3;  // European emitter 3
  ASSERT_TRUE(m->setData(m->index(r, 4), QStringLiteral("321.5"), Qt::EditRole));
  QTest::mouseClick(P().findChild<QToolButton*>("SBSetCalculate"), Qt::LeftButton);
  QApplication::processEvents();
  const TEmisjaEmitorow eu = q->Doc().EmisjaEU;

  TDlgScenariusz* d = okna_.DlgScenariusz;
  std::vector<QString> pytania;
  TDlgScenariusz::Pytanie() = [&pytania](const QString& t, QWidget*) {
    pytania.push_back(t);
    return true;
  };
  bool sprawdzony = false;
  QTimer::singleShot(0, d, [&] {
    // Prefilled from the window's scenario, all three editable.
    EXPECT_EQ(d->EditNazwaSce()->text(), QStringLiteral("EMEP_2000"));
    EXPECT_EQ(d->EditAutor()->text().toStdString(), q->Doc().ScenariuszOkna.AutorSce);
    EXPECT_FALSE(d->EditAutor()->isReadOnly());
    EXPECT_FALSE(d->MemoOpis()->isReadOnly());
    EXPECT_TRUE(d->EditNazwaSce()->isVisible());
    EXPECT_TRUE(d->EditAutor()->isVisible());
    EXPECT_FALSE(d->LabelOficjalnyEMEP()->isVisible());
    // Refused in the dialog, which stays open: a name with "/", too long an author.
    komunikaty().clear();
    d->EditNazwaSce()->setText(QStringLiteral("moj/2000"));
    QTest::mouseClick(d->SpeedButton1(), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    d->EditNazwaSce()->setText(QStringLiteral("Mój_2000"));
    d->EditAutor()->setText(QString(50, QLatin1Char('a')));
    QTest::mouseClick(d->SpeedButton1(), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(komunikaty().size(), 2u);
    EXPECT_TRUE(komunikaty()[1].second.contains(QStringLiteral("49")));
    d->EditAutor()->setText(QStringLiteral("Ewa Nowak"));
    d->MemoOpis()->setPlainText(QStringLiteral("Pierwsza linia\nDruga linia"));
    d->activateWindow();
    QApplication::setActiveWindow(d);
    QTest::keyClick(d, Qt::Key_J, Qt::ControlModifier);
    EXPECT_TRUE(d->LabelOficjalnyEMEP()->isVisible());
    // A second Ctrl+J takes the mark off, a third puts it on again.
    QTest::keyClick(d, Qt::Key_J, Qt::ControlModifier);
    EXPECT_FALSE(d->LabelOficjalnyEMEP()->isVisible());
    QTest::keyClick(d, Qt::Key_J, Qt::ControlModifier);
    EXPECT_FALSE(d->LabelOficjalnyADM()->isVisible());
    sprawdzony = true;
    QTest::mouseClick(d->SpeedButton1(), Qt::LeftButton);
  });
  form_->TBSaveClick();
  ASSERT_TRUE(sprawdzony);
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(pytania.empty());  // a new name of the same year: no question
  ASSERT_TRUE(fs::exists(korzen() / "SCE" / "PL" / "Mój_2000.SCE"));
  // The save says it is done, and the window carries the saved name.
  ASSERT_FALSE(komunikaty().empty());
  EXPECT_EQ(komunikaty().back().second, QStringLiteral("Scenariusz „Mój_2000” zapisano."));
  EXPECT_EQ(q->Doc().ScenariuszOkna.NazwaScenariusza, "Mój_2000");
  EXPECT_TRUE(form_->RamkaOkna(q)->windowTitle().contains(QStringLiteral("Mój_2000"))) << form_->RamkaOkna(q)->windowTitle().toStdString();
  EXPECT_FALSE(q->Doc().MaNiezapisaneZmiany());

  TQuadro* r2 = Otworz(QStringLiteral("Mój_2000"));
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(r2->Doc().ScenariuszOkna.RodzajSce, 1);
  EXPECT_EQ(r2->Doc().ScenariuszOkna.AutorSce, "Ewa Nowak");
  EXPECT_EQ(r2->Doc().ScenariuszOkna.OpisSce, "Pierwsza linia\r\nDruga linia");
  for (int e = 1; e <= 10; ++e) EXPECT_NEAR(r2->Doc().EmisjaEU[size_t(e)][3], eu[size_t(e)][3], 0.05) << e;
  EXPECT_NEAR(r2->Doc().EmisjaEU[3][3], 321.5, 1e-9);

  // Saving under an existing name in other letters asks before replacing,
  // and a name of the other coefficient year is warned about; "No" writes
  // nothing.
  TDlgScenariusz::Pytanie() = [&pytania](const QString& t, QWidget*) {
    pytania.push_back(t);
    return false;
  };
  const auto przed = fs::last_write_time(korzen() / "SCE" / "PL" / "EMEP_2000.SCE");
  for (const QString& nazwa : {QStringLiteral("emep_2000"), QStringLiteral("Mój_2010")}) {
    pytania.clear();
    QTimer::singleShot(0, d, [&] {
      d->EditNazwaSce()->setText(nazwa);
      QTest::mouseClick(d->SpeedButton1(), Qt::LeftButton);
      d->SpeedButton2Click();
    });
    form_->TBSaveClick();
    ASSERT_EQ(pytania.size(), 1u) << nazwa.toStdString();
    EXPECT_TRUE(pytania[0].contains(nazwa.endsWith(QStringLiteral("2010")) ? QStringLiteral("2010")
                                                                             : QStringLiteral("już istnieje")))
        << pytania[0].toStdString();
  }
  EXPECT_EQ(fs::last_write_time(korzen() / "SCE" / "PL" / "EMEP_2000.SCE"), przed);
  EXPECT_FALSE(fs::exists(korzen() / "SCE" / "PL" / "Mój_2010.SCE"));
}

TEST_F(PrzegladarkaTest, FieldRecalculationThroughItsDialog) {
  TQuadro* q = Otworz(QStringLiteral("EMEP_2000"));
  ASSERT_NE(q, nullptr);
  Kliknij(q, "SBBaza");
  TModelTabeli* m = P().Model();
  std::vector<double> przed;
  for (int r = 0; r < m->rowCount(); ++r) przed.push_back(Liczba(m->index(r, 3)));
  TDlgCalcDB* d = P().DlgCalcDB();
  // The field box lists the visible columns; the selected column's item is chosen.
  P().KolumnaKlik(3);
  QTimer::singleShot(0, d, [d] {
    EXPECT_EQ(d->ComboBox1()->currentText(), QStringLiteral("NOX"));
    d->ComboBox2()->setCurrentIndex(d->ComboBox2()->findText(QStringLiteral("%+")));
    d->Edit1()->setText(QStringLiteral("10"));
    d->BitBtn1Click();
  });
  P().SBCalculateClick();
  EXPECT_FALSE(d->ProgressBar1()->isVisible());
  for (int r = 0; r < m->rowCount(); ++r) EXPECT_NEAR(Liczba(m->index(r, 3)), przed[size_t(r)] * 1.1, 0.01) << r;
  // The grid shows no more decimals than the field holds and none it does
  // not need, with the window's comma; a cell takes a comma or a point.
  for (int r = 0; r < m->rowCount(); ++r) {
    const QString t = m->index(r, 3).data().toString();
    EXPECT_FALSE(t.contains(QLatin1Char('.'))) << t.toStdString();
    EXPECT_FALSE(t.endsWith(QStringLiteral(",0"))) << t.toStdString();
  }
  ASSERT_TRUE(m->setData(m->index(1, 3), QStringLiteral("12,5"), Qt::EditRole));
  EXPECT_EQ(m->index(1, 3).data().toString(), QStringLiteral("12,5"));
  komunikaty().clear();
  EXPECT_FALSE(m->setData(m->index(1, 3), QStringLiteral("12,5x"), Qt::EditRole));
  ASSERT_EQ(komunikaty().size(), 1u);
  EXPECT_TRUE(komunikaty()[0].second.contains(QStringLiteral("NOX"))) << komunikaty()[0].second.toStdString();
  przed[1] = 12.5 / 1.1;
  // Division by zero: a message, nothing changed.
  komunikaty().clear();
  QTimer::singleShot(0, d, [d] {
    d->ComboBox2()->setCurrentIndex(d->ComboBox2()->findText(QStringLiteral("/")));
    d->Edit1()->setText(QStringLiteral("0"));
    d->BitBtn1Click();
  });
  P().SBCalculateClick();
  ASSERT_EQ(komunikaty().size(), 1u);
  EXPECT_TRUE(komunikaty()[0].second.contains(QStringLiteral("zero")));
  // The message belongs to the dialog, which stays on top: over it, not behind.
  EXPECT_EQ(RodzicKomunikatu(), d);
  for (int r = 0; r < m->rowCount(); ++r) EXPECT_NEAR(Liczba(m->index(r, 3)), przed[size_t(r)] * 1.1, 0.01) << r;
}

TEST_F(PrzegladarkaTest, DragResizingWithinItsLimits) {
  TQuadro* q = Otworz(QStringLiteral("EMEP_2000"));
  ASSERT_NE(q, nullptr);
  Kliknij(q, "SBBaza");
  QWidget* p4 = form_->Panel4();
  ASSERT_TRUE(p4->isVisible());
  P().ZmienWysokosc(0, 10000);  // far down: the least height
  QApplication::processEvents();
  EXPECT_EQ(p4->height(), 200);
  P().ZmienWysokosc(500, 400);  // 100 pixels up
  QApplication::processEvents();
  EXPECT_EQ(p4->height(), 300);
  P().ZmienWysokosc(10000, 0);  // far up: the main window's height less 250
  QApplication::processEvents();
  EXPECT_EQ(p4->height(), form_->height() - 250);
}

TEST_F(PrzegladarkaTest, EveryDeliveredScenarioOpensFromTheDialog) {
  std::vector<QString> nazwy;
  for (const auto& e : fs::directory_iterator(KatalogProgramu / "SCE" / "PL"))
    if (e.path().extension() == ".SCE") nazwy.push_back(QString::fromStdString(e.path().stem().string()));
  ASSERT_GE(nazwy.size(), 6u);
  for (const QString& n : nazwy) {
    TQuadro* q = Otworz(n);
    ASSERT_NE(q, nullptr) << n.toStdString();
    EXPECT_EQ(q->Doc().ScenariuszOkna.NazwaScenariusza, n.toStdString());
    EXPECT_TRUE(q->Doc().JestDepozycja) << n.toStdString();
    for (QMdiSubWindow* r : form_->MdiArea()->subWindowList()) delete r;
    QApplication::processEvents();
  }
  EXPECT_TRUE(komunikaty().empty()) << (komunikaty().empty() ? "" : komunikaty()[0].second.toStdString());
}

}  // namespace
}  // namespace tervo::ui
