// A data kit's own files: its dataset.json (first byte 0) or a CSV table it
// describes (first byte 1), read and checked as an import reads and checks
// them. Every finding of the report must be fit to show.
#include <fstream>

#include "datakit/kontrole.h"
#include "datakit/zestaw_plikow.h"
#include "platform/error.h"
#include "plik_wejscia.h"

namespace {

// The kit around the fuzzed file: the deposition history as its one table
// and a municipality scenario's two parts.
constexpr const char* Opis = R"({"name": "Z", "version": "1",
 "coefficients": {"years": [2000], "default": 2000},
 "tables": [{"table": "DATA/Dep_hist.DBF", "csv": "t.csv", "columns": [
   {"name": "year", "type": "N", "width": 11, "decimals": 0, "unit": ""},
   {"name": "SO4", "type": "N", "width": 10, "decimals": 4, "unit": ""}]}],
 "scenarios": [{"name": "S", "kind": 2, "author": "A", "date": "03-06-30", "description": "d",
   "polish": {"csv": "t.csv", "columns": [{"name": "TERYT", "type": "C", "width": 7, "unit": ""},
     {"name": "SO2", "type": "N", "width": 11, "decimals": 0, "unit": "t/rok"}]},
   "european": {"csv": "t.csv", "columns": [{"name": "ID_EU", "type": "N", "unit": ""}]}}]})";
constexpr const char* Tabela = "year,SO4\n1980,1\n1989,0.5\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t n) {
  if (n == 0) return 0;
  const bool opis = dane[0] == 0;
  const auto plik = tervo::fuzz::ZapiszWejscie(opis ? tervo::zestaw::PlikOpisuZestawu : "t.csv", dane + 1, n - 1);
  std::ofstream(plik.parent_path() / (opis ? "t.csv" : tervo::zestaw::PlikOpisuZestawu),
                std::ios::binary | std::ios::trunc)
      << (opis ? Tabela : Opis);
  tervo::zestaw::TRaport r;
  try {
    const tervo::zestaw::TZbior z = tervo::zestaw::CzytajZestaw(plik.parent_path(), r);
    tervo::zestaw::SprawdzZbior(z, r);
  } catch (const tervo::Blad& b) {
    tervo::fuzz::SprawdzKomunikat(b.what());
  }
  tervo::fuzz::SprawdzKomunikat(r.Tekst());
  return 0;
}
