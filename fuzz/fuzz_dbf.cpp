// dBase tables with the expression filter: the input is a filter expression
// up to the first line break, then the table's bytes.
#include <cstring>

#include "plik_wejscia.h"
#include "platform/dbf_filter.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t n) {
  const auto* nl = static_cast<const uint8_t*>(std::memchr(dane, '\n', n));
  const size_t dlugoscWyrazenia = nl ? size_t(nl - dane) : 0;
  const std::string_view wyrazenie(reinterpret_cast<const char*>(dane), dlugoscWyrazenia);
  const size_t od = nl ? dlugoscWyrazenia + 1 : 0;
  const auto plik = tervo::fuzz::ZapiszWejscie("T.DBF", dane + od, n - od);
  try {
    tervo::DbfTable t = tervo::DbfTable::open(plik);
    for (int r = 1; r <= t.recordCount() && r <= 64; ++r)
      for (int f = 0; f < t.fieldCount(); ++f) {
        (void)t.readString(r, f);
        (void)t.isNull(r, f);
        try {
          (void)t.readDouble(r, f);
          (void)t.readInt(r, f);
        } catch (const tervo::Blad& b) {
          tervo::fuzz::SprawdzKomunikat(b.what());
        }
      }
    try {
      const tervo::DbfFilter filtr = tervo::DbfFilter::parse(wyrazenie, t);
      for (int r = 1; r <= t.recordCount() && r <= 64; ++r) (void)filtr.matches(t, r);
    } catch (const tervo::Blad& b) {
      tervo::fuzz::SprawdzKomunikat(b.what());
    }
  } catch (const tervo::Blad& b) {
    tervo::fuzz::SprawdzKomunikat(b.what());
  }
  return 0;
}
