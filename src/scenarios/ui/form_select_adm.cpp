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
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/reference_data.h"
#include "shell/ui/kursor.h"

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
  setWindowTitle(QStringLiteral("Baza emisji"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(12);
  setFont(f);
  resize(900, 580);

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
  dol->addWidget(etykieta("Label1", QStringLiteral("Całkowita liczba gmin"), this), 0, 0);
  dol->addWidget(etykieta("LabelileEmitorow", QStringLiteral("0"), this, &Zielony), 0, 1);
  dol->addWidget(etykieta("Label2", QStringLiteral("Liczba gmin zaznaczonych do obliczeń:"), this), 1, 0);
  dol->addWidget(etykieta("LabelileEmitorowObliczac", QStringLiteral("0"), this, &Czerwony), 1, 1);
  dol->addWidget(etykieta("Label23", QStringLiteral("Liczba gmin wybranych do przeglądu"), this), 2, 0);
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
  checkBoxTylkoEmisja_ = new QCheckBox(QStringLiteral("Pokaż tylko gminy emisyjne"), this);
  checkBoxTylkoEmisja_->setObjectName(QStringLiteral("CheckBoxTylkoEmisja"));
  checkBoxTylkoEmisja_->setChecked(true);
  checkBoxZawszeResztaPL_ = new QCheckBox(QStringLiteral("Zawsze pokazuj \"Reszta Polski\""), this);
  checkBoxZawszeResztaPL_->setObjectName(QStringLiteral("CheckBoxZawszeResztaPL"));
  checkBoxZawszeResztaPL_->setChecked(true);
  dol->addWidget(checkBoxTylkoEmisja_, 1, 2);
  dol->addWidget(checkBoxZawszeResztaPL_, 2, 2);
  dol->addWidget(etykieta("Label21", QStringLiteral("Lista regionów (gridów) emisyjnych"), this), 3, 0);
  comboBoxGridEmis_ = new QComboBox(this);
  comboBoxGridEmis_->setObjectName(QStringLiteral("ComboBoxGridEmis"));
  comboBoxGridEmis_->setMaxVisibleItems(12);
  dol->addWidget(comboBoxGridEmis_, 3, 1, 1, 3);
  dol->setColumnStretch(3, 1);
  // The captions from which the emitter list's items are made.
  etykieta("Label18", QStringLiteral("Wszystkie regiony emisyjne"), this)->hide();
  etykieta("Label19", QStringLiteral("Region emisyjny"), this)->hide();
  lewa->addLayout(dol);
  connect(checkBoxTylkoEmisja_, &QCheckBox::clicked, this, &TFormSelectAdm::PokazListeEmitorow);
  connect(checkBoxZawszeResztaPL_, &QCheckBox::clicked, this, &TFormSelectAdm::PokazListeEmitorow);
  connect(comboBoxGridEmis_, &QComboBox::activated, this, &TFormSelectAdm::PokazListeEmitorow);

  // ---------------------------------------------------------------- values and sums
  auto* prawa = new QVBoxLayout;
  gora->addLayout(prawa);
  auto* wartosci = new QGroupBox(QStringLiteral("Wartości emisji"), this);
  wartosci->setObjectName(QStringLiteral("GroupBox1"));
  auto* lw = new QGridLayout(wartosci);
  const char* substancje[3] = {"SO2", "NOx", "NH3"};
  // Whole numbers only: digits with an optional sign.
  auto* walidator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9]{0,10}")), this);
  for (int n = 1; n <= 3; ++n) {
    lw->addWidget(new QLabel(QString::fromLatin1(substancje[n - 1]), wartosci), n - 1, 0);
    auto* e = new QLineEdit(wartosci);
    e->setObjectName(QStringLiteral("Edit%1").arg(n));
    e->setValidator(walidator);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(110);
    connect(e, &QLineEdit::textEdited, this, [this, n](const QString& t) { EditChange(n, t); });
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
      lg->addWidget(etykieta(g.podpisy[s], QStringLiteral("Suma emisji %1:").arg(QString::fromLatin1(substancje[s])), box),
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
  edytor_.Init(Ref().TabOfEmitor);
  const QSignalBlocker b(comboBoxGridEmis_);
  comboBoxGridEmis_->clear();
  for (const std::string& p : edytor_.PozycjeGridEmis()) comboBoxGridEmis_->addItem(Q(p));
  comboBoxGridEmis_->setCurrentIndex(0);
}

void TFormSelectAdm::Otworz(QObject& okno, TTabOfEmisGmin& emisje, std::function<void()> zatwierdz) {
  okno_ = &okno;
  zatwierdz_ = std::move(zatwierdz);
  if (comboBoxGridEmis_->count() == 0) Init();
  edytor_.TylkoEmisja = checkBoxTylkoEmisja_->isChecked();
  edytor_.ZawszeResztaPL = checkBoxZawszeResztaPL_->isChecked();
  edytor_.GridEmis = comboBoxGridEmis_->currentIndex();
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
  edytor_.TylkoEmisja = checkBoxTylkoEmisja_->isChecked();
  edytor_.ZawszeResztaPL = checkBoxZawszeResztaPL_->isChecked();
  edytor_.GridEmis = comboBoxGridEmis_->currentIndex();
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
      auto* t = new QTableWidgetItem(Q(w.Teksty[size_t(c)]));
      t->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (c >= 1) t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      listViewAdm_->setItem(r, c + 1, t);
    }
  }
  const bool sa = edytor_.MaWiersze();
  for (QPushButton* b : przyciskiZatwierdzenia_) b->setEnabled(sa);
  for (QToolButton* b : przyciskiWyboru_) b->setEnabled(sa);
  if (sa) listViewAdm_->setCurrentCell(0, 1);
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
    ustaw(("LabelSum" + n).toLatin1().constData(), Q(TEdytorEmisji::NapisSumy(s.Wszystkie[size_t(i)])));
    ustaw(("LabelSum" + n + "Select").toLatin1().constData(), Q(TEdytorEmisji::NapisSumy(s.Wybrane[size_t(i)])));
    ustaw(("LabelSum" + n + "Show").toLatin1().constData(), Q(TEdytorEmisji::NapisSumy(s.Widoczne[size_t(i)])));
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
    e->setText(r >= 0 ? Q(edytor_.Wiersze()[size_t(r)].Teksty[size_t(TEdytorEmisji::KolumnaSO2 + n - 1)]) : QString());
  }
}

void TFormSelectAdm::EditChange(int n, const QString& tekst) {
  if (wypelnianie_) return;
  const int kolumna = TEdytorEmisji::KolumnaSO2 + n - 1;
  const std::string blad = edytor_.EdytujWartoscFloat(kolumna, tekst.toStdString());
  const int r = edytor_.Wybrany();
  if (r >= 0)
    if (QTableWidgetItem* it = listViewAdm_->item(r, kolumna + 1)) it->setText(tekst);
  labelBlad_->setText(Q(blad));
  labelBlad_->setVisible(!blad.empty());
  PokazLiczby();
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
