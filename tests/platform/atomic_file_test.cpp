#include "platform/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "katalog_testowy.h"
#include "platform/error.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string bajty(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

template <typename F>
std::string komunikat(F&& f) {
  try {
    f();
  } catch (const Blad& b) {
    return b.what();
  }
  return {};
}

// The names in a directory, so a test sees every temporary file left behind.
std::vector<std::string> nazwy(const fs::path& dir) {
  std::vector<std::string> w;
  for (const auto& e : fs::directory_iterator(dir)) w.push_back(e.path().filename().string());
  std::sort(w.begin(), w.end());
  return w;
}

struct BezSymulacji {
  ~BezSymulacji() { SymulujPelnyDysk(std::nullopt); }
};

TEST(ZapisAtomowy, AFullDiskAtAnyPointKeepsTheOldFileAndLeavesNoTemporaryFile) {
  test::KatalogTestowy dir;
  const fs::path p = dir / "LEGENDA.LEG";
  const std::string stary = "stara treść\r\n";
  const std::string nowy(70000, 'x');
  BezSymulacji s;
  for (std::size_t miejsce : {std::size_t(0), std::size_t(1), std::size_t(4096), nowy.size() - 1}) {
    std::ofstream(p, std::ios::binary) << stary;
    SymulujPelnyDysk(miejsce);
    const std::string m = komunikat([&] { ZapiszPlikAtomowo(p, nowy, "pliku legend"); });
    SymulujPelnyDysk(std::nullopt);
    EXPECT_THAT(m, HasSubstr("Nie można zapisać pliku legend „" + p.string() + "”")) << miejsce;
    EXPECT_THAT(m, HasSubstr("brak miejsca na dysku")) << miejsce;
    EXPECT_EQ(bajty(p), stary) << miejsce;
    EXPECT_EQ(nazwy(dir.path()), std::vector<std::string>{"LEGENDA.LEG"}) << miejsce;
  }
  SymulujPelnyDysk(nowy.size());  // exactly enough
  ZapiszPlikAtomowo(p, nowy);
  EXPECT_EQ(bajty(p), nowy);
}

// A real full file system, where the machine allows mounting one.
TEST(ZapisAtomowy, ARealFullFileSystemKeepsTheOldFile) {
  test::KatalogTestowy dir;
  const fs::path mnt = dir / "mnt";
  fs::create_directory(mnt);
  if (geteuid() != 0 || ::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  const fs::path p = mnt / "T.DBF";
  std::ofstream(p, std::ios::binary) << "stara";
  const std::string m = komunikat([&] { ZapiszPlikAtomowo(p, std::string(200000, 'x'), "tabeli"); });
  const std::string po = bajty(p);
  const auto zostalo = nazwy(mnt);
  ::umount(mnt.c_str());
  EXPECT_THAT(m, HasSubstr("brak miejsca na dysku"));
  EXPECT_EQ(po, "stara");
  EXPECT_EQ(zostalo, std::vector<std::string>{"T.DBF"});
}

TEST(ZapisAtomowy, LinksModesAndReadOnlyFiles) {
  test::KatalogTestowy dir;
  // A symbolic link stays a link; the file it leads to gets the new content.
  const fs::path cel = dir / "cel.dbf", link = dir / "link.dbf";
  std::ofstream(cel) << "a";
  fs::create_symlink("cel.dbf", link);
  ZapiszPlikAtomowo(link, "nowa");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(bajty(cel), "nowa");
  // A link to a file not there yet creates that file.
  fs::create_symlink("nowy.dbf", dir / "link2.dbf");
  ZapiszPlikAtomowo(dir / "link2.dbf", "n");
  EXPECT_TRUE(fs::is_symlink(dir / "link2.dbf"));
  EXPECT_EQ(bajty(dir / "nowy.dbf"), "n");

  // The mode of a replaced file is kept, neither widened nor narrowed.
  for (mode_t tryb : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
    const fs::path p = dir / "tryb.dbf";
    std::ofstream(p) << "a";
    ::chmod(p.c_str(), tryb);
    ZapiszPlikAtomowo(p, "b");
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, tryb);
  }
  // A new file follows the umask.
  const mode_t maska = ::umask(027);
  ZapiszPlikAtomowo(dir / "maska.dbf", "c");
  ::umask(maska);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "maska.dbf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A read-only file is refused, also for root, and stays as it was.
  const fs::path ro = dir / "ro.dbf";
  std::ofstream(ro) << "tylko";
  ::chmod(ro.c_str(), 0444);
  EXPECT_THAT(komunikat([&] { ZapiszPlikAtomowo(ro, "zmiana", "tabeli"); }), HasSubstr("tylko do odczytu"));
  EXPECT_EQ(bajty(ro), "tylko");
  // A directory in place of the file is refused.
  fs::create_directory(dir / "kat.dbf");
  EXPECT_THAT(komunikat([&] { ZapiszPlikAtomowo(dir / "kat.dbf", "x"); }), HasSubstr("to jest katalog"));
}

TEST(ZapisAtomowy, AnUnfinishedWriteLeavesNothingBehind) {
  test::KatalogTestowy dir;
  const fs::path p = dir / "M.MDL";
  std::ofstream(p) << "stara";
  {
    TZapisAtomowy z(p, "pliku mapy");
    z.Pisz("nowa, niedokończona");
  }  // never committed
  EXPECT_EQ(bajty(p), "stara");
  EXPECT_EQ(nazwy(dir.path()), std::vector<std::string>{"M.MDL"});
}

TEST(ZapisAtomowy, FilesCommittedTogetherStayAPairWhenARenameFails) {
  test::KatalogTestowy dir;
  const fs::path mapa = dir / "X.MDL", tabela = dir / "X.DBF";
  std::ofstream(tabela) << "stara tabela";
  std::ofstream(mapa) << "stara mapa";
  {
    TZapisAtomowy t(tabela, "tabeli"), m(mapa, "pliku mapy");
    t.Pisz("nowa tabela");
    m.Pisz("nowa mapa");
    ZatwierdzRazem({&t, &m});
  }
  EXPECT_EQ(bajty(tabela), "nowa tabela");
  EXPECT_EQ(bajty(mapa), "nowa mapa");

  // The map's rename fails (a directory took its place): the table renamed
  // before it gets its old content back.
  fs::remove(mapa);
  {
    TZapisAtomowy t(tabela, "tabeli"), m(mapa, "pliku mapy");
    t.Pisz("trzecia tabela");
    m.Pisz("trzecia mapa");
    fs::create_directory(mapa);
    EXPECT_THAT(komunikat([&] { ZatwierdzRazem({&t, &m}); }), HasSubstr("„" + mapa.string() + "”"));
  }
  EXPECT_EQ(bajty(tabela), "nowa tabela");
  EXPECT_EQ(nazwy(dir.path()), (std::vector<std::string>{"X.DBF", "X.MDL"}));

  // A table that did not exist before is taken away again.
  const fs::path nowaTabela = dir / "Y.DBF", nowaMapa = dir / "Y.MDL";
  {
    TZapisAtomowy t(nowaTabela, "tabeli"), m(nowaMapa, "pliku mapy");
    t.Pisz("tabela");
    fs::create_directory(nowaMapa);
    EXPECT_THROW(ZatwierdzRazem({&t, &m}), Blad);
  }
  EXPECT_FALSE(fs::exists(nowaTabela));
  EXPECT_EQ(nazwy(dir.path()), (std::vector<std::string>{"X.DBF", "X.MDL", "Y.MDL"}));
}

}  // namespace
}  // namespace tervo
