#pragma once
// The language the user chose, remembered between runs in a small settings
// file "jezyk.conf" of the user's configuration folder
// (QStandardPaths::AppConfigLocation) holding one line "lang=pl" or "lang=en".
// A missing, unreadable or damaged file means Polish.
#include <QString>

#include "shell/wybor_jezyka.h"

namespace tervo::ui {

// The settings file (needs the application name set).
QString PlikUstawienJezyka();
// The remembered language; Polish when nothing valid is remembered.
Jezyk ZapamietanyJezyk();
// Remembers the language, replacing the file atomically (an interrupted
// write leaves the old file). False with a message naming the file when it
// cannot be written.
bool ZapamietajJezyk(Jezyk jezyk, QString* blad = nullptr);

// The language of this run: --lang, else the remembered one. The main
// window loads its language file at start-up.
void UstawJezykProgramu(Jezyk jezyk);
Jezyk JezykProgramu();

}  // namespace tervo::ui
