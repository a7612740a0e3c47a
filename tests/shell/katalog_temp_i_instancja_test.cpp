#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <functional>
#include <optional>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fstream>

#include "platform/temp_dir.h"
#include "shell/instancja.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

TEST(KatalogTemp, PrivateDirectoryWithWorkingTableNames) {
  const std::string k = KatalogTemp();
  ASSERT_FALSE(k.empty());
  EXPECT_EQ(k.back(), '/');
  EXPECT_TRUE(fs::is_directory(k));
  struct stat st {};
  ASSERT_EQ(stat(k.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(KatalogTemp(), k);  // one directory for the run
  EXPECT_EQ(PlikEmisOkna(3), k + "~3_EMIS.DBF");
  EXPECT_EQ(PlikRobOkna(12), k + "~12_ROB.DBF");
}

TEST(KatalogTemp, DeletesOnlyTheWorkingTablesOfItsOwnDirectory) {
  const fs::path k = KatalogTempPath();
  const fs::path obcy = fs::temp_directory_path() / ("~obcy_" + std::to_string(getpid()) + ".dbf");
  for (const char* n : {"~1_EMIS.DBF", "~2_rob.dbf", "~PL.DBF", "keep.dbf", "~notes.txt"})
    std::ofstream(k / n) << "x";
  std::ofstream(obcy) << "x";
  EXPECT_EQ(UsunTabliceRobocze(), 3);
  EXPECT_FALSE(fs::exists(k / "~1_EMIS.DBF"));
  EXPECT_FALSE(fs::exists(k / "~2_rob.dbf"));
  EXPECT_FALSE(fs::exists(k / "~PL.DBF"));
  EXPECT_TRUE(fs::exists(k / "keep.dbf"));
  EXPECT_TRUE(fs::exists(k / "~notes.txt"));
  EXPECT_TRUE(fs::exists(obcy));  // another program's table in the shared directory
  fs::remove(obcy);

  UsunKatalogTemp();
  EXPECT_FALSE(fs::exists(k));
  EXPECT_EQ(UsunTabliceRobocze(), 0);
  // A later use makes a new directory.
  EXPECT_TRUE(fs::is_directory(KatalogTemp()));
  EXPECT_NE(KatalogTempPath(), k);
}

TEST(GniazdoOkna, AFoundWindowReceivesTheRequest) {
  const fs::path sciezka = GniazdoOkna("TForm1", "Test okna " + std::to_string(getpid()));
  EXPECT_NE(sciezka.filename().string().find(std::to_string(getuid())), std::string::npos);
  EXPECT_FALSE(WyslijDoOkna(sciezka, ZadanieAktywacji));  // nobody listens

  TGniazdoOkna okno;
  ASSERT_TRUE(okno.Otworz(sciezka));
  TGniazdoOkna drugie;
  EXPECT_FALSE(drugie.Otworz(sciezka));  // a live window holds the name
  EXPECT_TRUE(WyslijDoOkna(sciezka, ZadanieAktywacji));
  // The probe of the refused Otworz left a connection without a request.
  std::string zadanie = okno.OdbierzZadanie();
  if (zadanie.empty()) zadanie = okno.OdbierzZadanie();
  EXPECT_EQ(zadanie, ZadanieAktywacji);
  okno.Zamknij();
  EXPECT_FALSE(fs::exists(sciezka));
  EXPECT_FALSE(WyslijDoOkna(sciezka, ZadanieAktywacji));
}

TEST(GniazdoOkna, AWindowThatTakesNoConnectionsKeepsNobodyWaiting) {
  const fs::path sciezka = GniazdoOkna("TForm1", "Zajete " + std::to_string(getpid()));
  TGniazdoOkna okno;
  ASSERT_TRUE(okno.Otworz(sciezka));
  // Its queue filled by callers it never accepts, as a stopped program's.
  std::vector<int> czekajace;
  for (bool pelna = false; !pelna && czekajace.size() < 64;) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, sciezka.c_str(), sizeof a.sun_path - 1);
    pelna = connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0;
    czekajace.push_back(fd);
  }
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(WyslijDoOkna(sciezka, ZadanieAktywacji));
  TGniazdoOkna drugie;
  EXPECT_FALSE(drugie.Otworz(sciezka));  // the name stays held
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  for (int fd : czekajace) close(fd);
}

TEST(GniazdoOkna, ASocketLeftByAnEndedProgramIsTakenOver) {
  const fs::path sciezka = GniazdoOkna("TForm1", "Stare " + std::to_string(getpid()));
  std::ofstream(sciezka) << "";  // a file nobody answers on
  TGniazdoOkna okno;
  EXPECT_TRUE(okno.Otworz(sciezka));
  EXPECT_TRUE(WyslijDoOkna(sciezka, "x"));
}

TEST(GniazdoOkna, TheStartUpTestLooksForDovovodoNotForThisProgram) {
  EXPECT_NE(GniazdoOkna(KlasaOknaGlownego, TytulSzukanegoOkna), GniazdoOkna(KlasaOknaGlownego, "TERVO-DAL"));
}


