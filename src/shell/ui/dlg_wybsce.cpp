#include "shell/ui/dlg_wybsce.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

TDlgWybSce::TDlgWybSce(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgWybSce"));
  setWindowTitle(TekstQ(100, "Opis scenariusza"));
  setFixedSize(291, 349);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto napis = [this](const char* nazwa, const QString& t, int y) {
    auto* l = new QLabel(t, this);
    l->setObjectName(QString::fromLatin1(nazwa));
    l->setGeometry(10, y, 271, 16);
    return l;
  };
  napis("Label4", TekstQ(90, "Nazwa scenariusza"), 8);
  nazwaSce_ = new QLineEdit(this);
  nazwaSce_->setObjectName(QStringLiteral("NazwaSce"));
  nazwaSce_->setGeometry(10, 26, 271, 22);
  nazwaSce_->setReadOnly(true);

  napis("Label1", TekstQ(87, "Data utworzenia"), 54);
  labelData_ = new QLabel(this);
  labelData_->setObjectName(QStringLiteral("LabelData"));
  labelData_->setGeometry(10, 72, 271, 20);
  labelData_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  napis("Label2", TekstQ(88, "Autor scenariusza"), 98);
  edit2_ = new QLineEdit(this);
  edit2_->setObjectName(QStringLiteral("Edit2"));
  edit2_->setGeometry(10, 116, 271, 22);
  edit2_->setReadOnly(true);

  napis("Label3", TekstQ(89, "Opis"), 144);
  memo1_ = new QPlainTextEdit(this);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setGeometry(10, 162, 271, 140);
  memo1_->setReadOnly(true);

  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("SpeedButton1"));
  ok->setGeometry(105, 312, 81, 27);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TDlgWybSce::Wypelnij(const QString& nazwa, const QString& data, const QString& autor, const QString& opis) {
  nazwaSce_->setText(nazwa);
  labelData_->setText(data);
  edit2_->setText(autor);
  memo1_->setPlainText(opis);
}

void TDlgWybSce::Pokaz(const QString& nazwa, const QString& data, const QString& autor, const QString& opis) {
  Wypelnij(nazwa, data, autor, opis);
  exec();
}

void TDlgWybSce::showEvent(QShowEvent* e) {
  TekstyWybSce(this);
  QDialog::showEvent(e);
}

}  // namespace tervo::ui
