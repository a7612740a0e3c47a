#include "vsd/ui/tabela_wynikow_vsd.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "shell/ui/liczby_okna.h"
#include "shell/ui/teksty_okien_ui.h"
#include "shell/ui/zapis_csv.h"
#include "platform/teksty.h"
#include "vsd/teksty_vsd.h"

namespace tervo::ui {

namespace {

constexpr int KolumnaPierwszegoWyniku = 2;  // layer, year, then the 13 results
constexpr int LiczbaKolumn = KolumnaPierwszegoWyniku + LiczbaWynikowVSD + 2;

}  // namespace

void TModelWynikowVSD::Ustaw(std::vector<TWarstwaWynikowVSD> warstwy) {
  beginResetModel();
  warstwy_ = std::move(warstwy);
  poczatki_.clear();
  std::size_t n = 0;
  for (const auto& w : warstwy_) {
    poczatki_.push_back(n);
    n += w.Lata->size();
  }
  wiersze_ = int(n);
  endResetModel();
}

int TModelWynikowVSD::rowCount(const QModelIndex& rodzic) const { return rodzic.isValid() ? 0 : wiersze_; }
int TModelWynikowVSD::columnCount(const QModelIndex& rodzic) const { return rodzic.isValid() ? 0 : LiczbaKolumn; }

QVariant TModelWynikowVSD::data(const QModelIndex& i, int rola) const {
  if (rola == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (rola != Qt::DisplayRole || !i.isValid()) return {};
  const auto w = std::upper_bound(poczatki_.begin(), poczatki_.end(), std::size_t(i.row())) - poczatki_.begin() - 1;
  const TWarstwaWynikowVSD& warstwa = warstwy_[size_t(w)];
  const TRokVSD& r = (*warstwa.Lata)[size_t(i.row()) - poczatki_[size_t(w)]];
  const int k = i.column();
  if (k == 0) return LiczbaWOknieKrotko(warstwa.Grubosc);
  if (k == 1) return r.Rok;
  const float v = k < KolumnaPierwszegoWyniku + LiczbaWynikowVSD ? r.Wartosci[size_t(k - KolumnaPierwszegoWyniku)]
                  : k == LiczbaKolumn - 2                      ? r.NImm
                                                               : r.NLe;
  return std::isnan(v) ? QString() : LocaleLiczb().toString(double(v), 'g', 6);
}

QVariant TModelWynikowVSD::headerData(int kolumna, Qt::Orientation o, int rola) const {
  if (o != Qt::Horizontal || rola != Qt::DisplayRole) return QAbstractTableModel::headerData(kolumna, o, rola);
  QString t = TekstQ(kolumna == 0             ? TekstyVSD::KolumnaWarstwa
                : kolumna == 1                ? TekstyVSD::KolumnaRok
                : kolumna == LiczbaKolumn - 2 ? TekstyVSD::KolumnaNImm
                : kolumna == LiczbaKolumn - 1 ? TekstyVSD::KolumnaNLe
                                              : TekstyVSD::Wynik1 + kolumna - KolumnaPierwszegoWyniku);
  // The unit on a line of its own keeps the columns narrow.
  if (const qsizetype i = t.lastIndexOf(QStringLiteral(" [")); i > 0) t[i] = QLatin1Char('\n');
  return t;
}

TTabelaWynikowVSD::TTabelaWynikowVSD(std::function<QString()> nazwa, QWidget* rodzic)
    : QWidget(rodzic), nazwa_(std::move(nazwa)) {
  setObjectName(QStringLiteral("RichEditWyniki"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  model_ = new TModelWynikowVSD(this);
  tabela_ = new QTableView;
  tabela_->setObjectName(QStringLiteral("TabelaWynikow"));
  tabela_->setModel(model_);
  tabela_->verticalHeader()->setVisible(false);
  tabela_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  tabela_->verticalHeader()->setDefaultSectionSize(tabela_->fontMetrics().height() + 4);
  // A column as wide as its header, whose unit goes to a second line, and
  // the values of its first rows.
  tabela_->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  tabela_->horizontalHeader()->setResizeContentsPrecision(50);
  tabela_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
  tabela_->setWordWrap(false);
  v->addWidget(tabela_, 1);

  auto* przyciski = new QHBoxLayout;
  csv_ = new QPushButton(TekstQ(TekstyVSD::ZapiszCsv));
  csv_->setObjectName(QStringLiteral("SBZapiszCsv"));
  csv_->setToolTip(TekstQ(TekstyVSD::ZapiszCsvPodpowiedz));
  csv_->setEnabled(false);
  connect(csv_, &QPushButton::clicked, this, [this] {
    ZapiszCsvZDialogiem(this, TekstQ(TekstyVSD::TytulZapisuCsv), nazwa_ ? nazwa_() : QString(),
                        [this](const QString& plik, QString& blad) { return ZapiszCsv(plik, blad); });
  });
  przyciski->addWidget(csv_);
  przyciski->addStretch(1);
  v->addLayout(przyciski);
}

void TTabelaWynikowVSD::Pokaz(std::vector<TWarstwaWynikowVSD> warstwy) {
  warstwy_ = warstwy;
  model_->Ustaw(std::move(warstwy));
  tabela_->resizeColumnsToContents();
  csv_->setEnabled(!warstwy_.empty());
}

bool TTabelaWynikowVSD::ZapiszCsv(const QString& plik, QString& blad) const {
  const QByteArray dane = QByteArray::fromStdString(CsvWynikowVSD(warstwy_));
  QSaveFile f(plik);
  if (!f.open(QIODevice::WriteOnly) || f.write(dane) != dane.size() || !f.commit()) {
    blad = QString::fromStdString(TekstZ(TekstyVSD::NieZapisano, {plik.toStdString(), f.errorString().toStdString()}));
    return false;
  }
  return true;
}

}  // namespace tervo::ui
