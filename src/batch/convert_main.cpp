// tervo-dal-convert: maps in and out of the MDL format, the same conversions
// as "Importuj mapę" and "Eksportuj mapę" of the desktop program.
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "maps/konwersja.h"
#include "platform/error.h"

namespace {

constexpr const char* Uzycie =
    "Użycie: tervo-dal-convert [--layer WARSTWA] WEJŚCIE WYJŚCIE\n"
    "  MAPA     -> PLIK.MDL   mapa wektorowa w dowolnym formacie czytanym przez GDAL/OGR (shapefile .shp,\n"
    "                         GeoPackage .gpkg, GeoJSON .geojson, MapInfo .mif/.tab ...), przeliczona na\n"
    "                         długość i szerokość geograficzną WGS 84; jej tabela obok mapy (PLIK.DBF)\n"
    "  PLIK.MDL -> PLIK.mif   plik wymiany MapInfo z plikiem danych .mid\n"
    "  --layer WARSTWA        warstwa pliku, który ma ich kilka (na przykład GeoPackage)\n"
    "Rodzaj zamiany wynika z rozszerzeń (bez względu na wielkość liter).\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> pliki;
  std::string warstwa;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << Uzycie;
      return 0;
    }
    if (a == "--layer") {
      if (i + 1 >= argc) {
        std::cerr << "Po --layer podaj nazwę warstwy.\n" << Uzycie;
        return 2;
      }
      warstwa = argv[++i];
      continue;
    }
    pliki.emplace_back(a);
  }
  if (pliki.size() != 2) {
    std::cerr << "Podaj plik wejściowy i plik wyjściowy.\n" << Uzycie;
    return 2;
  }
  if (tervo::RodzajKonwersji(pliki[0], pliki[1]) == tervo::TKonwersja::Nieznana) {
    std::cerr << "Nie wiadomo, jak zamienić " << pliki[0] << " na " << pliki[1] << ".\n" << Uzycie;
    return 2;
  }
  try {
    std::cout << tervo::Konwertuj(pliki[0], pliki[1], warstwa) << "\n";
    return 0;
  } catch (const tervo::Blad& b) {
    std::cerr << b.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "Błąd: " << e.what() << "\n";
  }
  return 3;
}
