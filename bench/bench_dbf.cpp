// dBase tables at the sizes of the delivered data: reading the start-up
// tables (EMEP_01 88,383 records, INFOLAYER 400,000 records x 5 fields,
// COUNTRY, TAB_EMIS), a 270 x 66 coefficient table, writing a working table
// and filtering. The tables are made here, once, in a private directory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/dbf_filter.h"
#include "platform/dbf_table.h"

namespace {

namespace fs = std::filesystem;
using namespace tervo;

constexpr int kEmep01 = 88383;
constexpr int kInfoLayer = 400000;
constexpr int kCountry = 5000;
constexpr int kTabEmis = 2500;

class Dane {
public:
  Dane() {
    std::string wzor = (fs::temp_directory_path() / "tervo_bench_XXXXXX").string();
    if (!mkdtemp(wzor.data())) std::abort();
    dir_ = wzor;
    fs::create_directories(dir_ / "DATA");
    emep01();
    infoLayer();
    country();
    tabEmis();
    wspolczynniki();
  }
  ~Dane() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }

private:
  fs::path plik(const char* nazwa) const { return dir_ / "DATA" / nazwa; }

  void emep01() {
    DbfTable t = DbfTable::create(plik("EMEP_01.DBF"), {FieldDef::integer("ID"), FieldDef::floating("Long", 12, 6),
                                                       FieldDef::floating("Lat", 12, 6), FieldDef::integer("ID_50"),
                                                       FieldDef::integer("EMEP_X"), FieldDef::integer("EMEP_Y")});
    for (int r = 1; r <= kEmep01; ++r) {
      t.append();
      t.writeInt(r, 0, r);
      t.writeDouble(r, 1, 14.0 + (r % 700) * 0.011);
      t.writeDouble(r, 2, 49.0 + (r / 700) * 0.009);
      t.writeInt(r, 3, 1 + r % 270);
      t.writeInt(r, 4, r % 700);
      t.writeInt(r, 5, r / 700);
    }
    t.close();
  }

  void infoLayer() {
    DbfTable t = DbfTable::create(plik("INFOLAYER.DBF"), {FieldDef::floating("Long", 12, 6), FieldDef::floating("Lat", 12, 6),
                                                         FieldDef::integer("GMINY"), FieldDef::integer("POWIATY"),
                                                         FieldDef::integer("WOJEW")});
    for (int r = 1; r <= kInfoLayer; ++r) {
      t.append();
      t.writeDouble(r, 0, 14.0 + (r % 1000) * 0.01);
      t.writeDouble(r, 1, 49.0 + (r / 1000) * 0.015);
      t.writeInt(r, 2, r % 2500);
      t.writeInt(r, 3, r % 380);
      t.writeInt(r, 4, r % 16);
    }
    t.close();
  }

  void country() {
    DbfTable t = DbfTable::create(plik("COUNTRY.DBF"), {FieldDef::floating("Long", 12, 6), FieldDef::floating("Lat", 12, 6),
                                                       FieldDef::character("Country", 40), FieldDef::smallInt("ID")});
    for (int r = 1; r <= kCountry; ++r) {
      t.append();
      t.writeDouble(r, 0, -10.0 + r * 0.01);
      t.writeDouble(r, 1, 35.0 + r * 0.005);
      t.writeString(r, 2, "Państwo numer " + std::to_string(r));
      t.writeInt(r, 3, r % 256);
    }
    t.close();
  }

  void tabEmis() {
    DbfTable t = DbfTable::create(plik("TAB_EMIS.DBF"),
                                  {FieldDef::character("GMINA", 40), FieldDef::integer("ID_EMIS"), FieldDef::integer("ID_EMEP50"),
                                   FieldDef::integer("EMEP_X"), FieldDef::integer("EMEP_Y"), FieldDef::integer("ID_GMINY"),
                                   FieldDef::integer("ID_POWIATY"), FieldDef::integer("ID_WOJEW")});
    for (int r = 1; r <= kTabEmis; ++r) {
      t.append();
      t.writeString(r, 0, "Gmina Żółkiewka " + std::to_string(r));
      t.writeInt(r, 1, r % 11);
      t.writeInt(r, 2, 1 + r % 270);
      t.writeInt(r, 3, r % 256);
      t.writeInt(r, 4, (r / 256) % 256);
      t.writeInt(r, 5, r);
      t.writeInt(r, 6, r % 380);
      t.writeInt(r, 7, r % 16);
    }
    t.close();
  }

  void wspolczynniki() {
    std::vector<FieldDef> pola;
    for (std::string_view p : PolaMacierzy) {
      bool jest = false;
      for (const FieldDef& f : pola) jest = jest || f.name == p;
      if (!jest) pola.push_back(FieldDef::floating(std::string(p), 19, 8));
    }
    for (const char* nazwa : {"WSP_PRZE_2000.DBF", "WSP_PRZE_STE_2000.DBF"}) {
      DbfTable t = DbfTable::create(plik(nazwa), pola);
      for (int r = 1; r <= 270; ++r) {
        t.append();
        for (int f = 0; f < t.fieldCount(); ++f) t.writeDouble(r, f, 1e-4 * (r * 57 + f));
      }
      t.close();
    }
  }

  fs::path dir_;
};

const Dane& dane() {
  static const Dane d;
  setRootDir(d.dir());
  return d;
}

