// The vector import (OGR reader, MDL map and table): the first byte chooses
// the format, the rest holds its files, each but the last after its length
// (two bytes, little-endian): GeoJSON (one file), MapInfo (.mif, .mid),
// shapefile (.shp, .shx, .dbf). A map imported must read back with as many
// objects as its table has records.
#include <cstdlib>
#include <string>
#include <vector>

#include "maps/import_mapy.h"
#include "maps/mdl.h"
#include "plik_wejscia.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

namespace {

struct TFormat {
  std::vector<const char*> pliki;
};
const TFormat Formaty[] = {{{"W.geojson"}}, {{"W.mif", "W.mid"}}, {{"W.shp", "W.shx", "W.dbf"}}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The program's working tables go to the memory file system too.
  setenv("TMPDIR", tervo::fuzz::KatalogWejscia().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t n) {
  if (n == 0) return 0;
  const TFormat& f = Formaty[dane[0] % std::size(Formaty)];
  size_t od = 1;
  std::filesystem::path zrodlo;
  for (size_t i = 0; i < f.pliki.size(); ++i) {
    size_t dlugosc = n - od;
    if (i + 1 < f.pliki.size()) {
      dlugosc = od + 2 <= n ? size_t(dane[od]) | size_t(dane[od + 1]) << 8 : 0;
      od = std::min(n, od + 2);
      dlugosc = std::min(dlugosc, n - od);
    }
    const auto p = tervo::fuzz::ZapiszWejscie(f.pliki[i], dane + od, dlugosc);
    if (i == 0) zrodlo = p;
    od += dlugosc;
  }
  const auto mdl = tervo::fuzz::KatalogWejscia() / "WYNIK.MDL";
  try {
    const tervo::TWynikImportu w = tervo::ImportujMape(zrodlo, mdl);
    tervo::TMapa m;
    tervo::CzytajPlikMDL(m, mdl);
    if (m.liczbaObiektow() != w.obiekty || tervo::DbfTable::recordCountOf(w.tabela) != w.obiekty) std::abort();
  } catch (const tervo::Blad&) {
  }
  return 0;
}
