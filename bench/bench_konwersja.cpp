// Map conversions: a polygon shapefile of 88,383 cells to MDL, and the 1 km
// grid of the delivered data set (with its table) to MapInfo.
#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "maps/import_shp.h"
#include "maps/mapinfo.h"

namespace fs = std::filesystem;

namespace {

struct Katalog {
  fs::path p;
  Katalog() {
    p = fs::temp_directory_path() / ("bench_konwersja_" + std::to_string(::getpid()));
    fs::create_directories(p);
  }
  ~Katalog() {
    std::error_code ec;
    fs::remove_all(p, ec);
  }
};
const Katalog& katalog() {
  static const Katalog k;
  return k;
}

fs::path katalogProgramu() {
  if (const char* e = std::getenv("TERVO_BIN_DIR")) return e;
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin";
}

// 88,383 square cells of 5 points, written once with shapelib.
fs::path shapefileSiatki() {
  static const fs::path shp = [] {
    const fs::path p = katalog().p / "siatka.shp";
    SHPHandle h = SHPCreate(p.c_str(), SHPT_POLYGON);
    for (int i = 0; i < 88383; ++i) {
      const double x = 14.0 + double(i % 300) * 0.035, y = 49.0 + double(i / 300) * 0.02;
      double xs[5] = {x, x, x + 0.035, x + 0.035, x}, ys[5] = {y, y + 0.02, y + 0.02, y, y};
      SHPObject* o = SHPCreateSimpleObject(SHPT_POLYGON, 5, xs, ys, nullptr);
      SHPWriteObject(h, -1, o);
      SHPDestroyObject(o);
    }
    SHPClose(h);
    return p;
  }();
  return shp;
}

void BM_ImportShapefile88383(benchmark::State& state) {
  const fs::path shp = shapefileSiatki();
  for (auto _ : state) tervo::ImportujShapefile(shp, katalog().p / "SIATKA.MDL");
}
BENCHMARK(BM_ImportShapefile88383)->Unit(benchmark::kMillisecond);

void BM_EksportSiatki1kmDoMapInfo(benchmark::State& state) {
  const fs::path mdl = katalogProgramu() / "DATA" / "EMEP_01.MDL";
  if (!fs::exists(mdl)) {
    state.SkipWithError(("brak " + mdl.string()).c_str());
    return;
  }
  for (auto _ : state) tervo::EksportujMapInfo(mdl, katalog().p / "emep_01.mif");
}
BENCHMARK(BM_EksportSiatki1kmDoMapInfo)->Unit(benchmark::kMillisecond);

}  // namespace
