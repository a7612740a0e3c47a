#pragma once
// TDlgSearchDB "Filtrowanie bazy": one or two conditions on one field of the
// browser's table, joined by "I" or "LUB".
#include <QDialog>

#include "dbtools/filtr_bazy.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QPushButton;

namespace tervo::ui {

class TDlgSearchDB : public QDialog {
  Q_OBJECT
public:
  explicit TDlgSearchDB(QWidget* rodzic = nullptr);

  QComboBox* ComboBox1() const { return comboBox1_; }  // the field (column titles)
  QComboBox* ComboBox2() const { return comboBox2_; }
  QComboBox* ComboBox3() const { return comboBox3_; }
  QLineEdit* Edit2() const { return edit2_; }
  QLineEdit* Edit3() const { return edit3_; }
  QRadioButton* RadioButton2() const { return radioButton2_; }  // "LUB"

  // The conditions as chosen.
  TWarunekFiltru Warunek1() const;
  TWarunekFiltru Warunek2() const;
  bool Lub() const;
  // WylaczFiltr ("&Wyłącz filtr"): both operator boxes to no condition, OK.
  void WylaczFiltr();

protected:
  void showEvent(QShowEvent* e) override;

private:
  QComboBox* comboBox1_;
  QComboBox* comboBox2_;
  QComboBox* comboBox3_;
  QLineEdit* edit2_;
  QLineEdit* edit3_;
  QRadioButton* radioButton1_;
  QRadioButton* radioButton2_;
};

// The operator items of the filter dialog (item 0 empty: no condition).
extern const char* const OperatoryFiltru[7];

}  // namespace tervo::ui
