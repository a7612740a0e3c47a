#include "dbtools/ui/dialog_bazy.h"
#include "shell/ui/teksty_okien_ui.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace tervo::ui {

void UstawDialogBazy(QDialog& d, const char* nazwa, const QString& tytul) {
  d.setObjectName(QString::fromLatin1(nazwa));
  d.setWindowTitle(tytul);
  d.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  d.setModal(true);
}

QHBoxLayout* PrzyciskiDialogu(QDialog& d, QPushButton*& ok) {
  auto* przyciski = new QHBoxLayout;
  ok = new QPushButton(QStringLiteral("OK"), &d);
  ok->setObjectName(QStringLiteral("BitBtn1"));
  ok->setDefault(true);
  auto* anuluj = new QPushButton(TekstQ(824, "Anuluj"), &d);
  anuluj->setObjectName(QStringLiteral("BitBtn2"));
  przyciski->addStretch(1);
  przyciski->addWidget(ok);
  przyciski->addWidget(anuluj);
  QObject::connect(anuluj, &QPushButton::clicked, &d, &QDialog::reject);
  return przyciski;
}

}  // namespace tervo::ui
