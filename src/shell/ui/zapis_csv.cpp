#include "shell/ui/zapis_csv.h"

#include <QFileDialog>

#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

void ZapiszCsvZDialogiem(QWidget* okno, const QString& tytul, const QString& nazwa,
                         std::function<bool(const QString& plik, QString& blad)> zapisz) {
  auto* dlg = new QFileDialog(okno, tytul, nazwa, TekstQ(330, "Pliki CSV (*.csv)"));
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
