#pragma once
// "Zapisz CSV" of a table window: the window-modal save dialog
// ("SaveDialogCsv") with the suggested name, then the file written by
// `zapisz`, whose failure is shown with its message.
#include <QString>
#include <functional>

class QWidget;

namespace tervo::ui {

void ZapiszCsvZDialogiem(QWidget* okno, const QString& tytul, const QString& nazwa,
                         std::function<bool(const QString& plik, QString& blad)> zapisz);

}  // namespace tervo::ui
