#include "vsd/ui/form_vsd.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "mapwindow/ui/quadro.h"
#include "model/value_tables.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"
#include "shell/ui/eksport_wykresu.h"
#include "shell/ui/glowne_okno.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/liczby_okna.h"
#include "shell/ui/teksty_okien_ui.h"
#include "vsd/biblioteka_vsd.h"
#include "vsd/gleba_vsd.h"
#include "vsd/pola_vsd.h"
#include "vsd/teksty_vsd.h"
#include "vsd/ui/tabela_wynikow_vsd.h"
#include "vsd/ui/wykres_vsd.h"
#include "vsd/wyniki_vsd.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// ComboBoxThick: items 0..3 are the layers of the 148-point database, item
// 4 a separator, item 5 the 0.5 m layer of the 1 km database.
constexpr int PozycjaBazy1x1 = 5, PozycjaSeparatora = 4;
constexpr double GruboscWarstw[] = {0.05, 0.1, 0.3, 0.4, 0.0, 0.5};
// Series 0..3 are the layers of items 0..3, series 4 the 1 km layer (item 5).
int pozycjaSerii(int s) { return s == 4 ? PozycjaBazy1x1 : s; }
constexpr int WynikDomyslnieLogarytmiczny = WynikStosunekAlBc;

}  // namespace

TFormVSDParam::TFormVSDParam(QWidget* rodzic) : QDialog(rodzic) {
  setObjectName(QStringLiteral("FormVSDParam"));
  setWindowTitle(TekstQ(TekstyVSD::Tytul));
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSize(8);
  setFont(f);
  osLogarytmiczna_[size_t(WynikDomyslnieLogarytmiczny)] = true;
  auto* uklad = new QHBoxLayout(this);
  strony_ = new QTabWidget(this);
  strony_->setObjectName(QStringLiteral("PageControl1"));
  strony_->addTab(BudujParametry(), TekstQ(TekstyVSD::StronaParametry));
  wyniki_ = new TTabelaWynikowVSD(
      [this] { return QStringLiteral("VSD ") + TytulWykresu().section(QLatin1Char('\n'), 1).replace('\n', ", "); });
  strony_->addTab(wyniki_, TekstQ(TekstyVSD::StronaWyniki));
  uklad->addWidget(strony_, 5);
  uklad->addWidget(BudujWykres(), 6);
  resize(1200, 700);
  // No larger than the screen it opens on (a 1024 x 768 one, say), nor
  // smaller than its controls need.
  if (QScreen* e = screen()) {
    const QSize ekran = e->availableGeometry().size(), najmniejsze = minimumSizeHint();
    resize(std::min(width(), std::max(ekran.width(), najmniejsze.width())),
           std::min(height(), std::max(ekran.height(), najmniejsze.height())));
  }
}

QLineEdit* TFormVSDParam::pole(std::string_view nazwa, const QString& tekst) {
  auto* e = new QLineEdit(tekst);
  e->setObjectName(QStringLiteral("Edit_") + QString::fromUtf8(nazwa.data(), qsizetype(nazwa.size())));
  e->setToolTip(QString::fromUtf8(nazwa.data(), qsizetype(nazwa.size())));  // the model's name of the parameter
  e->setFixedWidth(62);
  pola_[std::string(nazwa)] = e;
  return e;
}

QLineEdit* TFormVSDParam::Edit(const std::string& nazwa) const {
  auto it = pola_.find(nazwa);
  return it == pola_.end() ? nullptr : it->second;
}

QLineSeries* TFormVSDParam::Series(int s) const { return wykres_->Seria(s); }

