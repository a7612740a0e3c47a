#include "maps/ui/import_eksport.h"

#include <QApplication>
#include <QFileDialog>

#include "maps/import_shp.h"
#include "maps/mapinfo.h"
#include "platform/error.h"
#include "shell/ui/glowne_okno.h"
#include "shell/ui/komunikaty.h"

namespace tervo::ui {

namespace {

TWyborPliku& wyborPliku() {
  static TWyborPliku w;
  return w;
}

std::optional<TWybranyPlik> dialogPliku(QWidget* rodzic, const QString& tytul, const QStringList& filtry,
                                        bool zapis) {
  QFileDialog dlg(rodzic, tytul);
  dlg.setNameFilters(filtry);
  dlg.setAcceptMode(zapis ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(zapis ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (zapis) dlg.setDefaultSuffix(filtry.value(0).contains(QStringLiteral("mif"), Qt::CaseInsensitive)
                                      ? QStringLiteral("mif")
                                      : QStringLiteral("mdl"));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return TWybranyPlik{dlg.selectedFiles().front(), int(filtry.indexOf(dlg.selectedNameFilter())) + 1};
}

std::optional<TWybranyPlik> wybierz(QWidget* rodzic, const QString& tytul, const QStringList& filtry, bool zapis) {
  return wyborPliku() ? wyborPliku()(rodzic, tytul, filtry, zapis) : dialogPliku(rodzic, tytul, filtry, zapis);
}

std::filesystem::path sciezka(const QString& s) { return std::filesystem::path(s.toStdString()); }

// Runs a conversion with the hourglass; a failure is shown, not thrown.
bool wykonaj(QWidget* rodzic, const std::function<void()>& zamiana) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    zamiana();
    QApplication::restoreOverrideCursor();
    return true;
  } catch (const Blad& b) {
    QApplication::restoreOverrideCursor();
    BladKomunikat(QString::fromStdString(b.what()), rodzic);
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    BladKomunikat(QStringLiteral("Błąd: ") + QString::fromStdString(e.what()), rodzic);
  }
  return false;
}

}  // namespace

void UstawWyborPliku(TWyborPliku wybor) { wyborPliku() = std::move(wybor); }

void ImportClick(QWidget* rodzic) {
  const auto zrodlo = wybierz(rodzic, QStringLiteral("Wybierz mapę"),
                              {QStringLiteral("Pliki ArcView (*.shp)"), QStringLiteral("Pliki MapInfo (*.mif)")}, false);
  if (!zrodlo) return;
  const auto cel = wybierz(rodzic, QStringLiteral("Zapisz mapę jako ..."), {QStringLiteral("Pliki MDL (*.mdl)")}, true);
  if (!cel) return;
  const bool ok = wykonaj(rodzic, [&] {
    if (zrodlo->filtr == 2)
      ImportujMapInfo(sciezka(zrodlo->plik), sciezka(cel->plik));
    else
      ImportujShapefile(sciezka(zrodlo->plik), sciezka(cel->plik));
  });
  if (ok) Komunikat(TRodzajKomunikatu::Informacja, QStringLiteral("Import pliku zakonczony"), rodzic);
}

void EksportClick(QWidget* rodzic) {
  const auto zrodlo = wybierz(rodzic, QStringLiteral("Wybierz mapę"), {QStringLiteral("Pliki MDL (*.MDL *.mdl)")}, false);
  if (!zrodlo) return;
  const auto cel =
      wybierz(rodzic, QStringLiteral("Zapisz mapę jako ..."), {QStringLiteral("Pliki MapInfo (*.mif *.MIF)")}, true);
  if (!cel) return;
  if (wykonaj(rodzic, [&] { EksportujMapInfo(sciezka(zrodlo->plik), sciezka(cel->plik)); }))
    Komunikat(TRodzajKomunikatu::Informacja, QStringLiteral("Eksport pliku zakonczony"), rodzic);
}

void InstalujImportEksport(TGlowneOkno& glowne) {
  glowne.Moduly().ImportMapy = [okno = glowne.Okno()] { ImportClick(okno); };
  glowne.Moduly().EksportMapy = [okno = glowne.Okno()] { EksportClick(okno); };
  glowne.OdswiezPolecenia();
}

}  // namespace tervo::ui
