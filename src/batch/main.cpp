// tervo-dal-batch: the calculation chain of one scenario without a window.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "batch/batch.h"
#include "datakit/zamiana.h"
#include "mapwindow/baza_wariantow.h"
#include "mapwindow/edycja_emisji.h"
#include "mapwindow/quadro_doc.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "platform/temp_dir.h"
#include "scenarios/scenario_file.h"
#include "shell/jezyk_programu.h"

namespace fs = std::filesystem;
using namespace tervo;

namespace {

// The run itself, once the output directory is there to write into.
void licz(const batch::Opcje& o, const std::vector<std::string>& argumenty, const fs::path& tmp) {
  // The variants file is checked for its form before anything is read.
  std::vector<TWariant> warianty;
  if (o.warianty) warianty = batch::CzytajWarianty(*o.warianty);
  std::optional<TWariant> edycja;
  if (o.edycja) edycja = batch::CzytajEdycje(*o.edycja);
  const auto bledy = OdczytDanychReferencyjnych();
  if (!bledy.empty()) {
    std::string t;
    for (const auto& b : bledy) t += (t.empty() ? "" : "\n") + b;
    throw Blad(t);
  }
  const fs::path roboczy = KatalogTempPath() / "~1_EMIS.DBF";
  // A fault found in the working table is named by the scenario's own table.
  std::unique_ptr<TQuadroDoc> doc = OtworzScenariusz(o.scenariusz, 1, roboczy, true);
  if (edycja) EdytujEmisje(*doc, *edycja, o.edycja->string());
  batch::ZastosujOpcje(*doc, o);
  if (CzyScenariuszGminny(doc->ScenariuszOkna) && doc->IleGminLiczonych() == 0) std::cerr << batch::UwagaBezGmin() << "\n";
  for (const auto& w : doc->Ostrzezenia) std::cerr << w << "\n";
  std::unique_ptr<TQuadroDoc> odniesienie;
  if (o.odniesienie) {
    odniesienie = batch::OtworzOdniesienie(o, *doc);
    for (const auto& w : odniesienie->Ostrzezenia) std::cerr << w << "\n";
  }
  if (o.warianty) {
    const TObliczeniaWariantow obl(BazaWariantow(*doc));
    for (const auto& w : warianty) obl.Sprawdz(w, o.warianty->string());
    const unsigned rdzenie = std::thread::hardware_concurrency();
    const auto wyniki = obl.LiczWszystkie(warianty, o.watki > 0 ? o.watki : int(rdzenie > 0 ? rdzenie : 1), o.warianty->string());
    batch::ZapiszSweep(warianty, wyniki, tmp);
  } else {
    batch::ZapiszWyniki(*doc, tmp);
  }
  if (odniesienie) batch::ZapiszPorownanie(*doc, *odniesienie, o, tmp);
  if (o.geoPackage) batch::ZapiszGeoPackageWynikow(*doc, odniesienie.get(), tmp);
#ifdef TERVO_RAPORT_PDF
  if (o.raport) batch::ZapiszRaport(*doc, odniesienie.get(), tmp);
#endif
  batch::ZapiszOpisPrzebiegu(o, argumenty, tmp);
}

int uruchom(const batch::Opcje& o, const std::vector<std::string>& argumenty) {
  if (o.katalogDomowy) setRootDir(*o.katalogDomowy);
  // A swap of the data that a killed tervo-dal-data left is completed first.
  for (const std::string& l : zestaw::DokonczZamiane(rootDir())) std::cerr << l << "\n";
  // Before any work: a directory of the user's is refused at once, and the
  // run's own directory is made beside it, so a parent that cannot be
  // written is said now, not after the calculation.
  const fs::path wyjscie = batch::NormalizujKatalogWyjscia(o.wyjscie);
  batch::SprawdzKatalogWyjscia(wyjscie);
#ifndef TERVO_RAPORT_PDF
  if (o.raport) throw batch::BladArgumentow{TekstLub(1068, "--report: ten program zbudowano bez Qt, który rysuje raport.")};
#endif
  const fs::path tmp = batch::UtworzKatalogObok(wyjscie);
  batch::UsunPrzyPrzerwaniu(tmp);
  std::vector<std::string> ostrzezenia;
  try {
    licz(o, argumenty, tmp);
    std::lock_guard l(batch::BlokadaWyjscia());
    ostrzezenia = batch::PodmienKatalog(tmp, wyjscie);
  } catch (...) {
    batch::PorzucKatalogObok(tmp);
    batch::UsunPrzyPrzerwaniu({});
    throw;
  }
  batch::UsunPrzyPrzerwaniu({});
  for (const auto& w : ostrzezenia) std::cerr << w << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  batch::ZakonczPrzySygnale();
  initRootDir();
  batch::Opcje o;
  const std::vector<std::string> argumenty(argv + 1, argv + argc);
  // The messages' language comes first, from the data directory the run
  // reads (--home), so that even a wrong argument is said in it.
  std::vector<std::string> bezJezyka = argumenty;
  for (size_t i = 0; i + 1 < bezJezyka.size(); ++i)
    if (bezJezyka[i] == "--home") setRootDir(bezJezyka[i + 1]);
  if (const std::string b = WybierzJezykProgramu(bezJezyka); !b.empty()) {
    std::cerr << b << "\n" << batch::Uzycie();
    return 2;
  }
  try {
    o = batch::CzytajArgumenty(bezJezyka);
  } catch (const batch::BladArgumentow& b) {
    std::cerr << b.komunikat << "\n" << batch::Uzycie();
    return 2;
  }
  if (o.pomoc) {
    std::cout << batch::Uzycie();
    return 0;
  }
  int kod = 0;
  std::string blad;
  try {
    kod = uruchom(o, argumenty);
  } catch (const batch::BladArgumentow& b) {
    blad = b.komunikat + "\n" + batch::Uzycie();
    kod = 2;
  } catch (const Blad& b) {
    blad = std::string(b.what()) + "\n";
    kod = 3;
  } catch (const std::exception& e) {
    blad = TekstLub(1004, "Błąd: %1", {e.what()}) + "\n";
    kod = 3;
  }
  // A signal ends the program with its own code, whatever the run met after it.
  if (batch::Przerwany()) batch::CzekajNaKoniec();
  std::cerr << blad;
  UsunKatalogTemp();
  return kod;
}
