#include "platform/odmiana.h"

#include "platform/teksty.h"

namespace tervo {

const char* FormaLiczby(long long n, const char* jeden, const char* kilka, const char* wiele) {
  const long long a = n < 0 ? -n : n;
  if (a == 1) return jeden;
  const long long j = a % 10, d = a % 100;
  return (j >= 2 && j <= 4 && (d < 12 || d > 14)) ? kilka : wiele;
}

std::string LiczbaZOdmiana(long long n, const char* jeden, const char* kilka, const char* wiele) {
  return std::to_string(n) + " " + FormaLiczby(n, jeden, kilka, wiele);
}

std::string LiczbaZOdmiana(long long n, int nrFormy, const char* jeden, const char* kilka, const char* wiele) {
  const char* forma = FormaLiczby(n, jeden, kilka, wiele);
  const int nr = nrFormy + (forma == jeden ? 0 : forma == kilka ? 1 : 2);
  return std::to_string(n) + " " + TekstLub(nr, forma);
}

}  // namespace tervo
