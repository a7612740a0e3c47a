#include "mainwindow/ui/sygnaly.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace tervo::ui {

namespace {
int potokSygnalow[2] = {-1, -1};
void ObsluzSygnal(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t n = write(potokSygnalow[1], &c, 1);
}
}  // namespace

void ZakonczPrzySygnale() {
  if (potokSygnalow[0] >= 0 || QCoreApplication::instance() == nullptr) return;
  if (pipe2(potokSygnalow, O_CLOEXEC | O_NONBLOCK) != 0) {
    potokSygnalow[0] = potokSygnalow[1] = -1;
    return;
  }
  auto* powiadomienie = new QSocketNotifier(potokSygnalow[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(powiadomienie, &QSocketNotifier::activated, [] {
    char bufor[16];
    while (read(potokSygnalow[0], bufor, sizeof bufor) > 0) {
    }
    QCoreApplication::quit();
  });
  struct sigaction sa {};
  sa.sa_handler = ObsluzSygnal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int sygnal : {SIGTERM, SIGINT, SIGHUP}) sigaction(sygnal, &sa, nullptr);
}

}  // namespace tervo::ui
