#pragma once
// The pictures of the program: the images of the menus and tool bars
// (ImageList1), the small images of the statistics lists (ImageList2), the
// logo drawn into screen captures and the splash picture. All are drawn
// here, so the program carries no picture files.
#include <QIcon>
#include <QList>
#include <QPixmap>

namespace tervo::ui {

// ImageList1 by image number; image 7 opens, image 8 saves. Further images:
// 20 select, 21 reset selection, 22 zoom, 23 whole map, 24 VSD, 25 outline.
QIcon ObrazListy1(int nr);
// ImageList2: 0 transboundary row, 1 domestic row, 2 total, 3 unused,
// 4 ascending sort marker, 5 descending sort marker.
QList<QIcon> ImageList2();

// ImageLogo; on white, or on a transparent ground.
QPixmap LogoProgramu(int rozmiar = 105, bool biale = true);
QPixmap ObrazPowitalny();                  // Image1 of the splash, 400 x 300

}  // namespace tervo::ui
