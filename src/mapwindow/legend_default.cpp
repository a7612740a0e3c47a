#include <charconv>
#include <string_view>
#include <initializer_list>
#include <utility>
#include <vector>

#include "maps/wielkie_litery.h"
#include "mapwindow/legend.h"
#include "model/value_tables.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

using Paleta = std::vector<int32_t>;

const Paleta P8 = {RGB(147, 255, 147), RGB(0, 255, 0), RGB(0, 128, 0),  RGB(255, 255, 0),
                   RGB(255, 128, 0),   RGB(255, 0, 255), RGB(255, 0, 0), RGB(128, 0, 0)};
const Paleta P10 = {RGB(198, 255, 198), RGB(100, 255, 100), RGB(0, 128, 0),  RGB(255, 255, 190), RGB(255, 255, 0),
                    RGB(239, 202, 24),  RGB(255, 134, 13),  RGB(255, 0, 0), RGB(202, 0, 0),     RGB(128, 0, 0)};
const Paleta CL5 = {RGB(255, 0, 0), RGB(255, 171, 87), RGB(255, 255, 0), RGB(113, 221, 126), RGB(0, 128, 0)};
// Exceedances: "brak przekroczenia" (values up to 0), then 0 - 200 in a green
// between it and the next class, then the classes of 200 and above.
const Paleta EX9 = {RGB(0, 128, 0),   RGB(0, 192, 0),   RGB(0, 255, 0),   RGB(147, 255, 147), RGB(255, 255, 0),
                    RGB(255, 128, 0), RGB(255, 0, 255), RGB(255, 0, 0),   RGB(128, 0, 0)};
const Paleta PR8 = {RGB(128, 0, 0),     RGB(255, 0, 0), RGB(255, 0, 255), RGB(255, 128, 0),
                    RGB(255, 255, 0), RGB(147, 255, 147), RGB(0, 255, 0), RGB(0, 128, 0)};
const Paleta RG5 = {RGB(192, 192, 192), RGB(0, 255, 0), RGB(255, 255, 0), RGB(255, 0, 0), RGB(128, 128, 0)};

constexpr double D9 = 999999999.0;

// Concentrations from European and Polish sources (µg/m3), monitoring off,
// by pollutant: SO2, NO2, NH3, PM10. Set on the 2000 scenario with every
// municipality marked, so that no class holds more than 35 % of the Polish
// 50 km cells and the top class fewer than 10 %; the lower classes keep the
// lower 2010 levels apart. PM10 has no model values; its maps keep the
// bounds the monitoring maps 26..29 use.
const std::vector<double> GraniceStezen[4] = {
    {1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4, 2.6, 2.8, D9},
    {0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, D9},
    {1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, D9},
    {0.7, 0.8, 0.9, 1, 1.1, 1.2, 1.4, 1.6, 1.8, D9},
};
const std::vector<double> GraniceStezenMonitoringu = {0.7, 0.8, 0.9, 1, 1.1, 1.2, 1.4, 1.6, 1.8, D9};

// Nitrogen deposition (mg/m2/rok), monitoring off: N from NOx, from NH3,
// total N. Set on GMINY_2000 with every municipality marked, so that no
// class holds more than 35 % of the Polish 50 km cells or the municipalities
// and the top class fewer than 10 % (S keeps the classes of its own).
const std::vector<double> GraniceDepozycjiN[3] = {
    {280, 300, 320, 340, 360, 380, 400, 420, 440, D9},
    {450, 500, 550, 575, 600, 625, 650, 675, 700, D9},
    {750, 800, 850, 900, 950, 1000, 1050, 1100, 1150, D9},
};

// Emissions of the units of a division (kt/rok, whole numbers in the
// scenarios): most municipalities and districts emit nothing, so the class
// "0" holds them alone and the others spread the emitters; voivodeships
// emit more.
const std::vector<double> GraniceEmisjiGmin = {0, 1, 2, 5, 10, 25, 50, D9};
const std::vector<double> GraniceEmisjiWojewodztw = {0, 2, 5, 10, 25, 50, 100, D9};

struct Domyslna {
  std::string jednostka;
  uint8_t rodzaj = 0;
  std::vector<double> granice;
  const Paleta* paleta = nullptr;
  std::vector<std::string> opisy;
};

