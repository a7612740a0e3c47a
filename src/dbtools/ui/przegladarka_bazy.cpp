#include "dbtools/ui/przegladarka_bazy.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <numeric>

#include "dbtools/filtr_bazy.h"
#include "dbtools/przelicz_pole.h"
#include "dbtools/statystyka_kolumny.h"
#include "dbtools/ui/dlg_calcdb.h"
#include "dbtools/ui/dlg_searchdb.h"
#include "dbtools/ui/model_tabeli.h"
#include "dbtools/zaznaczenie_filtru.h"
#include "mapwindow/ui/quadro.h"
#include "platform/temp_dir.h"
#include "scenarios/baza_robocza.h"
#include "shell/ui/glowne_okno.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/kursor.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QToolButton* przycisk(const char* nazwa, const QString& napis, const QString& podpowiedz, QWidget* rodzic) {
  auto* b = new QToolButton(rodzic);
  b->setObjectName(QString::fromLatin1(nazwa));
  b->setText(napis);
  b->setToolTip(podpowiedz);
  b->setAutoRaise(false);
  return b;
}

QLabel* etykieta(const char* nazwa, const QString& napis, QWidget* rodzic) {
  auto* l = new QLabel(napis, rodzic);
  l->setObjectName(QString::fromLatin1(nazwa));
  return l;
}

// The emission rows of the European table: Poland (object 40) follows the
// Polish emissions and is not edited here.
constexpr const char* WierszPolski = "40";

}  // namespace

