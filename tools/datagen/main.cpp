// tervo-dal-datagen --out DIR [--src DIR]
//
// Builds the delivered data set, DIR/DATA/... and DIR/SCE/PL/..., from the
// source geography (data-src/), checks it and prints the values of its
// self-check. Exit status 0 on success, 1 when the set could not be built or
// failed its check (nothing is then changed in DIR), 2 on a usage error.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "model_dataset.h"

namespace fs = std::filesystem;
using namespace tervo::datagen;

namespace {

constexpr const char* Uzycie = "Użycie: tervo-dal-datagen --out KATALOG [--src KATALOG_ŹRÓDŁOWY]\n";

int uzycie() {
  std::cerr << Uzycie;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out, src = TERVO_DATA_SRC;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << Uzycie;
      return 0;
    }
    if ((a == "--out" || a == "--src") && i + 1 < argc) {
      (a == "--out" ? out : src) = argv[++i];
    } else {
      return uzycie();
    }
  }
  if (out.empty()) return uzycie();

  const auto start = std::chrono::steady_clock::now();
  try {
    const RaportZbioru rap = generujZbiorDanych(src, out);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << opisRaportu(rap) << "Zbiór danych zapisany w " << out.string() << " (" << rap.scenariuszy
              << " scenariuszy, " << int(s * 1000) << " ms)\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "tervo-dal-datagen: " << e.what() << "\n";
    return 1;
  }
}
