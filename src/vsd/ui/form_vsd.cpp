#include "vsd/ui/form_vsd.h"

#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "mapwindow/ui/quadro.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "shell/ui/eksport_wykresu.h"
#include "shell/ui/glowne_okno.h"
#include "shell/ui/komunikaty.h"
#include "vsd/biblioteka_vsd.h"
#include "vsd/gleba_vsd.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int PozycjaBazy1x1 = 5;  // "0.5": the 1 km database
const char* const GruboscWarstw[] = {"0.05", "0.1", "0.3", "0.4", "-----", "0.5"};
const char* const WykresyVSD[] = {"S deposition [eq/m2/yr]", "N deposition [eq/m2/yr]", "Ca+Mg+K dep. [eq/m2/yr]",
                                  "[H+] [eq/m3]",            "[SO4--] [eq/m3]",         "[NO3-] [eq/m3]",
                                  "[Ca+Mg+K] [eq/m3]",       "[Al3+] [eq/m3]",          "EBc",
                                  "EAl",                     "EH",                      "[ANC] [eq/m3]",
                                  "molar Al/(Ca+Mg+K) ratio"};
// Series 0..3 are the layers of items 0..3, series 4 the 1 km layer (item 5).
int pozycjaSerii(int s) { return s == 4 ? PozycjaBazy1x1 : s; }

}  // namespace

TFormVSDParam::TFormVSDParam(QWidget* rodzic) : QDialog(rodzic) {
  setObjectName(QStringLiteral("FormVSDParam"));
  setWindowTitle(QStringLiteral("VSD"));
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSize(8);
  setFont(f);
  auto* uklad = new QHBoxLayout(this);
  strony_ = new QTabWidget(this);
  strony_->setObjectName(QStringLiteral("PageControl1"));
  strony_->addTab(BudujParametry(), QStringLiteral("Parameters"));
  wyniki_ = new QPlainTextEdit;
  wyniki_->setObjectName(QStringLiteral("RichEditWyniki"));
  wyniki_->setReadOnly(true);
  wyniki_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont stala(QStringLiteral("Liberation Mono"));
  stala.setPointSize(8);
  wyniki_->setFont(stala);
  strony_->addTab(wyniki_, QStringLiteral("Results"));
  uklad->addWidget(strony_, 3);
  uklad->addWidget(BudujWykres(), 4);
  resize(1150, 640);
  // No larger than the screen it opens on (a 1024 x 768 one, say), nor
  // smaller than its controls need.
  if (QScreen* e = screen()) {
    const QSize ekran = e->availableGeometry().size(), najmniejsze = minimumSizeHint();
    resize(std::min(width(), std::max(ekran.width(), najmniejsze.width())),
           std::min(height(), std::max(ekran.height(), najmniejsze.height())));
  }
}

QLineEdit* TFormVSDParam::pole(const char* nazwa, const QString& tekst) {
  auto* e = new QLineEdit(tekst);
  e->setObjectName(QStringLiteral("Edit_") + QLatin1String(nazwa));
  e->setFixedWidth(80);
  pola_[nazwa] = e;
  return e;
}

QLineEdit* TFormVSDParam::Edit(const std::string& nazwa) const {
  auto it = pola_.find(nazwa);
  return it == pola_.end() ? nullptr : it->second;
}

