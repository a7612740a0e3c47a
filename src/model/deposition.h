#pragma once
// Emission totals per emitter, and deposition and air concentration on the
// EMEP 50 km grid from the source-receptor transfer coefficients.
#include <span>
#include <string>

#include "maps/warstwy.h"
#include "model/stan_okna.h"

namespace tervo {

// Mass fractions S in SO2, N in NO2, N in NH3.
inline constexpr double UdzialS = 0.5;
inline constexpr double UdzialNOx = 0.30434782608695654;
inline constexpr double UdzialNH3 = 0.8235294117647058;
inline constexpr int ObiektPolskiEU = 40;  // Poland on the EUROPE map
inline constexpr int EmitorPolskaEU = 4;   // Poland as one European source

// A transfer-coefficient block [270 receptors][22 emitters][3 substances],
// receptor-major, 17820 values.
class TMacierzWsp {
public:
  explicit TMacierzWsp(std::span<const double> blok = {}) : b_(blok) {}
  double operator()(int receptor, int emitor, int substancja) const {
    return b_[size_t((receptor - 1) * 66 + (emitor - 1) * 3 + (substancja - 1))];
  }
  bool pelna() const { return b_.size() >= size_t(LiczbaReceptorow) * 66; }

private:
  std::span<const double> b_;
};

// The message for a EUROPE object 40 whose emitter number `emitor` is not 4.
std::string BladEmitoraPolski(int emitor);

// The first layer of kind k whose map name contains "EMEP_" (0 when none).
int WarstwaEmep(const TMapsObj& mapa);
// "DATA\EMEP_150" when the critical-load grid names EMEP_150, else "DATA\EMEP_50".
std::string MapaDep(const std::string& siatkaCL);

// Sums the Polish emission maps (kinds 1..3 on "DATA\EMEP_50", as S and N
// mass) per emitter; object 40 of the EUROPE map then gets Poland's total as
// the sum of the Polish cells (as SO2, NOx, NH3), and the European maps
// (kinds 21..23 on "DATA\EUROPE") are summed per emitter, so EmisjaEU of
// emitter 4 is the current Polish total. An emitter number outside 0..10,
// object 40 without emitter number 4, a missing layer or a EUROPE map with
// fewer than 40 objects throws Blad before anything is changed.
void PodstawienieEmisji(TMapyOkna& mapy, TEmisjaEmitorow& emisjaEU, TEmisjaEmitorow& emisjaPL);

struct WejscieDep {
  const TEmisjaEmitorow& emisjaEU;
  const TEmisjaEmitorow& emisjaPL;
  TMacierzWsp macierzDep;
  TMacierzWsp macierzSte;
  int zakresDepozycji = 1;  // 1 EU+PL, 0 national only
};

// Deposition of substance s (1 S from SO2, 2 N from NOx, 3 N from NH3) into
// kind k (5, 6, 7) on the EMEP_ layer of kind 5: European emitters (with
// zakresDepozycji 1, Poland left out) and Polish emitters; positive
// contributions are added to wklady. A receptor with a no-data coefficient
// of any emitter taking part is NoDataValue and adds nothing to wklady.
// Objects after the 270th get 0.
void RecalcDep(TMapyOkna& mapy, int k, int s, const WejscieDep& we, TWkladyDep& wklady);
// Concentration of substance s into kind k (26..28 on kind 26's EMEP_ layer,
// 30..32 on kind 30's) from the concentration coefficients of the same
// emitters, Polish ones included (so "Depozycja Krajowa" shows the domestic
// concentrations); no-data receptors as in RecalcDep.
void RecalcSte(TMapyOkna& mapy, int k, int s, const WejscieDep& we);
// Kind 8 := kind 6 + kind 7 on the "DATA\EMEP_50" layers (no data where 6 has none).
void SumaAzotu(TMapyOkna& mapy);

// The calculation of ChangeDep: WkladyDep := 0, emission totals, deposition
// of kinds 5..7, concentrations 30..32 and 26..28, kind 8, and Jednostka 0 of
// kinds 5..8. Every layer and emitter number is checked first, so a Blad
// leaves the maps and totals as they were.
void ObliczDepozycje(TMapyOkna& mapy, TEmisjaEmitorow& emisjaEU, TEmisjaEmitorow& emisjaPL, TMacierzWsp macierzDep,
                     TMacierzWsp macierzSte, int zakresDepozycji, TWkladyDep& wklady);

class DbfTable;

// PrzeliczVal: writes emissions edited in a working table back into kinds
// `rodzaje` on their layers `warstwy`: a record with ID i sets object i of
// every kind from field `pola[n]`; the record with ID 0 holds the rest,
// shared evenly by the objects with Rekordy ID 0 of the first kind (tryb 2:
// only those whose first-kind value has data; tryb 3: all of them); without
// a record of ID 0 those objects keep their values. Every
// record is checked first (an ID outside the map, a missing field); a rest
// other than 0 with no object to take it is refused too, so nothing is lost.
// A fault throws Blad naming the table and record; nothing changes then.
void PrzeliczVal(TMapyOkna& mapy, std::span<const int> rodzaje, std::span<const int> warstwy,
                 std::span<const std::string> pola, int tryb, const DbfTable& tabela);

}  // namespace tervo
