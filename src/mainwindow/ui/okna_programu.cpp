#include "mainwindow/ui/okna_programu.h"

#include "dbtools/ui/przegladarka_bazy.h"
#include "mainwindow/ui/form1.h"
#include "mainwindow/ui/eksport_wynikow.h"

namespace tervo::ui {

TOknaProgramu InstalujOknaProgramu(TForm1& form1) {
  TOknaProgramu o;
  static_cast<TDialogiOkienMap&>(o) = InstalujOknaMap(form1);
  o.Przegladarka = InstalujPrzegladarke(form1);
  // After the map windows: it gives each new one its panels' export menu.
  InstalujEksportWynikow(form1);
  return o;
}

}  // namespace tervo::ui
