#pragma once
// Results of a map window out of the program: "Plik → Eksportuj wyniki ..."
// (the GeoPackage of the maps shown in the panels, or of every map kind with
// values, with their QGIS styles) and "Plik → Raport scenariusza ..." (the
// A4 report, written with a progress dialog that can cancel it), and the
// installation of these and of "Zapisz mapę ..." into the main window's
// Plik menu and each map window's panels (their context menu).
#include <filesystem>

#include "mainwindow/ui/mapa_do_pliku.h"
#include "report/geopackage.h"
#include "report/ui/raport_pdf.h"

namespace tervo::ui {

class TGlowneOkno;
class TOknoMapy;

// The GeoPackage of the window: the kinds in its panels, or with
// `wszystkie` every kind with values.
TWynikGeoPackage EksportujWynikiOkna(TOknoMapy& okno, bool wszystkie, const std::filesystem::path& plik,
                                     const TPorownanieDoPliku& porownanie = {});
// The report of the window's scenario; false when cancelled (nothing written).
bool RaportOkna(TOknoMapy& okno, const std::filesystem::path& plik, const TPostepRaportu& postep = {},
                const TPorownanieDoPliku& porownanie = {}, TStronyRaportu* strony = nullptr);

// The commands with their dialogs and messages.
void EksportWynikowClick(TOknoMapy& okno, const TPorownanieDoPliku& porownanie = {});
void RaportScenariuszaClick(TOknoMapy& okno, const TPorownanieDoPliku& porownanie = {});

// Sets the main window's operations of the four commands and gives every
// map window made after it the panel menu "Zapisz mapę ...", "Zapisz widok
// czterech map ...".
void InstalujEksportWynikow(TGlowneOkno& glowne);

}  // namespace tervo::ui
