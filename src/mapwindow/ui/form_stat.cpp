#include "mapwindow/ui/form_stat.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "maps/ui/rysuj_mape.h"
#include "mapwindow/tabele_statystyk.h"
#include "mapwindow/ui/polozenie_okien.h"
#include "mapwindow/ui/quadro.h"
#include "shell/ui/glowne_okno.h"
#include "shell/ui/ikony.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/liczby_okna.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

struct TWierszEX {
  const char* podpis;       // caption label
  const char* napis;
  const char* wartosc1;
  const char* wartosc2;     // "" when the row has one value
};

const TWierszEX WierszeEX[] = {
    {"LabelSumCLmaxSTotLAbel", "Suma całkowita maksymalnego ładunku kryt. siarki", "LabelSumCLmaxSTot", ""},
    {"LabelSumCLminNTotLAbel", "Suma całkowitego minimalnego ładunku kryt. azotu zakwaszającego:", "LabelSumCLminNTot", ""},
    {"LabelSumCLmaxNTotLAbel", "Suma całkowitego maksymalnego ładunku kryt. azotu zakwaszającego:", "LabelSumCLmaxNTot", ""},
    {"LabelSumCLnutNTotLAbel", "Suma całkowitego ładunku kryt. azotu pokarmowego:", "LabelSumCLnutNTot", ""},
    {nullptr, nullptr, nullptr, nullptr},
    {"LabelSumEXAAETotLAbel", "Suma całkowitego skumulowanego przek. ładunku kryt.kwasowości:", "LabelSumEXACTot", ""},
    {"LabelSumEXSTotLabel", "Suma całkowitego skumulowanego przekr. ładunku kryt. siarki:", "LabelSumEXASTot", "LabelSumEXASTot2"},
    {"LabelSumEXANTot1Label", "Suma całkowitego skumulowanego przekr. ładunku kryt. azotu zakw.:", "LabelSumEXANTot", "LabelSumEXANTot2"},
    {"LabelSumEXANUTNTotLabel", "Suma całkowitego skumulowanego przekr. ładunku kryt. azotu pokar.:", "LabelSumEXANUTNTot", "LabelSumEXANUTNTot2"},
    {nullptr, nullptr, nullptr, nullptr},
    {"Label1", "Powierzchnia ekosystemów chronionych przed zakwaszeniem [km2]:", "LabelilePktChronionychZakwaszenie", ""},
    {"Label4", "Powierzchnia ekosystemów zagrożonych zakwaszeniem [km2]:", "LabelilePktNieChronionychZakwaszenie", ""},
    {"Label2", "Powierzchnia ekosystemów chronionych przed eutrofizacją [km2]:", "LabelilePktChronionychEutrofizacja", ""},
    {"Label3", "Powierzchnia ekosystemów zagrożonych eutrofizacją [km2]:", "LabelilePktNieChronionychEutrofizacja", ""},
};

void ustaw(QLabel* l, const std::string& tekst, int32_t kolor = 0) {
  if (l == nullptr) return;
  l->setText(TekstLiczbyWOknie(tekst));
  const QColor c = KolorQt(kolor);
  l->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
}

}  // namespace

