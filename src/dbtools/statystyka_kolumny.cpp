#include "dbtools/statystyka_kolumny.h"

#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/tekst_komunikatu.h"
#include "platform/teksty.h"

namespace tervo {

std::string RecalcInfo(const DbfTable& tabela, const std::vector<int>& rekordy, int pole, TStatystykaKolumny k) {
  if (k == TStatystykaKolumny::Brak) return {};
  double a = k == TStatystykaKolumny::Minimum ? 99999999.0 : k == TStatystykaKolumny::Maximum ? -99999999.0 : 0.0;
  // A text field counts as its number, as the object numbers of the emitter
  // tables are kept.
  const bool tekst = tabela.fields().at(size_t(pole)).type == FieldType::Character;
  for (int r : rekordy) {
    double f = 0;
    if (!tekst) {
      f = tabela.readDouble(r, pole);
    } else if (const std::string t = tabela.readString(r, pole); !t.empty()) {
      const auto v = parseDouble(t);
      if (!v)
        throw Blad(TekstLub(2703, "Tabela %1, pole „%2”, rekord %3: „%4” nie jest liczbą.",
                            {tabela.nameInMessages(), tabela.fields()[size_t(pole)].name, std::to_string(r),
                             DoKomunikatuUtf8(t)}));
      f = *v;
    }
    switch (k) {
      case TStatystykaKolumny::Minimum:
        if (f < a) a = f;
        break;
      case TStatystykaKolumny::Maximum:
        if (f > a) a = f;
        break;
      default:
        a += f;
    }
  }
  if (k == TStatystykaKolumny::Srednia) {
    if (rekordy.empty()) return {};
    a /= double(rekordy.size());
  }
  return LiczbaNaTekst(a, 5);
}

}  // namespace tervo
