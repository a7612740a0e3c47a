// Pointing and selection on the delivered data set: the read-out under the
// pointer (WspOnMap) on the 1 km grid in the EMEP and the unit numbering and
// on the municipalities, the unit holding a point and the building of its index,
// and selecting all 88,383 cells (a table filter that passes every row) or
// clearing them, each with the repaint of one 1000 x 800 panel. The data set
// is looked for in TERVO_DAL_HOME, else in ../bin beside this program.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "maps/ui/rysuj_mape.h"
#include "maps/katalog.h"
#include "maps/obiekt_w_punkcie.h"
#include "mapwindow/quadro_doc.h"
#include "mapwindow/wskazywanie.h"
#include "mapwindow/zaznaczenie.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace tervo;

// A scenario with the critical loads on the 1 km grid: EMEP_2000 (no
// division, so the cell values show) or GMINY_2000 (the division "Gminy").
TQuadroDoc* Dokument(bool gminy) {
  static bool wczytane = false;
  static std::unique_ptr<TQuadroDoc> dokumenty[2];
  auto& doc = dokumenty[gminy];
  if (doc) return doc.get();
  doc = [gminy]() -> std::unique_ptr<TQuadroDoc> {
    fs::path katalog;
    if (const char* dom = std::getenv("TERVO_DAL_HOME"); dom && *dom)
      katalog = dom;
    else
      katalog = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
    if (!fs::exists(katalog / "DATA" / "EMEP_01.MDL")) {
      std::fprintf(stderr, "Brak zbioru danych w %s\n", katalog.string().c_str());
      return nullptr;
    }
    setRootDir(katalog);
    if (!wczytane && !OdczytDanychReferencyjnych().empty()) return nullptr;
    wczytane = true;
    auto d = OtworzScenariusz(gminy ? "GMINY_2000" : "EMEP_2000", gminy ? 2 : 1,
                              fs::path(KatalogTemp()) / (gminy ? "~2_EMIS.DBF" : "~1_EMIS.DBF"), false);
    d->ComboBox2Change(d->IndeksSiatki("EMEP 1x1"));
    return d;
  }();
  return doc.get();
}

// The document, or the benchmark skipped without the data set.
TQuadroDoc* Dokument(benchmark::State& state, bool gminy) {
  TQuadroDoc* d = Dokument(gminy);
  if (d == nullptr) state.SkipWithError("brak zbioru danych");
  return d;
}

void WspOnMap1km(benchmark::State& state, TUkladWsp uklad) {
  TQuadroDoc* d = Dokument(state, uklad == TUkladWsp::Admin);
  if (d == nullptr) return;
  std::mt19937 los(3);
  std::uniform_real_distribution<double> x(14.0, 24.5), y(48.9, 55.0);
  size_t wartosci = 0;
  for (auto _ : state) {
    const TOdczytPunktu o = WspOnMap(*d, 2, 10, 3, x(los), y(los), uklad);
    wartosci += !o.Wartosc.empty();
    benchmark::DoNotOptimize(o);
  }
  state.counters["z_wartoscia"] = benchmark::Counter(double(wartosci) / double(state.iterations()));
}
void BM_WspOnMap1km_EMEP(benchmark::State& state) { WspOnMap1km(state, TUkladWsp::Emep); }
void BM_WspOnMap1km_Admin(benchmark::State& state) { WspOnMap1km(state, TUkladWsp::Admin); }
BENCHMARK(BM_WspOnMap1km_EMEP)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WspOnMap1km_Admin)->Unit(benchmark::kMicrosecond);

// The unit holding a point of Poland's extent: point-in-polygon over the
// 2,477 municipalities through the index of the division map (target 1 ms).
void BM_RegionWPunkcieGminy(benchmark::State& state) {
  TQuadroDoc* d = Dokument(state, true);
  if (d == nullptr) return;
  std::mt19937 los(5);
  std::uniform_real_distribution<double> x(14.0, 24.5), y(48.9, 55.0);
  size_t w = 0;
  for (auto _ : state) {
    const TRegionWPunkcie r = RegionWPunkcie(*d, x(los), y(los));
    w += r.ID != NoDataInt;
    benchmark::DoNotOptimize(r);
  }
  state.counters["w_jednostce"] = benchmark::Counter(double(w) / double(state.iterations()));
}
BENCHMARK(BM_RegionWPunkcieGminy)->Unit(benchmark::kMicrosecond);

// The index of the municipalities built anew (the first lookup after the map is read).
void BM_IndeksGmin(benchmark::State& state) {
  TQuadroDoc* d = Dokument(state, true);
  if (d == nullptr) return;
  const TKatalogMap& k = d->Mapy[1].katalog();
  const TMapa& gminy = k[k.ZnajdzMape(d->AgregacjaOkna.BiezacyPlik)];
  for (auto _ : state) {
    TIndeksObiektow i;
    i.Buduj(gminy);
    benchmark::DoNotOptimize(i);
  }
}
BENCHMARK(BM_IndeksGmin)->Unit(benchmark::kMillisecond);

// The read-out over the deposition map of the municipalities in every numbering.
void BM_WspOnMapGminy(benchmark::State& state) {
  TQuadroDoc* d = Dokument(state, true);
  if (d == nullptr) return;
  std::mt19937 los(7);
  std::uniform_real_distribution<double> x(14.0, 24.5), y(48.9, 55.0);
  const TUkladWsp uklady[4] = {TUkladWsp::Geograficzny, TUkladWsp::Emep, TUkladWsp::Cce, TUkladWsp::Admin};
  size_t i = 0;
  for (auto _ : state) {
    const TOdczytPunktu o = WspOnMap(*d, 2, 5, 0, x(los), y(los), uklady[i++ & 3]);
    benchmark::DoNotOptimize(o);
  }
}
BENCHMARK(BM_WspOnMapGminy)->Unit(benchmark::kMicrosecond);

void Namaluj(TQuadroDoc& d, QImage& obraz) {
  UstawieniaPanelu u;
  u.rodzajMapy = 9;
  u.czySiatka50 = false;
  RysujPanel(obraz, d.Mapy[9], d.Mapy[9].katalog(), u);
}

void ZaznaczWszystkie(TQuadroDoc& d) {
  const TWarstwyGrupy w = WarstwyGrupy(d.Mapy, GrupaZaznaczenia(d, 9));
  for (int n = 1; n <= MaksRekordowEmep01; ++n) ZaznaczObiekt(d.Mapy, w, n);
  OdswiezZaznaczenie(d.Mapy, w.Grupa, 9);
}

void BM_ZaznaczWszystkie1km(benchmark::State& state) {
  TQuadroDoc* d = Dokument(state, false);
  if (d == nullptr) return;
  QImage obraz(1000, 800, QImage::Format_RGB32);
  for (auto _ : state) {
    ZaznaczWszystkie(*d);
    Namaluj(*d, obraz);
    state.PauseTiming();
    UsunZaznaczenie(*d, 9);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ZaznaczWszystkie1km)->Unit(benchmark::kMillisecond);

void BM_UsunZaznaczenie1km(benchmark::State& state) {
  TQuadroDoc* d = Dokument(state, false);
  if (d == nullptr) return;
  QImage obraz(1000, 800, QImage::Format_RGB32);
  for (auto _ : state) {
    state.PauseTiming();
    ZaznaczWszystkie(*d);
    state.ResumeTiming();
    UsunZaznaczenie(*d, 9);
    Namaluj(*d, obraz);
  }
}
BENCHMARK(BM_UsunZaznaczenie1km)->Unit(benchmark::kMillisecond);

}  // namespace