QWidget* TFormVSDParam::BudujParametry() {
  auto* strona = new QWidget;
  auto* v = new QVBoxLayout(strona);

  auto* gora = new QHBoxLayout;
  auto* run = new QToolButton;
  run->setObjectName(QStringLiteral("ToolButton1"));
  run->setText(QStringLiteral("Run"));
  run->setToolTip(QStringLiteral("Run the VSD model"));
  connect(run, &QToolButton::clicked, this, &TFormVSDParam::ToolButton1Click);
  gora->addWidget(run);
  labelBaza_ = new QLabel(QStringLiteral("DBase 1x1"));
  labelBaza_->setObjectName(QStringLiteral("LabelBaza"));
  gora->addWidget(labelBaza_);
  gora->addWidget(new QLabel(QStringLiteral("Thick [m]")));
  comboBoxThick_ = new QComboBox;
  comboBoxThick_->setObjectName(QStringLiteral("ComboBoxThick"));
  for (const char* g : GruboscWarstw) comboBoxThick_->addItem(QLatin1String(g));
  comboBoxThick_->setCurrentIndex(PozycjaBazy1x1);
  connect(comboBoxThick_, &QComboBox::activated, this, [this] { PokazWybranyRekord(); });
  gora->addWidget(comboBoxThick_);
  gora->addStretch(1);
  v->addLayout(gora);

  calcAll_ = new QCheckBox(QStringLiteral("Calculate for all layers"));
  calcAll_->setObjectName(QStringLiteral("CheckBoxCalcAllLayers"));
  calcAllBez05_ = new QCheckBox(QStringLiteral("Calculate for all layers without thick 0.5 (layer 1x1)"));
  calcAllBez05_->setObjectName(QStringLiteral("CheckBoxCalcAllLayersWithout05"));
  connect(calcAll_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) calcAllBez05_->setChecked(false);
  });
  connect(calcAllBez05_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) calcAll_->setChecked(false);
  });
  v->addWidget(calcAll_);
  v->addWidget(calcAllBez05_);

  // The boxes in three columns: soil, exchange and nitrogen, fluxes.
  auto* siatka = new QGridLayout;
  struct TPole {
    const char* nazwa;
    const char* tekst;
    int kolumna;
  };
  const TPole pola[] = {
      {"Bulkdens", "1.3", 0}, {"Theta", "0.3", 0},   {"CEC", "50", 0},       {"percol", "0.3", 0},
      {"pCO2fac", "30", 0},   {"bsat_0", "-1", 0},   {"f_de", "0", 0},       {"Excmod", "Gapon", 1},
      {"lgKalBC", "0", 1},    {"lgKHBC", "2", 1},    {"expAl", "3", 1},      {"lgKAlox", "8", 1},
      {"Nim_acc", "0", 1},    {"Cpool", "0", 1},     {"CNrat_0", "0", 1},    {"Ca_we", "0.05", 2},
      {"Mg_we", "0", 2},      {"K_we", "0", 2},      {"Na_we", "0", 2},      {"N_gupt", "0.08", 2},
      {"Ca_upt", "0.01", 2},  {"Mg_upt", "0", 2},    {"K_upt", "0", 2},      {"Na_dep", "0", 2},
      {"Cl_dep", "0", 2},     {"S02_dep", "0", 2},   {"NOx_dep", "0", 2},    {"NH3_dep", "0", 2},
  };
  std::array<int, 3> wiersz{};
  for (const TPole& p : pola) {
    QLineEdit* e = pole(p.nazwa, QLatin1String(p.tekst));
    auto* etykieta = new QLabel(QLatin1String(p.nazwa));
    siatka->addWidget(etykieta, wiersz[size_t(p.kolumna)], p.kolumna * 3);
    siatka->addWidget(e, wiersz[size_t(p.kolumna)], p.kolumna * 3 + 1);
    if (std::string_view(p.nazwa) == "bsat_0") {
      sbBsat_ = new QToolButton;
      sbBsat_->setObjectName(QStringLiteral("SB_bsat_base"));
      sbBsat_->setText(QStringLiteral("DB"));
      sbBsat_->setCheckable(true);
      sbBsat_->setToolTip(QStringLiteral("Base saturation from the soil database"));
      connect(sbBsat_, &QToolButton::toggled, this, [this] { PokazRekord(true); });
      siatka->addWidget(sbBsat_, wiersz[size_t(p.kolumna)], p.kolumna * 3 + 2);
    }
    ++wiersz[size_t(p.kolumna)];
  }
  Edit("Excmod")->setReadOnly(true);
  labelBCdep_ = new QLabel;
  labelBCdep_->setObjectName(QStringLiteral("LabelBCdep"));
  labelBCdep_->setWordWrap(true);  // its long line does not widen the window
  siatka->addWidget(labelBCdep_, wiersz[2], 6, 1, 3);
  v->addLayout(siatka);

  auto grupa = [&](const char* nazwa, const QString& tytul, const QStringList& pozycje, QButtonGroup*& g, int zaznaczona) {
    auto* box = new QGroupBox(tytul);
    box->setObjectName(QLatin1String(nazwa));
    auto* l = new QHBoxLayout(box);
    g = new QButtonGroup(box);
    for (int i = 0; i < pozycje.size(); ++i) {
      auto* r = new QRadioButton(pozycje[i]);
      g->addButton(r, i);
      l->addWidget(r);
    }
    g->button(zaznaczona)->setChecked(true);
    return box;
  };
  auto* radia = new QHBoxLayout;
  radia->addWidget(grupa("RadioGroupExcmod", QStringLiteral("Exchange"),
                         {QStringLiteral("Gaines Thomas"), QStringLiteral("Gapon")}, excmod_, 1));
  radia->addWidget(grupa("RadioGroupNimm", QStringLiteral("N immobilisation"),
                         {QStringLiteral("No N immobilisation"), QStringLiteral("N immobilistaion")}, nimm_, 1));
  connect(excmod_, &QButtonGroup::idClicked, this, [this] { RadioGroupExcmodClick(); });
  connect(nimm_, &QButtonGroup::idClicked, this, [this] { RadioGroupNimmClick(); });
  v->addLayout(radia);

  auto* okres = new QHBoxLayout;
  okres->addWidget(new QLabel(QStringLiteral("Period")));
  okres->addWidget(pole("PeriodStart", QStringLiteral("1800")));
  okres->addWidget(new QLabel(QStringLiteral("-")));
  okres->addWidget(pole("PeriodEnd", QStringLiteral("2300")));
  okres->addWidget(new QLabel(QStringLiteral("Deposition year")));
  okres->addWidget(pole("DepYear", QStringLiteral("1980")));
  okres->addStretch(1);
  v->addLayout(okres);
  v->addStretch(1);
  // The period boxes keep their documented names.
  for (const char* n : {"PeriodStart", "PeriodEnd", "DepYear"}) pola_[n]->setObjectName(QStringLiteral("Edit") + QLatin1String(n));
  RadioGroupNimmClick();
  return strona;
}

