// The calculation chain of a map window on the delivered data set (the
// program directory: TERVO_BIN_DIR, else ../bin beside this program). The
// processor time ("CPU") of the chain's benchmarks is that of the whole
// process, all threads: what one core spends, whatever else the machine runs.
// Without the data set every benchmark reports that it was skipped.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <iterator>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "mapwindow/baza_wariantow.h"
#include "mapwindow/quadro_doc.h"
#include "model/exceedances.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/temp_dir.h"
#include "scenarios/scenario_file.h"
#include "shell/jezyki.h"

namespace fs = std::filesystem;
using namespace tervo;

namespace {

fs::path katalogProgramu() {
  if (const char* e = std::getenv("TERVO_BIN_DIR")) return e;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return exe.parent_path().parent_path() / "bin";
}

struct Dane {
  bool jest = false;
  std::string powod;
  std::string siatkowy, gminny;
  int nr = 0;

  Dane() {
    const fs::path bin = katalogProgramu();
    if (!fs::exists(bin / "DATA" / "EMEP_50.MDL") || !fs::exists(bin / "SCE" / "PL")) {
      powod = "brak dostarczonego zbioru danych w " + bin.string();
      return;
    }
    setRootDir(bin);
    try {
      if (dataExists("DATA\\language.lng")) WczytajJezyk();
      const auto b = OdczytDanychReferencyjnych();
      if (!b.empty()) {
        powod = b.front();
        return;
      }
      for (const auto& e : fs::directory_iterator(bin / "SCE" / "PL")) {
        if (e.path().extension() != ".SCE" && e.path().extension() != ".sce") continue;
        TRecSce s;
        CzytajNaglowekSce(e.path(), e.path().stem().string(), s);
        auto& cel = CzyScenariuszGminny(s) ? gminny : siatkowy;
        if (cel.empty() || e.path().stem().string() < cel) cel = e.path().stem().string();
      }
    } catch (const Blad& b) {
      powod = b.what();
      return;
    }
    jest = !siatkowy.empty() && !gminny.empty();
    if (!jest) powod = "brak scenariusza siatkowego lub gminnego w SCE\\PL";
  }

