#pragma once
// The windows that plug into the main window and are reached from the map
// windows: the map windows with their dialogs (mapwindow/ui/instalacja.h)
// and the table browser in Panel4 (dbtools/ui/przegladarka_bazy.h), which
// sits above the map window and so is installed from here, and the
// results' exports of the map windows (mainwindow/ui/eksport_wynikow.h),
// which give each new map window its panel menu. The map import
// and export and the soil-model window are installed by the program beside
// these (src/app/main.cpp).
#include "mapwindow/ui/instalacja.h"

namespace tervo::ui {

class TForm1;
class TPrzegladarkaBazy;

struct TOknaProgramu : TDialogiOkienMap {
  TPrzegladarkaBazy* Przegladarka = nullptr;  // the table browser in Panel4
};

// Creates the windows once (owned by the main window) and sets the main
// window's operations; call it before the main window is first shown (the
// emission editor builds its emitter list when the reference tables are read).
TOknaProgramu InstalujOknaProgramu(TForm1& form1);

}  // namespace tervo::ui