QWidget* TFormVSDParam::BudujWykres() {
  auto* panel = new QWidget;
  auto* v = new QVBoxLayout(panel);
  auto* gora = new QHBoxLayout;

  radioGroupWykresVSD_ = new QGroupBox(QStringLiteral("Chart"));
  radioGroupWykresVSD_->setObjectName(QStringLiteral("RadioGroupWykresVSD"));
  auto* siatka = new QGridLayout(radioGroupWykresVSD_);
  wykresVSD_ = new QButtonGroup(radioGroupWykresVSD_);
  for (int i = 0; i < LiczbaWynikowVSD; ++i) {
    auto* r = new QRadioButton(QLatin1String(WykresyVSD[i]));
    wykresVSD_->addButton(r, i);
    siatka->addWidget(r, i % 7, i / 7);
  }
  wykresVSD_->button(0)->setChecked(true);
  connect(wykresVSD_, &QButtonGroup::idClicked, this, [this] { PokazWykresVSD(); });
  gora->addWidget(radioGroupWykresVSD_, 1);

  auto* opcje = new QVBoxLayout;
  opcje->addWidget(new QLabel(QStringLiteral("Line width")));
  spinLinie_ = new QSpinBox;
  spinLinie_->setObjectName(QStringLiteral("SpinEditLinesWidth"));
  spinLinie_->setRange(1, 10);
  spinLinie_->setValue(2);
  connect(spinLinie_, &QSpinBox::valueChanged, this, [this] { PokazWykresVSD(); });
  opcje->addWidget(spinLinie_);
  gradient_ = new QCheckBox(QStringLiteral("Gradiented background"));
  gradient_->setObjectName(QStringLiteral("CheckBoxGradient"));
  gradient_->setChecked(true);
  connect(gradient_, &QCheckBox::toggled, this, [this] { PokazWykresVSD(); });
  opcje->addWidget(gradient_);
  opcje->addStretch(1);
  gora->addLayout(opcje);
  v->addLayout(gora);

  chart_ = new QChart;
  chart_->legend()->setVisible(true);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  osX_ = new QValueAxis;
  osX_->setLabelFormat(QStringLiteral("%d"));
  osY_ = new QValueAxis;
  osY_->setLabelFormat(QStringLiteral("%.4g"));
  osY_->setTruncateLabels(false);
  chart_->addAxis(osX_, Qt::AlignBottom);
  chart_->addAxis(osY_, Qt::AlignLeft);
  for (int s = 0; s < 5; ++s) {
    serie_[size_t(s)] = new QLineSeries;
    serie_[size_t(s)]->setObjectName(QStringLiteral("Series%1").arg(s + 1));
    chart_->addSeries(serie_[size_t(s)]);
    serie_[size_t(s)]->attachAxis(osX_);
    serie_[size_t(s)]->attachAxis(osY_);
  }
  chartView_ = new QChartView(chart_);
  chartView_->setObjectName(QStringLiteral("Chart1"));
  chartView_->setRenderHint(QPainter::Antialiasing);
  // Small enough that the window fits a 1024 x 768 screen.
  chartView_->setMinimumSize(300, 320);
  v->addWidget(chartView_, 1);
  pasekEksportu_ = new TPasekEksportu([this] { return static_cast<QWidget*>(chartView_); },
                                      [] { return QStringLiteral("VSD"); }, panel);
  v->addWidget(pasekEksportu_);
  return panel;
}

