#include "mapwindow/ui/form_stat_adm.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QClipboard>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <set>

#include "mapwindow/ui/quadro.h"
#include "model/stat_adm_tabela.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "shell/ui/eksport_wykresu.h"
#include "shell/ui/ikony.h"
#include "mapwindow/ui/polozenie_okien.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/liczby_okna.h"
#include "shell/ui/tabela_okna.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Colours of the emitters in the pies: the same emitter has the same colour
// in every pie, so one legend serves them all.
QColor KolorEmitora(int nr) {
  static const QColor kolory[11] = {QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53), QColor(0xf6, 0xa6, 0x25),
                                    QColor(0x6d, 0x5f, 0xd5), QColor(0xbf, 0x59, 0x3e), QColor(0x2b, 0x8a, 0x78),
                                    QColor(0xd9, 0x3b, 0x8f), QColor(0x8c, 0x6d, 0x31), QColor(0x5b, 0x9b, 0xd5),
                                    QColor(0xa5, 0xa5, 0xa5), QColor(0xff, 0xd9, 0x2f)};
  return kolory[std::clamp(nr, 0, 10)];
}

// The text of a mark: the emitter, with its share of the series or its value.
QString TekstEtykiety(int styl, const std::string& nazwa, double wartosc, double sumaSerii) {
  switch (styl) {
    case 1: return Q(nazwa + " ") + TekstLiczbyWOknie(FormatFloat("0.0", sumaSerii > 0 ? 100 / sumaSerii * wartosc : 0.0) + "%");
    case 2: return Q(nazwa + " ") + TekstLiczbyWOknie(FormatFloat("0.0", wartosc));
    default: return Q(nazwa);
  }
}

double SumaSerii(const std::vector<TPunktWykresu>& s) {
  double suma = 0;
  for (const auto& p : s) suma += p.Wartosc;
  return suma;
}

}  // namespace

