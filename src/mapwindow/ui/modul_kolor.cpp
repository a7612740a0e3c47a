#include "mapwindow/ui/modul_kolor.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "maps/ui/rysuj_mape.h"
#include "mapwindow/edycja_legendy.h"
#include "platform/error.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/liczby_okna.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
int32_t KolorWindows(const QColor& c) { return int32_t(c.red() | (c.green() << 8) | (c.blue() << 16)); }

// Column 0: the colour swatch of each range, 3 pixels inside its cell.
class TSwatch : public QStyledItemDelegate {
public:
  TSwatch(const TModKolorVar& kopia, QObject* rodzic) : QStyledItemDelegate(rodzic), kopia_(kopia) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    const int r = i.row() + 1;
    if (r > TModKolorVar::MaksZakresow) return;
    p->save();
    p->setPen(Qt::black);
    p->setBrush(KolorQt(kopia_.Zakresy[size_t(r)].Kolor));
    p->drawRect(o.rect.adjusted(3, 3, -4, -4));
    p->restore();
  }

private:
  const TModKolorVar& kopia_;
};

// The bound and label cells: a label refuses control characters as it is
// typed and loses its outer blanks when taken; both take "." numbers as typed.
class TEdycjaKomorki : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* rodzic, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* e = new QLineEdit(rodzic);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\x00-\\x1F\\x7F]*")), e));
    return e;
  }
  void setModelData(QWidget* w, QAbstractItemModel* m, const QModelIndex& i) const override {
    auto* e = static_cast<QLineEdit*>(w);
    m->setData(i, Q(OczyszczonyOpis(e->text().toStdString())));
  }
};

}  // namespace

std::function<std::optional<QColor>(const QColor&, QWidget*)>& TModKolor::WybierzKolor() {
  static std::function<std::optional<QColor>(const QColor&, QWidget*)> f = [](const QColor& c, QWidget* rodzic) {
    const QColor k = QColorDialog::getColor(c, rodzic);
    return k.isValid() ? std::optional<QColor>(k) : std::nullopt;
  };
  return f;
}

