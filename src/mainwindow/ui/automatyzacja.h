#pragma once
// The command-line road through the program: "--open NAME" opens a scenario
// after start-up exactly as the scenario dialog does when it is chosen and
// confirmed there; "--screenshot FILE" (with --open) then waits until every
// panel of the new map window has been painted, saves the screen capture of
// the main window to FILE (format by extension) and ends the program.
#include <QImage>
#include <QString>

namespace tervo::ui {

class TForm1;
class TDlgScenariusz;

struct TOpcjeAutomatyzacji {
  QString otworz;  // scenario name; empty: nothing to open
  QString zrzut;   // picture file; empty: keep running
};

// Call before the main window is shown. With a picture file the messages go
// to the error output instead of message boxes, and the program ends with 0
// once the picture is saved, or prints the reason and ends with 1.
void ZaplanujAutomatyzacje(TForm1& form1, TDlgScenariusz& dialog, const TOpcjeAutomatyzacji& opcje);

// Saves a picture in the format of the file's extension; the reason of a
// failure in `blad`.
bool ZapiszObraz(const QImage& obraz, const QString& plik, QString& blad);

}  // namespace tervo::ui
