#pragma once
// Puts the numbered texts on the controls of a window: walks the rows of a
// text-setting procedure (shell/teksty_okien.h) and sets each row's property
// on the object of that name (label, button, check box, group box, tab page,
// menu or action, combo box item, list or table column header, the window).
#include <QStringList>
#include <functional>
#include <string_view>

#include "shell/teksty_okien.h"

class QObject;
class QWidget;

namespace tervo::ui {

// Finds the window of a row whose `okno` names another window
// ("TFormStat", "TFormSelectAdm"); nullptr skips those rows.
using TInneOkna = std::function<QWidget*(std::string_view klasa)>;

// Applies the rows of the procedure; returns "window/control" of the rows
// whose object was not found or does not take that property (a window
// under construction simply lacks them; a finished window has none).
QStringList UstawTeksty(TProceduraTekstow procedura, QWidget* okno, const TInneOkna& inneOkna = {});

// Interface text n as a QString; the second form gives the design text
// (UTF-8) when the language file has none.
QString TekstQ(int n);
QString TekstQ(int n, const char* domyslny);

// Applies one text to one object by the row's property.
bool UstawTekstObiektu(QObject* obiekt, const TWpisTekstu& wpis, const QString& tekst);

// The eight procedures. TekstyQuadro acts on the map window and on the
// statistics window and emission editor named by inneOkna.
QStringList TekstyForm1(QWidget* form1);
QStringList TekstyLogo(QWidget* dlgLogo);
QStringList TekstyWybSce(QWidget* dlgWybSce);
QStringList TekstyQuadro(QWidget* quadro, const TInneOkna& inneOkna);
QStringList TekstyScenariusz(QWidget* dlgScenariusz);
QStringList TekstySearchDB(QWidget* dlgSearchDB);
QStringList TekstyModKolor(QWidget* modKolor);
QStringList TekstyCalcDB(QWidget* dlgCalcDB);

}  // namespace tervo::ui
