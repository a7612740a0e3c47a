#pragma once
// The station picture of the monitoring-data mode, the enhanced metafile
// "DATA\MonDep\Stacje.emf": read through libemf2svg into SVG and drawn with
// Qt Svg, stretched over a whole panel.
#include <QImage>
#include <QSvgRenderer>
#include <filesystem>
#include <memory>

namespace tervo::ui {

inline constexpr const char* PlikObrazuStacji = "DATA\\MonDep\\Stacje.emf";

// Reads a metafile. A missing or unreadable file, or one that is not an
// enhanced metafile, throws tervo::Blad with a Polish message naming it.
std::shared_ptr<QSvgRenderer> WczytajObrazStacji(const std::filesystem::path& plik);

// The panel picture: white, the station picture stretched over all of it.
void RysujObrazStacji(QImage& obraz, QSvgRenderer& rysunek);

}  // namespace tervo::ui
