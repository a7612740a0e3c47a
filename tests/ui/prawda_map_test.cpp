// What the maps say is what the figures are, on the delivered data set and a
// 1024 x 768 and a 1600 x 1000 screen: legend classes and their shares, the
// view of the critical loads over a division, the read-out, the overlays.
// Each case writes the screen it checked into build/zrzuty/ for a look.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QRegularExpression>
#include <QAbstractItemView>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "mainwindow/ui/form1.h"
#include "mapwindow/ui/form_parametry.h"
#include "mapwindow/wskazywanie.h"
#include "platform/number_format.h"
#include "mainwindow/ui/okna_programu.h"
#include "mapwindow/legend.h"
#include "mapwindow/teksty_porownania.h"
#include "mapwindow/ui/quadro.h"
#include "ekrany_programu.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/tlumaczenia_qt.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

using test::KatalogProgramu;

class PrawdaMap : public test::TEkranyProgramu<PrawdaMap> {
protected:
  // A municipality scenario as an analyst reads it: every municipality
  // marked, the critical loads on the grid `siatka` of ComboBox2.
  static TQuadro* OtworzGminy(const QString& nazwa, const char* siatka) {
    TQuadro* q = Otworz(nazwa);
    if (!q) return nullptr;
    q->Wykonaj([q] { q->Doc().ZaznaczWszystkieGminy(); });
    Kliknij(q, "SBLadunek");
    Wybierz(q, "ComboBox2", q->Doc().IndeksSiatki(siatka));
    return q;
  }
};

TEST_P(PrawdaMap, ExceedancesOnTheUnitsAndOnTheGrid) {
  TQuadro* q = OtworzGminy(QStringLiteral("GMINY_2000"), "EMEP 1x1");
  ASSERT_NE(q, nullptr);
  Kliknij(q, "SBPrzekroczenie");
  Kliknij(q, "SpeedButtonEXbezposrednie");
  Zapisz("prawda_przekroczenia_gminy");
  Kliknij(q, "SpeedButtonWidokSiatki4");
  Zapisz("prawda_przekroczenia_siatka");
  Kliknij(q, "SpeedButtonEXinterpretowane");
  Kliknij(q, "SpeedButtonWidokJednostek4");
  Zapisz("prawda_interpretacja_gminy");
  Kliknij(q, "SpeedButtonEXREG");
  Zapisz("prawda_exreg_gminy");
  // A legend that fits its pane shows no scroll bar.
  auto* pudelko = q->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
  ASSERT_NE(pudelko, nullptr);
  if (q->ObrazLegendy().height() <= pudelko->viewport()->height()) EXPECT_FALSE(pudelko->verticalScrollBar()->isVisible());
  EXPECT_LE(q->ObrazLegendy().height(), pudelko->height()) << "the EXreg legend fits at " << GetParam().height();
}

TEST_P(PrawdaMap, CriticalLoadsOfTheFiftyKilometreGrid) {
  TQuadro* q = OtworzGminy(QStringLiteral("GMINY_2000"), "EMEP 50x50");
  ASSERT_NE(q, nullptr);
  Zapisz("prawda_ladunki50_gminy");
  Kliknij(q, "SpeedButtonWidokSiatki3");
  Zapisz("prawda_ladunki50_siatka");
}

// object -> value of a batch CSV file.
std::map<int, double> WartosciCsv(const fs::path& plik) {
  std::map<int, double> w;
  std::ifstream in(plik);
  std::string linia;
  std::getline(in, linia);
  while (std::getline(in, linia)) {
    const size_t p = linia.find(',');
    w[std::stoi(linia.substr(0, p))] = std::strtod(linia.c_str() + p + 1, nullptr);
  }
  return w;
}

// The critical-load and exceedance maps of the window, cells and units,
// equal the batch run of the same options value for value.
void JakBatch(TQuadro* q, const std::vector<std::string>& opcje, const std::string& siatka) {
  const fs::path out = fs::temp_directory_path() / ("tervo_prawda_" + std::to_string(::getpid()));
  fs::remove_all(out);
  std::string polecenie = "'" + (KatalogProgramu / "tervo-dal-batch").string() +
                          "' --scenario GMINY_2000 --all-municipalities --out '" + out.string() + "'";
  for (const std::string& o : opcje) polecenie += " " + o;
  ASSERT_EQ(std::system((polecenie + " >/dev/null 2>&1").c_str()), 0) << polecenie;
  for (int m = 9; m <= 18; ++m)
    for (const std::string& w : {siatka, std::string("GMINY")}) {
      const TMapsObj& mapa = q->Doc().Mapy[size_t(m)];
      const std::vector<double>* v = mapa.Wartosci(mapa.ZnajdzWarstwe(w));
      ASSERT_NE(v, nullptr) << m << " " << w;
      const auto csv = WartosciCsv(out / ("map_" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "_" + w + ".csv"));
      ASSERT_EQ(csv.size(), v->size()) << m << " " << w;
      for (const auto& [o, x] : csv) ASSERT_EQ((*v)[size_t(o - 1)], x) << m << " " << w << " object " << o;
    }
  fs::remove_all(out);
}

