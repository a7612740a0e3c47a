// The Very Simple Dynamic soil acidification model (one soil layer, yearly
// steps): charge balance of the soil solution, gibbsite equilibrium for Al,
// CO2 / bicarbonate equilibrium, cation exchange (Gaines-Thomas or Gapon),
// nitrogen immobilisation driven by the C/N ratio, and the yearly mass
// balance of the base cations (Ca+Mg+K), solved implicitly as one
// non-linear equation in [H+] per year.
#include "vsd/vsd_model.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <type_traits>

static_assert(std::is_same_v<decltype(&vsd), TFunkcjaVSD>, "the routine and its pointer type differ");

namespace {

const double KCO2 = std::pow(10.0, VSD_LG_K1KH_8C);  // [H][HCO3] = KCO2 pCO2, (eq/m3)^2/atm
constexpr double CNmin = 15.0;    // below: no immobilisation beyond nim_acc
constexpr double CNmax = 40.0;    // above: all available N immobilised
constexpr double MasaN = 14.0;    // g N per eq
constexpr double LogHMin = -12.0, LogHMax = 4.0;  // search range of log10 [H+] (eq/m3)

struct Gleba {
  double z, theta, pula;  // thickness, water content, exchange capacity rho*z*CEC [eq/m2]
  double q;               // percolation [m/yr]
  double kAlox, expAl, pco2;
  int excmod;
  double kAlBC, kHBC;
};

struct Roztwor {
  double h, al, hco3, bc;
  double ebc, eal, eh;
};

// Exchangeable fractions for given concentrations; sum 1.
void wymiana(const Gleba& g, Roztwor& r) {
  if (r.bc <= 0) {
    r.ebc = 0;
    const double s = g.excmod == 2 ? g.kAlBC * std::cbrt(r.al) + g.kHBC * r.h
                                   : std::sqrt(g.kAlBC) * r.al + std::sqrt(g.kHBC) * r.h;  // any positive split
    r.eal = s > 0 ? (g.excmod == 2 ? g.kAlBC * std::cbrt(r.al) : std::sqrt(g.kAlBC) * r.al) / s : 0;
    r.eh = 1 - r.eal;
    return;
  }
  if (g.excmod == 2) {
    const double sq = std::sqrt(r.bc);
    const double a = g.kAlBC * std::cbrt(r.al) / sq, b = g.kHBC * r.h / sq;
    r.ebc = 1 / (1 + a + b);
    r.eal = a * r.ebc;
    r.eh = b * r.ebc;
    return;
  }
  // Gaines-Thomas: with u = sqrt(EBc), u^2 + a u^3 + b u = 1, increasing and
  // convex in u > 0; Newton from an upper bound of the root converges from above.
  const double a = std::sqrt(g.kAlBC) * r.al / (r.bc * std::sqrt(r.bc));
  const double b = std::sqrt(g.kHBC) * r.h / std::sqrt(r.bc);
  double u = 1.0;
  if (b > 0) u = std::min(u, 1 / b);
  if (a > 0) u = std::min(u, std::cbrt(1 / a));
  for (int i = 0; i < 200; ++i) {
    const double f = u * u + a * u * u * u + b * u - 1;
    const double d = 2 * u + 3 * a * u * u + b;
    const double nowe = u - f / d;
    if (!(nowe > 0)) break;
    if (std::fabs(nowe - u) <= 1e-15 * u) {
      u = nowe;
      break;
    }
    u = nowe;
  }
  r.ebc = u * u;
  r.eal = a * u * u * u;
  r.eh = b * u;
}

// The solution at [H+] = h for the given sum of strong anions minus Na
// (eq/m3): Al from gibbsite, HCO3 from CO2, Bc from the charge balance.
Roztwor roztwor(const Gleba& g, double h, double aniony) {
  Roztwor r;
  r.h = h;
  r.al = g.kAlox * std::pow(h, g.expAl);
  r.hco3 = g.pco2 > 0 ? KCO2 * g.pco2 / h : 0.0;
  r.bc = aniony + r.hco3 - r.h - r.al;
  wymiana(g, r);
  return r;
}

// The [H+] where a function that decreases with [H+] changes sign, by
// bisection in log10 [H+]; a status when the function is not positive at
// the lower end and negative at the upper one.
struct Pierwiastek {
  double h = 0;
  int32_t status = VSD_ROK;
};
template <class F>
Pierwiastek szukajH(F f) {
  double lo = LogHMin, hi = LogHMax;
  const double fLo = f(std::pow(10.0, lo)), fHi = f(std::pow(10.0, hi));
  if (std::isnan(fLo) || std::isnan(fHi)) return {0, VSD_POZA_ZAKRESEM};
  if (!(fLo > 0) || !(fHi < 0)) return {0, VSD_BEZ_ROWNOWAGI};
  for (int i = 0; i < 60; ++i) {
    const double m = 0.5 * (lo + hi);
    (f(std::pow(10.0, m)) > 0 ? lo : hi) = m;
  }
  return {std::pow(10.0, 0.5 * (lo + hi)), VSD_ROK};
}

bool dodatnia(double x) { return std::isfinite(x) && x > 0; }
bool liczba(double x) { return std::isfinite(x); }
// A result the single-precision arguments can hold.
bool miesciSie(double x) { return std::fabs(x) <= double(FLT_MAX); }

}  // namespace

