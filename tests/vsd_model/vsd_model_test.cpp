// The VSD library: critical-load consistency, the response to acid
// deposition and its reduction, and the refusal of unusable inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/critical_loads.h"
#include "vsd/vsd_model.h"

namespace {

struct Parametry {
  float thick = 0.5f, bulkdens = 1.3f, theta = 0.3f, pco2 = 0.0f, expAl = 3, kAlox = 300, cec = 50;
  int32_t excmod = 2;
  float kAlBC = float(std::sqrt(20.0) / std::cbrt(3.0)), kHBC = float(std::sqrt(0.002) * 100);
  float f_de = 0.1f, percol = 0.3f;
  float ca_we = 0.03f, mg_we = 0.012f, k_we = 0.008f, na_we = 0, n_gupt = 0.03f;
  float ca_upt = 0.012f, mg_upt = 0.003f, k_upt = 0.003f;
  float na_dep = 0, cl_dep = 0, nim_acc = 0.02f, cpool = 0;
  float cnrat0 = 25, bsat0 = -1;
};

struct Stan {
  int32_t status = -1;
  float cn = 0, nImm = 0, nLe = 0, h = 0, so4 = 0, no3 = 0, bc = 0, na = 0, cl = 0, al = 0, hco3 = 0, ebc = -1, eal = 0,
        eh = 0;
  double anc() const { return double(bc) + na - so4 - no3 - cl; }
  double stosunekAlBc() const { return 0.6666666666666666 * al / bc; }
};

// Gaines-Thomas exchange with the window's constants for lg KAlBc and
// lg KHBc 5, in eq/m3.
void gainesThomas(Parametry& p, double lgKAlBC = 0) {
  p.excmod = 1;
  p.kAlBC = float(std::pow(10.0, lgKAlBC) * 2000.0 * 2000.0 * 2000.0 / (3000.0 * 3000.0));
  p.kHBC = float(std::pow(10.0, 5.0) * 0.002);
}

Stan poczatek(const Parametry& p) {
  Stan s;
  s.cn = p.cnrat0;
  s.ebc = p.bsat0;
  return s;
}

void rok(const Parametry& p, Stan& s, double sDep, double nDep, double bcDep) {
  vsd(&s.status, p.thick, p.bulkdens, p.theta, p.pco2, p.expAl, p.kAlox, p.cec, p.excmod, p.kAlBC, p.kHBC, p.f_de,
      p.percol, p.ca_we, p.mg_we, p.k_we, p.na_we, p.n_gupt, p.ca_upt, p.mg_upt, p.k_upt, float(sDep), float(nDep),
      float(bcDep), 0.0f, 0.0f, p.na_dep, p.cl_dep, p.nim_acc, p.cpool, &s.cn, &s.nImm, &s.nLe, &s.h, &s.so4, &s.no3,
      &s.bc, &s.na, &s.cl, &s.al, &s.hco3, &s.ebc, &s.eal, &s.eh);
}

// The critical loads of the cell described by p and a Bc deposition, in
// eq/m2/yr with Q in m/yr and the gibbsite constant of the model (300).
tervo::TLadunkiKomorki ladunki(const Parametry& p, double bcDep) {
  tervo::TDaneGlebyCL d;
  d.BCw = double(p.ca_we) + p.mg_we + p.k_we;
  d.BCdep = bcDep;
  d.Q = p.percol;
  d.Ni = p.nim_acc;
  d.fde = p.f_de;
  d.BCu = double(p.ca_upt) + p.mg_upt + p.k_upt;
  d.Nu = p.n_gupt;
  d.BcAl = 1.0;
  d.KGIBB = 300.0;
  tervo::TLadunkiKomorki w;
  EXPECT_EQ(tervo::ObliczLadunekKomorki(d, w), tervo::TBladCL::Brak);
  return w;
}

}  // namespace

