// The screen capture of the main window: to the clipboard or a PNG, BMP or
// JPEG file.
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include "mainwindow/ui/automatyzacja.h"
#include "mainwindow/ui/form1.h"
#include "mapwindow/ui/okno_mapy.h"
#include "report/teksty_raportu.h"
#include "platform/data_path.h"
#include "shell/ui/czcionka.h"
#include "shell/ui/ikony.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/ostatni_katalog.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

QImage TForm1::ZrzutEkranu() {
  // The capture shows the program, not the menu its command came from: open
  // menus are closed and the window repaints what they covered first.
  while (QWidget* menu = QApplication::activePopupWidget()) {
    menu->hide();
    menu->close();
  }
  if (QMenuBar* mb = menuBar()) mb->setActiveAction(nullptr);
  QElapsedTimer czas;
  czas.start();
  do {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } while (czas.elapsed() < 60);
  repaint();
  const QRect ramka = frameGeometry();
  QPixmap ekran;
  if (QScreen* s = screen()) ekran = s->grabWindow(0, ramka.x(), ramka.y(), ramka.width(), ramka.height());
  // Platforms without access to the screen give no picture; the window then
  // draws itself.
  if (ekran.isNull() || ekran.size() != ramka.size()) ekran = grab();
  const int w = ekran.width(), h = ekran.height();
  QImage obraz(w, h + 83, QImage::Format_RGB32);
  if (obraz.isNull()) return {};
  obraz.fill(Qt::white);
  QPainter p(&obraz);
  p.drawPixmap(0, 83, ekran);
  p.drawPixmap(QRect(10, 10, 65, 65), LogoProgramu(105));
  p.setPen(Qt::black);
  const QString linie[] = {
      TekstQ(786, "TERVO-DAL  Wersja 3.1"),
      TekstQ(787, "System wspomagania decyzji w ochronie powietrza w Polsce"),
      TekstQ(788, "Zrzut ekranu z ") +
          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
  };
  const int y[] = {10, 32, 58}, rozmiar[] = {15, 11, 10};
  for (int i = 0; i < 3; ++i) {
    p.setFont(Czcionka(rozmiar[i] * 4 / 3, false, true));  // point sizes at 96 dpi
    p.drawText(QRect(90, y[i], std::max(0, w - 100), rozmiar[i] * 2), Qt::AlignLeft | Qt::AlignTop, linie[i]);
  }
  p.end();
  return obraz;
}

bool TForm1::ZapiszZrzut(const QImage& obraz, const QString& plik, QString* blad) {
  QString powod;
  const bool ok = ZapiszObraz(obraz, plik, powod);
  if (blad) *blad = powod;
  return ok;
}

void TForm1::Kopiujekrandoschowka1Click() {
  const QImage obraz = ZrzutEkranu();
  if (!obraz.isNull()) QGuiApplication::clipboard()->setImage(obraz);
}

QString TForm1::NazwaZrzutu() const {
  QString nazwa = QString::fromStdString(TekstRaportu(TTekstRaportu::ZrzutEkranu)) + QStringLiteral(".bmp");
  if (auto* okno = dynamic_cast<TOknoMapy*>(aktualnyQuadro_.data()); okno && okno->MaDokument())
    nazwa = QString::fromStdString(okno->Doc().ScenariuszOkna.NazwaScenariusza) + QLatin1Char(' ') + nazwa;
  return nazwa.replace(QLatin1Char(' '), QLatin1Char('_'));
}

void TForm1::Zapiszekrannadysk1Click() {
  const QImage obraz = ZrzutEkranu();
  if (obraz.isNull()) return;
  // Each format the dialog offers is written as its name says; a name typed
  // without an extension takes the one of the chosen filter.
  static const QStringList filtry = {TekstQ(789, "Obraz PNG (*.png)"), TekstQ(790, "Mapa bitowa BMP (*.bmp)"),
                                     TekstQ(791, "Obraz JPEG (*.jpg *.jpeg)")};
  static const QStringList rozszerzenia = {QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("jpg")};
  QFileDialog dlg(this, TekstQ(792, "Zapisz ekran do pliku"));
  dlg.setObjectName(QStringLiteral("SaveDialogZapiszEkran"));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilters(filtry);
  dlg.setDefaultSuffix(rozszerzenia.front());
  QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg](const QString& filtr) {
    dlg.setDefaultSuffix(rozszerzenia.value(int(filtry.indexOf(filtr)), rozszerzenia.front()));
  });
  const QString proponowany =
      ProponowanyPlik(QStringLiteral("ekran_%1.png").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HHmm"))));
  dlg.setDirectory(QFileInfo(proponowany).absolutePath());
  dlg.selectFile(QFileInfo(proponowany).fileName());
  dlg.setOption(QFileDialog::DontConfirmOverwrite, false);
  dlg.selectFile(NazwaZrzutu());
  if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
    const QString plik = dlg.selectedFiles().first();
    QString blad;
    if (ZapiszZrzut(obraz, plik, &blad))
      ZapamietajKatalogPliku(plik);
    else
      BladKomunikat(blad, this);
  }
  QDir::setCurrent(QString::fromStdString(rootDir().string()));
}

}  // namespace tervo::ui