TFormStatAdm::TFormStatAdm(QWidget* rodzic) : QWidget(rodzic, Qt::Tool) {
  setObjectName(QStringLiteral("TFormStatAdm"));
  setWindowTitle(TekstQ(803, "Statystyki dla jednostek administracyjnych"));
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(12);
  setFont(f);
  resize(810, 658);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  auto* l = new QVBoxLayout(this);

  // Top band.
  auto* pasek = new QWidget(this);
  pasek->setObjectName(QStringLiteral("PanelTop"));
  pasek->setStyleSheet(QStringLiteral("#PanelTop { background: #C0DCC0; }"));
  pasek->setAttribute(Qt::WA_StyledBackground);
  auto* lp = new QHBoxLayout(pasek);
  auto* statFor = new QLabel(TekstQ(804, "  Statystyki dla: "), pasek);
  statFor->setObjectName(QStringLiteral("LabelStatFor"));
  label1_ = new QLabel(pasek);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
  lp->addWidget(statFor);
  lp->addWidget(label1_, 1);
  l->addWidget(pasek);

  pageControl1_ = new QTabWidget(this);
  pageControl1_->setObjectName(QStringLiteral("PageControl1"));
  l->addWidget(pageControl1_, 1);

  // "Tabela".
  auto* tabela = new QWidget;
  tabela->setObjectName(QStringLiteral("TabSheetTabela"));
  auto* lt = new QVBoxLayout(tabela);
  lista_ = new QTreeWidget(tabela);
  lista_->setObjectName(QStringLiteral("ListViewAdmStat"));
  lista_->setRootIsDecorated(false);
  lista_->setColumnCount(8);
  lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lista_->setStyleSheet(QStringLiteral("QTreeWidget::item { border-right: 1px solid #d0d0d0; "
                                       "border-bottom: 1px solid #d0d0d0; }"));
  const int szer[8] = {25, 200, 120, 55, 120, 55, 120, 55};
  for (int i = 0; i < 8; ++i) lista_->setColumnWidth(i, szer[i]);
  lista_->header()->setSectionsClickable(true);
  lista_->header()->setSortIndicatorShown(false);
  connect(lista_->header(), &QHeaderView::sectionClicked, this, &TFormStatAdm::ListViewAdmStatColumnClick);
  lt->addWidget(lista_, 1);
  auto* przyciskiTabeli = new QHBoxLayout;
  auto* kopiuj = new QPushButton(TekstQ(525, "Kopiuj tabelę"), tabela);
  kopiuj->setObjectName(QStringLiteral("SBKopiujTabele"));
  kopiuj->setToolTip(TekstQ(746, "Kopiuj tabelę do schowka (tekst rozdzielany tabulatorami)"));
  connect(kopiuj, &QPushButton::clicked, this, &TFormStatAdm::KopiujTabeleClick);
  auto* csv = new QPushButton(TekstQ(327, "Zapisz CSV"), tabela);
  csv->setObjectName(QStringLiteral("SBZapiszCsv"));
  csv->setToolTip(TekstQ(747, "Zapisz tabelę jako plik CSV (UTF-8)"));
  connect(csv, &QPushButton::clicked, this, [this] {
    if (wynik_.Policzono) ZapiszTabeleCsv(this, Q(nazwa_) + QStringLiteral(".csv"), CsvStatAdm(wynik_), WierszeListy(lista_, 1));
  });
  przyciskiTabeli->addWidget(kopiuj);
  przyciskiTabeli->addWidget(csv);
  przyciskiTabeli->addStretch(1);
  lt->addLayout(przyciskiTabeli);
  pageControl1_->addTab(tabela, TekstQ(828, "Tabela"));

  // "Wykres".
  auto* strona = new QWidget;
  strona->setObjectName(QStringLiteral("TabSheetWykres"));
  auto* lw = new QVBoxLayout(strona);
  auto* eksport = new TPasekEksportu([this] { return static_cast<QWidget*>(chartView_); },
                                     [this] { return Q(nazwa_); }, strona);
  lw->addWidget(eksport);
  auto* lwd = new QHBoxLayout;
  chartView_ = new QChartView(strona);
  chartView_->setObjectName(QStringLiteral("ChartView1"));
  chartView_->setRenderHint(QPainter::Antialiasing);
  NowyWykres();
  lwd->addWidget(chartView_, 1);
  panelChartSetShow_ = new QToolButton(strona);
  panelChartSetShow_->setObjectName(QStringLiteral("PanelChartSetShow"));
  panelChartSetShow_->setText(QStringLiteral(">"));
  panelChartSetShow_->setToolTip(TekstQ(805, "Ukryj ustawienia wykresu"));
  panelChartSetShow_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  panelChartSetShow_->setFixedWidth(14);
  connect(panelChartSetShow_, &QToolButton::clicked, this, &TFormStatAdm::PanelChartSetShowClick);
  lwd->addWidget(panelChartSetShow_);
  lwd->addWidget(BudujUstawienia());
  lw->addLayout(lwd, 1);
  pageControl1_->addTab(strona, TekstQ(323, "Wykres"));
  pageControl1_->setCurrentIndex(0);  // FormCreate: "Tabela"

  auto* dol = new QHBoxLayout;
  auto* zamknij = new QToolButton(this);
  zamknij->setObjectName(QStringLiteral("SpeedButton2"));
  zamknij->setText(TekstQ(204, "Z&amknij"));
  zamknij->setMinimumWidth(90);
  connect(zamknij, &QToolButton::clicked, this, &QWidget::close);
  dol->addStretch(1);
  dol->addWidget(zamknij);
  l->addLayout(dol);
}

