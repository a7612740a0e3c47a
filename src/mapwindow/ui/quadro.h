#pragma once
// TQuadro: the map window, the small object that joins its parts, which
// reach it through the interface TOknoMapy (okno_mapy.h) it implements. It owns
// the window's document (TQuadroDoc: the maps, values and calculation
// chain) and its panel model (TModelOkna: which map each panel shows, the
// detail modes, the state of every control). Every handler runs through
// Wykonaj: the busy guard, the model and document calls, a Polish message
// for a failure, then Pokaz shows the state on the parts:
//
//   kontrolki_okna   the controls by name, the button factory
//   pasek_sterowania the column of controls (pages in strony_sterowania)
//   panel_legendy    the legend pane and its commands
//   siatka_paneli    the map area: group boxes, captions, layout
//   panel_mapy       one panel's picture (painting: malowanie_panelu)
//   narzedzia_okna   the map tools (narzedzie_*: zoom, read-out,
//                    selection, soil model, unit statistics, comparison)
//   porownanie_okna  the comparison with a reference (its controls in
//                    kontrolki_porownania)
//
// TQuadro's own operations are defined by job: quadro.cpp (building, the
// handler frame, showing the state), cykl_okna.cpp (opening, activation,
// closing), polecenia_okna.cpp (commands that reach the document),
// nakladka_i_monitoring.cpp (division overlay and monitoring mode).
#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "maps/geo.h"
#include "mapwindow/model_okna.h"
#include "mapwindow/podzialy_przestrzenne.h"
#include "mapwindow/quadro_doc.h"
#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/ui/panel_mapy.h"

class QSplitter;
class QSvgRenderer;

namespace tervo::ui {

class TKontrolkiOkna;
class TKontrolkiPorownania;
class TNarzedziaOkna;
class TPanelLegendy;
class TPasekSterowania;
class TPorownanieOkna;
class TSiatkaPaneli;

class TQuadro : public QWidget, public TOknoMapy {
  Q_OBJECT
public:
  explicit TQuadro(int nrOkna, QWidget* rodzic = nullptr);
  ~TQuadro() override;

  int NrOkna() const { return nrOkna_; }
  QWidget& Widget() override { return *this; }
  TQuadroDoc& Doc() override { return *doc_; }
  const TQuadroDoc& Doc() const override { return *doc_; }
  TModelOkna& Model() override { return model_; }
  const TModelOkna& Model() const override { return model_; }
  bool MaDokument() const override { return static_cast<bool>(doc_); }
  bool Zajety() const override { return zajety_ > 0; }

  // Opens scenario `nazwa` from "SCE\PL\" into this window (the steps of the
  // scenario dialog after the window exists: working emission table, the
  // window's scenario and legend choice, Inicjuj). Throws Blad; the window
  // then holds no document.
  void OtworzScenariusz(const std::string& nazwa, bool wczytajLegende);

  // State operations shown by the window.
  void WybierzCwiartke(int n);
  void RepaintAll();
  void ResizeGroupBoxes() override;
  void OdswiezLegende();
  // Panel n's map drawn again at its next paint.
  void MapaPaint(int n) override;
  // The full label of a shortened legend row at picture line y (its tooltip).
  QString PodpowiedzLegendy(int y) const;
  int MapaSelectedRealNr() { return model_.MapaSelectedRealNr(); }

  // Painting state, for the screen capture of the whole program.
  bool WszystkiePanelePomalowane() const;
  TPanelMapy* PaintBox(int n) const override;
  QImage ObrazLegendy() const;
  // The division overlay laid over the maps ("Nakładka podziału").
  const TNakladka& Nakladka() const { return nakladka_; }
  // The station picture of the monitoring mode; nullptr until it is read.
  QSvgRenderer* ObrazStacji() const override { return obrazStacji_.get(); }

  // The legend editor of the program (set once by the program); without it
  // the edit button stays disabled.
  static std::function<bool(TModKolorVar& legenda, QWidget* rodzic)>& EdytorLegendy();
  // The table browser of the main window for the selected map (shown, and
  // its working table rebuilt, or hidden); without it SBBaza stays disabled
  // where it would show the browser.
  static std::function<void(TQuadro&, bool pokaz)>& PokazPrzegladarke();
  // The administrative-unit statistics window, shown by a click on a unit
  // while SBShowStatAdm is down (jednostka: the unit's object number in the
  // window's division map, rodzaj: 1 deposition panel, 2 concentration
  // panel); without it the button stays disabled.
  static std::function<void(TQuadro&, int32_t jednostka, const std::string& nazwa, uint8_t rodzaj)>& PokazStatystykeAdm();
  // The soil-model run at a clicked point while TBVSD is down (rodzaj: the
  // panel's map kind, warstwa: its "DATA\EMEP_01" layer, 0 when none).
  static std::function<void(TQuadro&, int rodzaj, int warstwa, double x, double y)>& UruchomVSD();
  // The emission editor of a municipality scenario, opened by SBBaza.
  static std::function<void(TQuadro&)>& PokazEdytorEmisji();
  // The statistics window of the program, shown by SBStat.
  static std::function<void(TQuadro&)>& PokazStatystyke();
  // Called after a handler recomputed something: an open statistics window
  // shows the new totals.
  static std::function<void(TQuadro&)>& OdswiezStatystyke();

