#include "model/exceedances.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "maps/katalog.h"
#include "maps/mdl.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "shell/jezyki.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

// ------------------------------------------------------------ one cell

TEST(PrzekroczenieAC, RegionsOfTheCriticalLoadFunction) {
  // S1 = 1000, N0 = 500, N1 = 2000 unless stated: dN = 1500, L = 3.25e6.
  struct Przypadek {
    const char* opis;
    double S, N, S1, N0, N1, ExS, ExN;
  };
  const Przypadek przypadki[] = {
      {"inside", 500, 1000, 1000, 500, 2000, 0, 0},
      {"left of N0: sulphur only", 1500, 300, 1000, 500, 2000, 500, 0},
      {"on the top edge left of N0", 1000, 300, 1000, 500, 2000, 0, 0},
      {"far right of N1 with small S: nearest (N1, 0)", 100, 5000, 1000, 500, 2000, 100, 3000},
      {"above the corner (N0, S1)", 3000, 600, 1000, 500, 2000, 2000, 100},
      {"corner S = S1, N = N1: the perpendicular foot", 1000, 2000, 1000, 500, 2000, 1000 * 2.25e6 / 3.25e6,
       1500 * 1e6 / 3.25e6},
      {"above the sloping edge", 1000, 1500, 1000, 500, 2000, 1000 - 1.75e9 / 3.25e6, 1500 - 3.875e9 / 3.25e6},
      {"on the sloping edge", 500, 1250, 1000, 500, 2000, 0, 0},
      // The line shrinks to the point (N1, 0): only N above N1 is exceedance,
      // so the result is continuous with step 2 at N = N0.
      {"S1 = 0 and N1 = N0: nearest point (N1, 0)", 10, 600, 0, 500, 500, 10, 100},
      {"S1 = 0 and N1 = N0, S = 0, N = N1", 0, 500, 0, 500, 500, 0, 0},
      {"S1 = 0, N1 > N0, right of N1", 10, 600, 0, 300, 500, 10, 100},
  };
  for (const auto& c : przypadki) {
    const TPrzekroczenieAC e = PrzekroczenieAC(c.S, c.N, c.S1, c.N0, c.N1);
    EXPECT_NEAR(e.ExS, c.ExS, 1e-9) << c.opis;
    EXPECT_NEAR(e.ExN, c.ExN, 1e-9) << c.opis;
  }
  // The corner lies outside: both parts positive.
  const TPrzekroczenieAC rog = PrzekroczenieAC(1000, 2000, 1000, 500, 2000);
  EXPECT_GT(rog.ExS, 0);
  EXPECT_GT(rog.ExN, 0);
}

// Step 5 of the documented rule, operation by operation.
TPrzekroczenieAC stopaProstopadlej(double S, double N, double S1, double N0, double N1) {
  const double dN = N1 - N0, dS = -S1;
  const double L = dN * dN + dS * dS;
  const double A = N * dN + S * dS;
  const double B = -S1 * N1;
  const double Np = L == 0 ? 0 : (dN * A + dS * B) / L;
  const double Sp = L == 0 ? 0 : (dS * A - dN * B) / L;
  return {S - Sp, N - Np};
}

