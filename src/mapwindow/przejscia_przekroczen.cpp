#include "mapwindow/przejscia_przekroczen.h"

#include <algorithm>

#include "mapwindow/quadro_doc.h"
#include "mapwindow/wskazniki_porownania.h"
#include "model/pola_wspolne.h"
#include "model/reference_data.h"

namespace tervo {

namespace {

constexpr const char* EMEP50 = "DATA\\EMEP_50";

// The transitions of the objects whose areas are `pole`.
TPrzejsciaObiektow zPol(std::vector<TPolaPrzejsc> pole) {
  TPrzejsciaObiektow w;
  w.Kod.reserve(pole.size());
  for (const TPolaPrzejsc& p : pole) {
    const int k = KodPrzewazajacy(p);
    w.Kod.push_back(k == 0 ? NoDataValue : double(k));
  }
  w.Pole = std::move(pole);
  return w;
}

}  // namespace

int KodPrzejscia(double exA, double exB) {
  if (exA == NoDataValue || exB == NoDataValue) return 0;
  const bool a = exA > 0, b = exB > 0;
  if (b && !a) return int(TPrzejscie::Przestaje);
  if (a && !b) return int(TPrzejscie::StajeSie);
  return int(a ? TPrzejscie::NadalPrzekroczony : TPrzejscie::NadalChroniony);
}

int KodPrzewazajacy(const TPolaPrzejsc& p) {
  auto wiekszy = [&](TPrzejscie x, TPrzejscie y) {
    const double px = p[size_t(x) - 1], py = p[size_t(y) - 1];
    return px >= py ? x : y;
  };
  const TPrzejscie zmiana = wiekszy(TPrzejscie::Przestaje, TPrzejscie::StajeSie);
  if (p[size_t(zmiana) - 1] > 0) return int(zmiana);
  const TPrzejscie stan = wiekszy(TPrzejscie::NadalPrzekroczony, TPrzejscie::NadalChroniony);
  return p[size_t(stan) - 1] > 0 ? int(stan) : 0;
}

TPrzejsciaPrzekroczen PrzejsciaKomorek(const TQuadroDoc& a, const TQuadroDoc& b) {
  TPrzejsciaPrzekroczen w;
  const std::vector<double> ea = PrzekroczeniaKomorek(a).Kwasowosc, eb = PrzekroczeniaKomorek(b).Kwasowosc;
  if (ea.empty() || eb.empty()) return w;
  const size_t n = std::min(ea.size(), eb.size());
  w.Komorki.assign(n, NoDataValue);
  for (size_t i = 0; i < n; ++i)
    if (const int k = KodPrzejscia(ea[i], eb[i]); k != 0) {
      w.Komorki[i] = k;
      w.Pole[size_t(k - 1)] += 1;
    }
  return w;
}

TPrzejsciaObiektow PrzejsciaKomorek50(const TPrzejsciaPrzekroczen& p, int ile50) {
  std::vector<TPolaPrzejsc> pole(size_t(std::max(ile50, 0)), TPolaPrzejsc{});
  const std::vector<int32_t>& id50 = Ref().TabOfID50;
  for (size_t c = 0; c < p.Komorki.size() && c + 1 < id50.size(); ++c) {
    const int32_t g = id50[c + 1];
    if (p.Komorki[c] != NoDataValue && g >= 1 && g <= ile50) pole[size_t(g - 1)][size_t(p.Komorki[c]) - 1] += 1;
  }
  return zPol(std::move(pole));
}

TPrzejsciaObiektow PrzejsciaJednostek(const TPrzejsciaPrzekroczen& p, const TQuadroDoc& a) {
  const std::string& plik = a.AgregacjaOkna.BiezacyPlik;
  TKatalogMap& katalog = a.Mapy[1].katalog();
  const int nrPodzialu = plik.empty() || plik == BrakAgregacji ? 0 : katalog.WczytajMape(plik);
  const int nr50 = katalog.WczytajMape(EMEP50);
  if (nrPodzialu == 0 || nr50 == 0 || p.Komorki.empty()) return {};
  const int ileJednostek = katalog[nrPodzialu].liczbaObiektow(), ile50 = katalog[nr50].liczbaObiektow();
  std::vector<TPolaPrzejsc> pole(size_t(ileJednostek), TPolaPrzejsc{});
  if (!a.CzySiatka50()) {
    for (const TAdm2Cl01& k : a.Agregacja.TabAdm2Cl01) {
      const size_t c = size_t(k.Komorka - 1);
      if (c < p.Komorki.size() && p.Komorki[c] != NoDataValue && k.Jednostka >= 1 && k.Jednostka <= ileJednostek)
        pole[size_t(k.Jednostka - 1)][size_t(p.Komorki[c]) - 1] += 1;
    }
    return zPol(std::move(pole));
  }
  // The 50 km grid: each cell's areas shared out by the areas the units take of it.
  const TPolaWspolne pola = PolaWspolne(a.Agregacja.TabAdm2Grid, ileJednostek, ile50, plik);
  const TPrzejsciaObiektow k50 = PrzejsciaKomorek50(p, ile50);
  std::vector<double> ilosci(static_cast<size_t>(ile50));
  for (int t = 0; t < IlePrzejsc; ++t) {
    for (size_t c = 0; c < ilosci.size(); ++c) ilosci[c] = k50.Pole[c][size_t(t)];
    const std::vector<double> r = Rozdziel(pola, ilosci);
    for (size_t u = 0; u < pole.size() && u < r.size(); ++u) pole[u][size_t(t)] = r[u];
  }
  return zPol(std::move(pole));
}

}  // namespace tervo
