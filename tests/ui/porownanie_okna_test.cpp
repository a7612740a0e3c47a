// The comparison of two scenarios in the map window and in "Porównanie
// scenariuszy", on the delivered data set, on a 1600 x 1000 and a 1024 x 768
// screen: the differences shown are those of the core for the same pair, the
// legends follow their rules, a reference that goes or stops matching turns
// the comparison off; the screens go into build/zrzuty/ for a look.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "mapwindow/legenda_roznicy.h"
#include "mapwindow/porownanie.h"
#include "mapwindow/ui/kontrolki_porownania.h"
#include "mapwindow/ui/okno_porownania.h"
#include "mapwindow/ui/porownanie_okna.h"
#include "program_testowy.h"
#include "shell/ui/glowne_okno.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

const fs::path KatalogProgramu = TERVO_BIN_DIR;
constexpr double ND = NoDataValue;

// The window's panels painted, however long a loaded machine takes.
void Narysuj(TQuadro* q) {
  QElapsedTimer czas;
  czas.start();
  while (!q->WszystkiePanelePomalowane() && czas.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  test::Narysuj(q);
}

bool JestZbiorDanych() {
  return fs::exists(KatalogProgramu / "SCE" / "PL" / "GMINY_2000.SCE") &&
         fs::exists(KatalogProgramu / "SCE" / "PL" / "GMINY_2010.SCE");
}

class PorownanieOkien : public ::testing::TestWithParam<QSize> {
protected:
  static void SetUpTestSuite() {
    if (JestZbiorDanych()) form_ = test::UruchomProgramZKomunikatami(KatalogProgramu, okna_, komunikaty());
  }
  static void TearDownTestSuite() { test::ZakonczProgram(form_); }
  void SetUp() override {
    if (!form_) GTEST_SKIP() << "Brak zbioru danych w " << KatalogProgramu;
    komunikaty().clear();
    test::UstawEkran(*form_, GetParam());
  }
  void TearDown() override {
    if (form_ == nullptr) return;
    okna_.FormPorownanie->hide();
    test::ZamknijOknaMap(*form_);
  }
  static std::vector<QString>& komunikaty() {
    static std::vector<QString> k;
    return k;
  }

  // A scenario opened through the scenario dialog, every municipality marked,
  // the critical loads on the 1 km grid.
  static TQuadro* Otworz(const char* nazwa) {
    TQuadro* q = test::OtworzScenariusz(*form_, okna_.DlgScenariusz, QString::fromLatin1(nazwa));
    if (!q) return nullptr;
    q->Wykonaj([q] { q->Doc().ZaznaczWszystkieGminy(); });
    q->ComboBox2Change(q->Doc().IndeksSiatki("EMEP 1x1"));
    q->Wykonaj([] {});
    Narysuj(q);
    return q;
  }
  // "Porównaj z …" of window q: the menu item named `pozycja` chosen.
  static void Porownaj(TQuadro* q, const QString& pozycja) {
    QMenu menu;
    WypelnijMenuPorownania(&menu, q->Porownanie());
    QAction* a = menu.findChild<QAction*>(pozycja);
    ASSERT_NE(a, nullptr) << pozycja.toStdString();
    a->trigger();
    Narysuj(q);
  }
  static QString OknoPozycja(TQuadro* q) { return QStringLiteral("PorownajOkno%1").arg(q->Doc().NrOkna); }
  void Zapisz(const char* nazwa, QWidget* w = nullptr) {
    const fs::path katalog = KatalogProgramu.parent_path() / "zrzuty";
    fs::create_directories(katalog);
    const std::string plik = (katalog / (std::string(nazwa) + "_" + std::to_string(GetParam().width()) + "x" +
                                         std::to_string(GetParam().height()) + ".png"))
                                 .string();
    EXPECT_TRUE((w ? w : form_)->grab().save(QString::fromStdString(plik))) << plik;
  }

  static TForm1* form_;
  static TOknaProgramu okna_;
};

TForm1* PorownanieOkien::form_ = nullptr;
TOknaProgramu PorownanieOkien::okna_;

// The colours of every value layer of a difference map are the core's
// differences coloured by the map's difference legend; the legend bounds are
// symmetric round numbers. Returns the largest share of the non-zero
// differences of the layer shown in one class.
double sprawdzMape(TPorownanieOkna& p, const TPorownanie& wzor, const TQuadroDoc& a, int m) {
  const TMapsObj* stos = p.Mapy()->Stos(m, p.Tryb());
  EXPECT_NE(stos, nullptr) << m;
  if (!stos) return 0;
  TModKolorVar leg = stos->Legenda;
  const int agr = a.WarstwaAgregacji(m);
  const int widoczna = agr > 0 && a.Mapy[size_t(m)].Wartosci(agr) ? agr : a.Mapy[size_t(m)].GlownaWarstwa;
  for (int s = 1; s <= TMapsObj::IleWarstw; ++s) {
    const TRoznicaWarstwy* r = wzor.Warstwa(m, s);
    if (!r) continue;
    std::vector<TParaKolorow> kolory;
    PokolorujWartosci(leg, r->Delta, kolory);
    const std::vector<TParaKolorow>& k = stos->Kolory(s);
    EXPECT_EQ(k.size(), kolory.size()) << m << " " << s;
    for (size_t i = 0; i < k.size() && i < kolory.size(); ++i)
      if (k[i].Brush != kolory[i].Brush) {
        ADD_FAILURE() << "mapa " << m << " warstwa " << s << " obiekt " << i + 1;
        break;
      }
  }
  const int n = leg.Ilosc, srodek = (n + 1) / 2;
  for (int k = 0; k < srodek - 1; ++k)
    EXPECT_EQ(leg.Zakresy[size_t(srodek - 1 - k)].Wartosc, -leg.Zakresy[size_t(srodek + k)].Wartosc) << m << " " << k;
  const TRoznicaWarstwy* r = wzor.Warstwa(m, widoczna);
  std::vector<TParaKolorow> kolory;
  PokolorujWartosci(leg, r->Delta, kolory);
  double niezerowe = 0, najwiecej = 0;
  for (double d : r->Delta) niezerowe += d != 0 && d != ND;
  for (int i = 1; i <= n; ++i) {
    double ile = leg.Zakresy[size_t(i)].Licznik;
    if (i == srodek)
      for (double d : r->Delta) ile -= d == 0;
    najwiecej = std::max(najwiecej, ile);
  }
  if (std::getenv("TERVO_DBG")) {
    std::vector<double> v;
    for (double d : r->Delta) if (d != ND) v.push_back(d);
    std::sort(v.begin(), v.end());
    std::fprintf(stderr, "mapa %d n=%zu:", m, v.size());
    for (int q = 0; q <= 20; ++q) std::fprintf(stderr, " %.4g", v[std::min(v.size() - 1, v.size() * q / 20)]);
    std::fprintf(stderr, "\n  granice:");
    for (int i = 1; i <= n; ++i) std::fprintf(stderr, " %.4g(%d)", leg.Zakresy[size_t(i)].Wartosc, leg.Zakresy[size_t(i)].Licznik);
    std::fprintf(stderr, "\n");
  }
  return niezerowe > 0 ? najwiecej / niezerowe : 0;
}

TEST_P(PorownanieOkien, TheDifferencesAndTheTableAreThoseOfTheCoreForTheSamePair) {
  TQuadro* b = Otworz("GMINY_2000");
  TQuadro* a = Otworz("GMINY_2010");
  ASSERT_TRUE(a && b);
  Porownaj(a, OknoPozycja(b));
  TPorownanieOkna& p = a->Porownanie();
  ASSERT_TRUE(p.PokazujeRoznice());
  ASSERT_NE(p.Mapy(), nullptr);
  const TPorownanie wzor(a->Doc(), b->Doc());
  // The maps of the overview, the details and the exceedances: no class
  // holds more than 35 % of the non-zero differences...
  for (int m : {5, 6, 7, 8, 26, 27, 28, 30, 13, 14, 15, 16, 17}) {
    SCOPED_TRACE(m);
    EXPECT_LE(sprawdzMape(p, wzor, a->Doc(), m), NajwiekszyUdzialKlasy);
  }
  // ...where bounds can do it: 62 of the 71 European emitters change by the
  // same amount, and 24 of the 40 municipalities whose emission changes by
  // less than 0.1: decrease, "bez zmian", increase.
  for (int m : {21, 1}) {
    SCOPED_TRACE(m);
    sprawdzMape(p, wzor, a->Doc(), m);
    EXPECT_EQ(p.Mapy()->Stos(m, p.Tryb())->Legenda.Ilosc, 3);
  }
  // The critical loads do not depend on the emissions: "bez zmian".
  EXPECT_EQ(p.Mapy()->Stos(9, p.Tryb())->Legenda.Ilosc, 1);
  const QString opis = QStringLiteral("Różnica: GMINY_2010 – GMINY_2000");
  // The overview, its deposition panel selected.
  a->Wykonaj([a] { a->Model().SBRodzajClick(2); });
  Narysuj(a);
  QGroupBox* g2 = a->findChild<QGroupBox*>(QStringLiteral("GroupBox2"));
  EXPECT_TRUE(g2->title().contains(opis) || g2->toolTip().contains(opis)) << g2->title().toStdString();
  Zapisz("porownanie_roznice");

  // Δ%: the panels follow.
  QTest::mouseClick(a->findChild<QToolButton*>(QStringLiteral("SBDeltaProc")), Qt::LeftButton);
  Narysuj(a);
  EXPECT_EQ(p.Tryb(), TTrybRoznicy::Procent);
  EXPECT_EQ(p.Mapy()->Stos(5, p.Tryb())->Legenda.JednostkaLegendy, "Δ%");

  // The read-out of the cell under the pointer: value, reference and Δ%.
  TPanelMapy* panel = a->PaintBox(2);
  QTest::mouseMove(panel, QPoint(panel->width() / 2, panel->height() / 2));
  QApplication::processEvents();
  const QString odczyt = GlowneOkno()->Edit2()->text();
  EXPECT_TRUE(odczyt.contains(QStringLiteral(" / ")) && odczyt.contains(QStringLiteral("Δ%"))) << odczyt.toStdString();
  EXPECT_TRUE(panel->toolTip().contains(QStringLiteral("GMINY_2000"))) << panel->toolTip().toStdString();

  // The comparison window: its rows are the core's indicators.
  QTest::mouseClick(a->findChild<QToolButton*>(QStringLiteral("SBTabelaPorownania")), Qt::LeftButton);
  QApplication::processEvents();
  TFormPorownanie* f = okna_.FormPorownanie;
  ASSERT_TRUE(f->isVisible());
  f->Jednostki()->setCurrentIndex(0);  // Poland and the voivodeships
  emit f->Jednostki()->activated(0);
  const TWskaznikiPorownania w = WskaznikiPorownania(a->Doc(), b->Doc(), std::string());
  ASSERT_EQ(f->Wskazniki().Wiersze.size(), w.Wiersze.size());
  for (size_t i = 0; i < w.Wiersze.size(); ++i) {
    const TWierszPorownania &x = f->Wskazniki().Wiersze[i], &y = w.Wiersze[i];
    ASSERT_EQ(x.Wartosc, y.Wartosc) << i;
    ASSERT_EQ(x.Odniesienie, y.Odniesienie) << i;
  }
  QTreeWidget* t = f->Tabela();
  EXPECT_EQ(t->topLevelItemCount(), 17);  // Poland and 16 voivodeships
  for (int i = 0; i < t->topLevelItemCount(); ++i)
    if (t->topLevelItem(i)->data(0, Qt::UserRole + 1).toString() == QStringLiteral("POLSKA"))
      EXPECT_EQ(t->topLevelItem(i)->data(3, Qt::UserRole).toDouble(), w.Wiersze[0].Delta);  // Δ dep_S of Poland
  // Sorting by a Δ column, a second click reverses it.
  emit t->header()->sectionClicked(3);
  const double pierwszy = t->topLevelItem(0)->data(3, Qt::UserRole).toDouble();
  emit t->header()->sectionClicked(3);
  EXPECT_GE(t->topLevelItem(0)->data(3, Qt::UserRole).toDouble(), pierwszy);
  EXPECT_FALSE(f->Wykres()->chart()->series().isEmpty());
  f->resize(GetParam().width() * 9 / 10, GetParam().height() * 9 / 10);
  QApplication::processEvents();
  Zapisz("porownanie_okno", f);
  // The municipalities too; the CSV is the batch program's form.
  const QString gminy = QStringLiteral("DATA\\PL\\GMINY");
  f->Jednostki()->setCurrentIndex(f->Jednostki()->findData(gminy));
  emit f->Jednostki()->activated(f->Jednostki()->currentIndex());
  EXPECT_GT(t->topLevelItemCount(), 2000);
  const fs::path csv = fs::temp_directory_path() / "tervo_porownanie_test.csv";
  QString blad;
  ASSERT_TRUE(f->ZapiszCsv(QString::fromStdString(csv.string()), blad)) << blad.toStdString();
  std::string zapisany;
  {
    std::ifstream in(csv, std::ios::binary);
    zapisany.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(zapisany, PorownanieCsv(WskaznikiPorownania(a->Doc(), b->Doc(), gminy.toStdString())));
  fs::remove(csv);
}

TEST_P(PorownanieOkien, TheScenarioAgainstItsStateAsOpenedIsBezZmianEverywhereUntilItIsEdited) {
  TQuadro* q = test::OtworzScenariusz(*form_, okna_.DlgScenariusz, QStringLiteral("GMINY_2000"));
  ASSERT_NE(q, nullptr);
  q->ComboBox2Change(q->Doc().IndeksSiatki("EMEP 1x1"));
  q->Wykonaj([] {});
  Porownaj(q, QStringLiteral("PorownajStanWyjsciowy"));
  TPorownanieOkna& p = q->Porownanie();
  ASSERT_TRUE(p.PokazujeRoznice());
  for (int m : {21, 5, 26, 30, 9, 13}) {
    const TMapsObj* stos = p.Mapy()->Stos(m, p.Tryb());
    ASSERT_NE(stos, nullptr) << m;
    ASSERT_EQ(stos->Legenda.Ilosc, 1) << m;
    EXPECT_EQ(stos->Legenda.Zakresy[1].Opis, "bez zmian");
    for (int s = 1; s <= TMapsObj::IleWarstw; ++s)
      if (q->Doc().Mapy[size_t(m)].Wartosci(s))
        for (const TParaKolorow& k : stos->Kolory(s)) ASSERT_TRUE(k.Brush == KolorBezZmian || k.Brush == KolorBialy) << m;
  }
  Zapisz("porownanie_bez_zmian");
  // The state as opened follows the window's settings: the other unit.
  q->Wykonaj([q] { q->UstawJednostke(1); });
  QApplication::processEvents();
  Narysuj(q);
  ASSERT_NE(p.Porownanie(), nullptr);
  EXPECT_EQ(p.Porownanie()->B().JednostkaDep, 1);
  EXPECT_EQ(p.Mapy()->Stos(5, p.Tryb())->Legenda.Ilosc, 1);
  EXPECT_TRUE(komunikaty().empty());
  // An edit in the window shows at once: the SO2 of every municipality doubled.
  q->Wykonaj([q] {
    for (TEmisjaGminy& g : q->Doc().EmisjaGmin) g.SO2 *= 2;
    q->Doc().PrzeliczEmisje();
  });
  Narysuj(q);
  EXPECT_GT(p.Mapy()->Stos(5, p.Tryb())->Legenda.Ilosc, 1);
  const TRoznicaWarstwy* r = p.Porownanie()->Warstwa(5, q->Doc().Mapy[5].GlownaWarstwa);
  ASSERT_NE(r, nullptr);
  EXPECT_GT(*std::max_element(r->Delta.begin(), r->Delta.end()), 0);

  // "E" on the deposition panel edits its difference legend, which is the
  // scenario's own from then on; "D" gives back the default.
  q->Wykonaj([q] { q->Model().SBRodzajClick(2); });
  Narysuj(q);
  ASSERT_EQ(q->MapaSelectedRealNr(), 5);
  auto edytor = TQuadro::EdytorLegendy();
  TQuadro::EdytorLegendy() = [](TModKolorVar& l, QWidget*) {
    l.Ilosc = 3;
    l.Zakresy[1].Wartosc = -100;
    l.Zakresy[2].Wartosc = 100;
    l.Zakresy[3].Wartosc = 1e9;
    return true;
  };
  QTest::mouseClick(q->findChild<QToolButton*>(QStringLiteral("SpeedButtonEditLegend")), Qt::LeftButton);
  Narysuj(q);
  TQuadro::EdytorLegendy() = edytor;
  EXPECT_EQ(p.Mapy()->Stos(5, p.Tryb())->Legenda.Ilosc, 3);
  ASSERT_TRUE(q->Doc().LegendyRoznic.has_value());
  EXPECT_EQ(q->Doc().LegendyRoznic->count("ROZNICA_05"), 1u);
  QTest::mouseClick(q->findChild<QToolButton*>(QStringLiteral("SpeedButtonSetDefaultLegend")), Qt::LeftButton);
  Narysuj(q);
  EXPECT_EQ(q->Doc().LegendyRoznic->count("ROZNICA_05"), 0u);
  EXPECT_NE(p.Mapy()->Stos(5, p.Tryb())->Legenda.Zakresy[2].Wartosc, 100);
}

TEST_P(PorownanieOkien, TheTransitionMapShowsTheAreasOfEachTransition) {
  TQuadro* b = Otworz("GMINY_2000");
  TQuadro* a = Otworz("GMINY_2010");
  ASSERT_TRUE(a && b);
  Porownaj(a, OknoPozycja(b));
  a->Wykonaj([a] {
    a->Model().SBWidokPrzekroczenClick(1);
    a->Model().UstawPrzekroczenie(7);
    a->Model().MapaDlaKatPrzestrz();
    a->Model().WybierzCwiartke(2);
  });
  Narysuj(a);
  const TModKolorVar* leg = a->Porownanie().Mapy()->Legenda(18, TTrybRoznicy::Delta);
  ASSERT_NE(leg, nullptr);
  ASSERT_EQ(leg->Rodzaj, RodzajLegendyPrzejsc);
  double pole = 0;
  for (int i = 1; i <= leg->Ilosc; ++i) pole += leg->Zakresy[size_t(i)].Licznik;
  const TWynikEX& ex = a->Doc().WynikEX;
  EXPECT_EQ(pole, ex.ChronioneZakwaszenie + ex.ZagrozoneZakwaszenie);
  Zapisz("porownanie_przejscia");
}

TEST_P(PorownanieOkien, AReferenceThatStopsMatchingOrClosesTurnsTheComparisonOffSayingWhy) {
  TQuadro* b = Otworz("GMINY_2000");
  TQuadro* a = Otworz("GMINY_2010");
  TQuadro* c = test::OtworzScenariusz(*form_, okna_.DlgScenariusz, QStringLiteral("GMINY_2000"));
  ASSERT_TRUE(a && b && c);
  // "Ekran → Porównaj z …" of the current window offers the other two.
  QMenu* ekran = form_->findChild<QMenu*>(QStringLiteral("PorownajZ1"));
  ASSERT_NE(ekran, nullptr);
  form_->MdiArea()->setActiveSubWindow(form_->RamkaOkna(a));
  emit ekran->aboutToShow();
  EXPECT_NE(ekran->findChild<QAction*>(OknoPozycja(b)), nullptr);
  EXPECT_NE(ekran->findChild<QAction*>(OknoPozycja(c)), nullptr);
  EXPECT_EQ(ekran->findChild<QAction*>(OknoPozycja(a)), nullptr);
  // A window that does not match is refused at the choice, with the reason.
  Porownaj(a, OknoPozycja(c));
  EXPECT_FALSE(a->Porownanie().JestPorownanie());
  ASSERT_FALSE(komunikaty().empty());
  EXPECT_TRUE(komunikaty().back().contains(QStringLiteral("Różne siatki ładunków krytycznych")))
      << komunikaty().back().toStdString();
  // The reference switched to another unit.
  Porownaj(a, OknoPozycja(b));
  ASSERT_TRUE(a->Porownanie().JestPorownanie());
  TFormPorownanie* f = okna_.FormPorownanie;
  f->Pokaz(a->Porownanie());
  f->Jednostki()->setCurrentIndex(0);
  emit f->Jednostki()->activated(0);
  EXPECT_EQ(f->Tabela()->topLevelItemCount(), 17);
  komunikaty().clear();
  b->Wykonaj([b] { b->UstawJednostke(1); });
  QApplication::processEvents();
  EXPECT_FALSE(a->Porownanie().JestPorownanie());
  EXPECT_EQ(f->Tabela()->topLevelItemCount(), 0);  // the comparison window follows
  ASSERT_EQ(komunikaty().size(), 1u);
  EXPECT_TRUE(komunikaty()[0].contains(QStringLiteral("Porównanie wyłączone")) &&
              komunikaty()[0].contains(QStringLiteral("Różne jednostki depozycji")))
      << komunikaty()[0].toStdString();
  // The reference closed.
  b->Wykonaj([b] { b->UstawJednostke(0); });
  Porownaj(a, OknoPozycja(b));
  ASSERT_TRUE(a->Porownanie().PokazujeRoznice());
  komunikaty().clear();
  delete form_->RamkaOkna(b);
  QApplication::processEvents();
  Narysuj(a);
  EXPECT_FALSE(a->Porownanie().JestPorownanie());
  ASSERT_EQ(komunikaty().size(), 1u);
  EXPECT_TRUE(komunikaty()[0].contains(QStringLiteral("zostało zamknięte"))) << komunikaty()[0].toStdString();
  EXPECT_FALSE(a->findChild<QGroupBox*>(QStringLiteral("GroupBox2"))->title().contains(QStringLiteral("Różnica")));
}

INSTANTIATE_TEST_SUITE_P(Ekrany, PorownanieOkien, ::testing::Values(QSize(1600, 1000), QSize(1024, 768)),
                         [](const auto& i) {
                           return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

}  // namespace
}  // namespace tervo::ui
