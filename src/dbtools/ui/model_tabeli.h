#pragma once
// DBGrid1's model: the records of the browser's table that pass its filter,
// read on demand (nothing is copied), one column per field, titled as the
// working table of the map says; editable where the browser allows it.
#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

namespace tervo {
class TTabelaPrzegladarki;
}

namespace tervo::ui {

class TModelTabeli : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TModelTabeli(TTabelaPrzegladarki& tabela, QObject* rodzic = nullptr);

  int rowCount(const QModelIndex& rodzic = {}) const override;
  int columnCount(const QModelIndex& rodzic = {}) const override;
  QVariant data(const QModelIndex& i, int rola) const override;
  bool setData(const QModelIndex& i, const QVariant& v, int rola) override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;
  QVariant headerData(int sekcja, Qt::Orientation o, int rola) const override;

  // The table was opened, filtered or recalculated: everything is read anew.
  void Odswiez();
  void UstawTytuly(const QStringList& tytuly);
  const QStringList& Tytuly() const { return tytuly_; }
  // The selected column (KolumnaBazy): its title navy with a yellow font.
  void UstawWybranaKolumne(int k);
  // Whether field `pole` of record `rekord` may be edited.
  std::function<bool(int rekord, int pole)> Edytowalne;
  // A value the field cannot hold: the message.
  std::function<void(const QString& tekst)> Blad;

private:
  TTabelaPrzegladarki& tabela_;
  QStringList tytuly_;
  int wybrana_ = -1;
};

}  // namespace tervo::ui
