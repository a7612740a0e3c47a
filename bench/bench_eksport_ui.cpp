// Results out, on the delivered data set: the GeoPackage of every map kind
// with values of GMINY_2000 (every municipality, 1 km critical loads;
// target 2 s) beside ogr2ogr copying the same features from a GeoPackage to
// a new one in the same run (target: within 2x of it), and of SIATKA_2010 on
// the 1 km grid (ten layers of 88,383 cells); one panel as SVG (target
// 200 ms; the deposition of the municipalities, and the 1 km critical loads);
// the whole scenario report (target 5 s). Without the data set every
// benchmark reports that it was skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "mapwindow/quadro_doc.h"
#include "mainwindow/ui/mapa_do_pliku.h"
#include "okno_mapy_ui.h"
#include "platform/temp_dir.h"
#include "report/geopackage.h"
#include "report/tresc_raportu.h"
#include "report/ui/raport_pdf.h"
#include "report/warstwy_wynikow.h"

namespace fs = std::filesystem;
using namespace tervo;

namespace {

// A document of the scenario with every municipality marked and its critical
// loads on the 1 km grid; nullptr, the benchmark skipped, without the data set.
std::unique_ptr<TQuadroDoc> dokument(benchmark::State& state, const char* nazwa, int nr) {
  bench::TSrodowisko& s = bench::Srodowisko();
  if (!s.gotowe) {
    state.SkipWithError("no data set");
    return nullptr;
  }
  auto d = OtworzScenariusz(nazwa, nr, KatalogTempPath() / ("~" + std::to_string(nr) + "_EMIS.DBF"));
  if (!d->ScenariuszOkna.RodzajSce || d->ScenariuszOkna.RodzajSce >= 2) d->ZaznaczWszystkieGminy();
  d->ComboBox2Change(d->IndeksSiatki("EMEP 1x1"));
  return d;
}

const fs::path Plik = fs::temp_directory_path() / ("tervo_bench_wyniki_" + std::to_string(::getpid()) + ".gpkg");

void geoPackage(benchmark::State& state, const char* scenariusz) {
  const auto d = dokument(state, scenariusz, 81);
  if (!d) return;
  TWynikGeoPackage w;
  for (auto _ : state) {
    w = ZapiszGeoPackage(WarstwyWynikow(*d, RodzajeZWartosciami(*d)), Plik, OpisWynikow(*d));
    benchmark::DoNotOptimize(w);
  }
  state.counters["warstwy"] = w.Warstwy;
  state.counters["obiekty"] = double(w.Obiekty);
}

void BM_GeoPackageGminy2000(benchmark::State& state) { geoPackage(state, "GMINY_2000"); }
BENCHMARK(BM_GeoPackageGminy2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// ogr2ogr copies the features the benchmark above wrote (as a process).
void BM_Ogr2ogrTychSamychObiektow(benchmark::State& state) {
  if (!fs::exists(Plik)) {
    state.SkipWithError("BM_GeoPackageGminy2000 wrote no file");
    return;
  }
  const fs::path kopia = fs::path(Plik).replace_extension(".kopia.gpkg");
  const std::string polecenie = "ogr2ogr -f GPKG '" + kopia.string() + "' '" + Plik.string() + "'";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(kopia);
    state.ResumeTiming();
    if (std::system(polecenie.c_str()) != 0) state.SkipWithError("ogr2ogr failed");
  }
  fs::remove(kopia);
}
BENCHMARK(BM_Ogr2ogrTychSamychObiektow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GeoPackageSiatka2010_1km(benchmark::State& state) { geoPackage(state, "SIATKA_2010"); }
BENCHMARK(BM_GeoPackageSiatka2010_1km)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Panel n of the window as SVG.
void panelSvg(benchmark::State& state, const char* scenariusz, bool siatka1km, int n) {
  bench::TSrodowisko& s = bench::Srodowisko();
  ui::TQuadro* q = bench::OtworzDoPomiaru(state, s, scenariusz);
  if (!q) return;
  if (siatka1km) {
    q->ComboBox2Change(q->Doc().IndeksSiatki("EMEP 1x1"));
    bench::CzekajNaPanele(q);
  } else {
    q->Wykonaj([q] { q->Doc().ZaznaczWszystkieGminy(); });
  }
  qint64 bajty = 0;
  for (auto _ : state) {
    const QByteArray svg = ui::TrescArkusza(ui::ArkuszOkna(*q, n), ui::TFormatMapy::SVG);
    bajty = svg.size();
  }
  state.counters["MB"] = double(bajty) / 1e6;
  bench::Zamknij(s);
}

void BM_PanelSvgGminy(benchmark::State& state) { panelSvg(state, "GMINY_2000", false, 2); }
BENCHMARK(BM_PanelSvgGminy)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_PanelSvgSiatka1km(benchmark::State& state) { panelSvg(state, "SIATKA_2010", true, 3); }
BENCHMARK(BM_PanelSvgSiatka1km)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RaportGminy2000(benchmark::State& state) {
  const auto d = dokument(state, "GMINY_2000", 82);
  if (!d) return;
  int strony = 0;
  for (auto _ : state) {
    ui::TStronyRaportu s;
    const QByteArray pdf = ui::RaportPdf(TrescRaportu(*d), {}, &s);
    benchmark::DoNotOptimize(pdf.data());
    strony = s.Strony;
  }
  state.counters["strony"] = strony;
}
BENCHMARK(BM_RaportGminy2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