QWidget* TFormVSDParam::PrzyciskiWykresu() const { return pasekEksportu_; }

bool TFormVSDParam::Przygotuj(const TMiejsceVSD& miejsce, bool pokazSPO) {
  miejsce_ = miejsce;
  pokazSPO_ = pokazSPO;
  // FormShow: no results shown until a run; the history read afresh.
  radioGroupWykresVSD_->setEnabled(false);
  wyniki_->clear();
  chartView_->setVisible(false);
  pasekEksportu_->setVisible(false);
  try {
    historiaDep_ = CzytajHistorieDep();
  } catch (const Blad& b) {
    BladKomunikat(Q(b.what()), this);
    return false;
  }
  setWindowTitle(Q(miejsce.Tytul));
  Edit("S02_dep")->setText(Q(FormatFloat("0.000000", miejsce.DepSBaza)));
  Edit("NOx_dep")->setText(Q(FormatFloat("0.000000", miejsce.DepNOxBaza)));
  Edit("NH3_dep")->setText(Q(FormatFloat("0.000000", miejsce.DepNH3Baza)));
  labelBCdep_->setText(QStringLiteral("Ca+Mg+K dep. %1 eq/m2/yr (critical-load input)")
                           .arg(Q(FormatFloat("0.000000", miejsce.BCdep))));
  UstawThick();
  strony_->setCurrentIndex(0);
  return PokazRekord();
}

void TFormVSDParam::UruchomVSD(TQuadro& okno, double X, double Y) {
  const bool spo = okno.Model().PokazSPO;
  TMiejsceVSD m;
  try {
    m = MiejsceVSDWPunkcie(okno.Doc(), spo, X, Y);
  } catch (const Blad& b) {
    Komunikat(TRodzajKomunikatu::Informacja, Q(b.what()), &okno);
    return;
  }
  for (const std::string& o : m.Ostrzezenia) Ostrzezenie(Q(o), &okno);
  if (Przygotuj(m, spo)) exec();
}

void TFormVSDParam::UstawThick() {
  if (pokazSPO_) {
    if (comboBoxThick_->currentIndex() == PozycjaBazy1x1) comboBoxThick_->setCurrentIndex(0);
  } else {
    comboBoxThick_->setCurrentIndex(PozycjaBazy1x1);
    calcAll_->setChecked(false);
    calcAllBez05_->setChecked(false);
  }
  calcAll_->setEnabled(pokazSPO_);
  calcAllBez05_->setEnabled(pokazSPO_);
  comboBoxThick_->setEnabled(pokazSPO_);
}