TModKolor::TModKolor(QWidget* rodzic) : QDialog(rodzic) {
  setObjectName(QStringLiteral("ModKolor"));
  setWindowTitle(TekstQ(810, "Modyfikacja legendy"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  resize(377, 458);
  auto* l = new QVBoxLayout(this);

  auto* tytuly = new QGridLayout;
  auto etykieta = [this](const char* nazwa, const QString& napis) {
    auto* e = new QLabel(napis, this);
    e->setObjectName(QString::fromLatin1(nazwa));
    return e;
  };
  editTytul1_ = new QLineEdit(QStringLiteral("Legenda"), this);
  editTytul1_->setObjectName(QStringLiteral("EditTytul1"));
  editTytul2_ = new QLineEdit(QStringLiteral("Jednostka"), this);
  editTytul2_->setObjectName(QStringLiteral("EditTytul2"));
  tytuly->addWidget(etykieta("Label1", TekstQ(766, "Tytuł 1")), 0, 0);
  tytuly->addWidget(editTytul1_, 0, 1);
  tytuly->addWidget(etykieta("Label4", TekstQ(767, "Tytuł 2")), 1, 0);
  tytuly->addWidget(editTytul2_, 1, 1);
  l->addLayout(tytuly);

  auto* liczba = new QHBoxLayout;
  liczba->addWidget(etykieta("Label2", TekstQ(103, "Liczba zakresów")));
  edit5_ = new QLineEdit(QStringLiteral("2"), this);
  edit5_->setObjectName(QStringLiteral("Edit5"));
  edit5_->setMaximumWidth(60);
  liczba->addWidget(edit5_);
  speedButton3_ = new QToolButton(this);
  speedButton3_->setObjectName(QStringLiteral("SpeedButton3"));
  speedButton3_->setText(TekstQ(506, "Zastosuj"));
  speedButton3_->setToolTip(TekstQ(768, "Tyle wierszy w tabeli zakresów"));
  liczba->addWidget(speedButton3_);
  auto* plus = new QToolButton(this);
  plus->setObjectName(QStringLiteral("SpeedButton1"));
  plus->setText(QStringLiteral("+"));
  plus->setToolTip(TekstQ(769, "Jeden zakres więcej"));
  auto* minus = new QToolButton(this);
  minus->setObjectName(QStringLiteral("SpeedButton2"));
  minus->setText(QStringLiteral("-"));
  minus->setToolTip(TekstQ(811, "Jeden zakres mniej"));
  liczba->addWidget(plus);
  liczba->addWidget(minus);
  liczba->addStretch(1);
  l->addLayout(liczba);

  grid_ = new QTableWidget(0, 3, this);
  grid_->setObjectName(QStringLiteral("StringGrid1"));
  grid_->setHorizontalHeaderLabels({QString(), TekstQ(39, "Wartość"), TekstQ(89, "Opis")});
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->horizontalHeader()->setDefaultSectionSize(80);
  grid_->setColumnWidth(0, 28);
  grid_->setItemDelegateForColumn(0, new TSwatch(kopia_, grid_));
  grid_->setItemDelegateForColumn(1, new TEdycjaKomorki(grid_));
  grid_->setItemDelegateForColumn(2, new TEdycjaKomorki(grid_));
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  l->addWidget(grid_, 1);

  auto* poza = new QHBoxLayout;
  shape1_ = new QToolButton(this);
  shape1_->setObjectName(QStringLiteral("Shape1"));
  shape1_->setFixedSize(40, 20);
  shape1_->setToolTip(TekstQ(770, "Kolor obiektów spoza zakresów"));
  poza->addWidget(shape1_);
  poza->addWidget(etykieta("Label3", TekstQ(101, "Dane poza zakresem")));
  poza->addStretch(1);
  anuluj_ = new QPushButton(TekstQ(824, "Anuluj"), this);
  anuluj_->setObjectName(QStringLiteral("BitBtn2"));
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("BitBtn1"));
  ok_->setDefault(true);
  poza->addWidget(anuluj_);
  poza->addWidget(ok_);
  l->addLayout(poza);

  connect(grid_, &QTableWidget::cellClicked, this, &TModKolor::StringGrid1Click);
  connect(shape1_, &QToolButton::clicked, this, &TModKolor::Shape1MouseDown);
  connect(edit5_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) edit5_->setText(QStringLiteral("0"));
  });
  connect(edit5_, &QLineEdit::editingFinished, this, [this] { UstawLiczbeWierszy(); });
  connect(speedButton3_, &QToolButton::clicked, this, [this] { UstawLiczbeWierszy(); });
  connect(plus, &QToolButton::clicked, this, [this] { ZmienLiczbe(1); });
  connect(minus, &QToolButton::clicked, this, [this] { ZmienLiczbe(-1); });
  connect(ok_, &QPushButton::clicked, this, &TModKolor::BitBtn1Click);
  connect(anuluj_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TModKolor::PokazOkno(TModKolorVar& legenda) {
  kopia_ = legenda;
  kolorPozaZakresem_ = legenda.Zakresy[0].Kolor;
  editTytul1_->setText(Q(kopia_.Tytul1));
  editTytul2_->setText(Q(kopia_.Tytul2));
  edit5_->setText(QString::number(kopia_.Ilosc));
  WypelnijSiatke();
  PokazKolorPozaZakresem();
  const bool ok = exec() == QDialog::Accepted;
  const TModKolorVar przed = legenda;
  if (ok) {
    legenda = kopia_;
  } else {
    // Colours chosen for the ranges are kept; everything else is not.
    for (int r = 1; r <= TModKolorVar::MaksZakresow; ++r) legenda.Zakresy[size_t(r)].Kolor = kopia_.Zakresy[size_t(r)].Kolor;
  }
  bool zmiana = przed.Ilosc != legenda.Ilosc || przed.Tytul1 != legenda.Tytul1 || przed.Tytul2 != legenda.Tytul2;
  for (int r = 0; r <= TModKolorVar::MaksZakresow && !zmiana; ++r) {
    const auto &a = przed.Zakresy[size_t(r)], &b = legenda.Zakresy[size_t(r)];
    zmiana = a.Wartosc != b.Wartosc || a.Opis != b.Opis || a.Kolor != b.Kolor;
  }
  return zmiana;
}

void TModKolor::WypelnijSiatke() {
  // Every cell is written anew at each opening, so nothing of another
  // legend is left in the grid.
  grid_->setRowCount(0);
  UstawWiersze(kopia_.Ilosc);
}

void TModKolor::UstawWiersze(int n) {
  const int bylo = grid_->rowCount();
  grid_->setRowCount(n);
  for (int i = bylo; i < n; ++i) {
    const int r = i + 1;
    auto* kolor = new QTableWidgetItem;
    kolor->setFlags(Qt::ItemIsEnabled);
    grid_->setItem(i, 0, kolor);
    // Rows beyond the legend's ranges show what the working copy holds there.
    auto* wartosc = new QTableWidgetItem(LiczbaWOknieKrotko(kopia_.Zakresy[size_t(r)].Wartosc));
    if (!WartoscEdytowalna(kopia_, r)) wartosc->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid_->setItem(i, 1, wartosc);
    grid_->setItem(i, 2, new QTableWidgetItem(Q(kopia_.Zakresy[size_t(r)].Opis)));
  }
}

void TModKolor::PokazKolorPozaZakresem() {
  shape1_->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid black; }")
                             .arg(kolorPozaZakresem_ == BrakKoloru ? QStringLiteral("white")
                                                                    : KolorQt(kolorPozaZakresem_).name()));
}

