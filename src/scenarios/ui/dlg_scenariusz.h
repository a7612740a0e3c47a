#pragma once
// TDlgScenariusz: the scenario dialog. In open mode it lists the official
// municipality scenarios of "SCE\PL\" under one root node beside a fixed
// description of the program, and opens the chosen one into a new map
// window; it also deletes a scenario's emission table and file.
#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tervo {
struct TRecSce;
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
  // Opens the selected scenario; the new window, or nullptr.
  QWidget* OpenClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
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

  // The Yes/No warning of the delete command (replaceable for tests).
  static std::function<bool(const QString& tekst, QWidget* rodzic)>& Pytanie();

  // The root node's text.
  static const QString TekstKorzenia;

  QTreeWidget* TreeView1() const { return treeView1_; }
  QPlainTextEdit* MemoOpis() const { return memoOpis_; }
  QToolButton* SpeedButton1() const { return speedButton1_; }
  QCheckBox* CheckBoxWczytajLegende() const { return checkBoxWczytajLegende_; }

protected:
  void showEvent(QShowEvent* e) override;

private:
  QString zaznaczonyTekst() const;

  int tryb_ = 0;
  QWidget* ostatnie_ = nullptr;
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
