#include "scenarios/ui/form_select_adm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/division_links.h"
#include "model/reference_data.h"
#include "platform/error.h"
#include "scenarios/ui/grupa_edycji_zbiorczej.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/kursor.h"
#include "shell/ui/liczby_okna.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const QColor Zielony(0, 128, 0), Czerwony(Qt::red), Niebieski(Qt::blue);

QLabel* etykieta(const char* nazwa, const QString& napis, QWidget* rodzic, const QColor* kolor = nullptr) {
  auto* l = new QLabel(napis, rodzic);
  l->setObjectName(QString::fromLatin1(nazwa));
  if (kolor) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, *kolor);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

// The pictures of the three selection buttons: a ticked box, an empty box,
// and a ticked box over an empty one.
QIcon ObrazWyboru(int rodzaj) {
  QPixmap obraz(18, 18);
  obraz.fill(Qt::transparent);
  QPainter p(&obraz);
  p.setRenderHint(QPainter::Antialiasing);
  auto pole = [&](QRectF r, bool znak) {
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(r);
    if (!znak) return;
    p.setPen(QPen(QColor(0, 110, 0), 2.0));
    p.drawPolyline(QPolygonF({r.topLeft() + QPointF(r.width() * 0.2, r.height() * 0.5),
                              r.topLeft() + QPointF(r.width() * 0.42, r.height() * 0.75),
                              r.topLeft() + QPointF(r.width() * 0.82, r.height() * 0.22)}));
  };
  if (rodzaj == 2) {
    pole(QRectF(6.5, 6.5, 10, 10), false);
    pole(QRectF(1.5, 1.5, 10, 10), true);
  } else {
    pole(QRectF(2.5, 2.5, 13, 13), rodzaj == 0);
  }
  return QIcon(obraz);
}

}  // namespace

