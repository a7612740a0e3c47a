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
  // Per municipality: ID_GMINY, ID_WOJEW and its Polish emitter (that of its
  // cell; the rest of Poland that of object 5; -1 none).
  std::vector<int32_t> idGminy_, idWojewodztwa_, emitorGminy_;
  std::vector<int32_t> wojewodztwa_;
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
    std::array<std::vector<double>, 3> dep;
  };
  TWynikWariantu Licz(const TWariant& w, Bufor& b) const;

  // All variants on `watki` threads (at least 1), results in input order.
  std::vector<TWynikWariantu> LiczWszystkie(const std::vector<TWariant>& warianty, int watki) const;

private:
  struct KomorkaEX {
    int32_t g;  // 0-based 50 km cell
    int32_t S1, N0, N1, CLnut;
  };
  TBazaWariantow b_;
  TCeleWariantow cele_;
  std::vector<KomorkaEX> komorkiEX_;  // the cells in the order the exceedances visit them
  std::vector<uint8_t> brak_;         // [receptor][substance]: no-data coefficient of an emitter taking part
  void emisje(const TWariant& w, Bufor& b, TEmisjaEmitorow& eu, TEmisjaEmitorow& pl) const;
};

}  // namespace tervo