TEST_P(PrawdaMap, CriticalLoadsOfCellsAndUnitsAreTheBatchFigures) {
  TQuadro* q = OtworzGminy(QStringLiteral("GMINY_2000"), "EMEP 50x50");
  ASSERT_NE(q, nullptr);
  JakBatch(q, {"--cl-grid", "EMEP_50"}, "EMEP_50");
  Wybierz(q, "ComboBox1", 2);
  JakBatch(q, {"--cl-grid", "EMEP_50", "--percentile", "50"}, "EMEP_50");
  Wybierz(q, "ComboBox2", q->Doc().IndeksSiatki("EMEP 1x1"));
  JakBatch(q, {"--cl-grid", "EMEP_01"}, "EMEP_01");
  // "Plik → Parametry", the table ticked with its defaults, "OK": the window
  // recalculates cells and units as the batch program's --cl-parameters.
  const TParametryCL bylo = ParametryObliczenCL();
  TFormParametry* p = okna_.FormParametry;
  QTimer::singleShot(0, p, [p] {
    p->BitBtn2Click();
    if (!p->CheckBoxBC_AL()->isChecked()) p->CheckBoxBC_AL()->click();
    p->BitBtn1Click();
  });
  form_->Parametry1Click();
  test::Narysuj(q);
  EXPECT_EQ(q->Doc().NazwaSiatkiCL, "EMEP 1x1");
  JakBatch(q, {"--cl-grid", "EMEP_01", "--cl-parameters"}, "EMEP_01");
  ParametryObliczenCL() = bylo;
}

// The read-out on the deposition panel of municipalities under "Admin.": a
// municipality's name and value inside Poland, nothing beyond the border or
// in the sea, a cell's value on the concentration grid.
TEST_P(PrawdaMap, ReadOutNamesTheUnitHoldingThePoint) {
  TQuadro* q = OtworzGminy(QStringLiteral("GMINY_2000"), "EMEP 1x1");
  ASSERT_NE(q, nullptr);
  form_->Przycisk("SpeedButtonADM")->setChecked(true);
  struct Punkt {
    const char* opis;
    double x, y;
    bool wPolsce;
  };
  const Punkt punkty[] = {{"Warszawa", 21.01, 52.23, true},  {"Kraków", 19.94, 50.06, true},
                          {"Czechy", 18.29, 49.83, false},   {"Ukraina", 24.03, 49.84, false},
                          {"Bałtyk", 18.0, 55.2, false}};
  Kliknij(q, "SBDepozycja");  // the overview: deposition and concentration of the municipalities
  for (int panel : {2, 4}) {
    q->PaintBoxClick(panel);
    test::Narysuj(q);
    const int m = q->Model().MapyCwiartek[size_t(panel)];
    for (const Punkt& p : punkty) {
      const QPoint piksel = test::PikselMapy(q, panel, p.x, p.y);
      QTest::mouseMove(q->PaintBox(panel), piksel);
      QApplication::processEvents();
      const PunktMapy pm = q->GetWsp(panel, piksel.x(), piksel.y());
      const TRegionWPunkcie r = RegionWPunkcie(q->Doc(), pm.X, pm.Y);
      EXPECT_EQ(r.ID != NoDataInt, p.wPolsce) << p.opis;
      EXPECT_EQ(form_->Edit1()->text().toStdString(), r.Nazwa) << p.opis;
      const TMapsObj& mapa = q->Doc().Mapy[size_t(m)];
      const double v = p.wPolsce ? (*mapa.Wartosci(q->Doc().WarstwaAgregacji(m)))[size_t(r.ID - 1)] : NoDataValue;
      const std::string oczekiwana = v == NoDataValue ? "" : FormatFloat("0.0", v);
      if (p.wPolsce) EXPECT_NE(oczekiwana, "") << p.opis << " panel " << panel;
      EXPECT_EQ(form_->Edit2()->text().toStdString(), oczekiwana) << p.opis << " panel " << panel;
    }
  }
  // The box shows the longest name of the delivered municipalities whole.
  int najdluzsza = 0;
  const QFontMetrics fm(form_->Edit1()->font());
  for (const auto& n : q->Doc().RegionyPodzialu.Nazwy) najdluzsza = std::max(najdluzsza, fm.horizontalAdvance(QString::fromStdString(n.NAME)));
  EXPECT_LT(najdluzsza + 10, form_->Edit1()->width());
  Zapisz("prawda_odczyt_admin");
}

