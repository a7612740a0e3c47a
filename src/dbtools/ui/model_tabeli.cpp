#include "dbtools/ui/model_tabeli.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <exception>

#include "dbtools/tabela_przegladarki.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "shell/ui/liczby_okna.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

TModelTabeli::TModelTabeli(TTabelaPrzegladarki& tabela, QObject* rodzic) : QAbstractTableModel(rodzic), tabela_(tabela) {}

int TModelTabeli::rowCount(const QModelIndex& rodzic) const {
  return rodzic.isValid() || !tabela_.Otwarta() ? 0 : int(tabela_.Rekordy().size());
}

int TModelTabeli::columnCount(const QModelIndex& rodzic) const {
  return rodzic.isValid() || !tabela_.Otwarta() ? 0 : tabela_.Tabela().fieldCount();
}

QVariant TModelTabeli::data(const QModelIndex& i, int rola) const {
  if (!i.isValid() || !tabela_.Otwarta() || size_t(i.row()) >= tabela_.Rekordy().size()) return {};
  const int rekord = tabela_.Rekordy()[size_t(i.row())];
  if (rola == Qt::DisplayRole || rola == Qt::EditRole) {
    const FieldDef& f = tabela_.Tabela().fields()[size_t(i.column())];
    if (f.type == FieldType::Character || tabela_.Tabela().isNull(rekord, i.column()))
      return QString::fromStdString(tabela_.Tabela().readString(rekord, i.column()));
    // A number with no more decimals than its field holds, and none it does
    // not need ("8200", not "8200.00000000"), with the window's comma.
    std::string t = FormatC("%." + std::to_string(f.decimals) + "f", tabela_.Tabela().readDouble(rekord, i.column()));
    if (t.find('.') != std::string::npos) {
      while (t.back() == '0') t.pop_back();
      if (t.back() == '.') t.pop_back();
    }
    if (t == "-0") t = "0";
    return TekstLiczbyWOknie(t);
  }
  if (rola == Qt::TextAlignmentRole)
    return tabela_.Tabela().fields()[size_t(i.column())].type == FieldType::Character
               ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
               : QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

bool TModelTabeli::setData(const QModelIndex& i, const QVariant& v, int rola) {
  if (rola != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable)) return false;
  const int rekord = tabela_.Rekordy()[size_t(i.row())];
  const FieldDef& f = tabela_.Tabela().fields()[size_t(i.column())];
  try {
    if (f.type != FieldType::Character && !v.toString().trimmed().isEmpty()) {
      // A typed number: a comma or a point.
      const auto x = LiczbaZOkna(v.toString());
      if (!x)
        throw tervo::Blad(TekstQ(852, "Pole „%1”: „%2” nie jest liczbą (część dziesiętną oddziela przecinek lub kropka).")
                              .arg(QString::fromStdString(f.name), v.toString())
                              .toStdString());
      tabela_.Tabela().writeDouble(rekord, i.column(), *x);
    } else {
      tabela_.Tabela().writeString(rekord, i.column(), v.toString().toStdString());
    }
  } catch (const std::exception& e) {
    if (Blad) Blad(QString::fromUtf8(e.what()));
    return false;
  }
  emit dataChanged(i, i);
  return true;
}

Qt::ItemFlags TModelTabeli::flags(const QModelIndex& i) const {
  if (!i.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (tabela_.Otwarta() && tabela_.Edytowalna() && Edytowalne &&
      Edytowalne(tabela_.Rekordy()[size_t(i.row())], i.column()))
    f |= Qt::ItemIsEditable;
  return f;
}

QVariant TModelTabeli::headerData(int sekcja, Qt::Orientation o, int rola) const {
  if (o == Qt::Vertical) {
    if (rola == Qt::DisplayRole && tabela_.Otwarta() && size_t(sekcja) < tabela_.Rekordy().size())
      return tabela_.Rekordy()[size_t(sekcja)];
    return {};
  }
  switch (rola) {
    case Qt::DisplayRole:
      return sekcja < tytuly_.size() ? tytuly_[sekcja] : QVariant();
    case Qt::FontRole: {
      QFont f;
      f.setBold(true);
      return f;
    }
    case Qt::BackgroundRole:
      return sekcja == wybrana_ ? QVariant(QBrush(QColor(0, 0, 128))) : QVariant();
    case Qt::ForegroundRole:
      return sekcja == wybrana_ ? QVariant(QBrush(Qt::yellow)) : QVariant();
    default:
      return {};
  }
}

void TModelTabeli::Odswiez() {
  beginResetModel();
  endResetModel();
}

void TModelTabeli::UstawTytuly(const QStringList& tytuly) {
  tytuly_ = tytuly;
  if (!tytuly_.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(tytuly_.size()) - 1);
}

void TModelTabeli::UstawWybranaKolumne(int k) {
  const int poprzednia = wybrana_;
  wybrana_ = k;
  if (poprzednia >= 0) emit headerDataChanged(Qt::Horizontal, poprzednia, poprzednia);
  if (k >= 0) emit headerDataChanged(Qt::Horizontal, k, k);
}

}  // namespace tervo::ui
