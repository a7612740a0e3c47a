#pragma once
// Puts the map windows and their dialogs into the main window: the factory
// of TQuadro, the scenario dialog behind "Otwórz", the statistics window,
// the critical-load parameter dialog, the emission editor and the
// comparison window.
namespace tervo::ui {

class TGlowneOkno;
class TDlgScenariusz;
class TFormStat;
class TFormStatAdm;
class TFormParametry;
class TFormSelectAdm;
class TFormPorownanie;
class TModKolor;

struct TDialogiOkienMap {
  TDlgScenariusz* DlgScenariusz = nullptr;
  TFormStat* FormStat = nullptr;
  TFormStatAdm* FormStatAdm = nullptr;
  TFormParametry* FormParametry = nullptr;
  TFormSelectAdm* FormSelectAdm = nullptr;
  TModKolor* ModKolor = nullptr;  // the legend editor
  TFormPorownanie* FormPorownanie = nullptr;  // "Porównanie scenariuszy"
};

// Creates the dialogs once (owned by the main window) and sets the main
// window's operations; returns the dialogs. Call it before the main window
// is first shown: the emission editor builds its emitter list when the
// reference tables are read.
TDialogiOkienMap InstalujOknaMap(TGlowneOkno& glowne);

}  // namespace tervo::ui
