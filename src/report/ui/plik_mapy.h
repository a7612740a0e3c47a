#pragma once
// A vector map file (SVG through Qt Svg's generator, PDF through Qt's PDF
// writer): one map, or the maps of the four-panel view in its layout, each
// with its caption and legend, and a foot line with the scenario's name and
// date. Shapes stay shapes and text stays text; the 1 km grid is drawn as
// cells while the file stays within 20 MB, otherwise as an image of 300 dpi,
// and the foot line says which.
#include <QByteArray>
#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

#include "report/ui/arkusz_mapy.h"

namespace tervo::ui {

enum class TFormatMapy { SVG, PDF };

// The format of a file's extension (.svg, .pdf, without regard to case).
std::optional<TFormatMapy> FormatMapy(const std::filesystem::path& plik);

inline constexpr qint64 MaksRozmiarMapy = 20 * 1000 * 1000;

struct TArkuszMap {
  std::vector<TMapaDruku> Mapy;  // one, or the panels of the view
  int Kolumny = 1;               // 2 for the four-panel view
  QString Tytul;                 // the document's title
  QString Stopka;                // the scenario, its date and the settings
};

// The file's content; `siatka` tells how the 1 km grid was drawn (as an
// image when as cells the content would exceed `maksRozmiar` bytes).
QByteArray TrescArkusza(const TArkuszMap& a, TFormatMapy format, TSiatkaDruku* siatka = nullptr,
                        qint64 maksRozmiar = MaksRozmiarMapy);
// Writes the file atomically in the format of its extension; a failure
// throws Blad naming the file, and the old file stays.
void ZapiszArkusz(const TArkuszMap& a, const std::filesystem::path& plik);

}  // namespace tervo::ui
