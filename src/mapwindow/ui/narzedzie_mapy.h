#pragma once
// A tool of the map panels, after QGIS's QgsMapTool: the panel hands the
// mouse to the window's tools (narzedzia_okna.h) and the tool decides what
// the events do, asking the window for the map point under a pixel
// (TOknoMapy::GetWsp). A tool is in use while its button is down: the main
// window's TBSelect, TBZoom and TBVSD (at most one of them), the window's
// own SBShowStatAdm beside any of them; the read-out of the point under the
// pointer is always in use.
#include <QPoint>
#include <Qt>

namespace tervo::ui {

class TOknoMapy;

class TNarzedzieMapy {
public:
  virtual ~TNarzedzieMapy() = default;
  // The tool takes the events now.
  virtual bool Wlaczone() const = 0;
  virtual void Wcisniecie(int /*panel*/, QPoint /*xy*/) {}  // left button down
  virtual void Ruch(int /*panel*/, QPoint /*xy*/) {}        // pointer moved
  virtual void Zwolnienie(int /*panel*/, QPoint /*xy*/) {}  // left button up
  virtual void Opuszczenie(int /*panel*/) {}                // pointer left the panel
  // The panels' cursor while the tool is in use; ArrowCursor: none of its own.
  virtual Qt::CursorShape Kursor() const { return Qt::ArrowCursor; }
  // A drag of the tool is under way (the pointer may leave the panel and come back).
  virtual bool Przeciaga() const { return false; }
};

// A tool button of the main window (TBSelect, TBZoom, TBVSD) is down.
bool NarzedzieWcisniete(const char* nazwa);

// The map of panel n that a click may act on: 0 while the window has no
// document or is busy, or when the panel shows no map.
int MapaDoKlikniecia(const TOknoMapy& okno, int n);

}  // namespace tervo::ui
