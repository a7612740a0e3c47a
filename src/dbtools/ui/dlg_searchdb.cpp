#include "dbtools/ui/dlg_searchdb.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dbtools/ui/dialog_bazy.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

const char* const OperatoryFiltru[7] = {"", "=", ">", "<", ">=", "<=", "<>"};

namespace {

QComboBox* operatory(const char* nazwa, QWidget* rodzic) {
  auto* c = new QComboBox(rodzic);
  c->setObjectName(QString::fromLatin1(nazwa));
  for (const char* o : OperatoryFiltru) c->addItem(QString::fromLatin1(o));
  return c;
}

QLineEdit* pole(const char* nazwa, QWidget* rodzic) {
  auto* e = new QLineEdit(QStringLiteral("0"), rodzic);
  e->setObjectName(QString::fromLatin1(nazwa));
  return e;
}

QLabel* etykieta(const char* nazwa, const QString& napis, QWidget* rodzic) {
  auto* l = new QLabel(napis, rodzic);
  l->setObjectName(QString::fromLatin1(nazwa));
  return l;
}

}  // namespace

TDlgSearchDB::TDlgSearchDB(QWidget* rodzic) : QDialog(rodzic) {
  UstawDialogBazy(*this, "DlgSearchDB", TekstQ(93, "Filtrowanie bazy"));
  auto* l = new QGridLayout(this);
  l->addWidget(etykieta("Label2", TekstQ(94, "Wybierz rekordy w bazie, które spełniają warunek:"), this), 0, 0, 1, 3);
  l->addWidget(etykieta("Label3", TekstQ(95, "Pole"), this), 1, 0);
  comboBox1_ = new QComboBox(this);
  comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
  l->addWidget(comboBox1_, 1, 1, 1, 2);
  l->addWidget(etykieta("Label4", TekstQ(96, "jest"), this), 2, 0);
  comboBox2_ = operatory("ComboBox2", this);
  edit2_ = pole("Edit2", this);
  l->addWidget(comboBox2_, 2, 1);
  l->addWidget(edit2_, 2, 2);
  auto* laczniki = new QHBoxLayout;
  radioButton1_ = new QRadioButton(TekstQ(97, "I"), this);
  radioButton1_->setObjectName(QStringLiteral("RadioButton1"));
  radioButton1_->setChecked(true);
  radioButton2_ = new QRadioButton(TekstQ(98, "LUB"), this);
  radioButton2_->setObjectName(QStringLiteral("RadioButton2"));
  laczniki->addWidget(radioButton1_);
  laczniki->addWidget(radioButton2_);
  laczniki->addStretch(1);
  l->addLayout(laczniki, 3, 1, 1, 2);
  comboBox3_ = operatory("ComboBox3", this);
  edit3_ = pole("Edit3", this);
  l->addWidget(comboBox3_, 4, 1);
  l->addWidget(edit3_, 4, 2);

  QPushButton* ok = nullptr;
  QHBoxLayout* przyciski = PrzyciskiDialogu(*this, ok);
  auto* wylacz = new QPushButton(TekstQ(99, "&Wyłącz filtr"), this);
  wylacz->setObjectName(QStringLiteral("BitBtn3"));
  przyciski->insertWidget(0, wylacz);
  l->addLayout(przyciski, 5, 0, 1, 3);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(wylacz, &QPushButton::clicked, this, &TDlgSearchDB::WylaczFiltr);
}

void TDlgSearchDB::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  TekstySearchDB(this);
}

TWarunekFiltru TDlgSearchDB::Warunek1() const { return {comboBox2_->currentText().toStdString(), edit2_->text().toStdString()}; }
TWarunekFiltru TDlgSearchDB::Warunek2() const { return {comboBox3_->currentText().toStdString(), edit3_->text().toStdString()}; }
bool TDlgSearchDB::Lub() const { return radioButton2_->isChecked(); }

void TDlgSearchDB::WylaczFiltr() {
  comboBox2_->setCurrentIndex(0);
  comboBox3_->setCurrentIndex(0);
  accept();
}

}  // namespace tervo::ui
