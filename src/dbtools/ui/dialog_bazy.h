#pragma once
// What the filter and recalculation dialogs of the browser share: a small
// tool window that stays on top, with an OK (BitBtn1) and a Cancel (BitBtn2)
// button.
#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace tervo::ui {

void UstawDialogBazy(QDialog& d, const char* nazwa, const QString& tytul);
// The button row: stretch, OK (default), Cancel (rejects). The caller
// connects OK.
QHBoxLayout* PrzyciskiDialogu(QDialog& d, QPushButton*& ok);

}  // namespace tervo::ui
