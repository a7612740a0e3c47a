#pragma once
// Emission variants of one opened scenario: each variant multiplies the
// emissions of some targets (European or Polish emitters, voivodeships,
// municipalities, everything) by factors, and only the totals are computed:
// deposition of S and N over the receptors, the domestic share of the S
// deposition, the cells exceeding the critical loads and the sums of the
// exceedances. No map is touched; the base data are read-only, so variants
// run on many threads at once.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/critical_loads.h"
#include "model/deposition.h"
#include "model/reference_data.h"
#include "model/stan_okna.h"

namespace tervo {

enum class CelWariantu { EU, PL, Woj, Gmina, Wszystko };

// One row of a variant: the factors for SO2, NOx, NH3 of one target. `wiersz`
// is the row's line in the variants file, for messages.
struct TZmianaWariantu {
  int wiersz = 0;
  CelWariantu cel = CelWariantu::Wszystko;
  int id = 0;  // emitter 0..10, voivodeship ID or ID_GMINY
  std::array<double, 3> czynniki{1, 1, 1};
};

struct TWariant {
  std::string nazwa;
  std::vector<TZmianaWariantu> zmiany;
};

// What the rows of a variant may name in one scenario, and the factors they
// give: per European emitter, per Polish emitter (a grid scenario) and per
// municipality (a municipality scenario, element m = municipality m). The
// factors of overlapping rows multiply, in row order.
class TCeleWariantow {
public:
  TCeleWariantow() = default;
  // emitorKomorki: the Polish emitter of each 50 km object (kind 1's
  // records); wojewodztwa: the voivodeship IDs a WOJ target may name.
  TCeleWariantow(bool gminny, const TTabOfEmisGmin& gminy, const TTabOfEmitor& tabOfEmitor,
                 std::span<const int32_t> emitorKomorki, std::vector<int32_t> wojewodztwa);

  // A row whose target does not exist (EU 4 or an emitter outside 0..10, a
  // voivodeship or municipality the scenario does not have, a municipality
  // target in a grid scenario) throws Blad naming `plik` and the row.
  void Sprawdz(const TWariant& w, const std::string& plik) const;

  using Czynniki = std::array<std::array<double, 3>, 11>;  // [emitter][substance]
  void CzynnikiEmitorow(const TWariant& w, Czynniki& eu, Czynniki& pl) const;
  void CzynnikiGmin(const TWariant& w, std::vector<std::array<double, 3>>& f) const;

private:
  bool gminny_ = false;
  size_t ileGmin_ = 0;
  std::vector<int32_t> wojewodztwa_;
  // The municipalities a target names: by voivodeship ID, by ID_GMINY, by
  // Polish emitter (that of the cell; the rest of Poland that of object 5).
  std::unordered_map<int32_t, std::vector<int32_t>> gminyWoj_, gminyId_;
  std::array<std::vector<int32_t>, 11> gminyEmitora_;
};

struct TWynikWariantu {
  double depS = 0, depN = 0;  // kt/yr over the receptors, as the deposition statistics sum it
  double udzialKrajowyS = 0;  // Polish emitters' part of depS, 0..1 (0 when depS is 0)
  int przekroczoneZakwaszenie = 0, przekroczonaEutrofizacja = 0;
  double sumaEXAC = 0, sumaEXnut = 0;
};

// What the variants start from: the opened scenario's emissions and the
// window's settings, copied, so the window may go on afterwards.
struct TBazaWariantow {
  bool gminny = false;
  // Polish cells (objects of the "DATA\EMEP_50" layer of kinds 1..3): the
  // emissions of a grid scenario and every cell's emitter number.
  std::array<std::vector<double>, 3> emisjaKomorek;
  std::vector<int32_t> emitorKomorki;
  // A municipality scenario: the municipalities (marks included) and their cells.
  TTabOfEmisGmin gminy;
  TTabOfEmitor tabOfEmitor;
  // European objects: emissions (SO2, NOx, NH3) and emitter numbers.
  std::array<std::vector<double>, 3> emisjaEU;
  std::vector<int32_t> emitorEU;
  // Voivodeship IDs a WOJ target may name.
  std::vector<int32_t> wojewodztwa;

