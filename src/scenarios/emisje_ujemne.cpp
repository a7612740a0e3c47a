#include "scenarios/emisje_ujemne.h"

#include "platform/csv.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

// The emission fields of the three kinds of emission tables.
constexpr const char* PolaEmisji[] = {"P1", "P2", "P3", "EU_SO2", "EU_NOX", "EU_NH3", "SO2", "NOX", "NH3"};

}  // namespace

void SprawdzEmisje(const std::filesystem::path& tabela, const std::string& nazwaWKomunikacie) {
  const DbfTable t = DbfTable::open(tabela);
  std::string pierwsza;
  int ile = 0;
  for (const char* pole : PolaEmisji) {
    const int f = t.fieldIndex(pole);
    if (f < 0 || t.fields()[size_t(f)].type == FieldType::Character) continue;
    for (int r = 1; r <= t.recordCount(); ++r) {
      if (t.isDeleted(r)) continue;
      const double v = t.readDouble(r, f);
      if (v < 0 && v != -1001001.0 && ++ile == 1)
        pierwsza = TekstLub(2411, "Tabela %1, rekord %2, pole %3: ujemna emisja %4",
                            {nazwaWKomunikacie, std::to_string(r), pole, Liczba17(v)});
    }
  }
  if (ile > 0)
    throw Blad(pierwsza + "; " +
               (ile > 1 ? TekstLub(2412, "emisja nie może być ujemna (ujemnych wartości w tabeli: %1).", {std::to_string(ile)})
                        : TekstLub(2413, "emisja nie może być ujemna.")));
}

}  // namespace tervo
