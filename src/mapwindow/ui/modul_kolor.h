#pragma once
// TModKolor: the legend editor ("Modyfikacja legendy"), a modal dialog on a
// working copy of one map's legend: two titles, the range count, the bound
// and label of every range, the colours through the colour dialog and the
// out-of-range colour. Created once by the program and reused.
#include <QColor>
#include <cstdint>
#include <QDialog>
#include <functional>
#include <optional>

#include "maps/modkolor.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class QPushButton;

namespace tervo::ui {

class TModKolor : public QDialog {
  Q_OBJECT
public:
  explicit TModKolor(QWidget* rodzic = nullptr);

  // PokazOkno: edits `legenda` in the dialog. "OK" takes everything over;
  // "Anuluj" keeps only the range colours chosen meanwhile (each is stored at
  // once). True when the legend changed.
  bool PokazOkno(TModKolorVar& legenda);

  // The colour dialog (replaceable, for tests): the chosen colour, or
  // nullopt when cancelled.
  static std::function<std::optional<QColor>(const QColor& poczatkowy, QWidget* rodzic)>& WybierzKolor();

  // Controls, for the program's texts and for tests.
  QLineEdit* EditTytul1() const { return editTytul1_; }
  QLineEdit* EditTytul2() const { return editTytul2_; }
  QLineEdit* Edit5() const { return edit5_; }
  QToolButton* SpeedButton3() const { return speedButton3_; }
  QTableWidget* StringGrid1() const { return grid_; }
  QToolButton* Shape1() const { return shape1_; }
  QPushButton* BitBtn1() const { return ok_; }
  QPushButton* BitBtn2() const { return anuluj_; }
  const TModKolorVar& Kopia() const { return kopia_; }

  // Handlers.
  void StringGrid1Click(int wiersz, int kolumna);
  void Shape1MouseDown();
  // Edit5Exit, SpeedButton3Click: the grid gets the rows of the count typed;
  // a count that is not 0..250 is refused with a message. False then.
  bool UstawLiczbeWierszy();
  // "+" and "-": one range more or less.
  void ZmienLiczbe(int o);
  void BitBtn1Click();

protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  void WypelnijSiatke();
  void UstawWiersze(int n);
  void PokazKolorPozaZakresem();

  TModKolorVar kopia_;
  // The out-of-range colour as a legend holds it (-2 "no colour" included),
  // changed only by the colour dialog.
  int32_t kolorPozaZakresem_ = 0;
  QLineEdit* editTytul1_ = nullptr;
  QLineEdit* editTytul2_ = nullptr;
  QLineEdit* edit5_ = nullptr;
  QToolButton* speedButton3_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QToolButton* shape1_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* anuluj_ = nullptr;
};

}  // namespace tervo::ui