QWidget* TFormStatAdm::BudujUstawienia() {
  panelChartSet_ = new QWidget;
  panelChartSet_->setObjectName(QStringLiteral("PanelChartSet"));
  panelChartSet_->setFixedWidth(200);
  auto* l = new QVBoxLayout(panelChartSet_);
  l->setContentsMargins(4, 0, 0, 0);
  auto przelicz = [this] { PrzeliczStatAdm(); };
  auto pole = [&](const char* nazwa, const QString& tekst, bool zaznaczone) {
    auto* c = new QCheckBox(tekst, panelChartSet_);
    c->setObjectName(QLatin1String(nazwa));
    c->setChecked(zaznaczone);
    l->addWidget(c);
    return c;
  };
  rodzajWykresu_ = new QComboBox(panelChartSet_);
  rodzajWykresu_->setObjectName(QStringLiteral("ComboBoxRodzajWykresu"));
  rodzajWykresu_->addItems({TekstQ(748, "Słupki poziome"), TekstQ(749, "Słupki pionowe"),
                            TekstQ(750, "Wycinki koła")});
  rodzajWykresu_->setCurrentIndex(0);
  connect(rodzajWykresu_, &QComboBox::activated, this, przelicz);
  l->addWidget(rodzajWykresu_);
  so2_ = pole("CheckBoxSO2", QStringLiteral("SO2"), true);
  nox_ = pole("CheckBoxNOx", QStringLiteral("NOx"), true);
  nh3_ = pole("CheckBoxNH3", QStringLiteral("NH3"), true);
  // The domestic / transboundary filter of the chart is not offered (the
  // map window hides both boxes); both stay ticked.
  depKraj_ = pole("CheckBoxDepKraj", TekstQ(806, "Dep. krajowa"), true);
  depTrans_ = pole("CheckBoxDepTrans", TekstQ(807, "Dep. transgraniczna"), true);
  depKraj_->hide();
  depTrans_->hide();
  for (QCheckBox* c : {so2_, nox_, nh3_, depKraj_, depTrans_}) connect(c, &QCheckBox::clicked, this, przelicz);
  legenda_ = pole("CheckBoxLegend", TekstQ(751, "Pokaż legendę"), true);
  connect(legenda_, &QCheckBox::clicked, this, [this](bool b) { chart_->legend()->setVisible(b); });
  tytul_ = pole("CheckBoxTopic", TekstQ(752, "Pokaż tytuł"), false);
  editTopic_ = new QLineEdit(panelChartSet_);
  editTopic_->setObjectName(QStringLiteral("EditTopic"));
  l->addWidget(editTopic_);
  stopka_ = pole("CheckBoxFoot", TekstQ(753, "Pokaż stopkę"), false);
  editFoot_ = new QLineEdit(panelChartSet_);
  editFoot_->setObjectName(QStringLiteral("EditFoot"));
  l->addWidget(editFoot_);
  // The title and the foot follow their boxes at once and through every
  // computation, so a typed title stays as long as the box holds it.
  auto opisy = [this] {
    chart_->setTitle(TytulWykresu());
    UlozOpisy();
  };
  connect(tytul_, &QCheckBox::clicked, this, opisy);
  connect(stopka_, &QCheckBox::clicked, this, opisy);
  connect(editTopic_, &QLineEdit::textChanged, this, opisy);
  connect(editFoot_, &QLineEdit::textChanged, this, opisy);
  etykiety_ = pole("CheckBoxMarks", TekstQ(754, "Pokaż etykiety"), false);
  connect(etykiety_, &QCheckBox::clicked, this, przelicz);
  auto* grupa = new QGroupBox(TekstQ(755, "Zawartość etykiety"), panelChartSet_);
  grupa->setObjectName(QStringLiteral("RadioGroupMarksStyle"));
  auto* lg = new QVBoxLayout(grupa);
  stylEtykiet_ = new QButtonGroup(grupa);
  const QString style[3] = {QStringLiteral("Nazwa emitora"), TekstQ(808, "Nazwa emitora + procenty"),
                            TekstQ(756, "Nazwa emitora + wartość")};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(style[i], grupa);
    r->setObjectName(QStringLiteral("RadioMarksStyle%1").arg(i));
    stylEtykiet_->addButton(r, i);
    lg->addWidget(r);
  }
  stylEtykiet_->button(1)->setChecked(true);
  connect(stylEtykiet_, &QButtonGroup::idClicked, this, przelicz);
  l->addWidget(grupa);
  // Qt Charts draws no 3D view: the 3D settings are not offered.
  l->addStretch(1);
  return panelChartSet_;
}

void TFormStatAdm::Pokaz(TQuadro& okno, int32_t jednostka, const std::string& nazwa, uint8_t rodzaj) {
  // A click beside every unit changes nothing.
  if (jednostka == NoDataInt) return;
  if (okno_ != &okno) {
    if (okno_) disconnect(okno_, nullptr, this, nullptr);
    okno_ = &okno;
    connect(&okno, &QObject::destroyed, this, [this] {
      jednostka_ = NoDataInt;
      hide();
    });
  }
  jednostka_ = jednostka;
  nazwa_ = nazwa;
  if (okno.MaDokument()) {
    plikPodzialu_ = okno.Doc().AgregacjaOkna.BiezacyPlik;
    if (rodzaj == 1 || rodzaj == 2) okno.Doc().RodzajStatAdm = rodzaj;
  }
  PrzeliczStatAdm();
  if (!isVisible()) PolozObokKolumny(*this, okno);
  show();
  raise();
}

