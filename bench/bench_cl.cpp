// Critical loads (reading CL_INPUT included) and exceedances over the full
// 88,383-cell 1 km grid, on the 50 km and on the 1 km map.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "maps/katalog.h"
#include "maps/mdl.h"
#include "model/critical_loads.h"
#include "model/exceedances.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"

namespace {

namespace fs = std::filesystem;
using namespace tervo;

ObiektMDL kwadrat(double x, double y, double a) {
  return ObiektMDL{{{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}, {x, y}}};
}

struct Dane {
  fs::path kat;
  std::unique_ptr<TKatalogMap> katalog = std::make_unique<TKatalogMap>();
  TMapyOkna mapy;
  std::vector<int32_t> id50;
  TTabOfCL tab;
  std::vector<double> bc;
  TParametryCL parametry;

  Dane() {
    std::string wzor = (fs::temp_directory_path() / "tervo_bench_cl_XXXXXX").string();
    std::vector<char> b(wzor.begin(), wzor.end());
    b.push_back('\0');
    if (!::mkdtemp(b.data())) throw std::runtime_error("mkdtemp");
    kat = b.data();
    fs::create_directories(kat / "DATA");
    std::vector<ObiektMDL> o50, o01;
    for (int g = 0; g < LiczbaReceptorow; ++g) o50.push_back(kwadrat(14 + g % 18 * 0.6, 49 + g / 18 * 0.4, 0.6));
    for (int r = 0; r < LiczbaKomorek1x1; ++r) o01.push_back(kwadrat(14 + r % 300 * 0.03, 49 + r / 300 * 0.02, 0.02));
    ZapiszPlikMDL(kat / "DATA" / "EMEP_50.MDL", 5, o50);
    ZapiszPlikMDL(kat / "DATA" / "EMEP_01.MDL", 5, o01);
    zapiszClInput();
    setRootDir(kat);
    for (auto& m : mapy) m = TMapsObj(katalog.get());
    for (int k : {5, 6, 7}) {
      const int s = mapy[size_t(k)].DodajWarstwe("DATA\\EMEP_50", true);
      mapy[size_t(k)].PrzydzielWartosci(s, k == 5);
      auto& v = *mapy[size_t(k)].Wartosci(s);
      for (size_t g = 0; g < v.size(); ++g) v[g] = k == 5 ? 300 + 7.0 * double(g % 50) : 400 + 11.0 * double(g % 40);
    }
    for (int k : {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 25})
      for (const char* siatka : {"DATA\\EMEP_50", "DATA\\EMEP_01"}) {
        const int s = mapy[size_t(k)].DodajWarstwe(siatka, true);
        mapy[size_t(k)].PrzydzielWartosci(s, k == 9 || k == 13 || k == 17);
      }
    id50.assign(size_t(LiczbaKomorek1x1) + 1, 0);
    for (int r = 1; r <= LiczbaKomorek1x1; ++r) id50[size_t(r)] = 1 + (r - 1) / 328;  // 270 cells of about 327
    WypelnijParametry(parametry);
  }
  ~Dane() {
    std::error_code ec;
    fs::remove_all(kat, ec);
  }
  void zapiszClInput() const {
    DbfTable t = DbfTable::create(
        kat / "DATA" / "CL_INPUT.DBF",
        // The field layout of the delivered table.
        {FieldDef::integer("ID"), FieldDef::floating("BCW_T", 12, 2), FieldDef::floating("BCDEP_89", 12, 2),
         FieldDef::floating("PS_HA_M3", 12, 1), FieldDef::floating("NI", 12, 2), FieldDef::floating("FDE", 8, 3),
         FieldDef::floating("BC_AL", 8, 2), FieldDef::floating("BCU", 12, 2), FieldDef::floating("NU", 12, 2),
         FieldDef::smallInt("GAT"), FieldDef::floating("NLE", 12, 2)});
    for (int r = 1; r <= LiczbaKomorek1x1; ++r) {
      const int n = t.append();
      const double f = double(r % 97);
      t.writeInt(n, 0, r);
      t.writeDouble(n, 1, 200 + 3 * f);
      t.writeDouble(n, 2, 150 + f);
      t.writeDouble(n, 3, 2000 + 10 * f);
      t.writeDouble(n, 4, 70 + f / 2);
      t.writeDouble(n, 5, 0.1 + f / 200);
      t.writeDouble(n, 6, 1.0);
      t.writeDouble(n, 7, 100 + f);
      t.writeDouble(n, 8, 300 + 2 * f);
      t.writeInt(n, 9, 100 + r % 6);
      t.writeDouble(n, 10, 20 + f / 4);
    }
    t.commit();
  }
};

Dane& dane() {
  static Dane d;
  return d;
}

// zOdczytem: the table is touched before every run, so CL_INPUT is read and
// parsed again each time (the first RecalcCL of a program run); otherwise
// its columns kept from the previous run serve (every later RecalcCL).
void RecalcCL(benchmark::State& st, const char* siatka, bool parametry, bool zOdczytem) {
  Dane& d = dane();
  TParametryCL p = d.parametry;
  p.ParametryCL = parametry;
  const TWejscieCL we{siatka, 25};
  const fs::path plik = dataPath(NazwaClInput);
  for (auto _ : st) {
    if (zOdczytem) {
      st.PauseTiming();
      fs::last_write_time(plik, fs::last_write_time(plik) + std::chrono::seconds(1));
      st.ResumeTiming();
    }
    TWynikCL w = PrzeliczLadunki(d.mapy, d.tab, d.bc, p, d.id50, we, plik);
    benchmark::DoNotOptimize(w);
  }
}
void BM_RecalcCL_50km_zOdczytem(benchmark::State& st) { RecalcCL(st, "DATA\\EMEP_50", false, true); }
void BM_RecalcCL_1km_zOdczytem(benchmark::State& st) { RecalcCL(st, "DATA\\EMEP_01", false, true); }
void BM_RecalcCL_Parametry_zOdczytem(benchmark::State& st) { RecalcCL(st, "DATA\\EMEP_50", true, true); }
void BM_RecalcCL_50km(benchmark::State& st) { RecalcCL(st, "DATA\\EMEP_50", false, false); }
void BM_RecalcCL_1km(benchmark::State& st) { RecalcCL(st, "DATA\\EMEP_01", false, false); }
BENCHMARK(BM_RecalcCL_50km_zOdczytem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcCL_1km_zOdczytem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcCL_Parametry_zOdczytem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcCL_50km)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcCL_1km)->Unit(benchmark::kMillisecond);