extern "C" void vsd(int32_t* status, float thick, float bulkdens, float theta, float pco2, float expAl, float kAlox,
                    float cec, int32_t excmod, float kAlBC, float kHBC, float f_de, float percol, float ca_we,
                    float mg_we, float k_we, float na_we, float n_gupt, float ca_upt, float mg_upt, float k_upt,
                    float s_dep, float n_dep, float bc_dep, float /*mg_dep*/, float /*k_dep*/, float na_dep,
                    float cl_dep, float nim_acc, float cpool, float* cnrat, float* n_imm, float* n_le, float* h,
                    float* so4, float* no3, float* bc, float* na, float* cl, float* al, float* hco3, float* ebc,
                    float* eal, float* eh) {
  // Ca+Mg+K deposition comes as one sum (bc_dep); its Mg and K shares are
  // not needed by a model that lumps the three base cations.
  const double wejscia[] = {pco2,  expAl,  kAlox,  kAlBC,  kHBC,   f_de,  ca_we, mg_we, k_we,   na_we, n_gupt,
                            ca_upt, mg_upt, k_upt, s_dep, n_dep, bc_dep, na_dep, cl_dep, nim_acc, cpool};
  bool dobre = dodatnia(thick) && dodatnia(bulkdens) && dodatnia(theta) && dodatnia(cec) && dodatnia(percol) &&
               (excmod == 1 || excmod == 2) && std::all_of(std::begin(wejscia), std::end(wejscia), liczba) &&
               kAlox > 0 && kAlBC > 0 && kHBC > 0 && f_de >= 0 && f_de < 1;
  const bool pierwszy = *status == -1;
  if (pierwszy)
    dobre = dobre && liczba(*cnrat) && liczba(*ebc) && *ebc <= 1;
  else
    dobre = dobre && liczba(*bc) && liczba(*ebc) && liczba(*cnrat) && liczba(*n_imm);
  if (!dobre) {
    *status = VSD_ZLE_DANE;
    return;
  }

  Gleba g;
  g.z = thick;
  g.theta = theta;
  g.pula = double(bulkdens) * thick * cec;  // g/cm3 * m * meq/kg = eq/m2
  g.q = percol;
  g.kAlox = kAlox;
  g.expAl = expAl;
  g.pco2 = std::max(0.0f, pco2);
  g.excmod = excmod;
  g.kAlBC = kAlBC;
  g.kHBC = kHBC;

  // Nitrogen: uptake, then immobilisation (acceptable plus the part driven
  // by the C/N ratio), then denitrification of a fixed fraction; the rest
  // leaches as nitrate.
  double cn = pierwszy ? std::max(0.0f, *cnrat) : double(*cnrat);
  double nImm = pierwszy ? 0.0 : double(*n_imm);
  const double nDep = std::max(0.0, double(n_dep));
  const double nU = std::min(nDep, std::max(0.0, double(n_gupt)));
  const double nDost = nDep - nU;
  const double nAcc = std::min(nDost, std::max(0.0, double(nim_acc)));
  double nDodatkowe = 0;
  if (cpool > 0 && cn > 0) {
    const double udzial = std::clamp((cn - CNmin) / (CNmax - CNmin), 0.0, 1.0);
    nDodatkowe = (nDost - nAcc) * udzial;
    const double pulaN = double(cpool) / cn + MasaN * nDodatkowe;  // g N/m2
    cn = double(cpool) / pulaN;
    nImm += nDodatkowe;
  }
  const double nLe = (1 - double(f_de)) * std::max(0.0, nDost - nAcc - nDodatkowe);

  // Strong anions minus sodium, which exchanges with nothing here.
  const double cSO4 = std::max(0.0, double(s_dep)) / g.q;
  const double cNO3 = nLe / g.q;
  const double cCl = std::max(0.0, double(cl_dep)) / g.q;
  const double cNa = std::max(0.0, double(na_dep) + double(na_we)) / g.q;
  const double aniony = cSO4 + cNO3 + cCl - cNa;
  const double stezenia[] = {cSO4, cNO3, cCl, cNa};
  if (!std::all_of(std::begin(stezenia), std::end(stezenia), miesciSie)) {
    *status = VSD_POZA_ZAKRESEM;
    return;
  }

  // The yearly net input of base cations; the uptake takes at most what
  // deposition and weathering bring (as in the critical-load mass balance).
  const double podaz = std::max(0.0, double(bc_dep)) + std::max(0.0, double(ca_we) + double(mg_we) + double(k_we));
  const double netto = podaz - std::min(podaz, std::max(0.0, double(ca_upt) + double(mg_upt) + double(k_upt)));

  Pierwiastek p;
  if (pierwszy && *ebc < 0) {
    // Equilibrium with this year's inputs: the leaching of Bc equals its net input.
    const double bcRown = netto / g.q;
    p = szukajH([&](double hh) { return roztwor(g, hh, aniony).bc - bcRown; });
  } else {
    // Implicit step: pool(t) + Q [Bc](t) = pool(t-1) + net input, the pool
    // being the exchangeable Bc (pula EBc) and the Bc in solution (theta z
    // [Bc]). At a given starting base saturation the solution before the
    // first year is taken as the first year's own, so its term drops out:
    // a start at EBc 1 (where the solution in exchange equilibrium would
    // need [H+] -> 0) is then the limit of starts just below it.
    const double roztworWPuli = pierwszy ? 0.0 : g.theta * g.z;
    const double cel = pierwszy ? g.pula * double(*ebc) + netto
                                : roztworWPuli * std::max(0.0f, *bc) + g.pula * std::clamp(double(*ebc), 0.0, 1.0) + netto;
    if (cel <= 0) {
      // Nothing left to exchange: Bc at zero, H and Al carry the charge.
      p = szukajH([&](double hh) { return roztwor(g, hh, aniony).bc; });
    } else {
      p = szukajH([&](double hh) {
        const Roztwor x = roztwor(g, hh, aniony);
        const double c = std::max(0.0, x.bc);
        return roztworWPuli * c + g.pula * x.ebc + g.q * c - cel;
      });
    }
  }
  if (p.status != VSD_ROK) {
    *status = p.status;
    return;
  }
  Roztwor r = roztwor(g, p.h, aniony);
  if (!(r.bc > 0)) {
    r.bc = 0;
    wymiana(g, r);
  }

  const double wyniki[] = {cn, nImm, nLe, r.h, cSO4, cNO3, r.bc, cNa, cCl, r.al, r.hco3, r.ebc, r.eal, r.eh};
  if (!std::all_of(std::begin(wyniki), std::end(wyniki), miesciSie)) {
    *status = VSD_POZA_ZAKRESEM;
    return;
  }
  float* cele[] = {cnrat, n_imm, n_le, h, so4, no3, bc, na, cl, al, hco3, ebc, eal, eh};
  for (std::size_t i = 0; i < std::size(cele); ++i) *cele[i] = float(wyniki[i]);
  *status = r.bc < VSD_BC_MIN ? VSD_BEZ_KATIONOW : VSD_ROK;
}
