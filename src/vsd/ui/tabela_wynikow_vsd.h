#pragma once
// The results page of the VSD window: one row per layer and year of the
// last run (layer, year, the 13 results, N immobilised and leached) under
// column headers, numbers with the window's decimal comma, and "Zapisz CSV".
#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <vector>

#include "vsd/wyniki_vsd.h"

class QPushButton;
class QTableView;

namespace tervo::ui {

class TModelWynikowVSD : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;
  void Ustaw(std::vector<TWarstwaWynikowVSD> warstwy);
  int rowCount(const QModelIndex& rodzic = {}) const override;
  int columnCount(const QModelIndex& rodzic = {}) const override;
  QVariant data(const QModelIndex& i, int rola) const override;
  QVariant headerData(int kolumna, Qt::Orientation o, int rola) const override;

private:
  std::vector<TWarstwaWynikowVSD> warstwy_;
  std::vector<std::size_t> poczatki_;  // first row of each layer
  int wiersze_ = 0;
};

class TTabelaWynikowVSD : public QWidget {
  Q_OBJECT
public:
  // `nazwa` gives the suggested file name of the CSV file.
  TTabelaWynikowVSD(std::function<QString()> nazwa, QWidget* rodzic = nullptr);

  // The layers of the last run; the rows they point to stay with the window.
  void Pokaz(std::vector<TWarstwaWynikowVSD> warstwy);
  // Writes the table as CSV (temporary file, then rename); false with a
  // message naming the file.
  bool ZapiszCsv(const QString& plik, QString& blad) const;

  QTableView* Tabela() const { return tabela_; }
  QPushButton* PrzyciskCsv() const { return csv_; }

private:
  std::function<QString()> nazwa_;
  std::vector<TWarstwaWynikowVSD> warstwy_;
  TModelWynikowVSD* model_ = nullptr;
  QTableView* tabela_ = nullptr;
  QPushButton* csv_ = nullptr;
};

}  // namespace tervo::ui
