#include "mapwindow/edycja_legendy.h"

#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

bool WartoscEdytowalna(const TModKolorVar& l, int r) { return r >= 1 && !(l.Rodzaj == 1 && r == 1); }

std::optional<int> LiczbaZakresow(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (t.empty() || t.size() > 3) return std::nullopt;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n > TModKolorVar::MaksZakresow) return std::nullopt;
  return n;
}

std::string OczyszczonyOpis(std::string_view t) {
  auto bialy = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!t.empty() && bialy(t.front())) t.remove_prefix(1);
  while (!t.empty() && bialy(t.back())) t.remove_suffix(1);
  return std::string(t);
}

bool DozwolonyOpis(std::string_view t) {
  for (unsigned char c : t)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

void ZatwierdzLegende(TModKolorVar& legenda, const std::string& tytul1, const std::string& tytul2,
                      std::string_view ilosc, const std::vector<TWierszZakresu>& wiersze, int32_t kolorPozaZakresem) {
  const std::optional<int> n = LiczbaZakresow(ilosc);
  if (!n)
    throw Blad(TekstLub(2550, "Liczba zakresów „%1” nie jest liczbą całkowitą od 0 do %2.",
                        {ilosc, std::to_string(TModKolorVar::MaksZakresow)}));
  if (int(wiersze.size()) < *n)
    throw Blad(TekstLub(2551, "Tabela zakresów ma %1 wierszy, a liczba zakresów wynosi %2: zastosuj liczbę zakresów.",
                        {std::to_string(wiersze.size()), std::to_string(*n)}));
  TModKolorVar nowa = legenda;
  for (int r = 1; r <= *n; ++r) {
    const TWierszZakresu& w = wiersze[size_t(r - 1)];
    const std::string zakres = TekstLub(2552, "Zakres %1: ", {std::to_string(r)});
    double v = legenda.Zakresy[size_t(r)].Wartosc;
    if (WartoscEdytowalna(legenda, r)) {
      // Typed into the grid: a comma or a point before the decimals.
      const std::optional<double> x = parseTypedNumber(w.Wartosc);
      if (!x)
        throw Blad(zakres + TekstLub(2553, "wartość „%1” nie jest liczbą (część dziesiętną oddziela przecinek lub kropka).",
                                     {w.Wartosc}));
      v = *x;
    }
    if (r > 1 && !(v > nowa.Zakresy[size_t(r - 1)].Wartosc))
      throw Blad(zakres + TekstLub(2554, "wartość %1 nie jest większa od wartości zakresu %2 (%3).",
                                   {LiczbaNaTekst(v, 5), std::to_string(r - 1),
                                    LiczbaNaTekst(nowa.Zakresy[size_t(r - 1)].Wartosc, 5)}));
    if (!DozwolonyOpis(w.Opis)) throw Blad(zakres + TekstLub(2555, "opis zawiera znaki sterujące (np. koniec wiersza)."));
    nowa.Zakresy[size_t(r)].Wartosc = v;
    // A label taken over unedited stays as it was.
    if (w.Opis != legenda.Zakresy[size_t(r)].Opis) nowa.Zakresy[size_t(r)].Opis = OczyszczonyOpis(w.Opis);
  }
  nowa.Ilosc = *n;
  nowa.Tytul1 = tytul1;
  nowa.Tytul2 = tytul2;
  nowa.Zakresy[0].Kolor = kolorPozaZakresem;
  legenda = std::move(nowa);
}

}  // namespace tervo
