#pragma once
// "Zmiana zbiorcza" of the emission editor: a factor (or a percentage
// change) for SO2, NOx and NH3 and the municipalities it applies to, with
// "Zastosuj" and "Cofnij". The group only reads the boxes; the editor
// applies the change.
#include <QGroupBox>
#include <array>
#include <optional>

#include "scenarios/edytor_emisji.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tervo::ui {

class TGrupaEdycjiZbiorczej : public QGroupBox {
  Q_OBJECT
public:
  explicit TGrupaEdycjiZbiorczej(QWidget* rodzic);

  // The factors the boxes give (a percentage turned into its factor; an
  // empty box is 1). A box that is no number or gives a negative factor is
  // refused with a message naming it (then nullopt).
  std::optional<std::array<double, 3>> Czynniki() const;
  ZakresEdycji Zakres() const;
  void UstawZakres(ZakresEdycji z);
  // Percentages instead of factors.
  void UstawProcenty(bool procenty);
  QLineEdit* Pole(int substancja) const { return pola_[size_t(substancja)]; }
  QPushButton* Zastosuj() const { return zastosuj_; }
  QPushButton* Cofnij() const { return cofnij_; }

private:
  std::array<QLineEdit*, 3> pola_{};
  QRadioButton* mnoznik_ = nullptr;
  QRadioButton* procent_ = nullptr;
  QComboBox* zakres_ = nullptr;
  QPushButton* zastosuj_ = nullptr;
  QPushButton* cofnij_ = nullptr;
};

}  // namespace tervo::ui
