#include "wynik.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "mapwindow/podsumowanie.h"
#include "mapwindow/porownanie.h"
#include "wkb.h"

namespace tervo::skrypt {

namespace {

std::string bezKatalogu(const std::string& nazwa) {
  const size_t p = nazwa.find_last_of("\\/");
  return p == std::string::npos ? nazwa : nazwa.substr(p + 1);
}

std::string wielkie(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return s;
}

bool maWartosci(const TMapsObj& m, int s) { return m.Wartosci(s) && m.NrMapy(s) != 0; }

std::string nazwaWarstwy(const TMapsObj& m, int s) { return bezKatalogu(m.katalog()[m.NrMapy(s)].Nazwa); }

std::vector<double> liczby(std::span<const double> v) {
  std::vector<double> w(v.size());
  for (size_t i = 0; i < v.size(); ++i) w[i] = Liczba(v[i]);
  return w;
}

}  // namespace

double Liczba(double x) { return x == NoDataValue ? std::numeric_limits<double>::quiet_NaN() : x; }

std::vector<TWarstwaMapy> TWynik::Warstwy() const {
  std::vector<TWarstwaMapy> w;
  for (int k = 1; k <= 33; ++k) {
    const TMapsObj& m = Doc().Mapy[size_t(k)];
    for (int s = 1; s <= TMapsObj::IleWarstw; ++s)
      if (maWartosci(m, s))
        w.push_back({k, s, nazwaWarstwy(m, s), m.TytulMapy, m.Legenda.JednostkaLegendy, m.Wartosci(s)->size()});
  }
  return w;
}

int TWynik::Slot(int rodzaj, const std::optional<std::string>& warstwa) const {
  if (rodzaj < 1 || rodzaj > 33) throw BladKlucza("kind: mapy są numerowane 1..33 (podano " + std::to_string(rodzaj) + ").");
  const TMapsObj& m = Doc().Mapy[size_t(rodzaj)];
  std::string dostepne;
  for (int s = 1; s <= TMapsObj::IleWarstw; ++s) {
    if (!maWartosci(m, s)) continue;
    const std::string n = nazwaWarstwy(m, s);
    if (warstwa ? wielkie(n) == wielkie(*warstwa) : s == m.GlownaWarstwa) return s;
    dostepne += (dostepne.empty() ? "" : ", ") + n;
  }
  if (!warstwa && !dostepne.empty())
    for (int s = 1; s <= TMapsObj::IleWarstw; ++s)
      if (maWartosci(m, s)) return s;
  const std::string k = std::to_string(rodzaj);
  if (dostepne.empty()) throw BladKlucza("kind: mapa " + k + " nie ma wartości w tym wyniku.");
  throw BladKlucza("layer: mapa " + k + " nie ma warstwy " + *warstwa + " (są: " + dostepne + ").");
}

std::vector<double> TWynik::Wartosci(int rodzaj, int slot) const {
  return liczby(*Doc().Mapy[size_t(rodzaj)].Wartosci(slot));
}

std::vector<std::pair<std::string, double>> TWynik::Podsumowanie() const { return PodsumowaniePrzekroczen(Doc()); }

std::vector<TWierszDepozycji> TWynik::Depozycja() const {
  std::vector<TWierszDepozycji> w;
  for (const auto& r : Doc().StatDep.wiersze) w.push_back({r.czesc, r.emitor, r.nazwa, r.S, r.N});
  w.push_back({std::nullopt, std::nullopt, NazwaSumyStatDep(), Doc().StatDep.sumaS, Doc().StatDep.sumaN});
  return w;
}

std::vector<std::string> TWynik::Geometria(int rodzaj, int slot) const {
  const TMapsObj& m = Doc().Mapy[size_t(rodzaj)];
  return GeometriaWKB(m.katalog()[m.NrMapy(slot)]);
}

namespace {

void tenSamKatalog(const TWynik& a, const TWynik& b) {
  if (a.Katalog() != b.Katalog())
    throw std::invalid_argument("other: wynik policzono w katalogu programu " + b.Katalog().string() +
                                ", a ten w " + a.Katalog().string() + "; porównuje się wyniki jednych danych.");
}

}  // namespace

TWskaznikiPorownania TWynik::Porownaj(const TWynik& b, bool jednostkiPodzialu) const {
  tenSamKatalog(*this, b);
  return TPorownanie(Doc(), b.Doc()).Wskazniki(jednostkiPodzialu);
}

TRoznicaMapy TWynik::PorownajMape(const TWynik& b, int rodzaj, int slot) const {
  tenSamKatalog(*this, b);
  const TPorownanie p(Doc(), b.Doc());
  const TRoznicaWarstwy* r = p.Warstwa(rodzaj, slot);
  if (!r)
    throw BladKlucza("layer: warstwy " + nazwaWarstwy(Doc().Mapy[size_t(rodzaj)], slot) + " mapy " +
                     std::to_string(rodzaj) + " nie ma w wyniku odniesienia.");
  return {liczby(r->Wartosc), liczby(r->Odniesienie), liczby(r->Delta), liczby(r->DeltaProc)};
}

}  // namespace tervo::skrypt
