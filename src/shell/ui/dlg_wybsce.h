#pragma once
// TDlgWybSce: the description of a map window's scenario (name, date,
// author, description), read-only, closed by "OK".
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tervo::ui {

class TDlgWybSce : public QDialog {
  Q_OBJECT
public:
  explicit TDlgWybSce(QWidget* parent = nullptr);

  // Fills the four fields (the map window's information button).
  void Wypelnij(const QString& nazwa, const QString& data, const QString& autor, const QString& opis);
  // Fills the fields and shows the window modally.
  void Pokaz(const QString& nazwa, const QString& data, const QString& autor, const QString& opis);

  QLineEdit* NazwaSce() const { return nazwaSce_; }
  QLabel* LabelData() const { return labelData_; }
  QLineEdit* Edit2() const { return edit2_; }
  QPlainTextEdit* Memo1() const { return memo1_; }

protected:
  void showEvent(QShowEvent* e) override;

private:
  QLineEdit* nazwaSce_;
  QLabel* labelData_;
  QLineEdit* edit2_;
  QPlainTextEdit* memo1_;
};

}  // namespace tervo::ui
