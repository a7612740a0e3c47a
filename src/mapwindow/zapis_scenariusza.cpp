#include "mapwindow/zapis_scenariusza.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <system_error>

#include "mapwindow/legend.h"
#include "mapwindow/mapy_roznic.h"
#include "mapwindow/quadro_doc.h"
#include "platform/atomic_file.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "platform/temp_dir.h"
#include "scenarios/baza_robocza.h"
#include "scenarios/zapis_sce.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

std::atomic<unsigned> licznikZapisow{0};

// "Nie można zapisać scenariusza „<name>”: <why>"
std::string nieZapisany(const std::string& nazwa, const std::string& powod) {
  return TekstLub(2530, "Nie można zapisać scenariusza „%1”: %2", {nazwa, powod});
}

// The emitter summary of the window's maps, without any map selection.
TSumyEmitorow zestawienie(const TQuadroDoc& doc, bool polska) {
  const std::array<int, 3> maps = polska ? std::array<int, 3>{1, 2, 3} : std::array<int, 3>{21, 22, 23};
  const char* warstwa = polska ? "DATA\\EMEP_50" : "DATA\\EUROPE";
  std::array<int, 3> layers{};
  for (int k = 0; k < 3; ++k) {
    layers[size_t(k)] = doc.Mapy[size_t(maps[size_t(k)])].ZnajdzWarstwe(warstwa);
    if (layers[size_t(k)] <= 0)
      throw Blad(TekstLub(2531, "Mapa %1 nie ma warstwy %2.", {std::to_string(maps[size_t(k)]), warstwa}));
  }
  const std::vector<std::string> pola = {"ID", "REGION", "SO2", "NOX", "NH3"};
  const fs::path plik = KatalogTempPath() / (polska ? "~PL.DBF" : "~EU.DBF");
  UtworzBazePLEU(doc.Mapy, plik, maps, layers, pola, polska, false);
  return CzytajZestawienieEmitorow(plik);
}

}  // namespace


void ZapiszScenariusz(const TQuadroDoc& doc, const TZapisScenariusza& z) {
  if (const std::string b = SprawdzNazweScenariusza(z.Nazwa); !b.empty()) throw Blad(b);
  if (const std::string b = SprawdzAutoraIOpis(z.Autor, z.Opis); !b.empty()) throw Blad(b);
  const fs::path katalog = dataPath("SCE\\PL");
  std::error_code ec;
  if (!fs::is_directory(katalog, ec))
    throw Blad(nieZapisany(z.Nazwa, TekstLub(2532, "brak katalogu %1.", {katalog.string()})));
  const std::array<fs::path, 3> cele = {dataPath(NazwaTabeliEmisjiSce(z.Nazwa)), dataPath(NazwaPlikuLegendSce(z.Nazwa)),
                                        dataPath(NazwaPlikuSce(z.Nazwa))};
  // Temporary names of this save: "~<pid>_<n>_<k>.tmp", never ".SCE", so an
  // interrupted save is never listed as a scenario.
  const std::string przedrostek =
      "~" + std::to_string(::getpid()) + "_" + std::to_string(licznikZapisow.fetch_add(1)) + "_";
  std::array<fs::path, 3> tymczasowe;
  for (size_t k = 0; k < 3; ++k) tymczasowe[k] = katalog / (przedrostek + std::to_string(k) + ".tmp");
  auto posprzataj = [&] {
    for (const fs::path& t : tymczasowe) fs::remove(t, ec);
  };
  auto krok = [&](int k) {
    if (z.PoKroku) z.PoKroku(k);
  };
  try {
    // 1. The emission table: the working copy with the current emissions.
    // A municipality table is written anew (its marks may need the field
    // OBLICZ, its emissions decimals); a grid table is updated in place.
    const bool gminny = CzyScenariuszGminny(doc.ScenariuszOkna);
    if (gminny)
      ZapiszTabeleGmin(doc.PlikEmisji, tymczasowe[0], doc.EmisjaGmin);
    else
      KopiujPlik(doc.PlikEmisji, tymczasowe[0]);
    {
      const TSumyEmitorow eu = zestawienie(doc, false);
      DbfTable t = DbfTable::open(tymczasowe[0], DbfTable::Mode::ReadWrite);
      if (!gminny) ZapiszEmisjePL(t, zestawienie(doc, true));
      ZapiszEmisjeEU(t, eu);
      t.close();
    }
    krok(1);
    // 2. The legend file, other keys of the one replaced kept, with the
    // user's own legends of the difference maps.
    ZapiszLegende(doc.Mapy, tymczasowe[1], cele[1], LegendyRoznicDoZapisu(doc));
    krok(2);
    // 3. The header.
    {
      const unsigned los = unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
      ZapiszPlikAtomowo(tymczasowe[2], NaglowekSce(DzisiejszaDataSce(), z.Autor, z.Rodzaj, z.Opis, los),
                        TekstLub(2533, "nagłówka scenariusza"));
    }
    krok(3);
    // Each of the three files went to the disk as it was written.
    krok(4);
  } catch (...) {
    posprzataj();
    throw;
  }
  // Into place, the header last: until it is renamed the previous header
  // (or none) names the scenario.
  for (size_t k = 0; k < 3; ++k) {
    fs::rename(tymczasowe[k], cele[k], ec);
    if (ec) {
      const std::string powod = ec.message();
      posprzataj();
      throw Blad(nieZapisany(z.Nazwa, TekstLub(2534, "nie można zastąpić pliku %1 (%2).", {cele[k].string(), powod})));
    }
    krok(int(k) + 5);
  }
  SynchronizujKatalog(katalog);
}

}  // namespace tervo
