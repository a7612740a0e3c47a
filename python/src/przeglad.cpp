#include "przeglad.h"

#include <cmath>
#include <stdexcept>

#include "mapwindow/baza_wariantow.h"
#include "model/cel_wariantu.h"
#include "platform/csv.h"
#include "platform/error.h"

namespace tervo::skrypt {

namespace {

std::string gdzie(const std::string& tabela, size_t wiersz) {
  return tabela + ", wiersz " + std::to_string(wiersz) + ": ";
}

// A row's target and factors. `wiersz`: the table's row prefix, or empty
// for the arguments of scale(), whose messages name the argument instead.
TZmianaWariantu zmiana(const std::string& cel, const double (&f)[3], const std::string& wiersz) {
  static const char* const nazwy[3] = {"so2", "nox", "nh3"};
  const auto c = CzytajCelWariantu(cel);
  if (!c)
    throw std::invalid_argument((wiersz.empty() ? "target: " : wiersz) + "nieznany cel \"" + cel + "\" (" +
                                FormyCeluWariantu + ").");
  TZmianaWariantu z;
  z.cel = c->cel;
  z.id = c->id;
  for (size_t s = 0; s < 3; ++s) {
    if (!(std::isfinite(f[s]) && f[s] >= 0))
      throw std::invalid_argument((wiersz.empty() ? std::string(nazwy[s]) + ": czynnik " : wiersz + "czynnik " + nazwy[s] + " ") +
                                  LiczbaKrotka(f[s]) + " nie jest liczbą nieujemną.");
    z.czynniki[s] = f[s];
  }
  return z;
}

}  // namespace

TZmianaWariantu ZmianaZArgumentow(const std::string& cel, double so2, double nox, double nh3, int wiersz) {
  TZmianaWariantu z = zmiana(cel, {so2, nox, nh3}, "");
  z.wiersz = wiersz;
  return z;
}

std::vector<TWariant> Warianty(const TWierszeWariantow& w, const std::string& tabela) {
  std::vector<TWariant> warianty;
  std::vector<std::string> skonczone;
  for (size_t i = 0; i < w.nazwa.size(); ++i) {
    const std::string p = gdzie(tabela, i + 1);
    const std::string& nazwa = w.nazwa[i];
    if (nazwa.empty()) throw std::invalid_argument(p + "brak nazwy wariantu (variant).");
    TZmianaWariantu z = zmiana(w.cel[i], {w.so2[i], w.nox[i], w.nh3[i]}, p);
    z.wiersz = int(i + 1);
    if (warianty.empty() || warianty.back().nazwa != nazwa) {
      for (const auto& n : skonczone)
        if (n == nazwa)
          throw std::invalid_argument(p + "wariant \"" + nazwa + "\" wraca po innym wariancie; jego wiersze muszą stać razem.");
      if (!warianty.empty()) skonczone.push_back(warianty.back().nazwa);
      warianty.push_back({nazwa, {}});
    }
    warianty.back().zmiany.push_back(z);
  }
  if (warianty.empty()) throw std::invalid_argument(tabela + ": nie ma żadnego wariantu.");
  return warianty;
}

TPrzeglad::TPrzeglad(const std::string& nazwa, const std::filesystem::path& katalog, const std::vector<TEdycja>& edycje,
                     const batch::Opcje& o, const std::vector<TWariant>& warianty, const std::string& tabela,
                     Ostrzezenia& ostrzezenia) {
  if (!o.siatkaCL) throw std::invalid_argument("cl_grid: przegląd wariantów wymaga siatki ładunków krytycznych (EMEP_50 albo EMEP_01).");
  if (o.monitoring) throw std::invalid_argument("monitoring: dane pomiarowe nie zmieniają się z emisjami; przegląd wariantów liczy tylko dane modelu.");
  d_ = skrypt::Licz(nazwa, katalog, edycje, o, ostrzezenia);
  const TQuadroDoc& doc = *d_->doc;
  // The base keeps the municipalities' emissions and marks, not the factors
  // of scaling them: those would be lost.
  for (const auto& f : doc.CzynnikiGmin)
    for (const double x : f)
      if (x != 1.0)
        throw std::invalid_argument(
            "scenario: czynniki scale() gmin nie przechodzą do bazy wariantów; dopisz ich wiersze do każdego wariantu.");
  obl_ = std::make_unique<TObliczeniaWariantow>(BazaWariantow(doc));
  try {
    for (const TWariant& w : warianty) obl_->Sprawdz(w, tabela);
  } catch (const Blad& b) {
    throw std::invalid_argument(b.what());
  }
}

std::vector<TWynikWariantu> TPrzeglad::Licz(const std::vector<TWariant>& warianty, int watki) const {
  return obl_->LiczWszystkie(warianty, watki);
}

}  // namespace tervo::skrypt
