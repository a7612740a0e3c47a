#include "mapwindow/ui/okno_porownania.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "maps/wielkie_litery.h"
#include "mapwindow/porownanie.h"
#include "mapwindow/teksty_porownania.h"
#include "mapwindow/ui/liczby_porownania.h"
#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/ui/porownanie_okna.h"
#include "model/aggregation.h"
#include "platform/atomic_file.h"
#include "shell/ui/czcionka.h"
#include "shell/ui/eksport_wykresu.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/zapis_csv.h"

namespace tervo::ui {

namespace {

QString T(int n) { return QString::fromStdString(TekstPorownania(n)); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int RolaLiczby = Qt::UserRole;         // the number of a cell, for sorting
constexpr int RolaRodzaju = Qt::UserRole + 1;    // column 0: the unit kind ("POLSKA", "WOJEW", "GMINY")
constexpr int KolumnNaWskaznik = 4;              // value, reference, Δ, Δ%
constexpr int NajwiecejSlupkow = 40;

// The decimals the values of an indicator are shown with.
int miejsca(TWskaznik w) {
  switch (w) {
    case TWskaznik::StezenieSO2:
    case TWskaznik::StezenieNO2:
    case TWskaznik::StezenieNH3: return 3;
    case TWskaznik::UdzialKwasowosci:
    case TWskaznik::UdzialAzotu:
    case TWskaznik::AAEKwasowosci:
    case TWskaznik::AAEAzotu: return 2;
    case TWskaznik::AEKwasowosci:
    case TWskaznik::AEAzotu: return 0;
    default: return 1;
  }
}

// A row sorts by the numbers of its cells (no data below every number), the
// unit's name by its text.
class TWiersz : public QTreeWidgetItem {
public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& inny) const override {
    const int k = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant a = data(k, RolaLiczby), b = inny.data(k, RolaLiczby);
    if (!a.isValid() || !b.isValid()) return text(k).localeAwareCompare(inny.text(k)) < 0;
    return a.toDouble() < b.toDouble();
  }
};

double doSortu(double x) { return x == NoDataValue ? -std::numeric_limits<double>::infinity() : x; }

}  // namespace

TFormPorownanie::TFormPorownanie(QWidget* rodzic) : QWidget(rodzic, Qt::Tool) {
  setObjectName(QStringLiteral("TFormPorownanie"));
  setWindowTitle(T(tekst::PorownanieScenariuszy));
  setFont(Czcionka(12));
  resize(1000, 720);
  auto* l = new QVBoxLayout(this);
  // What is compared with what.
  opis_ = new QLabel(this);
  opis_->setObjectName(QStringLiteral("LabelPorownanie"));
  opis_->setFont(Czcionka(13, true));
  opis_->setStyleSheet(QStringLiteral("color: navy;"));
  l->addWidget(opis_);

  auto* wybor = new QHBoxLayout;
  wybor->addWidget(new QLabel(T(tekst::Jednostki), this));
  jednostki_ = new QComboBox(this);
  jednostki_->setObjectName(QStringLiteral("ComboBoxJednostki"));
  connect(jednostki_, &QComboBox::activated, this, [this] { Przelicz(); });
  wybor->addWidget(jednostki_);
  wybor->addStretch(1);
  l->addLayout(wybor);

  auto* dzielnik = new QSplitter(Qt::Vertical, this);
  tabela_ = new QTreeWidget(dzielnik);
  tabela_->setObjectName(QStringLiteral("ListViewPorownanie"));
  tabela_->setRootIsDecorated(false);
  tabela_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabela_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabela_->setUniformRowHeights(true);
  tabela_->header()->setSectionsClickable(true);
  tabela_->header()->setSortIndicatorShown(true);
  connect(tabela_->header(), &QHeaderView::sectionClicked, this, &TFormPorownanie::sortuj);

  auto* strona = new QWidget(dzielnik);
  auto* lw = new QVBoxLayout(strona);
  lw->setContentsMargins(0, 0, 0, 0);
  auto* rzad = new QHBoxLayout;
  rzad->addWidget(new QLabel(T(tekst::Wykres), strona));
  kolumna_ = new QComboBox(strona);
  kolumna_->setObjectName(QStringLiteral("ComboBoxKolumnaWykresu"));
  kolumna_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connect(kolumna_, &QComboBox::activated, this, [this] { BudujWykres(); });
  rzad->addWidget(kolumna_);
  rzad->addStretch(1);
  rzad->addWidget(new TPasekEksportu([this] { return static_cast<QWidget*>(wykres_); },
                                     [] { return QStringLiteral("porownanie"); }, strona));
  lw->addLayout(rzad);
  wykres_ = new QChartView(strona);
  wykres_->setObjectName(QStringLiteral("ChartViewPorownanie"));
  wykres_->setRenderHint(QPainter::Antialiasing);
  lw->addWidget(wykres_, 1);
  dzielnik->addWidget(tabela_);
  dzielnik->addWidget(strona);
  // The chart takes the larger part: up to 40 bars with their names.
  dzielnik->setStretchFactor(0, 2);
  dzielnik->setStretchFactor(1, 3);
  dzielnik->setSizes({280, 420});
  l->addWidget(dzielnik, 1);

  auto* dol = new QHBoxLayout;
  auto* kopiuj = new QPushButton(T(tekst::KopiujTabele), this);
  kopiuj->setObjectName(QStringLiteral("SBKopiujTabele"));
  connect(kopiuj, &QPushButton::clicked, this, &TFormPorownanie::KopiujTabeleClick);
  auto* csv = new QPushButton(T(tekst::ZapiszCsv), this);
  csv->setObjectName(QStringLiteral("SBZapiszCsv"));
  connect(csv, &QPushButton::clicked, this, [this] {
    ZapiszCsvZDialogiem(this, T(tekst::ZapiszCsv), QStringLiteral("comparison.csv"),
                        [this](const QString& plik, QString& blad) { return ZapiszCsv(plik, blad); });
  });
  auto* zamknij = new QPushButton(T(tekst::Zamknij), this);
  zamknij->setObjectName(QStringLiteral("SpeedButton2"));
  connect(zamknij, &QPushButton::clicked, this, &QWidget::close);
  dol->addWidget(kopiuj);
  dol->addWidget(csv);
  dol->addStretch(1);
  dol->addWidget(zamknij);
  l->addLayout(dol);
}

void TFormPorownanie::Pokaz(TPorownanieOkna& porownanie) {
  if (porownanie_ != &porownanie) {
    if (porownanie_) disconnect(porownanie_, nullptr, this, nullptr);
    porownanie_ = &porownanie;
    // It follows the comparison while it is shown; a closed window's goes with it.
    connect(&porownanie, &TPorownanieOkna::zmieniono, this, [this] {
      if (isVisible()) Przelicz();
    });
    connect(&porownanie, &QObject::destroyed, this, [this] {
      porownanie_ = nullptr;
      Przelicz();
    });
  }
  // The divisions offered: each of the division list but the voivodeships,
  // which are always listed.
  const QString wybrany = jednostki_->currentData().toString();
  jednostki_->clear();
  jednostki_->addItem(T(tekst::PolskaIWojewodztwa), QString());
  const TListaAgregacji& lista = ListaAgregacji();
  for (size_t i = 0; i < lista.Pliki.size() && i < lista.Nazwy.size(); ++i) {
    if (WielkieLitery(NazwaPlikuPodzialu(lista.Pliki[i])) == "WOJEW") continue;
    QString nazwa = Q(lista.Nazwy[i]);
    jednostki_->addItem(Q(TekstPorownania(tekst::PolskaWojewodztwaI, nazwa.toLower().toStdString())), Q(lista.Pliki[i]));
  }
  jednostki_->setCurrentIndex(std::max(0, jednostki_->findData(wybrany)));
  Przelicz();
  show();
  raise();
  activateWindow();
}

void TFormPorownanie::Przelicz() {
  // A window in the middle of a calculation is read when it has ended (its
  // comparison then says it changed).
  if (porownanie_ && porownanie_->Okno().Zajety()) return;
  wskazniki_ = {};
  const TPorownanie* p = porownanie_ ? porownanie_->Porownanie() : nullptr;
  if (p == nullptr) {
    opis_->setText(T(tekst::BrakPorownania));
  } else {
    opis_->setText(Q(TekstPorownania(tekst::OpisPorownania, porownanie_->NazwaOkna(), porownanie_->NazwaOdniesienia())));
    try {
      wskazniki_ = WskaznikiPorownania(p->A(), p->B(), jednostki_->currentData().toString().toStdString());
    } catch (const std::exception& e) {
      BladKomunikat(QString::fromUtf8(e.what()), this);
    }
  }
  wypelnijTabele();
  BudujWykres();
}

void TFormPorownanie::wypelnijTabele() {
  tabela_->clear();
  // The indicators the rows hold, in their order, with their units.
  std::vector<TWskaznik> kolumny;
  std::vector<std::string> jednostki;
  for (const TWierszPorownania& r : wskazniki_.Wiersze)
    if (std::find(kolumny.begin(), kolumny.end(), r.Wskaznik) == kolumny.end()) {
      kolumny.push_back(r.Wskaznik);
      jednostki.push_back(r.Jednostka);
    }
  QStringList naglowki = {T(tekst::KolumnaJednostki)};
  for (size_t k = 0; k < kolumny.size(); ++k) {
    const QString n = T(tekst::PierwszyWskaznik + int(kolumny[k]));
    naglowki << n + QStringLiteral(" [") + Q(jednostki[k]) + QStringLiteral("]")
             << n + QStringLiteral(": ") + T(tekst::Odniesienie) << QStringLiteral("Δ ") + n
             << QStringLiteral("Δ% ") + n;
  }
  tabela_->setColumnCount(int(naglowki.size()));
  tabela_->setHeaderLabels(naglowki);

  QList<QTreeWidgetItem*> wiersze;
  TWiersz* w = nullptr;
  std::pair<std::string, int32_t> jednostka{"", -1};
  for (const TWierszPorownania& r : wskazniki_.Wiersze) {
    if (!w || jednostka != std::pair{r.RodzajJednostki, r.IdJednostki}) {
      jednostka = {r.RodzajJednostki, r.IdJednostki};
      w = new TWiersz;
      w->setText(0, Q(r.NazwaJednostki));
      w->setData(0, RolaRodzaju, Q(r.RodzajJednostki));
      wiersze << w;
    }
    const int k = int(std::find(kolumny.begin(), kolumny.end(), r.Wskaznik) - kolumny.begin());
    const int c = 1 + KolumnNaWskaznik * k;
    const double liczby[KolumnNaWskaznik] = {r.Wartosc, r.Odniesienie, r.Delta, r.DeltaProc};
    for (int i = 0; i < KolumnNaWskaznik; ++i) {
      const double x = liczby[i];
      const QString t = i < 2 ? (x == NoDataValue ? QStringLiteral("—") : LiczbaWOknie(x, miejsca(r.Wskaznik)))
                              : LiczbaPorownania(x, true);
      w->setText(c + i, t);
      w->setData(c + i, RolaLiczby, doSortu(x));
      w->setTextAlignment(c + i, Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  tabela_->addTopLevelItems(wiersze);
  for (int c = 0; c < tabela_->columnCount(); ++c) tabela_->resizeColumnToContents(c);
  if (kolumnaSortu_ >= 0 && kolumnaSortu_ < tabela_->columnCount()) {
    tabela_->sortItems(kolumnaSortu_, rosnaco_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    tabela_->header()->setSortIndicator(kolumnaSortu_, rosnaco_ ? Qt::AscendingOrder : Qt::DescendingOrder);
  } else {
    tabela_->header()->setSortIndicator(-1, Qt::AscendingOrder);
  }

  // The chart takes any Δ or Δ% column; the one chosen stays where it can.
  const QString wybrana = kolumna_->currentText();
  kolumna_->clear();
  for (size_t k = 0; k < kolumny.size(); ++k)
    for (int i = 2; i < KolumnNaWskaznik; ++i) {
      const int c = 1 + KolumnNaWskaznik * int(k) + i;
      const QString j = i == 2 ? Q(jednostki[k]) : QStringLiteral("%");
      kolumna_->addItem(naglowki[c] + QStringLiteral(" [") + j + QStringLiteral("]"), c);
    }
  kolumna_->setCurrentIndex(std::max(0, kolumna_->findText(wybrana)));
}

void TFormPorownanie::sortuj(int kolumna) {
  // A second click on the same column reverses the order.
  rosnaco_ = kolumna == kolumnaSortu_ ? !rosnaco_ : true;
  kolumnaSortu_ = kolumna;
  const Qt::SortOrder o = rosnaco_ ? Qt::AscendingOrder : Qt::DescendingOrder;
  tabela_->sortItems(kolumna, o);
  tabela_->header()->setSortIndicator(kolumna, o);
  BudujWykres();
}

void TFormPorownanie::BudujWykres() {
  auto* wykres = new QChart;
  wykres->setObjectName(QStringLiteral("ChartPorownanie"));
  wykres->legend()->hide();
  // The axis numbers with the window's decimal comma.
  wykres->setLocale(LocaleLiczb());
  wykres->setLocalizeNumbers(true);
  wykres->setMargins(QMargins(4, 4, 4, 4));
  const int c = kolumna_->currentData().isValid() ? kolumna_->currentData().toInt() : -1;
  if (c > 0 && tabela_->topLevelItemCount() > 0) {
    // The units of the finest level shown, in the table's order (Poland,
    // the sum of them all, stays out).
    QString rodzaj = QStringLiteral("WOJEW");
    for (int i = 0; i < tabela_->topLevelItemCount(); ++i) {
      const QString r = tabela_->topLevelItem(i)->data(0, RolaRodzaju).toString();
      if (r != QStringLiteral("POLSKA") && r != QStringLiteral("WOJEW")) rodzaj = r;
    }
    QStringList kategorie;
    QList<qreal> ujemne, dodatnie;
    int wszystkich = 0;
    for (int i = 0; i < tabela_->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* w = tabela_->topLevelItem(i);
      if (w->data(0, RolaRodzaju).toString() != rodzaj) continue;
      if (++wszystkich > NajwiecejSlupkow) continue;
      // Horizontal bars are drawn from the bottom: the first unit goes on top.
      const double x = w->data(c, RolaLiczby).toDouble();
      kategorie.prepend(w->text(0));
      ujemne.prepend(std::isfinite(x) && x < 0 ? x : 0.0);
      dodatnie.prepend(std::isfinite(x) && x > 0 ? x : 0.0);
    }
    const int ile = int(kategorie.size());
    auto* spadki = new QBarSet(QStringLiteral("Δ < 0"));
    auto* wzrosty = new QBarSet(QStringLiteral("Δ > 0"));
    spadki->setColor(QColor(33, 102, 172));
    wzrosty->setColor(QColor(178, 24, 43));
    spadki->append(ujemne);
    wzrosty->append(dodatnie);
    auto* seria = new QHorizontalStackedBarSeries;
    seria->append(spadki);
    seria->append(wzrosty);
    wykres->addSeries(seria);
    auto* osY = new QBarCategoryAxis;
    osY->append(kategorie);
    osY->setLabelsFont(Czcionka(10));
    osY->setTruncateLabels(false);
    auto* osX = new QValueAxis;
    const QString naglowek = kolumna_->currentText();
    const int nawias = int(naglowek.lastIndexOf(QLatin1Char('[')));
    osX->setTitleText(nawias >= 0 ? naglowek.mid(nawias) : QString());
    seria->setBarWidth(0.7);
    wykres->addAxis(osY, Qt::AlignLeft);
    wykres->addAxis(osX, Qt::AlignBottom);
    seria->attachAxis(osY);
    seria->attachAxis(osX);
    osX->applyNiceNumbers();
    QString tytul = naglowek + QStringLiteral("<br>") + Q(porownanie_ ? porownanie_->OpisRoznicy() : std::string());
    if (wszystkich > ile) tytul += QStringLiteral(" · ") + Q(TekstPorownania(tekst::PierwszeJednostki, std::to_string(ile)));
    wykres->setTitle(tytul);
  }
  QChart* stary = wykres_->chart();
  wykres_->setChart(wykres);
  delete stary;
}

void TFormPorownanie::KopiujTabeleClick() {
  // The table as shown, tab-separated with its header line.
  QStringList linie;
  QStringList naglowek;
  for (int c = 0; c < tabela_->columnCount(); ++c) naglowek << tabela_->headerItem()->text(c);
  linie << naglowek.join(QLatin1Char('\t'));
  for (int i = 0; i < tabela_->topLevelItemCount(); ++i) {
    QStringList pola;
    for (int c = 0; c < tabela_->columnCount(); ++c) pola << tabela_->topLevelItem(i)->text(c);
    linie << pola.join(QLatin1Char('\t'));
  }
  QGuiApplication::clipboard()->setText(linie.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

bool TFormPorownanie::ZapiszCsv(const QString& plik, QString& blad) const {
  if (wskazniki_.Wiersze.empty()) {
    blad = T(tekst::BrakPorownania);
    return false;
  }
  try {
    ZapiszPlikAtomowo(std::filesystem::path(plik.toStdU16String()), PorownanieCsv(wskazniki_), "pliku CSV");
  } catch (const std::exception& e) {
    blad = QString::fromUtf8(e.what());
    return false;
  }
  return true;
}

}  // namespace tervo::ui
