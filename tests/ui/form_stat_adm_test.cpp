// The unit statistics window on the delivered data set: a unit shown through
// the map window's hook, its rows, totals, sort orders and chart series
// against what the document computes; the window following clicks,
// recalculations and its own map window's division; the table as text and
// CSV; the chart as a vector metafile; and the deposition statistics of a
// municipality scenario with a selection.
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPieSeries>
#include <QRadioButton>
#include <QCheckBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QValueAxis>
#include <filesystem>
#include <map>
#include <set>
#include <QGraphicsSimpleTextItem>

#include <gtest/gtest.h>

#include "czytniki_obrazow.h"
#include "program_testowy.h"
#include "mapwindow/ui/form_stat.h"
#include "mapwindow/tabele_statystyk.h"
#include "mapwindow/ui/form_stat_adm.h"
#include "shell/ui/tabela_okna.h"
#include "shell/ui/liczby_okna.h"
#include "mainwindow/ui/okna_programu.h"
#include "mapwindow/ui/quadro.h"
#include "mapwindow/wskazywanie.h"
#include "mapwindow/zaznaczenie.h"
#include "model/reference_data.h"
#include "model/stat_adm_tabela.h"
#include "platform/data_path.h"
#include "platform/number_format.h"
#include "shell/ui/dlg_logo.h"
#include "shell/ui/eksport_wykresu.h"
#include "mainwindow/ui/form1.h"
#include "shell/ui/komunikaty.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

const fs::path KatalogProgramu = TERVO_BIN_DIR;

