// Aggregation to administrative units: the recalculation of a municipality
// scenario with about 2,480 municipalities over the 270 cells of the 50 km
// grid (emissions, deposition chain, deposition and concentration per unit),
// and the statistics of one large unit (area shares on the 40 x 40 raster).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <unistd.h>

#include "maps/katalog.h"
#include "maps/mdl.h"
#include "model/aggregation.h"
#include "model/deposition.h"
#include "model/stat_adm.h"
#include "platform/data_path.h"

namespace {

using namespace tervo;
namespace fs = std::filesystem;

constexpr int Kolumn = 18, Wierszy = 15, IleGmin = 2480;

ObiektMDL kwadrat(double x, double y, double w, double h) {
  return ObiektMDL{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}};
}
TPunkt rog(int k) { return {14.0 + ((k - 1) % Kolumn) * 0.6, 49.0 + ((k - 1) / Kolumn) * 0.4}; }

// The maps of one window over a generated world, made once.
struct Swiat {
  fs::path root;
  std::unique_ptr<TKatalogMap> katalog = std::make_unique<TKatalogMap>();
  TMapyOkna mapy;
  TStanAgregacji stan;
  TKatAgreg agr;
  TTabOfEmitor emitor;
  TTabOfEmisGmin gminy;
  std::vector<double> macierz = std::vector<double>(size_t(LiczbaReceptorow) * 66, 0.001);
  TTabOfAdm2Grid paryWojewodztwa;

  Swiat() {
    root = fs::temp_directory_path() / ("bench_agr_" + std::to_string(::getpid()));
    fs::create_directories(root / "DATA" / "PL");
    setRootDir(root);
    std::vector<ObiektMDL> siatka, europa, jednostki;
    for (int k = 1; k <= Kolumn * Wierszy; ++k) siatka.push_back(kwadrat(rog(k).X, rog(k).Y, 0.6, 0.4));
    ZapiszPlikMDL(root / "DATA" / "EMEP_50.MDL", 5, siatka);
    for (int i = 0; i < 45; ++i) europa.push_back(kwadrat(-10.0 + (i % 9) * 5.0, 35.0 + (i / 9) * 5.0, 5, 5));
    ZapiszPlikMDL(root / "DATA" / "EUROPE.MDL", 5, europa);
    // Municipality m lies in cell komorka(m): a small square in a 3 x 4 pattern.
    emitor.resize(IleGmin + 1);
    for (int m = 1; m <= IleGmin; ++m) {
      const int k = 1 + (m - 1) % 270, slot = (m - 1) / 270;
      const TPunkt p = rog(k);
      jednostki.push_back(kwadrat(p.X + (slot % 3) * 0.2, p.Y + (slot / 3) * 0.1, 0.2, 0.1));
      emitor[size_t(m)].ID_EMEP50 = uint16_t(k);
      emitor[size_t(m)].ID_GMINY = uint16_t(m);
      emitor[size_t(m)].ID_POWIATY = uint16_t((m - 1) / 7 + 1);
      emitor[size_t(m)].ID_WOJEW = uint16_t((m - 1) / 160 + 1);
      stan.TabAdm2Grid.push_back({m, k});
    }
    ZapiszPlikMDL(root / "DATA" / "PL" / "GMINY.MDL", 5, jednostki);
    // A voivodeship of 5,000 points over some 60 cells.
    ObiektMDL woj;
    for (int i = 0; i <= 5000; ++i) {
      const double t = 2 * std::numbers::pi * i / 5000;
      woj.punkty.push_back({19.4 + 2.4 * std::cos(t) * (1 + 0.05 * std::sin(40 * t)), 52.0 + 1.6 * std::sin(t)});
    }
    ZapiszPlikMDL(root / "DATA" / "PL" / "WOJEW.MDL", 5, {woj});
    for (int k = 1; k <= 270; ++k) {
      const TPunkt p = rog(k);
      if (p.X + 0.6 > 17.0 && p.X < 21.8 && p.Y + 0.4 > 50.4 && p.Y < 53.6) paryWojewodztwa.push_back({1, k});
    }
    katalog->WczytajMape("DATA\\PL\\WOJEW");

    gminy.resize(IleGmin + 1);
    for (int m = 0; m <= IleGmin; ++m) gminy[size_t(m)] = TEmisjaGminy{m, 10 + m % 7, 20 + m % 5, 3, true};

    for (auto& m : mapy) m = TMapsObj(katalog.get());
    for (int k = 1; k <= 33; ++k) {
      const char* mapa = k >= 21 && k <= 24 ? "DATA\\EUROPE" : "DATA\\EMEP_50";
      TMapsObj& mo = mapy[size_t(k)];
      mo.GlownaWarstwa = uint8_t(mo.DodajWarstwe(mapa, true));
      mo.PrzydzielWartosci(mo.GlownaWarstwa, k == 1 || k == 5 || k == 21 || k == 26 || k == 30);
    }
    auto& reu = *mapy[21].Rekordy(mapy[21].GlownaWarstwa);
    // Poland (object 40) is the European emitter "Polska".
    for (size_t i = 0; i < reu.size(); ++i) reu[i].ID = i + 1 == ObiektPolskiEU ? EmitorPolskaEU : int32_t(i % 11);
    agr.BiezacaNazwa = "Gminy";
    agr.BiezacyPlik = "DATA\\PL\\GMINY";
    for (int k = 1; k <= 33; ++k)
      if (k < 21 || k > 29) PolozWarstwePodzialu(mapy[size_t(k)], agr, 0xFFFFFF, 0xFFFFFF);
  }
  ~Swiat() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Swiat& swiat() {
  static Swiat s;
  return s;
}

void BM_PrzeliczEmisjeGminy(benchmark::State& state) {
  Swiat& s = swiat();
  TPolaAgregacji pola;
  pola.PlikPodzialu = s.agr.BiezacyPlik;
  TEmisjaEmitorow eu{}, pl{};
  auto wklady = std::make_unique<TWkladyDep>();
  const TMacierzWsp m(s.macierz);
  for (auto _ : state) {
    PodstawDaneAgreg(s.mapy, s.gminy, s.emitor, pola,
                     [&] { ObliczDepozycje(s.mapy, eu, pl, m, m, 1, *wklady); });
    PrzeliczDepAgreg(s.mapy, s.stan, pola, {});
    PrzeliczSteAdmAgreg(s.mapy, s.stan, pola, {});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PrzeliczEmisjeGminy)->Unit(benchmark::kMillisecond);

void BM_PrzeliczStatAdmWojewodztwa(benchmark::State& state) {
  Swiat& s = swiat();
  TEmisjaEmitorow eu{};
  for (auto& e : eu) e = {0, 100, 50, 20};
  TWejscieStatAdm we;
  we.Jednostka = 1;
  we.NazwaJednostki = "Województwo";
  we.RodzajStatAdm = 1;
  we.PlikPodzialu = "DATA\\PL\\WOJEW";
  we.TabAdm2Grid = &s.paryWojewodztwa;
  we.EmisjaEU = &eu;
  we.MacierzDep = TMacierzWsp(s.macierz);
  we.MacierzSte = TMacierzWsp(s.macierz);
  we.Katalog = s.katalog.get();
  state.counters["komorki"] = double(s.paryWojewodztwa.size());
  for (auto _ : state) {
    TWynikStatAdm w = PrzeliczStatAdm(we);
    benchmark::DoNotOptimize(w.Sumy.data());
  }
}
BENCHMARK(BM_PrzeliczStatAdmWojewodztwa)->Unit(benchmark::kMillisecond);

}  // namespace
