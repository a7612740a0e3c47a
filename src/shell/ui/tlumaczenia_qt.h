#pragma once
// Qt's own texts (the standard dialogs: files, colours, message box buttons)
// follow the program's language: in Polish they come from Qt's translation
// qtbase_pl (Debian package qt6-translations-l10n); English is built into Qt.

#include "shell/wybor_jezyka.h"

namespace tervo::ui {

// Installs qtbase_pl for Polish, removes it for English. False when the
// Polish translation is not installed (the standard dialogs then stay in
// English). Needs the application object.
bool WczytajTlumaczeniaQt(Jezyk jezyk = Jezyk::Polski);

}  // namespace tervo::ui