bool JestZbiorDanych() { return fs::exists(KatalogProgramu / "SCE" / "PL" / "GMINY_2000.SCE"); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

class FormStatAdmTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!JestZbiorDanych()) return;
    form_ = test::UruchomProgram(KatalogProgramu, okna_,
                                 [](TRodzajKomunikatu, const QString& t) { komunikaty().push_back(t); });
  }
  static void TearDownTestSuite() { test::ZakonczProgram(form_); }
  void SetUp() override {
    if (!JestZbiorDanych()) GTEST_SKIP() << "Brak zbioru danych w " << KatalogProgramu;
    komunikaty().clear();
  }
  void TearDown() override {
    if (form_ == nullptr) return;
    okna_.FormStatAdm->close();
    test::ZamknijOknaMap(*form_);
    EXPECT_TRUE(komunikaty().empty()) << komunikaty().front().toStdString();
  }
  static std::vector<QString>& komunikaty() {
    static std::vector<QString> k;
    return k;
  }

  static TQuadro* Otworz(const char* nazwa) {
    auto* q = qobject_cast<TQuadro*>(form_->OtworzQuadro(QString::fromLatin1(nazwa)));
    EXPECT_NE(q, nullptr);
    if (!q) return nullptr;
    q->OtworzScenariusz(nazwa, false);
    q->Wykonaj([] {});
    QApplication::processEvents();
    return q;
  }
  // The division chosen in the window's list, as the user does.
  static void Podzial(TQuadro* q, const char* nazwa) {
    auto* c = q->findChild<QComboBox*>(QStringLiteral("ComboBoxAgregacja"));
    const int i = c->findText(QString::fromUtf8(nazwa));
    ASSERT_GE(i, 0) << nazwa;
    c->setCurrentIndex(i);
    emit c->activated(i);
    QApplication::processEvents();
  }
  // The unit of the window's division with the most 50 km cells.
  static int32_t NajwiekszaJednostka(const TQuadro* q) {
    std::map<int32_t, int> ile;
    for (const TAdm2Grid& p : q->Doc().Agregacja.TabAdm2Grid) ++ile[p.ID];
    int32_t naj = NoDataInt;
    for (const auto& [j, n] : ile)
      if (naj == NoDataInt || n > ile[naj]) naj = j;
    return naj;
  }
  static TFormStatAdm* Okno() { return okna_.FormStatAdm; }
  static void Kliknij(TQuadro* q, const char* nazwa) {
    auto* b = q->findChild<QToolButton*>(QString::fromLatin1(nazwa));
    ASSERT_NE(b, nullptr) << nazwa;
    ASSERT_TRUE(b->isEnabled()) << nazwa;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  static void KliknijNaglowek(int kolumna) {
    QHeaderView* h = Okno()->ListViewAdmStat()->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(kolumna) + 5, 5));
    QApplication::processEvents();
  }
  template <class T>
  static T* Kontrolka(const char* nazwa) {
    T* k = Okno()->findChild<T*>(QString::fromLatin1(nazwa));
    EXPECT_NE(k, nullptr) << nazwa;
    return k;
  }

  // The list shows the core's items, in its order, with its texts.
  static void ListaJakWRdzeniu(const TWynikStatAdm& w) {
    QTreeWidget* l = Okno()->ListViewAdmStat();
    ASSERT_EQ(l->topLevelItemCount(), int(w.Lista.size()));
    for (int r = 0; r < l->topLevelItemCount(); ++r) {
      SCOPED_TRACE(r);
      const QTreeWidgetItem* it = l->topLevelItem(r);
      EXPECT_EQ(it->text(1), Q(w.Lista[size_t(r)].Nazwa));
      // The window shows the decimal comma.
      for (int k = 0; k < 6; ++k)
        EXPECT_EQ(it->text(k + 2), Q(w.Lista[size_t(r)].Kolumny[size_t(k)]).replace(QLatin1Char('.'), QLatin1Char(',')));
      EXPECT_EQ(it->icon(0).isNull(), w.Lista[size_t(r)].Obrazek < 0);
    }
    for (int k = 0; k < 3; ++k) EXPECT_EQ(l->headerItem()->text(2 * k + 2), Q(w.TytulyKolumn[size_t(k)]));
  }

  // Each bar set holds the core's points of its substance, by emitter.
  static void SlupkiJakWRdzeniu(const TWynikStatAdm& w, bool poziome) {
    QChart* c = Okno()->Chart1()->chart();
    ASSERT_EQ(c->series().size(), 1);
    auto* s = qobject_cast<QAbstractBarSeries*>(c->series().front());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->type(), poziome ? QAbstractSeries::SeriesTypeHorizontalBar : QAbstractSeries::SeriesTypeBar);
    auto* os = qobject_cast<QBarCategoryAxis*>(c->axes(poziome ? Qt::Vertical : Qt::Horizontal).value(0));
    ASSERT_NE(os, nullptr);
    int zestaw = 0;
    for (int k = 0; k < 3; ++k) {
      if (!w.SeriaWLegendzie[size_t(k)]) continue;
      ASSERT_LT(zestaw, s->count());
      const QBarSet* b = s->barSets()[zestaw++];
      EXPECT_EQ(b->label(), Q(w.TytulySerii[size_t(k)]));
      std::map<QString, double> slupki;
      for (int i = 0; i < b->count(); ++i)
        if (b->at(i) > 0) slupki[os->at(i)] = b->at(i);
      std::map<QString, double> punkty;
      for (const TPunktWykresu& p : w.Serie[size_t(k)]) punkty[Q(p.Etykieta)] = p.Wartosc;
      EXPECT_EQ(slupki, punkty) << k;
    }
    EXPECT_EQ(zestaw, s->count());
  }

  static void Zrzut(const char* nazwa, QWidget* okno = nullptr) {
    // Pictures for a person to look at, when asked for.
    if (const char* k = std::getenv("TERVO_ZRZUTY"))
      (okno ? okno : Okno())->grab().save(QString::fromLocal8Bit(k) + QLatin1Char('/') + QLatin1String(nazwa));
  }

  static TForm1* form_;
  static TOknaProgramu okna_;
};

TForm1* FormStatAdmTest::form_ = nullptr;
TOknaProgramu FormStatAdmTest::okna_;

