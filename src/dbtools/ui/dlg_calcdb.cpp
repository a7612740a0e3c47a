#include "dbtools/ui/dlg_calcdb.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "dbtools/ui/dialog_bazy.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

TDlgCalcDB::TDlgCalcDB(QWidget* rodzic) : QDialog(rodzic) {
  UstawDialogBazy(*this, "DlgCalcDB", TekstQ(780, "Przeliczanie wartosci"));
  auto* l = new QGridLayout(this);
  auto* label2 = new QLabel(TekstQ(108, "Przelicz wybrane pole "), this);
  label2->setObjectName(QStringLiteral("Label2"));
  l->addWidget(label2, 0, 0, 1, 3);
  auto* label3 = new QLabel(TekstQ(95, "Pole"), this);
  label3->setObjectName(QStringLiteral("Label3"));
  l->addWidget(label3, 1, 0);
  comboBox1_ = new QComboBox(this);
  comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
  l->addWidget(comboBox1_, 1, 1, 1, 2);
  comboBox2_ = new QComboBox(this);
  comboBox2_->setObjectName(QStringLiteral("ComboBox2"));
  for (const char* o : {"=", "+", "-", "*", "/", "%+", "%-"}) comboBox2_->addItem(QString::fromLatin1(o));
  comboBox2_->setCurrentIndex(0);
  edit1_ = new QLineEdit(QStringLiteral("0"), this);
  edit1_->setObjectName(QStringLiteral("Edit1"));
  l->addWidget(comboBox2_, 2, 1);
  l->addWidget(edit1_, 2, 2);
  progressBar1_ = new QProgressBar(this);
  progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
  progressBar1_->hide();
  l->addWidget(progressBar1_, 3, 0, 1, 3);
  QPushButton* ok = nullptr;
  l->addLayout(PrzyciskiDialogu(*this, ok), 4, 0, 1, 3);
  connect(ok, &QPushButton::clicked, this, &TDlgCalcDB::BitBtn1Click);
}

void TDlgCalcDB::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  TekstyCalcDB(this);
}

TOperatorPola TDlgCalcDB::Operator() const { return TOperatorPola(std::max(0, comboBox2_->currentIndex())); }

void TDlgCalcDB::BitBtn1Click() {
  if (Przelicz) Przelicz(*this);
  accept();
}

}  // namespace tervo::ui
