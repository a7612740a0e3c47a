#pragma once
// Puts the map windows and their dialogs into the main window: the factory
// of TQuadro, the scenario dialog behind "Otwórz", the statistics window
// and the critical-load parameter dialog.
namespace tervo::ui {

class TForm1;
class TDlgScenariusz;
class TFormStat;
class TFormParametry;

struct TOknaProgramu {
  TDlgScenariusz* DlgScenariusz = nullptr;
  TFormStat* FormStat = nullptr;
  TFormParametry* FormParametry = nullptr;
};

// Creates the dialogs once (owned by the main window) and sets the main
// window's operations; returns the dialogs.
TOknaProgramu InstalujOknaMap(TForm1& form1);

}  // namespace tervo::ui
