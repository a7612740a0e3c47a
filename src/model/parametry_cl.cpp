#include "model/parametry_cl.h"

#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

// Messages begin with the title of the parameter window.
std::string tytulOkna() { return TekstLub(2230, "Parametry do wyliczenia ładunków krytycznych"); }

// Column 4 (Bc/Al) divides the aluminium leaching; KGIBB divides it again.
constexpr int KolumnaBcAl = 4;

}  // namespace

void WypelnijParametry(TParametryCL& p) {
  // The contents are those the delivered critical-load input implies: the
  // median of BCU / growth and of NU / growth over the cells of each species
  // in DATA\CL_INPUT.DBF (stem-wood contents, 40..100 eq/t), so the table
  // gives uptakes, and CLmin(N), of the same range as the input's own.
  static const std::array<std::array<const char*, KolumnyParametrow>, WierszeParametrow> domyslne{{
      {"Drzewostan", "Przyrost [t/ha/rok]", "Zawartość BC [val/t]", "Zawartość N [val/t]", "Bc/Al"},
      {"Sosna", "4", "39.5", "50.9", "1.2"},
      {"Buk", "4.8", "56.5", "87.8", "0.6"},
      {"Dąb", "5.6", "71.9", "96.8", "0.6"},
      {"Brzoza", "2", "70.9", "74.6", "0.8"},
      {"Świerk", "4.9", "55.8", "57.5", "1.2"},
      {"Jodła", "4.2", "60.0", "53.2", "1.4"},
  }};
  for (int r = 0; r < WierszeParametrow; ++r)
    for (int c = 0; c < KolumnyParametrow; ++c) p.Komorki[r][c] = domyslne[r][c];
  p.EditKGIBB = "300";
}

std::string BladKomorkiParametrow(const TParametryCL& p, int wiersz, int kolumna) {
  const std::string& tekst = p.Komorki[wiersz][kolumna];
  return TekstLub(2231, "%1: wartość „%2” (gatunek „%3”, kolumna „%4”) nie jest liczbą.",
                  {tytulOkna(), tekst, p.Komorki[wiersz][0], p.Komorki[0][kolumna]});
}

std::string BladKGIBB(const TParametryCL& p) {
  return TekstLub(2232, "%1: wartość KGIBB „%2” nie jest liczbą.", {tytulOkna(), p.EditKGIBB});
}

TParametryLiczbowe OdczytajParametry(const TParametryCL& p) {
  TParametryLiczbowe wynik;
  for (int r = 1; r < WierszeParametrow; ++r) {
    std::array<double, 4> v{};
    bool wszystkie = true;
    for (int c = 1; c <= 4 && wszystkie; ++c) {
      const auto x = parseTypedNumber(p.Komorki[r][c]);
      if (x)
        v[c - 1] = *x;
      else
        wszystkie = false;
    }
    if (wszystkie) wynik.Wiersze[r] = TGatunekCL{v[0], v[1], v[2], v[3]};
  }
  wynik.KGIBB = parseTypedNumber(p.EditKGIBB);
  return wynik;
}

void SprawdzParametry(const TParametryCL& p) {
  for (int r = 1; r < WierszeParametrow; ++r)
    for (int c = 1; c < KolumnyParametrow; ++c) {
      const auto x = parseTypedNumber(p.Komorki[r][c]);
      if (!x) throw Blad(BladKomorkiParametrow(p, r, c));
      // Bc/Al divides the base cations left for aluminium leaching; zero or
      // less makes every cell of that species fail in the logarithm.
      if (c == KolumnaBcAl && !(*x > 0))
        throw Blad(TekstLub(2233, "%1: wartość Bc/Al „%2” (gatunek „%3”) musi być większa od zera.",
                            {tytulOkna(), p.Komorki[r][c], p.Komorki[r][0]}));
    }
  const auto k = parseTypedNumber(p.EditKGIBB);
  if (!k) throw Blad(BladKGIBB(p));
  if (!(*k > 0))
    throw Blad(TekstLub(2234, "%1: wartość KGIBB „%2” musi być większa od zera.", {tytulOkna(), p.EditKGIBB}));
}

}  // namespace tervo