  // A map title (for the panel captions).
  std::string TytulMapy(int m) const;
  void PaintBoxClick(int n) override;
  void PanelPomalowany(int n) override { emit panelPomalowany(n); }

  // The comparison with a reference ("Porównaj z …", "Różnica").
  TPorownanieOkna& Porownanie() override { return *porownanie_; }
  const TPorownanieOkna& Porownanie() const override { return *porownanie_; }

  // The map tools that the panels hand their mouse to.
  TNarzedziaOkna& Narzedzia() override { return *narzedzia_; }
  // The map point under pixel (x, y) of panel n, as last drawn.
  PunktMapy GetWsp(int n, int x, int y) const override;
  // "Pokaż dane ....": the monitoring-data mode on or off (the document's
  // maps, the controls, the data-source note, the station picture).
  void UstawTrybMonitoringu(bool on) override;
  // TBResetZoom: the whole map on the selected panel. TBResetSelect: the
  // selection of the selected panel's group cleared.
  void ResetZoom();
  void ResetSelect();
  // The panel cursors for the main window's tools and SBShowStatAdm; in
  // monitoring mode TBVSD and SBShowStatAdm are released.
  void ZmienKursor() override;
  // SBShowStatAdm released (its statistics window closed), the cursors with it.
  void ZwolnijStatystykeJednostek();
  // The window became the active map window: the browser follows its state
  // and the panel cursors the main window's tools.
  void FormActivate();
  // "Zatwierdź" of the emission editor: the municipality emissions through
  // the chain (units, deposition, concentrations, critical loads and
  // exceedances when computed), every panel repainted.
  void PrzeliczEmisje();
  // The critical loads computed again with the current parameters (the
  // parameter dialog's OK), when they are shown.
  void PrzeliczLadunki();
  // Runs one handler: the busy guard, the message of a failure, then the
  // window shows the model's and document's state.
  void Wykonaj(const std::function<void()>& akcja) override;

  // The table browser's state for this window: the filter of each map's
  // working table and the selected column.
  std::array<std::string, 34> FiltryBazy;
  int KolumnaBazy = 0;
  // "Zatwierdź zmiany": the edited working table back into the emission
  // maps and the window recalculated and repainted. False when the selected
  // map takes no edits (or the window is busy).
  bool ZatwierdzZmianyBazy(const DbfTable& tabela);

  // The commands of the window's controls (run through Wykonaj).
  void UstawZakresDepozycji(int z) override;
  void UstawJednostke(int j) override;
  void ComboBox2Change(int indeks) override;
  void ComboBox1Change(int indeks) override;
  void ComboBoxAgregacjaChange(int indeks) override;
  void ComboBoxPodzialyPrzestrzenneChange(int indeks) override;
  void PrzeliczCLdlaAdmin() override;
  void SpeedButtonInfoClick() override;
  void SBStatClick() override;
  // The panel model's control states onto the controls; commands whose
  // window is not part of this program stay off.
  void PokazKontrolki();

  // The hooks above as the parts reach them.
  bool MaEdytorLegendy() const override { return static_cast<bool>(EdytorLegendy()); }
  bool EdytujLegende(TModKolorVar& legenda) override;
  bool MaStatystykeJednostek() const override { return static_cast<bool>(PokazStatystykeAdm()); }
  void PokazStatystykeJednostki(int32_t jednostka, const std::string& nazwa, uint8_t rodzaj) override;
  void UruchomVSDWPunkcie(int rodzaj, int warstwa, double x, double y) override;

  // Closing with emissions changed since the last save asks "Zapisać
  // zmiany w scenariuszu …?": Tak shows the save dialog (the window closes
  // only once saved), Nie closes, Anuluj keeps the window. True when the
  // window may close.
  bool PozwolNaZamkniecie();

signals:
  void panelPomalowany(int nr);

protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

private:
  void Inicjuj();
  void Pokaz();                 // the model's and document's state onto the parts
  void PokazOstrzezenia();     // the document's pending warnings as message boxes
  void SynchronizujGrupy();
  void UstawSPO();
  void PokazLadunki();
  void InitPodzialyPrzestrzenne();
  // The overlay box shows the overlay drawn and whether the SPO points are.
  void PokazNakladkeWLiscie();

  int nrOkna_;
  std::unique_ptr<TQuadroDoc> doc_;
  TModelOkna model_;
  int zajety_ = 0;
  bool pokazany_ = false;
  bool pokazanaBaza_ = false;  // the browser state last handed to PokazPrzegladarke

  std::unique_ptr<TPorownanieOkna> porownanie_;
  std::unique_ptr<TKontrolkiOkna> kontrolki_;
  std::unique_ptr<TKontrolkiPorownania> kontrolkiPorownania_;
  std::unique_ptr<TPasekSterowania> pasek_;
  std::unique_ptr<TPanelLegendy> legenda_;
  std::unique_ptr<TSiatkaPaneli> siatka_;
  std::unique_ptr<TNarzedziaOkna> narzedzia_;
  QSplitter* splitter1_ = nullptr;
  // The division overlay: the entries of its box and the overlay laid.
  std::vector<std::string> plikiPodzialow_, nazwyPodzialow_;
  TNakladka nakladka_;
  std::shared_ptr<QSvgRenderer> obrazStacji_;  // the station picture, read when first needed
};

}  // namespace tervo::ui
