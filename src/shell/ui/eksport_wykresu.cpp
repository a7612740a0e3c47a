#include "shell/ui/eksport_wykresu.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

#include "shell/ui/komunikaty.h"
#include "shell/ui/ostatni_katalog.h"
#include "shell/ui/urzadzenie_emf.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QSize RozmiarWykresu(QWidget* w) { return w->size().expandedTo(QSize(1, 1)); }

QByteArray Rastrowy(QWidget* wykres, const char* format) {
  QImage obraz(RozmiarWykresu(wykres), QImage::Format_RGB32);
  obraz.fill(Qt::white);
  {
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    RysujWykres(wykres, p, QRectF(obraz.rect()));
  }
  QByteArray dane;
  QBuffer bufor(&dane);
  bufor.open(QIODevice::WriteOnly);
  if (!obraz.save(&bufor, format)) return {};
  return dane;
}

QByteArray Svg(QWidget* wykres, const QString& tytul) {
  QByteArray dane;
  QBuffer bufor(&dane);
  bufor.open(QIODevice::WriteOnly);
  const QSize r = RozmiarWykresu(wykres);
  QSvgGenerator svg;
  svg.setOutputDevice(&bufor);
  svg.setSize(r);
  svg.setViewBox(QRect(QPoint(0, 0), r));
  svg.setResolution(96);
  svg.setTitle(tytul);
  svg.setDescription(QStringLiteral("TERVO-DAL"));
  QPainter p;
  if (!p.begin(&svg)) return {};
  RysujWykres(wykres, p, QRectF(QPointF(0, 0), QSizeF(r)));
  p.end();
  return dane;
}

QByteArray Emf(QWidget* wykres) {
  TUrzadzenieEmf emf(RozmiarWykresu(wykres));
  QPainter p;
  if (!p.begin(&emf)) return {};
  RysujWykres(wykres, p, QRectF(QPointF(0, 0), QSizeF(emf.Rozmiar())));
  if (!p.end()) return {};
  return emf.Dane();
}

}  // namespace

std::optional<TFormatWykresu> FormatZRozszerzenia(const QString& plik) {
  const QString r = QFileInfo(plik).suffix().toLower();
  if (r == QLatin1String("png")) return TFormatWykresu::PNG;
  if (r == QLatin1String("bmp")) return TFormatWykresu::BMP;
  if (r == QLatin1String("svg")) return TFormatWykresu::SVG;
  if (r == QLatin1String("emf")) return TFormatWykresu::EMF;
  return std::nullopt;
}

void RysujWykres(QWidget* wykres, QPainter& p, const QRectF& cel) {
  if (!wykres) return;
  if (auto* widok = qobject_cast<QGraphicsView*>(wykres)) {
    widok->render(&p, cel, widok->viewport()->rect(), Qt::IgnoreAspectRatio);
    return;
  }
  const QSize r = RozmiarWykresu(wykres);
  p.save();
  p.translate(cel.topLeft());
  p.scale(cel.width() / r.width(), cel.height() / r.height());
  wykres->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  p.restore();
}

QByteArray ObrazWykresu(QWidget* wykres, TFormatWykresu format, const QString& tytul) {
  if (!wykres) return {};
  switch (format) {
    case TFormatWykresu::PNG: return Rastrowy(wykres, "PNG");
    case TFormatWykresu::BMP: return Rastrowy(wykres, "BMP");
    case TFormatWykresu::SVG: return Svg(wykres, tytul);
    case TFormatWykresu::EMF: return Emf(wykres);
  }
  return {};
}

bool ZapiszWykres(QWidget* wykres, const QString& plik, QString& blad, const QString& tytul) {
  const auto format = FormatZRozszerzenia(plik);
  if (!format) {
    blad = TekstQ(776, "Nie można zapisać pliku „%1”: nieznany format (dozwolone: PNG, BMP, SVG, EMF).").arg(plik);
    return false;
  }
  const QByteArray dane = ObrazWykresu(wykres, *format, tytul);
  if (dane.isEmpty()) {
    blad = TekstQ(777, "Nie można zapisać pliku „%1”: nie udało się utworzyć obrazu wykresu.").arg(plik);
    return false;
  }
  QSaveFile f(plik);
  if (!f.open(QIODevice::WriteOnly) || f.write(dane) != dane.size() || !f.commit()) {
    blad = TekstQ(417, "Nie można zapisać pliku „%1”: %2.").arg(plik, f.errorString());
    return false;
  }
  return true;
}

void KopiujWykres(QWidget* wykres, const QString& tytul) {
  const QByteArray png = ObrazWykresu(wykres, TFormatWykresu::PNG, tytul);
  const QByteArray svg = ObrazWykresu(wykres, TFormatWykresu::SVG, tytul);
  if (png.isEmpty()) return;
  auto* dane = new QMimeData;
  dane->setImageData(QImage::fromData(png, "PNG"));
  dane->setData(QStringLiteral("image/png"), png);
  if (!svg.isEmpty()) dane->setData(QStringLiteral("image/svg+xml"), svg);
  QGuiApplication::clipboard()->setMimeData(dane);
}