// Restores an environment variable at the end of a test.
class Zmienna {
public:
  explicit Zmienna(const char* nazwa) : nazwa_(nazwa) {
    if (const char* v = std::getenv(nazwa)) stara_ = v;
  }
  ~Zmienna() {
    if (stara_) ::setenv(nazwa_, stara_->c_str(), 1);
    else ::unsetenv(nazwa_);
  }

private:
  const char* nazwa_;
  std::optional<std::string> stara_;
};

mode_t tryb(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Where the sockets go: a private place of this user only, whatever the
// environment offers.
TEST(GniazdoOkna, TheSocketFolderIsPrivateToTheUser) {
  Zmienna xdg("XDG_RUNTIME_DIR"), tmpdir("TMPDIR");
  char wzor[] = "/tmp/tervo_gniazda_XXXXXX";
  ASSERT_NE(mkdtemp(wzor), nullptr);
  const fs::path baza = wzor;
  ::chmod(baza.c_str(), 01777);  // like /tmp
  ::setenv("TMPDIR", baza.c_str(), 1);
  const fs::path wlasny = baza / ("tervo-okna-" + std::to_string(getuid()));

  struct Przypadek {
    const char* opis;
    std::function<void()> przygotuj;
    std::optional<std::string> xdg;  // XDG_RUNTIME_DIR
    fs::path oczekiwany;
  };
  const fs::path prywatnyXdg = baza / "xdg";
  const std::vector<Przypadek> przypadki = {
      {"private runtime folder", [&] { fs::create_directory(prywatnyXdg); ::chmod(prywatnyXdg.c_str(), 0700); },
       prywatnyXdg.string(), prywatnyXdg},
      {"no runtime folder", [] {}, std::nullopt, wlasny},
      {"runtime folder open to all", [] {}, baza.string(), wlasny},
      {"own folder with wide rights", [&] { fs::create_directory(wlasny); ::chmod(wlasny.c_str(), 0777); },
       std::nullopt, fs::path()},
      {"a link in place of the folder", [&] { fs::create_directory_symlink(prywatnyXdg, wlasny); }, std::nullopt,
       fs::path()},
  };
  for (const Przypadek& p : przypadki) {
    std::error_code ec;
    fs::remove_all(wlasny, ec);
    fs::remove(wlasny, ec);
    p.przygotuj();
    if (p.xdg) ::setenv("XDG_RUNTIME_DIR", p.xdg->c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(KatalogGniazd(), p.oczekiwany) << p.opis;
    if (!p.oczekiwany.empty()) {
      EXPECT_EQ(tryb(p.oczekiwany) & 0777, 0700u) << p.opis;
      EXPECT_EQ(GniazdoOkna("TForm1", "x").parent_path(), p.oczekiwany) << p.opis;
    } else {
      EXPECT_TRUE(GniazdoOkna("TForm1", "x").empty()) << p.opis;
      EXPECT_FALSE(WyslijDoOkna(GniazdoOkna("TForm1", "x"), "x")) << p.opis;
    }
  }
  fs::remove_all(baza);
}

// A socket of another user is nobody to talk to: the start does not end
// because of it, and a window takes no request from another user.
TEST(GniazdoOkna, ASocketOfAnotherUserIsNotAWindow) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's socket needs root to set up";
  char wzor[] = "/tmp/tervo_obce_XXXXXX";
  ASSERT_NE(mkdtemp(wzor), nullptr);
  const fs::path katalog = wzor;
  ::chmod(katalog.c_str(), 0777);
  const fs::path obce = katalog / "obce";
  int gotowe[2];
  ASSERT_EQ(::pipe(gotowe), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
    TGniazdoOkna okno;
    const char c = okno.Otworz(obce) ? 1 : 0;
    [[maybe_unused]] const ssize_t n = ::write(gotowe[1], &c, 1);
    ::sleep(5);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(gotowe[0], &c, 1), 1);
  ASSERT_EQ(c, 1);
  EXPECT_FALSE(WyslijDoOkna(obce, ZadanieAktywacji));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(gotowe[0]);
  ::close(gotowe[1]);

  // Our window refuses a request from another user.
  const fs::path nasze = katalog / "nasze";
  TGniazdoOkna okno;
  ASSERT_TRUE(okno.Otworz(nasze));
  const pid_t klient = ::fork();
  ASSERT_GE(klient, 0);
  if (klient == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, nasze.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::chmod(nasze.c_str(), 0777);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
      [[maybe_unused]] const ssize_t n = ::send(fd, "aktywuj", 7, 0);
    }
    ::_exit(0);
  }
  ::waitpid(klient, nullptr, 0);
  EXPECT_EQ(okno.OdbierzZadanie(), "");
  okno.Zamknij();
  fs::remove_all(katalog);
}

}  // namespace
}  // namespace tervo