TFormStat::TFormStat(QWidget* rodzic) : QWidget(rodzic, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("TFormStat"));
  setWindowTitle(TekstQ(110, "Statystyka dla obszaru Polski"));
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(12);
  setFont(f);
  resize(820, 460);
  auto* l = new QVBoxLayout(this);
  auto* panel18 = new QLabel(this);
  panel18->setObjectName(QStringLiteral("Panel18"));
  l->addWidget(panel18);
  pageControl1_ = new QTabWidget(this);
  pageControl1_->setObjectName(QStringLiteral("PageControl1"));
  l->addWidget(pageControl1_, 1);

  auto* dep = new QWidget;
  dep->setObjectName(QStringLiteral("TabSheetDEP"));
  auto* ld = new QVBoxLayout(dep);
  listView1_ = new QTreeWidget(dep);
  listView1_->setObjectName(QStringLiteral("ListView1"));
  listView1_->setRootIsDecorated(false);
  listView1_->setColumnCount(8);
  listView1_->setHeaderLabels({QStringLiteral(" "), TekstQ(115, "Emitor   "), QStringLiteral("S [kt/rok]"),
                               QStringLiteral(" "), QStringLiteral("N [kt/rok]"), QStringLiteral(" "),
                               QStringLiteral("S+N [kt/rok]"), QStringLiteral(" ")});
  const int szer[8] = {20, 150, 110, 90, 110, 90, 110, 90};
  for (int i = 0; i < 8; ++i) listView1_->setColumnWidth(i, szer[i]);
  for (int i : {2, 4, 6}) listView1_->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
  listView1_->header()->setSectionsClickable(true);
  connect(listView1_->header(), &QHeaderView::sectionClicked, this, &TFormStat::ListView1ColumnClick);
  ld->addWidget(listView1_, 1);
  checkBoxKrajEuropa_ = new QCheckBox(TekstQ(168, "Porządkowanie w podziale na emitory europejskie i krajowe"), dep);
  checkBoxKrajEuropa_->setObjectName(QStringLiteral("CheckBoxKrajEuropa"));
  checkBoxKrajEuropa_->setChecked(true);
  connect(checkBoxKrajEuropa_, &QCheckBox::clicked, this, &TFormStat::CheckBoxKrajEuropaClick);
  ld->addWidget(checkBoxKrajEuropa_);
  pageControl1_->addTab(dep, TekstQ(164, "Statystyka depozycji"));

  auto* ex = new QWidget;
  ex->setObjectName(QStringLiteral("TabSheetEX"));
  auto* lg = new QGridLayout(ex);
  int r = 0;
  for (const TWierszEX& w : WierszeEX) {
    if (w.podpis == nullptr) {
      auto* linia = new QFrame(ex);
      linia->setFrameShape(QFrame::HLine);
      lg->addWidget(linia, r++, 0, 1, 3);
      continue;
    }
    auto* podpis = new QLabel(QString::fromUtf8(w.napis), ex);
    podpis->setObjectName(QString::fromLatin1(w.podpis));
    podpis->setWordWrap(true);
    lg->addWidget(podpis, r, 0);
    auto* w1 = new QLabel(QStringLiteral("0"), ex);
    w1->setObjectName(QString::fromLatin1(w.wartosc1));
    w1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lg->addWidget(w1, r, 1);
    if (w.wartosc2[0] != '\0') {
      auto* w2 = new QLabel(QStringLiteral("0"), ex);
      w2->setObjectName(QString::fromLatin1(w.wartosc2));
      w2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      lg->addWidget(w2, r, 2);
    }
    ++r;
  }
  lg->setRowStretch(r, 1);
  lg->setColumnStretch(0, 1);
  pageControl1_->addTab(ex, TekstQ(165, "Statystyka przekroczeń"));

  auto* panel1 = new QWidget(this);
  panel1->setObjectName(QStringLiteral("Panel1"));
  auto* lp = new QHBoxLayout(panel1);
  auto* r1 = new QToolButton(panel1);
  r1->setObjectName(QStringLiteral("SpeedButton1"));
  r1->setText(QStringLiteral("R"));
  r1->hide();
  connect(r1, &QToolButton::clicked, this, [this] {
    if (TQuadro* q = okno(); q && q->MaDokument()) {
      q->Wykonaj([q] { q->Doc().ChangeDep(); });
      Wypelnij();
    }
  });
  // Both pages leave the window: to the clipboard and to a CSV file.
  auto* kopiuj = new QToolButton(panel1);
  kopiuj->setObjectName(QStringLiteral("SBKopiujTabele"));
  kopiuj->setText(TekstQ(525, "Kopiuj tabelę"));
  connect(kopiuj, &QToolButton::clicked, this, [this] { KopiujTabele(WierszeStrony()); });
  auto* csv = new QToolButton(panel1);
  csv->setObjectName(QStringLiteral("SBZapiszCsv"));
  csv->setText(TekstQ(526, "Zapisz CSV ..."));
  connect(csv, &QToolButton::clicked, this, &TFormStat::ZapiszCsvClick);
  lp->addWidget(kopiuj);
  lp->addWidget(csv);
  auto* ok = new QToolButton(panel1);
  ok->setObjectName(QStringLiteral("SpeedButtonStatOK"));
  ok->setText(QStringLiteral("&OK"));
  ok->setMinimumWidth(90);
  connect(ok, &QToolButton::clicked, this, &QWidget::close);
  lp->addStretch(1);
  lp->addWidget(r1);
  lp->addWidget(ok);
  lp->addStretch(1);
  l->addWidget(panel1);
}