void TFormVSDParam::PokazWybranyRekord() { PokazRekord(); }

bool TFormVSDParam::PokazRekord(bool tylkoBsat) {
  int poz = comboBoxThick_->currentIndex();
  if (poz == 4) {  // the separator line is no layer
    poz = pokazSPO_ ? 0 : PozycjaBazy1x1;
    comboBoxThick_->setCurrentIndex(poz);
  }
  const bool baza148 = poz != PozycjaBazy1x1;
  std::optional<TRekordVSD> r;
  try {
    r = baza148 ? RekordVSD(true, miejsce_.Punkt148, std::stod(GruboscWarstw[poz]))
                : RekordVSD(false, miejsce_.Komorka1x1);
  } catch (const Blad& b) {
    BladKomunikat(Q(b.what()), this);
    return false;
  }
  labelBaza_->setText(baza148 ? QStringLiteral("DBase 148") : QStringLiteral("DBase 1x1"));
  if (!r) {
    Ostrzezenie(baza148 ? QStringLiteral("Tabela DATA\\VSD_148.DBF nie ma punktu %1 z warstwą %2.")
                              .arg(miejsce_.Punkt148)
                              .arg(QLatin1String(GruboscWarstw[poz]))
                        : QStringLiteral("Tabela DATA\\VSD_1x1.DBF nie ma komórki %1.").arg(miejsce_.Komorka1x1),
                this);
    return false;
  }
  for (const auto& [n, t] : TekstyRekordu(*r, sbBsat_->isChecked()))
    if (QLineEdit* e = Edit(n); e && (!tylkoBsat || n == "bsat_0")) e->setText(Q(t));
  return true;
}

void TFormVSDParam::RadioGroupExcmodClick() {
  const bool gapon = excmod_->checkedId() == 1;
  Edit("Excmod")->setText(gapon ? QStringLiteral("Gapon") : QStringLiteral("Gaines Thomas"));
  Edit("lgKHBC")->setText(gapon ? QStringLiteral("2") : QStringLiteral("5"));
}

void TFormVSDParam::RadioGroupNimmClick() {
  const bool on = nimm_->checkedId() == 1;
  for (const char* n : {"Nim_acc", "Cpool", "CNrat_0"}) {
    QPalette p = Edit(n)->palette();
    p.setColor(QPalette::Base, on ? QColor(0xC0, 0xDC, 0xC0) : palette().color(QPalette::Button));
    Edit(n)->setPalette(p);
  }
}

void TFormVSDParam::WybierzWykres(int pozycja) {
  wykresVSD_->button(pozycja)->setChecked(true);
  PokazWykresVSD();
}
void TFormVSDParam::WybierzExcmod(int pozycja) {
  excmod_->button(pozycja)->setChecked(true);
  RadioGroupExcmodClick();
}
void TFormVSDParam::WybierzNimm(int pozycja) {
  nimm_->button(pozycja)->setChecked(true);
  RadioGroupNimmClick();
}

bool TFormVSDParam::UruchomSerie(int s, TFunkcjaVSD f) {
  const int poz = pozycjaSerii(s);
  TUstawieniaVSD u;
  try {
    u = UstawWartosciDlaVSD([this](std::string_view n) { return Edit(std::string(n))->text().trimmed().toStdString(); },
                            std::stod(GruboscWarstw[poz]), excmod_->checkedId() + 1, nimm_->checkedId() == 1,
                            miejsce_.BCdep);
  } catch (const TBladParametruVSD& b) {
    Ostrzezenie(Q(b.komunikat), this);
    return false;
  }
  std::vector<std::string> linie;
  try {
    UruchomPrzebiegVSD(u, historiaDep_, f, wynikiVSD_[size_t(s)], linie);
  } catch (const Blad& b) {
    wynikiVSD_[size_t(s)].clear();
    BladKomunikat(Q(b.what()), this);
    return false;
  }
  QString tekst;
  for (const auto& l : linie) tekst += Q(l) + QLatin1Char('\n');
  wyniki_->setPlainText(tekst);
  aktywne_[size_t(s)] = true;
  serie_[size_t(s)]->setName(QLatin1String(GruboscWarstw[poz]));
  return true;
}

