#include "shell/ui/dlg_logo.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QTimer>

#include "shell/ui/ikony.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

TDlgLogo::TDlgLogo(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog) {
  setObjectName(QStringLiteral("DlgLogo"));
  setFixedSize(410, 311);
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(0, 0, 410, 311);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2);
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));  // silver
  panel->setPalette(pal);

  auto* image1 = new QLabel(this);
  image1->setObjectName(QStringLiteral("Image1"));
  image1->setGeometry(5, 5, 400, 300);
  image1->setPixmap(ObrazPowitalny());
  image1->installEventFilter(this);

  const QColor szary(128, 128, 128), purpurowy(128, 0, 128), granat(0, 0, 128), morski(0, 128, 128);
  // Positions are in the window's client area, over the centred picture.
  label("Label1", 16, 12, 15, true, false, szary, "Label1");
  label("Label2", 16, 28, 15, true, false, szary, "Label2");
  label("Label3", 16, 44, 15, true, false, szary, "Label3");
  label("Label4", 16, 188, 11, true, false, szary, "Label4");
  label("Label5", 16, 200, 11, true, false, szary, "Label5");
  label("Label6", 16, 212, 11, true, false, szary, "Label6");
  label("Label7", 16, 224, 11, true, false, szary, "Label7");
  label("Label8", 16, 236, 11, true, false, szary, "Label8");
  label("Label9", 16, 260, 12, true, false, purpurowy, "Label9");
  label("Label10", 16, 276, 12, true, false, purpurowy, "Label10");
  QLabel* l11 = label("Label11", 215, 150, 11, true, true, Qt::white, "Label11");
  l11->removeEventFilter(this);  // no click action
  label("LabelVersion2", 214, 122, 21, true, true, granat, "version");
  label("LabelVersion1", 213, 120, 21, true, true, Qt::white, "version");  // over its navy shadow
  labelTervoAddName_ = label("LabelTervoAddName", 146, 80, 27, true, false, morski, "DAL");

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(1000);
  connect(timer1_, &QTimer::timeout, this, &TDlgLogo::Timer1Timer);
  timer1_->start();
}

QLabel* TDlgLogo::label(const char* nazwa, int x, int y, int px, bool bold, bool italic, const QColor& kolor,
                        const QString& napis, const char* rodzina) {
  auto* l = new QLabel(napis, this);
  l->setObjectName(QString::fromLatin1(nazwa));
  QFont f(QString::fromLatin1(rodzina));
  f.setPixelSize(px);
  f.setBold(bold);
  f.setItalic(italic);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, kolor);
  l->setPalette(pal);
  l->setAttribute(Qt::WA_TranslucentBackground);
  l->move(x, y);
  l->setTextFormat(Qt::PlainText);
  l->adjustSize();
  l->installEventFilter(this);
  return l;
}

void TDlgLogo::showEvent(QShowEvent* e) {
  labelTervoAddName_->setText(QStringLiteral("DAL"));
  labelTervoAddName_->setVisible(true);
  TekstyLogo(this);
  for (QLabel* l : findChildren<QLabel*>())
    if (l->objectName() != QLatin1String("Image1")) l->adjustSize();
  QDialog::showEvent(e);
}

bool TDlgLogo::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    close();
    return true;
  }
  return QDialog::eventFilter(obj, e);
}

void TDlgLogo::Timer1Timer() {
  ++tykniecia_;
  if (tykniecia_ >= 5) {
    timer1_->stop();
    close();
  }
  QCoreApplication::processEvents();
}

}  // namespace tervo::ui
