// The data kit on the delivered data set: the export (targets ≤ 3 s), the
// import with every check and the swap (≤ 5 s) and the checks of the
// installed set alone (≤ 2 s), in wall time: they use every core.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "datakit/zestaw.h"
#include "katalog_programu.h"
#include "platform/data_path.h"

namespace fs = std::filesystem;

namespace {

using tervo::bench::KatalogProgramu;

const tervo::bench::TKatalogTymczasowy& katalog() {
  static const tervo::bench::TKatalogTymczasowy k("bench_zestaw");
  return k;
}

bool jestZbior(benchmark::State& state) {
  if (fs::exists(KatalogProgramu() / "DATA" / "CL_INPUT.DBF")) {
    tervo::setRootDir(KatalogProgramu());
    return true;
  }
  state.SkipWithError("brak zbioru danych (TERVO_BIN_DIR)");
  return false;
}

// The kit of the delivered set, made once.
const fs::path& zestaw() {
  static const fs::path k = [] {
    const fs::path p = katalog().p / "zestaw";
    tervo::zestaw::TWynik w;
    tervo::zestaw::Eksportuj(KatalogProgramu(), p, w);
    if (!w.Udany()) std::abort();
    return p;
  }();
  return k;
}

void BM_Eksport(benchmark::State& state) {
  if (!jestZbior(state)) return;
  const fs::path cel = katalog().p / "eksport";
  for (auto _ : state) {
    tervo::zestaw::TWynik w;
    tervo::zestaw::Eksportuj(KatalogProgramu(), cel, w);  // an earlier kit is replaced
    if (!w.Udany()) state.SkipWithError("eksport nie udał się");
  }
}
BENCHMARK(BM_Eksport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportZKontrolami(benchmark::State& state) {
  if (!jestZbior(state)) return;
  const fs::path kit = zestaw(), dom = katalog().p / "dom";
  for (auto _ : state) {
    tervo::zestaw::TWynik w;
    tervo::zestaw::Importuj(kit, dom, w);  // into the same home again: DATA.poprzednie goes each time
    if (!w.Udany()) state.SkipWithError("import nie udał się");
  }
}
BENCHMARK(BM_ImportZKontrolami)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sprawdzenie(benchmark::State& state) {
  if (!jestZbior(state)) return;
  for (auto _ : state) {
    tervo::zestaw::TWynik w;
    tervo::zestaw::Sprawdz(KatalogProgramu(), w);
    if (!w.Udany()) state.SkipWithError("zbiór ma błędy");
  }
}
BENCHMARK(BM_Sprawdzenie)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
