#include "dbtools/przelicz_pole.h"

#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

int PrzeliczPole(DbfTable& tabela, const std::vector<int>& rekordy, const std::string& pole, TOperatorPola op,
                 const std::string& x, const std::function<void(int)>& krok) {
  if (pole.empty())
    throw Blad(TekstLub(2700, "Przeliczanie wartości: nie wybrano pola (żadna kolumna nie ma takiego tytułu)."));
  const int f = tabela.requireField(pole);
  double liczba = 0;
  // The value typed into the dialog: a comma or a point.
  const auto typowana = parseTypedNumber(x);
  const bool liczbowe = tabela.fields()[size_t(f)].type != FieldType::Character;
  if (op != TOperatorPola::Przypisz) {
    const auto v = typowana;
    if (!v) throw Blad(TekstLub(2701, "Przeliczanie pola „%1”: wartość „%2” nie jest liczbą.", {pole, x}));
    liczba = *v;
    if (op == TOperatorPola::Podziel && liczba == 0)
      throw Blad(TekstLub(2702, "Przeliczanie pola „%1”: dzielenie przez zero.", {pole}));
  }
  int n = 0;
  for (int r : rekordy) {
    if (op == TOperatorPola::Przypisz) {
      if (liczbowe && typowana)
        tabela.writeDouble(r, f, *typowana);
      else
        tabela.writeString(r, f, x);
    } else {
      const double F = tabela.readDouble(r, f);
      double w = F;
      switch (op) {
        case TOperatorPola::Dodaj: w = F + liczba; break;
        case TOperatorPola::Odejmij: w = F - liczba; break;
        case TOperatorPola::Pomnoz: w = F * liczba; break;
        case TOperatorPola::Podziel: w = F / liczba; break;
        case TOperatorPola::ProcentPlus: w = F + F / 100 * liczba; break;
        case TOperatorPola::ProcentMinus: w = F - F / 100 * liczba; break;
        default: break;
      }
      tabela.writeDouble(r, f, w);
    }
    ++n;
    if (krok) krok(n);
  }
  return n;
}

}  // namespace tervo
