// The comparison of two scenarios on the delivered data set (the program
// directory: TERVO_BIN_DIR, else ../bin beside this program): GMINY_2000
// against GMINY_2010, every municipality marked, 1 km critical loads; every
// map difference and the indicators of the voivodeships (target 20 ms) or of
// every municipality too (target 60 ms). Without the data set every
// benchmark reports that it was skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "mapwindow/porownanie.h"
#include "mapwindow/quadro_doc.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/temp_dir.h"

namespace fs = std::filesystem;
using namespace tervo;

namespace {

struct Dokumenty {
  std::string powod;
  std::unique_ptr<TQuadroDoc> a, b;

  Dokumenty() {
    fs::path bin;
    if (const char* e = std::getenv("TERVO_BIN_DIR")) {
      bin = e;
    } else {
      std::error_code ec;
      bin = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin";
    }
    if (!fs::exists(bin / "SCE" / "PL" / "GMINY_2000.SCE") || !fs::exists(bin / "SCE" / "PL" / "GMINY_2010.SCE")) {
      powod = "brak dostarczonego zbioru danych w " + bin.string();
      return;
    }
    setRootDir(bin);
    try {
      const auto bledy = OdczytDanychReferencyjnych();
      if (!bledy.empty()) {
        powod = bledy.front();
        return;
      }
      a = otworz("GMINY_2010", 1);
      b = otworz("GMINY_2000", 2);
    } catch (const Blad& e) {
      powod = e.what();
    }
  }

  static std::unique_ptr<TQuadroDoc> otworz(const std::string& nazwa, int nr) {
    auto d = OtworzScenariusz(nazwa, nr, KatalogTempPath() / ("~" + std::to_string(nr) + "_EMIS.DBF"));
    d->ZaznaczWszystkieGminy();
    d->ComboBox2Change(d->IndeksSiatki("EMEP 1x1"));
    return d;
  }
};

Dokumenty& dokumenty() {
  static Dokumenty d;
  return d;
}

void porownaj(benchmark::State& st, bool gminy) {
  Dokumenty& d = dokumenty();
  if (!d.powod.empty()) {
    st.SkipWithError(d.powod.c_str());
    return;
  }
  size_t wierszy = 0;
  for (auto _ : st) {
    const TPorownanie p(*d.a, *d.b);
    const TWskaznikiPorownania w = p.Wskazniki(gminy);
    wierszy = w.Wiersze.size();
    benchmark::DoNotOptimize(p.Warstwy().data());
  }
  st.counters["wiersze"] = double(wierszy);
}

void BM_PorownanieWojewodztw(benchmark::State& st) { porownaj(st, false); }
void BM_PorownanieGmin(benchmark::State& st) { porownaj(st, true); }

}  // namespace

BENCHMARK(BM_PorownanieWojewodztw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PorownanieGmin)->Unit(benchmark::kMillisecond);
