#pragma once
// The screen cursor of the program (hourglass, application starting,
// default). One setting for the whole application, as one override cursor:
// setting the default removes it.
#include <Qt>

namespace tervo::ui {

// Qt::ArrowCursor = the default cursor.
void KursorEkranu(Qt::CursorShape ksztalt);
Qt::CursorShape BiezacyKursorEkranu();

}  // namespace tervo::ui