  std::unique_ptr<TQuadroDoc> otworz(const std::string& nazwa) {
    ++nr;
    return OtworzScenariusz(nazwa, nr, KatalogTempPath() / ("~" + std::to_string(nr) + "_EMIS.DBF"));
  }
};

Dane& dane() {
  static Dane d;
  return d;
}

#define WYMAGAJ_DANYCH(state)                  \
  if (!dane().jest) {                          \
    state.SkipWithError(dane().powod.c_str()); \
    return;                                    \
  }

void BM_ChangeDep(benchmark::State& state) {
  WYMAGAJ_DANYCH(state);
  auto doc = dane().otworz(dane().siatkowy);
  for (auto _ : state) doc->ChangeDep();
}
BENCHMARK(BM_ChangeDep)->Unit(benchmark::kMillisecond);

void BM_RecalcCL(benchmark::State& state) {
  WYMAGAJ_DANYCH(state);
  auto doc = dane().otworz(dane().siatkowy);
  doc->ComboBox2Change(doc->IndeksSiatki(state.range(0) == 50 ? "EMEP 50x50" : "EMEP 1x1"));
  for (auto _ : state) doc->RecalcCL();
}
BENCHMARK(BM_RecalcCL)->Arg(50)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// RecalcCL whose critical loads change every time (the parameter table's
// uptakes switched on and off), so every map is coloured again.
void BM_RecalcCLZmiana(benchmark::State& state) {
  WYMAGAJ_DANYCH(state);
  auto doc = dane().otworz(dane().siatkowy);
  doc->ComboBox2Change(doc->IndeksSiatki(state.range(0) == 50 ? "EMEP 50x50" : "EMEP 1x1"));
  TParametryCL& p = ParametryObliczenCL();
  const bool bylo = p.ParametryCL;
  for (auto _ : state) {
    p.ParametryCL = !p.ParametryCL;
    doc->RecalcCL();
  }
  p.ParametryCL = bylo;
}
BENCHMARK(BM_RecalcCLZmiana)->Arg(50)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The first RecalcCL of a program run: CL_INPUT read and parsed again (its
// time stamp moved before each run) and, with the parameter table switched,
// every map coloured again.
void BM_RecalcCLPierwszy(benchmark::State& state) {
  WYMAGAJ_DANYCH(state);
  auto doc = dane().otworz(dane().siatkowy);
  doc->ComboBox2Change(doc->IndeksSiatki(state.range(0) == 50 ? "EMEP 50x50" : "EMEP 1x1"));
  TParametryCL& p = ParametryObliczenCL();
  const bool bylo = p.ParametryCL;
  const fs::path plik = dataPath(NazwaClInput);
  for (auto _ : state) {
    state.PauseTiming();
    fs::last_write_time(plik, fs::last_write_time(plik) + std::chrono::seconds(1));
    p.ParametryCL = !p.ParametryCL;
    state.ResumeTiming();
    doc->RecalcCL();
  }
  p.ParametryCL = bylo;
}
BENCHMARK(BM_RecalcCLPierwszy)->Arg(50)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PrzeliczEXAAE(benchmark::State& state) {
  WYMAGAJ_DANYCH(state);
  auto doc = dane().otworz(dane().siatkowy);
  doc->ComboBox2Change(doc->IndeksSiatki(state.range(0) == 50 ? "EMEP 50x50" : "EMEP 1x1"));
  const TWejscieEX we{doc->SiatkaCL, doc->JednostkaDep};
  for (auto _ : state) benchmark::DoNotOptimize(PrzeliczEXAAE(doc->Mapy, doc->TabOfCL, Ref().TabOfID50, we));
}
BENCHMARK(BM_PrzeliczEXAAE)->Arg(50)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PrzeliczEmisje(benchmark::State& state) {
  WYMAGAJ_DANYCH(state);
  auto doc = dane().otworz(dane().gminny);
  for (auto& g : doc->EmisjaGmin) g.Oblicz = true;
  for (auto _ : state) doc->PrzeliczEmisje();
}
BENCHMARK(BM_PrzeliczEmisje)->Unit(benchmark::kMillisecond);

void BM_PrzeliczStatAdm(benchmark::State& state) {
  WYMAGAJ_DANYCH(state);
  auto doc = dane().otworz(dane().gminny);
  int w = -1;
  for (size_t i = 0; i < ListaAgregacji().Nazwy.size(); ++i)
    if (ListaAgregacji().Pliki[i].find("WOJEW") != std::string::npos) w = int(i);
  if (w < 0) {
    state.SkipWithError("brak podziału na województwa w DATA\\PL\\agr_file.dat");
    return;
  }
  doc->ComboBoxAgregacjaChange(w);
  // The largest voivodeship: the one touching the most 50 km cells.
  std::map<int, int> ile;
  for (const auto& p : doc->Agregacja.TabAdm2Grid) ++ile[p.ID];
  int najw = 1;
  for (const auto& [j, n] : ile)
    if (n > ile[najw]) najw = j;
  for (auto _ : state) benchmark::DoNotOptimize(doc->PrzeliczStatAdm(najw, "województwo"));
  state.SetLabel("jednostka " + std::to_string(najw) + ", " + std::to_string(ile[najw]) + " komórek");
}
BENCHMARK(BM_PrzeliczStatAdm)->Unit(benchmark::kMillisecond);

// The variants of the sweep benchmarks: three rows each (all emissions, one
// voivodeship, one Polish emitter), on GMINY_2000 with every municipality
// marked and the 1 km critical loads.
struct Sweep {
  std::unique_ptr<TQuadroDoc> doc;
  std::unique_ptr<TObliczeniaWariantow> obl;
  std::vector<TWariant> w;
  explicit Sweep(size_t ile) {
    doc = dane().otworz("GMINY_2000");
    doc->ZaznaczWszystkieGminy();
    doc->ComboBox2Change(doc->IndeksSiatki("EMEP 1x1"));
    obl = std::make_unique<TObliczeniaWariantow>(BazaWariantow(*doc));
    w.resize(ile);
    for (size_t i = 0; i < w.size(); ++i) {
      const double f = 0.5 + double(i % 1000) / 1000;
      w[i].nazwa = "v" + std::to_string(i);
      w[i].zmiany = {{2, CelWariantu::Wszystko, 0, {f, 1, 1}},
                     {3, CelWariantu::Woj, int(1 + i % 16), {0.8, f, 0.9}},
                     {4, CelWariantu::PL, int(i % 11), {f, f, f}}};
    }
    for (const auto& v : w) obl->Sprawdz(v, "bench");
  }
};

#define WYMAGAJ_GMINY_2000(state)                           \
  WYMAGAJ_DANYCH(state);                                     \
  if (!dataExists("SCE\\PL\\GMINY_2000.SCE")) {             \
    state.SkipWithError("brak scenariusza GMINY_2000");      \
    return;                                                  \
  }

// 1,000 variants on one thread (run it under taskset -c 0 for one core).
void BM_Sweep1km(benchmark::State& state) {
  WYMAGAJ_GMINY_2000(state);
  const Sweep s(1000);
  for (auto _ : state) benchmark::DoNotOptimize(s.obl->LiczWszystkie(s.w, 1));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(s.w.size()));
}
BENCHMARK(BM_Sweep1km)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Processor time of the whole process and the jiffies of /proc/stat.
double czasProcesora() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
struct Jiffies {
  double wszystkie = 0, bezczynne = 0;
};
Jiffies jiffies() {
  std::ifstream f("/proc/stat");
  std::string cpu;
  f >> cpu;
  Jiffies j;
  for (int i = 0; i < 8; ++i) {
    double x = 0;
    f >> x;
    j.wszystkie += x;
    if (i == 3 || i == 4) j.bezczynne += x;  // idle, iowait
  }
  return j;
}

// The sweep on every core against one thread, as pairs in one run (each
// iteration runs both), so the machine's load weighs on both alike:
// cpu_ratio = processor time per variant with all threads / with one
// (goal <= 1.25), speedup = wall time with one / with all, idle_cores = the
// cores idle beside the one thread while it ran.
void BM_SweepWatki(benchmark::State& state) {
  WYMAGAJ_GMINY_2000(state);
  const Sweep s(8000);
  const int rdzenie = int(std::max(1u, std::thread::hardware_concurrency()));
  double cpu1 = 0, cpuN = 0, wall1 = 0, wallN = 0, bezczynne = 0;
  for (auto _ : state) {
    for (int watki : {1, rdzenie}) {
      const Jiffies j0 = jiffies();
      const double c0 = czasProcesora();
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(s.obl->LiczWszystkie(s.w, watki));
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      const double cpu = czasProcesora() - c0;
      const Jiffies j1 = jiffies();
      if (watki == 1) {
        cpu1 += cpu, wall1 += wall;
        const double d = j1.wszystkie - j0.wszystkie;
        if (d > 0) bezczynne += rdzenie * (j1.bezczynne - j0.bezczynne) / d;
      } else {
        cpuN += cpu, wallN += wall;
      }
    }
  }
  const double n = double(state.iterations());
  state.counters["threads"] = rdzenie;
  state.counters["cpu_ratio"] = cpuN / cpu1;
  state.counters["speedup"] = wall1 / wallN;
  state.counters["idle_cores"] = bezczynne / n;
  state.counters["variants_per_s_1"] = double(s.w.size()) * n / wall1;
  state.counters["variants_per_s_all"] = double(s.w.size()) * n / wallN;
}
BENCHMARK(BM_SweepWatki)->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole batch run against its I/O floor, as pairs: after each run its
// output files (read back, not timed) are written once more into a fresh
// directory, one write per file as the run writes them. io_floor_ms is that
// writing, ratio the run over it (goal <= 3).
void BM_BatchGminny1km(benchmark::State& state) {
  WYMAGAJ_DANYCH(state);
  const fs::path program = katalogProgramu() / "tervo-dal-batch";
  const fs::path out = fs::temp_directory_path() / ("tervo_bench_batch_" + std::to_string(::getpid()));
  const fs::path podloga = out.string() + "_floor";
  const std::string cmd = "'" + program.string() + "' --scenario '" + dane().gminny + "' --out '" + out.string() +
                          "' --cl-grid EMEP_01 --all-municipalities >/dev/null 2>&1";
  double bieg = 0, zapis = 0;
  for (auto _ : state) {
    fs::remove_all(out);
    fs::remove_all(podloga);
    const auto t0 = std::chrono::steady_clock::now();
    const int s = std::system(cmd.c_str());
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!WIFEXITED(s) || WEXITSTATUS(s) != 0) {
      state.SkipWithError("tervo-dal-batch nie zakończył się powodzeniem");
      break;
    }
    std::vector<std::pair<std::string, std::string>> pliki;
    for (const auto& e : fs::directory_iterator(out)) {
      std::ifstream f(e.path(), std::ios::binary);
      pliki.emplace_back(e.path().filename().string(),
                         std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
    }
    const auto t1 = std::chrono::steady_clock::now();
    fs::create_directory(podloga);
    for (const auto& [nazwa, tresc] : pliki) {
      std::ofstream f(podloga / nazwa, std::ios::binary | std::ios::trunc);
      f.write(tresc.data(), std::streamsize(tresc.size()));
    }
    zapis += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    bieg += t;
    state.SetIterationTime(t);
  }
  fs::remove_all(out);
  fs::remove_all(podloga);
  if (zapis > 0) {
    state.counters["io_floor_ms"] = 1000 * zapis / double(state.iterations());
    state.counters["ratio"] = bieg / zapis;
  }
}
BENCHMARK(BM_BatchGminny1km)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
