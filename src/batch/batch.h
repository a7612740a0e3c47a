#pragma once
// tervo-dal-batch: opens a scenario as the desktop does, applies the options
// in the order a user would, and writes the maps and statistics as CSV.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/warianty_emisji.h"

namespace tervo {
class TQuadroDoc;
}

namespace tervo::batch {

struct Opcje {
  std::string scenariusz;
  std::filesystem::path wyjscie;
  std::optional<std::string> siatkaCL;  // "EMEP_50" or "EMEP_01"
  std::optional<int> percentyl;         // 5, 25, 50, 75, 95
  bool krajowa = false;
  std::optional<int> jednostka;         // 0 mg, 1 mol
  std::optional<std::string> podzial;
  bool parametryCL = false;
  bool monitoring = false;
  bool wszystkieGminy = false;
  std::optional<std::filesystem::path> katalogDomowy;
  bool pomoc = false;  // --help, -h
  std::optional<std::filesystem::path> warianty;  // --sweep VARIANTS.csv
  int watki = 0;                                  // --jobs; 0: one per core
  std::optional<std::string> odniesienie;         // --compare-to SCENARIO
  bool jednostkiPorownania = false;               // --compare-units
  std::optional<std::filesystem::path> edycja;    // --edit FILE.csv
  bool geoPackage = false;                        // --gpkg: results.gpkg
  bool raport = false;                            // --report: report.pdf
};

// Thrown for wrong arguments (exit code 2).
struct BladArgumentow {
  std::string komunikat;
};

Opcje CzytajArgumenty(const std::vector<std::string>& argumenty);
std::string Uzycie();
// The note for a municipality scenario run without --all-municipalities.
std::string UwagaBezGmin();

// The options after the scenario is open; wrong combinations for the kind of
// scenario throw BladArgumentow.
void ZastosujOpcje(TQuadroDoc& doc, const Opcje& o);

// Writes every output file into `katalog` (which must exist).
void ZapiszWyniki(const TQuadroDoc& doc, const std::filesystem::path& katalog);

// The mark of the directories a run writes.
inline constexpr const char* ZnacznikWyjscia = ".tervo-dal-batch";
// The output path in one form: absolute, "." and ".." resolved, no trailing
// separator ("wyniki/" and "." name a directory). The root is refused
// (BladArgumentow).
std::filesystem::path NormalizujKatalogWyjscia(const std::filesystem::path& wyjscie);
// Refuses (BladArgumentow) an output path that exists and is no directory,
// or is a non-empty directory without the mark: a user's files are never
// deleted.
void SprawdzKatalogWyjscia(const std::filesystem::path& wyjscie);
// A fresh directory beside the output directory (so the final move stays on
// one file system), made before the calculation: missing parents are made,
// directories left there by killed runs into the same DIR are removed, and a
// parent that cannot be written throws Blad naming it and why.
std::filesystem::path UtworzKatalogObok(const std::filesystem::path& wyjscie);
// A failed run: the fresh directory goes, with the parents it made.
void PorzucKatalogObok(const std::filesystem::path& nowy);
// The name by which messages call a file of the fresh directory: the file
// of DIR it becomes.
std::filesystem::path NazwaWyniku(const std::filesystem::path& plik);
// Writes the mark into the finished directory and puts it in place of the
// output directory: renamed when there is none (or an empty one), swapped
// with a marked one, whose old content is then removed. Returns warnings
// (the old content that could not be removed, and where it stays).
std::vector<std::string> PodmienKatalog(const std::filesystem::path& nowy, const std::filesystem::path& wyjscie);

// Ends the program on SIGTERM, SIGINT, SIGHUP after removing the working
// directory and the directory registered by UsunPrzyPrzerwaniu; exit code
// 128 + the signal. Call first in main(), before any thread starts.
void ZakonczPrzySygnale();
void UsunPrzyPrzerwaniu(const std::filesystem::path& katalog);
// Held while the output is moved into place: a signal waits for it.
std::mutex& BlokadaWyjscia();
// True once a signal has come: the run's failures after it (its files are
// being removed) are not reported, and main() waits for the signal's end
// (CzekajNaKoniec) instead of ending with a code of its own.
bool Przerwany();
[[noreturn]] void CzekajNaKoniec();


// Variant sweeps (--sweep): VARIANTS.csv read and checked for its form
// (a Blad naming the file and row), and DIR/sweep.csv written.
std::vector<TWariant> CzytajWarianty(const std::filesystem::path& plik);
void ZapiszSweep(const std::vector<TWariant>& warianty, const std::vector<TWynikWariantu>& wyniki,
                 const std::filesystem::path& katalog);
// The rows of --edit (header target,so2,nox,nh3) as one variant.
TWariant CzytajEdycje(const std::filesystem::path& plik);

// --compare-to: the reference scenario opened as window 2 with the options
// of the run; a reference of another kind of scenario, or one that does not
// match A once its options are applied (SprawdzZgodnosc), throws Blad, so a
// mismatch is refused before anything is written.
std::unique_ptr<TQuadroDoc> OtworzOdniesienie(const Opcje& o, const TQuadroDoc& a);
// diff_map_KK_LAYER.csv for every compared layer and comparison.csv.
void ZapiszPorownanie(const TQuadroDoc& a, const TQuadroDoc& b, const Opcje& o, const std::filesystem::path& katalog);

// --gpkg: results.gpkg with every map kind that has values (with
// --compare-to each layer also holds the reference and the differences).
void ZapiszGeoPackageWynikow(const TQuadroDoc& a, const TQuadroDoc* b, const std::filesystem::path& katalog);
// --report: report.pdf (raport_wsadowy.cpp, in the program where Qt is built).
void ZapiszRaport(const TQuadroDoc& a, const TQuadroDoc* b, const std::filesystem::path& katalog);
// run.json in the output: the scenario, the options and the command line,
// the data set's name and version (DATA\dataset.json), the program version
// and the date (UTC).
void ZapiszOpisPrzebiegu(const Opcje& o, const std::vector<std::string>& argumenty, const std::filesystem::path& katalog);

// Writes a whole file from one buffer (a failure throws Blad naming it).
void ZapiszPlik(const std::filesystem::path& p, std::string_view tresc);

}  // namespace tervo::batch