  std::vector<double> macierzDep;  // 17820 transfer coefficients
  int zakresDepozycji = 1;
  int receptoryStatystyki = LiczbaReceptorow;  // objects of the deposition layer the statistics sum
  size_t obiektyDepozycji = LiczbaReceptorow;  // objects of the EMEP_50 deposition layer

  // Critical loads and the grid of the exceedances.
  bool siatka50 = false;
  int obiektyCL = 0;  // objects of the critical-load layer of kind 9
  const TTabOfCL* tabOfCL = nullptr;
  TabID50 tabOfID50;
};

// Factors above this bound are refused by the variants file's reader: the
// figures would leave every meaningful range and the arithmetic soon after.
inline constexpr double MaksCzynnikWariantu = 1e6;

class TObliczeniaWariantow {
public:
  // Every cell link was checked by the window's own exceedances; a base
  // whose tables do not fit together throws Blad.
  explicit TObliczeniaWariantow(const TBazaWariantow& baza);

  // TCeleWariantow::Sprawdz of the base's scenario.
  void Sprawdz(const TWariant& w, const std::string& plik) const { cele_.Sprawdz(w, plik); }

  // Scratch of one thread, allocated once.
  struct Bufor {
    std::vector<std::array<double, 3>> czynnikiGmin;
    std::array<std::vector<double>, 3> komorki;
    std::vector<double> dep;         // [substance][receptor], receptors padded
    std::vector<double> Smol, Nmol;  // deposition in mol/ha/rok, [50 km cell][variant of the block]
  };
  // One variant. A figure that is not a finite number (factors too large for
  // the arithmetic) throws Blad naming `plik` and the variant's first row.
  TWynikWariantu Licz(const TWariant& w, Bufor& b, const std::string& plik = {}) const;

  // All variants on `watki` threads (at least 1), results in input order,
  // the same whatever the number of threads. Variants are computed in blocks
  // that share one pass over the cells; a variant with a figure that is not
  // finite throws Blad as Licz does (the first such variant in input order).
  std::vector<TWynikWariantu> LiczWszystkie(const std::vector<TWariant>& warianty, int watki,
                                            const std::string& plik = {}) const;

private:
  TBazaWariantow b_;
  TCeleWariantow cele_;
  std::vector<uint8_t> brak_;  // [receptor][substance]: no-data coefficient of an emitter taking part

  // The emitters taking part in the deposition, in the order it adds them:
  // European 0..10 without Poland (when the European part is on), Polish 0..10.
  struct Emitor {
    int czesc, e;
  };
  std::vector<Emitor> emitory_;
  std::vector<double> wspDep_;  // [substance][emitter taking part][receptor], receptors padded
  // The contributions lane by lane: [receptor][substance][slot], slot 0..10
  // European, 11..21 Polish, 22..23 empty; no-data receptors and emitters
  // not taking part hold 0.
  std::vector<double> wspWkladow_;
  // The cells with critical loads in the order the exceedances visit them,
  // without those under a deposition without data.
  struct Komorki {
    std::vector<double> S1, N0, N1, CLnut;
    std::vector<int32_t> g;  // 0-based 50 km cell
  } komorki_;

  struct Emisje {
    TEmisjaEmitorow eu{}, pl{};
  };
  void emisje(const TWariant& w, Bufor& b, Emisje& e) const;
  // The deposition of one variant: the totals into r, the deposition of the
  // cells into lane `pas` of the block. False when a figure is not finite.
  bool depozycja(const Emisje& e, Bufor& b, int pas, TWynikWariantu& r) const;
  // A block of at most pasma::Szerokosc variants into wyniki (one result
  // each); the position in the block of the first variant whose figures are
  // not finite, or -1.
  int blok(std::span<const TWariant> warianty, Bufor& b, TWynikWariantu* wyniki) const;
};

}  // namespace tervo
