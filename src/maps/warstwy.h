#pragma once
// Layer stacks: what one map kind of a map window shows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "maps/modkolor.h"

namespace tervo {

class TKatalogMap;

struct TParaKolorow {
  int32_t Pen = 0;
  int32_t Brush = 0;
};

struct TRekordObiektu {
  int32_t ID = 0;
  double X = 0;
  double Y = 0;
};

struct TZasieg {
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

// Colour pairs shared by every empty slot; its first pair is (-1, -1).
const std::vector<TParaKolorow>& BrakKolorow();

// The per-object arrays are 0-based: element i-1 belongs to object i.
struct TWarstwa {
  uint8_t NrMapy = 0;
  uint8_t Tryb = 0;  // 0 outlines, 1 filled, 2+ not drawn
  std::vector<TParaKolorow> kolory;  // own colours; empty = BrakKolorow
  std::vector<double> wartosci;
  std::vector<TRekordObiektu> rekordy;
  bool maWartosci = false;
  bool maRekordy = false;
  bool Widoczna = false;
};

class TMapsObj {
public:
  static constexpr int IleWarstw = 15;

  std::array<TWarstwa, IleWarstw + 1> Warstwy{};  // slots 1..15, [0] unused
  uint8_t GlownaWarstwa = 0;
  uint8_t DrugaWarstwa = 0;  // catalogue number of the division layer's map
  TZasieg Zasieg{}, Widok{};
  TModKolorVar Legenda{};
  bool JestMapa = false;
  uint8_t Jednostka = 0;
  bool ZaznaczenieAktywne = false;
  std::string TytulMapy;
  uint8_t BiezacaWarstwa = 1;

  // The catalogue the stack's maps come from (the global one by default).
  explicit TMapsObj(TKatalogMap* katalog = nullptr);

  void Init();
  // Releases the colours, values and records of every slot.
  void Done();
  // Returns the slot, or 0 when the map cannot be had (missing file).
  // A damaged map file throws tervo::Blad (from the catalogue).
  int DodajWarstwe(std::string_view nazwa, bool liczZasieg);
  int ZamienWarstwe(std::string_view nazwa, bool liczZasieg, int staraWarstwa);
  void UsunWarstwe(int slot);
  int ZnajdzWarstwe(std::string_view tekst) const;
  int IleObiektow(int slot) const;
  void PrzydzielWartosci(int slot, bool zRekordami);
  void ZwolnijWartosci(int slot);
  void ResetKolorow(int slot);

  // Slot numbers outside 1..15 (0 = "no layer" from a lookup) read as an
  // empty slot; the operations that change a slot ignore them.
  int NrMapy(int slot) const { return jestSlot(slot) ? Warstwy[slot].NrMapy : 0; }
  int Tryb(int slot) const { return jestSlot(slot) ? Warstwy[slot].Tryb : 0; }
  bool Widoczna(int slot) const { return jestSlot(slot) && Warstwy[slot].Widoczna; }
  void UstawTryb(int slot, int tryb) {
    if (jestSlot(slot)) Warstwy[slot].Tryb = uint8_t(tryb);
  }
  void UstawWidoczna(int slot, bool w) {
    if (jestSlot(slot)) Warstwy[slot].Widoczna = w;
  }
  // Sets the pair of object obiekt (1-based); std::out_of_range outside 1..n.
  void UstawKolor(int slot, int obiekt, int32_t pen, int32_t brush);
  // Own colours or BrakKolorow for an empty slot.
  const std::vector<TParaKolorow>& Kolory(int slot) const;
  std::vector<TParaKolorow>& KoloryDoZmiany(int slot);  // slot must hold a map (else std::out_of_range)
  // nullptr ("none") for slot 0 or a slot without values / records.
  std::vector<double>* Wartosci(int slot);
  const std::vector<double>* Wartosci(int slot) const;
  std::vector<TRekordObiektu>* Rekordy(int slot);
  const std::vector<TRekordObiektu>* Rekordy(int slot) const;

  void ZasiegWarstw();
  TKatalogMap& katalog() const { return *katalog_; }

private:
  static bool jestSlot(int slot) { return slot >= 1 && slot <= IleWarstw; }
  void przeliczBiezaca();
  TKatalogMap* katalog_;
};

// The 33 map kinds of a map window, Mapy[1..33]; [0] is unused.
using TMapyOkna = std::array<TMapsObj, 34>;

}  // namespace tervo