TEST(PrzekroczenieAC, PerpendicularFootExactlyAsTheFormulaComputesIt) {
  struct Punkt {
    double S, N, S1, N0, N1;
  };
  const Punkt punkty[] = {
      {1000, 2000, 1000, 500, 2000},  // the corner S = S1, N = N1
      {1234, 1777, 1234, 321, 1777},  // another corner
      {900, 1900, 1000, 500, 2000},   // above the sloping edge
      {1001, 1000, 1000, 500, 2000},
      {7, 13, 3, 1, 11},
  };
  for (const auto& p : punkty) {
    const TPrzekroczenieAC e = PrzekroczenieAC(p.S, p.N, p.S1, p.N0, p.N1);
    const TPrzekroczenieAC w = stopaProstopadlej(p.S, p.N, p.S1, p.N0, p.N1);
    EXPECT_EQ(e.ExS, w.ExS) << p.S << " " << p.N;
    EXPECT_EQ(e.ExN, w.ExN) << p.S << " " << p.N;
  }
  // The corner: steps 3 and 4 do not apply, both parts are positive and
  // EX(AC) is the distance to the foot (N0 + dN * 1e6 / L, S1 * 2.25e6 / L).
  const TPrzekroczenieAC rog = PrzekroczenieAC(1000, 2000, 1000, 500, 2000);
  EXPECT_NEAR(rog.ExS, 1000 - 1000 * 1e6 / 3.25e6, 1e-9);
  EXPECT_NEAR(rog.ExN, 1500 * 1e6 / 3.25e6, 1e-9);
  EXPECT_EQ(KlasaPrzekroczenia(1000, 2000, 1000, 500, 2000), 4);

  // On the boundary of step 3 (S * S1 = (N - N1) * (N1 - N0)) the strict test
  // fails and step 5 finds the end point (N1, 0): the same exceedance.
  const TPrzekroczenieAC granica = PrzekroczenieAC(300, 2200, 1000, 500, 2000);
  EXPECT_NEAR(granica.ExS, 300, 1e-9);
  EXPECT_NEAR(granica.ExN, 200, 1e-9);
  // On the boundary of step 4 ((N1 - N0) * (N - N0) = S1 * (S - S1)) the
  // foot is the corner (N0, S1).
  const TPrzekroczenieAC granica4 = PrzekroczenieAC(2500, 1500, 1000, 500, 2000);
  EXPECT_NEAR(granica4.ExS, 1500, 1e-9);
  EXPECT_NEAR(granica4.ExN, 1000, 1e-9);
}

TEST(KlasaPrzekroczenia, ClassTestsInOrder) {
  struct Przypadek {
    double S, N, S1, N0, N1;
    int klasa;
  };
  const Przypadek przypadki[] = {
      {900, 2500, 1000, 500, 2000, 1},   // S <= S1, N > N1
      {1000, 2500, 1000, 500, 2000, 1},
      {1200, 1000, 1000, 500, 2000, 2},  // S > S1, N < N1
      {1200, 2000, 1000, 500, 2000, 3},  // S > S1, N >= N1
      {900, 400, 1000, 500, 2000, 0},    // S < S1, N < N0
      // Between the critical-load function and S1 minus a leaching term of
      // 100: above the line, so exceeded by the combination.
      {850, 1500, 1000, 500, 2000, 4},   // Sline = 333.3
      {899.5, 1500, 1000, 500, 2000, 4},
      {950, 1500, 1000, 500, 2000, 4},
      {950, 600, 1000, 500, 2000, 4},    // Sline = 933.3
      {920, 600, 1000, 500, 2000, 0},
      {1000, 2000, 1000, 500, 2000, 4},  // the corner S = S1, N = N1
      {1000, 400, 1000, 500, 2000, 0},   // S = S1 left of N0: Sline > S1
      {1000.5, 2000, 1000, 500, 2000, 3},
      {1000, 2000.5, 1000, 500, 2000, 1},
      {999, 499, 1000, 500, 2000, 0},    // step 4
      {0, 2000, 1000, 500, 2000, 0},     // the end point (N1, 0)
      // N1 = N0: the point lies on the edge of the function, not exceeded.
      {0, 300, 0, 500, 500, 0},
      {0, 500, 0, 500, 500, 0},
      {10, 400, 10, 500, 500, 0},
      {5, 500, 10, 500, 500, 0},
      {10, 600, 10, 500, 500, 1},
  };
  for (const auto& c : przypadki)
    EXPECT_EQ(KlasaPrzekroczenia(c.S, c.N, c.S1, c.N0, c.N1), c.klasa)
        << "S " << c.S << " N " << c.N << " S1 " << c.S1 << " N0 " << c.N0 << " N1 " << c.N1;
}

