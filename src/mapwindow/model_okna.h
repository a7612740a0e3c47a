#pragma once
// The model of a map window's widget: which map each of the four panels
// shows, which panel is selected, the detail mode, the linked pollutant
// choices and the pressed / enabled / visible state of every control of the
// window's left column, named as the controls are. The window (TQuadro) runs its handlers through this model and then
// shows what it holds; nothing here paints or computes model values.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tervo {

struct TStanKontrolki {
  bool Wcisniety = false;
  bool Aktywny = true;
  bool Widoczny = true;
};

struct TProstokat {
  int x = 0, y = 0, szer = 0, wys = 0;
  bool widoczny = true;
  friend bool operator==(const TProstokat&, const TProstokat&) = default;
};

// Captions of the four group boxes and where the monitoring note shows.
struct TTytulyCwiartek {
  std::array<std::string, 5> Tytuly;  // [1..4]
  int PanelInfoMon = 0;               // panel holding PanelInfoMon; 0 hidden
};

class TModelOkna {
public:
  TModelOkna();

  // --- state ------------------------------------------------------------------
  std::array<uint8_t, 5> MapyCwiartek{};  // [1..4], map numbers 0..33
  int WybranaCwiartka = 0;                // 0 until the first selection
  int TrybSzczegolow = 0;                 // 0 overview, 1 emission ... 6 per unit
  int ObszarEmisji = 0;                   // 0 Polska, 1 Europa
  int KatEmisji = 0, KatDepozycji = 0, KatLadunku = 0, KatPrzekroczenia = 0;
  int KatStezenia = 0, KatStezeniaAdm = 0;
  bool JestEmisja = false, JestDepozycja = false, JestLadunek = false, JestPrzekroczenie = false;
  bool JestStezenie = false, JestStezenieAdm = false;
  int ZakresDepozycji = 1;  // 1 EU+PL, 0 national
  int WidokPrzekroczen = 0; // 0 direct, 1 interpreted
  bool JednaMapa = false;
  bool PokazBazy = false;
  bool PokazSPO = false;
  int TrybMonitoringu = 0;
  bool Inicjowanie = false;
  int StronaZakladek = 1;   // the page of PageControl1 shown (1..4)
  int HintSpeedButton1X = 21;  // text number of SpeedButton1X's hint

  // Requests the window carries out after a handler (and then clears).
  bool Odrysuj = false;      // RepaintAll: captions, all panels, legend
  bool Ramki = false;        // DrawMapaSelect: frames and legend
  bool Uklad = false;        // ResizeGroupBoxes
  bool Izolinie = false;     // RysujIzolinie
  bool ZwolnijNarzedzia = false;  // release TBSelect and TBZoom of the main window
  bool OdswiezBaze = false;       // PokazBaze ran: the browser follows PokazBazy (rebuilt when shown)
  bool OtworzEdytor = false;      // SBBaza opens the emission editor
  void WyczyscZadania() {
    Odrysuj = Ramki = Uklad = Izolinie = ZwolnijNarzedzia = OdswiezBaze = OtworzEdytor = false;
  }

  // Emissions given per municipality (scenario kind 2 or 3).
  bool ScenariuszGminny = false;

  // Whether map m has something to show (JestMapa); without it every map does.
  std::function<bool(int m)> JestMapa;

  // --- controls -----------------------------------------------------------------
  const std::map<std::string, TStanKontrolki, std::less<>>& Kontrolki() const { return kontrolki_; }
  const TStanKontrolki& Kontrolka(std::string_view nazwa) const;
  TStanKontrolki& Kontrolka(std::string_view nazwa);
  bool Wcisniety(std::string_view nazwa) const { return Kontrolka(nazwa).Wcisniety; }
  bool Aktywny(std::string_view nazwa) const { return Kontrolka(nazwa).Aktywny; }
  bool Widoczny(std::string_view nazwa) const { return Kontrolka(nazwa).Widoczny; }

