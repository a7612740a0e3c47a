#pragma once
// TOknoMapy: the map window as its parts see it (the control column, the
// legend pane, the map area, the map tools), as QGIS's map tools see the
// map canvas. TQuadro builds the parts and implements this interface, so
// the parts depend on it and not on the window that joins them.
#include <cstdint>
#include <functional>
#include <string>

#include "maps/geo.h"
#include "mapwindow/model_okna.h"
#include "mapwindow/quadro_doc.h"

class QSvgRenderer;
class QWidget;

namespace tervo::ui {

class TNarzedziaOkna;
class TPanelMapy;
class TPorownanieOkna;

class TOknoMapy {
public:
  virtual ~TOknoMapy() = default;

  // The window's widget: the parent of its menus and the context of its
  // connections.
  virtual QWidget& Widget() = 0;
  // The document (none before a scenario is opened into the window) and
  // the panel model.
  virtual bool MaDokument() const = 0;
  virtual TQuadroDoc& Doc() = 0;
  virtual const TQuadroDoc& Doc() const = 0;
  virtual TModelOkna& Model() = 0;
  virtual const TModelOkna& Model() const = 0;
  // A handler is running (the busy indicator lets events through meanwhile).
  virtual bool Zajety() const = 0;
  // Runs one handler: the busy guard, the message of a failure, then the
  // window shows the model's and the document's state.
  virtual void Wykonaj(const std::function<void()>& akcja) = 0;

  // The map area: panel n (1..4), the map point under its pixel (x, y) as
  // last drawn, its map drawn again at the next paint, the station picture
  // of the monitoring mode (nullptr until read), the tools its mouse goes
  // to, the click that selects it, and the notice that it has been painted.
  virtual TPanelMapy* PaintBox(int n) const = 0;
  virtual PunktMapy GetWsp(int n, int x, int y) const = 0;
  virtual void MapaPaint(int n) = 0;
  virtual QSvgRenderer* ObrazStacji() const = 0;
  virtual TNarzedziaOkna& Narzedzia() = 0;
  virtual void PaintBoxClick(int n) = 0;
  virtual void PanelPomalowany(int n) = 0;
  // The panels laid out anew for the map area's size.
  virtual void ResizeGroupBoxes() = 0;

  // The comparison with a reference (porownanie_okna.h): what the panels,
  // the legend pane, the read-out and the exports show of it.
  virtual TPorownanieOkna& Porownanie() = 0;
  virtual const TPorownanieOkna& Porownanie() const = 0;

  // The commands of the controls (run through Wykonaj).
  virtual void UstawZakresDepozycji(int z) = 0;
  virtual void UstawJednostke(int j) = 0;
  virtual void ComboBox2Change(int indeks) = 0;
  virtual void ComboBox1Change(int indeks) = 0;
  virtual void ComboBoxAgregacjaChange(int indeks) = 0;
  virtual void ComboBoxPodzialyPrzestrzenneChange(int indeks) = 0;
  virtual void PrzeliczCLdlaAdmin() = 0;
  virtual void SpeedButtonInfoClick() = 0;
  virtual void SBStatClick() = 0;
  virtual void UstawTrybMonitoringu(bool on) = 0;
  virtual void ZmienKursor() = 0;

  // The windows of the program that plug in (TQuadro's hooks). Without its
  // window a command reports false or does nothing.
  virtual bool MaEdytorLegendy() const = 0;
  virtual bool EdytujLegende(TModKolorVar& legenda) = 0;
  virtual bool MaStatystykeJednostek() const = 0;
  virtual void PokazStatystykeJednostki(int32_t jednostka, const std::string& nazwa, uint8_t rodzaj) = 0;
  virtual void UruchomVSDWPunkcie(int rodzaj, int warstwa, double x, double y) = 0;
};

}  // namespace tervo::ui
