// The command line of the desktop program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "polecenie.h"
#include "shell/instancja.h"

namespace {

using tervo::testy::Wynik;

Wynik Uruchom(const std::string& argumenty, const std::string& przed = "") {
  const std::string program = std::string(TERVO_BIN_DIR) + "/tervo-dal";
  return tervo::testy::UruchomPolecenie(przed + "env QT_QPA_PLATFORM=offscreen '" + program + "' " + argumenty);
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

// --lang takes pl or en; anything else is refused like a wrong option,
// before any window, naming what was given.
TEST(TervoDalCommandLine, AWrongLanguageIsRefusedWithUsage) {
  if (!std::filesystem::exists(std::string(TERVO_BIN_DIR) + "/tervo-dal")) GTEST_SKIP() << "tervo-dal not built";
  const struct {
    const char* argumenty;
    const char* komunikat;
  } przypadki[] = {{"--lang de", "Nieznany język „de”"},
                   {"--lang EN", "Nieznany język „EN”"},
                   {"--lang", "Opcja --lang wymaga argumentu"},
                   {"--lang ''", "Opcja --lang wymaga argumentu"}};
  for (const auto& p : przypadki) {
    const Wynik w = Uruchom(p.argumenty);
    EXPECT_EQ(w.kod, 2) << p.argumenty;
    EXPECT_NE(w.wyjscie.find(p.komunikat), std::string::npos) << w.wyjscie;
    EXPECT_NE(w.wyjscie.find("Użycie: tervo-dal"), std::string::npos) << w.wyjscie;
  }
  const Wynik pomoc = Uruchom("--help");
  EXPECT_NE(pomoc.wyjscie.find("--lang pl|en"), std::string::npos) << pomoc.wyjscie;
  EXPECT_NE(pomoc.wyjscie.find("menu Plik → Język / Language"), std::string::npos) << pomoc.wyjscie;
}

// With a valid --lang the help and the refusals speak that language.
TEST(TervoDalCommandLine, TheHelpAndTheRefusalsFollowTheLanguage) {
  if (!std::filesystem::exists(std::string(TERVO_BIN_DIR) + "/tervo-dal")) GTEST_SKIP() << "tervo-dal not built";
  const struct {
    const char* argumenty;
    int kod;
    std::vector<const char*> fragmenty;
  } przypadki[] = {
      {"--lang en --help", 0, {"Usage: tervo-dal [options]", "menu File → Język / Language", "TERVO_DAL_HOME"}},
      {"--lang en --bogus", 2, {"Unknown option: --bogus", "Usage: tervo-dal"}},
      {"--screenshot x.png --lang en", 2, {"The option --screenshot needs the option --open"}},
      {"--lang pl --help", 0, {"Użycie: tervo-dal [opcje]"}},
  };
  for (const auto& p : przypadki) {
    const Wynik w = Uruchom(p.argumenty);
    EXPECT_EQ(w.kod, p.kod) << p.argumenty;
    for (const char* f : p.fragmenty) EXPECT_NE(w.wyjscie.find(f), std::string::npos) << p.argumenty << "\n" << w.wyjscie;
  }
}

TEST(TervoDalCommandLine, ADovovodoWindowIsBroughtToTheFrontAndTheStartEnds) {
  if (!std::filesystem::exists(std::string(TERVO_BIN_DIR) + "/tervo-dal")) GTEST_SKIP() << "tervo-dal not built";
  const auto katalog = std::filesystem::temp_directory_path() / ("tervo_cli_" + std::to_string(getpid()));
  std::filesystem::create_directories(katalog / "run");
  // Private, or the program would not use it (nor would Qt).
  std::filesystem::permissions(katalog / "run", std::filesystem::perms::owner_all);
  const std::string dom = "TERVO_DAL_HOME='" + katalog.string() + "' ";
  // A runtime directory of its own, so that no other program started
  // meanwhile (other tests) meets the window announced here.
  const char* bylo = std::getenv("XDG_RUNTIME_DIR");
  const std::string poprzedni = bylo ? bylo : "";
  setenv("XDG_RUNTIME_DIR", (katalog / "run").c_str(), 1);

  tervo::TGniazdoOkna dovovodo;
  ASSERT_TRUE(dovovodo.Otworz(tervo::GniazdoOkna(tervo::KlasaOknaGlownego, tervo::TytulSzukanegoOkna)));
  const Wynik w = Uruchom("", dom + "timeout 20 ");
  EXPECT_EQ(w.kod, 0) << w.wyjscie;
  EXPECT_EQ(dovovodo.OdbierzZadanie(), tervo::ZadanieAktywacji);
  dovovodo.Zamknij();

  // A running TERVO-DAL does not stop another start: the program stays up
  // (here with its message about the missing data directory) until the
  // time limit ends it.
  tervo::TGniazdoOkna tervoDal;
  const bool wlasne = tervoDal.Otworz(tervo::GniazdoOkna(tervo::KlasaOknaGlownego, "TERVO-DAL"));
  const Wynik drugi = Uruchom("", dom + "timeout 2 ");
  EXPECT_EQ(drugi.kod, 124) << drugi.wyjscie;
  if (wlasne) tervoDal.Zamknij();
  if (bylo) setenv("XDG_RUNTIME_DIR", poprzedni.c_str(), 1);
  else unsetenv("XDG_RUNTIME_DIR");
  std::filesystem::remove_all(katalog);
}

TEST(TervoDalCommandLine, AProgramEndedBySigtermRemovesItsWorkingDirectory) {
  if (!std::filesystem::exists(std::string(TERVO_BIN_DIR) + "/tervo-dal")) GTEST_SKIP() << "tervo-dal not built";
  const auto katalog = std::filesystem::temp_directory_path() / ("tervo_sig_" + std::to_string(getpid()));
  std::filesystem::remove_all(katalog);
  std::filesystem::create_directories(katalog / "tmp");
  std::filesystem::create_directories(katalog / "run");
  std::filesystem::permissions(katalog / "run", std::filesystem::perms::owner_all);
  // The start-up stops at its message about the missing data directory. Once
  // its working directory exists (waited for up to 60 s, for a loaded
  // machine), SIGTERM is sent; the program must then end by itself.
  const auto skrypt = katalog / "sigterm.sh";
  {
    std::ofstream f(skrypt);
    f << "TMPDIR='" << (katalog / "tmp").string() << "' XDG_RUNTIME_DIR='" << (katalog / "run").string()
      << "' TERVO_DAL_HOME='" << katalog.string() << "' QT_QPA_PLATFORM=offscreen '" << TERVO_BIN_DIR
      << "/tervo-dal' >/dev/null 2>&1 &\n"
      << "p=$!; i=0\n"
      << "while [ $i -lt 600 ] && [ -z \"$(ls '" << (katalog / "tmp").string() << "')\" ]; do sleep 0.1; i=$((i+1)); done\n"
      << "sleep 1; kill -TERM $p; i=0\n"
      << "while [ $i -lt 300 ] && kill -0 $p 2>/dev/null; do sleep 0.1; i=$((i+1)); done\n"
      << "if kill -0 $p 2>/dev/null; then kill -KILL $p; echo still-running; fi\n";
  }
  const std::string wyjscie = tervo::testy::UruchomPolecenie("sh '" + skrypt.string() + "'").wyjscie;
  EXPECT_EQ(wyjscie.find("still-running"), std::string::npos) << wyjscie;
  int pozostale = 0;
  for (const auto& e : std::filesystem::directory_iterator(katalog / "tmp"))
    pozostale += e.path().filename().string().rfind("tervo-dal-", 0) == 0;
  EXPECT_EQ(pozostale, 0);
  std::filesystem::remove_all(katalog);
}

}  // namespace
