#include "datakit/jednostki.h"

#include <array>
#include <vector>

namespace tervo::zestaw {

namespace {

enum class TWymiar {
  DepS,
  DepN,
  Rownowazniki,
  Emisja,
  Stezenie,
  Powierzchnia,
  Woda,
  MasaNaPowierzchnie,
  Gestosc,
  Wymiana,
  ZasobWegla,
  Dlugosc,
  Procent,
  Stopnie
};

struct TJednostka {
  std::string_view tekst;
  TWymiar wymiar;
  double mnoznik;  // to the first unit of its dimension
};

constexpr TJednostka Jednostki[] = {
    {"mg S/m2/rok", TWymiar::DepS, 1},
    {"kg S/ha/rok", TWymiar::DepS, 100},
    {"g S/m2/rok", TWymiar::DepS, 1000},
    {"mg N/m2/rok", TWymiar::DepN, 1},
    {"kg N/ha/rok", TWymiar::DepN, 100},
    {"g N/m2/rok", TWymiar::DepN, 1000},
    {"eq/ha/rok", TWymiar::Rownowazniki, 1},
    {"keq/ha/rok", TWymiar::Rownowazniki, 1000},
    {"meq/m2/rok", TWymiar::Rownowazniki, 10},
    {"eq/m2/rok", TWymiar::Rownowazniki, 10000},
    {"kt/rok", TWymiar::Emisja, 1},
    {"t/rok", TWymiar::Emisja, 1e-3},
    {"Mg/rok", TWymiar::Emisja, 1e-3},
    {"kg/rok", TWymiar::Emisja, 1e-6},
    {"µg/m3", TWymiar::Stezenie, 1},
    {"ng/m3", TWymiar::Stezenie, 1e-3},
    {"mg/m3", TWymiar::Stezenie, 1e3},
    {"km2", TWymiar::Powierzchnia, 1},
    {"ha", TWymiar::Powierzchnia, 1e-2},
    {"m2", TWymiar::Powierzchnia, 1e-6},
    {"m3/ha/rok", TWymiar::Woda, 1},
    {"mm/rok", TWymiar::Woda, 10},
    {"m/rok", TWymiar::Woda, 1e4},
    {"kg/ha/rok", TWymiar::MasaNaPowierzchnie, 1},
    {"mg/m2/rok", TWymiar::MasaNaPowierzchnie, 1e-2},
    {"g/m2/rok", TWymiar::MasaNaPowierzchnie, 10},
    {"g/cm3", TWymiar::Gestosc, 1},
    {"kg/dm3", TWymiar::Gestosc, 1},
    {"t/m3", TWymiar::Gestosc, 1},
    {"kg/m3", TWymiar::Gestosc, 1e-3},
    {"meq/kg", TWymiar::Wymiana, 1},
    {"cmol/kg", TWymiar::Wymiana, 10},
    {"g/m2", TWymiar::ZasobWegla, 1},
    {"kg/ha", TWymiar::ZasobWegla, 0.1},
    {"t/ha", TWymiar::ZasobWegla, 100},
    {"kg/m2", TWymiar::ZasobWegla, 1000},
    {"m", TWymiar::Dlugosc, 1},
    {"cm", TWymiar::Dlugosc, 1e-2},
    {"mm", TWymiar::Dlugosc, 1e-3},
    {"%", TWymiar::Procent, 1},
    {"stopnie", TWymiar::Stopnie, 1},
};

// The program's factors between a deposition in mg/m2/rok and in eq/ha/rok
// (its unit switch), one way and back.
constexpr double SDoRownowaznikow = 0.625, RownowaznikiDoS = 1.6;
constexpr double NDoRownowaznikow = 0.71428, RownowaznikiDoN = 1.4000112000896008;

std::string znormalizowana(std::string_view t) {
  std::string w;
  bool spacja = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == ' ' || c == '\t') {
      spacja = !w.empty();
      continue;
    }
    if (spacja) w += ' ';
    spacja = false;
    if (t.compare(i, 2, "\u00b2") == 0)
      w += '2', ++i;  // ²
    else if (t.compare(i, 2, "\u00b3") == 0)
      w += '3', ++i;  // ³
    else if (t.compare(i, 2, "\u03bc") == 0)
      w += "µ", ++i;  // Greek mu for the micro sign
    else
      w += c;
  }
  if (w.compare(0, 2, "ug") == 0) w.replace(0, 2, "µg");
  return w;
}

