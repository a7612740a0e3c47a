#pragma once
// Qt's own texts in Polish: the standard dialogs (files, colours, message
// box buttons) take them from Qt's translation qtbase_pl (Debian package
// qt6-translations-l10n).

namespace tervo::ui {

// Loads qtbase_pl into the application once; false when the translation is
// not installed (the standard dialogs then stay in English). Needs the
// application object.
bool WczytajTlumaczeniaQt();

}  // namespace tervo::ui
