#include "model/pola_wspolne.h"

#include <algorithm>

#include "model/stan_okna.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/teksty.h"

namespace tervo {

TPolaWspolne PolaWspolne(const TTabOfAdm2Grid& pary, int ileJednostek, int ileKomorek, std::string_view plikPodzialu) {
  TPolaWspolne p;
  const size_t nU = size_t(std::max(ileJednostek, 0));
  p.Poczatek.assign(nU + 2, 0);
  p.PoleKomorki.assign(size_t(std::max(ileKomorek, 0)), 0.0);
  auto blad = [&](size_t r, const std::string& co) {
    return Blad(TekstLub(2235, "Tabela %1, rekord %2: %3",
                         {nazwaPliku(PlikAdm2Grid(plikPodzialu)), std::to_string(r + 1), co}));
  };
  for (size_t r = 0; r < pary.size(); ++r) {
    const TAdm2Grid& q = pary[r];
    if (q.ID < 1 || size_t(q.ID) > nU) continue;
    if (q.ID_EMEP50 < 1 || q.ID_EMEP50 > ileKomorek)
      throw blad(r, TekstLub(2236, "komórka ID_EMEP50 = %1 jest spoza siatki 50 km (1..%2).",
                             {std::to_string(q.ID_EMEP50), std::to_string(ileKomorek)}));
    if (!(q.PoleKm2 >= 0))
      throw blad(r, TekstLub(2237, "brak powierzchni części wspólnej jednostki i komórki (AREA_KM2)."));
    ++p.Poczatek[size_t(q.ID) + 1];
  }
  for (size_t i = 1; i < p.Poczatek.size(); ++i) p.Poczatek[i] += p.Poczatek[i - 1];
  std::vector<int32_t> koniec(p.Poczatek.begin(), p.Poczatek.end() - 1);
  p.Komorka.resize(size_t(p.Poczatek.back()));
  p.Pole.resize(p.Komorka.size());
  for (const TAdm2Grid& q : pary) {
    if (q.ID < 1 || size_t(q.ID) > nU) continue;
    const int32_t c = q.ID_EMEP50 - 1;
    const auto od = p.Komorka.begin() + p.Poczatek[size_t(q.ID)], doo = p.Komorka.begin() + koniec[size_t(q.ID)];
    if (std::find(od, doo, c) != doo) continue;  // named twice: counts once
    p.Komorka[size_t(koniec[size_t(q.ID)])] = c;
    p.Pole[size_t(koniec[size_t(q.ID)]++)] = q.PoleKm2;
    p.PoleKomorki[size_t(c)] += q.PoleKm2;
  }
  // Pairs named twice leave gaps at the end of their unit: close them up.
  size_t w = 0;
  for (size_t u = 1; u <= nU; ++u) {
    const size_t od = size_t(p.Poczatek[u]), ile = size_t(koniec[u]) - od;
    std::copy_n(p.Komorka.begin() + std::ptrdiff_t(od), ile, p.Komorka.begin() + std::ptrdiff_t(w));
    std::copy_n(p.Pole.begin() + std::ptrdiff_t(od), ile, p.Pole.begin() + std::ptrdiff_t(w));
    p.Poczatek[u] = int32_t(w);
    w += ile;
  }
  p.Poczatek[nU + 1] = int32_t(w);
  p.Komorka.resize(w);
  p.Pole.resize(w);
  return p;
}

std::vector<double> SrednieWazone(const TPolaWspolne& p, std::span<const double> wartosci,
                                  std::span<const double> czynnik) {
  const int n = p.IleJednostek();
  std::vector<double> w(size_t(n), NoDataValue);
  for (int u = 1; u <= n; ++u) {
    double suma = 0, wagi = 0;
    for (int32_t i = p.Poczatek[size_t(u)]; i < p.Poczatek[size_t(u) + 1]; ++i) {
      const size_t c = size_t(p.Komorka[size_t(i)]);
      if (c >= wartosci.size() || wartosci[c] == NoDataValue) continue;
      const double waga = p.Pole[size_t(i)] * (czynnik.empty() ? 1.0 : czynnik[c]);
      if (!(waga > 0)) continue;
      suma += waga * wartosci[c];
      wagi += waga;
    }
    if (wagi > 0) w[size_t(u - 1)] = suma / wagi;
  }
  return w;
}

std::vector<double> Najwyzsze(const TPolaWspolne& p, std::span<const double> wartosci) {
  const int n = p.IleJednostek();
  std::vector<double> w(size_t(n), NoDataValue);
  for (int u = 1; u <= n; ++u)
    for (int32_t i = p.Poczatek[size_t(u)]; i < p.Poczatek[size_t(u) + 1]; ++i) {
      const size_t c = size_t(p.Komorka[size_t(i)]);
      if (c >= wartosci.size() || wartosci[c] == NoDataValue || !(p.Pole[size_t(i)] > 0)) continue;
      double& x = w[size_t(u - 1)];
      if (x == NoDataValue || wartosci[c] > x) x = wartosci[c];
    }
  return w;
}

std::vector<double> Rozdziel(const TPolaWspolne& p, std::span<const double> ilosci) {
  const int n = p.IleJednostek();
  std::vector<double> w(size_t(n), 0.0);
  for (int u = 1; u <= n; ++u)
    for (int32_t i = p.Poczatek[size_t(u)]; i < p.Poczatek[size_t(u) + 1]; ++i) {
      const size_t c = size_t(p.Komorka[size_t(i)]);
      if (c >= ilosci.size() || !(p.PoleKomorki[c] > 0)) continue;
      w[size_t(u - 1)] += p.Pole[size_t(i)] / p.PoleKomorki[c] * ilosci[c];
    }
  return w;
}

}  // namespace tervo
