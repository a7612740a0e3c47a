#pragma once
// The program's font at a pixel size: Liberation Sans, where the system
// names "System", "Arial" and "Arial CE".
#include <QFont>

namespace tervo::ui {

inline QFont Czcionka(int px, bool pogrubiona = false, bool kursywa = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(px);
  f.setBold(pogrubiona);
  f.setItalic(kursywa);
  return f;
}

}  // namespace tervo::ui