TFormSelectAdm::TFormSelectAdm(QWidget* rodzic) : QDialog(rodzic) {
  setObjectName(QStringLiteral("TFormSelectAdm"));
  setWindowTitle(TekstQ(182, "Baza emisji"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(12);
  setFont(f);
  resize(900, 620);

  auto* glowny = new QVBoxLayout(this);
  auto* gora = new QHBoxLayout;
  glowny->addLayout(gora, 1);

  // ---------------------------------------------------------------- list and filters
  auto* lewa = new QVBoxLayout;
  gora->addLayout(lewa, 1);
  listViewAdm_ = new QTableWidget(this);
  listViewAdm_->setObjectName(QStringLiteral("ListViewAdm"));
  listViewAdm_->setColumnCount(8);
  listViewAdm_->setHorizontalHeaderLabels({QStringLiteral("Oblicz"), QStringLiteral("Gmina"), QStringLiteral("ID_emis"),
                                           QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("SO2"),
                                           QStringLiteral("NOx"), QStringLiteral("NH3")});
  listViewAdm_->setSelectionBehavior(QAbstractItemView::SelectRows);
  listViewAdm_->setSelectionMode(QAbstractItemView::SingleSelection);
  listViewAdm_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listViewAdm_->setShowGrid(true);
  listViewAdm_->setWordWrap(false);
  listViewAdm_->verticalHeader()->hide();
  listViewAdm_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  listViewAdm_->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 4);
  listViewAdm_->horizontalHeader()->setHighlightSections(false);
  listViewAdm_->horizontalHeader()->setSectionsClickable(true);
  listViewAdm_->horizontalHeader()->setSortIndicatorShown(true);
  connect(listViewAdm_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormSelectAdm::SortujKolumne);
  listViewAdm_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  listViewAdm_->horizontalHeader()->setStretchLastSection(true);
  const int szerokosci[8] = {52, 150, 60, 40, 40, 64, 64, 64};
  for (int c = 0; c < 8; ++c) {
    listViewAdm_->setColumnWidth(c, szerokosci[c]);
    if (c >= 2) listViewAdm_->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // The selected row stays as visible when the list loses the focus.
  QPalette paleta = listViewAdm_->palette();
  paleta.setColor(QPalette::Inactive, QPalette::Highlight, paleta.color(QPalette::Active, QPalette::Highlight));
  paleta.setColor(QPalette::Inactive, QPalette::HighlightedText, paleta.color(QPalette::Active, QPalette::HighlightedText));
  listViewAdm_->setPalette(paleta);
  listViewAdm_->installEventFilter(this);
  connect(listViewAdm_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (wypelnianie_ || it->column() != 0) return;
    // ListViewAdmClick: the marks of the rows into the array.
    edytor_.UstawZaznaczenie(it->row(), it->checkState() == Qt::Checked);
    PokazLiczby();
  });
  connect(listViewAdm_, &QTableWidget::currentCellChanged, this, [this] {
    if (!wypelnianie_) ListViewAdmSelectItem();
  });
  lewa->addWidget(listViewAdm_, 1);

  auto* dol = new QGridLayout;
  dol->setHorizontalSpacing(8);
  dol->setVerticalSpacing(3);
  dol->addWidget(etykieta("Label1", TekstQ(183, "Całkowita liczba gmin"), this), 0, 0);
  dol->addWidget(etykieta("LabelileEmitorow", QStringLiteral("0"), this, &Zielony), 0, 1);
  dol->addWidget(etykieta("Label2", TekstQ(184, "Liczba gmin zaznaczonych do obliczeń:"), this), 1, 0);
  dol->addWidget(etykieta("LabelileEmitorowObliczac", QStringLiteral("0"), this, &Czerwony), 1, 1);
  dol->addWidget(etykieta("Label23", TekstQ(185, "Liczba gmin wybranych do przeglądu"), this), 2, 0);
  dol->addWidget(etykieta("LabelileEmitorowWidac", QStringLiteral("0"), this, &Niebieski), 2, 1);
  auto* wybor = new QHBoxLayout;
  wybor->setSpacing(2);
  const char* nazwyWyboru[3] = {"sbSelectAll", "sbSelectNone", "sbSelectInvert"};
  const char* podpowiedzi[3] = {"Zaznacz wszystkie", "Odznacz wszystkie", "Odwróć zaznaczenie"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(nazwyWyboru[i]));
    b->setToolTip(QString::fromUtf8(podpowiedzi[i]));
    b->setIcon(ObrazWyboru(i));
    b->setIconSize(QSize(18, 18));
    b->setAutoRaise(false);
    przyciskiWyboru_[size_t(i)] = b;
    wybor->addWidget(b);
  }
  connect(przyciskiWyboru_[0], &QToolButton::clicked, this, &TFormSelectAdm::sbSelectAllClick);
  connect(przyciskiWyboru_[1], &QToolButton::clicked, this, &TFormSelectAdm::sbSelectNoneClick);
  connect(przyciskiWyboru_[2], &QToolButton::clicked, this, &TFormSelectAdm::sbSelectInvertClick);
  wybor->addStretch(1);
  dol->addLayout(wybor, 0, 2, 1, 2);
  checkBoxTylkoEmisja_ = new QCheckBox(TekstQ(186, "Pokaż tylko gminy emisyjne"), this);
  checkBoxTylkoEmisja_->setObjectName(QStringLiteral("CheckBoxTylkoEmisja"));
  checkBoxTylkoEmisja_->setChecked(true);
  checkBoxZawszeResztaPL_ = new QCheckBox(QStringLiteral("Zawsze pokazuj \"Reszta Polski\""), this);
  checkBoxZawszeResztaPL_->setObjectName(QStringLiteral("CheckBoxZawszeResztaPL"));
  checkBoxZawszeResztaPL_->setChecked(true);
  dol->addWidget(checkBoxTylkoEmisja_, 1, 2);
  dol->addWidget(checkBoxZawszeResztaPL_, 2, 2);
  dol->addWidget(etykieta("Label21", TekstQ(188, "Lista regionów (gridów) emisyjnych"), this), 3, 0);
  comboBoxGridEmis_ = new QComboBox(this);
  comboBoxGridEmis_->setObjectName(QStringLiteral("ComboBoxGridEmis"));
  comboBoxGridEmis_->setMaxVisibleItems(12);
  dol->addWidget(comboBoxGridEmis_, 3, 1, 1, 3);
  // Voivodeship, district and a part of the name.
  dol->addWidget(etykieta("LabelWojewodztwo", TekstQ(508, "Województwo"), this), 4, 0);
  comboWoj_ = new QComboBox(this);
  comboWoj_->setObjectName(QStringLiteral("ComboBoxWojewodztwo"));
  dol->addWidget(comboWoj_, 4, 1);
  auto* powiat = new QHBoxLayout;
  powiat->addWidget(etykieta("LabelPowiat", TekstQ(510, "Powiat"), this));
  comboPowiat_ = new QComboBox(this);
  comboPowiat_->setObjectName(QStringLiteral("ComboBoxPowiat"));
  powiat->addWidget(comboPowiat_, 1);
  dol->addLayout(powiat, 4, 2, 1, 2);
  dol->addWidget(etykieta("LabelNazwa", TekstQ(512, "Nazwa gminy"), this), 5, 0);
  editNazwa_ = new QLineEdit(this);
  editNazwa_->setObjectName(QStringLiteral("EditNazwa"));
  editNazwa_->setClearButtonEnabled(true);
  dol->addWidget(editNazwa_, 5, 1, 1, 3);
  connect(comboWoj_, &QComboBox::activated, this, [this] {
    WypelnijPowiaty();
    PokazListeEmitorow();
  });
  connect(comboPowiat_, &QComboBox::activated, this, &TFormSelectAdm::PokazListeEmitorow);
  connect(editNazwa_, &QLineEdit::textEdited, this, &TFormSelectAdm::PokazListeEmitorow);
  dol->setColumnStretch(3, 1);
  // The captions from which the emitter list's items are made.
  etykieta("Label18", TekstQ(816, "Wszystkie regiony emisyjne"), this)->hide();
  etykieta("Label19", TekstQ(817, "Region emisyjny"), this)->hide();
  lewa->addLayout(dol);
  connect(checkBoxTylkoEmisja_, &QCheckBox::clicked, this, &TFormSelectAdm::PokazListeEmitorow);
  connect(checkBoxZawszeResztaPL_, &QCheckBox::clicked, this, &TFormSelectAdm::PokazListeEmitorow);
  connect(comboBoxGridEmis_, &QComboBox::activated, this, &TFormSelectAdm::PokazListeEmitorow);

  // ---------------------------------------------------------------- values and sums
  auto* prawa = new QVBoxLayout;
  gora->addLayout(prawa);
  auto* wartosci = new QGroupBox(TekstQ(189, "Wartości emisji"), this);
  wartosci->setObjectName(QStringLiteral("GroupBox1"));
  auto* lw = new QGridLayout(wartosci);
  const char* substancje[3] = {"SO2", "NOx", "NH3"};
  for (int n = 1; n <= 3; ++n) {
    lw->addWidget(new QLabel(QString::fromLatin1(substancje[n - 1]), wartosci), n - 1, 0);
    auto* e = new QLineEdit(wartosci);
    e->setObjectName(QStringLiteral("Edit%1").arg(n));
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(110);
    // A value is taken when the box is left or Enter pressed, never while it
    // is being typed; typing only says at once what would be refused.
    connect(e, &QLineEdit::textEdited, this, [this, n](const QString& t) { EditChange(n, t); });
    connect(e, &QLineEdit::editingFinished, this, [this, n] { EditFinished(n); });
    edity_[size_t(n - 1)] = e;
    lw->addWidget(e, n - 1, 1);
    lw->addWidget(etykieta(("Label" + std::to_string(8 + n)).c_str(), QStringLiteral("[kt/rok]"), wartosci), n - 1, 2);
  }
  labelBlad_ = new QLabel(wartosci);
  labelBlad_->setObjectName(QStringLiteral("LabelBladWartosci"));
  labelBlad_->setWordWrap(true);
  labelBlad_->setStyleSheet(QStringLiteral("color: #c00000;"));
  labelBlad_->setMaximumWidth(260);
  labelBlad_->hide();
  lw->addWidget(labelBlad_, 3, 0, 1, 3);
  prawa->addWidget(wartosci);
  grupa_ = new TGrupaEdycjiZbiorczej(this);
  connect(grupa_->Zastosuj(), &QPushButton::clicked, this, &TFormSelectAdm::ZastosujZbiorczo);
  connect(grupa_->Cofnij(), &QPushButton::clicked, this, &TFormSelectAdm::CofnijZbiorczo);
  prawa->addWidget(grupa_);

  struct TGrupaSum {
    const char* grupa;
    const char* napis;
    const char* podpisy[3];
    const char* sumy[3];
    const QColor* kolor;
  };
  const TGrupaSum grupy[3] = {
      {"GroupBox2", "Statystyka dla wszystkich emitorów", {"Label6", "Label7", "Label8"},
       {"LabelSumSO2", "LabelSumNOx", "LabelSumNH3"}, &Zielony},
      {"GroupBox3", "Statystyka dla wybranych emitorów", {"Label12", "Label13", "Label14"},
       {"LabelSumSO2Select", "LabelSumNOxSelect", "LabelSumNH3Select"}, &Czerwony},
      {"GroupBox4", "Statystyka dla wyświetlonych emitorów", {"Label15", "Label16", "Label17"},
       {"LabelSumSO2Show", "LabelSumNOxShow", "LabelSumNH3Show"}, &Niebieski},
  };
  for (const TGrupaSum& g : grupy) {
    auto* box = new QGroupBox(QString::fromUtf8(g.napis), this);
    box->setObjectName(QString::fromLatin1(g.grupa));
    auto* lg = new QGridLayout(box);
    lg->setVerticalSpacing(2);
    for (int s = 0; s < 3; ++s) {
      lg->addWidget(etykieta(g.podpisy[s], TekstQ(818, "Suma emisji %1:").arg(QString::fromLatin1(substancje[s])), box),
                    s, 0);
      QLabel* suma = etykieta(g.sumy[s], QString(), box, g.kolor);
      suma->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      suma->setMinimumWidth(100);
      lg->addWidget(suma, s, 1);
    }
    prawa->addWidget(box);
  }
  prawa->addStretch(1);

  // ---------------------------------------------------------------- buttons
  auto* przyciski = new QHBoxLayout;
  przyciski->addStretch(1);
  auto przycisk = [&](const char* nazwa, const char* napis, void (TFormSelectAdm::*klik)()) {
    auto* b = new QPushButton(QString::fromUtf8(napis), this);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    connect(b, &QPushButton::clicked, this, klik);
    przyciski->addWidget(b);
    return b;
  };
  przycisk("SpeedButton2", "Z&amknij", &TFormSelectAdm::SpeedButton2Click);
  auto* zatwierdz = przycisk("SpeedButton1", "&Zatwierdź", &TFormSelectAdm::SpeedButton1Click);
  auto* zatwierdzIZamknij = przycisk("SpeedButton5", "Za&twierdź i zamknij okienko", &TFormSelectAdm::SpeedButton5Click);
  glowny->addLayout(przyciski);
  przyciskiZatwierdzenia_ = {zatwierdz, zatwierdzIZamknij};
  PokazLiczby();
}