TEST_P(PrawdaMap, MonitoringStationsAndTheirLegend) {
  TQuadro* q = Otworz(QStringLiteral("GMINY_2000"));
  ASSERT_NE(q, nullptr);
  Kliknij(q, "SpeedButtonMon");
  q->PaintBoxClick(3);
  test::Narysuj(q);
  Zapisz("prawda_monitoring");
}

// White pixels between filled pixels on both sides, in a row or a column
// (the outline of Poland, black, left aside): the hairlines a fill without
// outlines leaves between neighbours.
int Szwy(const QImage& o) {
  auto bialy = [&](int x, int y) { return o.pixel(x, y) == qRgb(255, 255, 255); };
  auto kolor = [&](int x, int y) { return !bialy(x, y) && o.pixel(x, y) != qRgb(0, 0, 0); };
  int n = 0;
  for (int y = 12; y < o.height() - 12; ++y)
    for (int x = 12; x < o.width() - 12; ++x)
      if (bialy(x, y) && ((kolor(x - 1, y) && kolor(x + 1, y)) || (kolor(x, y - 1) && kolor(x, y + 1)))) ++n;
  return n;
}

int Piksele(const QImage& o, QRgb kolor) {
  int n = 0;
  for (int y = 0; y < o.height(); ++y)
    for (int x = 0; x < o.width(); ++x) n += o.pixel(x, y) == kolor;
  return n;
}

// The maps of units: filled without seams when the outlines are off, the
// division overlay and the SPO points drawn over them, the overlay box
// naming what is drawn.
TEST_P(PrawdaMap, OverlaysAndPointsOverTheMapsOfUnits) {
  TQuadro* q = Otworz(QStringLiteral("GMINY_2000"));
  ASSERT_NE(q, nullptr);
  QToolButton* obrysy = form_->Przycisk("SBOutline");
  obrysy->click();
  ASSERT_FALSE(obrysy->isChecked());
  test::Narysuj(q);
  const QImage bez = q->PaintBox(2)->Obraz();
  EXPECT_EQ(Szwy(bez), 0) << "the municipalities of the deposition map all have data";
  const int czarneBez = Piksele(bez, qRgb(0, 0, 0));  // the outline of Poland
  auto* lista = q->findChild<QComboBox*>(QStringLiteral("ComboBoxPodzialyPrzestrzenne"));
  ASSERT_NE(lista, nullptr);
  const int woj = lista->findText(QStringLiteral("Granice województw"));
  ASSERT_GT(woj, 0);
  Wybierz(q, "ComboBoxPodzialyPrzestrzenne", woj);
  EXPECT_EQ(lista->currentText(), QStringLiteral("Granice województw"));
  for (int n : {2, 4})
    EXPECT_GT(Piksele(q->PaintBox(n)->Obraz(), qRgb(0, 0, 0)), czarneBez + 200) << "the voivodeships' lines on panel " << n;
  Zapisz("prawda_nakladka_wojewodztw");
  const int spo = lista->findText(QStringLiteral("Stałe powierzchnie obserwacyjne (SPO)"));
  ASSERT_GT(spo, 0);
  Wybierz(q, "ComboBoxPodzialyPrzestrzenne", spo);
  EXPECT_EQ(lista->currentText(), QStringLiteral("Granice województw")) << "the box names the overlay drawn";
  EXPECT_TRUE(lista->itemText(spo).startsWith(QStringLiteral("✓ ")));
  for (int n = 1; n <= 4; ++n) {
    const int m = q->Model().MapyCwiartek[size_t(n)];
    if (m >= 21 && m <= 24) continue;  // the European map has no SPO points
    EXPECT_GT(Piksele(q->PaintBox(n)->Obraz(), qRgb(0, 0, 128)), 20) << "SPO points on panel " << n;
  }
  Zapisz("prawda_punkty_spo");
  obrysy->click();
}

// The zoom and selection tools stay chosen when their click frames another panel.
TEST_P(PrawdaMap, ToolsStayChosen) {
  TQuadro* q = Otworz(QStringLiteral("GMINY_2000"));
  ASSERT_NE(q, nullptr);
  for (const char* n : {"TBZoom", "TBSelect"}) {
    QAction* a = form_->Akcja(n);
    a->setChecked(true);
    for (int panel : {3, 2, 4}) {
      const QPoint p = q->PaintBox(panel)->rect().center();
      QTest::mouseClick(q->PaintBox(panel), Qt::LeftButton, {}, p);
      test::Narysuj(q);
      EXPECT_EQ(q->Model().WybranaCwiartka, panel) << n;
      EXPECT_TRUE(a->isChecked()) << n << " after a click on panel " << panel;
    }
    a->setChecked(false);
  }
}