// Class 0 is exactly where the exceedance of acidity is 0, over a lattice of
// deposition points around several critical-load functions (N1 = N0 included).
TEST(KlasaPrzekroczenia, ClassZeroWhereAndOnlyWhereNotExceeded) {
  const double funkcje[][3] = {{1000, 500, 2000}, {300, 300, 2500}, {10, 500, 500}, {0, 200, 900}, {2500, 900, 1000}};
  for (const auto& f : funkcje)
    for (double S = 1.3; S <= 3000; S += 37.7)
      for (double N = 2.9; N <= 3500; N += 43.3) {
        const TPrzekroczenieAC e = PrzekroczenieAC(S, N, f[0], f[1], f[2]);
        EXPECT_EQ(KlasaPrzekroczenia(S, N, f[0], f[1], f[2]) == 0, e.ExS + e.ExN <= 0)
            << "S " << S << " N " << N << " S1 " << f[0] << " N0 " << f[1] << " N1 " << f[2];
      }
}

// ------------------------------------------------------------- maps

ObiektMDL kwadrat(double x, double y) { return ObiektMDL{{{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x, y}}}; }

void zapiszSiatke(const fs::path& plik, int n) {
  std::vector<ObiektMDL> o;
  for (int i = 0; i < n; ++i) o.push_back(kwadrat(i, 0));
  ZapiszPlikMDL(plik, 5, o);
}

TRecCL cl(int S1, int N0, int N1, int CLnut, int NLE) {
  TRecCL r;
  r.v = {S1, N0, N1, CLnut, NLE};
  return r;
}

// A 50 km grid of 3 cells, a 1 km grid of 6. 1 km cells 1..3 lie in 50 km
// cell 1, 4 and 5 in cell 2, 6 in cell 3; cell 5 has no critical loads and
// cell 3's deposition has no data. The other 1 km cells are spread over the
// 50 km cells 4..270 and have no critical loads.
class MapyEX : public ::testing::Test {
protected:
  void SetUp() override {
    std::string wzor = (fs::temp_directory_path() / "tervo_ex_XXXXXX").string();
    std::vector<char> b(wzor.begin(), wzor.end());
    b.push_back('\0');
    ASSERT_NE(::mkdtemp(b.data()), nullptr);
    kat = b.data();
    fs::create_directories(kat / "DATA");
    zapiszSiatke(kat / "DATA" / "EMEP_50.MDL", 3);
    zapiszSiatke(kat / "DATA" / "EMEP_01.MDL", 6);
    setRootDir(kat);
    for (auto& m : mapy) m = TMapsObj(katalog.get());
    for (int k = 5; k <= 7; ++k) {
      const int s = mapy[size_t(k)].DodajWarstwe("DATA\\EMEP_50", true);
      mapy[size_t(k)].PrzydzielWartosci(s, k == 5);
    }
    id50.assign(size_t(LiczbaKomorek1x1) + 1, 0);
    const int pierwsze[] = {0, 1, 1, 1, 2, 2, 3};
    for (int r = 1; r <= LiczbaKomorek1x1; ++r) id50[size_t(r)] = r <= 6 ? pierwsze[r] : 4 + r % 267;
    tab.assign(size_t(MaksKomorekCL) + 1, TRecCL{});
    for (auto& w : tab) w.v.fill(NoDataInt);
    tab[1] = cl(1000, 500, 2000, 1500, 100);  // class 4, EX(AC) > 0, EXnut = 0
    tab[2] = cl(2000, 500, 4000, 1000, 0);    // inside, EXnut > 0
    tab[3] = cl(500, 200, 1000, 2000, 0);     // class 3, EXnut < 0
    tab[4] = cl(1000, 500, 2000, 1500, 100);  // far right: class 1
    tab[6] = cl(1000, 500, 2000, 1500, 100);
    // mol/ha/rok: cell 1 S 950, N 1000 + 500; cell 2 S 100, N 5000; cell 3 no data.
    ustawDep(950, 1000, 500, 100, 4000, 1000);
  }
  void TearDown() override {
    ZwolnijJezyk();
    std::error_code ec;
    fs::remove_all(kat, ec);
  }
  void ustawDep(double s1, double n61, double n71, double s2, double n62, double n72) {
    d(5) = {s1, s2, NoDataValue};
    d(6) = {n61, n62, 7};
    d(7) = {n71, n72, 7};
  }
  std::vector<double>& d(int k) { return *mapy[size_t(k)].Wartosci(mapy[size_t(k)].ZnajdzWarstwe("EMEP_50")); }
  void warstwy(const char* siatka) {
    for (int k : {9, 13, 14, 15, 16, 17, 18}) {
      const int s = mapy[size_t(k)].DodajWarstwe(siatka, true);
      ASSERT_GT(s, 0);
      mapy[size_t(k)].PrzydzielWartosci(s, k == 9 || k == 13 || k == 17);
    }
  }
  std::vector<double>& v(int k, const char* siatka) {
    return *mapy[size_t(k)].Wartosci(mapy[size_t(k)].ZnajdzWarstwe(siatka));
  }
  // EX(AC), ExS, ExN, EXnut(N) and class of 1 km cell j under deposition (S, N).
  struct Komorka {
    double ac, s, n, nut;
    int klasa;
  };
  Komorka komorka(int j, double S, double N) const {
    const auto& c = tab[size_t(j)].v;
    const TPrzekroczenieAC e = PrzekroczenieAC(S, N, c[0], c[1], c[2]);
    return {e.ExS + e.ExN, e.ExS, e.ExN, N - c[3], KlasaPrzekroczenia(S, N, c[0], c[1], c[2])};
  }
  void jezyk() {
    std::string t;
    for (int n = 1; n <= 141; ++n) t += "T" + std::to_string(n) + ";\r\n";
    WczytajJezykZTekstu(t, "test.lng");
  }