bool domyslna(int m, bool mon, std::string_view podzial, Domyslna& d) {
  if (m >= 1 && m <= 4 && !podzial.empty()) {
    const bool wojewodztwa = WielkieLitery(podzial).find("WOJEW") != std::string::npos;
    d = {Tekst(24), 0, wojewodztwa ? GraniceEmisjiWojewodztw : GraniceEmisjiGmin, &P8, {}};
  } else if (m >= 1 && m <= 4) {
    d = {Tekst(24), 0, {25, 50, 100, 150, 200, 250, 300, D9}, &P8, {}};
  } else if (m >= 5 && m <= 8) {
    if (!mon && m >= 6)
      d = {Tekst(26), 0, GraniceDepozycjiN[m - 6], &P10, {}};
    else if (!mon)
      d = {Tekst(26), 0, {400, 500, 600, 700, 800, 900, 1000, 1100, 1200, D9}, &P10, {}};
    else if (m == 5)
      d = {Tekst(26), 0, {1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 10000, D9}, &P10, {}};
    else
      d = {Tekst(26), 0, {150, 200, 250, 300, 350, 400, 450, 500, 1000, D9}, &P10, {}};
  } else if (m >= 9 && m <= 12) {
    d = {Tekst(28), 0, {200, 500, 1000, 2000, D9}, &CL5, {}};
  } else if (m >= 13 && m <= 16) {
    d = {Tekst(30), 1, {0, 200, 500, 1000, 2000, 3500, 5000, 10000, D9}, &EX9, {}};
  } else if (m == 17) {
    d = {"[%]", 3, {5, 10, 15, 30, 60, 80, 95, 9999999}, &PR8, {}};
  } else if (m == 18) {
    d = {"", 2, {0, 1, 2, 3, 4}, &RG5, {Tekst(32), Tekst(33), Tekst(34), Tekst(35), Tekst(36)}};
  } else if (m >= 21 && m <= 24) {
    d = {Tekst(24), 0, {100, 200, 300, 500, 1000, 2000, 50000, D9}, &P8, {}};
  } else if (m >= 30 && m <= 33) {
    if (!mon)
      d = {Tekst(146), 0, GraniceStezen[m - 30], &P10, {}};
    else
      d = {Tekst(146), 0, {1, 2, 4, 5, 8, 10, 20, 30, 40, D9}, &P10, {}};
  } else if (m >= 26 && m <= 29) {
    d = {"", uint8_t(mon ? 4 : 0), mon ? GraniceStezenMonitoringu : GraniceStezen[m - 26], &P10, {}};
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool MaLegendeDomyslna(int m) {
  Domyslna d;
  return domyslna(m, false, {}, d);
}

namespace {

double dziesiecCyfr(double x) {
  char b[40];
  const auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::general, 10);
  double y = x;
  std::from_chars(b, r.ptr, y);
  return y;
}

}  // namespace

void UstawJednostkeLegendy(TModKolorVar& leg, int m, int jednostka) {
  if (m < 5 || m > 8) return;
  const uint8_t j = jednostka == 1 ? 1 : 0;
  if (leg.JednostkaGranic != j) {
    const double f = MnoznikJednostki(m, j);
    for (int i = 1; i <= leg.Ilosc && i <= TModKolorVar::MaksZakresow; ++i) {
      double& w = leg.Zakresy[size_t(i)].Wartosc;
      if (w < D9) w = dziesiecCyfr(w * f);
    }
    leg.JednostkaGranic = j;
  }
  leg.JednostkaLegendy = Tekst(j == 1 ? 28 : 26);
}

void UstawLegendeDomyslna(TModKolorVar& leg, int m, bool monitoring, bool zakresy, std::string_view podzial) {
  Domyslna d;
  if (!domyslna(m, monitoring, podzial, d)) return;
  leg.JednostkaLegendy = d.jednostka;
  leg.Rodzaj = d.rodzaj;
  if (!zakresy) return;
  leg.JednostkaGranic = 0;
  leg.Ilosc = int32_t(d.granice.size());
  for (size_t i = 0; i < d.granice.size(); ++i) {
    auto& z = leg.Zakresy[i + 1];
    z.Wartosc = d.granice[i];
    z.Kolor = (*d.paleta)[i];
    z.Opis = i < d.opisy.size() ? d.opisy[i] : std::string();
  }
  leg.Zakresy[0].Kolor = KolorBialy;
}

}  // namespace tervo
