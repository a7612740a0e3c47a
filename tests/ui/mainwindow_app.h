#pragma once
// One QApplication for the whole test program, made on first use (any test
// file of this folder may call it).
#include <QApplication>

namespace tervo::test {

inline QApplication* ZapewnijQApplication() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
  static int argc = 1;
  static char nazwa[] = "test_ui";
  static char* argv[] = {nazwa, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return app;
}

}  // namespace tervo::test