TPrzegladarkaBazy::TPrzegladarkaBazy(TGlowneOkno& glowne) : QWidget(glowne.Panel4()), glowne_(glowne) {
  setObjectName(QStringLiteral("PrzegladarkaBazy"));
  auto* glowny = new QVBoxLayout(this);
  glowny->setContentsMargins(2, 2, 2, 2);
  glowny->setSpacing(2);

  auto* gora = new QHBoxLayout;
  gora->setSpacing(2);
  QWidget* nawigator = new QWidget(this);
  nawigator->setObjectName(QStringLiteral("DBNavigator1"));
  auto* ln = new QHBoxLayout(nawigator);
  ln->setContentsMargins(0, 0, 0, 0);
  ln->setSpacing(1);
  struct TPrzyciskNawigatora {
    const char* nazwa;
    const char* napis;
    const char* podpowiedz;
    int nrPodpowiedzi;
  };
  const TPrzyciskNawigatora nawigacja[] = {{"nbFirst", "|◀", "Pierwszy rekord", 829}, {"nbPrior", "◀", "Poprzedni rekord", 830},
                                           {"nbNext", "▶", "Następny rekord", 831},   {"nbLast", "▶|", "Ostatni rekord", 832},
                                           {"nbEdit", "✎", "Edycja rekordu", 833},    {"nbCancel", "✕", "Anulowanie edycji", 834}};
  for (const auto& n : nawigacja) {
    QToolButton* b = przycisk(n.nazwa, QString::fromUtf8(n.napis), TekstQ(n.nrPodpowiedzi, n.podpowiedz), nawigator);
    ln->addWidget(b);
    const std::string nazwa = n.nazwa;
    connect(b, &QToolButton::clicked, this, [this, nazwa] {
      const int wierszy = model_->rowCount();
      if (wierszy == 0) return;
      const QModelIndex biezacy = dbGrid1_->currentIndex();
      const int kolumna = biezacy.isValid() ? biezacy.column() : std::max(0, int(ukryte_.size()) > 1 ? 1 : 0);
      int wiersz = biezacy.isValid() ? biezacy.row() : 0;
      if (nazwa == "nbFirst") wiersz = 0;
      else if (nazwa == "nbPrior") wiersz = std::max(0, wiersz - 1);
      else if (nazwa == "nbNext") wiersz = std::min(wierszy - 1, wiersz + 1);
      else if (nazwa == "nbLast") wiersz = wierszy - 1;
      if (nazwa == "nbEdit") {
        dbGrid1_->edit(model_->index(wiersz, kolumna));
      } else if (nazwa == "nbCancel") {
        if (QWidget* w = QApplication::focusWidget(); w && dbGrid1_->isAncestorOf(w)) {
          QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(w, &esc);
        }
      } else {
        dbGrid1_->setCurrentIndex(model_->index(wiersz, kolumna));
      }
    });
  }
  gora->addWidget(nawigator);
  QToolButton* zatwierdz = przycisk("SBSetCalculate", QStringLiteral("✔"), TekstQ(52, "Zatwierdź zmiany"), this);
  QToolButton* przelicz = przycisk("SBCalculate", QStringLiteral("C"), TekstQ(53, "Przelicz wartości dla pola w bazie"), this);
  QToolButton* filtr = przycisk("SBFilter", QStringLiteral("F"), TekstQ(55, "Filtruj bazę wg zadanego kryterium"), this);
  QToolButton* plus = przycisk("SBSelectPlus", QStringLiteral("+"), QString(), this);
  plus->setEnabled(false);  // no action of its own
  for (QToolButton* b : {zatwierdz, przelicz, filtr, plus}) gora->addWidget(b);
  gora->addSpacing(8);
  gora->addWidget(etykieta("LabelFilter", TekstQ(50, "Filtr:"), this));
  labelFilterStatus_ = etykieta("LabelFilterStatus", QStringLiteral("[BRAK]"), this);
  labelFilterStatus_->setMinimumWidth(200);
  gora->addWidget(labelFilterStatus_, 1);
  labelIloscRec_ = etykieta("LabelIloscRec", QStringLiteral("0/0"), this);
  gora->addWidget(labelIloscRec_);
  sbResizeDB_ = przycisk("SBResizeDB", QStringLiteral("↕"), TekstQ(723, "Przeciągnij, aby zmienić wysokość"), this);
  sbBrowser_ = przycisk("SBBrowser", QStringLiteral("▼"), TekstQ(724, "Ukryj przeglądarkę bazy"), this);
  sbBrowser_->setCheckable(true);
  gora->addWidget(sbResizeDB_);
  gora->addWidget(sbBrowser_);
  glowny->addLayout(gora);

  model_ = new TModelTabeli(tabela_, this);
  dbGrid1_ = new QTableView(this);
  dbGrid1_->setObjectName(QStringLiteral("DBGrid1"));
  dbGrid1_->setModel(model_);
  dbGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
  dbGrid1_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
  dbGrid1_->setWordWrap(false);
  // Fixed row heights: the view never measures the rows, so 88,383 of them
  // open and scroll at once.
  dbGrid1_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  dbGrid1_->verticalHeader()->setDefaultSectionSize(20);
  dbGrid1_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  dbGrid1_->horizontalHeader()->setSectionsClickable(true);
  dbGrid1_->horizontalHeader()->setHighlightSections(false);
  glowny->addWidget(dbGrid1_, 1);

  auto* dol = new QHBoxLayout;
  comboBox1_ = new QComboBox(this);
  comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
  for (const char* s : {"[BRAK]", "Suma", "Średnia", "Minimum", "Maximum"}) comboBox1_->addItem(QString::fromUtf8(s));
  comboBox1_->setCurrentIndex(0);
  labelWartoscKolumny_ = etykieta("LabelWartoscKolumny", QString(), this);
  labelWartoscKolumny_->setMinimumWidth(120);
  labelDBJednostka_ = etykieta("LabelDBJednostka", QString(), this);
  dol->addWidget(comboBox1_);
  dol->addWidget(labelWartoscKolumny_);
  dol->addWidget(labelDBJednostka_, 1);
  glowny->addLayout(dol);

  if (QWidget* p4 = glowne.Panel4()) {
    auto* l = p4->layout() ? p4->layout() : new QVBoxLayout(p4);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(this);
  }
  dlgSearch_ = new TDlgSearchDB(glowne.Okno());
  dlgCalc_ = new TDlgCalcDB(glowne.Okno());
  dlgCalc_->Przelicz = [this](TDlgCalcDB& d) { PrzeliczPole(d); };

  model_->Blad = [this](const QString& t) { BladKomunikat(t, this); };
  model_->Edytowalne = [this](int rekord, int pole) {
    // Emission tables: the three emissions; Poland's row of the European
    // table follows the Polish cells.
    if (pole < 2) return false;
    if (mapa_ >= 21 && mapa_ <= 23 && tabela_.Tabela().readString(rekord, 0) == WierszPolski) return false;
    return true;
  };
  connect(zatwierdz, &QToolButton::clicked, this, &TPrzegladarkaBazy::SBSetCalculateClick);
  connect(przelicz, &QToolButton::clicked, this, &TPrzegladarkaBazy::SBCalculateClick);
  connect(filtr, &QToolButton::clicked, this, &TPrzegladarkaBazy::SBFilterClick);
  connect(sbBrowser_, &QToolButton::clicked, this, [this] { glowne_.SBBrowserClick(); });
  connect(dbGrid1_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TPrzegladarkaBazy::KolumnaKlik);
  connect(dbGrid1_, &QTableView::clicked, this, [this](const QModelIndex& i) { KolumnaKlik(i.column()); });
  connect(comboBox1_, &QComboBox::activated, this, [this] { RecalcInfo(); });
  sbResizeDB_->installEventFilter(this);
  sbBrowser_->installEventFilter(this);
}

