// The VSD library's argument checks: a plausible soil whose arguments and
// starting state the input overrides, run for a few years. Each year's
// status is 0..4; with 0 or 1 every result is a finite number, no
// concentration is negative and the exchangeable fractions lie in 0..1 and
// sum to 1; with 2, 3 or 4 the state is left as it was and the run ends.
//
// Input: byte 0 gives the years (1..8); then groups of 5 bytes, an argument
// number (taken modulo 43: 0..27 the single inputs in the routine's order
// without excmod, 28 excmod, 29..42 the state) and the 4 bytes of its value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "vsd/vsd_model.h"

namespace {

struct Przebieg {
  // thick, bulkdens, theta, pco2, expAl, kAlox, cec, kAlBC, kHBC, f_de, percol, ca_we, mg_we, k_we,
  // na_we, n_gupt, ca_upt, mg_upt, k_upt, s_dep, n_dep, bc_dep, mg_dep, k_dep, na_dep, cl_dep,
  // nim_acc, cpool
  float we[28] = {0.5f,  1.3f,  0.3f,  0.0095f, 3,     300,    50,     3.1f,   4.47f,  0.1f,
                  0.3f,  0.03f, 0.01f, 0.008f,  0.005f, 0.03f, 0.012f, 0.003f, 0.003f, 0.05f,
                  0.05f, 0.04f, 0.008f, 0.006f, 0.01f, 0.01f, 0.02f,  5000};
  int32_t excmod = 2;
  // cnrat, n_imm, n_le, h, so4, no3, bc, na, cl, al, hco3, ebc, eal, eh
  float stan[14] = {25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0};
  int32_t status = -1;

  void rok() {
    const float* w = we;
    float* s = stan;
    vsd(&status, w[0], w[1], w[2], w[3], w[4], w[5], w[6], excmod, w[7], w[8], w[9], w[10], w[11], w[12], w[13],
        w[14], w[15], w[16], w[17], w[18], w[19], w[20], w[21], w[22], w[23], w[24], w[25], w[26], w[27], &s[0],
        &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11], &s[12], &s[13]);
  }
};

void wymagaj(bool warunek) {
  if (!warunek) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t n) {
  if (n == 0) return 0;
  Przebieg p;
  const int lata = 1 + dane[0] % 8;
  for (size_t i = 1; i + 5 <= n; i += 5) {
    const int arg = dane[i] % 43;
    float v;
    std::memcpy(&v, dane + i + 1, sizeof v);
    if (arg < 28)
      p.we[arg] = v;
    else if (arg == 28)
      std::memcpy(&p.excmod, dane + i + 1, sizeof p.excmod);
    else
      p.stan[arg - 29] = v;
  }
  for (int y = 0; y < lata; ++y) {
    float przed[14];
    std::memcpy(przed, p.stan, sizeof przed);
    p.rok();
    wymagaj(p.status >= VSD_ROK && p.status <= VSD_BEZ_ROWNOWAGI);
    if (p.status >= VSD_ZLE_DANE) {
      wymagaj(std::memcmp(przed, p.stan, sizeof przed) == 0);
      break;
    }
    for (float x : p.stan) wymagaj(std::isfinite(x));
    for (int k = 3; k <= 10; ++k) wymagaj(p.stan[k] >= 0);  // h .. hco3
    const float ebc = p.stan[11], eal = p.stan[12], eh = p.stan[13];
    for (float e : {ebc, eal, eh}) wymagaj(e >= 0 && e <= 1);
    wymagaj(std::fabs(double(ebc) + eal + eh - 1) < 1e-3);
  }
  return 0;
}
