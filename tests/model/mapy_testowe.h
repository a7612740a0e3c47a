#pragma once
// Layer stacks of a map window over the mini data set, loaded the way the
// window loads them, each test with its own catalogue.
#include <memory>

#include "maps/katalog.h"
#include "maps/warstwy.h"
#include "mini_dane.h"
#include "platform/data_path.h"

namespace tervo::testdane {

struct MapyTestowe {
  std::unique_ptr<TKatalogMap> katalog = std::make_unique<TKatalogMap>();
  TMapyOkna mapy;

  MapyTestowe() {
    for (auto& m : mapy) m = TMapsObj(katalog.get());
    for (int k = 1; k <= 20; ++k) mapy[size_t(k)].GlownaWarstwa = uint8_t(mapy[size_t(k)].DodajWarstwe("DATA\\EMEP_50", true));
    for (int k = 21; k <= 24; ++k) mapy[size_t(k)].GlownaWarstwa = uint8_t(mapy[size_t(k)].DodajWarstwe("DATA\\EUROPE", true));
    for (int k = 25; k <= 33; ++k) mapy[size_t(k)].GlownaWarstwa = uint8_t(mapy[size_t(k)].DodajWarstwe("DATA\\EMEP_50", true));
  }
  std::vector<double>& v(int k, const char* w = "DATA\\EMEP_50") {
    return *mapy[size_t(k)].Wartosci(mapy[size_t(k)].ZnajdzWarstwe(w));
  }
  void przydziel(int k, const char* w, bool rek) {
    const int s = mapy[size_t(k)].ZnajdzWarstwe(w);
    mapy[size_t(k)].PrzydzielWartosci(s, rek);
  }
  // Tables of every kind the deposition chain touches, emissions set by the test.
  void przydzielWszystkie() {
    przydziel(1, "DATA\\EMEP_50", true);
    for (int k = 2; k <= 3; ++k) przydziel(k, "DATA\\EMEP_50", false);
    przydziel(21, "DATA\\EUROPE", true);
    for (int k = 22; k <= 23; ++k) przydziel(k, "DATA\\EUROPE", false);
    for (int k : {5, 6, 7, 8, 26, 27, 28, 29, 30, 31, 32, 33}) przydziel(k, "DATA\\EMEP_50", k == 5 || k == 26 || k == 30);
  }
};

}  // namespace tervo::testdane