// Open a table and read every Long / Lat / ID as the start-up does.
void BM_ReadEmep01(benchmark::State& state) {
  const fs::path p = dane().dir() / "DATA" / "EMEP_01.DBF";
  for (auto _ : state) {
    DbfTable t = DbfTable::open(p);
    const int fLong = t.requireField("Long"), fLat = t.requireField("Lat"), fID = t.requireField("ID");
    double suma = 0;
    for (int r = 1; r <= t.recordCount(); ++r) suma += t.readDouble(r, fLong) + t.readDouble(r, fLat) + t.readInt(r, fID);
    benchmark::DoNotOptimize(suma);
  }
  state.SetItemsProcessed(state.iterations() * kEmep01);
}
BENCHMARK(BM_ReadEmep01)->Unit(benchmark::kMillisecond);

void BM_ReadInfoLayerAllFields(benchmark::State& state) {
  const fs::path p = dane().dir() / "DATA" / "INFOLAYER.DBF";
  for (auto _ : state) {
    DbfTable t = DbfTable::open(p);
    double suma = 0;
    for (int r = 1; r <= t.recordCount(); ++r) {
      suma += t.readDouble(r, 0) + t.readDouble(r, 1);
      suma += static_cast<double>(t.readInt(r, 2) + t.readInt(r, 3) + t.readInt(r, 4));
    }
    benchmark::DoNotOptimize(suma);
  }
  state.SetItemsProcessed(state.iterations() * kInfoLayer);
}
BENCHMARK(BM_ReadInfoLayerAllFields)->Unit(benchmark::kMillisecond);

// 270 x 66 coefficients (the budget is 5 ms).
void BM_ReadCoefficientTable(benchmark::State& state) {
  const fs::path p = dane().dir() / "DATA" / "WSP_PRZE_2000.DBF";
  for (auto _ : state) {
    DbfTable t = DbfTable::open(p);
    std::array<int, 66> pola{};
    for (std::size_t i = 0; i < pola.size(); ++i) pola[i] = t.requireField(PolaMacierzy[i]);
    double suma = 0;
    for (int r = 1; r <= 270; ++r)
      for (int f : pola) suma += t.readDouble(r, f);
    benchmark::DoNotOptimize(suma);
  }
}
BENCHMARK(BM_ReadCoefficientTable)->Unit(benchmark::kMicrosecond);

void BM_OdczytMacierzy(benchmark::State& state) {
  dane();
  for (auto _ : state) OdczytMacierzy("Bazowy");
}
BENCHMARK(BM_OdczytMacierzy)->Unit(benchmark::kMicrosecond);

// The whole start-up read of the reference tables (the budget is 50 ms;
// about 23 ms on 15 cores, 33 ms on one).
void BM_StartUpReferenceData(benchmark::State& state) {
  dane();
  for (auto _ : state) {
    const auto problemy = OdczytDanychReferencyjnych();
    if (!problemy.empty()) state.SkipWithError(problemy.front().c_str());
  }
}
BENCHMARK(BM_StartUpReferenceData)->Unit(benchmark::kMillisecond);

void BM_OdczytInfoLayer(benchmark::State& state) {
  dane();
  OdczytInfoLayerInit();
  {
    DbfTable t = DbfTable::create(dane().dir() / "DATA" / "GMINY.DBF", {FieldDef::integer("ID"), FieldDef::character("NAME", 40)});
    for (int r = 1; r <= 2500; ++r) {
      t.append();
      t.writeInt(r, 0, r);
      t.writeString(r, 1, "Gmina " + std::to_string(r));
    }
    t.close();
  }
  for (auto _ : state) OdczytInfoLayer("DATA\\PL\\GMINY.MDL");
}
BENCHMARK(BM_OdczytInfoLayer)->Unit(benchmark::kMillisecond);

// A working table of one row per 1 km cell, written and committed.
void BM_WriteWorkingTable(benchmark::State& state) {
  const fs::path p = dane().dir() / "~1_ROB.DBF";
  for (auto _ : state) {
    DbfTable t = DbfTable::create(p, {FieldDef::integer("ID"), FieldDef::integer("EMEP_X"), FieldDef::integer("EMEP_Y"),
                                      FieldDef::floating("Wartosc", 19, 8)});
    for (int r = 1; r <= kEmep01; ++r) {
      t.append();
      t.writeInt(r, 0, r);
      t.writeInt(r, 1, r % 700);
      t.writeInt(r, 2, r / 700);
      t.writeDouble(r, 3, r * 0.125);
    }
    t.commit();
  }
  state.SetItemsProcessed(state.iterations() * kEmep01);
}
BENCHMARK(BM_WriteWorkingTable)->Unit(benchmark::kMillisecond);

void BM_FilterEmep01(benchmark::State& state) {
  const DbfTable t = DbfTable::open(dane().dir() / "DATA" / "EMEP_01.DBF");
  const DbfFilter f = DbfFilter::parse("Lat > 50 AND Lat <= 52 OR ID_50 = 7", t);
  for (auto _ : state) {
    int n = 0;
    for (int r = 1; r <= t.recordCount(); ++r) n += f.matches(t, r);
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kEmep01);
}
BENCHMARK(BM_FilterEmep01)->Unit(benchmark::kMillisecond);

}  // namespace
