#include "mapwindow/ui/form_parametry.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "mapwindow/quadro_doc.h"
#include "mapwindow/ui/quadro.h"
#include "shell/ui/glowne_okno.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/liczby_okna.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

TFormParametry::TFormParametry(QWidget* rodzic) : QDialog(rodzic) {
  setObjectName(QStringLiteral("FormParametry"));
  setWindowTitle(TekstQ(743, "Parametry do wyliczenia ładunków krytycznych"));
  setModal(true);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(12);
  setFont(f);
  auto* l = new QVBoxLayout(this);
  stringGrid1_ = new QTableWidget(WierszeParametrow, KolumnyParametrow, this);
  stringGrid1_->setObjectName(QStringLiteral("StringGrid1"));
  stringGrid1_->horizontalHeader()->hide();
  stringGrid1_->verticalHeader()->hide();
  stringGrid1_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Tall enough for every row at the grid's own row height.
  stringGrid1_->setMinimumSize(
      560, WierszeParametrow * stringGrid1_->verticalHeader()->defaultSectionSize() + 2 * stringGrid1_->frameWidth());
  l->addWidget(stringGrid1_);
  auto* wiersz = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("KGIBB [m6/eq2]"), this);
  label->setObjectName(QStringLiteral("LabelKGIBB"));
  editKGIBB_ = new QLineEdit(this);
  editKGIBB_->setObjectName(QStringLiteral("EditKGIBB"));
  wiersz->addWidget(label);
  wiersz->addWidget(editKGIBB_);
  wiersz->addStretch(1);
  l->addLayout(wiersz);
  checkBoxBC_AL_ = new QCheckBox(TekstQ(744, "Obliczaj ładunki &krytyczne na podstawie zadanych powyżej parametrów"), this);
  checkBoxBC_AL_->setObjectName(QStringLiteral("CheckBoxBC_AL"));
  connect(checkBoxBC_AL_, &QCheckBox::clicked, this, &TFormParametry::CheckBoxBC_ALClick);
  l->addWidget(checkBoxBC_AL_);
  auto* przyciski = new QHBoxLayout;
  auto* b2 = new QPushButton(TekstQ(745, "&Przywróć wartości domyślne"), this);
  b2->setObjectName(QStringLiteral("BitBtn2"));
  auto* b1 = new QPushButton(QStringLiteral("&OK"), this);
  b1->setObjectName(QStringLiteral("BitBtn1"));
  auto* b3 = new QPushButton(TekstQ(92, "&Anuluj"), this);
  b3->setObjectName(QStringLiteral("BitBtn3"));
  connect(b1, &QPushButton::clicked, this, &TFormParametry::BitBtn1Click);
  connect(b2, &QPushButton::clicked, this, &TFormParametry::BitBtn2Click);
  connect(b3, &QPushButton::clicked, this, &TFormParametry::BitBtn3Click);
  przyciski->addWidget(b2);
  przyciski->addStretch(1);
  przyciski->addWidget(b1);
  przyciski->addWidget(b3);
  l->addLayout(przyciski);
  pokaz(ParametryObliczenCL());
}

void TFormParametry::pokaz(const TParametryCL& p) {
  for (int r = 0; r < WierszeParametrow; ++r)
    for (int c = 0; c < KolumnyParametrow; ++c) {
      // The numbers with the window's decimal comma (a cell takes a comma or a point).
      const std::string& t = p.Komorki[size_t(r)][size_t(c)];
      auto* it = new QTableWidgetItem(r == 0 || c == 0 ? QString::fromStdString(t) : TekstLiczbyWOknie(t));
      if (r == 0 || c == 0) {
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(palette().button());
      }
      stringGrid1_->setItem(r, c, it);
    }
  editKGIBB_->setText(TekstLiczbyWOknie(p.EditKGIBB));
  checkBoxBC_AL_->setChecked(p.ParametryCL);
}

// A typed number keeps its digits with "." as the program's tables do; any
// other text stays as typed, for the check to name it.
static std::string ZKropka(const QString& t) {
  QString k = t;
  if (LiczbaZOkna(t)) k.replace(QLatin1Char(','), QLatin1Char('.'));
  return k.toStdString();
}

TParametryCL TFormParametry::czytaj() const {
  TParametryCL p = ParametryObliczenCL();
  for (int r = 0; r < WierszeParametrow; ++r)
    for (int c = 0; c < KolumnyParametrow; ++c)
      if (const QTableWidgetItem* it = stringGrid1_->item(r, c))
        p.Komorki[size_t(r)][size_t(c)] = r == 0 || c == 0 ? it->text().toStdString() : ZKropka(it->text());
  p.EditKGIBB = ZKropka(editKGIBB_->text());
  p.ParametryCL = checkBoxBC_AL_->isChecked();
  return p;
}

void TFormParametry::WypelnijParametry() {
  tervo::WypelnijParametry(ParametryObliczenCL());
  pokaz(ParametryObliczenCL());
}

void TFormParametry::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  zapamietane_ = ParametryObliczenCL();
  pokaz(zapamietane_);
}

void TFormParametry::CheckBoxBC_ALClick() { ParametryObliczenCL().ParametryCL = checkBoxBC_AL_->isChecked(); }

void TFormParametry::BitBtn2Click() {
  const bool przelacznik = checkBoxBC_AL_->isChecked();
  WypelnijParametry();
  checkBoxBC_AL_->setChecked(przelacznik);
}

void TFormParametry::BitBtn3Click() {
  ParametryObliczenCL() = zapamietane_;
  pokaz(zapamietane_);
  reject();
}

void TFormParametry::BitBtn1Click() {
  const TParametryCL p = czytaj();
  // A cell that is not a number is refused here, with the dialog still open,
  // rather than in the middle of a calculation.
  if (p.ParametryCL) {
    try {
      SprawdzParametry(p);
    } catch (const std::exception& e) {
      BladKomunikat(QString::fromUtf8(e.what()), this);
      return;
    }
  }
  ParametryObliczenCL() = p;
  accept();
  if (TGlowneOkno* f = GlowneOkno())
    if (auto* q = qobject_cast<TQuadro*>(f->AktualnyQuadro())) q->PrzeliczLadunki();
}

}  // namespace tervo::ui
