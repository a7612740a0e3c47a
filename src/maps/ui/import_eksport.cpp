#include "maps/ui/import_eksport.h"

#include <QApplication>
#include <QFileInfo>
#include <functional>

#include "maps/import_mapy.h"
#include "maps/konwersja.h"
#include "maps/mapinfo.h"
#include "maps/ui/dlg_nakladki.h"
#include "maps/ui/wybor_pliku.h"
#include "maps/zrodlo_wektorowe.h"
#include "platform/error.h"
#include "shell/ui/glowne_okno.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

// Runs a step with the hourglass; a failure is shown, not thrown.
bool wykonaj(QWidget* rodzic, const std::function<void()>& krok) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    krok();
    QApplication::restoreOverrideCursor();
    return true;
  } catch (const Blad& b) {
    QApplication::restoreOverrideCursor();
    BladKomunikat(QString::fromStdString(b.what()), rodzic);
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    BladKomunikat(TekstQ(738, "Błąd: ") + QString::fromStdString(e.what()), rodzic);
  }
  return false;
}

// The file beside `plik` with its name and the extension `ext`.
QString obok(const QString& plik, const QString& ext) {
  const QFileInfo i(plik);
  return i.absolutePath() + QLatin1Char('/') + i.completeBaseName() + QLatin1Char('.') + ext;
}

const QStringList FiltryMap = {
    TekstQ(796, "Mapy wektorowe (*.shp *.gpkg *.geojson *.json *.mif *.tab *.gml *.kml *.fgb *.sqlite)"),
    TekstQ(797, "Pliki ArcView (*.shp)"),
    TekstQ(798, "Pliki MapInfo (*.mif *.tab)"),
    QStringLiteral("GeoPackage (*.gpkg)"),
    QStringLiteral("GeoJSON (*.geojson *.json)"),
    TekstQ(799, "Wszystkie pliki (*)"),
};

}  // namespace

void ImportClick(QWidget* rodzic) {
  const auto zrodlo = WybierzPlik(rodzic, TekstQ(737, "Wybierz mapę"), FiltryMap, false);
  if (!zrodlo) return;
  std::vector<std::string> warstwy;
  if (!wykonaj(rodzic, [&] { warstwy = TZrodloWektorowe::Warstwy(Sciezka(zrodlo->plik)); })) return;
  std::string warstwa;
  if (warstwy.size() > 1) {
    QStringList nazwy;
    for (const std::string& w : warstwy) nazwy << QString::fromStdString(w);
    const auto w = WybierzPozycje(rodzic, TekstQ(739, "Plik zawiera kilka warstw. Którą zaimportować?"), nazwy);
    if (!w) return;
    warstwa = w->toStdString();
  }
  const auto cel = WybierzPlik(rodzic, TekstQ(740, "Zapisz mapę jako ..."), {TekstQ(800, "Pliki MDL (*.mdl)")},
                               true, obok(zrodlo->plik, QStringLiteral("MDL")));
  if (!cel) return;
  TWynikImportu wynik;
  if (!wykonaj(rodzic, [&] { wynik = ImportujMape(Sciezka(zrodlo->plik), Sciezka(cel->plik), warstwa); })) return;
  Komunikat(TRodzajKomunikatu::Informacja,
            TekstQ(841, "Import pliku zakończony") + QStringLiteral("\n\n") + QString::fromStdString(OpisImportu(wynik, Sciezka(cel->plik))),
            rodzic);
  if ((wynik.typ == 3 || wynik.typ == 5) &&
      ZapytajTakNie(rodzic, TekstQ(741, "Dodać mapę „%1” do listy nakładek podziału („Nakładka podziału” okien map)?")
                                .arg(QFileInfo(cel->plik).fileName())))
    DodajDoNakladek(rodzic, Sciezka(cel->plik));
}

void EksportClick(QWidget* rodzic) {
  const auto zrodlo =
      WybierzPlik(rodzic, TekstQ(737, "Wybierz mapę"), {TekstQ(801, "Pliki MDL (*.MDL *.mdl)")}, false);
  if (!zrodlo) return;
  const auto cel = WybierzPlik(rodzic, TekstQ(740, "Zapisz mapę jako ..."),
                               {TekstQ(802, "Pliki MapInfo (*.mif *.MIF)")}, true, obok(zrodlo->plik, QStringLiteral("mif")));
  if (!cel) return;
  if (wykonaj(rodzic, [&] { EksportujMapInfo(Sciezka(zrodlo->plik), Sciezka(cel->plik)); }))
    Komunikat(TRodzajKomunikatu::Informacja, TekstQ(742, "Eksport pliku zakończony"), rodzic);
}

void InstalujImportEksport(TGlowneOkno& glowne) {
  glowne.Moduly().ImportMapy = [okno = glowne.Okno()] { ImportClick(okno); };
  glowne.Moduly().EksportMapy = [okno = glowne.Okno()] { EksportClick(okno); };
  glowne.Moduly().EdytujNakladki = [okno = glowne.Okno()] { PokazNakladkiUzytkownika(okno); };
  glowne.OdswiezPolecenia();
}

}  // namespace tervo::ui
