#include "platform/slad_startu.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tervo {

bool SladStartu() {
  static const bool wlaczony = [] {
    const char* v = std::getenv("TERVO_DAL_SLAD_STARTU");
    return v != nullptr && *v != '\0';
  }();
  return wlaczony;
}

void ZnacznikStartu(const char* etap) {
  if (!SladStartu()) return;
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  // One call per line, so the lines of marks from other threads do not mix.
  std::fprintf(stderr, "tervo-dal: start %lld.%06ld %s\n", static_cast<long long>(t.tv_sec), t.tv_nsec / 1000, etap);
}

}  // namespace tervo
