#pragma once
// TDlgScenariusz: the scenario dialog. It lists the scenarios of "SCE\PL\"
// under one root node (official ones in bold, damaged files marked). In open
// mode it shows a fixed description of the program and opens the chosen
// scenario into a new map window; it also deletes a scenario's emission
// table and file. In save mode it saves the current map window's scenario
// under the name, author and description given (Ctrl+J: the official mark).
// One dialog in one file, long as it is: both modes share its list and its
// boxes (the file and save rules are the Qt-free files of src/scenarios).
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

#include "scenarios/scenario_file.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tervo {
struct TZapisScenariusza;
}

namespace tervo::ui {

class TDlgScenariusz : public QDialog {
  Q_OBJECT
public:
  explicit TDlgScenariusz(QWidget* rodzic = nullptr);

  // Caption, mode and the mode's controls, then the dialog modally.
  void Pokaz(int tryb);
  int Tryb() const { return tryb_; }

  // FormShow: the dialog rebuilt from the scenario directory.
  void InitDlgSce();
  static QString AddNameOnly(const QString& nazwaPliku);
  void OdczytSce();
  void PokazParametry();
  void PokazWybrany();
  void PokazOpisProgramu();
  // Opens the selected scenario; the new window, or nullptr.
  QWidget* OpenClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  // Saves the current window's scenario; false when a check refused it, a
  // question was answered No or the save failed (the message was shown).
  bool SaveClick();
  // Ctrl+J in save mode: the official mark on or off.
  void ActionOficjalnyExecute();
  void sbUsunScenariuszClick();
  // Selects the scenario node of that name; false when it is not listed.
  bool WybierzScenariusz(const QString& nazwa);

  // The window created by the last confirmation (nullptr when none).
  QWidget* OstatnieOkno() const { return ostatnie_; }

  // The map window of a scenario, made by the program around the dialog (the
  // map windows install it): the numbered window of the scenario just read,
  // with the scenario opened in it and its first panel selected; nullptr when
  // no window was made (the reason has been shown). A scenario that cannot be
  // opened throws after its half-made window was closed. Unset, "Zatwierdź"
  // opens nothing.
  static std::function<QWidget*(const TRecSce& sce, bool wczytajLegende)>& OtworzOknoScenariusza();

  // The current map window's scenario record for save mode (nullopt when
  // no map window is open), and the save of that window's scenario (throws
  // Blad with the reason); both set by the map windows. Unset, save mode
  // saves nothing.
  static std::function<std::optional<TRecSce>()>& ScenariuszOknaDoZapisu();
  static std::function<void(const TZapisScenariusza& z)>& ZapiszScenariuszOkna();

  // The Yes/No questions of the dialog (replaceable for tests).
  static std::function<bool(const QString& tekst, QWidget* rodzic)>& Pytanie();

  // The root node's text.
  static const QString TekstKorzenia;

  QTreeWidget* TreeView1() const { return treeView1_; }
  QPlainTextEdit* MemoOpis() const { return memoOpis_; }
  QToolButton* SpeedButton1() const { return speedButton1_; }
  QCheckBox* CheckBoxWczytajLegende() const { return checkBoxWczytajLegende_; }
  QLineEdit* EditNazwaSce() const { return editNazwaSce_; }
  QLineEdit* EditAutor() const { return editAutor_; }
  QLabel* LabelOficjalnyEMEP() const { return labelOficjalnyEMEP_; }
  QLabel* LabelOficjalnyADM() const { return labelOficjalnyADM_; }

protected:
  void showEvent(QShowEvent* e) override;

private:
  QString zaznaczonyTekst() const;
  void PokazOficjalny();

  int tryb_ = 0;
  QWidget* ostatnie_ = nullptr;
  // The scenario of the window a save-mode showing saves (its kind, name,
  // author and description).
  std::optional<TRecSce> sceZapisu_;
  QLabel* labelOficjalnyEMEP_ = nullptr;
  QLabel* labelOficjalnyADM_ = nullptr;
  QTreeWidget* treeView1_ = nullptr;
  QLineEdit* editNazwaSce_ = nullptr;
  QLabel* label4_ = nullptr;
  QPlainTextEdit* memoOpis_ = nullptr;
  QLineEdit* editAutor_ = nullptr;
  QCheckBox* checkBoxWczytajLegende_ = nullptr;
  QToolButton* speedButton1_ = nullptr;
  QToolButton* speedButton2_ = nullptr;
  QToolButton* sbUsunScenariusz_ = nullptr;
};

}  // namespace tervo::ui
