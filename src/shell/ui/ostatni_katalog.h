#pragma once
// Where the save dialogs start: the folder of the file saved last in this
// run (the program's folder before the first), with a name proposed there.
#include <QString>

namespace tervo::ui {

// `nazwa` (a file name without folder) in the folder of the last file saved.
QString ProponowanyPlik(const QString& nazwa);
// A file was saved: the next dialog starts in its folder.
void ZapamietajKatalogPliku(const QString& plik);

}  // namespace tervo::ui
