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
#include <map>
#include <vector>

#include "scenarios/edytor_emisji.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace tervo::ui {

class TGrupaEdycjiZbiorczej;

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

  // "Zastosuj" and "Cofnij" of the bulk edit.
  void ZastosujZbiorczo();
  void CofnijZbiorczo();
  // A header click: the list sorted by that column (again: reversed).
  void SortujKolumne(int kolumna);
  // The value box n (1 SO2, 2 NOx, 3 NH3) taken: Enter, or the focus leaving.
  void EditFinished(int n);

  const TEdytorEmisji& Edytor() const { return edytor_; }
  TGrupaEdycjiZbiorczej* GrupaZbiorcza() const { return grupa_; }
  QComboBox* ComboBoxWojewodztwo() const { return comboWoj_; }
  QComboBox* ComboBoxPowiat() const { return comboPowiat_; }
  QLineEdit* EditNazwa() const { return editNazwa_; }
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
  void PokazWartosciWierszy();
  void FiltryZWidzetow();
  void WidzetyZFiltrow();
  void WypelnijPowiaty();
  void PokazLiczby();
  void ZaznaczeniaWierszy();
  void ListViewAdmSelectItem();
  void EditChange(int n, const QString& tekst);
  void Zatwierdz();
  void FormClose();

  TEdytorEmisji edytor_;
  QPointer<QObject> okno_;
  // The filters and order of each map window's list, kept while the window
  // lives, so another window's editor starts from its own.
  std::map<const QObject*, TFiltryEdytora> filtryOkien_;
  std::vector<std::string> nazwyWojewodztw_, nazwyPowiatow_;  // element ID
  std::function<void()> zatwierdz_;
  QTableWidget* listViewAdm_ = nullptr;
  QCheckBox* checkBoxTylkoEmisja_ = nullptr;
  QCheckBox* checkBoxZawszeResztaPL_ = nullptr;
  QComboBox* comboBoxGridEmis_ = nullptr;
  QComboBox* comboWoj_ = nullptr;
  QComboBox* comboPowiat_ = nullptr;
  QLineEdit* editNazwa_ = nullptr;
  TGrupaEdycjiZbiorczej* grupa_ = nullptr;
  std::array<QLineEdit*, 3> edity_{};
  QLabel* labelBlad_ = nullptr;
  std::array<QToolButton*, 3> przyciskiWyboru_{};
  std::array<QPushButton*, 2> przyciskiZatwierdzenia_{};  // "&Zatwierdź", "Za&twierdź i zamknij okienko"
  bool wypelnianie_ = false;  // the widgets are being filled from the state
};

}  // namespace tervo::ui
