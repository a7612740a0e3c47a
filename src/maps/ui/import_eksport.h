#pragma once
// "Importuj mapę" and "Eksportuj mapę" of the main window: the file dialogs
// (maps/ui/wybor_pliku.h) and the conversions of maps/import_mapy.h and
// maps/mapinfo.h.
class QWidget;

namespace tervo::ui {

class TGlowneOkno;

// ImportClick: a vector map in any format OGR reads (the layer asked for
// when the file has several), the target MDL (its name proposed beside the
// source), the import with the hourglass, then "Import pliku zakończony"
// with what was written and assumed; a line or polygon map is then offered
// for the list of division overlays. A failure shows its message.
void ImportClick(QWidget* rodzic);
// EksportClick: source MDL and target .mif, then "Eksport pliku zakończony".
void EksportClick(QWidget* rodzic);

// Sets the main window's Import and Eksport operations.
void InstalujImportEksport(TGlowneOkno& glowne);

}  // namespace tervo::ui
