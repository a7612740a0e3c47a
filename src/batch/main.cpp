// tervo-dal-batch: the calculation chain of one scenario without a window.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <system_error>

#include "batch/batch.h"
#include "mapwindow/quadro_doc.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/temp_dir.h"
#include "scenarios/scenario_file.h"
#include "shell/jezyki.h"

namespace fs = std::filesystem;
using namespace tervo;

namespace {

// A fresh directory beside the output directory, so the final rename stays
// on one file system.
fs::path katalogTymczasowy(const fs::path& wyjscie) {
  const fs::path abs = fs::absolute(wyjscie);
  const fs::path rodzic = abs.parent_path();
  fs::create_directories(rodzic);
  std::random_device rd;
  for (int proba = 0; proba < 100; ++proba) {
    const fs::path p = rodzic / ("." + abs.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(rd() % 1000000));
    std::error_code ec;
    if (fs::create_directory(p, ec)) return p;
  }
  throw Blad("Nie można utworzyć katalogu tymczasowego obok " + abs.string() + ".");
}

// Moves the finished files into place: the whole directory when the target
// does not exist (or is empty), otherwise file by file.
void przeniesWyniki(const fs::path& tmp, const fs::path& wyjscie) {
  std::error_code ec;
  if (fs::exists(wyjscie, ec) && fs::is_directory(wyjscie, ec) && fs::is_empty(wyjscie, ec)) fs::remove(wyjscie, ec);
  if (!fs::exists(wyjscie, ec)) {
    fs::rename(tmp, wyjscie, ec);
    if (ec) throw Blad("Nie można przenieść wyników do " + wyjscie.string() + ": " + ec.message() + ".");
    return;
  }
  if (!fs::is_directory(wyjscie, ec)) throw Blad(wyjscie.string() + " nie jest katalogiem.");
  for (const auto& e : fs::directory_iterator(tmp)) {
    fs::rename(e.path(), wyjscie / e.path().filename(), ec);
    if (ec) throw Blad("Nie można przenieść " + e.path().filename().string() + " do " + wyjscie.string() + ".");
  }
  fs::remove(tmp, ec);
}

int uruchom(const batch::Opcje& o) {
  if (o.katalogDomowy) setRootDir(*o.katalogDomowy);
  if (dataExists("DATA\\language.lng"))
    for (const auto& w : WczytajJezyk()) std::cerr << w << "\n";
  const auto bledy = OdczytDanychReferencyjnych();
  if (!bledy.empty()) {
    for (const auto& b : bledy) std::cerr << b << "\n";
    return 3;
  }
  const fs::path roboczy = KatalogTempPath() / "~1_EMIS.DBF";
  // A fault found in the working table is named by the scenario's own table.
  std::unique_ptr<TQuadroDoc> doc = OtworzScenariusz(o.scenariusz, 1, roboczy, true);
  batch::ZastosujOpcje(*doc, o);
  if (CzyScenariuszGminny(doc->ScenariuszOkna) && !o.wszystkieGminy) std::cerr << batch::UwagaBezGmin() << "\n";
  for (const auto& w : doc->Ostrzezenia) std::cerr << w << "\n";
  const fs::path tmp = katalogTymczasowy(o.wyjscie);
  try {
    batch::ZapiszWyniki(*doc, tmp);
    przeniesWyniki(tmp, o.wyjscie);
  } catch (...) {
    std::error_code ec;
    fs::remove_all(tmp, ec);
    throw;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  initRootDir();
  batch::Opcje o;
  try {
    o = batch::CzytajArgumenty(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const batch::BladArgumentow& b) {
    std::cerr << b.komunikat << "\n" << batch::Uzycie();
    return 2;
  }
  int kod = 0;
  try {
    kod = uruchom(o);
  } catch (const batch::BladArgumentow& b) {
    std::cerr << b.komunikat << "\n" << batch::Uzycie();
    kod = 2;
  } catch (const Blad& b) {
    std::cerr << b.what() << "\n";
    kod = 3;
  } catch (const std::exception& e) {
    std::cerr << "Błąd: " << e.what() << "\n";
    kod = 3;
  }
  UsunKatalogTemp();
  return kod;
}