// ------------------------------------------------------------------ showing

void TPrzegladarkaBazy::Ukryj() {
  tabela_.Zamknij();
  model_->Odswiez();
  okno_ = nullptr;
  mapa_ = 0;
  if (QWidget* p4 = glowne_.Panel4()) p4->hide();
  sbBrowser_->setChecked(false);
}

void TPrzegladarkaBazy::PokazBaze(TQuadro& q, bool b) {
  if (!b) {
    if (okno_ == &q || okno_.isNull() || glowne_.AktualnyQuadro() == &q) Ukryj();
    return;
  }
  if (!q.MaDokument()) return;
  TQuadroDoc& doc = q.Doc();
  const int m = q.MapaSelectedRealNr();
  // The filter belongs to its table: with a filter stored, the map's
  // selection is the filter's own, so the table is built whole and the
  // filter chooses its rows again (built from the selection it would
  // narrow the table, and the next filter would stack on the hidden one).
  const bool filtrMapy = m >= 0 && m <= 33 && !q.FiltryBazy[size_t(m)].empty();
  const TUstawieniaBazy u{m, doc.JednostkaDep, !filtrMapy};
  TBazaRobocza baza;
  try {
    tabela_.Zamknij();
    baza = ZmianaNazwyBazy(doc.Mapy, PlikRobOkna(q.NrOkna()), doc.SiatkaCL, u);
  } catch (const std::exception& e) {
    Ukryj();
    BladKomunikat(QString::fromUtf8(e.what()), this);
    return;
  }
  okno_ = &q;
  mapa_ = m;
  if (!baza.Zbudowana) {
    // Nothing is built for this map: the browser stays as it is, empty.
    model_->Odswiez();
    return;
  }
  // Polish rows of a municipality scenario are summaries of the editor's
  // municipality emissions: they are shown, not edited.
  const bool edytowalna = baza.Edytowalna && !(CzyScenariuszGminny(doc.ScenariuszOkna) && m <= 4);
  const std::string filtr = m >= 0 && m <= 33 ? q.FiltryBazy[size_t(m)] : std::string();
  try {
    tabela_.Otworz(baza, edytowalna, filtr);
  } catch (const std::exception& e) {
    // The table is there; a stored filter that no longer parses is dropped.
    q.FiltryBazy[size_t(m)].clear();
    BladKomunikat(QString::fromUtf8(e.what()), this);
    try {
      tabela_.Otworz(baza, edytowalna);
    } catch (const std::exception& e2) {
      Ukryj();
      BladKomunikat(QString::fromUtf8(e2.what()), this);
      return;
    }
  }
  std::vector<std::string> pola;
  for (const FieldDef& f : tabela_.Tabela().fields()) pola.push_back(f.name);
  const TKolumnyBazy kolumny = TytulyKolumn(m, pola);
  QStringList tytuly;
  for (const std::string& t : kolumny.Tytuly) tytuly << Q(t);
  ukryte_ = kolumny.Ukryte;
  model_->Odswiez();
  model_->UstawTytuly(tytuly);
  // The statistic's column is a column shown: the hidden "ID" is none; the
  // window's first opening takes the first number column shown.
  int kolumna = std::clamp(q.KolumnaBazy, 0, std::max(0, int(pola.size()) - 1));
  const auto& defs = tabela_.Tabela().fields();
  auto pokazana = [&](int k) { return size_t(k) >= ukryte_.size() || !ukryte_[size_t(k)]; };
  if (!pokazana(kolumna))
    for (int k = 0; k < int(pola.size()); ++k)
      if (pokazana(k) && defs[size_t(k)].type != FieldType::Character) {
        kolumna = k;
        break;
      }
  q.KolumnaBazy = kolumna;
  model_->UstawWybranaKolumne(kolumna);
  for (int k = 0; k < int(pola.size()); ++k) {
    dbGrid1_->setColumnHidden(k, ukryte_[size_t(k)]);
    // The table's widths are the least a column gets: a column whose
    // values or title need more is widened, so no number is cut short.
    const int szerokosc = size_t(k) < baza.SzerokosciKolumn.size() ? baza.SzerokosciKolumn[size_t(k)] : 0;
    if (!ukryte_[size_t(k)]) {
      dbGrid1_->resizeColumnToContents(k);
      dbGrid1_->setColumnWidth(k, std::max(szerokosc, dbGrid1_->columnWidth(k)));
    }
  }
  dbGrid1_->setEditTriggers(edytowalna ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                             QAbstractItemView::AnyKeyPressed
                                       : QAbstractItemView::NoEditTriggers);
  labelDBJednostka_->setText(Q(baza.Jednostka));
  ListOfFields(dlgSearch_->ComboBox1());
  ListOfFields(dlgCalc_->ComboBox1());
  IloscRecLabel();
  labelFilterStatus_->setText(Q(tabela_.Filtr()));
  PokazStatusFiltru();
  RecalcInfo();
  if (QWidget* p4 = glowne_.Panel4()) p4->show();
  sbBrowser_->setChecked(true);
}

