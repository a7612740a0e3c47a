// Transfer coefficients from a simple transport kernel.
//
// A unit emission at a source point is deposited with a two-scale exponential
// kernel (a local part for the dry deposition near the source and a regional
// part for long-range transport), each part normalised so that its integral
// over the plane is its share of the emission. The prevailing westerly wind
// stretches the kernel downwind by a factor 1 + w cos(angle to the wind). A
// smooth random field of +-15 % stands for the precipitation pattern of the
// meteorological year. The concentration kernel has no local part and a range
// of a few hundred km, so the air near the western and southern borders
// carries more of the inflow than the north-east. Distributed sources
// (countries, the rest of Poland) are sets of weighted points; the coefficient
// is the weighted mean over them.
#include "model_transfer.h"

#include <cmath>
#include <string>

#include "model/reference_data.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

namespace tervo::datagen {
namespace {

struct Zrodlo {
  double lon, lat, waga;
};

struct ParametryJadra {
  double alfa;   // share of the local part
  double l1;     // local length scale, km
  double l2;     // regional length scale, km
};

struct Meteo {
  double kierunek;  // direction the wind blows to, radians from east (anticlockwise)
  double sila;      // w of 1 + w cos
  double skalaL;    // factor on the regional length scales
  uint64_t ziarnoOpadu;
  ParametryJadra dep[3];
  double lSte[3];   // concentration length scales
};

Meteo meteo(RokMeteo rok) {
  // S from SO2, N from NOx (travels furthest), N from NH3 (deposits nearest).
  Meteo m{0.26, 0.45, 1.0, 0x51A2000ull, {{0.22, 40, 520}, {0.12, 60, 800}, {0.42, 30, 420}}, {320, 420, 260}};
  if (rok == RokMeteo::R2010) {
    m.kierunek = 0.12;
    m.sila = 0.38;
    m.skalaL = 1.08;
    m.ziarnoOpadu = 0x51A2010ull;
  }
  return m;
}

// Concentration per unit emission: ug/m3 per kt/yr of SO2, NOx (as NO2), NH3.
// The kernel (1/km2) times these factors matches the levels of the regional
// background in Central Europe around 2000.
constexpr double SkalaSte[3] = {1.15e-3, 0.85e-3, 2.2e-3};

constexpr double Pi = 3.141592653589793;

// The six kernels (deposition of S, N from NOx, N from NH3, then the three
// concentrations) at offset (dx, dy) km from a source, added to `suma` with
// weight w.
void jadra(double dx, double dy, double w, const Meteo& m, double* suma) {
  const double d = std::sqrt(dx * dx + dy * dy);
  double wiatr = 1.0;
  if (d > 0) {
    const double cosKat = (dx * std::cos(m.kierunek) + dy * std::sin(m.kierunek)) / d;
    wiatr = 1.0 + m.sila * cosKat * (d / (d + 20.0));
  }
  w *= wiatr;
  for (int s = 0; s < 3; ++s) {
    const ParametryJadra& p = m.dep[s];
    const double l2 = p.l2 * m.skalaL, lc = m.lSte[s] * m.skalaL;
    suma[s] += w * (p.alfa * std::exp(-d / p.l1) / (2 * Pi * p.l1 * p.l1) +
                    (1 - p.alfa) * std::exp(-d / l2) / (2 * Pi * l2 * l2));
    suma[3 + s] += w * std::exp(-d / lc) / (2 * Pi * lc * lc);
  }
}

// Kernels averaged over a 50 km receptor cell: near the source on a 5 x 5
// lattice of sub-points, further away at the centre.
void jadraKomorki(const Zrodlo& z, const Komorka50& k, const Meteo& m, double* suma) {
  double dx, dy;
  przesuniecieKm(z.lon, z.lat, k.lon, k.lat, dx, dy);
  if (dx * dx + dy * dy > 120.0 * 120.0) {
    jadra(dx, dy, z.waga, m, suma);
    return;
  }
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) jadra(dx + (i - 2) * 10.0, dy + (j - 2) * 10.0, z.waga / 25.0, m, suma);
}


// Lattice points inside a country (area-weighted), its label point when the
// lattice misses it. Points south of 36 N (North Africa, the Middle East) are
// left out: they lie outside the European emission area.
void punktyKraju(const Kraj& k, std::vector<Zrodlo>& out) {
  double xmin = 1e9, ymin = 1e9, xmax = -1e9, ymax = -1e9;
  for (const auto& r : k.ksztalt.czesci)
    for (const auto& p : r) {
      xmin = std::min(xmin, p.X), xmax = std::max(xmax, p.X);
      ymin = std::min(ymin, p.Y), ymax = std::max(ymax, p.Y);
    }
  size_t przed = out.size();
  for (double krok : {0.5, 0.2, 0.1}) {
    double x0 = std::floor(xmin / krok) * krok + krok / 2, y0 = std::floor(ymin / krok) * krok + krok / 2;
    for (double y = y0; y <= ymax; y += krok) {
      if (y < 36.0) continue;
      for (double x = x0; x <= xmax; x += krok)
        if (wewnatrz(k.ksztalt, x, y)) out.push_back({x, y, krok * krok * std::cos(y * Pi / 180)});
    }
    if (out.size() - przed >= 8) return;
    out.resize(przed);
  }
  if (k.lat >= 36.0) out.push_back({k.lon, k.lat, 1.0});
}

// Source points of the 22 matrix emitters (index 0..21).
std::vector<std::vector<Zrodlo>> zrodla(const Geografia& geo) {
  std::vector<std::vector<Zrodlo>> z(LiczbaEmitorow);
  for (const Kraj& k : geo.kraje) {
    if (k.emitorEU < 0 || k.emitorEU > 10) throw Blad("Generator danych: kraj \"" + k.nazwa + "\" ma zły numer emitora");
    punktyKraju(k, z[size_t(k.emitorEU)]);
  }
  // Polish emitters: the Katowice (3..5) and Warsaw (9, 10) groups share one
  // set of coefficients, so each group is one source made of its cells.
  auto grupa = [](int e) { return e >= 3 && e <= 5 ? 3 : e == 10 ? 9 : e; };
  for (const Komorka50& k : geo.komorki50) {
    if (!k.wPolsce || k.emitorPL < 0) continue;
    double w = k.emitorPL == 0 ? k.udzialPolski : 1.0;
    if (w > 0) z[size_t(11 + grupa(k.emitorPL))].push_back({k.lon, k.lat, w});
  }
  z[15] = z[14];
  z[16] = z[14];
  z[21] = z[20];
  for (size_t e = 0; e < z.size(); ++e)
    if (z[e].empty()) throw Blad("Generator danych: emitor " + std::to_string(e + 1) + " nie ma źródeł");
  return z;
}

}  // namespace

