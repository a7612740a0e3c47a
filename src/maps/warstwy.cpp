#include "maps/warstwy.h"

#include <cmath>
#include <stdexcept>

#include "maps/katalog.h"
#include "maps/wielkie_litery.h"

namespace tervo {

namespace {

bool slotPoprawny(int slot) { return slot >= 1 && slot <= TMapsObj::IleWarstw; }

}  // namespace

const std::vector<TParaKolorow>& BrakKolorow() {
  static const std::vector<TParaKolorow> brak{TParaKolorow{-1, -1}};
  return brak;
}

TMapsObj::TMapsObj(TKatalogMap* katalog) : katalog_(katalog ? katalog : &KatalogMap()) {}

void TMapsObj::Init() {
  for (auto& w : Warstwy) w = TWarstwa{};
  BiezacaWarstwa = 1;
  GlownaWarstwa = 0;
  JestMapa = false;
  ZaznaczenieAktywne = false;
}

void TMapsObj::Done() {
  for (auto& w : Warstwy) {
    w.kolory = {};
    w.wartosci = {};
    w.rekordy = {};
    w.maWartosci = w.maRekordy = false;
  }
}

int TMapsObj::DodajWarstwe(std::string_view nazwa, bool liczZasieg) {
  const int m = katalog_->WczytajMape(nazwa);
  if (m == 0) return 0;
  const int s = BiezacaWarstwa;
  TWarstwa& w = Warstwy[s];
  // A taken slot is replaced only when all 15 are in use; values and records
  // of the old map would not fit the new one, so they go with it.
  if (w.NrMapy != 0) ZwolnijWartosci(s);
  w.NrMapy = uint8_t(m);
  w.kolory.assign(std::size_t((*katalog_)[m].liczbaObiektow()), TParaKolorow{});
  w.Widoczna = true;
  ResetKolorow(s);
  if (liczZasieg) ZasiegWarstw();
  przeliczBiezaca();
  return s;
}

int TMapsObj::ZamienWarstwe(std::string_view nazwa, bool liczZasieg, int staraWarstwa) {
  if (staraWarstwa != 0) UsunWarstwe(staraWarstwa);
  return DodajWarstwe(nazwa, liczZasieg);
}

void TMapsObj::UsunWarstwe(int slot) {
  if (!slotPoprawny(slot)) return;
  TWarstwa& w = Warstwy[slot];
  w.NrMapy = 0;
  w.Tryb = 0;
  w.kolory = {};
  ZwolnijWartosci(slot);
  w.Widoczna = false;
  przeliczBiezaca();
}

int TMapsObj::ZnajdzWarstwe(std::string_view tekst) const {
  const std::string szukany = WielkieLitery(tekst);
  for (int s = 1; s <= IleWarstw; ++s) {
    const int nr = Warstwy[s].NrMapy;
    if (nr == 0 || nr > TKatalogMap::Rozmiar) continue;
    const TMapa& m = (*katalog_)[nr];
    if (m.Zajety && WielkieLitery(m.Nazwa).find(szukany) != std::string::npos) return s;
  }
  return 0;
}

int TMapsObj::IleObiektow(int slot) const {
  if (!slotPoprawny(slot) || Warstwy[slot].NrMapy == 0) return 0;
  return (*katalog_)[Warstwy[slot].NrMapy].liczbaObiektow();
}

void TMapsObj::PrzydzielWartosci(int slot, bool zRekordami) {
  if (!slotPoprawny(slot)) return;
  TWarstwa& w = Warstwy[slot];
  const std::size_t n = std::size_t(IleObiektow(slot));
  w.wartosci.assign(n, 0.0);
  w.maWartosci = true;
  if (zRekordami) {
    w.rekordy.assign(n, TRekordObiektu{});
    w.maRekordy = true;
  }
}

void TMapsObj::ZwolnijWartosci(int slot) {
  if (!slotPoprawny(slot)) return;
  TWarstwa& w = Warstwy[slot];
  w.wartosci = {};
  w.rekordy = {};
  w.maWartosci = w.maRekordy = false;
}

void TMapsObj::ResetKolorow(int slot) {
  if (!slotPoprawny(slot) || Warstwy[slot].NrMapy == 0) return;
  for (auto& k : Warstwy[slot].kolory) k = TParaKolorow{0, 0xFFFFFF};
}

void TMapsObj::UstawKolor(int slot, int obiekt, int32_t pen, int32_t brush) {
  if (!slotPoprawny(slot) || Warstwy[slot].NrMapy == 0) return;
  auto& kolory = Warstwy[slot].kolory;
  if (obiekt < 1 || std::size_t(obiekt) > kolory.size())
    throw std::out_of_range("UstawKolor: obiekt " + std::to_string(obiekt) + " poza zakresem 1.." +
                            std::to_string(kolory.size()));
  kolory[std::size_t(obiekt) - 1] = TParaKolorow{pen, brush};
}

const std::vector<TParaKolorow>& TMapsObj::Kolory(int slot) const {
  if (!slotPoprawny(slot) || Warstwy[slot].NrMapy == 0 || Warstwy[slot].kolory.empty()) return BrakKolorow();
  return Warstwy[slot].kolory;
}

std::vector<TParaKolorow>& TMapsObj::KoloryDoZmiany(int slot) {
  if (!slotPoprawny(slot) || Warstwy[slot].NrMapy == 0)
    throw std::out_of_range("KoloryDoZmiany: warstwa " + std::to_string(slot) + " nie zawiera mapy");
  return Warstwy[slot].kolory;
}

std::vector<double>* TMapsObj::Wartosci(int slot) {
  return slotPoprawny(slot) && Warstwy[slot].maWartosci ? &Warstwy[slot].wartosci : nullptr;
}
const std::vector<double>* TMapsObj::Wartosci(int slot) const {
  return slotPoprawny(slot) && Warstwy[slot].maWartosci ? &Warstwy[slot].wartosci : nullptr;
}
std::vector<TRekordObiektu>* TMapsObj::Rekordy(int slot) {
  return slotPoprawny(slot) && Warstwy[slot].maRekordy ? &Warstwy[slot].rekordy : nullptr;
}
const std::vector<TRekordObiektu>* TMapsObj::Rekordy(int slot) const {
  return slotPoprawny(slot) && Warstwy[slot].maRekordy ? &Warstwy[slot].rekordy : nullptr;
}

void TMapsObj::ZasiegWarstw() {
  Zasieg = TZasieg{9999999.0, 9999999.0, -9999999.0, -9999999.0};
  for (int s = 1; s <= IleWarstw; ++s) {
    const TWarstwa& w = Warstwy[s];
    // An empty slot has no map and so no extent, even when marked visible.
    if (!w.Widoczna || w.NrMapy == 0) continue;
    const TMapa& m = (*katalog_)[w.NrMapy];
    if (m.XMin < Zasieg.XMin) Zasieg.XMin = m.XMin;
    if (m.YMin < Zasieg.YMin) Zasieg.YMin = m.YMin;
    if (m.XMax > Zasieg.XMax) Zasieg.XMax = m.XMax;
    if (m.YMax > Zasieg.YMax) Zasieg.YMax = m.YMax;
  }
}

void TMapsObj::przeliczBiezaca() {
  for (int s = 1; s <= IleWarstw; ++s)
    if (Warstwy[s].NrMapy == 0) {
      BiezacaWarstwa = uint8_t(s);
      return;
    }
  BiezacaWarstwa = 1;
}

}  // namespace tervo