void PrzeliczEX(benchmark::State& st, const char* siatka) {
  Dane& d = dane();
  if (d.tab.empty()) PrzeliczClInput(d.tab, d.bc, d.parametry, dataPath(NazwaClInput));
  for (auto _ : st) {
    TWynikEX w = PrzeliczEXAAE(d.mapy, d.tab, d.id50, TWejscieEX{siatka, 0});
    benchmark::DoNotOptimize(w);
  }
}
void BM_PrzeliczEXAAE_50km(benchmark::State& st) { PrzeliczEX(st, "DATA\\EMEP_50"); }
void BM_PrzeliczEXAAE_1km(benchmark::State& st) { PrzeliczEX(st, "DATA\\EMEP_01"); }
BENCHMARK(BM_PrzeliczEXAAE_50km)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrzeliczEXAAE_1km)->Unit(benchmark::kMillisecond);

void BM_Przekroczenia1km(benchmark::State& st) {
  Dane& d = dane();
  if (d.tab.empty()) PrzeliczClInput(d.tab, d.bc, d.parametry, dataPath(NazwaClInput));
  TPrzekroczenia1km p;
  for (auto _ : st) {
    Przekroczenia1km(d.mapy, d.tab, d.id50, 0, LiczbaKomorek1x1, p);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_Przekroczenia1km)->Unit(benchmark::kMillisecond);

}  // namespace
