#pragma once
// Small pieces the parts of a map window build their widgets with.
#include <QString>

class QLabel;
class QWidget;

namespace tervo::ui {

// A plain widget named `nazwa`: a panel of the window's design.
QWidget* NowyPanel(const char* nazwa, QWidget* rodzic);
// A captioned panel: the caption sits in a label named <panel>_napis.
QLabel* NapisPanelu(QWidget* p, const QString& napis);

}  // namespace tervo::ui