const TJednostka* znajdz(std::string_view t) {
  for (const TJednostka& j : Jednostki)
    if (j.tekst == t) return &j;
  return nullptr;
}

// Declared in `z` to `k` (both known), for a column of `substancja`.
std::optional<double> mnoznik(const TJednostka& z, const TJednostka& k, char substancja) {
  if (z.wymiar == k.wymiar) return z.mnoznik / k.mnoznik;
  const bool doRown = k.wymiar == TWymiar::Rownowazniki;
  const TWymiar masa = doRown ? z.wymiar : k.wymiar;
  if (!doRown && z.wymiar != TWymiar::Rownowazniki) return std::nullopt;
  double przejscie = 0;
  if (masa == TWymiar::DepS && substancja == 'S')
    przejscie = doRown ? SDoRownowaznikow : RownowaznikiDoS;
  else if (masa == TWymiar::DepN && substancja == 'N')
    przejscie = doRown ? NDoRownowaznikow : RownowaznikiDoN;
  else
    return std::nullopt;
  return z.mnoznik * przejscie / k.mnoznik;
}

std::pair<std::string, std::string> czesci(const std::string& u) {
  const auto i = u.find(" na ");
  if (i == std::string::npos) return {u, {}};
  return {u.substr(0, i), u.substr(i + 4)};
}

}  // namespace

std::optional<double> MnoznikJednostki(std::string_view zadeklarowana, std::string_view kanoniczna, char substancja) {
  const auto [zl, zm] = czesci(znormalizowana(zadeklarowana));
  const auto [kl, km] = czesci(znormalizowana(kanoniczna));
  if (zl == kl && zm == km) return 1.0;
  if (zm.empty() != km.empty()) return std::nullopt;
  const TJednostka *a = znajdz(zl), *b = znajdz(kl);
  if (!a || !b) return std::nullopt;
  const auto licznik = mnoznik(*a, *b, substancja);
  if (!licznik) return std::nullopt;
  if (km.empty()) return licznik;
  // A value per unit of the declared denominator, per unit of the canonical one.
  const TJednostka *c = znajdz(zm), *d = znajdz(km);
  if (!c || !d || c->wymiar != d->wymiar) return std::nullopt;
  return *licznik * d->mnoznik / c->mnoznik;
}

std::string InneJednostki(std::string_view kanoniczna, char substancja) {
  const auto [kl, km] = czesci(znormalizowana(kanoniczna));
  std::vector<std::string> liczniki, mianowniki;
  for (const TJednostka& j : Jednostki) {
    if (j.tekst != kl && MnoznikJednostki(j.tekst, kl, substancja)) liczniki.emplace_back(j.tekst);
    if (!km.empty() && j.tekst != km && MnoznikJednostki(j.tekst, km, 0)) mianowniki.emplace_back(j.tekst);
  }
  auto lista = [](const std::vector<std::string>& v) {
    std::string t;
    for (const auto& x : v) t += (t.empty() ? "" : ", ") + x;
    return t;
  };
  if (km.empty()) return lista(liczniki);
  std::string t;
  if (!liczniki.empty()) t = lista(liczniki) + " per emission";
  if (!mianowniki.empty()) t += (t.empty() ? "" : "; ") + std::string("per ") + lista(mianowniki);
  return t;
}

}  // namespace tervo::zestaw
