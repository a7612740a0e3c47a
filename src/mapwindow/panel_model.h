#pragma once
// What the four panels of a map window show: the map of each panel, the
// selected panel, the detail modes, the linked pollutant choices and the
// enable state of the window's buttons. The widget reflects this state.
#include <array>
#include <cstdint>

namespace tervo {

class TModelPaneli {
public:
  // --- state ---
  std::array<uint8_t, 5> MapyCwiartek{};  // [1..4] map numbers 0..33
  uint8_t WybranaCwiartka = 0;            // 1..4, 0 before the first selection
  uint8_t TrybSzczegolow = 0;             // 0 overview, 1..6 detail modes
  uint8_t ObszarEmisji = 0;               // 0 Polish, 1 European emissions
  uint8_t KatEmisji = 0, KatDepozycji = 0, KatLadunku = 0, KatPrzekroczenia = 0;
  uint8_t KatStezenia = 0, KatStezeniaAdm = 0;
  uint8_t WidokPrzekroczen = 0;           // 0 direct, 1 interpreted
  bool JednaMapa = false;
  bool PokazSPO = false;
  bool Monitoring = false;                // the window's monitoring-data mode

  // Buttons: SpeedButton4X (down / enabled), SBJednostki, SBShowStatAdm,
  // the map-kind buttons of panels 1..4, the page shown (1..4).
  bool Szczegoly4XWcisniety = false, Szczegoly4XDostepny = false;
  bool JednostkiDostepne = false, WyborJednostkiDostepny = false;
  std::array<bool, 5> PrzyciskRodzaju{false, true, false, true, true};
  uint8_t Strona = 1;
  // The pressed button of each pollutant row, 0..3 (all four rows linked).
  uint8_t WcisnietyPolutant = 0;

  // Group switches (WlaczEmisje ...): whether the group has values.
  bool JestEmisja = false, JestDepozycja = false, JestLadunek = false, JestPrzekroczenie = false;
  bool JestStezenie = false, JestStezenieAdm = false;

  // --- operations ---
  void MapaDlaKatPrzestrz();
  // Selects panel n (frames it); returns whether the selection changed.
  bool WybierzCwiartke(int n);
  int MapaSelectedRealNr();  // selects panel 1 first when none is selected
  void UstawSzczegoly(int m);
  void UstawEmisje(int k);
  void UstawDepozycje(int k);
  void UstawStezenie(int k);
  void UstawStezenieAdm(int k);
  void UstawLadunek(int k);
  void UstawPrzekroczenie(int k);
  void UstawObszarEmisji(int a);
  void UstawWidokPrzekroczen(int v);
  void UstawJednaMape(bool b);
  // SpeedButton4X pressed (true) or released (false).
  void Szczegoly4X(bool wcisniety);
  // The map-kind buttons: overview, panel n selected.
  void RodzajMapy(int n);
  void WlaczPrzyciskWyboru(bool b) { WyborJednostkiDostepny = b && !Monitoring; }

private:
  void ramka(int n);  // frames panel n in a detail mode
  void polutanty(int e, int d, int s, int a);
};

}  // namespace tervo