void TFormVSDParam::ToolButton1Click() {
  const int zapamietana = comboBoxThick_->currentIndex();
  int od = 4, doSerii = 4;
  if (pokazSPO_) {
    if (calcAll_->isChecked()) {
      od = 0;
      doSerii = 4;
    } else if (calcAllBez05_->isChecked()) {
      od = 0;
      doSerii = 3;
    } else {
      od = doSerii = zapamietana == PozycjaBazy1x1 ? 4 : std::min(zapamietana, 3);
    }
  }
  std::optional<TBibliotekaVSD> biblioteka;
  try {
    biblioteka.emplace();
  } catch (const Blad& b) {
    BladKomunikat(Q(b.what()), this);
    return;
  }
  aktywne_.fill(false);
  bool dobrze = true;
  for (int s = od; s <= doSerii && dobrze; ++s) {
    biezacaSeria_ = s;
    wynikiVSD_[size_t(s)].clear();
    // A run of several layers takes each layer's record; a run of the layer
    // shown takes the boxes as the user left them.
    if (od != doSerii) {
      comboBoxThick_->setCurrentIndex(pozycjaSerii(s));
      if (!PokazRekord()) break;
    }
    QApplication::processEvents();
    dobrze = UruchomSerie(s, biblioteka->Funkcja());
  }
  if (od != doSerii) {
    comboBoxThick_->setCurrentIndex(zapamietana);
    PokazRekord();
  }
  chartView_->setVisible(true);
  pasekEksportu_->setVisible(true);
  radioGroupWykresVSD_->setEnabled(true);
  PokazWykresVSD();
}

void TFormVSDParam::PokazWykresVSD() {
  const int k = std::max(0, wykresVSD_->checkedId());
  const int start = Edit("PeriodStart")->text().toInt();
  double ymin = 0, ymax = 0, xmax = start;
  bool jest = false;
  for (int s = 0; s < 5; ++s) {
    QLineSeries* seria = serie_[size_t(s)];
    QPen pen = seria->pen();
    pen.setWidth(spinLinie_->value());
    seria->setPen(pen);
    QList<QPointF> punkty;
    if (aktywne_[size_t(s)]) {
      const auto& w = wynikiVSD_[size_t(s)];
      punkty.reserve(qsizetype(w.size()));
      for (std::size_t i = 0; i < w.size(); ++i) {
        const double y = w[i][size_t(k)];
        if (!std::isfinite(y)) continue;
        punkty.append(QPointF(start + double(i), y));
        ymin = jest ? std::min(ymin, y) : y;
        ymax = jest ? std::max(ymax, y) : y;
        xmax = std::max(xmax, start + double(i));
        jest = true;
      }
    }
    seria->replace(punkty);
    seria->setVisible(aktywne_[size_t(s)]);
  }
  chart_->setTitle(QLatin1String(WykresyVSD[k]));
  osX_->setRange(start, std::max(xmax, double(start) + 1));
  const double zapas = ymax > ymin ? 0.05 * (ymax - ymin) : (ymax == 0 ? 1 : 0.05 * std::fabs(ymax));
  osY_->setRange(ymin - zapas, ymax + zapas);
  osY_->applyNiceNumbers();
  if (gradient_->isChecked()) {
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, palette().color(QPalette::Button));
    chart_->setBackgroundBrush(g);
  } else {
    chart_->setBackgroundBrush(Qt::white);
  }
}

TFormVSDParam* InstalujVSD(TGlowneOkno& glowne) {
  auto* okno = new TFormVSDParam(glowne.Okno());
  TQuadro::UruchomVSD() = [o = QPointer<TFormVSDParam>(okno)](TQuadro& q, int, int, double x, double y) {
    if (o) o->UruchomVSD(q, x, y);
  };
  QObject::connect(glowne.Okno(), &QObject::destroyed, [] { TQuadro::UruchomVSD() = nullptr; });
  if (QAction* a = glowne.Akcja("TBVSD")) a->setVisible(true);
  return okno;
}

}  // namespace tervo::ui
