// tervo-dal-data: the data kit. A program directory's data set out as CSV
// files and a GeoPackage, a kit of them in as the program's data set, and
// the checks of an installed set.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "datakit/zestaw.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Uzycie =
    "Użycie: tervo-dal-data export KATALOG_PROGRAMU ZESTAW\n"
    "        tervo-dal-data import ZESTAW KATALOG_PROGRAMU\n"
    "        tervo-dal-data check KATALOG_PROGRAMU\n"
    "  export  zapisuje zbiór danych katalogu programu (DATA i SCE/PL) jako zestaw: tabele w plikach CSV\n"
    "          (UTF-8), mapy w pliku mapy.gpkg, opis zbioru, jednostek i kolumn w dataset.json\n"
    "  import  sprawdza zestaw i dopiero gdy nie ma błędów, instaluje go w całości jako DATA (i SCE/PL,\n"
    "          gdy zestaw ma scenariusze) katalogu programu; dotychczasowe dane zostają w\n"
    "          DATA.poprzednie (i SCE/PL.poprzednie)\n"
    "  check   sprawdza zainstalowany zbiór danych i wypisuje, co jest w nim nie tak\n"
    "Kody wyjścia: 0 gotowe (uwagi wypisane), 2 złe argumenty, 3 dane odrzucone albo błąd zapisu.\n"
    "Układy plików CSV opisuje README (rozdział „Własne dane”).\n";

// The report and what was done: for `check` the report is the output; an
// import or export that is refused says that nothing changed.
int zakoncz(const tervo::zestaw::TWynik& w, bool sprawdzenie) {
  (sprawdzenie ? std::cout : std::cerr) << w.raport.Tekst() << std::flush;
  for (const auto& l : w.opis) std::cout << l << "\n";
  if (!w.Udany() && !sprawdzenie)
    std::cerr << (w.raport.Bledow() == 1 ? "Znaleziono 1 błąd" : "Znaleziono błędów: " + std::to_string(w.raport.Bledow()))
              << "; nic nie zmieniono.\n";
  return w.Udany() ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  if (!a.empty() && (a[0] == "--help" || a[0] == "-h")) {
    std::cout << Uzycie;
    return 0;
  }
  const bool dwa = !a.empty() && (a[0] == "export" || a[0] == "import") && a.size() == 3;
  const bool jeden = !a.empty() && a[0] == "check" && a.size() == 2;
  if (!dwa && !jeden) {
    std::cerr << (a.empty() ? std::string("Podaj polecenie.") : "Złe argumenty polecenia „" + a[0] + "”.") << "\n"
              << Uzycie;
    return 2;
  }
  tervo::initRootDir();
  tervo::zestaw::TWynik w;
  int kod = 3;
  try {
    const fs::path p1 = fs::absolute(a[1]);
    if (a[0] == "export")
      tervo::zestaw::Eksportuj(p1, fs::absolute(a[2]), w);
    else if (a[0] == "import")
      tervo::zestaw::Importuj(p1, fs::absolute(a[2]), w);
    else
      tervo::zestaw::Sprawdz(p1, w);
    kod = zakoncz(w, a[0] == "check");
  } catch (const tervo::Blad& b) {
    std::cerr << w.raport.Tekst() << b.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << w.raport.Tekst() << "Błąd: " << e.what() << "\n";
  }
  tervo::UsunKatalogTemp();
  return kod;
}