QLabel* TFormSelectAdm::Etykieta(const char* nazwa) const { return findChild<QLabel*>(QString::fromLatin1(nazwa)); }

QString TFormSelectAdm::Blad() const { return labelBlad_->text(); }

void TFormSelectAdm::Init() {
  const TTabOfEmitor& tab = Ref().TabOfEmitor;
  edytor_.Init(tab);
  const QSignalBlocker b(comboBoxGridEmis_);
  comboBoxGridEmis_->clear();
  for (const std::string& p : edytor_.PozycjeGridEmis()) comboBoxGridEmis_->addItem(Q(p));
  comboBoxGridEmis_->setCurrentIndex(0);
  // The names of the voivodeships and districts the municipalities name;
  // without their tables the numbers stand for them.
  int woj = 0, pow = 0;
  for (const TRecEmitor& r : tab) woj = std::max(woj, int(r.ID_WOJEW)), pow = std::max(pow, int(r.ID_POWIATY));
  auto nazwy = [](const char* podzial, int ile) {
    try {
      return CzytajNazwyJednostek(podzial, ile);
    } catch (const tervo::Blad&) {
      return std::vector<std::string>(size_t(ile) + 1);
    }
  };
  nazwyWojewodztw_ = nazwy("DATA\\WOJEW", woj);
  nazwyPowiatow_ = nazwy("DATA\\POWIATY", pow);
  const QSignalBlocker bw(comboWoj_);
  comboWoj_->clear();
  comboWoj_->addItem(TekstQ(509, "Wszystkie województwa"), 0);
  std::vector<int> uzyte(size_t(woj) + 1, 0);
  for (const TRecEmitor& r : tab) uzyte[r.ID_WOJEW] = 1;
  std::vector<std::pair<QString, int>> pozycje;
  for (int w = 1; w <= woj; ++w)
    if (uzyte[size_t(w)])
      pozycje.push_back({nazwyWojewodztw_[size_t(w)].empty() ? QString::number(w) : Q(nazwyWojewodztw_[size_t(w)]), w});
  std::sort(pozycje.begin(), pozycje.end(), [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
  for (const auto& [n, w] : pozycje) comboWoj_->addItem(n, w);
  WypelnijPowiaty();
}

// The districts of the voivodeship chosen (all of them without one).
void TFormSelectAdm::WypelnijPowiaty() {
  const int woj = comboWoj_->currentData().toInt();
  const int wybrany = comboPowiat_->currentData().toInt();
  const QSignalBlocker b(comboPowiat_);
  comboPowiat_->clear();
  comboPowiat_->addItem(TekstQ(511, "Wszystkie powiaty"), 0);
  std::vector<uint8_t> uzyte(nazwyPowiatow_.size() + 1, 0);
  std::vector<std::pair<QString, int>> pozycje;
  for (const TRecEmitor& r : Ref().TabOfEmitor) {
    const size_t p = r.ID_POWIATY;
    if (p == 0 || p >= uzyte.size() || uzyte[p] || (woj > 0 && r.ID_WOJEW != woj)) continue;
    uzyte[p] = 1;
    pozycje.push_back({p < nazwyPowiatow_.size() && !nazwyPowiatow_[p].empty() ? Q(nazwyPowiatow_[p]) : QString::number(p), int(p)});
  }
  std::sort(pozycje.begin(), pozycje.end(), [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
  for (const auto& [n, p] : pozycje) comboPowiat_->addItem(n, p);
  const int i = comboPowiat_->findData(wybrany);
  comboPowiat_->setCurrentIndex(i < 0 ? 0 : i);
}

void TFormSelectAdm::FiltryZWidzetow() {
  TFiltryEdytora& f = edytor_.Filtry;
  f.TylkoEmisja = checkBoxTylkoEmisja_->isChecked();
  f.ZawszeResztaPL = checkBoxZawszeResztaPL_->isChecked();
  f.GridEmis = comboBoxGridEmis_->currentIndex();
  f.Wojewodztwo = comboWoj_->currentData().toInt();
  f.Powiat = comboPowiat_->currentData().toInt();
  f.Nazwa = editNazwa_->text().toStdString();
}

void TFormSelectAdm::WidzetyZFiltrow() {
  const TFiltryEdytora& f = edytor_.Filtry;
  checkBoxTylkoEmisja_->setChecked(f.TylkoEmisja);
  checkBoxZawszeResztaPL_->setChecked(f.ZawszeResztaPL);
  comboBoxGridEmis_->setCurrentIndex(std::clamp(f.GridEmis, 0, std::max(0, comboBoxGridEmis_->count() - 1)));
  const int w = comboWoj_->findData(f.Wojewodztwo);
  comboWoj_->setCurrentIndex(w < 0 ? 0 : w);
  WypelnijPowiaty();
  const int p = comboPowiat_->findData(f.Powiat);
  comboPowiat_->setCurrentIndex(p < 0 ? 0 : p);
  editNazwa_->setText(Q(f.Nazwa));
}

void TFormSelectAdm::Otworz(QObject& okno, TTabOfEmisGmin& emisje, std::function<void()> zatwierdz) {
  okno_ = &okno;
  zatwierdz_ = std::move(zatwierdz);
  if (comboBoxGridEmis_->count() == 0) Init();
  // The window's own filters, or the editor's first state for a window
  // not seen before; forgotten when the window goes.
  if (!filtryOkien_.count(&okno))
    connect(&okno, &QObject::destroyed, this, [this, o = &okno] { filtryOkien_.erase(o); });
  edytor_.Filtry = filtryOkien_[&okno];
  WidzetyZFiltrow();
  KursorEkranu(Qt::WaitCursor);
  edytor_.Otworz(emisje, Ref().TabOfEmitor);
  WypelnijListe();
  KursorEkranu(Qt::ArrowCursor);
}

void TFormSelectAdm::PokazSelectAdm(QObject& okno, TTabOfEmisGmin& emisje, std::function<void()> zatwierdz) {
  Otworz(okno, emisje, std::move(zatwierdz));
  exec();
}

void TFormSelectAdm::PokazListeEmitorow() {
  if (!edytor_.Otwarty()) return;
  KursorEkranu(Qt::WaitCursor);
  FiltryZWidzetow();
  edytor_.PokazListeEmitorow();
  WypelnijListe();
  KursorEkranu(Qt::ArrowCursor);
}

// The table from the editor's rows, row 0 selected.
void TFormSelectAdm::WypelnijListe() {
  wypelnianie_ = true;
  listViewAdm_->setUpdatesEnabled(false);
  listViewAdm_->clearContents();
  const auto& wiersze = edytor_.Wiersze();
  listViewAdm_->setRowCount(int(wiersze.size()));
  for (int r = 0; r < int(wiersze.size()); ++r) {
    const TWierszGminy& w = wiersze[size_t(r)];
    auto* znak = new QTableWidgetItem;
    znak->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    znak->setCheckState(w.Zaznaczony ? Qt::Checked : Qt::Unchecked);
    listViewAdm_->setItem(r, 0, znak);
    for (int c = 0; c < 7; ++c) {
      const bool wartosc = c >= TEdytorEmisji::KolumnaSO2;
      auto* t = new QTableWidgetItem(wartosc ? LiczbaWOknieKrotko(w.Wartosci[size_t(c - TEdytorEmisji::KolumnaSO2)])
                                             : Q(w.Teksty[size_t(c)]));
      t->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (c >= 1) t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      listViewAdm_->setItem(r, c + 1, t);
    }
  }
  const bool sa = edytor_.MaWiersze();
  for (QPushButton* b : przyciskiZatwierdzenia_) b->setEnabled(sa);
  for (QToolButton* b : przyciskiWyboru_) b->setEnabled(sa);
  if (sa) listViewAdm_->setCurrentCell(std::max(0, edytor_.Wybrany()), 1);
  const TFiltryEdytora& f = edytor_.Filtry;
  if (f.KolumnaSortu >= 0)
    listViewAdm_->horizontalHeader()->setSortIndicator(f.KolumnaSortu, f.Malejaco ? Qt::DescendingOrder : Qt::AscendingOrder);
  else
    listViewAdm_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  grupa_->Cofnij()->setEnabled(edytor_.MoznaCofnac());
  grupa_->Zastosuj()->setEnabled(sa);
  listViewAdm_->setUpdatesEnabled(true);
  wypelnianie_ = false;
  labelBlad_->clear();
  labelBlad_->hide();
  ListViewAdmSelectItem();
  PokazLiczby();
}

void TFormSelectAdm::PokazLiczby() {
  auto ustaw = [this](const char* nazwa, const QString& t) {
    if (QLabel* l = Etykieta(nazwa)) l->setText(t);
  };
  ustaw("LabelileEmitorow", QString::number(edytor_.IleGmin()));
  ustaw("LabelileEmitorowObliczac", QString::number(edytor_.IleObliczanych()));
  ustaw("LabelileEmitorowWidac", QString::number(edytor_.IleWidocznych()));
  const TSumyEmisji& s = edytor_.Sumy();
  const char* substancje[3] = {"SO2", "NOx", "NH3"};
  for (int i = 0; i < 3; ++i) {
    const QString n = QString::fromLatin1(substancje[i]);
    // The sums with the window's decimal comma and the emission unit.
    auto napis = [](double x) { return LiczbaWOknieKrotko(x) + QLatin1Char(' ') + TekstQ(24, "[kt/rok]"); };
    ustaw(("LabelSum" + n).toLatin1().constData(), napis(s.Wszystkie[size_t(i)]));
    ustaw(("LabelSum" + n + "Select").toLatin1().constData(), napis(s.Wybrane[size_t(i)]));
    ustaw(("LabelSum" + n + "Show").toLatin1().constData(), napis(s.Widoczne[size_t(i)]));
  }
}

// The check boxes of every row from the editor's marks.
void TFormSelectAdm::ZaznaczeniaWierszy() {
  wypelnianie_ = true;
  const auto& wiersze = edytor_.Wiersze();
  for (int r = 0; r < int(wiersze.size()); ++r)
    if (QTableWidgetItem* it = listViewAdm_->item(r, 0))
      it->setCheckState(wiersze[size_t(r)].Zaznaczony ? Qt::Checked : Qt::Unchecked);
  wypelnianie_ = false;
  PokazLiczby();
}

void TFormSelectAdm::ListViewAdmSelectItem() {
  edytor_.Wybierz(listViewAdm_->currentRow());
  const int r = edytor_.Wybrany();
  for (int n = 1; n <= 3; ++n) {
    QLineEdit* e = edity_[size_t(n - 1)];
    e->setEnabled(r >= 0);
    e->setText(r >= 0 ? LiczbaWOknieKrotko(edytor_.Wiersze()[size_t(r)].Wartosci[size_t(n - 1)]) : QString());
  }
}

namespace {
constexpr const char* SubstancjeBoxow[3] = {"SO2", "NOx", "NH3"};
}

// What is wrong with the text of box n, or an empty text; the message names
// the box, the municipality and the value it keeps.
static QString PowodOdmowy(const TEdytorEmisji& e, int n, const QString& tekst, const TWartoscWpisana& w) {
  if (w.Stan == TWartoscWpisana::Dobra || e.Wybrany() < 0) return {};
  const TWierszGminy& r = e.Wiersze()[size_t(e.Wybrany())];
  const QString gmina = r.Teksty[TEdytorEmisji::KolumnaGmina].empty() ? QString::number(r.Gmina)
                                                                      : Q(r.Teksty[TEdytorEmisji::KolumnaGmina]);
  const QString stara = LiczbaWOknieKrotko(r.Wartosci[size_t(n - 1)]);
  const QString pole = QString::fromLatin1(SubstancjeBoxow[n - 1]);
  if (w.Stan == TWartoscWpisana::Ujemna)
    return TekstQ(514, "Pole %1: emisja nie może być ujemna (%2). Gmina „%3” zachowuje wartość %4.")
        .arg(pole, LiczbaWOknieKrotko(w.Wartosc), gmina, stara);
  return TekstQ(513, "Pole %1: „%2” nie jest liczbą (część dziesiętną oddziela przecinek lub kropka). Gmina „%3” "
                     "zachowuje wartość %4.")
      .arg(pole, tekst, gmina, stara);
}

void TFormSelectAdm::EditChange(int n, const QString& tekst) {
  if (wypelnianie_) return;
  // While typing only the reason a text would be refused is shown.
  const QString blad =
      PowodOdmowy(edytor_, n, tekst, edytor_.SprawdzWartosc(TEdytorEmisji::KolumnaSO2 + n - 1, tekst.toStdString()));
  labelBlad_->setText(blad);
  labelBlad_->setVisible(!blad.isEmpty());
}

void TFormSelectAdm::EditFinished(int n) {
  QLineEdit* e = edity_[size_t(n - 1)];
  if (wypelnianie_ || !e->isModified() || edytor_.Wybrany() < 0) return;
  e->setModified(false);
  const int kolumna = TEdytorEmisji::KolumnaSO2 + n - 1;
  const int r = edytor_.Wybrany();
  const double stara = edytor_.Wiersze()[size_t(r)].Wartosci[size_t(n - 1)];
  TWartoscWpisana w = edytor_.EdytujWartoscFloat(kolumna, e->text().toStdString());
  const QString blad = PowodOdmowy(edytor_, n, e->text(), w);
  labelBlad_->setText(blad);
  labelBlad_->setVisible(!blad.isEmpty());
  if (!blad.isEmpty()) return;  // the refused text stays for correction
  if (w.PowyzejGranicy) {
    if (Pytanie(TekstQ(515, "Pole %1: %2 kt/rok to ponad dziesięciokrotność największej wartości %1 w scenariuszu "
                            "(granica %3 kt/rok). Czy przyjąć tę wartość?")
                    .arg(QString::fromLatin1(SubstancjeBoxow[n - 1]), LiczbaWOknieKrotko(w.Wartosc),
                         LiczbaWOknieKrotko(edytor_.GranicaWiarygodnosci(n - 1))),
                this) != TOdpowiedz::Tak) {
      e->setText(LiczbaWOknieKrotko(stara));  // the box shows the value kept
      return;
    }
    w = edytor_.EdytujWartoscFloat(kolumna, e->text().toStdString(), true);
  }
  e->setText(LiczbaWOknieKrotko(w.Wartosc));
  if (QTableWidgetItem* it = listViewAdm_->item(r, kolumna + 1)) it->setText(LiczbaWOknieKrotko(w.Wartosc));
  PokazLiczby();
}

void TFormSelectAdm::ZastosujZbiorczo() {
  const auto f = grupa_->Czynniki();
  if (!f || !edytor_.Otwarty()) return;
  const ZakresEdycji z = grupa_->Zakres();
  if (edytor_.ZbiorczaPowyzejGranicy(*f, z) &&
      Pytanie(TekstQ(518, "Zmiana zbiorcza da w %1 wartości ponad dziesięciokrotność największej wartości substancji w "
                          "scenariuszu. Czy ją zastosować?")
                  .arg(QString::number(edytor_.IleWZakresie(z))),
              this) != TOdpowiedz::Tak)
    return;
  edytor_.EdytujZbiorczo(*f, z);
  PokazWartosciWierszy();
}

void TFormSelectAdm::CofnijZbiorczo() {
  edytor_.Cofnij();
  PokazWartosciWierszy();
}

// The three value columns, the boxes and the sums from the editor's rows:
// the rows themselves stay, so no item is made anew.
void TFormSelectAdm::PokazWartosciWierszy() {
  wypelnianie_ = true;
  listViewAdm_->setUpdatesEnabled(false);
  const auto& wiersze = edytor_.Wiersze();
  for (int r = 0; r < int(wiersze.size()); ++r)
    for (int s = 0; s < 3; ++s)
      if (QTableWidgetItem* it = listViewAdm_->item(r, TEdytorEmisji::KolumnaSO2 + 1 + s))
        it->setText(LiczbaWOknieKrotko(wiersze[size_t(r)].Wartosci[size_t(s)]));
  listViewAdm_->setUpdatesEnabled(true);
  wypelnianie_ = false;
  grupa_->Cofnij()->setEnabled(edytor_.MoznaCofnac());
  ListViewAdmSelectItem();
  PokazLiczby();
}

void TFormSelectAdm::SortujKolumne(int kolumna) {
  if (!edytor_.Otwarty()) return;
  edytor_.Sortuj(kolumna);
  WypelnijListe();
}

void TFormSelectAdm::sbSelectAllClick() {
  edytor_.Select(true, false);
  ZaznaczeniaWierszy();
}

void TFormSelectAdm::sbSelectNoneClick() {
  edytor_.Select(false, false);
  ZaznaczeniaWierszy();
}

void TFormSelectAdm::sbSelectInvertClick() {
  edytor_.Select(false, true);
  ZaznaczeniaWierszy();
}

void TFormSelectAdm::Zatwierdz() {
  // A value still in its box is taken first (or refused: nothing is recalculated then).
  for (int n = 1; n <= 3; ++n)
    if (edity_[size_t(n - 1)]->isModified()) {
      EditFinished(n);
      if (labelBlad_->isVisible()) return;
    }
  edytor_.PokazWybraneEmitory();
  PokazLiczby();
  if (!okno_) return;
  // The window recalculates and repaints; the editor takes no input until
  // it is done (the busy indicator lets events through).
  setEnabled(false);
  zatwierdz_();
  setEnabled(true);
}

void TFormSelectAdm::SpeedButton1Click() { Zatwierdz(); }

void TFormSelectAdm::SpeedButton5Click() {
  Zatwierdz();
  accept();
}

void TFormSelectAdm::SpeedButton2Click() { reject(); }

void TFormSelectAdm::FormClose() {
  if (okno_) filtryOkien_[okno_.data()] = edytor_.Filtry;
  wypelnianie_ = true;
  listViewAdm_->clearContents();
  listViewAdm_->setRowCount(0);
  wypelnianie_ = false;
  edytor_.Zamknij();
  okno_ = nullptr;
  zatwierdz_ = nullptr;
}

void TFormSelectAdm::done(int r) {
  FormClose();
  QDialog::done(r);
}

bool TFormSelectAdm::eventFilter(QObject* o, QEvent* e) {
  // ListViewAdmKeyPress: the space bar turns the selected row's mark over,
  // whichever column has the focus.
  if (o == listViewAdm_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
    edytor_.PrzelaczWybrany();
    ZaznaczeniaWierszy();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace tervo::ui
