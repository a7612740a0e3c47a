#include "model_dataset.h"

#include <cctype>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "geo_writers.h"
#include "geography.h"
#include "model_critical.h"
#include "model_monitoring.h"
#include "model_transfer.h"
#include "datakit/dane_programu.h"
#include "datakit/kontrole.h"
#include "model/opis_zbioru_json.h"
#include "platform/error.h"
#include "scenario_emissions.h"
#include "text_language.h"

namespace tervo::datagen {
namespace fs = std::filesystem;

namespace {

// DATA\dataset.json: what the set is, and the coefficient year of each scenario.
void zapiszOpisZbioru(const std::vector<ScenariuszDemo>& scenariusze, const fs::path& data) {
  TOpisZbioru o;
  o.jest = true;
  o.nazwa = "Syntetyczny zbiór demonstracyjny TERVO-DAL";
  o.wersja = "1.0";
  o.opis =
      "Syntetyczny zbiór demonstracyjny wykonany przez generator zbioru danych programu (tervo-dal-datagen). "
      "Granice państw, Polski i województw są prawdziwe (Natural Earth); powiaty, gminy i ich kody TERYT, "
      "współczynniki transferu, emisje, ładunki krytyczne, dane glebowe i pomiarowe są wygenerowane. Wyniki "
      "pokazują działanie programu, nie stan środowiska.";
  o.zrodla = {"Granice państw 1:50m, Polski i województw 1:10m: Natural Earth (naturalearthdata.com)",
              "Pozostałe dane: wygenerowane przez tervo-dal-datagen (tools/datagen/README.md mówi, jak)"};
  o.licencja = {"Natural Earth: domena publiczna",
                "Dane wygenerowane: do dowolnego użytku; nie opisują rzeczywistości i nie nadają się do oceny środowiska"};
  for (const ScenariuszDemo& s : scenariusze) o.wspolczynniki.scenariusze.emplace_back(s.nazwa, o.wspolczynniki.Rok(s.nazwa));
  nlohmann::ordered_json j;
  DopiszOpis(j, o);
  std::ofstream out(data / "dataset.json", std::ios::binary | std::ios::trunc);
  out << j.dump(2) << "\n";
  out.close();
  if (!out) throw Blad("Nie można zapisać pliku " + (data / "dataset.json").string() + ".");
}

void zbuduj(const fs::path& src, const fs::path& tmp) {
  const fs::path data = tmp / "DATA", sce = tmp / "SCE" / "PL";
  fs::create_directories(data / "MonDep");
  fs::create_directories(sce);

  const Geografia geo = zbudujGeografie(src.string());
  zapiszGeografie(geo, tmp);

  zapiszPlikiJezykow(src, data);
  for (RokMeteo rok : {RokMeteo::R2000, RokMeteo::R2010}) zapiszMacierz(policzMacierz(geo, rok), rok, data);
  const auto gleby = zbudujDaneGleby(geo);
  zapiszClInput(gleby, data);
  zapiszVsd1x1(geo, gleby, data);
  zapiszVsd148(geo, gleby, data);
  zapiszDepHist(data);
  zapiszMon2000(zbudujPomiary(geo), data / "MonDep");
  zapiszStacjeEmf(geo, data / "MonDep" / "Stacje.emf");
  const std::vector<ScenariuszDemo> scenariusze = zbudujScenariusze(geo);
  zapiszScenariusze(scenariusze, sce);
  zapiszOpisZbioru(scenariusze, data);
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
    if (!f) throw Blad("Nie można zapisać nagłówka tabeli " + e.path().string() + ".");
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

}  // namespace

RaportZbioru generujZbiorDanych(const fs::path& src, const fs::path& out) {
  const fs::path tmp = out / ".tervo-datagen.tmp";
  std::error_code ec;
  try {
    fs::create_directories(out);
    fs::remove_all(tmp);
    zbuduj(src, tmp);
    ustalDatyDbf(tmp);
    RaportZbioru rap = sprawdzZbiorDanych(tmp);
    // The checks of the data kit, which an imported set must pass too.
    {
      zestaw::TRaport kontrola;
      zestaw::SprawdzZbior(zestaw::CzytajZainstalowany(tmp, kontrola), kontrola);
      if (kontrola.SaBledy()) throw Blad("Zbiór danych nie przechodzi kontroli zestawu danych:\n" + kontrola.Tekst());
    }
    try {
      sprawdzZakresy(rap);
    } catch (const Blad& e) {
      throw Blad(std::string(e.what()) + "\n" + opisRaportu(rap));
    }
    przenies(tmp, out);
    fs::remove_all(tmp, ec);
    rap.root = out;
    return rap;
  } catch (const fs::filesystem_error& e) {
    fs::remove_all(tmp, ec);
    throw Blad("Nie można zapisać zbioru danych w " + out.string() + ": plik " + e.path1().string() + " (" +
               e.code().message() + ").");
  } catch (...) {
    fs::remove_all(tmp, ec);
    throw;
  }
}

}  // namespace tervo::datagen
