#include <cmath>
#include <iostream>

#include "batch/batch.h"
#include "platform/csv.h"
#include "platform/dbf_table.h"

namespace tervo::batch {

namespace {

// The emission fields of the three kinds of emission tables.
constexpr const char* PolaEmisji[] = {"P1", "P2", "P3", "EU_SO2", "EU_NOX", "EU_NH3", "SO2", "NOX", "NH3"};

}  // namespace

int UwagiOEmisjach(const std::filesystem::path& tabela, const std::string& nazwaWKomunikacie, std::ostream& err) {
  const DbfTable t = DbfTable::open(tabela);
  int ile = 0;
  for (const char* pole : PolaEmisji) {
    const int f = t.fieldIndex(pole);
    if (f < 0 || t.fields()[size_t(f)].type == FieldType::Character) continue;
    for (int r = 1; r <= t.recordCount(); ++r) {
      if (t.isDeleted(r)) continue;
      const double v = t.readDouble(r, f);
      if (v < 0 && v != -1001001.0) {
        err << "Uwaga: tabela " << nazwaWKomunikacie << ", rekord " << r << ", pole " << pole << ": ujemna emisja "
            << Liczba17(v) << " (liczona tak, jak podano).\n";
        ++ile;
      }
    }
  }
  return ile;
}

}  // namespace tervo::batch
