#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <thread>

#include "platform/dbf_table_impl.h"

// Whole numeric columns in one pass over the records, for the large tables
// read at start-up and by the critical-load calculation.

namespace tervo {

namespace {

// "  -123.45  " in place: blanks around a plain number of parsePlainDecimal
// (with asInteger one without a point); false for anything else.
bool liczbaWMiejscu(const char* p, const char* e, bool calkowita, double& v) {
  while (p != e && pusty(*p)) ++p;
  while (e != p && pusty(e[-1])) --e;
  if (p == e) {
    v = 0;
    return true;
  }
  if (calkowita && std::memchr(p, '.', std::size_t(e - p))) return false;
  if (!parsePlainDecimal(std::string_view(p, std::size_t(e - p)), v)) return false;
  if (calkowita && v == 0) v = 0;  // "-0" as readInt reads it
  return true;
}

uint64_t slowo(const char* p) {
  uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

constexpr uint64_t Spacje = 0x2020202020202020ull, Zera = 0x3030303030303030ull;

// The bytes of x that are not digits, as non-zero bytes (a byte of 0xFA or
// more may also mark the next digit as none: the caller then takes the
// general path).
uint64_t nieCyfry(uint64_t x) {
  constexpr uint64_t Gorne = 0xF0F0F0F0F0F0F0F0ull;
  return ((x & Gorne) ^ Zera) | (((x + 0x0606060606060606ull) & Gorne) ^ Zera);
}

// Eight digits, the most significant first in memory, as a number.
uint32_t osiemCyfr(uint64_t x) {
  x -= Zera;
  x = (x * 10) + (x >> 8);
  return uint32_t((((x & 0x000000FF000000FFull) * 0x000F424000000064ull) +
                   (((x >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >> 32);
}

// The form dBase writers give a number field with `dziesietne` decimals (at
// most 8): right-aligned, blanks, an optional '-', 1 to 8 digits, then the
// point and exactly that many digits, at most 15 digits in all. Read eight
// bytes at a time without a branch on the digits; the value is the one
// parsePlainDecimal gives (the digits as one integer over a power of ten).
// Bytes up to 8 before the field and 16 after its start are read, so the
// caller keeps them inside the file's bytes. False for any other form.
bool liczbaStala(const char* p, const char* e, int dziesietne, double& v) {
  static constexpr double potegi[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  const char* koniec = e;  // end of the integer digits
  uint64_t ulamek = 0;
  if (dziesietne > 0) {
    koniec = e - dziesietne - 1;
    if (koniec <= p || *koniec != '.') return false;
    const uint64_t x = slowo(e - 8);
    const uint64_t nasze = ~0ull << (8 * (8 - dziesietne));  // the last `dziesietne` bytes
    if (nieCyfry(x) & nasze) return false;
    ulamek = osiemCyfr((x & nasze) | (Zera & ~nasze));
  }
  const uint64_t x = slowo(koniec - 8);
  const uint64_t nc = nieCyfry(x);
  const int k = nc == 0 ? 8 : __builtin_clzll(nc) / 8;  // digits ending at koniec
  if (k == 0 || k > koniec - p || k + dziesietne > 15) return false;
  const char* start = koniec - k;
  if (nc == 0 && start > p && unsigned(start[-1] - '0') <= 9) return false;  // more than 8 digits
  const bool minus = start > p && start[-1] == '-';
  // Everything before the number is blank.
  const std::size_t puste = std::size_t(start - p) - (minus ? 1 : 0);
  if (puste > 16) return false;
  for (std::size_t o = 0; o < puste; o += 8) {
    const std::size_t ile = std::min<std::size_t>(8, puste - o);
    const uint64_t maska = ile == 8 ? ~0ull : (1ull << (8 * ile)) - 1;
    if ((slowo(p + o) ^ Spacje) & maska) return false;
  }
  const uint64_t nasze = ~0ull << (8 * (8 - k));
  const uint64_t m = uint64_t(osiemCyfr((x & nasze) | (Zera & ~nasze))) * uint64_t(potegi[dziesietne]) + ulamek;
  const double w = double(m) / potegi[dziesietne];
  v = minus ? -w : w;
  return true;
}

}  // namespace

void DbfTable::readNumberColumn(int field, double* out, bool asInteger) const {
  readNumberColumns({{field, out, asInteger}});
}

void DbfTable::readNumberColumns(const std::vector<NumberColumn>& columns) const {
  const int n = recordCount();
  if (n == 0 || columns.empty()) return;
  // Where each column lies in a record (the fields exist and are numeric).
  struct Kolumna {
    std::size_t przesuniecie, szerokosc;
    int dziesietne;  // the header's decimals for the fixed form, -1 none
    NumberColumn c;
  };
  const std::size_t dl = static_cast<std::size_t>(d->dlugoscRekordu);
  // The fixed form reads 8 bytes before a field and 16 from its start: a
  // field that near either end of the table's bytes takes the general path.
  const char* poczatekDanych = d->bufor.data() + 8;
  const char* koniecDanych = d->rekordy() + static_cast<std::size_t>(n) * dl;
  std::vector<Kolumna> k;
  for (const NumberColumn& c : columns) {
    d->tekstLiczby(1, c.field);
    const std::size_t f = static_cast<std::size_t>(c.field);
    const int dz = d->pola[f].decimals;
    const bool stala = dz >= 0 && dz <= 8 && !(c.asInteger && dz > 0) && d->pola[f].width >= dz + 2;
    k.push_back({static_cast<std::size_t>(d->przesuniecia[f]), static_cast<std::size_t>(d->pola[f].width),
                 stala ? dz : -1, c});
  }
  // Records od..doo (0-based), each with all its columns, so every byte of a
  // record is read once; a field that is not a plain number takes the field
  // reads, whose values and messages are theirs.
  const auto czytaj = [&](int od, int doo) {
    const char* rekord = d->rekordy() + static_cast<std::size_t>(od) * dl;
    for (int r = od; r < doo; ++r, rekord += dl)
      for (const Kolumna& x : k) {
        const char* p = rekord + x.przesuniecie;
        double& v = x.c.out[r];
        if (x.dziesietne >= 0 && p >= poczatekDanych && p + 16 <= koniecDanych &&
            liczbaStala(p, p + x.szerokosc, x.dziesietne, v)) {
          if (x.c.asInteger && v == 0) v = 0;  // "-0" as readInt reads it
          continue;
        }
        if (!liczbaWMiejscu(p, p + x.szerokosc, x.c.asInteger, v))
          x.c.out[r] = x.c.asInteger ? double(readInt(r + 1, x.c.field)) : readDouble(r + 1, x.c.field);
      }
  };
  // A large table in ranges of records, one per core this process may use
  // (a small one is read faster than threads start).
  constexpr long long MaloWartosci = 200000;
  const long long wartosci = static_cast<long long>(n) * static_cast<long long>(k.size());
  cpu_set_t dozwolone;
  const int rdzenie = sched_getaffinity(0, sizeof dozwolone, &dozwolone) == 0 ? CPU_COUNT(&dozwolone) : 1;
  const int watki = wartosci < MaloWartosci ? 1 : std::max(1, std::min<int>(rdzenie, int(wartosci / (MaloWartosci / 2))));
  if (watki == 1) {
    czytaj(0, n);
    return;
  }
  std::vector<std::exception_ptr> bledy(static_cast<std::size_t>(watki));
  {
    std::vector<std::jthread> w;
    for (int t = 0; t < watki; ++t)
      w.emplace_back([&, t] {
        try {
          czytaj(int(static_cast<long long>(n) * t / watki), int(static_cast<long long>(n) * (t + 1) / watki));
        } catch (...) {
          bledy[static_cast<std::size_t>(t)] = std::current_exception();
        }
      });
  }
  for (const auto& b : bledy)
    if (b) std::rethrow_exception(b);
}

}  // namespace tervo
