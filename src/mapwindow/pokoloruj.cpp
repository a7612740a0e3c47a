#include "mapwindow/legend.h"
#include "platform/number_format.h"

namespace tervo {

void PokolorujWartosci(TModKolorVar& leg, const std::vector<double>& wartosci, std::vector<TParaKolorow>& kolory) {
  const int n = leg.Ilosc;
  for (int i = 1; i <= n; ++i) leg.Zakresy[i].Licznik = 0;
  if (kolory.size() < wartosci.size()) kolory.resize(wartosci.size());
  const int32_t poza = leg.Zakresy[0].Kolor;
  const int32_t penPoza = poza == BezKoloru ? KolorBialy : KolorCzarny;
  for (size_t o = 0; o < wartosci.size(); ++o) {
    const double v = wartosci[o];
    TParaKolorow k{penPoza, poza};
    double dolna = -999999.0;
    // Every range is tested: with bounds that are not ascending the last match
    // gives the colour and every match counts.
    for (int i = 1; i <= n; ++i) {
      const auto& z = leg.Zakresy[i];
      if (dolna < v && v <= z.Wartosc) {
        k = {KolorCzarny, z.Kolor};
        ++leg.Zakresy[i].Licznik;
      }
      dolna = z.Wartosc;
    }
    kolory[o] = k;
  }
}

void PokolorujWarstwe(TMapsObj& mapa, int warstwa) {
  const std::vector<double>* w = warstwa > 0 ? mapa.Wartosci(warstwa) : nullptr;
  if (!w) {
    for (int i = 1; i <= mapa.Legenda.Ilosc; ++i) mapa.Legenda.Zakresy[i].Licznik = 0;
    return;
  }
  PokolorujWartosci(mapa.Legenda, *w, mapa.KoloryDoZmiany(warstwa));
}

std::vector<std::string> EtykietyLegendy(const TModKolorVar& leg, bool trybRegionow, bool siatka50) {
  std::vector<std::string> e;
  const int n = leg.Ilosc;
  for (int i = 1; i <= n; ++i) {
    const auto& z = leg.Zakresy[i];
    const std::string sufiks = z.Opis.empty() ? std::string() : "  [" + z.Opis + "]";
    std::string t;
    if (trybRegionow) {
      t = "Region " + LiczbaNaTekst(z.Wartosc, 0);
    } else if (i == 1) {
      if (leg.Rodzaj == 1)
        t = "< 0";
      else if (leg.Rodzaj == 3 && !siatka50)
        t = "0";
      else
        t = "0 - " + LiczbaNaTekst(z.Wartosc, 2);
    } else if (i == n) {
      if (leg.Rodzaj == 3 && !siatka50)
        t = "100";
      else
        t = "> " + LiczbaNaTekst(leg.Zakresy[i - 1].Wartosc, 2);
    } else {
      t = LiczbaNaTekst(leg.Zakresy[i - 1].Wartosc, 2) + " - " + LiczbaNaTekst(z.Wartosc, 2);
    }
    e.push_back(t + sufiks);
  }
  return e;
}

}  // namespace tervo