// At S = CLmax(S) and N = CLmin(N) the soil ends at the critical molar
// Al/Bc ratio of 1, from a start in equilibrium and from a start far from it,
// with both exchange models and with the C/N-driven immobilisation on.
TEST(VsdModel, CriticalLoadDepositionEndsAtTheCriticalRatio) {
  struct Przypadek {
    const char* opis;
    int32_t excmod;
    float bsat0;
    float cpool;
    int lata;
  };
  const Przypadek przypadki[] = {
      {"Gapon, equilibrium start", 2, -1, 0, 501},
      {"Gapon, base saturation 60%", 2, 0.6f, 0, 3000},
      {"Gapon, base saturation 5%", 2, 0.05f, 0, 3000},
      {"Gaines-Thomas, base saturation 40%", 1, 0.4f, 0, 3000},
      {"Gapon with C/N immobilisation", 2, 0.3f, 6000, 3000},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    Parametry p;
    p.bsat0 = c.bsat0;
    p.cpool = c.cpool;
    if (c.excmod == 1) gainesThomas(p, 0.5);
    const double bcDep = 0.04;
    const auto cl = ladunki(p, bcDep);
    ASSERT_GT(cl.CLmaxS, 0);
    Stan s = poczatek(p);
    for (int y = 0; y < c.lata; ++y) rok(p, s, cl.CLmaxS, cl.CLminN, bcDep);
    EXPECT_EQ(s.status, 0);
    EXPECT_NEAR(s.stosunekAlBc(), 1.0, 0.01);
    EXPECT_NEAR(s.no3, 0.0, 1e-7);
    EXPECT_NEAR(s.ebc + s.eal + s.eh, 1.0, 1e-5);
  }
}

// Decades of acid deposition lower base saturation and ANC; after the
// reduction ANC rises at once and base saturation recovers slowly.
TEST(VsdModel, AcidificationAndRecovery) {
  for (int32_t excmod : {1, 2}) {
    SCOPED_TRACE(excmod);
    Parametry p;
    p.pco2 = 0.0095f;
    p.cpool = 5000;
    if (excmod == 1) gainesThomas(p);
    Stan s = poczatek(p);
    rok(p, s, 0.01, 0.02, 0.04);
    const float ebc0 = s.ebc;
    const double anc0 = s.anc();
    std::vector<float> ebc;
    std::vector<double> anc;
    for (int y = 0; y < 80; ++y) {
      rok(p, s, 0.25, 0.15, 0.04);
      ebc.push_back(s.ebc);
      anc.push_back(s.anc());
    }
    for (std::size_t i = 1; i < ebc.size(); ++i) EXPECT_LE(ebc[i], ebc[i - 1]) << i;
    EXPECT_LT(ebc.back(), ebc0 - 0.05f);
    EXPECT_LT(anc.back(), anc0 - 0.1);
    for (std::size_t i = 1; i < anc.size(); ++i) EXPECT_LE(anc[i], anc[i - 1] + 1e-6) << i;
    EXPECT_LT(s.cn, p.cnrat0);  // the immobilised N lowered the C/N ratio
    EXPECT_GT(s.nImm, 0.0f);

    const float ebcSzczyt = s.ebc;
    const double ancSzczyt = s.anc();
    rok(p, s, 0.01, 0.02, 0.04);
    EXPECT_GT(s.anc(), ancSzczyt + 0.05);
    for (int y = 0; y < 200; ++y) rok(p, s, 0.01, 0.02, 0.04);
    EXPECT_GT(s.ebc, ebcSzczyt + 0.02f);
    EXPECT_LT(s.ebc, ebc0);
    EXPECT_LT(s.h, 1.0f);
  }
}

TEST(VsdModel, UnusableInputsLeaveTheStateAsItWas) {
  struct Przypadek {
    const char* opis;
    void (*zepsuj)(Parametry&);
  };
  const Przypadek przypadki[] = {
      {"thickness 0", [](Parametry& p) { p.thick = 0; }},
      {"percolation 0", [](Parametry& p) { p.percol = 0; }},
      {"CEC negative", [](Parametry& p) { p.cec = -1; }},
      {"exchange model 3", [](Parametry& p) { p.excmod = 3; }},
      {"not a number", [](Parametry& p) { p.ca_we = std::nanf(""); }},
      {"denitrification fraction 1", [](Parametry& p) { p.f_de = 1; }},
      {"infinite weathering", [](Parametry& p) { p.ca_we = INFINITY; }},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    Parametry p;
    p.pco2 = 0.0095f;
    Stan s = poczatek(p);
    rok(p, s, 0.05, 0.05, 0.04);
    ASSERT_EQ(s.status, 0);
    const Stan przed = s;
    c.zepsuj(p);
    rok(p, s, 0.05, 0.05, 0.04);
    EXPECT_EQ(s.status, 2);
    EXPECT_EQ(s.ebc, przed.ebc);
    EXPECT_EQ(s.bc, przed.bc);
  }
}

TEST(VsdModel, UptakeTakesAtMostTheSupply) {
  Parametry p;
  p.ca_upt = 0.5f;  // far more than deposition and weathering bring
  p.bsat0 = 0.3f;
  Stan s = poczatek(p);
  for (int y = 0; y < 1000; ++y) rok(p, s, 0.05, 0.05, 0.04);
  EXPECT_EQ(s.status, 0);
  EXPECT_GT(s.ebc, 0.0f);  // nothing comes in, the pool only leaches slowly
  EXPECT_LT(s.ebc, 0.3f);
}

