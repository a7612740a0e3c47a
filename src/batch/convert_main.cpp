// tervo-dal-convert: maps in and out of the MDL format, the same conversions
// as "Importuj mapę" and "Eksportuj mapę" of the desktop program.
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "maps/konwersja.h"
#include "platform/error.h"

namespace {

constexpr const char* Uzycie =
    "Użycie: tervo-dal-convert WEJŚCIE WYJŚCIE\n"
    "  PLIK.shp  -> PLIK.MDL   shapefile (punkty, linie, wieloboki); tabela .dbf kopiowana obok mapy\n"
    "  PLIK.mif  -> PLIK.MDL   plik wymiany MapInfo (Point, Line, Pline, Region)\n"
    "  PLIK.MDL  -> PLIK.mif   plik wymiany MapInfo z plikiem danych .mid\n"
    "Rodzaj zamiany wynika z rozszerzeń (bez względu na wielkość liter).\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << Uzycie;
    return 0;
  }
  if (argc != 3) {
    std::cerr << "Podaj plik wejściowy i plik wyjściowy.\n" << Uzycie;
    return 2;
  }
  if (tervo::RodzajKonwersji(argv[1], argv[2]) == tervo::TKonwersja::Nieznana) {
    std::cerr << "Nie wiadomo, jak zamienić " << argv[1] << " na " << argv[2] << ".\n" << Uzycie;
    return 2;
  }
  try {
    std::cout << tervo::Konwertuj(argv[1], argv[2]) << "\n";
    return 0;
  } catch (const tervo::Blad& b) {
    std::cerr << b.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "Błąd: " << e.what() << "\n";
  }
  return 3;
}
