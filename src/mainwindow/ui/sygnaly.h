#pragma once
// The end of the desktop program on a signal.

namespace tervo::ui {

// SIGTERM, SIGINT and SIGHUP end the message loop, so that the normal end
// runs (working tables and the private working directory removed); a second
// such signal ends the program at once. Needs the application object.
void ZakonczPrzySygnale();

}  // namespace tervo::ui
