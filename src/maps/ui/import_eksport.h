#pragma once
// "Importuj mapę" and "Eksportuj mapę" of the main window: the file dialogs
// and the conversions of maps/konwersja.h.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace tervo::ui {

class TGlowneOkno;

// A file chosen in a dialog and the number of the filter in use (1-based).
struct TWybranyPlik {
  QString plik;
  int filtr = 1;
};
// Shows an open (zapis false) or save dialog; nullopt when cancelled.
using TWyborPliku = std::function<std::optional<TWybranyPlik>(QWidget* rodzic, const QString& tytul,
                                                              const QStringList& filtry, bool zapis)>;
// The dialogs used; an empty function restores the file dialogs (tests choose files this way).
void UstawWyborPliku(TWyborPliku wybor);

// ImportClick: source (shapefile or MapInfo) and target MDL, converted by the
// chosen filter, then "Import pliku zakonczony"; a failure shows its message.
void ImportClick(QWidget* rodzic);
// EksportClick: source MDL and target .mif, then "Eksport pliku zakonczony".
void EksportClick(QWidget* rodzic);

// Sets the main window's Import and Eksport operations.
void InstalujImportEksport(TGlowneOkno& glowne);

}  // namespace tervo::ui
