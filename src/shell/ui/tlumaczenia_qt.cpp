#include "shell/ui/tlumaczenia_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tervo::ui {

bool WczytajTlumaczeniaQt(Jezyk jezyk) {
  static QTranslator* tlumacz = nullptr;
  static bool zainstalowany = false;
  if (QCoreApplication::instance() == nullptr) return false;
  if (jezyk == Jezyk::Angielski) {
    if (zainstalowany) QCoreApplication::removeTranslator(tlumacz);
    zainstalowany = false;
    return true;
  }
  if (tlumacz == nullptr) {
    // The language is the program's, whatever the user's locale says.
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      delete t;
      return false;
    }
    tlumacz = t;
  }
  if (!zainstalowany) zainstalowany = QCoreApplication::installTranslator(tlumacz);
  return true;
}

}  // namespace tervo::ui