  fs::path kat;
  std::unique_ptr<TKatalogMap> katalog = std::make_unique<TKatalogMap>();
  TMapyOkna mapy;
  std::vector<int32_t> id50;
  TTabOfCL tab;
};

TEST_F(MapyEX, FiftyKilometreCellsAverageTheirOneKilometreCells) {
  warstwy("DATA\\EMEP_50");
  const TWynikEX w = PrzeliczEXAAE(mapy, tab, id50, TWejscieEX{"DATA\\EMEP_50", 1});
  const Komorka k1 = komorka(1, 950, 1500), k2 = komorka(2, 950, 1500), k3 = komorka(3, 950, 1500);
  ASSERT_EQ(k1.klasa, 4);
  ASSERT_EQ(k2.klasa, 0);
  ASSERT_EQ(k3.klasa, 3);
  const auto V = [&](int k) { return v(k, "EMEP_50"); };
  EXPECT_DOUBLE_EQ(V(13)[0], (k1.ac + k2.ac + k3.ac) / 3);
  EXPECT_DOUBLE_EQ(V(14)[0], (k1.s + k2.s + k3.s) / 3);
  EXPECT_DOUBLE_EQ(V(15)[0], (k1.n + k2.n + k3.n) / 3);
  EXPECT_DOUBLE_EQ(V(16)[0], (k1.nut + k2.nut + k3.nut) / 3);
  EXPECT_DOUBLE_EQ(V(17)[0], 100.0 / 3 * 1);  // one cell of class 0
  EXPECT_EQ(V(18)[0], 4.0);
  // Cell 2 of the 50 km grid: only 1 km cell 4 has critical loads.
  const Komorka k4 = komorka(4, 100, 5000);
  EXPECT_DOUBLE_EQ(V(13)[1], 3100.0);
  EXPECT_DOUBLE_EQ(V(14)[1], 100.0);
  EXPECT_DOUBLE_EQ(V(15)[1], 3000.0);
  EXPECT_DOUBLE_EQ(V(16)[1], 3500.0);
  EXPECT_EQ(V(17)[1], 0.0);
  EXPECT_EQ(V(18)[1], 1.0);
  EXPECT_EQ(k4.klasa, 1);
  // Cell 3: deposition without data: nothing in any kind, not counted.
  for (int k = 13; k <= 18; ++k) EXPECT_EQ(V(k)[2], NoDataValue) << k;

  EXPECT_EQ(w.ChronioneZakwaszenie, 1);
  EXPECT_EQ(w.ZagrozoneZakwaszenie, 3);
  EXPECT_EQ(w.ChronioneEutrofizacja, 2);  // EXnut 0 counts as protected
  EXPECT_EQ(w.ZagrozoneEutrofizacja, 2);
  EXPECT_DOUBLE_EQ(w.SumaEXAC, k1.ac + k3.ac + k4.ac);
  EXPECT_DOUBLE_EQ(w.SumaEXS, k1.s + k3.s + k4.s);
  EXPECT_DOUBLE_EQ(w.SumaEXN, k1.n + k3.n + k4.n);
  EXPECT_DOUBLE_EQ(w.SumaEXnut, 500.0 + 3500.0);
  for (int k = 13; k <= 18; ++k) {
    const int s = mapy[size_t(k)].ZnajdzWarstwe("EMEP_50");
    EXPECT_EQ(w.Warstwy[size_t(k - 13)], s);
    EXPECT_EQ(mapy[size_t(k)].Tryb(s), 1);
    EXPECT_TRUE(mapy[size_t(k)].JestMapa);
  }
}

