// Reading the 1 km grid: a polygon map of 88,383 cells of 5 points each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "maps/mdl.h"

namespace {

// The input file, made once and removed when the program ends.
struct PlikSiatki {
  std::filesystem::path p;
  ~PlikSiatki() {
    std::error_code ec;
    std::filesystem::remove(p, ec);
  }
};

std::filesystem::path siatka1km() {
  static const PlikSiatki plik{[] {
    auto p = std::filesystem::temp_directory_path() / ("bench_mdl_" + std::to_string(::getpid()) + ".MDL");
    std::vector<tervo::ObiektMDL> obiekty(88383);
    for (std::size_t i = 0; i < obiekty.size(); ++i) {
      const double x = 14.0 + double(i % 300) * 0.035, y = 49.0 + double(i / 300) * 0.02;
      obiekty[i].punkty = {tervo::SeparatorCzesci, {x, y}, {x + 0.035, y}, {x + 0.035, y + 0.02}, {x, y + 0.02}, {x, y}};
    }
    tervo::ZapiszPlikMDL(p, 5, obiekty);
    return p;
  }()};
  return plik.p;
}

void BM_CzytajSiatke1km(benchmark::State& state) {
  const auto plik = siatka1km();
  for (auto _ : state) {
    tervo::TMapa m;
    tervo::CzytajPlikMDL(m, plik);
    benchmark::DoNotOptimize(m.punkty.data());
  }
}
BENCHMARK(BM_CzytajSiatke1km)->Unit(benchmark::kMillisecond);

}  // namespace