void TPrzegladarkaBazy::IloscRecLabel() { labelIloscRec_->setText(Q(tabela_.IloscRecLabel())); }

void TPrzegladarkaBazy::PokazStatusFiltru() {
  if (tabela_.Filtr().empty()) {
    labelFilterStatus_->setText(QStringLiteral("[BRAK]"));
    labelFilterStatus_->setStyleSheet(QString());
  } else {
    labelFilterStatus_->setStyleSheet(QStringLiteral("color: red;"));
  }
}

void TPrzegladarkaBazy::ListOfFields(QComboBox* c) const {
  c->clear();
  if (!tabela_.Otwarta()) return;
  for (int k = 0; k < model_->Tytuly().size(); ++k)
    if (size_t(k) >= ukryte_.size() || !ukryte_[size_t(k)]) c->addItem(model_->Tytuly()[k]);
  c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

// The item of the selected column, item 0 when none has its title.
void TPrzegladarkaBazy::WybierzPoleKolumny(QComboBox* c) const {
  const int kolumna = okno_ ? okno_->KolumnaBazy : 0;
  const QString tytul = kolumna < model_->Tytuly().size() ? model_->Tytuly()[kolumna] : QString();
  const int i = c->findText(tytul, Qt::MatchExactly);
  c->setCurrentIndex(i >= 0 ? i : (c->count() > 0 ? 0 : -1));
}

// The field of the first column titled so; empty when none is.
std::string TPrzegladarkaBazy::PoleZTytulu(const QString& tytul) const {
  if (!tabela_.Otwarta()) return {};
  for (int k = 0; k < model_->Tytuly().size(); ++k)
    if (model_->Tytuly()[k] == tytul) return tabela_.Tabela().fields()[size_t(k)].name;
  return {};
}

// ------------------------------------------------------------------ statistic

void TPrzegladarkaBazy::KolumnaKlik(int kolumna) {
  if (!tabela_.Otwarta() || kolumna < 0) return;
  if (okno_) okno_->KolumnaBazy = kolumna;
  model_->UstawWybranaKolumne(kolumna);
  RecalcInfo();
}

void TPrzegladarkaBazy::RecalcInfo() {
  if (!tabela_.Otwarta()) {
    labelWartoscKolumny_->clear();
    return;
  }
  const int kolumna = okno_ ? okno_->KolumnaBazy : 0;
  const TStatystykaKolumny k = TStatystykaKolumny(std::max(0, comboBox1_->currentIndex()));
  try {
    // The statistic names its column and describes the rows shown.
    const QString wartosc = Q(tervo::RecalcInfo(tabela_.Tabela(), tabela_.Rekordy(), kolumna, k));
    const QString tytul = kolumna < model_->Tytuly().size() ? model_->Tytuly()[kolumna] : QString();
    labelWartoscKolumny_->setText(k == TStatystykaKolumny::Brak ? QString() : tytul + QStringLiteral(": ") + wartosc);
  } catch (const std::exception& e) {
    labelWartoscKolumny_->clear();
    BladKomunikat(QString::fromUtf8(e.what()), this);
  }
}

// ------------------------------------------------------------------ filter

void TPrzegladarkaBazy::SBFilterClick() {
  if (!tabela_.Otwarta()) return;
  WybierzPoleKolumny(dlgSearch_->ComboBox1());
  if (dlgSearch_->exec() == QDialog::Accepted) ZastosujFiltr();
}

void TPrzegladarkaBazy::ZastosujFiltr() {
  if (!tabela_.Otwarta() || !okno_) return;
  const QString tytul = dlgSearch_->ComboBox1()->currentText();
  const TFiltrBazy f = ZbudujFiltr(PoleZTytulu(tytul), tytul.toStdString(), dlgSearch_->Warunek1(),
                                   dlgSearch_->Warunek2(), dlgSearch_->Lub());
  try {
    tabela_.UstawFiltr(f.Wyrazenie);
  } catch (const std::exception& e) {
    BladKomunikat(QString::fromUtf8(e.what()), this);
    return;
  }
  okno_->FiltryBazy[size_t(mapa_)] = f.Wyrazenie;
  labelFilterStatus_->setText(Q(f.Status));
  PokazStatusFiltru();
  model_->Odswiez();
  IloscRecLabel();
  RecalcInfo();
  // The map shows the filtered records as its selection.
  TQuadro* q = okno_;
  const int m = mapa_;
  const bool zaznacz = !f.Wyrazenie.empty();
  q->Wykonaj([this, q, m, zaznacz] {
    PokolorujMapeWgFiltru(q->Doc(), m, tabela_.Tabela(), tabela_.Rekordy(), zaznacz);
    q->Model().Odrysuj = true;
    // A table built while a selection was active holds the selected cells
    // only: with the filter off it is built again with every cell.
    if (!zaznacz) q->Model().PokazBaze(q->Model().PokazBazy);
  });
}

// ------------------------------------------------------------------ recalculation

void TPrzegladarkaBazy::SBCalculateClick() {
  if (!tabela_.Otwarta()) return;
  WybierzPoleKolumny(dlgCalc_->ComboBox1());
  dlgCalc_->exec();
}

void TPrzegladarkaBazy::PrzeliczPole(TDlgCalcDB& d) {
  if (!tabela_.Otwarta()) return;
  if (!tabela_.Edytowalna()) {
    // Messages of the recalculation are the dialog's own: parented to it,
    // they open over it, not behind the window that stays on top.
    Ostrzezenie(TekstQ(725, "Tej tabeli nie można zmieniać: zmiany nie trafiłyby do map."), &d);
    return;
  }
  QProgressBar* pasek = d.ProgressBar1();
  const int n = int(tabela_.Rekordy().size());
  pasek->setRange(0, std::max(1, n));
  pasek->setValue(0);
  pasek->show();
  KursorEkranu(Qt::WaitCursor);
  struct Kursor {
    ~Kursor() { KursorEkranu(Qt::ArrowCursor); }
  } kursor;
  try {
    tervo::PrzeliczPole(tabela_.Tabela(), tabela_.Rekordy(), PoleZTytulu(d.ComboBox1()->currentText()), d.Operator(),
                        d.Edit1()->text().toStdString(), [pasek, n](int k) {
                          if (k % 4096 == 0 || k == n) pasek->setValue(k);
                        });
  } catch (const std::exception& e) {
    // The records processed keep their new values; the bar, the cursor and
    // the grid are restored as after a finished run.
    pasek->hide();
    model_->Odswiez();
    BladKomunikat(QString::fromUtf8(e.what()), &d);
    return;
  }
  pasek->hide();
  model_->Odswiez();
}

// ------------------------------------------------------------------ confirm

void TPrzegladarkaBazy::SBSetCalculateClick() {
  if (!tabela_.Otwarta() || !okno_) return;
  if (!tabela_.Edytowalna()) return;
  if (QWidget* w = QApplication::focusWidget(); w && dbGrid1_->isAncestorOf(w) && w != dbGrid1_) {
    // An open cell editor posts its value first.
    dbGrid1_->setFocus();
  }
  try {
    tabela_.Zapisz();
  } catch (const std::exception& e) {
    BladKomunikat(QString::fromUtf8(e.what()), this);
    return;
  }
  okno_->ZatwierdzZmianyBazy(tabela_.Tabela());
}

// ------------------------------------------------------------------ resizing

void TPrzegladarkaBazy::ZmienWysokosc(int od, int do_) {
  QWidget* p4 = glowne_.Panel4();
  if (p4 == nullptr) return;
  const int maks = std::max(200, glowne_.Okno()->height() - 250);
  const int h = std::clamp(p4->height() + (od - do_), 200, maks);
  if (auto* s = qobject_cast<QSplitter*>(p4->parentWidget())) {
    QList<int> rozmiary = s->sizes();
    const int razem = std::accumulate(rozmiary.begin(), rozmiary.end(), 0);
    const int i = s->indexOf(p4);
    if (i >= 0 && rozmiary.size() == 2) {
      rozmiary[i] = h;
      rozmiary[1 - i] = std::max(0, razem - h);
      s->setSizes(rozmiary);
    }
  }
  p4->setMinimumHeight(std::min(p4->minimumHeight(), h));
  p4->resize(p4->width(), h);
}

bool TPrzegladarkaBazy::eventFilter(QObject* o, QEvent* e) {
  if (o == sbResizeDB_ || o == sbBrowser_) {
    if (e->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(e);
      yWcisniecia_ = int(m->globalPosition().y());
      QApplication::setOverrideCursor(Qt::SplitVCursor);
    } else if (e->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(e);
      QApplication::restoreOverrideCursor();
      const int y = int(m->globalPosition().y());
      if (y != yWcisniecia_) {
        ZmienWysokosc(yWcisniecia_, y);
        if (o == sbBrowser_) {
          // A drag is no click: the browser stays.
          sbBrowser_->setDown(false);
          return true;
        }
      }
    }
  }
  return QWidget::eventFilter(o, e);
}

// ------------------------------------------------------------------ installation

TPrzegladarkaBazy* InstalujPrzegladarke(TGlowneOkno& glowne) {
  auto* p = new TPrzegladarkaBazy(glowne);
  QPointer<TPrzegladarkaBazy> straz(p);
  TQuadro::PokazPrzegladarke() = [straz](TQuadro& q, bool b) {
    if (straz) straz->PokazBaze(q, b);
  };
  QObject::connect(glowne.Okno(), &QObject::destroyed, [] { TQuadro::PokazPrzegladarke() = nullptr; });
  return p;
}

}  // namespace tervo::ui
