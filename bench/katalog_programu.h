#pragma once
// What the benchmarks on the delivered data set share: the program
// directory of the build, and a temporary folder of the benchmark's own.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tervo::bench {

// TERVO_BIN_DIR, else build/bin beside build/bench.
inline std::filesystem::path KatalogProgramu() {
  if (const char* e = std::getenv("TERVO_BIN_DIR")) return e;
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin";
}

// A folder in the temporary directory, removed with the benchmark program.
struct TKatalogTymczasowy {
  std::filesystem::path p;
  explicit TKatalogTymczasowy(const std::string& nazwa)
      : p(std::filesystem::temp_directory_path() / (nazwa + "_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(p);
  }
  ~TKatalogTymczasowy() {
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
  }
};

}  // namespace tervo::bench
