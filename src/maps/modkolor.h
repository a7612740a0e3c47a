#pragma once
// The legend record of a map: up to 250 ascending ranges, each an upper bound,
// a label, a colour and an object count.
#include <array>
#include <cstdint>
#include <string>

namespace tervo {

struct TModKolorSubVar {
  double Wartosc = 0;
  std::string Opis;
  int32_t Kolor = 0;
  int32_t Licznik = 0;
};

struct TModKolorVar {
  static constexpr int MaksZakresow = 250;
  int32_t Ilosc = 0;
  std::array<TModKolorSubVar, MaksZakresow + 1> Zakresy{};  // [0] holds the out-of-range colour
  std::string Tytul1, Tytul2, JednostkaLegendy;
  uint8_t Rodzaj = 0;
  // Deposition legends: the unit of the bounds, 0 mg/m2/rok, 1 mol/ha/rok
  // (always the unit of the map's values; a legend file holds mg bounds).
  uint8_t JednostkaGranic = 0;
  // The objects of the last colouring that fell into no range: those without
  // data (NoDataValue, any value at or below the first lower bound -999999,
  // NaN) and those with data outside every range. Not stored in legend files.
  int32_t LicznikBrakuDanych = 0;
  int32_t LicznikPozaZakresem = 0;
};

}  // namespace tervo
