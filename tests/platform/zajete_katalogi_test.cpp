#include "platform/zajete_katalogi.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "katalog_testowy.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

// Leftover working folders go when no running program holds them and they
// have not changed for a minute. A folder a running program holds (here a
// child process, then this one), one just made, a link and a folder of
// another name stay.
TEST(ZajeteKatalogi, OnlyFoldersNoRunningProgramHoldsAreRemoved) {
  test::KatalogTestowy k;
  auto stary = [&](const std::string& n) {
    fs::create_directories(k / n / "w");
    std::ofstream(k / n / "w" / "tabela.dbf") << "x";
    fs::last_write_time(k / n, fs::file_time_type::clock::now() - std::chrono::hours(1));
  };
  for (const char* n : {"x-porzucony", "x-innego", "x-wlasny", "inny"}) stary(n);
  fs::create_directories(k / "x-swiezy");
  fs::create_directory_symlink(k / "inny", k / "x-dowiazanie");
  int potok[2];
  ASSERT_EQ(::pipe(potok), 0);
  const pid_t dziecko = ::fork();
  ASSERT_GE(dziecko, 0);
  if (dziecko == 0) {
    const char z = ZajmijKatalog(k / "x-innego") >= 0 ? 'z' : 'n';
    (void)!::write(potok[1], &z, 1);
    ::pause();
    ::_exit(0);
  }
  char z = 0;
  ASSERT_EQ(::read(potok[0], &z, 1), 1);
  ASSERT_EQ(z, 'z');
  const int wlasny = ZajmijKatalog(k / "x-wlasny");
  ASSERT_GE(wlasny, 0);

  EXPECT_EQ(UsunPorzuconeKatalogi(k.path(), "x-"), 1);
  EXPECT_FALSE(fs::exists(k / "x-porzucony"));
  for (const char* n : {"x-innego", "x-wlasny", "x-swiezy", "inny", "x-dowiazanie"})
    EXPECT_TRUE(fs::exists(fs::symlink_status(k / n))) << n;

  // The holders end, the one killed as well: their folders are leftovers now.
  ::kill(dziecko, SIGKILL);
  ::waitpid(dziecko, nullptr, 0);
  ZwolnijKatalog(wlasny);
  EXPECT_EQ(UsunPorzuconeKatalogi(k.path(), "x-"), 2);
  EXPECT_FALSE(fs::exists(k / "x-innego"));
  EXPECT_FALSE(fs::exists(k / "x-wlasny"));
  EXPECT_TRUE(fs::exists(k / "inny" / "w" / "tabela.dbf"));
  ::close(potok[0]);
  ::close(potok[1]);
}

}  // namespace
}  // namespace tervo
