#pragma once
// TDlgCalcDB "Przeliczanie wartosci": one field of the browser's table set
// from its value and a number by one of seven operators, with a progress bar.
#include <QDialog>
#include <functional>

#include "dbtools/przelicz_pole.h"

class QComboBox;
class QLineEdit;
class QProgressBar;

namespace tervo::ui {

class TDlgCalcDB : public QDialog {
  Q_OBJECT
public:
  explicit TDlgCalcDB(QWidget* rodzic = nullptr);

  QComboBox* ComboBox1() const { return comboBox1_; }  // the field (column titles)
  QComboBox* ComboBox2() const { return comboBox2_; }  // the operator
  QLineEdit* Edit1() const { return edit1_; }
  QProgressBar* ProgressBar1() const { return progressBar1_; }
  TOperatorPola Operator() const;

  // Runs the recalculation on OK (set by the browser); it drives the
  // progress bar. The dialog closes afterwards, also after a failure.
  std::function<void(TDlgCalcDB&)> Przelicz;
  // BitBtn1Click.
  void BitBtn1Click();

protected:
  void showEvent(QShowEvent* e) override;

private:
  QComboBox* comboBox1_;
  QComboBox* comboBox2_;
  QLineEdit* edit1_;
  QProgressBar* progressBar1_;
};

}  // namespace tervo::ui