TEST_F(MapyEX, OneKilometreCellsHoldTheirOwnValues) {
  warstwy("DATA\\EMEP_01");
  const TWynikEX w = PrzeliczEXAAE(mapy, tab, id50, TWejscieEX{"DATA\\EMEP_01", 1});
  const auto V = [&](int k) { return v(k, "EMEP_01"); };
  const Komorka k[] = {komorka(1, 950, 1500), komorka(2, 950, 1500), komorka(3, 950, 1500), komorka(4, 100, 5000)};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_DOUBLE_EQ(V(13)[size_t(i)], k[i].ac);
    EXPECT_DOUBLE_EQ(V(14)[size_t(i)], k[i].s);
    EXPECT_DOUBLE_EQ(V(15)[size_t(i)], k[i].n);
    EXPECT_DOUBLE_EQ(V(16)[size_t(i)], k[i].nut);
    EXPECT_EQ(V(17)[size_t(i)], k[i].klasa == 0 ? 100.0 : 0.0);
    EXPECT_EQ(V(18)[size_t(i)], double(k[i].klasa));
  }
  for (int kk = 13; kk <= 18; ++kk) {
    EXPECT_EQ(V(kk)[4], NoDataValue) << "no critical loads, kind " << kk;
    EXPECT_EQ(V(kk)[5], NoDataValue) << "no deposition, kind " << kk;
  }
  EXPECT_EQ(w.ChronioneZakwaszenie + w.ZagrozoneZakwaszenie, 4);

  // The 1 km values for the administrative aggregation, with the 50 km grid shown.
  TPrzekroczenia1km p;
  Przekroczenia1km(mapy, tab, id50, 1, 6, p);
  for (int kk = 13; kk <= 18; ++kk) EXPECT_EQ(p.Wartosci[size_t(kk - 13)], V(kk)) << kk;
}

TEST_F(MapyEX, DepositionUnitAndItsNoDataTest) {
  warstwy("DATA\\EMEP_01");
  PrzeliczEXAAE(mapy, tab, id50, TWejscieEX{"DATA\\EMEP_01", 1});
  std::vector<std::vector<double>> mol;
  for (int k = 13; k <= 18; ++k) mol.push_back(v(k, "EMEP_01"));
  // The same deposition in mg/m2/rok: S / 0.625, N / 0.71428.
  ustawDep(950 / 0.625, 1000 / 0.71428, 500 / 0.71428, 100 / 0.625, 4000 / 0.71428, 1000 / 0.71428);
  PrzeliczEXAAE(mapy, tab, id50, TWejscieEX{"DATA\\EMEP_01", 0});
  for (int k = 13; k <= 18; ++k)
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(v(k, "EMEP_01")[i], mol[size_t(k - 13)][i], 1e-6) << k << " " << i;
  // The no-data test is made on the stored value, whatever the unit.
  EXPECT_EQ(v(13, "EMEP_01")[5], NoDataValue);
}

