#pragma once
// The map catalogue: maps read so far, entries 1..100, shared read-only by all
// map windows; number 0 means no map.
#include <array>
#include <initializer_list>
#include <string_view>

#include "maps/mdl.h"
#include "platform/odczyt_zawczasu.h"

namespace tervo {

class TKatalogMap {
public:
  static constexpr int Rozmiar = 100;

  // Whole-name match without regard to case; 0 when not loaded.
  int ZnajdzMape(std::string_view nazwa) const;
  // Load-or-reuse. 0 when no file nazwa + ".MDL" exists. A file that exists but
  // cannot be read throws tervo::Blad naming it; no entry stays marked in use.
  // The map goes into the lowest free entry; when all 100 entries are in use
  // it is refused with tervo::Blad (entry 100 is never read over).
  int WczytajMape(std::string_view nazwa);

  const TMapa& operator[](int nr) const { return mapy_[nr]; }
  TMapa& operator[](int nr) { return mapy_[nr]; }
  // Marks entries 1..100 free and releases their maps (start-up, tests).
  void Wyczysc();

  // Begins reading the maps of `nazwy` that are not loaded yet, each on a
  // thread of its own; WczytajMape of one of them then takes what was read
  // (a failure as the same message) instead of reading the file, without the
  // map-loading strip. PorzucZawczasu drops what was not taken.
  void WczytajZawczasu(std::initializer_list<std::string_view> nazwy);
  void PorzucZawczasu() { zawczasu_.Porzuc(); }

private:
  std::array<TMapa, Rozmiar + 1> mapy_{};
  TOdczytyZawczasu<TMapa> zawczasu_;  // by file
};

TKatalogMap& KatalogMap();

}  // namespace tervo