QLabel* TFormStat::Etykieta(const char* nazwa) const { return findChild<QLabel*>(QString::fromLatin1(nazwa)); }

TQuadro* TFormStat::okno() const {
  // The handlers act on the current map window.
  if (TGlowneOkno* f = GlowneOkno())
    if (auto* q = qobject_cast<TQuadro*>(f->AktualnyQuadro())) return q;
  return okno_.data();
}

void TFormStat::Pokaz(TQuadro& q) {
  okno_ = &q;
  pageControl1_->setCurrentIndex(0);
  pageControl1_->setTabVisible(1, q.MaDokument() && !q.Doc().CzySiatka50());
  // FormShow: sorted by S; the list is counted again, so a selection made
  // on the deposition maps since the last recalculation counts.
  if (q.MaDokument()) {
    q.Doc().UstStatDep.sortujPoS = true;
    try {
      q.Doc().PodliczStatDep();
    } catch (const std::exception& e) {
      BladKomunikat(QString::fromUtf8(e.what()), this);
    }
  }
  Wypelnij();
  if (!isVisible()) PolozObokKolumny(*this, q);
  show();
  // Measured again once shown: the columns fitted to their contents take
  // the shown window's font.
  for (int i : {3, 5, 7}) listView1_->resizeColumnToContents(i);
  PoszerzDoKolumn();
  raise();
}

void TFormStat::PoszerzDoKolumn() {
  // The list is at least as wide as its columns (within the screen), so
  // the window shows every column without a horizontal scroll bar.
  int lista = listView1_->header()->length() + 2 * listView1_->frameWidth() +
              listView1_->verticalScrollBar()->sizeHint().width();
  if (QScreen* e = screen()) lista = std::min(lista, e->availableGeometry().width() - 60);
  listView1_->setMinimumWidth(lista);
}

