#include "mapwindow/legend.h"
#include "mapwindow/legenda_roznicy.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "model/pasma.h"

namespace tervo {

void PokolorujWartosci(TModKolorVar& leg, const std::vector<double>& wartosci, std::vector<TParaKolorow>& kolory) {
  const int n = leg.Ilosc;
  for (int i = 1; i <= n; ++i) leg.Zakresy[i].Licznik = 0;
  if (kolory.size() < wartosci.size()) kolory.resize(wartosci.size());
  const int32_t poza = leg.Zakresy[0].Kolor;
  const int32_t penPoza = poza == BezKoloru ? KolorBialy : KolorCzarny;
  // Range i holds (upper bound of range i - 1, its own upper bound]; the
  // first range starts above -999999.
  constexpr double PierwszaDolna = -999999.0;
  // The objects in no range, told apart for the legend's rows "brak danych"
  // and "poza zakresem".
  int32_t bezDanych = 0, pozaZakresem = 0;
  auto nieWZakresie = [&](double v) {
    if (v > PierwszaDolna)
      ++pozaZakresem;
    else
      ++bezDanych;
  };
  std::array<double, TModKolorVar::MaksZakresow + 1> gorne{};
  bool rosnace = n < 1 || leg.Zakresy[1].Wartosc >= PierwszaDolna;
  for (int i = 1; i <= n; ++i) {
    gorne[size_t(i)] = leg.Zakresy[i].Wartosc;
    if (i > 1 && !(gorne[size_t(i)] >= gorne[size_t(i - 1)])) rosnace = false;
  }
  if (rosnace && n <= pasma::MaksGranic) {
    // Ascending bounds: the ranges do not overlap, and the only one that can
    // hold v is the first whose upper bound is not below v; eight values at
    // a time, the counts from how many values lie above each bound.
    std::array<uint64_t, pasma::MaksGranic + 1> tabela{};
    const auto para = [](int32_t pen, int32_t brush) {
      uint64_t w;
      const TParaKolorow k{pen, brush};
      std::memcpy(&w, &k, sizeof w);
      return w;
    };
    tabela[0] = para(penPoza, poza);
    for (int i = 1; i <= n; ++i) tabela[size_t(i)] = para(KolorCzarny, leg.Zakresy[i].Kolor);
    std::array<int64_t, pasma::MaksGranic + 1> powyzej{};
    static_assert(sizeof(TParaKolorow) == sizeof(uint64_t));
    pasma::Zakresy(wartosci.data(), wartosci.size(), gorne.data() + 1, n, tabela.data(), kolory.data(),
                   powyzej.data());
    for (int i = 1; i <= n; ++i) leg.Zakresy[i].Licznik = int32_t(powyzej[size_t(i - 1)] - powyzej[size_t(i)]);
    // At or below -999999 (or not a number): no data; above the last bound: out of range.
    leg.LicznikBrakuDanych = int32_t(int64_t(wartosci.size()) - powyzej[0]);
    leg.LicznikPozaZakresem = int32_t(powyzej[size_t(n)]);
    return;
  }
  if (rosnace) {
    // Many ascending bounds: binary search.
    const double* b = gorne.data() + 1;
    for (size_t o = 0; o < wartosci.size(); ++o) {
      const double v = wartosci[o];
      const int i = 1 + int(std::lower_bound(b, b + n, v) - b);
      const double dolna = i == 1 ? PierwszaDolna : gorne[size_t(i - 1)];
      if (i <= n && dolna < v && v <= gorne[size_t(i)]) {
        kolory[o] = {KolorCzarny, leg.Zakresy[i].Kolor};
        ++leg.Zakresy[i].Licznik;
      } else {
        kolory[o] = {penPoza, poza};
        nieWZakresie(v);
      }
    }
    leg.LicznikBrakuDanych = bezDanych;
    leg.LicznikPozaZakresem = pozaZakresem;
    return;
  }
  for (size_t o = 0; o < wartosci.size(); ++o) {
    const double v = wartosci[o];
    TParaKolorow k{penPoza, poza};
    double dolna = PierwszaDolna;
    bool trafiona = false;
    // Bounds that are not ascending: every range is tested, the last match
    // gives the colour and every match counts.
    for (int i = 1; i <= n; ++i) {
      const auto& z = leg.Zakresy[i];
      if (dolna < v && v <= z.Wartosc) {
        k = {KolorCzarny, z.Kolor};
        ++leg.Zakresy[i].Licznik;
        trafiona = true;
      }
      dolna = z.Wartosc;
    }
    if (!trafiona) nieWZakresie(v);
    kolory[o] = k;
  }
  leg.LicznikBrakuDanych = bezDanych;
  leg.LicznikPozaZakresem = pozaZakresem;
}

void PokolorujWarstwe(TMapsObj& mapa, int warstwa) {
  const std::vector<double>* w = warstwa > 0 ? mapa.Wartosci(warstwa) : nullptr;
  if (!w) {
    for (int i = 1; i <= mapa.Legenda.Ilosc; ++i) mapa.Legenda.Zakresy[i].Licznik = 0;
    mapa.Legenda.LicznikBrakuDanych = mapa.Legenda.LicznikPozaZakresem = 0;
    return;
  }
  PokolorujWartosci(mapa.Legenda, *w, mapa.KoloryDoZmiany(warstwa));
}

namespace {

// 64-bit words mixed in four independent lanes (multiply, rotate, xor), so
// the chain of one lane does not hold the next word back.
class Odcisk {
public:
  void dodaj(uint64_t x) {
    uint64_t& h = h_[n_++ & 3];
    h = std::rotl((h ^ x) * 0x9E3779B97F4A7C15ull, 29);
  }
  void dodaj(double x) { dodaj(std::bit_cast<uint64_t>(x)); }
  template <typename F>
  void dodajWszystkie(size_t n, F&& slowo) {
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      h_[0] = std::rotl((h_[0] ^ slowo(i)) * 0x9E3779B97F4A7C15ull, 29);
      h_[1] = std::rotl((h_[1] ^ slowo(i + 1)) * 0x9E3779B97F4A7C15ull, 29);
      h_[2] = std::rotl((h_[2] ^ slowo(i + 2)) * 0x9E3779B97F4A7C15ull, 29);
      h_[3] = std::rotl((h_[3] ^ slowo(i + 3)) * 0x9E3779B97F4A7C15ull, 29);
    }
    for (; i < n; ++i) dodaj(slowo(i));
  }
  uint64_t wynik() const {
    return (h_[0] ^ std::rotl(h_[1], 17) ^ std::rotl(h_[2], 34) ^ std::rotl(h_[3], 51)) * 0xC2B2AE3D27D4EB4Full;
  }

private:
  uint64_t h_[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
  size_t n_ = 0;
};

}  // namespace

uint64_t OdciskWartosci(const std::vector<double>& v) {
  Odcisk o;
  o.dodaj(uint64_t(v.size()));
  o.dodajWszystkie(v.size(), [&v](size_t i) { return std::bit_cast<uint64_t>(v[i]); });
  return o.wynik();
}

uint64_t OdciskLegendy(const TModKolorVar& leg) {
  Odcisk o;
  o.dodaj(uint64_t(uint32_t(leg.Ilosc)));
  o.dodaj(uint64_t(uint32_t(leg.Zakresy[0].Kolor)));
  for (int i = 1; i <= leg.Ilosc && i <= TModKolorVar::MaksZakresow; ++i) {
    o.dodaj(leg.Zakresy[size_t(i)].Wartosc);
    o.dodaj(uint64_t(uint32_t(leg.Zakresy[size_t(i)].Kolor)));
  }
  return o.wynik();
}

uint64_t OdciskKolorowWarstwy(const std::vector<TParaKolorow>& k) {
  Odcisk o;
  o.dodaj(uint64_t(k.size()));
  o.dodajWszystkie(k.size(), [&k](size_t i) { return uint64_t(uint32_t(k[i].Pen)) << 32 | uint32_t(k[i].Brush); });
  return o.wynik();
}

bool PokolorujJesliZmieniona(TMapsObj& mapa, int warstwa, TOdciskKolorow& odcisk) {
  const std::vector<double>* w = warstwa > 0 ? mapa.Wartosci(warstwa) : nullptr;
  TModKolorVar& leg = mapa.Legenda;
  if (!w) {
    odcisk.jest = false;
    PokolorujWarstwe(mapa, warstwa);
    return true;
  }
  const uint64_t ow = OdciskWartosci(*w), ol = OdciskLegendy(leg);
  if (odcisk.jest && odcisk.wartosci == ow && odcisk.legenda == ol && int(odcisk.liczniki.size()) == leg.Ilosc &&
      odcisk.kolory == OdciskKolorowWarstwy(mapa.Kolory(warstwa))) {
    for (int i = 1; i <= leg.Ilosc; ++i) leg.Zakresy[size_t(i)].Licznik = odcisk.liczniki[size_t(i - 1)];
    leg.LicznikBrakuDanych = odcisk.bezDanych;
    leg.LicznikPozaZakresem = odcisk.pozaZakresem;
    return false;
  }
  PokolorujWarstwe(mapa, warstwa);
  odcisk.jest = true;
  odcisk.wartosci = ow;
  odcisk.legenda = ol;
  odcisk.kolory = OdciskKolorowWarstwy(mapa.Kolory(warstwa));
  odcisk.liczniki.resize(size_t(std::max(leg.Ilosc, 0)));
  for (int i = 1; i <= leg.Ilosc; ++i) odcisk.liczniki[size_t(i - 1)] = leg.Zakresy[size_t(i)].Licznik;
  odcisk.bezDanych = leg.LicznikBrakuDanych;
  odcisk.pozaZakresem = leg.LicznikPozaZakresem;
  return true;
}

std::string TekstLegendy(int nr) {
  const std::string& t = Tekst(nr);
  if (!t.empty()) return t;
  switch (nr) {
    case TekstBrakuPrzekroczenia: return "brak przekroczenia";
    case TekstBrakuDanych: return "brak danych";
    case TekstPozaZakresem: return "poza zakresem";
    default: return {};
  }
}

bool KlasyPosrednieUzyte(const TModKolorVar& leg) {
  for (int i = 2; i < leg.Ilosc && i <= TModKolorVar::MaksZakresow; ++i)
    if (leg.Zakresy[size_t(i)].Licznik > 0) return true;
  return false;
}

std::vector<std::string> EtykietyLegendy(const TModKolorVar& leg, bool trybRegionow, bool siatka50) {
  // The legends of the difference maps have label rules of their own.
  if (leg.Rodzaj == RodzajLegendyRoznicy) return EtykietyRoznicy(leg);
  if (leg.Rodzaj == RodzajLegendyPrzejsc) return EtykietyPrzejsc(leg);
  std::vector<std::string> e;
  const int n = leg.Ilosc;
  for (int i = 1; i <= n; ++i) {
    const auto& z = leg.Zakresy[i];
    const std::string sufiks = z.Opis.empty() ? std::string() : "  [" + z.Opis + "]";
    std::string t;
    if (trybRegionow) {
      t = "Region " + LiczbaNaTekst(z.Wartosc, 0);
    } else if (i == 1) {
      // The first class of an exceedance legend holds the values up to its
      // bound, 0 in the default legends: the cells and units not exceeded.
      if (leg.Rodzaj == 1)
        t = TekstLegendy(TekstBrakuPrzekroczenia);
      else if ((leg.Rodzaj == 3 && !siatka50) || z.Wartosc == 0)
        t = "0";  // a first class up to 0 holds the zeros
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