TEST_F(FormStatAdmTest, UnitShowsTheCoresRowsTotalsSortOrdersAndCharts) {
  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  Podzial(q, "Województwa");
  q->Wykonaj([q] { q->Doc().ZaznaczWszystkieGminy(); });
  const int32_t j = NajwiekszaJednostka(q);
  ASSERT_NE(j, NoDataInt);
  ASSERT_TRUE(TQuadro::PokazStatystykeAdm());
  TQuadro::PokazStatystykeAdm()(*q, j, "Mazowieckie", 1);
  QApplication::processEvents();

  TFormStatAdm* s = Okno();
  EXPECT_TRUE(s->isVisible());
  EXPECT_FALSE(s->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("Statystyki dla jednostek administracyjnych"));
  EXPECT_EQ(s->Label1()->text(), QStringLiteral("Mazowieckie"));
  EXPECT_EQ(s->PageControl1()->currentIndex(), 0);

  const TWynikStatAdm w = q->Doc().PrzeliczStatAdm(j, "Mazowieckie");
  ASSERT_GT(w.Wiersze.size(), 3u);
  ListaJakWRdzeniu(w);
  // The domestic row, and the total of the rows.
  bool krajowy = false;
  for (const TRecOfUdzialy& r : w.Wiersze) krajowy = krajowy || (r.Krajowy && r.NazwaEmitora == "Polska (źródła krajowe)");
  EXPECT_TRUE(krajowy);
  QTreeWidget* l = s->ListViewAdmStat();
  const QTreeWidgetItem* suma = l->topLevelItem(l->topLevelItemCount() - 1);
  EXPECT_EQ(suma->text(1), QStringLiteral("Suma depozycji"));
  for (int k = 1; k <= 3; ++k) {
    double razem = 0;
    for (const TRecOfUdzialy& r : w.Wiersze) razem += r.Udzialy[size_t(k)];
    EXPECT_EQ(suma->text(2 * k), LiczbaWOknie(razem, 1));
  }
  SlupkiJakWRdzeniu(w, true);
  Zrzut("tabela.png");
  s->PageControl1()->setCurrentIndex(1);
  QApplication::processEvents();
  Zrzut("slupki_poziome.png");
  s->PageControl1()->setCurrentIndex(0);

  // Sort orders: SO2 descending, then ascending, back to the emitter order.
  struct Krok {
    int kolumna;
    uint8_t sort, kierunek;
  };
  for (const Krok& k : {Krok{2, 1, 0}, Krok{2, 1, 1}, Krok{4, 2, 1}, Krok{1, 0, 1}}) {
    SCOPED_TRACE(k.kolumna);
    KliknijNaglowek(k.kolumna);
    EXPECT_EQ(q->Doc().SortStatAdm, k.sort);
    EXPECT_EQ(q->Doc().KierunekSortStatAdm, k.kierunek);
    const TWynikStatAdm r = q->Doc().PrzeliczStatAdm(j, "Mazowieckie");
    ListaJakWRdzeniu(r);
    EXPECT_FALSE(l->headerItem()->icon(r.KolumnaObrazka).isNull());
    for (size_t i = 0; i + 1 < r.Wiersze.size(); ++i) {
      const auto& a = r.Wiersze[i];
      const auto& b = r.Wiersze[i + 1];
      if (k.sort == 0)
        EXPECT_LT(a.NrEmitora, b.NrEmitora);
      else if (k.kierunek == 0)
        EXPECT_GE(a.Udzialy[k.sort], b.Udzialy[k.sort]);
      else
        EXPECT_LE(a.Udzialy[k.sort], b.Udzialy[k.sort]);
    }
  }

  // Vertical bars without NOx, then pies with marks.
  s->PageControl1()->setCurrentIndex(1);
  auto* rodzaj = Kontrolka<QComboBox>("ComboBoxRodzajWykresu");
  rodzaj->setCurrentIndex(1);
  emit rodzaj->activated(1);
  Kontrolka<QCheckBox>("CheckBoxNOx")->click();
  QApplication::processEvents();
  const TWynikStatAdm bezNOx = q->Doc().PrzeliczStatAdm(j, "Mazowieckie");
  EXPECT_EQ(bezNOx.SeriaWLegendzie, (std::array<bool, 3>{true, false, true}));
  SlupkiJakWRdzeniu(bezNOx, false);
  EXPECT_EQ(s->TekstStopki(), QString());
  Kontrolka<QCheckBox>("CheckBoxFoot")->click();
  EXPECT_EQ(s->TekstStopki(), Q(bezNOx.Stopka[1] + "\n" + bezNOx.Stopka[2]));
  Kontrolka<QCheckBox>("CheckBoxTopic")->click();
  Kontrolka<QLineEdit>("EditTopic")->setText(QStringLiteral("Depozycja w województwie"));
  EXPECT_EQ(s->Chart1()->chart()->title(), QStringLiteral("Depozycja w województwie"));
  QApplication::processEvents();
  Zrzut("slupki_pionowe.png");
  // Every bar has its label, the first and the last too (long names used
  // to be dropped at the ends).
  {
    QStringList widoczne;
    for (QGraphicsItem* it : s->Chart1()->scene()->items())
      if (auto* t = dynamic_cast<QGraphicsTextItem*>(it); t && t->isVisible()) widoczne << t->toPlainText();
    auto* os = qobject_cast<QBarCategoryAxis*>(s->Chart1()->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(os, nullptr);
    ASSERT_GT(os->count(), 2);
    for (const QString& k : os->categories()) EXPECT_TRUE(widoczne.contains(k)) << k.toStdString();
  }

  Kontrolka<QCheckBox>("CheckBoxNOx")->click();
  rodzaj->setCurrentIndex(2);
  emit rodzaj->activated(2);
  Kontrolka<QCheckBox>("CheckBoxMarks")->click();
  QApplication::processEvents();
  const TWynikStatAdm kola = q->Doc().PrzeliczStatAdm(j, "Mazowieckie");
  QChart* c = s->Chart1()->chart();
  ASSERT_EQ(c->series().size(), 3);
  EXPECT_TRUE(c->axes().isEmpty());
  EXPECT_EQ(c->title(), QStringLiteral("Depozycja w województwie"));  // the typed title stays
  for (int k = 0; k < 3; ++k) {
    auto* p = qobject_cast<QPieSeries*>(c->series()[k]);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->count(), int(kola.Serie[size_t(k)].size()));
    double razem = 0;
    for (const TPunktWykresu& t : kola.Serie[size_t(k)]) razem += t.Wartosc;
    for (int i = 0; i < p->count(); ++i) {
      const TPunktWykresu& t = kola.Serie[size_t(k)][size_t(i)];
      EXPECT_DOUBLE_EQ(p->slices()[i]->value(), t.Wartosc);
      // Style 1: the emitter and its share of the pie.
      EXPECT_EQ(p->slices()[i]->label(), Q(t.Etykieta + " ") + LiczbaWOknie(100 / razem * t.Wartosc, 1) + QLatin1Char('%'));
      EXPECT_TRUE(p->slices()[i]->isLabelVisible());
    }
  }
  QApplication::processEvents();
  Zrzut("wycinki.png");
  if (const char* k = std::getenv("TERVO_ZRZUTY")) {
    QString blad;
    ZapiszWykres(s->Chart1(), QString::fromLocal8Bit(k) + QStringLiteral("/wycinki.emf"), blad);
  }

  // Marks of the bars: "emitter value" at each bar of the ticked substances.
  Kontrolka<QRadioButton>("RadioMarksStyle2")->click();
  rodzaj->setCurrentIndex(0);
  emit rodzaj->activated(0);
  QApplication::processEvents();
  std::multiset<QString> etykiety, oczekiwane;
  for (QGraphicsItem* e : s->Chart1()->chart()->childItems())
    if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(e); t && t->isVisible() && !t->text().contains(QLatin1Char(':')))
      etykiety.insert(t->text());
  for (const auto& seria : kola.Serie)
    for (const TPunktWykresu& t : seria) oczekiwane.insert(Q(t.Etykieta + " ") + LiczbaWOknie(t.Wartosc, 1));
  EXPECT_EQ(etykiety, oczekiwane);
  Zrzut("slupki_etykiety.png");
  // Hiding the settings.
  auto* przelacznik = Kontrolka<QToolButton>("PanelChartSetShow");
  przelacznik->click();
  EXPECT_TRUE(Kontrolka<QWidget>("PanelChartSet")->isHidden());
  EXPECT_EQ(przelacznik->text(), QStringLiteral("<"));
  EXPECT_EQ(przelacznik->toolTip(), QStringLiteral("Pokaż ustawienia wykresu"));
  przelacznik->click();
  EXPECT_FALSE(Kontrolka<QWidget>("PanelChartSet")->isHidden());
  // No 3D settings: Qt Charts draws none.
  EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("CheckBox3DView")), nullptr);
}