void TFormStat::Wypelnij() {
  listView1_->clear();
  TQuadro* q = okno();
  if (q == nullptr || !q->MaDokument()) return;
  const TQuadroDoc& d = q->Doc();
  const QList<QIcon> obrazki = ImageList2();
  checkBoxKrajEuropa_->setChecked(d.UstStatDep.krajEuropa);
  for (const WierszStatDep& w : d.StatDep.wiersze) {
    auto* it = new QTreeWidgetItem(listView1_);
    it->setIcon(0, obrazki.value(w.czesc == 1 ? 0 : 1));
    it->setText(1, Q(w.teksty[0]));
    for (int i = 1; i < 7; ++i) it->setText(i + 1, TekstLiczbyWOknie(w.teksty[size_t(i)]));
    for (int i : {2, 4, 6}) it->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
  }
  if (!d.StatDep.wiersze.empty() || d.SBStat) {
    auto* suma = new QTreeWidgetItem(listView1_);
    suma->setIcon(0, obrazki.value(2));
    suma->setText(1, Q(d.StatDep.suma[0]));
    for (int i = 1; i < 7; ++i) suma->setText(i + 1, TekstLiczbyWOknie(d.StatDep.suma[size_t(i)]));
    for (int i : {2, 4, 6}) suma->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    QFont f = suma->font(1);
    f.setBold(true);
    for (int i = 0; i < 8; ++i) suma->setFont(i, f);
  }
  // The share columns as wide as their longest bar and percentage.
  for (int i : {3, 5, 7}) listView1_->resizeColumnToContents(i);
  PoszerzDoKolumn();
  if (d.JestLadunek) {
    const char* cl[4] = {"LabelSumCLmaxSTot", "LabelSumCLminNTot", "LabelSumCLmaxNTot", "LabelSumCLnutNTot"};
    for (int i = 0; i < 4; ++i) ustaw(Etykieta(cl[i]), d.WynikCL.Sumy[size_t(i)].Tekst);
  }
  if (d.JestWynikEX) {
    const TWynikEX& e = d.WynikEX;
    ustaw(Etykieta("LabelilePktChronionychZakwaszenie"), e.LabelilePktChronionychZakwaszenie);
    ustaw(Etykieta("LabelilePktNieChronionychZakwaszenie"), e.LabelilePktNieChronionychZakwaszenie);
    ustaw(Etykieta("LabelilePktChronionychEutrofizacja"), e.LabelilePktChronionychEutrofizacja);
    ustaw(Etykieta("LabelilePktNieChronionychEutrofizacja"), e.LabelilePktNieChronionychEutrofizacja);
    const std::pair<const char*, const TEtykietaStat*> sumy[] = {
        {"LabelSumEXACTot", &e.LabelSumEXACTot},       {"LabelSumEXASTot", &e.LabelSumEXASTot},
        {"LabelSumEXASTot2", &e.LabelSumEXASTot2},     {"LabelSumEXANTot", &e.LabelSumEXANTot},
        {"LabelSumEXANTot2", &e.LabelSumEXANTot2},     {"LabelSumEXANUTNTot", &e.LabelSumEXANUTNTot},
        {"LabelSumEXANUTNTot2", &e.LabelSumEXANUTNTot2}};
    for (const auto& [nazwa, et] : sumy) ustaw(Etykieta(nazwa), et->Tekst, et->Kolor);
  }
}

void TFormStat::ListView1ColumnClick(int kolumna) {
  TQuadro* q = okno();
  if (q == nullptr || !q->MaDokument()) return;
  if (kolumna != 2 && kolumna != 4) return;
  // The sorted column again: the other way round.
  UstawieniaStatDep& u = q->Doc().UstStatDep;
  const bool poS = kolumna == 2;
  u.rosnaco = u.sortujPoS == poS ? !u.rosnaco : false;
  u.sortujPoS = poS;
  q->Wykonaj([q] { q->Doc().PodliczStatDep(); });
  Wypelnij();
}

TWierszeTabeli TFormStat::WierszeStrony() const {
  if (pageControl1_->currentIndex() == 0) return WierszeListy(listView1_, 1);
  TWierszeTabeli w;
  for (const TWierszEX& r : WierszeEX) {
    if (r.podpis == nullptr) continue;
    std::vector<QString> wiersz{Etykieta(r.podpis)->text()};
    for (const char* n : {r.wartosc1, r.wartosc2})
      if (n[0] != '\0') wiersz.push_back(Etykieta(n)->text());
    w.push_back(std::move(wiersz));
  }
  return w;
}

void TFormStat::ZapiszCsvClick() {
  TQuadro* q = okno();
  if (q == nullptr || !q->MaDokument()) return;
  const bool depozycja = pageControl1_->currentIndex() == 0;
  ZapiszTabeleCsv(this, QString::fromLatin1(depozycja ? "deposition_by_emitter.csv" : "exceedance_summary.csv"),
                  depozycja ? CsvDepozycjiEmitorow(q->Doc()) : CsvPrzekroczen(q->Doc()), WierszeStrony());
}

void TFormStat::CheckBoxKrajEuropaClick() {
  TQuadro* q = okno();
  if (q == nullptr || !q->MaDokument()) return;
  q->Doc().UstStatDep.krajEuropa = checkBoxKrajEuropa_->isChecked();
  q->Wykonaj([q] { q->Doc().PodliczStatDep(); });
  Wypelnij();
}

}  // namespace tervo::ui
