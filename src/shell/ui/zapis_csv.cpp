#include "shell/ui/zapis_csv.h"

#include <QFileDialog>

#include "shell/ui/komunikaty.h"

namespace tervo::ui {

void ZapiszCsvZDialogiem(QWidget* okno, const QString& tytul, const QString& nazwa,
                         std::function<bool(const QString& plik, QString& blad)> zapisz, const QString& filtr) {
  auto* dlg = new QFileDialog(okno, tytul, nazwa, filtr.isEmpty() ? QStringLiteral("Pliki CSV (*.csv)") : filtr);
  dlg->setObjectName(QStringLiteral("SaveDialogCsv"));
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  dlg->setAcceptMode(QFileDialog::AcceptSave);
  dlg->setDefaultSuffix(QStringLiteral("csv"));
  QObject::connect(dlg, &QFileDialog::fileSelected, okno, [okno, zapisz = std::move(zapisz)](const QString& plik) {
    QString blad;
    if (!zapisz(plik, blad)) BladKomunikat(blad, okno);
  });
  dlg->setWindowModality(Qt::WindowModal);
  dlg->open();
}

}  // namespace tervo::ui