TEST_F(FormStatAdmTest, FollowsUnitsClickedRecalculationsAndItsOwnWindowsDivision) {
  TQuadro* a = Otworz("GMINY_2000");
  TQuadro* b = Otworz("GMINY_2010");
  ASSERT_TRUE(a && b);
  Podzial(a, "Powiaty");
  Podzial(b, "Województwa");  // chosen last: the program-wide current division
  TFormStatAdm* s = Okno();

  // A click on a unit of the deposition panel while SBShowStatAdm is down:
  // the unit of the window's own division (a district), not of the
  // division chosen last (a voivodeship).
  form_->MdiArea()->setActiveSubWindow(form_->RamkaOkna(a));
  a->PaintBoxClick(2);
  Kliknij(a, "SBShowStatAdm");
  const auto& punkty = Ref().TabOfInfoLayer;
  size_t n = punkty.size() / 2;
  while (n + 1 < punkty.size() && a->Doc().RegionyPodzialu.ID[n] <= 0) ++n;
  const QPoint piksel = test::PikselMapy(a, 2, punkty[n].Long, punkty[n].Lat);
  const PunktMapy m = a->GetWsp(2, piksel.x(), piksel.y());
  const TRegionWPunkcie powiat = RegionWPunkcie(a->Doc(), m.X, m.Y);
  ASSERT_GT(powiat.ID, 0);
  ASSERT_FALSE(powiat.Nazwa.empty());
  EXPECT_NE(RegionWPunkcie(b->Doc(), m.X, m.Y).Nazwa, powiat.Nazwa);
  QTest::mouseClick(a->PaintBox(2), Qt::LeftButton, {}, piksel);
  QApplication::processEvents();
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(s->Okno(), a);
  EXPECT_EQ(s->Jednostka(), powiat.ID);
  EXPECT_EQ(s->Label1()->text(), Q(powiat.Nazwa));
  ListaJakWRdzeniu(a->Doc().PrzeliczStatAdm(powiat.ID, powiat.Nazwa));
  // A click beside every unit changes nothing.
  QTest::mouseClick(a->PaintBox(2), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(s->Jednostka(), powiat.ID);
  Kliknij(a, "SBShowStatAdm");

  const int32_t j = NajwiekszaJednostka(a);
  TQuadro::PokazStatystykeAdm()(*a, j, "Powiat", 1);
  QApplication::processEvents();
  ListaJakWRdzeniu(a->Doc().PrzeliczStatAdm(j, "Powiat"));

  // Another unit clicked: the same window follows, on the concentration panel.
  TQuadro::PokazStatystykeAdm()(*a, 1, "Powiat 1", 2);
  QApplication::processEvents();
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(s->Label1()->text(), QStringLiteral("Powiat 1"));
  EXPECT_EQ(a->Doc().RodzajStatAdm, 2);
  ListaJakWRdzeniu(a->Doc().PrzeliczStatAdm(1, "Powiat 1"));
  EXPECT_EQ(s->ListViewAdmStat()->topLevelItem(s->ListViewAdmStat()->topLevelItemCount() - 1)->text(1),
            QStringLiteral("Średnie stężenie"));

  // A recalculation of the window (European emissions doubled on map 21,
  // the deposition computed again): the open window follows.
  TQuadro::PokazStatystykeAdm()(*a, j, "Powiat", 1);
  const QString przed = s->ListViewAdmStat()->topLevelItem(0)->text(2);
  TMapsObj& europa = a->Doc().Mapy[21];
  for (double& x : *europa.Wartosci(europa.GlownaWarstwa))
    if (x > 0) x *= 2;
  a->Wykonaj([a] { a->Doc().ChangeDep(); });
  QApplication::processEvents();
  ListaJakWRdzeniu(a->Doc().PrzeliczStatAdm(j, "Powiat"));
  EXPECT_NE(s->ListViewAdmStat()->topLevelItem(0)->text(2), przed);
  // A recalculation of the other window leaves it alone.
  const QString pokazany = s->ListViewAdmStat()->topLevelItem(0)->text(2);
  b->Wykonaj([b] { b->Doc().ChangeDep(); });
  EXPECT_EQ(s->ListViewAdmStat()->topLevelItem(0)->text(2), pokazany);

  // Another division in its map window: the number names no unit of it any more.
  Podzial(a, "Gminy");
  EXPECT_EQ(s->Jednostka(), NoDataInt);
  EXPECT_EQ(s->ListViewAdmStat()->topLevelItemCount(), 0);
  EXPECT_TRUE(s->Label1()->text().isEmpty());

  // Its map window closed: the window goes.
  TQuadro::PokazStatystykeAdm()(*b, 1, "Województwo 1", 1);
  EXPECT_EQ(s->Okno(), b);
  delete form_->RamkaOkna(b);
  QApplication::processEvents();
  EXPECT_FALSE(s->isVisible());
}

TEST_F(FormStatAdmTest, TableCopiedAsTextSavedAsCsvAndChartSavedAsVectorMetafile) {
  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  Podzial(q, "Województwa");
  const int32_t j = NajwiekszaJednostka(q);
  TQuadro::PokazStatystykeAdm()(*q, j, "Mazowieckie", 1);
  QApplication::processEvents();
  TFormStatAdm* s = Okno();
  const TWynikStatAdm w = q->Doc().PrzeliczStatAdm(j, "Mazowieckie");

  // Copied as the window shows it: Polish headers, decimal commas.
  Kontrolka<QPushButton>("SBKopiujTabele")->click();
  QString oczekiwany = QStringLiteral("Nazwa emitora\tS [t/rok]\t\tN·NOx [t/rok]\t\tN·NH3 [t/rok]\t\n");
  for (const TPozycjaStatAdm& p : w.Lista) {
    oczekiwany += Q(p.Nazwa);
    for (const std::string& k : p.Kolumny) oczekiwany += QLatin1Char('\t') + Q(k).replace(QLatin1Char('.'), QLatin1Char(','));
    oczekiwany += QLatin1Char('\n');
  }
  EXPECT_EQ(QGuiApplication::clipboard()->text(), oczekiwany);

  QTemporaryDir kat;
  QString blad;
  ASSERT_TRUE(s->ZapiszCsv(kat.filePath("tabela.csv"), blad)) << blad.toStdString();
  QFile f(kat.filePath("tabela.csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray csv = f.readAll();
  EXPECT_EQ(csv.toStdString(), CsvStatAdm(w));
  EXPECT_TRUE(csv.startsWith("emitter,name,domestic,value,unit,share_percent\n"));
  EXPECT_EQ(csv.count('\n'), qsizetype(3 * w.Wiersze.size() + 1));
  // The spreadsheet form: the same texts, ";" between them.
  ASSERT_TRUE(s->ZapiszCsv(kat.filePath("arkusz.csv"), blad, TPostacCsv::ArkuszPL)) << blad.toStdString();
  QFile a(kat.filePath("arkusz.csv"));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  const QByteArray bajty = a.readAll();
  EXPECT_TRUE(bajty.startsWith("\xEF\xBB\xBF"));
  const QString arkusz = QString::fromUtf8(bajty.mid(3));
  QString oczekiwanyArkusz = oczekiwany;
  oczekiwanyArkusz.replace(QLatin1Char('\t'), QLatin1Char(';')).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  EXPECT_EQ(arkusz, oczekiwanyArkusz);
  EXPECT_FALSE(s->ZapiszCsv(kat.filePath("brak/tabela.csv"), blad));
  EXPECT_TRUE(blad.contains(kat.filePath("brak/tabela.csv"))) << blad.toStdString();

  // The chart as EMF: libemf2svg finds the first bar set's bars as shapes.
  s->PageControl1()->setCurrentIndex(1);
  auto* rodzaj = Kontrolka<QComboBox>("ComboBoxRodzajWykresu");
  rodzaj->setCurrentIndex(0);
  emit rodzaj->activated(0);
  QApplication::processEvents();
  ASSERT_TRUE(ZapiszWykres(s->Chart1(), kat.filePath("wykres.emf"), blad)) << blad.toStdString();
  QFile e(kat.filePath("wykres.emf"));
  ASSERT_TRUE(e.open(QIODevice::ReadOnly));
  const QString svg = Q(test::PrzezEmf2svg(e.readAll())).toLower();
  auto* seria = qobject_cast<QAbstractBarSeries*>(s->Chart1()->chart()->series().value(0));
  ASSERT_NE(seria, nullptr);
  const QString kolor = seria->barSets().front()->color().name().toLower();
  EXPECT_GE(svg.count(QStringLiteral("fill=\"%1\"").arg(kolor)), qsizetype(w.Serie[0].size()));
  EXPECT_FALSE(svg.contains(QStringLiteral("<image")));
  // The chart as SVG, drawn by rsvg-convert: the bars in their colour.
  ASSERT_TRUE(ZapiszWykres(s->Chart1(), kat.filePath("wykres.svg"), blad)) << blad.toStdString();
  const QImage obraz = test::PrzezRsvg(kat.filePath("wykres.svg"), kat.filePath("wykres.png"));
  ASSERT_FALSE(obraz.isNull());
  EXPECT_GT(test::PikseleKoloru(obraz, seria->barSets().front()->color(), 20), 100);
}

TEST_F(FormStatAdmTest, PointingButtonOnDepositionAndConcentrationPanels) {
  // A grid scenario has no administrative units to click: the button stays off.
  const struct {
    const char* scenariusz;
    bool jednostki;
  } przypadki[] = {{"EMEP_2000", false}, {"SIATKA_2010", false}, {"GMINY_2000", true}};
  TQuadro* q = nullptr;
  QToolButton* b = nullptr;
  for (const auto& p : przypadki) {
    q = Otworz(p.scenariusz);
    ASSERT_NE(q, nullptr);
    b = q->findChild<QToolButton*>(QStringLiteral("SBShowStatAdm"));
    ASSERT_NE(b, nullptr);
    for (int n : {1, 2, 3, 4}) {
      q->Wykonaj([q, n] { q->Model().WybierzCwiartke(n); });
      EXPECT_EQ(b->isEnabled(), p.jednostki && (n == 2 || n == 4)) << p.scenariusz << ", " << n;
    }
  }
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(b->isChecked());
  EXPECT_TRUE(q->Model().Kontrolka("SBShowStatAdm").Wcisniety);
  EXPECT_EQ(q->PaintBox(2)->cursor().shape(), Qt::WhatsThisCursor);
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_FALSE(b->isChecked());
  EXPECT_EQ(q->PaintBox(2)->cursor().shape(), Qt::ArrowCursor);
  // Σ goes up when its statistics window closes, and the window opens
  // beside the control column, over the maps.
  QTest::mouseClick(b, Qt::LeftButton);
  Podzial(q, "Województwa");
  TQuadro::PokazStatystykeAdm()(*q, NajwiekszaJednostka(q), "Mazowieckie", 1);
  QApplication::processEvents();
  ASSERT_TRUE(Okno()->isVisible());
  const QWidget* mapy = q->findChild<QWidget*>(QStringLiteral("Panel2"));
  EXPECT_GE(Okno()->frameGeometry().left(), std::min(mapy->mapToGlobal(QPoint(0, 0)).x(), Okno()->screen()->availableGeometry().right() - Okno()->frameGeometry().width()));
  Okno()->close();
  EXPECT_FALSE(b->isChecked());
  EXPECT_FALSE(q->Model().Kontrolka("SBShowStatAdm").Wcisniety);
  EXPECT_EQ(q->PaintBox(2)->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FormStatAdmTest, DepositionStatisticsSortBothWaysAndLeaveTheWindowAsCopyAndCsv) {
  TQuadro* q = Otworz("EMEP_2000");
  ASSERT_NE(q, nullptr);
  auto* siatka = q->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
  const int i = siatka->findText(QStringLiteral("EMEP 1x1"));
  siatka->setCurrentIndex(i);
  emit siatka->activated(i);
  QApplication::processEvents();
  Kliknij(q, "SBStat");
  TFormStat* s = okna_.FormStat;
  ASSERT_TRUE(s->isVisible());
  QTreeWidget* l = s->ListView1();
  EXPECT_EQ(l->headerItem()->text(2), QStringLiteral("S [kt/rok]"));
  auto kolumnaS = [&] {
    std::vector<double> v;
    for (int r = 0; r + 1 < l->topLevelItemCount(); ++r) {
      QString t = l->topLevelItem(r)->text(2);
      v.push_back(t.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    }
    return v;
  };
  s->ListView1ColumnClick(2);  // already sorted by S: ascending now
  const std::vector<double> rosnace = kolumnaS();
  // Within each group (European first, then Polish) the values rise.
  int spadki = 0;
  for (size_t r = 1; r < rosnace.size(); ++r) spadki += rosnace[r] < rosnace[r - 1];
  EXPECT_LE(spadki, 1);
  s->ListView1ColumnClick(2);
  const std::vector<double> malejace = kolumnaS();
  int wzrosty = 0;
  for (size_t r = 1; r < malejace.size(); ++r) wzrosty += malejace[r] > malejace[r - 1];
  EXPECT_LE(wzrosty, 1);
  EXPECT_NE(rosnace, malejace);
  // The numbers with the window's decimal comma, copied as shown.
  EXPECT_TRUE(l->topLevelItem(0)->text(2).contains(QLatin1Char(','))) << l->topLevelItem(0)->text(2).toStdString();
  s->findChild<QToolButton*>(QStringLiteral("SBKopiujTabele"))->click();
  const QStringList linie = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(linie.size(), l->topLevelItemCount() + 1);
  EXPECT_TRUE(linie[0].startsWith(QStringLiteral("Emitor")));
  EXPECT_TRUE(linie[1].startsWith(l->topLevelItem(0)->text(1) + QLatin1Char('\t') + l->topLevelItem(0)->text(2)));
  // "Zapisz CSV": the batch's file, or the spreadsheet form; both pages.
  QTemporaryDir kat;
  const TWyborPlikuCsv wybor = WyborPlikuCsv();
  for (int strona : {0, 1}) {
    s->PageControl1()->setCurrentIndex(strona);
    for (TPostacCsv postac : {TPostacCsv::Zwykla, TPostacCsv::ArkuszPL}) {
      const QString plik = kat.filePath(QStringLiteral("s%1_%2.csv").arg(strona).arg(int(postac)));
      WyborPlikuCsv() = [&](QWidget*, const QString&) { return std::pair{plik, postac}; };
      s->findChild<QToolButton*>(QStringLiteral("SBZapiszCsv"))->click();
      QFile f(plik);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << plik.toStdString();
      const std::string t = f.readAll().toStdString();
      if (postac == TPostacCsv::Zwykla) {
        EXPECT_EQ(t, strona == 0 ? CsvDepozycjiEmitorow(q->Doc()) : CsvPrzekroczen(q->Doc()));
      } else {
        EXPECT_EQ(t.substr(0, 3), "\xEF\xBB\xBF");
        EXPECT_NE(t.find(strona == 0 ? "Emitor" : "Powierzchnia ekosystemów zagrożonych zakwaszeniem [km2]:;"),
                  std::string::npos)
            << t;
      }
    }
  }
  WyborPlikuCsv() = wybor;
  s->close();
}

TEST_F(FormStatAdmTest, DepositionStatisticsOfAMunicipalityScenarioCountTheSelectedCells) {
  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  auto* siatka = q->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
  siatka->setCurrentIndex(1);  // "EMEP 50x50"
  emit siatka->activated(1);
  QApplication::processEvents();
  TQuadroDoc& d = q->Doc();
  ASSERT_TRUE(d.SBStat);
  // Three receptor cells selected on the deposition maps.
  const std::vector<int> komorki = {100, 120, 140};
  for (int n : komorki) ZaznaczObiekt(d, 5, n);
  ASSERT_TRUE(OdswiezZaznaczenie(d, 5));
  Kliknij(q, "SBStat");
  TFormStat* s = okna_.FormStat;
  ASSERT_TRUE(s->isVisible());
  double sumaS = 0;
  for (int p = 1; p <= 2; ++p)
    for (int r : komorki)
      for (int e = 0; e <= 10; ++e) sumaS += std::max(0.0, (*d.WkladyDep)(p, r, e, 1)) * 0.0025;
  QTreeWidget* l = s->ListView1();
  ASSERT_GT(l->topLevelItemCount(), 1);
  const QTreeWidgetItem* suma = l->topLevelItem(l->topLevelItemCount() - 1);
  EXPECT_EQ(suma->text(2), Q(FormatFloat("### ### ### ### ##0.0", sumaS)).replace(QLatin1Char('.'), QLatin1Char(',')));
  // The rows carry the list's images: European, Polish, total.
  for (int r = 0; r < l->topLevelItemCount(); ++r) EXPECT_FALSE(l->topLevelItem(r)->icon(0).isNull()) << r;
  Zrzut("statystyka_depozycji.png", s);
  s->close();
}

}  // namespace
}  // namespace tervo::ui

namespace tervo::ui {
namespace {

// The chart stands on its own: a title naming what it shows, of which unit
// and in which unit of measure, and the value axis with that unit; a typed
// title takes its place.
TEST_F(FormStatAdmTest, TheChartIsTitledWithTheUnitAndItsUnitOfMeasure) {
  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  Podzial(q, "Województwa");
  q->Wykonaj([q] { q->Doc().ZaznaczWszystkieGminy(); });
  const int32_t j = NajwiekszaJednostka(q);
  for (const auto& [rodzaj, jednostka] : {std::pair{uint8_t(1), QStringLiteral("t/rok")},
                                          std::pair{uint8_t(2), QStringLiteral("µg/m3")}}) {
    TQuadro::PokazStatystykeAdm()(*q, j, "Mazowieckie", rodzaj);
    QApplication::processEvents();
    QChart* c = Okno()->Chart1()->chart();
    EXPECT_TRUE(c->title().contains(Q(Okno()->Wynik().Label1))) << c->title().toStdString();
    EXPECT_TRUE(c->title().contains(QStringLiteral("[") + jednostka + QStringLiteral("]"))) << c->title().toStdString();
    auto* os = qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal).value(0));
    ASSERT_NE(os, nullptr);
    EXPECT_EQ(os->titleText(), jednostka);
  }
  Kontrolka<QCheckBox>("CheckBoxTopic")->click();
  Kontrolka<QLineEdit>("EditTopic")->setText(QStringLiteral("Mój tytuł"));
  QApplication::processEvents();
  EXPECT_EQ(Okno()->Chart1()->chart()->title(), QStringLiteral("Mój tytuł"));
}

}  // namespace
}  // namespace tervo::ui
