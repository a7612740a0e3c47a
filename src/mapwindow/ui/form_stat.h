#pragma once
// TFormStat: "Statystyka dla obszaru Polski". Page "Statystyka depozycji":
// the deposition of each emitter with its shares; page "Statystyka
// przekroczeń": the critical-load and exceedance totals. It shows what the
// current map window's document computed and stays on top of the others.
#include <QPointer>
#include <QWidget>

#include "shell/ui/tabela_okna.h"

class QCheckBox;
class QLabel;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace tervo::ui {

class TQuadro;

class TFormStat : public QWidget {
  Q_OBJECT
public:
  explicit TFormStat(QWidget* rodzic = nullptr);

  // SBStat of a map window: first page; the exceedance page only off the
  // 50 km grid; then the window, not modally.
  void Pokaz(TQuadro& okno);
  // Refills both pages from the window's document.
  void Wypelnij();

  // A click on "S" or "N": sorted by it, descending; again: ascending.
  void ListView1ColumnClick(int kolumna);
  void CheckBoxKrajEuropaClick();
  // The shown page as its rows (the list, or the captions and values of
  // the exceedance page), for "Kopiuj tabelę" and the spreadsheet CSV.
  TWierszeTabeli WierszeStrony() const;
  // "Zapisz CSV ...": the page as the batch's file or as a spreadsheet.
  void ZapiszCsvClick();

  QTreeWidget* ListView1() const { return listView1_; }
  QTabWidget* PageControl1() const { return pageControl1_; }
  QLabel* Etykieta(const char* nazwa) const;
  // The map window whose figures are shown.
  TQuadro* Okno() const { return okno(); }

private:
  void PoszerzDoKolumn();
  TQuadro* okno() const;
  QPointer<TQuadro> okno_;
  QTabWidget* pageControl1_ = nullptr;
  QTreeWidget* listView1_ = nullptr;
  QCheckBox* checkBoxKrajEuropa_ = nullptr;
};

}  // namespace tervo::ui