QWidget* TFormVSDParam::BudujParametry() {
  auto* strona = new QWidget;
  auto* v = new QVBoxLayout(strona);

  auto* gora = new QHBoxLayout;
  auto* run = new QToolButton;
  run->setObjectName(QStringLiteral("ToolButton1"));
  run->setText(TekstQ(TekstyVSD::Uruchom));
  run->setToolTip(TekstQ(TekstyVSD::UruchomPodpowiedz));
  run->setToolButtonStyle(Qt::ToolButtonTextOnly);
  connect(run, &QToolButton::clicked, this, &TFormVSDParam::ToolButton1Click);
  gora->addWidget(run);
  labelBaza_ = new QLabel(TekstQ(TekstyVSD::Baza1x1));
  labelBaza_->setObjectName(QStringLiteral("LabelBaza"));
  gora->addWidget(labelBaza_);
  gora->addSpacing(12);
  gora->addWidget(new QLabel(TekstQ(TekstyVSD::Grubosc)));
  comboBoxThick_ = new QComboBox;
  comboBoxThick_->setObjectName(QStringLiteral("ComboBoxThick"));
  for (int i = 0; i < int(std::size(GruboscWarstw)); ++i)
    comboBoxThick_->addItem(i == PozycjaSeparatora ? QStringLiteral("-----") : LiczbaWOknieKrotko(GruboscWarstw[i]));
  comboBoxThick_->setCurrentIndex(PozycjaBazy1x1);
  connect(comboBoxThick_, &QComboBox::activated, this, [this] { PokazWybranyRekord(); });
  gora->addWidget(comboBoxThick_);
  gora->addStretch(1);
  v->addLayout(gora);

  calcAll_ = new QCheckBox(TekstQ(TekstyVSD::WszystkieWarstwy));
  calcAll_->setObjectName(QStringLiteral("CheckBoxCalcAllLayers"));
  calcAllBez05_ = new QCheckBox(TekstQ(TekstyVSD::WszystkieBez05));
  calcAllBez05_->setObjectName(QStringLiteral("CheckBoxCalcAllLayersWithout05"));
  connect(calcAll_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) calcAllBez05_->setChecked(false);
  });
  connect(calcAllBez05_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) calcAll_->setChecked(false);
  });
  v->addWidget(calcAll_);
  v->addWidget(calcAllBez05_);

  // The boxes in their groups: soil and exchange with nitrogen on the left,
  // the fluxes and the two choices on the right, the period below.
  auto grupaPol = [&](TMiejscePolaVSD miejsce, int tytul, const char* nazwa) {
    auto* g = new QGroupBox(TekstQ(tytul));
    g->setObjectName(QLatin1String(nazwa));
    auto* siatka = new QGridLayout(g);
    siatka->setVerticalSpacing(2);
    int wiersz = 0;
    for (const TPoleVSD& p : PolaVSD) {
      if (p.miejsce != miejsce) continue;
      QLineEdit* e =
          pole(p.nazwa, p.rodzaj == TRodzajPolaVSD::Opis ? QString() : LiczbaWOknieKrotko(*parseDouble(p.domyslny)));
      siatka->addWidget(new QLabel(TekstQ(p.etykieta)), wiersz, 0);
      siatka->addWidget(e, wiersz, 1);
      if (p.nazwa == "bsat_0") {
        sbBsat_ = new QToolButton;
        sbBsat_->setObjectName(QStringLiteral("SB_bsat_base"));
        sbBsat_->setText(TekstQ(TekstyVSD::ZBazy));
        sbBsat_->setCheckable(true);
        sbBsat_->setToolTip(TekstQ(TekstyVSD::ZBazyPodpowiedz));
        connect(sbBsat_, &QToolButton::toggled, this, [this] { PokazRekord(true); });
        siatka->addWidget(sbBsat_, wiersz, 2);
      }
      ++wiersz;
    }
    siatka->setRowStretch(wiersz, 1);
    return g;
  };
  auto grupa = [&](const char* nazwa, int tytul, std::initializer_list<int> pozycje, QButtonGroup*& g, int zaznaczona) {
    auto* box = new QGroupBox(TekstQ(tytul));
    box->setObjectName(QLatin1String(nazwa));
    auto* l = new QHBoxLayout(box);
    g = new QButtonGroup(box);
    int i = 0;
    for (int t : pozycje) {
      auto* r = new QRadioButton(TekstQ(t));
      g->addButton(r, i++);
      l->addWidget(r);
    }
    g->button(zaznaczona)->setChecked(true);
    return box;
  };
  auto* kolumny = new QHBoxLayout;
  auto* lewa = new QVBoxLayout;
  lewa->addWidget(grupaPol(TMiejscePolaVSD::Gleba, TekstyVSD::GrupaGleba, "GroupBoxGleba"));
  lewa->addWidget(grupaPol(TMiejscePolaVSD::Wymiana, TekstyVSD::GrupaWymiana, "GroupBoxWymiana"));
  kolumny->addLayout(lewa);
  auto* prawa = new QVBoxLayout;
  prawa->addWidget(grupaPol(TMiejscePolaVSD::Strumienie, TekstyVSD::GrupaStrumienie, "GroupBoxStrumienie"));
  labelBCdep_ = new QLabel;
  labelBCdep_->setObjectName(QStringLiteral("LabelBCdep"));
  labelBCdep_->setWordWrap(true);  // its long line does not widen the window
  prawa->addWidget(labelBCdep_);
  prawa->addWidget(grupa("RadioGroupExcmod", TekstyVSD::Wymiana, {TekstyVSD::GainesThomas, TekstyVSD::Gapon}, excmod_, 1));
  prawa->addWidget(grupa("RadioGroupNimm", TekstyVSD::Immobilizacja,
                         {TekstyVSD::BezImmobilizacji, TekstyVSD::ZImmobilizacja}, nimm_, 1));
  connect(excmod_, &QButtonGroup::idClicked, this, [this] { RadioGroupExcmodClick(); });
  connect(nimm_, &QButtonGroup::idClicked, this, [this] { RadioGroupNimmClick(); });
  prawa->addStretch(1);
  kolumny->addLayout(prawa);
  v->addLayout(kolumny);
  Edit("Excmod")->setReadOnly(true);

  auto* okres = new QGroupBox(TekstQ(TekstyVSD::Okres));
  okres->setObjectName(QStringLiteral("GroupBoxOkres"));
  auto* wiersz = new QHBoxLayout(okres);
  for (const TPoleVSD& p : PolaVSD) {
    if (p.miejsce != TMiejscePolaVSD::Okres) continue;
    wiersz->addWidget(new QLabel(TekstQ(p.etykieta)));
    wiersz->addWidget(pole(p.nazwa, QString::fromUtf8(p.domyslny.data(), qsizetype(p.domyslny.size()))));
  }
  wiersz->addStretch(1);
  v->addWidget(okres);
  v->addStretch(1);
  // The period boxes keep their documented names.
  for (const char* n : {"PeriodStart", "PeriodEnd", "DepYear"})
    pola_[n]->setObjectName(QStringLiteral("Edit") + QLatin1String(n));
  RadioGroupExcmodClick();
  RadioGroupNimmClick();
  return strona;
}

