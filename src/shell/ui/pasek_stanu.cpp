#include "shell/ui/pasek_stanu.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <ctime>

#include "shell/ui/kursor.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ---------------------------------------------------------------- busy indicator

int TWskaznikObliczen::sekunda() const {
  if (Zegar) return Zegar();
  // time() reads the kernel's coarse clock without a system call: a few
  // nanoseconds, where a long loop waiting for the next second calls this
  // once per record (400,000 times for INFOLAYER).
  return static_cast<int>(std::time(nullptr) % 60);
}

void TWskaznikObliczen::StartObliczen() {
  licznik_.Start(sekunda());
  trwa_ = true;
  pasek_.PanelObliczenia()->show();
  KursorEkranu(Qt::WaitCursor);
  pasek_.Okno().setWindowTitle(TytulObliczen);
  QCoreApplication::processEvents();
}

void TWskaznikObliczen::KrokObliczen() {
  // The clock is read only once the counter has reached 100.
  if (licznik_.Krok(licznik_.CzekaNaZegar() ? sekunda() : 0)) obrocEtykiete();
}

void TWskaznikObliczen::KrokiObliczen(long long n) {
  int s = 0;
  bool odczytana = false;
  for (long long i = 0; i < n; ++i) {
    if (licznik_.CzekaNaZegar() && !odczytana) {
      s = sekunda();
      odczytana = true;
    }
    if (licznik_.Krok(s)) obrocEtykiete();
  }
}

void TWskaznikObliczen::obrocEtykiete() {
  QLabel* l = pasek_.LabelObliczenia();
  l->setText(Q(ObrocTekst(l->text().toStdString())));
  // Ticks outside StartObliczen/KoniecObliczen (the map painter, the table
  // builders) leave the cursor to their caller: nobody would reset it.
  if (trwa_) KursorEkranu(Qt::WaitCursor);
  QCoreApplication::processEvents();
}

void TWskaznikObliczen::KoniecObliczen() {
  licznik_.Koniec();
  trwa_ = false;
  pasek_.PanelObliczenia()->hide();
  KursorEkranu(Qt::ArrowCursor);
  pasek_.Okno().setWindowTitle(TytulProgramu);
  QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- map-loading strip

void TPasekWczytywania::start(const std::string& etykieta, int maksimum) {
  pasek_.LabelProcOfMDLRead()->setText(Q(etykieta));
  QProgressBar* b = pasek_.ProgressBar1();
  b->setRange(0, std::max(maksimum, 1));
  b->setValue(std::min(1, b->maximum()));
  pasek_.PanelWczytywanieMapy()->show();
  odswiezenie_.start();
  QCoreApplication::processEvents();
}

void TPasekWczytywania::krok() {
  QProgressBar* b = pasek_.ProgressBar1();
  if (b->value() < b->maximum()) b->setValue(b->value() + 1);
  // Pending events run at most ten times a second, not once per object.
  if (odswiezenie_.isValid() && odswiezenie_.elapsed() >= 100) {
    odswiezenie_.restart();
    QCoreApplication::processEvents();
  }
}

void TPasekWczytywania::koniec() { pasek_.PanelWczytywanieMapy()->hide(); }

// ---------------------------------------------------------------- the status bar

TPasekStanu::TPasekStanu(QMainWindow& okno) : okno_(okno) {
  QStatusBar* panel1 = okno.statusBar();
  panel1->setObjectName(QStringLiteral("Panel1"));
  panel1->setSizeGripEnabled(false);
  panel1->setFixedHeight(21);

  panelWczytywanieMapy_ = new QWidget;
  panelWczytywanieMapy_->setObjectName(QStringLiteral("PanelWczytywanieMapy"));
  auto* lw = new QHBoxLayout(panelWczytywanieMapy_);
  lw->setContentsMargins(2, 0, 2, 0);
  labelProcOfMDLRead_ = new QLabel(TekstQ(823, "Wczytywanie mapy"));
  labelProcOfMDLRead_->setObjectName(QStringLiteral("LabelProcOfMDLRead"));
  progressBar1_ = new QProgressBar;
  progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
  progressBar1_->setFixedWidth(200);
  progressBar1_->setMaximumHeight(16);
  progressBar1_->setTextVisible(false);
  lw->addWidget(labelProcOfMDLRead_);
  lw->addWidget(progressBar1_);
  panel1->addWidget(panelWczytywanieMapy_);
  panelWczytywanieMapy_->hide();
  labelZbioruDanych_ = new QLabel;
  labelZbioruDanych_->setObjectName(QStringLiteral("LabelZbioruDanych"));
  labelZbioruDanych_->setTextFormat(Qt::PlainText);
  panel1->addWidget(labelZbioruDanych_, 1);

  panelObliczenia_ = new QFrame;
  panelObliczenia_->setObjectName(QStringLiteral("PanelObliczenia"));
  panelObliczenia_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panelObliczenia_->setFixedWidth(250);
  auto* lo = new QHBoxLayout(panelObliczenia_);
  lo->setContentsMargins(2, 0, 2, 0);
  labelObliczenia_ = new QLabel(TekstQ(212, "Proszę czekać - obliczenia ...            "));
  labelObliczenia_->setObjectName(QStringLiteral("LabelObliczenia"));
  labelObliczenia_->setAlignment(Qt::AlignCenter);
  labelObliczenia_->setTextFormat(Qt::PlainText);
  QPalette pal = labelObliczenia_->palette();
  pal.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
  labelObliczenia_->setPalette(pal);
  lo->addWidget(labelObliczenia_);
  panel1->addPermanentWidget(panelObliczenia_);
  panelObliczenia_->hide();
}

void TPasekStanu::PokazZbiorDanych(const std::string& napis, const std::string& opis) {
  labelZbioruDanych_->setText(QString::fromStdString(napis));
  labelZbioruDanych_->setToolTip(QString::fromStdString(opis));
}

}  // namespace tervo::ui
