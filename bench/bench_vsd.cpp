// The VSD library: a run of 501 years (1800-2300) for five soil layers,
// loaded from DATA/VSD.so of the program directory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/data_path.h"
#include "vsd/biblioteka_vsd.h"

namespace fs = std::filesystem;

namespace {

fs::path katalogProgramu() {
  if (const char* e = std::getenv("TERVO_BIN_DIR")) return e;
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin";
}

void BM_VSD501Lat5Warstw(benchmark::State& state) {
  tervo::setRootDir(katalogProgramu());
  if (!tervo::dataExists(tervo::TBibliotekaVSD::NazwaBibliotekiVSD)) {
    state.SkipWithError("brak DATA/VSD.so w katalogu programu");
    return;
  }
  const tervo::TBibliotekaVSD biblioteka;
  const TFunkcjaVSD vsd = biblioteka.Funkcja();
  const float grubosci[5] = {0.05f, 0.1f, 0.3f, 0.4f, 0.5f};
  const float kAlBC = float(std::sqrt(20.0) / std::cbrt(3.0)), kHBC = float(std::sqrt(0.002) * 100);
  for (auto _ : state) {
    for (float z : grubosci) {
      int32_t status = -1;
      float cn = 25, nImm = 0, nLe = 0, h = 0, so4 = 0, no3 = 0, bc = 0, na = 0, cl = 0, al = 0, hco3 = 0, ebc = 0.3f,
            eal = 0, eh = 0;
      for (int rok = 1800; rok <= 2300; ++rok) {
        const float skala = rok < 1900 ? 0.1f : rok < 1990 ? 0.1f + 0.9f * float(rok - 1900) / 90.0f : 0.3f;
        vsd(&status, z, 1.3f, 0.3f, 0.0095f, 3, 300, 50, 2, kAlBC, kHBC, 0.1f, 0.3f, 0.03f, 0.012f, 0.008f, 0.005f,
            0.03f, 0.012f, 0.003f, 0.003f, 0.3f * skala, 0.2f * skala, 0.04f, 0.008f, 0.006f, 0.01f, 0.01f, 0.02f,
            5000, &cn, &nImm, &nLe, &h, &so4, &no3, &bc, &na, &cl, &al, &hco3, &ebc, &eal, &eh);
      }
      benchmark::DoNotOptimize(ebc);
    }
  }
}
BENCHMARK(BM_VSD501Lat5Warstw)->Unit(benchmark::kMillisecond);

}  // namespace