TEST(VsdModel, NoBaseCationsLeftToExchange) {
  Parametry p;
  p.ca_we = p.mg_we = p.k_we = 0;
  p.bsat0 = 0;
  Stan s = poczatek(p);
  rok(p, s, 0.05, 0.05, 0.0);
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.bc, 0.0f);
  EXPECT_EQ(s.ebc, 0.0f);
  EXPECT_NEAR(s.eal + s.eh, 1.0, 1e-6);
}

// A start at a given base saturation close to or at 100 % keeps the soil
// solution physical, and 100 % is the limit of the starts just below it;
// above 100 % is refused before anything is computed.
TEST(VsdModel, StartNearFullBaseSaturationStaysPhysical) {
  for (int32_t excmod : {1, 2}) {
    SCOPED_TRACE(excmod);
    Parametry p;
    p.pco2 = 0.0095f;
    if (excmod == 1) gainesThomas(p);
    auto pierwszyRok = [&](float bsat) {
      p.bsat0 = bsat;
      Stan s = poczatek(p);
      rok(p, s, 0.02, 0.03, 0.02);
      return s;
    };
    const Stan prawie = pierwszyRok(0.9999f), pelna = pierwszyRok(1.0f);
    for (const Stan& s : {pierwszyRok(0.999f), prawie, pelna}) {
      EXPECT_EQ(s.status, 0);
      EXPECT_LT(3 - std::log10(s.h), 8.0);  // pH
      EXPECT_GT(s.bc, 0.0f);
      EXPECT_LT(s.bc, 10.0f);
    }
    EXPECT_NEAR(std::log10(pelna.h), std::log10(prawie.h), 0.01 * std::fabs(std::log10(prawie.h)));
    EXPECT_NEAR(pelna.bc, prawie.bc, 0.01 * prawie.bc);

    Stan s = poczatek(p);
    s.ebc = 1.01f;
    rok(p, s, 0.02, 0.03, 0.02);
    EXPECT_EQ(s.status, 2);
    EXPECT_EQ(s.h, 0.0f);
  }
}

// Inputs the year cannot be computed from say so in that year's status and
// leave the state as it was; a year without base cations says so too and
// gives no negative concentration.
TEST(VsdModel, StatusNamesTheYearThatCannotBeComputed) {
  struct Przypadek {
    const char* opis;
    void (*zmien)(Parametry&);
    double sDep;
    int32_t status;
  };
  const Przypadek przypadki[] = {
      {"deposition beyond single precision", [](Parametry& p) { p.percol = 1e-30f; }, 3e38, 3},
      {"sodium beyond single precision", [](Parametry& p) { p.na_dep = 3e38f; p.percol = 0.01f; }, 0.05, 3},
      {"sodium no anion can carry, no CO2", [](Parametry& p) { p.pco2 = 0; p.na_dep = 5; }, 0.05, 4},
      {"base cations no anion can carry, no CO2", [](Parametry& p) { p.pco2 = 0; p.ca_we = 3; }, 0.05, 4},
      {"uptake takes all the input", [](Parametry& p) { p.ca_upt = 1; }, 0.05, 1},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    Parametry p;
    p.pco2 = 0.0095f;
    c.zmien(p);
    Stan s = poczatek(p);
    const Stan przed = s;
    rok(p, s, c.sDep, 0.05, 0.04);
    EXPECT_EQ(s.status, c.status);
    if (c.status >= 2) {
      EXPECT_EQ(s.h, przed.h);
      EXPECT_EQ(s.ebc, przed.ebc);
      EXPECT_EQ(s.cn, przed.cn);
      continue;
    }
    for (float x : {s.h, s.so4, s.no3, s.bc, s.na, s.cl, s.al, s.hco3}) EXPECT_GE(x, 0.0f);
    EXPECT_LT(s.bc, float(VSD_BC_MIN));
    EXPECT_EQ(s.ebc, 0.0f);
  }
}

// [H][HCO3] = K1KH pCO2 with K1KH of a soil at 8 degrees C, 10^-1.72265.
TEST(VsdModel, BicarbonateUsesTheConstantOf8Degrees) {
  Parametry p;
  p.pco2 = 0.0095f;
  Stan s = poczatek(p);
  rok(p, s, 0.05, 0.05, 0.04);
  ASSERT_EQ(s.status, 0);
  EXPECT_NEAR(double(s.h) * s.hco3 / p.pco2, std::pow(10.0, -1.72265), 1e-5);
}