TEST_F(MapyEX, MgPerSquareMetreIsConvertedByTheDocumentedFactors) {
  warstwy("DATA\\EMEP_01");
  // mg/m2/rok as stored; the cells take S x 0.625 and (N6 + N7) x 0.71428,
  // not N / 1.4 (0.714285...), which would move EXnut(N) by a few hundredths.
  ustawDep(1520, 1400, 700, 160, 5600, 1400);
  PrzeliczEXAAE(mapy, tab, id50, TWejscieEX{"DATA\\EMEP_01", 0});
  const double S1 = 1520 * 0.625, N1 = (1400.0 + 700.0) * 0.71428;
  const double S2 = 160 * 0.625, N2 = (5600.0 + 1400.0) * 0.71428;
  const struct {
    int j;
    double S, N;
  } komorki[] = {{1, S1, N1}, {2, S1, N1}, {3, S1, N1}, {4, S2, N2}};
  for (const auto& c : komorki) {
    SCOPED_TRACE(c.j);
    const Komorka k = komorka(c.j, c.S, c.N);
    EXPECT_EQ(v(13, "EMEP_01")[size_t(c.j - 1)], k.ac);
    EXPECT_EQ(v(14, "EMEP_01")[size_t(c.j - 1)], k.s);
    EXPECT_EQ(v(15, "EMEP_01")[size_t(c.j - 1)], k.n);
    EXPECT_EQ(v(16, "EMEP_01")[size_t(c.j - 1)], k.nut);
    EXPECT_EQ(v(18, "EMEP_01")[size_t(c.j - 1)], double(k.klasa));
  }
  EXPECT_EQ(v(16, "EMEP_01")[0], 2100 * 0.71428 - 1500);
  EXPECT_NE(v(16, "EMEP_01")[0], 2100 / 1.4 - 1500);
}

TEST_F(MapyEX, OnlyTheSulphurDepositionIsTestedForNoData) {
  warstwy("DATA\\EMEP_01");
  // N of 50 km cell 2 without data, S with: the cell is computed with N as
  // stored (-1001001 + 1000): only S is tested for no data.
  ustawDep(950, 1000, 500, 100, NoDataValue, 1000);
  PrzeliczEXAAE(mapy, tab, id50, TWejscieEX{"DATA\\EMEP_01", 1});
  const Komorka k = komorka(4, 100, NoDataValue + 1000);
  EXPECT_EQ(v(13, "EMEP_01")[3], k.ac);
  EXPECT_EQ(v(16, "EMEP_01")[3], NoDataValue + 1000 - 1500);
  EXPECT_EQ(v(18, "EMEP_01")[3], double(k.klasa));
  // S without data: all six kinds without data, whichever the unit.
  for (int jednostka : {0, 1}) {
    ustawDep(950, 1000, 500, NoDataValue, 4000, 1000);
    PrzeliczEXAAE(mapy, tab, id50, TWejscieEX{"DATA\\EMEP_01", jednostka});
    for (int kk = 13; kk <= 18; ++kk) EXPECT_EQ(v(kk, "EMEP_01")[3], NoDataValue) << kk << " unit " << jednostka;
  }
}