QWidget* TFormVSDParam::BudujWykres() {
  auto* panel = new QWidget;
  auto* v = new QVBoxLayout(panel);

  radioGroupWykresVSD_ = new QGroupBox(TekstQ(TekstyVSD::Wykres));
  radioGroupWykresVSD_->setObjectName(QStringLiteral("RadioGroupWykresVSD"));
  auto* siatka = new QGridLayout(radioGroupWykresVSD_);
  siatka->setVerticalSpacing(1);
  wykresVSD_ = new QButtonGroup(radioGroupWykresVSD_);
  for (int i = 0; i < LiczbaWynikowVSD; ++i) {
    auto* r = new QRadioButton(TekstQ(TekstyVSD::Wynik1 + i));
    wykresVSD_->addButton(r, i);
    siatka->addWidget(r, i % 7, i / 7);
  }
  wykresVSD_->button(0)->setChecked(true);
  connect(wykresVSD_, &QButtonGroup::idClicked, this, [this] { PokazWykresVSD(); });
  v->addWidget(radioGroupWykresVSD_);

  opcjeWykresu_ = new QWidget;
  auto* opcje = new QHBoxLayout(opcjeWykresu_);
  opcje->setContentsMargins(0, 0, 0, 0);
  opcje->addWidget(new QLabel(TekstQ(TekstyVSD::GruboscLinii)));
  spinLinie_ = new QSpinBox;
  spinLinie_->setObjectName(QStringLiteral("SpinEditLinesWidth"));
  spinLinie_->setRange(1, 10);
  spinLinie_->setValue(2);
  connect(spinLinie_, &QSpinBox::valueChanged, this, [this] { PokazWykresVSD(); });
  opcje->addWidget(spinLinie_);
  gradient_ = new QCheckBox(TekstQ(TekstyVSD::Gradient));
  gradient_->setObjectName(QStringLiteral("CheckBoxGradient"));
  gradient_->setChecked(true);
  connect(gradient_, &QCheckBox::toggled, this, [this] { PokazWykresVSD(); });
  opcje->addWidget(gradient_);
  logarytmiczna_ = new QCheckBox(TekstQ(TekstyVSD::OsLogarytmiczna));
  logarytmiczna_->setObjectName(QStringLiteral("CheckBoxLogarytmiczna"));
  connect(logarytmiczna_, &QCheckBox::clicked, this, [this](bool on) {
    osLogarytmiczna_[size_t(std::max(0, wykresVSD_->checkedId()))] = on;
    PokazWykresVSD();
  });
  opcje->addWidget(logarytmiczna_);
  opcje->addStretch(1);
  v->addWidget(opcjeWykresu_);

  wykres_ = new TWykresVSD;
  // Small enough that the window fits a 1024 x 768 screen.
  wykres_->setMinimumSize(320, 300);
  v->addWidget(wykres_, 1);
  uwagi_ = new QLabel;
  uwagi_->setObjectName(QStringLiteral("LabelUwagi"));
  uwagi_->setWordWrap(true);
  uwagi_->setVisible(false);
  v->addWidget(uwagi_);
  pasekEksportu_ = new TPasekEksportu([this] { return static_cast<QWidget*>(wykres_); },
                                      [this] { return TytulWykresu().replace(QLatin1Char('\n'), QStringLiteral(" – ")); },
                                      panel);
  v->addWidget(pasekEksportu_);
  v->addStretch(0);  // takes the height while the chart is hidden
  return panel;
}