void TFormStatAdm::closeEvent(QCloseEvent* e) {
  // Σ of its map window goes up with it: no click on a unit reopens it.
  if (okno_) okno_->ZwolnijStatystykeJednostek();
  QWidget::closeEvent(e);
}

void TFormStatAdm::UstawieniaZKontrolek() {
  TUstawieniaStatAdm& u = okno_->Doc().UstawieniaStatAdm;
  u.SO2 = so2_->isChecked();
  u.NOx = nox_->isChecked();
  u.NH3 = nh3_->isChecked();
  u.DepKraj = depKraj_->isChecked();
  u.DepTrans = depTrans_->isChecked();
}

void TFormStatAdm::PrzeliczStatAdm() {
  if (!okno_ || !okno_->MaDokument() || jednostka_ == NoDataInt) return;
  // Another division chosen in the map window: the unit's number names
  // another unit there, so the window shows none.
  if (okno_->Doc().AgregacjaOkna.BiezacyPlik != plikPodzialu_) {
    Wyczysc();
    return;
  }
  UstawieniaZKontrolek();
  TWynikStatAdm w;
  try {
    w = okno_->Doc().PrzeliczStatAdm(jednostka_, nazwa_);
  } catch (const Blad& b) {
    BladKomunikat(Q(b.what()), this);
    return;
  }
  if (!w.Policzono) return;
  if (!w.Komunikaty.empty()) {
    std::string t;
    for (size_t i = 0; i < w.Komunikaty.size() && i < 10; ++i) t += w.Komunikaty[i] + "\n";
    Ostrzezenie(Q(t), this);
  }
  wynik_ = std::move(w);
  label1_->setText(Q(wynik_.Label1));
  WypelnijListe();
  BudujWykres();
}

void TFormStatAdm::Wyczysc() {
  jednostka_ = NoDataInt;
  nazwa_.clear();
  wynik_ = TWynikStatAdm{};
  label1_->clear();
  WypelnijListe();
  BudujWykres();
}

