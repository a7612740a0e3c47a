#pragma once
// TFormParametry: "Parametry do wyliczenia ładunków krytycznych": the
// tree-species table, KGIBB and the switch that makes the critical loads
// use them. It edits the program's parameter table; OK recomputes the
// critical loads of the current map window when they are shown.
#include <QDialog>

#include "model/parametry_cl.h"

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace tervo::ui {

class TFormParametry : public QDialog {
  Q_OBJECT
public:
  explicit TFormParametry(QWidget* rodzic = nullptr);

  // Headings and defaults into the program's table and onto the dialog.
  void WypelnijParametry();
  void BitBtn1Click();  // OK
  void BitBtn2Click();  // defaults
  void BitBtn3Click();  // cancel
  void CheckBoxBC_ALClick();

  QTableWidget* StringGrid1() const { return stringGrid1_; }
  QLineEdit* EditKGIBB() const { return editKGIBB_; }
  QCheckBox* CheckBoxBC_AL() const { return checkBoxBC_AL_; }

protected:
  void showEvent(QShowEvent* e) override;

private:
  void pokaz(const TParametryCL& p);
  TParametryCL czytaj() const;
  TParametryCL zapamietane_;
  QTableWidget* stringGrid1_ = nullptr;
  QLineEdit* editKGIBB_ = nullptr;
  QCheckBox* checkBoxBC_AL_ = nullptr;
};

}  // namespace tervo::ui
