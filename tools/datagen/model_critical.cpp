// Synthetic soil and stand data. The values follow the ranges of the Polish
// critical-load mapping of the late 1990s: poor sandy soils with pine on the
// lowlands, richer soils in the south, spruce, fir and beech with more
// precipitation in the Sudetes and Carpathians, high base-cation deposition
// near the industrial south (1989). Smooth random fields give them a spatial
// pattern; a small random part per cell gives the local spread.
#include "model_critical.h"

#include <cmath>

#include "model_common.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

namespace tervo::datagen {

const GatunekDrzewa Gatunki[6] = {
    {4.0, 101.4, 137.4, 1.2},  // 100 Sosna
    {4.8, 147.5, 241.0, 0.6},  // 101 Buk
    {5.6, 183.7, 260.6, 0.6},  // 102 Dąb
    {2.0, 182.3, 201.7, 0.8},  // 103 Brzoza
    {4.9, 145.5, 158.9, 1.2},  // 104 Świerk
    {4.2, 156.2, 146.4, 1.4},  // 105 Jodła
};

namespace {

double ogranicz(double x, double a, double b) { return x < a ? a : x > b ? b : x; }
double przejscie(double x) {  // 0 below 0, 1 above 1, smooth between
  x = ogranicz(x, 0, 1);
  return x * x * (3 - 2 * x);
}

// 0 on the lowlands, up to 1 in the Carpathians and the Sudetes.
double gory(double lon, double lat) {
  double karpaty = lon > 18.6 && lon < 23.2 ? przejscie((50.0 - lat) / 0.5) : 0.0;
  double sudety = lon > 15.0 && lon < 17.3 ? przejscie((50.85 - lat) / 0.45) * przejscie((lon - 15.0) / 0.3) : 0.0;
  return std::max(karpaty, sudety);
}

int wybierzGatunek(double g, double lon, double lat, double u) {
  // shares of 100..105
  double w[6];
  if (g > 0.5) {
    const double p[6] = {0.12, 0.25, 0.03, 0.03, 0.40, 0.17};
    for (int i = 0; i < 6; ++i) w[i] = p[i];
  } else {
    double pomorze = przejscie((lat - 53.3) / 0.6) * przejscie((18.5 - lon) / 1.0);
    double wschod = przejscie((lon - 22.0) / 0.8) * przejscie((lat - 52.8) / 0.6);
    w[0] = 0.70 - 0.15 * pomorze - 0.1 * wschod;
    w[1] = 0.04 + 0.15 * pomorze;
    w[2] = 0.08;
    w[3] = 0.09;
    w[4] = 0.05 + 0.1 * wschod;
    w[5] = 0.02;
  }
  double s = 0;
  for (double x : w) s += x;
  double c = u * s;
  for (int i = 0; i < 6; ++i) {
    c -= w[i];
    if (c < 0) return 100 + i;
  }
  return 105;
}

}  // namespace

std::vector<DaneGleby> zbudujDaneGleby(const Geografia& geo) {
  const PoleLosowe gleba(0x61EBA1ull, 0.45), opad(0x0BAD01ull, 0.9), wilg(0x3117ull, 0.6), prod(0x9E0Dull, 0.3);
  Losowanie los(0x0C1A55ull);
  std::vector<DaneGleby> out(geo.komorki1.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const Komorka1& k = geo.komorki1[i];
    DaneGleby& d = out[i];
    const double g = gory(k.lon, k.lat);
    const double fg = gleba(k.lon, k.lat), fo = opad(k.lon, k.lat), fw = wilg(k.lon, k.lat), fp = prod(k.lon, k.lat);
    const double n1 = los.normalna(), n2 = los.normalna(), n3 = los.normalna(), n4 = los.normalna();
    const double u = los.jednostajna();
    d.gat = wybierzGatunek(g, k.lon, k.lat, u);
    const GatunekDrzewa& sp = Gatunki[d.gat - 100];
    const double slask = std::exp(-std::pow(odlegloscKm(k.lon, k.lat, 19.0, 50.3) / 160.0, 2));

    d.bcw = ogranicz(270.0 * std::exp(0.42 * fg + 0.3 * n1) + 200.0 * g, 60, 2500);
    d.bcdep = ogranicz(230.0 + 45.0 * fo + 260.0 * slask + 30.0 * n2, 120, 900);
    const double pr = ogranicz(0.38 + 0.08 * fp + 0.05 * n3, 0.15, 0.7);
    d.bcu = sp.przyrost * sp.bc * pr;
    d.nu = sp.przyrost * sp.n * ogranicz(pr - 0.02 + 0.03 * n4, 0.12, 0.7);
    d.q = ogranicz(1400.0 + 450.0 * fo + 3200.0 * g + 150.0 * n2, 250, 7000);
    d.ni = ogranicz(71.0 + 14.0 * n3, 35, 140);
    d.fde = ogranicz(0.32 + 0.12 * fw + 0.04 * n4 - 0.15 * g, 0.08, 0.8);
    d.bcAl = sp.bcAl;
    d.nle = ogranicz(0.025 * d.q * std::exp(0.3 * n1) + 20.0, 10, 500);
    // BCw + BCdep must differ from the uptake of every species, else the
    // aluminium leaching (and its logarithm) comes out as zero.
    for (int guard = 0; guard < 8; ++guard) {
      bool blisko = std::fabs(d.bcw + d.bcdep - d.bcu) < 0.5;
      for (const auto& s : Gatunki) blisko = blisko || std::fabs(d.bcw + d.bcdep - s.przyrost * s.bc) < 0.5;
      if (!blisko) break;
      d.bcw += 1.0;
    }
    d.bcw = zaokraglij(d.bcw, 2);
    d.bcdep = zaokraglij(d.bcdep, 2);
    d.bcu = zaokraglij(d.bcu, 2);
    d.nu = zaokraglij(d.nu, 2);
    d.q = zaokraglij(d.q, 1);
    d.ni = zaokraglij(d.ni, 2);
    d.fde = zaokraglij(d.fde, 3);
    d.nle = zaokraglij(d.nle, 2);

    d.rho = zaokraglij(ogranicz(1.38 - 0.1 * fg + 0.05 * n2 - 0.15 * g, 0.9, 1.65), 3);
    d.theta = zaokraglij(ogranicz(0.24 + 0.04 * fw + 0.06 * g, 0.12, 0.4), 3);
    d.cec = zaokraglij(ogranicz(55.0 * std::exp(0.45 * fg + 0.2 * n3) + 40.0 * g, 15, 250), 1);
    d.percol = d.q / 1e4;  // the water flux of the critical loads, m3/ha/yr as m/yr
    d.cpool = zaokraglij(ogranicz(5200.0 * std::exp(0.25 * fw + 0.15 * n4) + 2500.0 * g, 1500, 20000), 0);
    d.cnrat = zaokraglij(ogranicz(28.0 - 3.0 * fg + 2.0 * n1, 15, 45), 1);
    d.bsat = zaokraglij(ogranicz(18.0 * std::exp(0.5 * fg + 0.2 * n2) + 10.0 * g, 3, 90), 1);
    double morze = przejscie((k.lat - 53.0) / 1.5);
    d.naDep = zaokraglij(0.006 + 0.03 * morze + 0.002 * std::fabs(n4), 6);
    d.clDep = zaokraglij(d.naDep * 1.16, 6);
  }
  return out;
}

void zapiszClInput(const std::vector<DaneGleby>& dane, const std::filesystem::path& katalogData) {
  DbfTable t = DbfTable::create(
      katalogData / "CL_INPUT.DBF",
      {FieldDef::integer("ID"), FieldDef::floating("BCW_T", 12, 2), FieldDef::floating("BCDEP_89", 12, 2),
       FieldDef::floating("PS_HA_M3", 12, 1), FieldDef::floating("NI", 12, 2), FieldDef::floating("FDE", 8, 3),
       FieldDef::floating("BC_AL", 8, 2), FieldDef::floating("BCU", 12, 2), FieldDef::floating("NU", 12, 2),
       FieldDef::smallInt("GAT"), FieldDef::floating("NLE", 12, 2)});
  for (size_t i = 0; i < dane.size(); ++i) {
    const DaneGleby& d = dane[i];
    int n = t.append();
    t.writeInt(n, 0, int(i + 1));
    t.writeDouble(n, 1, d.bcw);
    t.writeDouble(n, 2, d.bcdep);
    t.writeDouble(n, 3, d.q);
    t.writeDouble(n, 4, d.ni);
    t.writeDouble(n, 5, d.fde);
    t.writeDouble(n, 6, d.bcAl);
    t.writeDouble(n, 7, d.bcu);
    t.writeDouble(n, 8, d.nu);
    t.writeInt(n, 9, d.gat);
    t.writeDouble(n, 10, d.nle);
  }
  t.commit();
}

namespace {

std::vector<FieldDef> polaVsd(bool zGruboscia) {
  std::vector<FieldDef> p = {FieldDef::integer("ID"), FieldDef::floating("LONG", 12, 6),
                             FieldDef::floating("LAT", 12, 6)};
  for (const char* n : {"rho", "Theta", "CEC", "percol", "Ca_we", "Mg_we", "K_we", "Na_we", "N_gupt", "Ca_upt",
                        "Mg_upt", "K_upt", "f_de", "Ca_dep", "Mg_dep", "K_dep", "Na_dep", "Cl_dep", "Nim_acc",
                        "Cpool", "CNrat_0", "bsat_0"})
    p.push_back(FieldDef::floating(n, 14, 6));
  if (zGruboscia) p.push_back(FieldDef::floating("THICK", 8, 2));
  return p;
}

// The share of the stand's roots in the top `grubosc` metres against the
// 0.5 m layer of the 1 km database, which takes the whole uptake: the
// cumulative root fraction 1 - beta^d (d in cm) of Jackson et al. (1996),
// beta 0.976 for the temperate coniferous and 0.966 for the temperate
// deciduous forests.
double udzialKorzeni(int gat, double grubosc) {
  const bool iglasty = gat == 100 || gat == 104 || gat == 105;  // Sosna, Świerk, Jodła
  const double beta = iglasty ? 0.976 : 0.966;
  return (1 - std::pow(beta, 100 * grubosc)) / (1 - std::pow(beta, 50.0));
}

// One record of a VSD table: eq/ha/yr become eq/m2/yr; a layer of thickness
// `grubosc` scales what depends on the soil volume against the 0.5 m layer
// of the 1 km database, and takes the uptake of its share of the roots. The
// Bc uptake takes at most the layer's weathering plus the deposition of 1800
// (0.3 of that of 1989 in the deposition history, a little less than its
// 0.347), so a soil in equilibrium with the inputs of 1800 keeps base cations.
void zapiszRekordVsd(DbfTable& t, int id, double lon, double lat, const DaneGleby& d, double grubosc) {
  const double w = grubosc / 0.5;
  const double rho = grubosc < 0.5 ? d.rho * (0.7 + 0.75 * grubosc) : d.rho;
  const double cec = grubosc < 0.5 ? d.cec * (1.6 - 1.5 * grubosc) : d.cec;
  const double cpool = grubosc < 0.5 ? d.cpool * std::min(1.0, 0.35 + 1.6 * grubosc) : d.cpool;
  const double bsat = grubosc < 0.5 ? std::min(95.0, d.bsat * (1.2 - 0.5 * grubosc)) : d.bsat;
  const double korzenie = grubosc < 0.5 ? udzialKorzeni(d.gat, grubosc) : 1.0;
  const double bcu = std::min(korzenie * d.bcu, d.bcw * w + 0.3 * d.bcdep);
  const double v[22] = {rho,
                        d.theta,
                        cec,
                        d.percol,
                        0.60 * d.bcw / 1e4 * w,
                        0.25 * d.bcw / 1e4 * w,
                        0.15 * d.bcw / 1e4 * w,
                        0.10 * d.bcw / 1e4 * w,
                        korzenie * d.nu / 1e4,
                        0.70 * bcu / 1e4,
                        0.15 * bcu / 1e4,
                        0.15 * bcu / 1e4,
                        d.fde,
                        0.65 * d.bcdep / 1e4,
                        0.20 * d.bcdep / 1e4,
                        0.15 * d.bcdep / 1e4,
                        d.naDep,
                        d.clDep,
                        d.ni / 1e4,
                        cpool,
                        d.cnrat,
                        bsat};
  int n = t.append();
  t.writeInt(n, 0, id);
  t.writeDouble(n, 1, zaokraglij(lon, 6));
  t.writeDouble(n, 2, zaokraglij(lat, 6));
  for (int i = 0; i < 22; ++i) t.writeDouble(n, 3 + i, zaokraglij(v[i], 6));
  if (t.fieldCount() > 25) t.writeDouble(n, 25, grubosc);
}

}  // namespace

void zapiszVsd1x1(const Geografia& geo, const std::vector<DaneGleby>& dane, const std::filesystem::path& katalogData) {
  DbfTable t = DbfTable::create(katalogData / "VSD_1x1.DBF", polaVsd(false));
  for (size_t i = 0; i < dane.size(); ++i)
    zapiszRekordVsd(t, int(i + 1), geo.komorki1[i].lon, geo.komorki1[i].lat, dane[i], 0.5);
  t.commit();
}

void zapiszVsd148(const Geografia& geo, const std::vector<DaneGleby>& dane, const std::filesystem::path& katalogData) {
  DbfTable t = DbfTable::create(katalogData / "VSD_148.DBF", polaVsd(true));
  for (const Punkt148& p : geo.punkty148) {
    if (p.id1 < 1 || p.id1 > int(dane.size()))
      throw Blad("Generator danych: punkt SPO " + std::to_string(p.id) + " nie ma komórki 1 km");
    for (double g : GruboscWarstw) zapiszRekordVsd(t, p.id, p.lon, p.lat, dane[size_t(p.id1 - 1)], g);
  }
  t.commit();
}

std::vector<HistoriaRoku> historiaDepozycji() {
  struct Wezel {
    int rok;
    double so4, no3, nh4, ca;
  };
  // Background before industrialisation, the rise from the 1880s, the peak
  // around 1980, the decline after 1990, constant after 2020.
  const Wezel w[] = {{1800, 0.08, 0.10, 0.25, 0.30}, {1880, 0.08, 0.10, 0.25, 0.30}, {1900, 0.12, 0.13, 0.30, 0.36},
                     {1920, 0.20, 0.20, 0.40, 0.45}, {1940, 0.32, 0.30, 0.52, 0.58}, {1950, 0.42, 0.40, 0.60, 0.70},
                     {1960, 0.60, 0.55, 0.72, 0.82}, {1970, 0.82, 0.80, 0.90, 0.95}, {1980, 1.00, 1.00, 1.00, 1.00},
                     {1990, 0.97, 0.96, 0.96, 0.85}, {1995, 0.62, 0.85, 0.86, 0.60}, {2000, 0.42, 0.76, 0.80, 0.45},
                     {2005, 0.32, 0.70, 0.79, 0.40}, {2010, 0.26, 0.65, 0.78, 0.38}, {2020, 0.20, 0.60, 0.78, 0.38},
                     {2300, 0.20, 0.60, 0.78, 0.38}};
  std::vector<HistoriaRoku> out;
  size_t j = 0;
  for (int r = 1800; r <= 2300; ++r) {
    while (w[j + 1].rok < r) ++j;
    const Wezel& a = w[j];
    const Wezel& b = w[j + 1];
    double t = double(r - a.rok) / double(b.rok - a.rok);
    auto li = [&](double x, double y) { return zaokraglij(x + (y - x) * t, 4); };
    out.push_back({r, li(a.so4, b.so4), li(a.no3, b.no3), li(a.nh4, b.nh4), li(a.ca, b.ca)});
  }
  return out;
}

void zapiszDepHist(const std::filesystem::path& katalogData) {
  DbfTable t = DbfTable::create(katalogData / "Dep_hist.DBF",
                                {FieldDef::integer("year"), FieldDef::floating("SO4", 10, 4),
                                 FieldDef::floating("NO3", 10, 4), FieldDef::floating("NH4", 10, 4),
                                 FieldDef::floating("CA_", 10, 4)});
  for (const auto& h : historiaDepozycji()) {
    int n = t.append();
    t.writeInt(n, 0, h.rok);
    t.writeDouble(n, 1, h.so4);
    t.writeDouble(n, 2, h.no3);
    t.writeDouble(n, 3, h.nh4);
    t.writeDouble(n, 4, h.ca);
  }
  t.commit();
}

}  // namespace tervo::datagen