void TModKolor::StringGrid1Click(int wiersz, int kolumna) {
  const int r = wiersz + 1;
  if (r < 1 || r > TModKolorVar::MaksZakresow) return;
  if (kolumna == 0) {
    // The colour reaches the working copy at once.
    const std::optional<QColor> k = WybierzKolor()(KolorQt(kopia_.Zakresy[size_t(r)].Kolor), this);
    if (k) {
      kopia_.Zakresy[size_t(r)].Kolor = KolorWindows(*k);
      grid_->viewport()->update();
    }
    return;
  }
  if (QTableWidgetItem* it = grid_->item(wiersz, kolumna); it && (it->flags() & Qt::ItemIsEditable)) grid_->editItem(it);
}

void TModKolor::Shape1MouseDown() {
  const std::optional<QColor> k = WybierzKolor()(KolorQt(kolorPozaZakresem_), this);
  if (!k) return;
  kolorPozaZakresem_ = KolorWindows(*k);
  PokazKolorPozaZakresem();
}

bool TModKolor::UstawLiczbeWierszy() {
  const std::optional<int> n = LiczbaZakresow(edit5_->text().toStdString());
  if (!n) {
    const QString tekst = edit5_->text();
    edit5_->setText(QString::number(grid_->rowCount()));
    Ostrzezenie(TekstQ(771, "Liczba zakresów „%1” nie jest liczbą całkowitą od 0 do %2.")
                    .arg(tekst)
                    .arg(TModKolorVar::MaksZakresow),
                this);
    return false;
  }
  UstawWiersze(*n);
  return true;
}

void TModKolor::ZmienLiczbe(int o) {
  const std::optional<int> n = LiczbaZakresow(edit5_->text().toStdString());
  const int nowa = std::clamp((n ? *n : grid_->rowCount()) + o, 0, int(TModKolorVar::MaksZakresow));
  edit5_->setText(QString::number(nowa));
  UstawWiersze(nowa);
}

void TModKolor::BitBtn1Click() {
  // A cell still being edited gives its text up when it loses the focus.
  ok_->setFocus();
  // The count typed is the count of rows.
  if (!UstawLiczbeWierszy()) return;
  std::vector<TWierszZakresu> wiersze(size_t(grid_->rowCount()));
  for (int i = 0; i < grid_->rowCount(); ++i) {
    const QTableWidgetItem* w = grid_->item(i, 1);
    const QTableWidgetItem* o = grid_->item(i, 2);
    wiersze[size_t(i)] = {w ? w->text().toStdString() : std::string(), o ? o->text().toStdString() : std::string()};
  }
  try {
    ZatwierdzLegende(kopia_, editTytul1_->text().toStdString(), editTytul2_->text().toStdString(),
                     edit5_->text().toStdString(), wiersze, kolorPozaZakresem_);
  } catch (const Blad& e) {
    Ostrzezenie(QString::fromUtf8(e.what()), this);
    return;
  }
  accept();
}

void TModKolor::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  TekstyModKolor(this);
}

void TModKolor::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  grid_->setColumnWidth(2, std::max(40, grid_->width() - grid_->columnWidth(0) - grid_->columnWidth(1) - 40));
}

}  // namespace tervo::ui
