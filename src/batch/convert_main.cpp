// tervo-dal-convert: maps in and out of the MDL format, the same conversions
// as "Importuj mapę" and "Eksportuj mapę" of the desktop program.
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "maps/konwersja.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "shell/jezyk_programu.h"

namespace {

std::string uzycie() {
  return tervo::TekstPomocy({
      {1120, "Użycie: tervo-dal-convert [--layer WARSTWA] [--lang pl|en] WEJŚCIE WYJŚCIE"},
      {1121, "  MAPA     -> PLIK.MDL   mapa wektorowa w dowolnym formacie czytanym przez GDAL/OGR (shapefile .shp,"},
      {1122, "                         GeoPackage .gpkg, GeoJSON .geojson, MapInfo .mif/.tab ...), przeliczona na"},
      {1123, "                         długość i szerokość geograficzną WGS 84", "; "},
      {1124, "jej tabela obok mapy (PLIK.DBF)"},
      {1125, "  PLIK.MDL -> PLIK.mif   plik wymiany MapInfo z plikiem danych .mid"},
      {1126, "  --layer WARSTWA        warstwa pliku, który ma ich kilka (na przykład GeoPackage)"},
      {1127, "  --lang pl|en           język komunikatów (domyślnie pl)"},
      {1128, "Rodzaj zamiany wynika z rozszerzeń (bez względu na wielkość liter)."},
  });
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> argumenty(argv + 1, argv + argc);
  tervo::initRootDir();
  if (const std::string b = tervo::WybierzJezykProgramu(argumenty); !b.empty()) {
    std::cerr << b << "\n" << uzycie();
    return 2;
  }
  std::vector<std::string> pliki;
  std::string warstwa;
  for (size_t i = 0; i < argumenty.size(); ++i) {
    const std::string& a = argumenty[i];
    if (a == "--help" || a == "-h") {
      std::cout << uzycie();
      return 0;
    }
    if (a == "--layer") {
      if (i + 1 >= argumenty.size()) {
        std::cerr << tervo::TekstLub(1129, "Po --layer podaj nazwę warstwy.") << "\n" << uzycie();
        return 2;
      }
      warstwa = argumenty[++i];
      continue;
    }
    pliki.push_back(a);
  }
  if (pliki.size() != 2) {
    std::cerr << tervo::TekstLub(1130, "Podaj plik wejściowy i plik wyjściowy.") << "\n" << uzycie();
    return 2;
  }
  if (tervo::RodzajKonwersji(pliki[0], pliki[1]) == tervo::TKonwersja::Nieznana) {
    std::cerr << tervo::TekstLub(1131, "Nie wiadomo, jak zamienić %1 na %2.", {pliki[0], pliki[1]}) << "\n" << uzycie();
    return 2;
  }
  try {
    std::cout << tervo::Konwertuj(pliki[0], pliki[1], warstwa) << "\n";
    return 0;
  } catch (const tervo::Blad& b) {
    std::cerr << b.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << tervo::TekstLub(1004, "Błąd: %1", {e.what()}) << "\n";
  }
  return 3;
}
