#include "mainwindow/ui/automatyzacja.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "mapwindow/ui/quadro.h"
#include "platform/atomic_file.h"
#include "platform/data_path.h"
#include "platform/slad_startu.h"
#include "scenarios/ui/dlg_scenariusz.h"
#include "shell/ui/dlg_logo.h"
#include "mainwindow/ui/form1.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

constexpr int CzasOczekiwania = 120000;  // ms for the panels to be painted

struct TStan {
  QString pierwszyBlad;
};

// The trace's marks of the opened window: "otwarty" now, "panele" at the
// end of the first paint of every panel it shows.
void znaczMalowanie(TQuadro* q) {
  if (q == nullptr) return;
  ZnacznikStartu("otwarty");
  if (q->WszystkiePanelePomalowane()) {
    ZnacznikStartu("panele");
    return;
  }
  auto polaczenie = std::make_shared<QMetaObject::Connection>();
  *polaczenie = QObject::connect(q, &TQuadro::panelPomalowany, q, [q, polaczenie] {
    if (!q->WszystkiePanelePomalowane()) return;
    ZnacznikStartu("panele");
    QObject::disconnect(*polaczenie);
  });
}

void zakoncz(int kod, const QString& komunikat) {
  if (!komunikat.isEmpty()) std::fprintf(stderr, "tervo-dal: %s\n", komunikat.toUtf8().constData());
  // Leave the loop once it runs (also when called before it started).
  QTimer::singleShot(0, qApp, [kod] { QCoreApplication::exit(kod); });
}

}  // namespace

bool ZapiszObraz(const QImage& obraz, const QString& plik, QString& blad) {
  if (obraz.isNull()) {
    blad = TekstQ(781, "Zrzut ekranu jest pusty.");
    return false;
  }
  QByteArray format = QFileInfo(plik).suffix().toLower().toLatin1();
  if (format == "jpg") format = "jpeg";
  if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) {
    blad = TekstQ(726, "Nieznany format pliku obrazu „%1” (rozszerzenie określa format: .png, .bmp, .jpg).").arg(plik);
    return false;
  }
  QByteArray dane;
  QBuffer bufor(&dane);
  bufor.open(QIODevice::WriteOnly);
  QImageWriter zapis(&bufor, format);
  if (!zapis.write(obraz)) {
    blad = TekstQ(727, "Nie można zapisać pliku „%1”: %2").arg(plik, zapis.errorString());
    return false;
  }
  // The whole picture at once through a temporary file, so a failed write
  // leaves no partial picture and the old file whole.
  try {
    ZapiszPlikAtomowo(plik.toStdString(), std::string_view(dane.constData(), size_t(dane.size())), "pliku obrazu");
  } catch (const std::exception& e) {
    blad = QString::fromUtf8(e.what());
    return false;
  }
  return true;
}

void ZaplanujAutomatyzacje(TForm1& form1, TDlgScenariusz& dialog, const TOpcjeAutomatyzacji& opcje) {
  if (opcje.otworz.isEmpty()) return;
  const bool zrzut = !opcje.zrzut.isEmpty();
  auto stan = std::make_shared<TStan>();
  if (zrzut) {
    // No one answers message boxes during an automatic run: each message is
    // printed, and the first error ends the run.
    UstawObslugeKomunikatow([stan](TRodzajKomunikatu rodzaj, const QString& tekst) {
      std::fprintf(stderr, "tervo-dal: %s\n", tekst.toUtf8().constData());
      if (rodzaj == TRodzajKomunikatu::Blad && stan->pierwszyBlad.isEmpty()) stan->pierwszyBlad = tekst;
    });
  }
  QPointer<TForm1> f(&form1);
  QPointer<TDlgScenariusz> d(&dialog);
  QTimer::singleShot(0, &form1, [f, d, opcje, zrzut, stan] {
    if (!f || !d) return;
    // After start-up: the reference data read by the first showing.
    if (!f->FormShow() || !dataExists("DATA")) {
      if (zrzut) zakoncz(1, stan->pierwszyBlad.isEmpty() ? TekstQ(728, "Start programu nie powiódł się.") : QString());
      return;
    }
    if (!stan->pierwszyBlad.isEmpty()) {
      if (zrzut) zakoncz(1, QString());
      return;
    }
    // Without a window manager the main window is not maximised: it takes
    // the screen for the picture.
    auto cel = std::make_shared<QSize>();
    if (QScreen* ekran = f->screen(); zrzut && ekran && f->size() != ekran->availableGeometry().size()) {
      *cel = ekran->availableGeometry().size();
      f->showNormal();
      f->setGeometry(ekran->availableGeometry());
    }
    // The dialog's own road: the list built, the node chosen, "Zatwierdź".
    d->InitDlgSce();
    if (!d->WybierzScenariusz(opcje.otworz)) {
      const QString tekst =
          TekstQ(729, "Nie ma scenariusza „%1” na liście scenariuszy (katalog SCE/PL).")
              .arg(opcje.otworz);
      if (zrzut)
        zakoncz(1, tekst);
      else
        BladKomunikat(tekst, f);
      return;
    }
    d->SpeedButton1Click();
    if (SladStartu()) znaczMalowanie(qobject_cast<TQuadro*>(d->OstatnieOkno()));
    if (!zrzut) return;
    QPointer<TQuadro> q(qobject_cast<TQuadro*>(d->OstatnieOkno()));
    if (!q) {
      zakoncz(1, stan->pierwszyBlad.isEmpty() ? TekstQ(730, "Nie udało się otworzyć scenariusza „%1”.").arg(opcje.otworz)
                                              : QString());
      return;
    }
    // The splash window would cover the maps; a click closes it, so does this.
    if (QDialog* logo = f->DlgLogo(); logo && logo->isVisible()) logo->close();
    auto zegar = std::make_shared<QElapsedTimer>();
    zegar->start();
    auto* czekaj = new QTimer(f);
    czekaj->setInterval(50);
    QObject::connect(czekaj, &QTimer::timeout, f, [f, q, czekaj, zegar, opcje, stan, cel] {
      if (!q || !f) {
        czekaj->stop();
        zakoncz(1, TekstQ(731, "Okno mapy zostało zamknięte przed zrzutem ekranu."));
        return;
      }
      // The new size arrives from the window system; a window that keeps its
      // own size is taken as it is after a few seconds.
      const bool rozmiar = cel->isEmpty() || f->size() == *cel || zegar->elapsed() > 3000;
      if (!rozmiar || !q->WszystkiePanelePomalowane()) {
        if (zegar->elapsed() > CzasOczekiwania) {
          czekaj->stop();
          zakoncz(1, TekstQ(732, "Panele okna mapy nie zostały narysowane w wyznaczonym czasie."));
        }
        return;
      }
      czekaj->stop();
      // Whatever the closed splash window uncovered is drawn again before the
      // screen is read (without a window manager nothing else would).
      f->repaint();
      QCoreApplication::processEvents();
      QString blad;
      if (!ZapiszObraz(f->ZrzutEkranu(), opcje.zrzut, blad)) {
        zakoncz(1, blad);
        return;
      }
      zakoncz(0, QString());
    });
    czekaj->start();
  });
}

}  // namespace tervo::ui