// A legend of no ranges can be edited and reset: "E" and "D" stay available.
TEST_P(PrawdaMap, ALegendWithoutRangesIsNoDeadEnd) {
  TQuadro* q = Otworz(QStringLiteral("GMINY_2000"));
  ASSERT_NE(q, nullptr);
  q->PaintBoxClick(3);
  test::Narysuj(q);
  TModKolorVar& leg = q->Doc().Mapy[26].Legenda;
  const TModKolorVar domyslna = leg;
  leg.Ilosc = 0;
  q->Wykonaj([] {});
  test::Narysuj(q);
  EXPECT_TRUE(Przycisk(q, "SpeedButtonEditLegend")->isEnabled());
  EXPECT_TRUE(Przycisk(q, "SpeedButtonSetDefaultLegend")->isEnabled());
  Zapisz("prawda_legenda_bez_zakresow");
  Kliknij(q, "SpeedButtonSetDefaultLegend");
  EXPECT_EQ(leg.Ilosc, domyslna.Ilosc);
  EXPECT_EQ(leg.Zakresy[1].Wartosc, domyslna.Zakresy[1].Wartosc);
}

// Every name the README's "Using the program" quotes is a control, menu item,
// list item or tooltip of the program (a menu path "Plik → Parametry" item by
// item), a legend row, or a heading of that section.
TEST_P(PrawdaMap, TheReadmeNamesWhatTheWindowShows) {
  TQuadro* q = Otworz(QStringLiteral("GMINY_2000"));
  ASSERT_NE(q, nullptr);
  std::ifstream in(fs::path(TERVO_TEST_FIXTURES) / ".." / ".." / ".." / "README.md");
  std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t od = readme.find("## Using the program"), dokad = readme.find("## The batch program");
  ASSERT_NE(od, std::string::npos);
  QString sekcja = QString::fromStdString(readme.substr(od, dokad - od)).simplified();
  std::set<QString> znane;
  auto dodaj = [&](QString t) {
    t.remove(QLatin1Char('&'));
    t = t.simplified();
    if (!t.isEmpty()) znane.insert(t);
  };
  for (QWidget* w : QApplication::allWidgets()) {
    dodaj(w->toolTip());
    dodaj(w->windowTitle());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) dodaj(b->text());
    if (auto* l = qobject_cast<QLabel*>(w)) dodaj(l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) dodaj(g->title());
    if (auto* t = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) dodaj(t->tabText(i));
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) dodaj(c->itemText(i));
    if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
      for (int i = 0; i < v->model()->columnCount(); ++i)
        dodaj(v->model()->headerData(i, Qt::Horizontal).toString());
    for (QAction* a : w->actions()) dodaj(a->text());
  }
  for (QAction* a : form_->findChildren<QAction*>()) dodaj(a->text());
  for (int t : {TekstBrakuPrzekroczenia, TekstBrakuDanych, TekstPozaZakresem}) dodaj(QString::fromStdString(TekstLegendy(t)));
  // The comparison's reference choice and its legend's middle class.
  for (int t : {tekst::StanWyjsciowy, tekst::BezZmian}) dodaj(QString::fromStdString(TekstPorownania(t)));
  const QRegularExpression naglowek(QStringLiteral("\\*\\*([^*]+)\\*\\*"));
  for (auto it = naglowek.globalMatch(sekcja); it.hasNext();) dodaj(it.next().captured(1));
  int cytaty = 0;
  for (qsizetype a = sekcja.indexOf(QLatin1Char('"')); a >= 0;) {
    const qsizetype b = sekcja.indexOf(QLatin1Char('"'), a + 1);
    ASSERT_GT(b, a) << "unpaired quote";
    for (const QString& czesc : sekcja.mid(a + 1, b - a - 1).split(QStringLiteral(" → "))) {
      EXPECT_TRUE(znane.count(czesc.simplified())) << czesc.toStdString();
      ++cytaty;
    }
    a = sekcja.indexOf(QLatin1Char('"'), b + 1);
  }
  EXPECT_GT(cytaty, 40);
}

INSTANTIATE_TEST_SUITE_P(Ekrany, PrawdaMap, ::testing::Values(QSize(1024, 768), QSize(1600, 1000)), test::NazwaEkranu);

}  // namespace
}  // namespace tervo::ui