QWidget* TFormVSDParam::PrzyciskiWykresu() const { return pasekEksportu_; }

bool TFormVSDParam::Przygotuj(const TMiejsceVSD& miejsce, bool pokazSPO) {
  miejsce_ = miejsce;
  pokazSPO_ = pokazSPO;
  // FormShow: no results shown until a run; the history read afresh.
  for (auto& w : wynikiVSD_) w.clear();
  aktywne_.fill(false);
  wyniki_->Pokaz({});
  radioGroupWykresVSD_->setEnabled(false);
  opcjeWykresu_->setEnabled(false);
  wykres_->setVisible(false);
  pasekEksportu_->setVisible(false);
  uwagi_->setVisible(false);
  try {
    historiaDep_ = CzytajHistorieDep();
  } catch (const Blad& b) {
    BladKomunikat(Q(b.what()), this);
    return false;
  }
  setWindowTitle(Q(miejsce.Tytul));
  Edit("S02_dep")->setText(LiczbaWOknieWzorem(miejsce.DepSBaza, "0.000000"));
  Edit("NOx_dep")->setText(LiczbaWOknieWzorem(miejsce.DepNOxBaza, "0.000000"));
  Edit("NH3_dep")->setText(LiczbaWOknieWzorem(miejsce.DepNH3Baza, "0.000000"));
  // The depositions are those of the scenario's year: the history scales
  // them from that year.
  Edit("DepYear")->setText(QString::number(miejsce.RokScenariusza));
  labelBCdep_->setText(Q(TekstZ(TekstyVSD::DepozycjaBc, {LiczbaWOknieWzorem(miejsce.BCdep, "0.000000").toStdString()})));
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

std::optional<std::map<std::string, QString, std::less<>>> TFormVSDParam::TekstyWarstwy(int poz) {
  const bool baza148 = poz != PozycjaBazy1x1;
  std::optional<TRekordVSD> r;
  try {
    r = baza148 ? RekordVSD(true, miejsce_.Punkt148, GruboscWarstw[poz]) : RekordVSD(false, miejsce_.Komorka1x1);
  } catch (const Blad& b) {
    BladKomunikat(Q(b.what()), this);
    return std::nullopt;
  }
  if (!r) {
    Ostrzezenie(Q(baza148 ? TekstZ(TekstyVSD::BrakWarstwyPunktu,
                                   {NazwaVSD148, std::to_string(miejsce_.Punkt148),
                                    LiczbaWOknieKrotko(GruboscWarstw[poz]).toStdString()})
                          : TekstZ(TekstyVSD::BrakRekorduKomorki, {NazwaVSD1x1, std::to_string(miejsce_.Komorka1x1)})),
                this);
    return std::nullopt;
  }
  std::map<std::string, QString, std::less<>> t;
  for (const TWartoscPolaVSD& w : WartosciRekordu(*r, sbBsat_->isChecked()))
    t[w.nazwa] = LiczbaWOknieWzorem(w.wartosc, w.wzor);
  return t;
}

bool TFormVSDParam::PokazRekord(bool tylkoBsat) {
  int poz = comboBoxThick_->currentIndex();
  if (poz == PozycjaSeparatora) {  // the separator line is no layer
    poz = pokazSPO_ ? 0 : PozycjaBazy1x1;
    comboBoxThick_->setCurrentIndex(poz);
  }
  labelBaza_->setText(TekstQ(poz != PozycjaBazy1x1 ? TekstyVSD::Baza148 : TekstyVSD::Baza1x1));
  const auto teksty = TekstyWarstwy(poz);
  if (!teksty) return false;
  for (const auto& [n, t] : *teksty) {
    if (tylkoBsat && n != "bsat_0") continue;
    if (QLineEdit* e = Edit(n)) e->setText(t);
    wypelnione_[n] = t;
  }
  return true;
}

std::optional<std::map<std::string, QString, std::less<>>> TFormVSDParam::PolaSerii(int s) {
  std::map<std::string, QString, std::less<>> teksty;
  for (const auto& [n, e] : pola_) teksty[n] = e->text().trimmed();
  const int poz = pozycjaSerii(s);
  if (poz == comboBoxThick_->currentIndex()) return teksty;
  const auto rekord = TekstyWarstwy(poz);
  if (!rekord) return std::nullopt;
  for (const auto& [n, t] : *rekord) {
    auto it = wypelnione_.find(n);
    if (it != wypelnione_.end() && it->second == teksty[n]) teksty[n] = t;  // not changed by the user
  }
  return teksty;
}

void TFormVSDParam::RadioGroupExcmodClick() {
  const bool gapon = excmod_->checkedId() == 1;
  Edit("Excmod")->setText(TekstQ(gapon ? TekstyVSD::Gapon : TekstyVSD::GainesThomas));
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
  // Every layer is computed first: a refused run keeps the previous
  // results, table and chart.
  std::array<std::vector<TRokVSD>, 5> nowe;
  for (int s = od; s <= doSerii; ++s) {
    QApplication::processEvents();
    const auto teksty = PolaSerii(s);
    if (!teksty) return;
    try {
      const TUstawieniaVSD u =
          UstawWartosciDlaVSD([&](std::string_view n) {
                                auto it = teksty->find(n);
                                return it == teksty->end() ? std::string() : it->second.toStdString();
                              },
                              GruboscWarstw[pozycjaSerii(s)], excmod_->checkedId() + 1, nimm_->checkedId() == 1,
                              miejsce_.BCdep);
      UruchomPrzebiegVSD(u, historiaDep_, biblioteka->Funkcja(), nowe[size_t(s)]);
    } catch (const TBladParametruVSD& b) {
      Ostrzezenie(Q(b.komunikat), this);
      strony_->setCurrentIndex(0);
      if (QLineEdit* e = Edit(b.pole)) {
        e->setFocus();
        e->selectAll();
      }
      return;
    } catch (const Blad& b) {
      BladKomunikat(Q(b.what()), this);
      return;
    }
  }
  aktywne_.fill(false);
  std::vector<TWarstwaWynikowVSD> warstwy;
  QStringList bezKationow;
  for (int s = od; s <= doSerii; ++s) {
    wynikiVSD_[size_t(s)] = std::move(nowe[size_t(s)]);
    aktywne_[size_t(s)] = true;
    const double g = GruboscWarstw[pozycjaSerii(s)];
    warstwy.push_back({g, &wynikiVSD_[size_t(s)]});
    if (const std::string lata = LataBezKationow(wynikiVSD_[size_t(s)]); !lata.empty())
      bezKationow << Q(TekstZ(TekstyVSD::SeriaWarstwy, {LiczbaWOknieKrotko(g).toStdString()}) + ": " + lata);
  }
  wyniki_->Pokaz(std::move(warstwy));
  uwagi_->setText(Q(TekstZ(TekstyVSD::LataBezKationow, {bezKationow.join(QStringLiteral("; ")).toStdString()})));
  uwagi_->setVisible(!bezKationow.isEmpty());
  wykres_->setVisible(true);
  pasekEksportu_->setVisible(true);
  radioGroupWykresVSD_->setEnabled(true);
  opcjeWykresu_->setEnabled(true);
  PokazWykresVSD();
}

QString TFormVSDParam::TytulWykresu() const {
  QStringList miejsce;
  miejsce << Q(miejsce_.Punkt148 != NoDataInt
                   ? TekstZ(TekstyVSD::MiejscePunktu,
                            {std::to_string(miejsce_.Punkt148), std::to_string(miejsce_.Komorka1x1)})
                   : TekstZ(TekstyVSD::MiejsceKomorki, {std::to_string(miejsce_.Komorka1x1)}));
  QStringList warstwy;
  for (int s = 0; s < 5; ++s)
    if (aktywne_[size_t(s)]) warstwy << LiczbaWOknieKrotko(GruboscWarstw[pozycjaSerii(s)]);
  if (!warstwy.isEmpty())
    miejsce << Q(TekstZ(warstwy.size() == 1 ? TekstyVSD::JednaWarstwa : TekstyVSD::WieleWarstw,
                        {warstwy.join(QStringLiteral("; ")).toStdString()}));
  if (!miejsce_.Scenariusz.empty()) miejsce << Q(TekstZ(TekstyVSD::ScenariuszWykresu, {miejsce_.Scenariusz}));
  // Short lines: the chart elides a title line wider than itself.
  return TekstQ(TekstyVSD::Wynik1 + std::max(0, wykresVSD_->checkedId())) + QLatin1Char('\n') +
         miejsce.join(QLatin1Char('\n'));
}

void TFormVSDParam::PokazWykresVSD() {
  const int k = std::max(0, wykresVSD_->checkedId());
  TDaneWykresuVSD d;
  d.Wynik = k;
  for (int s = 0; s < 5; ++s) {
    if (aktywne_[size_t(s)]) d.Serie[size_t(s)] = &wynikiVSD_[size_t(s)];
    d.Nazwy[size_t(s)] =
        Q(TekstZ(TekstyVSD::SeriaWarstwy, {LiczbaWOknieKrotko(GruboscWarstw[pozycjaSerii(s)]).toStdString()}));
  }
  d.Tytul = TytulWykresu();
  d.SzerokoscLinii = spinLinie_->value();
  d.Gradient = gradient_->isChecked();
  d.Logarytmiczna = osLogarytmiczna_[size_t(k)];
  logarytmiczna_->setEnabled(TWykresVSD::MozeBycLogarytmiczna(d));
  logarytmiczna_->setChecked(wykres_->Rysuj(d));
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
