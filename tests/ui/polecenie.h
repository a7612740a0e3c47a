#pragma once
// Runs a shell command for the command-line tests of the desktop program and
// collects its exit code and output (stdout and stderr).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace tervo::testy {

struct Wynik {
  int kod = -1;
  std::string wyjscie;
};

inline Wynik UruchomPolecenie(const std::string& polecenie) {
  Wynik w;
  FILE* p = popen((polecenie + " 2>&1").c_str(), "r");
  if (p == nullptr) return w;
  std::array<char, 512> bufor{};
  while (fgets(bufor.data(), int(bufor.size()), p) != nullptr) w.wyjscie += bufor.data();
  const int stan = pclose(p);
  w.kod = WIFEXITED(stan) ? WEXITSTATUS(stan) : -1;
  return w;
}

}  // namespace tervo::testy