TEST_F(MapyEX, StatisticsTexts) {
  jezyk();
  warstwy("DATA\\EMEP_01");
  TWynikEX w = PrzeliczEXAAE(mapy, tab, id50, TWejscieEX{"DATA\\EMEP_01", 1});
  EXPECT_EQ(w.LabelilePktChronionychZakwaszenie, "1 [25.0%]");
  EXPECT_EQ(w.LabelilePktNieChronionychZakwaszenie, "3 [75.0%]");
  EXPECT_EQ(w.LabelilePktChronionychEutrofizacja, "2 [50.0%]");
  EXPECT_EQ(w.LabelilePktNieChronionychEutrofizacja, "2 [50.0%]");
  EXPECT_EQ(w.LabelSumEXACTot.Tekst, "1 T141");  // 5286.8 / 10000
  EXPECT_EQ(w.LabelSumEXACTot.Kolor, KolorCzerwony);
  EXPECT_EQ(w.LabelSumEXANUTNTot.Tekst, "0 T141");  // 4000 / 10000, still exceeded
  EXPECT_EQ(w.LabelSumEXANUTNTot2.Kolor, KolorCzerwony);

  // Large exceedances: the totals in groups of three digits.
  ustawDep(950, 1000, 500, 100, 5e9, 0);
  w = PrzeliczEXAAE(mapy, tab, id50, TWejscieEX{"DATA\\EMEP_01", 1});
  EXPECT_EQ(w.LabelSumEXACTot.Tekst, "500 000 T141");      // 5 000 000 286.8 / 10000
  EXPECT_EQ(w.LabelSumEXANTot.Tekst, "500 000 T141");
  EXPECT_EQ(w.LabelSumEXANTot2.Tekst, "7 000 T24");        // 4 999 998 852 * 1.4e-05 * 100 / 1000
  EXPECT_EQ(w.LabelSumEXASTot.Tekst, "0 T141");            // 1434.8
  EXPECT_EQ(w.LabelSumEXASTot2.Tekst, "0 T24");
  EXPECT_EQ(w.LabelSumEXASTot2.Kolor, KolorCzerwony);
  EXPECT_EQ(w.LabelSumEXANUTNTot2.Tekst, "7 000 T24");

  // No deposition: nothing exceeded, every sum "[BRAK]" in green.
  ustawDep(0, 0, 0, 0, 0, 0);
  w = PrzeliczEXAAE(mapy, tab, id50, TWejscieEX{"DATA\\EMEP_01", 1});
  for (const TEtykietaStat* e : {&w.LabelSumEXACTot, &w.LabelSumEXASTot, &w.LabelSumEXASTot2, &w.LabelSumEXANTot,
                                 &w.LabelSumEXANTot2, &w.LabelSumEXANUTNTot, &w.LabelSumEXANUTNTot2}) {
    EXPECT_EQ(e->Tekst, "[BRAK]");
    EXPECT_EQ(e->Kolor, KolorZielony);
  }
  EXPECT_EQ(w.LabelilePktChronionychZakwaszenie, "4 [100.0%]");
  EXPECT_EQ(w.LabelilePktNieChronionychZakwaszenie, "0 [0.0%]");

  // No cell counted at all: the shares are 0 rather than a division by zero.
  ustawDep(NoDataValue, 0, 0, NoDataValue, 0, 0);
  w = PrzeliczEXAAE(mapy, tab, id50, TWejscieEX{"DATA\\EMEP_01", 1});
  EXPECT_EQ(w.LabelilePktChronionychZakwaszenie, "0 [0.0%]");
  EXPECT_EQ(w.LabelilePktNieChronionychEutrofizacja, "0 [0.0%]");
}

TEST_F(MapyEX, FaultsLeaveTheMapsAsTheyWere) {
  warstwy("DATA\\EMEP_50");
  PrzeliczEXAAE(mapy, tab, id50, TWejscieEX{"DATA\\EMEP_50", 1});
  const auto przed = v(13, "EMEP_50");

  auto zle = id50;
  zle[77] = 0;
  try {
    PrzeliczEXAAE(mapy, tab, zle, TWejscieEX{"DATA\\EMEP_50", 1});
    ADD_FAILURE() << "accepted";
  } catch (const Blad& e) {
    EXPECT_NE(std::string(e.what()).find("rekord 77"), std::string::npos) << e.what();
  }
  EXPECT_EQ(v(13, "EMEP_50"), przed);

  // A critical-load table too short for the cells.
  TTabOfCL krotka(4);
  EXPECT_THROW(PrzeliczEXAAE(mapy, krotka, id50, TWejscieEX{"DATA\\EMEP_50", 1}), Blad);
  EXPECT_EQ(v(13, "EMEP_50"), przed);

  // A 1 km cell linked to a 50 km cell past the deposition map (3 objects):
  // refused on the 1 km grid; on the 50 km grid that cell is not shown.
  zle = id50;
  zle[2] = 200;
  warstwy("DATA\\EMEP_01");
  EXPECT_THROW(PrzeliczEXAAE(mapy, tab, zle, TWejscieEX{"DATA\\EMEP_01", 1}), Blad);
  EXPECT_NO_THROW(PrzeliczEXAAE(mapy, tab, zle, TWejscieEX{"DATA\\EMEP_50", 1}));

  // No deposition layer.
  const auto teraz = v(13, "EMEP_50");
  mapy[6].UsunWarstwe(mapy[6].ZnajdzWarstwe("EMEP_50"));
  EXPECT_THROW(PrzeliczEXAAE(mapy, tab, id50, TWejscieEX{"DATA\\EMEP_50", 1}), Blad);
  EXPECT_EQ(v(13, "EMEP_50"), teraz);
}

}  // namespace
}  // namespace tervo
