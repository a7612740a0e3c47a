#pragma once
// "Zapisz CSV" of a table window: the window-modal save dialog
// ("SaveDialogCsv") with the suggested name, then the file written by
// `zapisz`, whose failure is shown with its message. `filtr` is the
// dialog's file filter (empty: the CSV files).
#include <QString>
#include <functional>

class QWidget;

namespace tervo::ui {

void ZapiszCsvZDialogiem(QWidget* okno, const QString& tytul, const QString& nazwa,
                         std::function<bool(const QString& plik, QString& blad)> zapisz, const QString& filtr = {});

}  // namespace tervo::ui
