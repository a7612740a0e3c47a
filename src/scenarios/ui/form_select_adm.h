#pragma once
// TFormSelectAdm: the emission editor "Baza emisji" of a municipality
// scenario. The list of municipalities with their check boxes ("Oblicz"),
// the filters, the three counts and nine sums, and the boxes that edit the
// selected municipality's SO2, NOx and NH3; "Zatwierdź" recalculates the map
// window. The state is the Qt-free TEdytorEmisji on the window's array; this
// file, long as it is, only builds the widgets and reflects that state.
#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>

#include "scenarios/edytor_emisji.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace tervo::ui {

class TFormSelectAdm : public QDialog {
  Q_OBJECT
public:
  explicit TFormSelectAdm(QWidget* rodzic = nullptr);

  // Builds the emitter list from the reference tables (once, after the
  // municipality table has been read at start-up).
  void Init();
  // Fills the list from a map window's municipality emissions and shows
  // the editor modally. `okno` is the map window (the editor lets go of it
  // when it closes); `zatwierdz` recalculates and repaints that window.
  void PokazSelectAdm(QObject& okno, TTabOfEmisGmin& emisje, std::function<void()> zatwierdz);
  // The same without the modal loop (for a caller that runs its own).
  void Otworz(QObject& okno, TTabOfEmisGmin& emisje, std::function<void()> zatwierdz);

  // Handlers, as the controls call them.
  void SpeedButton1Click();  // "&Zatwierdź"
  void SpeedButton5Click();  // "Za&twierdź i zamknij okienko"
  void SpeedButton2Click();  // "Z&amknij"
  void sbSelectAllClick();
  void sbSelectNoneClick();
  void sbSelectInvertClick();
  void PokazListeEmitorow();

  const TEdytorEmisji& Edytor() const { return edytor_; }
  QTableWidget* ListViewAdm() const { return listViewAdm_; }
  QLineEdit* Edit(int n) const { return edity_[size_t(n - 1)]; }
  QComboBox* ComboBoxGridEmis() const { return comboBoxGridEmis_; }
  QLabel* Etykieta(const char* nazwa) const;
  // The message of the last refused value ("" when none).
  QString Blad() const;

protected:
  void done(int r) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void WypelnijListe();
  void PokazLiczby();
  void ZaznaczeniaWierszy();
  void ListViewAdmSelectItem();
  void EditChange(int n, const QString& tekst);
  void Zatwierdz();
  void FormClose();

  TEdytorEmisji edytor_;
  QPointer<QObject> okno_;
  std::function<void()> zatwierdz_;
  QTableWidget* listViewAdm_ = nullptr;
  QCheckBox* checkBoxTylkoEmisja_ = nullptr;
  QCheckBox* checkBoxZawszeResztaPL_ = nullptr;
  QComboBox* comboBoxGridEmis_ = nullptr;
  std::array<QLineEdit*, 3> edity_{};
  QLabel* labelBlad_ = nullptr;
  std::array<QToolButton*, 3> przyciskiWyboru_{};
  std::array<QPushButton*, 2> przyciskiZatwierdzenia_{};  // "&Zatwierdź", "Za&twierdź i zamknij okienko"
  bool wypelnianie_ = false;  // the widgets are being filled from the state
};

}  // namespace tervo::ui
