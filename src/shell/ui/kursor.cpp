#include "shell/ui/kursor.h"

#include <QApplication>
#include <QCursor>

namespace tervo::ui {

namespace {
bool ustawiony = false;
Qt::CursorShape biezacy = Qt::ArrowCursor;
}  // namespace

void KursorEkranu(Qt::CursorShape ksztalt) {
  if (ksztalt == Qt::ArrowCursor) {
    if (ustawiony) QApplication::restoreOverrideCursor();
    ustawiony = false;
  } else if (!ustawiony) {
    QApplication::setOverrideCursor(QCursor(ksztalt));
    ustawiony = true;
  } else if (ksztalt != biezacy) {
    QApplication::changeOverrideCursor(QCursor(ksztalt));
  }
  biezacy = ksztalt;
}

Qt::CursorShape BiezacyKursorEkranu() { return biezacy; }

}  // namespace tervo::ui
