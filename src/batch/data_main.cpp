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
#include "platform/teksty.h"
#include "platform/temp_dir.h"
#include "shell/jezyk_programu.h"

namespace fs = std::filesystem;
using tervo::TekstLub;

namespace {

std::string uzycie() {
  return tervo::TekstPomocy({
      {1150, "Użycie: tervo-dal-data export KATALOG_PROGRAMU ZESTAW"},
      {1151, "        tervo-dal-data import ZESTAW KATALOG_PROGRAMU"},
      {1152, "        tervo-dal-data check KATALOG_PROGRAMU"},
      {1153, "  export  zapisuje zbiór danych katalogu programu (DATA i SCE/PL) jako zestaw: tabele w plikach CSV"},
      {1154, "          (UTF-8), mapy w pliku mapy.gpkg, opis zbioru, jednostek i kolumn w dataset.json"},
      {1155, "  import  sprawdza zestaw i dopiero gdy nie ma błędów, instaluje go w całości jako DATA (i SCE/PL,"},
      {1156, "          gdy zestaw ma scenariusze) katalogu programu", "; "},
      {1157, "dotychczasowe dane zostają w"},
      {1158, "          DATA.poprzednie (i SCE/PL.poprzednie)"},
      {1159, "  check   sprawdza zainstalowany zbiór danych i wypisuje, co jest w nim nie tak"},
      {1160, "  --lang pl|en  język komunikatów i raportu (domyślnie pl), pliki zestawu są w obu językach takie same"},
      {1161, "Kody wyjścia: 0 gotowe (uwagi wypisane), 2 złe argumenty, 3 dane odrzucone albo błąd zapisu."},
  }) + TekstLub(1162, "Układy plików CSV opisuje README (rozdział „%1”).", {"Własne dane"}) + "\n";
}

// The report and what was done: for `check` the report is the output; an
// import or export that is refused says that nothing changed.
int zakoncz(const tervo::zestaw::TWynik& w, bool sprawdzenie) {
  (sprawdzenie ? std::cout : std::cerr) << w.raport.Tekst() << std::flush;
  for (const auto& l : w.opis) std::cout << l << "\n";
  if (!w.Udany() && !sprawdzenie)
    std::cerr << (w.raport.Bledow() == 1 ? TekstLub(1163, "Znaleziono 1 błąd")
                                         : TekstLub(1164, "Znaleziono błędów: %1", {std::to_string(w.raport.Bledow())}))
              << "; " << TekstLub(1165, "nic nie zmieniono.") << "\n";
  return w.Udany() ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  // The messages' language files are the program's own (not the data set's it works on).
  tervo::initRootDir();
  if (const std::string b = tervo::WybierzJezykProgramu(a); !b.empty()) {
    std::cerr << b << "\n" << uzycie();
    return 2;
  }
  if (!a.empty() && (a[0] == "--help" || a[0] == "-h")) {
    std::cout << uzycie();
    return 0;
  }
  const bool dwa = !a.empty() && (a[0] == "export" || a[0] == "import") && a.size() == 3;
  const bool jeden = !a.empty() && a[0] == "check" && a.size() == 2;
  if (!dwa && !jeden) {
    std::cerr << (a.empty() ? TekstLub(1166, "Podaj polecenie.") : TekstLub(1167, "Złe argumenty polecenia „%1”.", {a[0]}))
              << "\n" << uzycie();
    return 2;
  }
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
    std::cerr << w.raport.Tekst() << TekstLub(1004, "Błąd: %1", {e.what()}) << "\n";
  }
  tervo::UsunKatalogTemp();
  return kod;
}
