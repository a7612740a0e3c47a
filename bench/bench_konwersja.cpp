// Map conversions: a polygon shapefile of 88,383 cells with its table to
// MDL (in the process, and as tervo-dal-convert beside ogr2ogr converting
// the same file to GeoPackage: time and peak memory of each process, GNU
// time measuring), and
// the 1 km grid of the delivered data set (with its table) to MapInfo.
#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "maps/import_mapy.h"
#include "maps/mapinfo.h"
#include "platform/dbf_table.h"

extern char** environ;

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

// 88,383 square cells of 5 points in WGS 84 (.prj), with a table of an
// integer and a text per cell, as GIS tools write them.
fs::path shapefileSiatki() {
  static const fs::path shp = [] {
    const fs::path p = katalog().p / "siatka.shp";
    SHPHandle h = SHPCreate(p.c_str(), SHPT_POLYGON);
    tervo::DbfTable t = tervo::DbfTable::create(katalog().p / "siatka.dbf", {tervo::FieldDef::integer("ID"),
                                                                             tervo::FieldDef::character("NAZWA", 20)});
    for (int i = 0; i < 88383; ++i) {
      const double x = 14.0 + double(i % 300) * 0.035, y = 49.0 + double(i / 300) * 0.02;
      double xs[5] = {x, x, x + 0.035, x + 0.035, x}, ys[5] = {y, y + 0.02, y + 0.02, y, y};
      SHPObject* o = SHPCreateSimpleObject(SHPT_POLYGON, 5, xs, ys, nullptr);
      SHPWriteObject(h, -1, o);
      SHPDestroyObject(o);
      const int r = t.append();
      t.writeInt(r, 0, i + 1);
      t.writeString(r, 1, "Komórka " + std::to_string(i + 1));
    }
    SHPClose(h);
    t.commit();
    std::ofstream(katalog().p / "siatka.prj")
        << "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
           "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
    return p;
  }();
  return shp;
}

// Runs a program to its end under GNU time, which reports the peak memory
// (kB) of that program alone: the rusage of a child started from this
// process would carry this process's own peak over the exec.
bool uruchom(const std::vector<std::string>& argumenty, long& szczyt) {
  const std::string raport = (katalog().p / "time.txt").string();
  std::vector<std::string> polecenie = {"time", "-f", "%M", "-o", raport};
  polecenie.insert(polecenie.end(), argumenty.begin(), argumenty.end());
  std::vector<char*> argv;
  for (const std::string& a : polecenie) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t akcje;
  posix_spawn_file_actions_init(&akcje);
  posix_spawn_file_actions_addopen(&akcje, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&akcje, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int r = posix_spawnp(&pid, argv[0], &akcje, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&akcje);
  if (r != 0) return false;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  long kb = 0;
  std::ifstream(raport) >> kb;
  szczyt = std::max(szczyt, kb);
  return true;
}

void procesy(benchmark::State& state, const std::vector<std::string>& argumenty) {
  long szczyt = 0;
  for (auto _ : state)
    if (!uruchom(argumenty, szczyt)) {
      state.SkipWithError(("nie udało się: " + argumenty[0]).c_str());
      return;
    }
  state.counters["peak_MB"] = double(szczyt) / 1024.0;
}

void BM_ImportShapefile88383(benchmark::State& state) {
  const fs::path shp = shapefileSiatki();
  for (auto _ : state) tervo::ImportujMape(shp, katalog().p / "SIATKA.MDL");
}
BENCHMARK(BM_ImportShapefile88383)->Unit(benchmark::kMillisecond);

// The converter as the user runs it, beside ogr2ogr on the same file.
void BM_ProcesTervoDalConvert88383(benchmark::State& state) {
  procesy(state, {(katalogProgramu() / "tervo-dal-convert").string(), shapefileSiatki().string(),
                  (katalog().p / "PROCES.MDL").string()});
}
BENCHMARK(BM_ProcesTervoDalConvert88383)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcesOgr2ogrDoGpkg88383(benchmark::State& state) {
  procesy(state, {"ogr2ogr", "-overwrite", "-f", "GPKG", (katalog().p / "siatka.gpkg").string(),
                  shapefileSiatki().string()});
}
BENCHMARK(BM_ProcesOgr2ogrDoGpkg88383)->Unit(benchmark::kMillisecond)->UseRealTime();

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