void TFormStatAdm::WypelnijListe() {
  const QList<QIcon> obrazki = ImageList2();
  QTreeWidgetItem* naglowek = lista_->headerItem();
  const QString tytuly[8] = {QString(), QStringLiteral("Nazwa emitora"), Q(wynik_.TytulyKolumn[0]), QString(),
                             Q(wynik_.TytulyKolumn[1]), QString(), Q(wynik_.TytulyKolumn[2]), QString()};
  for (int i = 0; i < 8; ++i) {
    naglowek->setText(i, tytuly[i]);
    naglowek->setIcon(i, QIcon());
    if (i >= 2) naglowek->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
  }
  if (wynik_.KolumnaObrazka >= 0 && wynik_.KolumnaObrazka < 8 && wynik_.ObrazekNaglowka < obrazki.size())
    naglowek->setIcon(wynik_.KolumnaObrazka, obrazki[wynik_.ObrazekNaglowka]);
  lista_->clear();
  for (size_t r = 0; r < wynik_.Lista.size(); ++r) {
    const TPozycjaStatAdm& p = wynik_.Lista[r];
    auto* it = new QTreeWidgetItem(lista_);
    if (p.Obrazek >= 0 && p.Obrazek < obrazki.size()) it->setIcon(0, obrazki[p.Obrazek]);
    it->setText(1, Q(p.Nazwa));
    for (int i = 0; i < 6; ++i) {
      it->setText(i + 2, TekstLiczbyWOknie(p.Kolumny[size_t(i)]));
      it->setTextAlignment(i + 2, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (r + 1 == wynik_.Lista.size()) {  // the total item
      QFont f = it->font(1);
      f.setBold(true);
      for (int i = 0; i < 8; ++i) it->setFont(i, f);
    }
  }
}

void TFormStatAdm::NowyWykres() {
  // Every computation builds the whole chart anew: series, axes, marks.
  auto* nowy = new QChart;
  // Axis numbers with the window's decimal comma.
  nowy->setLocale(LocaleLiczb());
  nowy->setLocalizeNumbers(true);
  nowy->setObjectName(QStringLiteral("Chart1"));
  nowy->setAnimationOptions(QChart::NoAnimation);
  nowy->setBackgroundRoundness(0);
  nowy->setDropShadowEnabled(false);
  nowy->legend()->setAlignment(Qt::AlignRight);
  QChart* stary = chartView_->chart();
  chartView_->setChart(nowy);
  if (stary) {
    stary->disconnect(this);
    delete stary;
  }
  chart_ = nowy;
  opisy_.clear();
  stopkaTekst_ = new QGraphicsSimpleTextItem(chart_);
  connect(chart_, &QChart::plotAreaChanged, this, [this] { UlozOpisy(); });
}

void TFormStatAdm::BudujWykres() {
  NowyWykres();
  chart_->setTitle(TytulWykresu());
  chart_->legend()->setVisible(legenda_->isChecked());
  const int rodzaj = rodzajWykresu_->currentIndex();
  const bool etykiety = etykiety_->isChecked();
  const int styl = stylEtykiet_->checkedId();
  QFont mala = font();
  mala.setPixelSize(10);

  if (rodzaj == 2) {
    // Pies side by side, one per ticked substance, each with its caption;
    // the legend lists each emitter once.
    std::set<std::string> wLegendzie;
    for (int s = 0; s < 3; ++s) {
      if (!wynik_.SeriaWLegendzie[size_t(s)]) continue;
      auto* seria = new QPieSeries;
      seria->setName(Q(wynik_.TytulySerii[size_t(s)]));
      const double suma = SumaSerii(wynik_.Serie[size_t(s)]);
      for (const TPunktWykresu& p : wynik_.Serie[size_t(s)]) {
        auto* wycinek = seria->append(TekstEtykiety(styl, p.Etykieta, p.Wartosc, suma), p.Wartosc);
        int nr = 0;
        for (const TRecOfUdzialy& r : wynik_.Wiersze)
          if (r.NazwaEmitora == p.Etykieta) nr = r.NrEmitora;
        wycinek->setColor(KolorEmitora(nr));
        wycinek->setBorderColor(Qt::white);
        wycinek->setLabelVisible(etykiety);
        wycinek->setLabelFont(mala);
      }
      chart_->addSeries(seria);
      const auto znaczniki = chart_->legend()->markers(seria);
      for (qsizetype i = 0; i < znaczniki.size() && i < qsizetype(wynik_.Serie[size_t(s)].size()); ++i) {
        const std::string& nazwa = wynik_.Serie[size_t(s)][size_t(i)].Etykieta;
        znaczniki[i]->setLabel(Q(nazwa));
        znaczniki[i]->setVisible(wLegendzie.insert(nazwa).second);
      }
      auto* podpis = new QGraphicsSimpleTextItem(seria->name(), chart_);
      podpis->setData(0, s);
      opisy_.push_back(podpis);
    }
  } else {
    // One bar set per ticked substance over the emitters of the chart, in
    // the list's order (top down for horizontal bars).
    std::vector<std::string> kategorie;
    for (const TRecOfUdzialy& r : wynik_.Wiersze) {
      bool jest = false;
      for (const auto& seria : wynik_.Serie)
        for (const auto& p : seria) jest = jest || p.Etykieta == r.NazwaEmitora;
      if (jest) kategorie.push_back(r.NazwaEmitora);
    }
    if (rodzaj == 0) std::reverse(kategorie.begin(), kategorie.end());
    QAbstractBarSeries* seria = rodzaj == 0 ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                            : static_cast<QAbstractBarSeries*>(new QBarSeries);
    double maks = 0;
    int nrZestawu = 0, ileZestawow = 0;
    for (int s = 0; s < 3; ++s) ileZestawow += wynik_.SeriaWLegendzie[size_t(s)] ? 1 : 0;
    for (int s = 0; s < 3; ++s) {
      if (!wynik_.SeriaWLegendzie[size_t(s)]) continue;
      auto* zestaw = new QBarSet(Q(wynik_.TytulySerii[size_t(s)]));
      const double suma = SumaSerii(wynik_.Serie[size_t(s)]);
      for (size_t k = 0; k < kategorie.size(); ++k) {
        double v = 0;
        for (const TPunktWykresu& p : wynik_.Serie[size_t(s)])
          if (p.Etykieta == kategorie[k]) v = p.Wartosc;
        zestaw->append(v);
        maks = std::max(maks, v);
        if (etykiety && v > 0) {
          auto* t = new QGraphicsSimpleTextItem(TekstEtykiety(styl, kategorie[k], v, suma), chart_);
          t->setFont(mala);
          // Where the mark belongs: category, bar set, their counts, the value.
          t->setData(0, int(k));
          t->setData(1, nrZestawu);
          t->setData(2, ileZestawow);
          t->setData(3, v);
          opisy_.push_back(t);
        }
      }
      seria->append(zestaw);
      ++nrZestawu;
    }
    chart_->addSeries(seria);
    auto* osKategorii = new QBarCategoryAxis;
    for (const std::string& k : kategorie) osKategorii->append(Q(k));
    auto* osWartosci = new QValueAxis;
    osWartosci->setRange(0, maks > 0 ? maks * (etykiety ? 1.25 : 1.05) : 1);
    osWartosci->applyNiceNumbers();
    osWartosci->setLabelFormat(QStringLiteral("%.1f"));
    osWartosci->setTitleText(okno_ && okno_->MaDokument() && okno_->Doc().RodzajStatAdm == 2 ? QStringLiteral("µg/m3")
                                                                                             : TekstQ(835, "t/rok"));
    if (rodzaj == 1) {
      // Upright labels take their line's height across, so each stays
      // within its bar's width: slanted, the first and last ran past the
      // chart's edges and the axis dropped them.
      osKategorii->setLabelsAngle(-90);
      osKategorii->setTruncateLabels(false);
    }
    chart_->addAxis(osKategorii, rodzaj == 0 ? Qt::AlignLeft : Qt::AlignBottom);
    chart_->addAxis(osWartosci, rodzaj == 0 ? Qt::AlignBottom : Qt::AlignLeft);
    seria->attachAxis(osKategorii);
    seria->attachAxis(osWartosci);
  }

  // Foot: the totals of the ticked substances.
  stopkaTekst_->setFont(font());
  UlozOpisy();
}

QString TFormStatAdm::TytulWykresu() const {
  if (tytul_->isChecked() && !editTopic_->text().isEmpty()) return editTopic_->text();
  if (wynik_.Label1.empty()) return {};
  const bool stezenie = okno_ && okno_->MaDokument() && okno_->Doc().RodzajStatAdm == 2;
  // The report titles its chart of a unit the same way (texts 688, 689).
  return (stezenie ? TekstQ(689, "Stężenie według emitorów: %1") : TekstQ(688, "Depozycja według emitorów: %1"))
             .arg(Q(wynik_.Label1)) +
         (stezenie ? QStringLiteral(" [µg/m3]") : (QStringLiteral(" [") + TekstQ(835, "t/rok") + QLatin1Char(']')));
}

QString TFormStatAdm::TekstStopki() const {
  if (!stopka_->isChecked()) return {};
  QStringList linie;
  for (size_t i = 0; i < wynik_.Stopka.size(); ++i) {
    const std::string& l = wynik_.Stopka[i];
    // The first line is empty: the typed foot takes its place.
    if (i == 0) {
      if (!editFoot_->text().isEmpty()) linie << editFoot_->text();
      continue;
    }
    linie << Q(l);
  }
  return linie.join(QLatin1Char('\n'));
}

void TFormStatAdm::UlozOpisy() {
  const QRectF obszar = chart_->plotArea();
  // Foot at the bottom, the chart's margin making room for it.
  const QString stopka = TekstStopki();
  stopkaTekst_->setText(stopka);
  stopkaTekst_->setVisible(!stopka.isEmpty());
  const qreal wysokoscStopki = stopka.isEmpty() ? 0 : stopkaTekst_->boundingRect().height() + 6;
  QMargins m = chart_->margins();
  if (m.bottom() != int(wysokoscStopki) + 8) {
    m.setBottom(int(wysokoscStopki) + 8);
    chart_->setMargins(m);  // lays the chart out again: plotAreaChanged comes back here
    return;
  }
  const QSizeF r = chart_->size();
  stopkaTekst_->setPos((r.width() - stopkaTekst_->boundingRect().width()) / 2, r.height() - wysokoscStopki - 2);

  const auto serie = chart_->series();
  if (serie.isEmpty()) return;
  if (auto* bary = qobject_cast<QAbstractBarSeries*>(serie.front())) {
    const bool poziome = bary->type() == QAbstractSeries::SeriesTypeHorizontalBar;
    const qreal szer = bary->barWidth();
    for (QGraphicsSimpleTextItem* t : opisy_) {
      const int k = t->data(0).toInt(), z = t->data(1).toInt(), n = std::max(1, t->data(2).toInt());
      const double v = t->data(3).toDouble();
      const qreal srodek = k - szer / 2 + (z + 0.5) * szer / n;
      const QPointF p = chart_->mapToPosition(poziome ? QPointF(v, srodek) : QPointF(srodek, v), bary);
      const QRectF b = t->boundingRect();
      t->setPos(poziome ? QPointF(p.x() + 3, p.y() - b.height() / 2) : QPointF(p.x() - b.width() / 2, p.y() - b.height() - 2));
    }
    return;
  }
  // Pies: each in its share of the width, its caption under it.
  const int n = int(serie.size());
  const qreal bok = std::min(obszar.width() / n, obszar.height());
  const qreal mniejszy = std::max<qreal>(1, std::min(obszar.width(), obszar.height()));
  for (int i = 0; i < n; ++i) {
    auto* kolo = qobject_cast<QPieSeries*>(serie[i]);
    if (!kolo) continue;
    kolo->setHorizontalPosition((i + 0.5) / n);
    kolo->setVerticalPosition(0.48);
    // Room for the marks around the pies when they are shown.
    const bool etykiety = !kolo->slices().isEmpty() && kolo->slices().front()->isLabelVisible();
    kolo->setPieSize((etykiety ? 0.5 : 0.75) * bok / mniejszy);
  }
  for (size_t i = 0; i < opisy_.size() && int(i) < n; ++i) {
    QGraphicsSimpleTextItem* t = opisy_[i];
    const QRectF b = t->boundingRect();
    const qreal x = obszar.left() + obszar.width() * (qreal(i) + 0.5) / n;
    auto* kolo = qobject_cast<QPieSeries*>(serie[int(i)]);
    const qreal promien = (kolo ? kolo->pieSize() : 0.75) * mniejszy / 2;
    t->setPos(x - b.width() / 2, obszar.top() + obszar.height() * 0.48 + promien + 4);
  }
}

void TFormStatAdm::ListViewAdmStatColumnClick(int kolumna) {
  if (!okno_ || !okno_->MaDokument()) return;
  TQuadroDoc& d = okno_->Doc();
  if (!tervo::ListViewAdmStatColumnClick(kolumna, d.SortStatAdm, d.KierunekSortStatAdm)) return;
  PrzeliczStatAdm();
}

void TFormStatAdm::PanelChartSetShowClick() {
  const bool pokaz = panelChartSet_->isHidden();
  panelChartSet_->setVisible(pokaz);
  panelChartSetShow_->setText(pokaz ? QStringLiteral(">") : QStringLiteral("<"));
  panelChartSetShow_->setToolTip(pokaz ? TekstQ(805, "Ukryj ustawienia wykresu")
                                       : TekstQ(757, "Pokaż ustawienia wykresu"));
}

void TFormStatAdm::KopiujTabeleClick() {
  if (wynik_.Policzono) KopiujTabele(WierszeListy(lista_, 1));
}

bool TFormStatAdm::ZapiszCsv(const QString& plik, QString& blad, TPostacCsv postac) const {
  if (!wynik_.Policzono) {
    blad = TekstQ(758, "Nie można zapisać pliku „%1”: nie wybrano jednostki.").arg(plik);
    return false;
  }
  return ZapiszTabeleCsv(plik, postac, CsvStatAdm(wynik_), WierszeListy(lista_, 1), blad);
}

}  // namespace tervo::ui
