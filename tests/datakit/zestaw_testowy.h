#pragma once
// What the data kit's tests share: the delivered data set of the build, kits
// and program directories made from it in a temporary folder, and runs of
// the batch program on them.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "datakit/zestaw.h"
#include "platform/data_path.h"

namespace tervo::testzestaw {

namespace fs = std::filesystem;

inline const fs::path Bin = TERVO_BIN_DIR;

// The delivered set is there (and is the program directory the import takes
// the program files from).
inline bool JestZbiorDostarczony() {
  setRootDir(Bin);
  return fs::exists(Bin / "DATA" / "CL_INPUT.DBF") && fs::exists(Bin / "SCE" / "PL" / "GMINY_2000.SCE") &&
         fs::exists(Bin / "tervo-dal-batch");
}

inline std::string Czytaj(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces a file (never written through a hard link into the file it shares).
inline void Zapisz(const fs::path& p, const std::string& t) {
  fs::remove(p);
  std::ofstream(p, std::ios::binary) << t;
}

// A copy of `z` in `cel` made of hard links: the kit's operations only
// rename and write new files, so the copy costs no data.
inline void KopiaLinkami(const fs::path& z, const fs::path& cel) {
  fs::create_directories(cel.parent_path());
  ASSERT_EQ(std::system(("cp -al '" + z.string() + "' '" + cel.string() + "'").c_str()), 0) << z;
}

// A private folder of the test, removed at its end.
struct TKatalogTestu {
  fs::path p;
  TKatalogTestu() {
    std::string w = (fs::temp_directory_path() / "tervo-zestaw-XXXXXX").string();
    p = ::mkdtemp(w.data());
  }
  ~TKatalogTestu() {
    std::error_code ec;
    fs::remove_all(p, ec);
  }
};

// A program directory holding the delivered data (DATA and SCE/PL as links).
inline void DomZbioruDostarczonego(const fs::path& home) {
  KopiaLinkami(Bin / "DATA", home / "DATA");
  KopiaLinkami(Bin / "SCE" / "PL", home / "SCE" / "PL");
}

// The kit of the delivered set.
inline void EksportujDostarczony(const fs::path& kit) {
  zestaw::TWynik w;
  zestaw::Eksportuj(Bin, kit, w);
  ASSERT_TRUE(w.Udany()) << w.raport.Tekst();
}

// What a folder holds: file names with their sizes and contents' times, to
// tell that nothing in it changed.
inline std::map<std::string, std::pair<std::uintmax_t, long>> Stan(const fs::path& k) {
  std::map<std::string, std::pair<std::uintmax_t, long>> s;
  for (const auto& e : fs::recursive_directory_iterator(k))
    if (e.is_regular_file())
      s[e.path().lexically_relative(k).string()] = {e.file_size(),
                                                    long(e.last_write_time().time_since_epoch().count())};
  return s;
}

// The batch on `home`: the CSV files of a scenario's run (name -> content).
inline std::map<std::string, std::string> WynikiBatcha(const fs::path& home, const std::string& scenariusz,
                                                       const fs::path& out) {
  std::string cmd = "'" + (Bin / "tervo-dal-batch").string() + "' --home '" + home.string() + "' --scenario " +
                    scenariusz + " --out '" + out.string() + "' --cl-grid EMEP_01";
  if (scenariusz.starts_with("GMINY")) cmd += " --all-municipalities";
  cmd += " >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::map<std::string, std::string> w;
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().extension() == ".csv") w[e.path().filename().string()] = Czytaj(e.path());
  return w;
}

}  // namespace tervo::testzestaw
