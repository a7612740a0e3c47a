#include "maps/katalog.h"

#include <filesystem>
#include <optional>
#include <string>

#include "maps/wielkie_litery.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/teksty.h"

namespace tervo {

int TKatalogMap::ZnajdzMape(std::string_view nazwa) const {
  const std::string szukana = WielkieLitery(nazwa);
  for (int nr = 1; nr <= Rozmiar; ++nr)
    if (mapy_[nr].Zajety && WielkieLitery(mapy_[nr].Nazwa) == szukana) return nr;
  return 0;
}

int TKatalogMap::WczytajMape(std::string_view nazwa) {
  if (const int nr = ZnajdzMape(nazwa)) return nr;

  const std::string nazwaPliku = std::string(nazwa) + ".MDL";
  const std::filesystem::path plik = dataPath(nazwaPliku);
  std::error_code ec;
  if (!std::filesystem::exists(plik, ec)) return 0;

  // Entries are taken from 1 upwards and never released, so a map keeps its
  // number for the whole run. When all 100 are in use the map is refused
  // rather than read over entry 100, which layers of open windows may still
  // show: they would silently draw and compute with another map.
  int nr = 0;
  for (int i = 1; i <= Rozmiar; ++i)
    if (!mapy_[i].Zajety) {
      nr = i;
      break;
    }
  if (nr == 0)
    throw Blad(TekstLub(1256, "Nie można wczytać mapy „%1”: katalog map jest pełny (%2 map).",
                        {nazwaPliku, std::to_string(Rozmiar)}));

  TMapa& m = mapy_[nr];
  m.wyczysc();
  m.Zajety = true;
  m.Nazwa = std::string(nazwa);
  try {
    if (std::optional<TMapa> z = zawczasu_.Wez(plik.string())) {
      z->Nazwa = std::move(m.Nazwa);
      z->Zajety = true;
      m = std::move(*z);
    } else {
      CzytajPlikMDL(m, plik);
    }
  } catch (...) {
    m.wyczysc();  // a damaged map does not stay in the catalogue
    throw;
  }
  return nr;
}

void TKatalogMap::WczytajZawczasu(std::initializer_list<std::string_view> nazwy) {
  for (std::string_view nazwa : nazwy) {
    if (ZnajdzMape(nazwa)) continue;
    const std::filesystem::path plik = dataPath(std::string(nazwa) + ".MDL");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(plik, ec)) continue;
    zawczasu_.Zacznij(plik.string(), [plik] {
      TMapa m;
      CzytajPlikMDL(m, plik, false);
      return m;
    });
  }
}

void TKatalogMap::Wyczysc() {
  zawczasu_.Porzuc();
  for (int nr = 1; nr <= Rozmiar; ++nr) mapy_[nr].wyczysc();
}

TKatalogMap& KatalogMap() {
  static TKatalogMap katalog;
  return katalog;
}

}  // namespace tervo
