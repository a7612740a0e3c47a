#include "model/pasma.h"

#include <algorithm>
#include <cstring>

namespace tervo::pasma {

namespace {

struct TFunkcje {
  void (*przekroczeniaWariantow)(const TKomorki&, const double*, const double*, double*);
  void (*sumaKolumn)(double*, const double*, const double*, size_t, size_t);
  void (*sumaWkladow)(const double*, size_t, const double*, size_t, double*);
  void (*przekroczeniaKomorek)(const TKomorkiEX&);
  void (*zakresy)(const double*, size_t, const double*, int, const uint64_t*, void*, int64_t*);
  bool (*skonczone)(const double*, size_t);
};

}  // namespace

namespace podstawowa {
#include "model/pasma_jadro.inc"
}

// The wider versions with GCC on x86-64 (clang builds, the fuzz targets,
// keep the baseline).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TERVO_PASMA_WIELE 1
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
#include "model/pasma_jadro.inc"
}
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx512f")
namespace avx512 {
#include "model/pasma_jadro.inc"
}
#pragma GCC pop_options
#endif

namespace {

const TFunkcje* funkcje(Wersja w) {
  switch (w) {
    case Wersja::Podstawowa:
      return &podstawowa::Funkcje;
#ifdef TERVO_PASMA_WIELE
    case Wersja::AVX2:
      return __builtin_cpu_supports("avx2") ? &avx2::Funkcje : nullptr;
    case Wersja::AVX512:
      return __builtin_cpu_supports("avx512f") ? &avx512::Funkcje : nullptr;
#else
    default:
      return nullptr;
#endif
  }
  return nullptr;
}

struct TWybor {
  Wersja wersja = Wersja::Podstawowa;
  const TFunkcje* f = nullptr;
};

// Chosen at the first call (not by a static initializer, which another
// file's initializer could come before).
TWybor& wybor() {
  static TWybor w = [] {
#ifdef TERVO_PASMA_WIELE
    __builtin_cpu_init();
#endif
    for (Wersja x : {Wersja::AVX512, Wersja::AVX2})
      if (const TFunkcje* f = funkcje(x)) return TWybor{x, f};
    return TWybor{Wersja::Podstawowa, funkcje(Wersja::Podstawowa)};
  }();
  return w;
}

const TFunkcje& f() { return *wybor().f; }

}  // namespace

bool Dostepna(Wersja w) {
  wybor();
  return funkcje(w) != nullptr;
}
Wersja Uzywana() { return wybor().wersja; }
bool UzywajWersji(Wersja w) {
  if (!Dostepna(w)) return false;
  wybor() = TWybor{w, funkcje(w)};
  return true;
}

void PrzekroczeniaWariantow(const TKomorki& k, const double* Smol, const double* Nmol, double* wynik) {
  f().przekroczeniaWariantow(k, Smol, Nmol, wynik);
}
void SumaKolumn(double* d, const double* e, const double* w, size_t emitory, size_t receptory) {
  f().sumaKolumn(d, e, w, emitory, receptory);
}
void SumaWkladow(const double* w, size_t receptory, const double* e, size_t sloty, double* tot) {
  f().sumaWkladow(w, receptory, e, sloty, tot);
}
void PrzekroczeniaKomorek(const TKomorkiEX& k) { f().przekroczeniaKomorek(k); }
void Zakresy(const double* v, size_t n, const double* gorne, int ile, const uint64_t* tabela, void* kolory,
             int64_t* liczniki) {
  f().zakresy(v, n, gorne, ile, tabela, kolory, liczniki);
}
bool Skonczone(const double* v, size_t n) { return f().skonczone(v, n); }

}  // namespace tervo::pasma