void DrukujWykres(QWidget* wykres, QPrinter& drukarka) {
  if (!wykres) return;
  QPainter p;
  if (!p.begin(&drukarka)) return;
  const QRectF strona = drukarka.pageRect(QPrinter::DevicePixel).translated(-drukarka.pageRect(QPrinter::DevicePixel).topLeft());
  const QSizeF r = QSizeF(RozmiarWykresu(wykres)).scaled(strona.size(), Qt::KeepAspectRatio);
  const QRectF cel(strona.center() - QPointF(r.width() / 2, r.height() / 2), r);
  p.setRenderHint(QPainter::Antialiasing);
  RysujWykres(wykres, p, cel);
  p.end();
}

TPasekEksportu::TPasekEksportu(std::function<QWidget*()> wykres, std::function<QString()> nazwa, QWidget* rodzic)
    : QWidget(rodzic), wykres_(std::move(wykres)), nazwa_(std::move(nazwa)) {
  setObjectName(QStringLiteral("PasekEksportu"));
  auto* uklad = new QHBoxLayout(this);
  uklad->setContentsMargins(0, 0, 0, 0);
  auto przycisk = [&](const char* nazwaObiektu, const QString& tekst, const QString& podpowiedz, void (TPasekEksportu::*akcja)()) {
    auto* b = new QPushButton(tekst, this);
    b->setObjectName(QLatin1String(nazwaObiektu));
    b->setToolTip(podpowiedz);
    connect(b, &QPushButton::clicked, this, akcja);
    uklad->addWidget(b);
  };
  przycisk("SBZapiszWykres", TekstQ(825, "Zapisz"), TekstQ(819, "Zapisz wykres jako PNG, BMP, SVG lub EMF"),
           &TPasekEksportu::ZapiszClick);
  przycisk("SBKopiujWykres", TekstQ(826, "Kopiuj"), TekstQ(820, "Kopiuj wykres do schowka"),
           &TPasekEksportu::KopiujClick);
  przycisk("SBDrukujWykres", TekstQ(827, "Drukuj"), TekstQ(778, "Podgląd wydruku wykresu"),
           &TPasekEksportu::DrukujClick);
  uklad->addStretch(1);
}

void TPasekEksportu::ZapiszClick() {
  QWidget* w = wykres_ ? wykres_() : nullptr;
  if (!w) return;
  const QString tytul = nazwa_ ? nazwa_() : QString();
  static const QStringList filtry = {TekstQ(789, "Obraz PNG (*.png)"), TekstQ(790, "Mapa bitowa BMP (*.bmp)"),
                                     TekstQ(690, "Grafika wektorowa SVG (*.svg)"),
                                     TekstQ(821, "Metaplik EMF (*.emf)")};
  static const QStringList rozszerzenia = {QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("svg"),
                                           QStringLiteral("emf")};
  // The title as the suggested name, without the characters a file name cannot hold.
  QString nazwaPliku = tytul;
  nazwaPliku.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
  auto* dlg = new QFileDialog(window(), TekstQ(822, "Zapisz wykres"), ProponowanyPlik(nazwaPliku));
  dlg->setObjectName(QStringLiteral("SaveDialogWykres"));
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  dlg->setAcceptMode(QFileDialog::AcceptSave);
  dlg->setNameFilters(filtry);
  dlg->setDefaultSuffix(rozszerzenia.front());
  connect(dlg, &QFileDialog::filterSelected, dlg, [dlg](const QString& filtr) {
    dlg->setDefaultSuffix(rozszerzenia.value(int(filtry.indexOf(filtr)), rozszerzenia.front()));
  });
  connect(dlg, &QFileDialog::fileSelected, this, [this, tytul](const QString& plik) {
    QWidget* cel = wykres_ ? wykres_() : nullptr;
    QString blad;
    if (!cel) return;
    if (ZapiszWykres(cel, plik, blad, tytul))
      ZapamietajKatalogPliku(plik);
    else
      BladKomunikat(blad, window());
  });
  dlg->setWindowModality(Qt::WindowModal);
  dlg->open();
}

void TPasekEksportu::KopiujClick() {
  if (QWidget* w = wykres_ ? wykres_() : nullptr) KopiujWykres(w, nazwa_ ? nazwa_() : QString());
}

void TPasekEksportu::DrukujClick() {
  if (!wykres_ || !wykres_()) return;
  auto* podglad = new QPrintPreviewDialog(window());
  podglad->setObjectName(QStringLiteral("PrintPreviewWykres"));
  podglad->setAttribute(Qt::WA_DeleteOnClose);
  podglad->setWindowTitle(TekstQ(779, "Podgląd wydruku"));
  if (QPrinter* d = podglad->printer()) d->setPageOrientation(QPageLayout::Landscape);
  connect(podglad, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* d) {
    if (QWidget* w = wykres_ ? wykres_() : nullptr) DrukujWykres(w, *d);
  });
  podglad->setWindowModality(Qt::WindowModal);
  podglad->open();
}

}  // namespace tervo::ui