MacierzTransferu policzMacierz(const Geografia& geo, RokMeteo rok) {
  if (geo.komorki50.size() != size_t(LiczbaKomorek50))
    throw Blad("Generator danych: siatka 50 km ma " + std::to_string(geo.komorki50.size()) + " komórek zamiast 270");
  const Meteo m = meteo(rok);
  const auto zr = zrodla(geo);
  const PoleLosowe opad(m.ziarnoOpadu, 2.0);
  MacierzTransferu mt;
  mt.dep.assign(size_t(LiczbaKomorek50) * 66, BrakDanych);
  mt.ste.assign(size_t(LiczbaKomorek50) * 66, BrakDanych);
  const double udzial[3] = {UdzialS, UdzialNwNOx, UdzialNwNH3};

  for (int r = 1; r <= LiczbaKomorek50; ++r) {
    const Komorka50& k = geo.komorki50[size_t(r - 1)];
    if (!k.wPolsce) continue;
    double fOpad = 1.0 + 0.15 * std::tanh(opad(k.lon, k.lat));
    for (int e = 1; e <= LiczbaEmitorow; ++e) {
      // Emitters 16, 17 share the sources of 15, and 22 those of 21.
      const int wzor = e == 16 || e == 17 ? 15 : e == 22 ? 21 : e;
      if (wzor != e) {
        for (int s = 1; s <= 3; ++s) mt.d(r, e, s) = mt.d(r, wzor, s), mt.c(r, e, s) = mt.c(r, wzor, s);
        continue;
      }
      const auto& pkt = zr[size_t(e - 1)];
      const bool europejski = e <= 11;
      double sw = 0;
      double suma[6] = {0, 0, 0, 0, 0, 0};
      for (const Zrodlo& z : pkt) {
        sw += z.waga;
        jadraKomorki(z, k, m, suma);
      }
      for (int s = 0; s < 3; ++s) {
        // kernel in 1/km2; 1 kt/yr over 1 km2 is 1e6 mg/m2/yr
        double dep = 1e6 * suma[s] / sw * fOpad;
        double ste = SkalaSte[s] * 1e6 * suma[3 + s] / sw;
        if (europejski) {
          dep *= udzial[s];
        } else {
          ste /= udzial[s];  // Polish emissions are S and N mass
        }
        mt.d(r, e, s + 1) = dep;
        mt.c(r, e, s + 1) = ste;
      }
    }
  }
  return mt;
}

void zapiszMacierz(const MacierzTransferu& m, RokMeteo rok, const std::filesystem::path& katalogData) {
  const std::string r = rok == RokMeteo::R2000 ? "2000" : "2010";
  // 57 distinct names: the shared fields of emitters 16, 17 and 22 are not repeated.
  std::vector<FieldDef> pola;
  std::vector<int> kolumna(LiczbaPolMacierzy);
  for (int i = 0; i < LiczbaPolMacierzy; ++i) {
    int j = 0;
    while (j < i && tervo::PolaMacierzy[size_t(j)] != tervo::PolaMacierzy[size_t(i)]) ++j;
    if (j < i) {
      kolumna[size_t(i)] = kolumna[size_t(j)];
    } else {
      kolumna[size_t(i)] = int(pola.size());
      pola.push_back(FieldDef::floating(std::string(tervo::PolaMacierzy[size_t(i)]), 19, 10));
    }
  }
  for (int rodzaj = 0; rodzaj < 2; ++rodzaj) {
    const auto& v = rodzaj == 0 ? m.dep : m.ste;
    std::string nazwa = (rodzaj == 0 ? "WSP_PRZE_" : "WSP_PRZE_STE_") + r + ".DBF";
    DbfTable t = DbfTable::create(katalogData / nazwa, pola);
    for (int rec = 1; rec <= LiczbaKomorek50; ++rec) {
      int n = t.append();
      for (int i = 0; i < LiczbaPolMacierzy; ++i)
        t.writeDouble(n, kolumna[size_t(i)], zaokraglij(v[size_t((rec - 1) * 66 + i)], 10));
    }
    t.commit();
  }
}

}  // namespace tervo::datagen
