// --compare-to: the reference scenario run with the same options, the
// differences of every map layer and the indicators per unit.
#include <charconv>
#include <iostream>

#include "batch/batch.h"
#include "mapwindow/porownanie.h"
#include "mapwindow/quadro_doc.h"
#include "platform/csv.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/temp_dir.h"
#include "scenarios/scenario_file.h"

namespace tervo::batch {

namespace fs = std::filesystem;

std::unique_ptr<TQuadroDoc> OtworzOdniesienie(const Opcje& o, const TQuadroDoc& a) {
  // Window 2, with a working table of its own.
  const fs::path roboczy = KatalogTempPath() / "~2_EMIS.DBF";
  std::unique_ptr<TQuadroDoc> b = OtworzScenariusz(*o.odniesienie, 2, roboczy, true);
  // A grid scenario takes no municipality options: the kinds are compared first.
  SprawdzZgodnosc(a, *b, true);
  ZastosujOpcje(*b, o);
  SprawdzZgodnosc(a, *b);
  return b;
}

void ZapiszPorownanie(const TQuadroDoc& a, const TQuadroDoc& b, const Opcje& o, const fs::path& katalog) {
  const TPorownanie p(a, b);
  std::string t;  // one buffer, reused for every file
  char liczba[16];
  for (const TRoznicaWarstwy& r : p.Warstwy()) {
    t = "object,value,reference,delta,delta_percent\n";
    t.reserve(r.Wartosc.size() * 90 + 48);
    for (size_t i = 0; i < r.Wartosc.size(); ++i) {
      t.append(liczba, std::to_chars(liczba, liczba + sizeof liczba, i + 1).ptr);
      for (const double x : {r.Wartosc[i], r.Odniesienie[i], r.Delta[i], r.DeltaProc[i]}) {
        t += ',';
        DopiszLiczbe(t, x);
      }
      t += '\n';
    }
    ZapiszPlik(katalog / ("diff_map_" + std::string(r.Rodzaj < 10 ? "0" : "") + std::to_string(r.Rodzaj) + "_" +
                          r.Nazwa + ".csv"),
               t);
  }
  ZapiszPlik(katalog / "comparison.csv", PorownanieCsv(p.Wskazniki(o.jednostkiPorownania)));
}

}  // namespace tervo::batch
