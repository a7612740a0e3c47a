// Reading the variants file of a sweep: 1,000,000 variants of one row each
// (goal: at most 2 s).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "batch/batch.h"

namespace fs = std::filesystem;

namespace {

void BM_CzytajWarianty(benchmark::State& state) {
  const fs::path plik = fs::temp_directory_path() / ("tervo_bench_warianty_" + std::to_string(::getpid()) + ".csv");
  {
    std::ofstream f(plik, std::ios::binary);
    f << "variant,target,so2,nox,nh3\n";
    for (int64_t i = 0; i < state.range(0); ++i)
      f << "wariant-" << i << ",WOJ:" << 2 + 2 * (i % 16) << ",0." << i % 1000 << ",1,0.95\n";
  }
  for (auto _ : state) benchmark::DoNotOptimize(tervo::batch::CzytajWarianty(plik));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
  fs::remove(plik);
}
BENCHMARK(BM_CzytajWarianty)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
