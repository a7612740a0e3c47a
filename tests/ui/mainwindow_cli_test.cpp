// The command line of the desktop program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Wynik {
  int kod = -1;
  std::string wyjscie;  // stdout and stderr
};

Wynik Uruchom(const std::string& argumenty) {
  const std::string program = std::string(TERVO_BIN_DIR) + "/tervo-dal";
  const std::string polecenie = "QT_QPA_PLATFORM=offscreen '" + program + "' " + argumenty + " 2>&1";
  Wynik w;
  FILE* p = popen(polecenie.c_str(), "r");
  if (p == nullptr) return w;
  std::array<char, 512> bufor{};
  while (fgets(bufor.data(), int(bufor.size()), p) != nullptr) w.wyjscie += bufor.data();
  const int stan = pclose(p);
  w.kod = WIFEXITED(stan) ? WEXITSTATUS(stan) : -1;
  return w;
}

TEST(TervoDalCommandLine, UnknownOptionsAreRefusedWithUsage) {
  if (!std::filesystem::exists(std::string(TERVO_BIN_DIR) + "/tervo-dal")) GTEST_SKIP() << "tervo-dal not built";
  for (const char* a : {"--bogus", "plik.sce", "-x"}) {
    const Wynik w = Uruchom(a);
    EXPECT_EQ(w.kod, 2) << a;
    EXPECT_NE(w.wyjscie.find("Nieznana opcja"), std::string::npos) << w.wyjscie;
    EXPECT_NE(w.wyjscie.find("Użycie: tervo-dal"), std::string::npos) << w.wyjscie;
  }
  const Wynik pomoc = Uruchom("--help");
  EXPECT_EQ(pomoc.kod, 0);
  EXPECT_NE(pomoc.wyjscie.find("Użycie: tervo-dal"), std::string::npos);
}

}  // namespace
