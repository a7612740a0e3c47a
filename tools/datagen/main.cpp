// tervo-dal-datagen --out DIR [--src DIR]
//
// Builds the delivered data set, DIR/DATA/... and DIR/SCE/PL/..., from the
// source geography (data-src/). Everything is written into a private working
// directory under DIR first and checked; only a consistent set is moved into
// place, file by file, so a failed run leaves the previous set untouched.
// Files of DIR that the generator does not make (user scenarios, libraries)
// are left alone. The output is the same, byte for byte, on every run.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "geo_writers.h"
#include "geography.h"
#include "model_critical.h"
#include "model_monitoring.h"
#include "model_transfer.h"
#include "platform/error.h"
#include "scenario_emissions.h"
#include "text_language.h"
#include "verify_dataset.h"

namespace fs = std::filesystem;
using namespace tervo::datagen;

namespace {

void zbuduj(const fs::path& src, const fs::path& tmp) {
  const fs::path data = tmp / "DATA", sce = tmp / "SCE" / "PL";
  fs::create_directories(data / "MonDep");
  fs::create_directories(sce);

  const Geografia geo = zbudujGeografie(src.string());
  zapiszGeografie(geo, tmp);

  zapiszPlikJezyka(src, data);
  for (RokMeteo rok : {RokMeteo::R2000, RokMeteo::R2010}) zapiszMacierz(policzMacierz(geo, rok), rok, data);
  const auto gleby = zbudujDaneGleby(geo);
  zapiszClInput(gleby, data);
  zapiszVsd1x1(geo, gleby, data);
  zapiszVsd148(geo, gleby, data);
  zapiszDepHist(data);
  zapiszMon2000(zbudujPomiary(geo), data / "MonDep");
  zapiszStacjeEmf(geo, data / "MonDep" / "Stacje.emf");
  zapiszScenariusze(zbudujScenariusze(geo), sce);
}

// dBase headers carry the date of the last change; the delivered tables all
// get one fixed date, so that every run writes the same bytes.
void ustalDatyDbf(const fs::path& tmp) {
  const char data[3] = {103, 6, 30};  // 2003-06-30
  for (const auto& e : fs::recursive_directory_iterator(tmp)) {
    if (!e.is_regular_file()) continue;
    std::string ext = e.path().extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".dbf") continue;
    std::fstream f(e.path(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(1);
    f.write(data, 3);
    f.close();
    if (!f) throw tervo::Blad("Nie można zapisać nagłówka tabeli " + e.path().string() + ".");
  }
}

// Moves every file of tmp to the same place under out.
void przenies(const fs::path& tmp, const fs::path& out) {
  std::vector<fs::path> pliki;
  for (const auto& e : fs::recursive_directory_iterator(tmp))
    if (e.is_regular_file()) pliki.push_back(e.path());
  for (const auto& p : pliki) {
    const fs::path cel = out / fs::relative(p, tmp);
    fs::create_directories(cel.parent_path());
    fs::rename(p, cel);
  }
}

int uzycie() {
  std::cerr << "Użycie: tervo-dal-datagen --out KATALOG [--src KATALOG_ŹRÓDŁOWY]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out, src = TERVO_DATA_SRC;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--out" || a == "--src") && i + 1 < argc) {
      (a == "--out" ? out : src) = argv[++i];
    } else {
      return uzycie();
    }
  }
  if (out.empty()) return uzycie();

  const auto start = std::chrono::steady_clock::now();
  const fs::path tmp = out / ".tervo-datagen.tmp";
  std::error_code ec;
  try {
    fs::create_directories(out);
    fs::remove_all(tmp);
    zbuduj(src, tmp);
    ustalDatyDbf(tmp);
    const RaportZbioru rap = sprawdzZbiorDanych(tmp);
    try {
      sprawdzZakresy(rap);
    } catch (const tervo::Blad&) {
      std::cerr << opisRaportu(rap);
      throw;
    }
    przenies(tmp, out);
    fs::remove_all(tmp, ec);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << opisRaportu(rap) << "Zbiór danych zapisany w " << out.string() << " (" << rap.scenariuszy
              << " scenariuszy, " << int(s * 1000) << " ms)\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "tervo-dal-datagen: " << e.what() << "\n";
    fs::remove_all(tmp, ec);
    return 1;
  }
}
