#include "shell/ui/tlumaczenia_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tervo::ui {

bool WczytajTlumaczeniaQt() {
  static QTranslator* tlumacz = nullptr;
  if (tlumacz != nullptr) return true;
  if (QCoreApplication::instance() == nullptr) return false;
  auto* t = new QTranslator(QCoreApplication::instance());
  // The language is fixed: the program's interface is Polish whatever the
  // user's locale says.
  if (!t->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  tlumacz = t;
  return true;
}

}  // namespace tervo::ui