  // --- state operations --------------------------------------------------------
  void WybierzCwiartke(int n);
  void UstawSzczegoly(int m);
  void UstawEmisje(int k);
  void UstawDepozycje(int k);
  void UstawLadunek(int k);
  void UstawPrzekroczenie(int k);
  void UstawStezenie(int k);
  void UstawStezenieAdm(int k);
  void WlaczEmisje(bool b);
  void WlaczDepozycje(bool b);
  void WlaczLadunek(bool b);
  void WlaczPrzekroczenie(bool b);
  void WlaczStezenie(bool b);
  void WlaczStezenieAdm(bool b);
  void UstawObszarEmisji(int a);
  // Presses the range button; true when the range changed (the window then
  // recomputes the deposition).
  bool UstawZakresDepozycji(int z);
  void UstawJednaMape(bool b);
  void UstawWidokPrzekroczen(int v);
  void UstawPokazSPO(bool b);
  void WlaczPrzyciskWyboru(bool b);
  void MapaDlaKatPrzestrz();
  int MapaSelectedRealNr();
  void DrawMapaSelect(int n);
  void PokazBaze(bool b);
  void OdswiezSBBaza();
  // SBBaza clicked (its new state): the browser switched, or in a
  // municipality scenario on maps 1..18 the emission editor requested.
  void SBBazaClick(bool wcisniety);
  bool SBBazaOtwieraEdytor(int m) const;
  TTytulyCwiartek TytulyCwiartek(const std::function<std::string(int m)>& tytulMapy) const;

  // --- button handlers ----------------------------------------------------------
  void SBRodzajClick(int panel);             // SBEmisja .. SBPrzekroczenie
  void SpeedButton4XClick(bool wcisniety);
  void SpeedButton1XClick();
  void SBWidokPrzekroczenClick(int v);       // SpeedButtonEXbezposrednie / EXinterpretowane
  // The control states of the monitoring-data mode: the second NOx buttons
  // and the PM10 deposition button hidden, SBEmisja off, the PM10
  // concentration buttons on; the emission detail or the emission panel is
  // left for the deposition panel (panel 1 then holds the data-source note).
  void UstawTrybMonitoringu(bool on);
  // The pollutant buttons of the monitoring mode, by row, and those it hides.
  static const std::array<const char*, 12> PrzyciskiPolutantow;
  static const std::array<const char*, 5> UkryteWMonitoringu;

  // The panel-model steps of the window's initialisation, around the
  // document's own (doc: maps filled, deposition computed).
  void InicjujPrzed();
  void InicjujPo(bool scenariuszGminny);

  // The panels' layout in a W x H map area.
  std::array<TProstokat, 5> UkladPaneli(int szerokosc, int wysokosc) const;

  // Control names of the pollutant rows, by pollutant index 0..3.
  static const std::array<const char*, 4> RzadEmisji, RzadDepozycji, RzadStezen, RzadStezenAdm;
  static const std::array<const char*, 4> PrzyciskiRodzaju;  // SBEmisja .. SBPrzekroczenie
  static const std::array<const char*, 4> PrzyciskiCL;
  static const std::array<const char*, 4> PrzyciskiEXbezposrednie;

private:
  void ustawPolutant(int k, int depozycja, int ramka);
  bool jestMapa(int m) const { return m != 0 && (!JestMapa || JestMapa(m)); }
  void wcisnijWRzedzie(const std::array<const char*, 4>& rzad, int k);
  void wcisnijRodzaj(int panel);
  void ustawAktywny(std::string_view nazwa, bool b) { Kontrolka(nazwa).Aktywny = b; }
  void wcisnij(std::string_view nazwa, bool b) { Kontrolka(nazwa).Wcisniety = b; }
  void ramkaWSzczegolach(int panel);
  void przyciskiWybranegoPanelu();
  void aktywnePrzyciskiEX();
  std::map<std::string, TStanKontrolki, std::less<>> kontrolki_;
};

}  // namespace tervo
