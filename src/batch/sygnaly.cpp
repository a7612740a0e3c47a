// SIGTERM, SIGINT and SIGHUP end a run as the desktop program ends on them:
// the private working directory and a half-written output directory are
// removed, and the program ends with 128 + the signal number. The signals
// are taken by a thread of their own (sigwait), so the cleanup runs outside
// a signal handler; it waits for a file being moved into place to finish.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "batch/batch.h"
#include "platform/temp_dir.h"

namespace tervo::batch {

namespace fs = std::filesystem;

namespace {

std::mutex blokada;
fs::path doUsuniecia;
std::atomic<bool> przerwany{false};

sigset_t sygnalyKonca() {
  sigset_t s;
  sigemptyset(&s);
  for (int sygnal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&s, sygnal);
  return s;
}

}  // namespace

std::mutex& BlokadaWyjscia() { return blokada; }

bool Przerwany() { return przerwany; }

void CzekajNaKoniec() {
  for (;;) pause();
}

void UsunPrzyPrzerwaniu(const fs::path& katalog) {
  std::lock_guard l(blokada);
  doUsuniecia = katalog;
}

void ZakonczPrzySygnale() {
  // Blocked in this thread before any other starts, so every thread of the
  // program leaves them to the waiting one.
  const sigset_t s = sygnalyKonca();
  pthread_sigmask(SIG_BLOCK, &s, nullptr);
  std::thread([s] {
    int sygnal = 0;
    if (sigwait(&s, &sygnal) != 0) return;
    przerwany = true;
    std::lock_guard l(blokada);
    // The run's threads go on writing until _exit: emptied until gone.
    if (!doUsuniecia.empty()) UsunKatalogDoSkutku(doUsuniecia);
    UsunKatalogTemp();
    _exit(128 + sygnal);
  }).detach();
}

}  // namespace tervo::batch
