#pragma once
// TGlowneOkno: the main window as the windows that plug into it see it (the
// role of QGIS's QgisInterface for its plugins). The main window sits on top
// and implements it; the map window, the dialogs, the table browser and the
// map import below reach it only through this interface: the module slots
// they fill, the actions and buttons of its tool bars, the read-out boxes,
// Panel4 (the table browser's place) and the current map window.
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QMdiSubWindow;
class QToolButton;
class QWidget;

namespace tervo::ui {

class TDlgWybSce;

class TGlowneOkno {
public:
  // The windows and operations of other subsystems that the main window
  // calls. Each is set when its window exists; a command whose operation is
  // not set is disabled.
  struct TModuly {
    std::function<void(int tryb)> PokazScenariusz;  // TDlgScenariusz.Pokaz: 0 open, 1 save
    std::function<void()> WypelnijParametry;        // TFormParametry.WypelnijParametry
    std::function<void()> PokazParametry;           // TFormParametry, modal
    // The start-up reads of the reference tables; returns the problems found.
    std::function<std::vector<std::string>()> WczytajDaneReferencyjne;
    std::function<void()> ImportMapy;  // Import
    std::function<void()> EksportMapy; // Eksport
    std::function<void()> EdytujNakladki;  // Nakladki: the user's division overlays
    // Creates the widget of map window nr (1..100) with its caption; without
    // it the window is an empty frame with the caption.
    std::function<QWidget*(int nr, const QString& tytul)> UtworzOknoMapy;
    // FormActivate: the widget of the map-window frame just activated.
    std::function<void(QWidget* okno)> AktywujOknoMapy;
    std::function<void(QWidget* okno)> RepaintAll;     // SBOutline: repaint a map window
    std::function<void(QWidget* okno)> ZamknijPrzegladarke;  // SBBrowser
    std::function<void(QWidget* okno)> ResetZoom;    // TBResetZoom: the whole map
    std::function<void(QWidget* okno)> ResetSelect;  // TBResetSelect: the selection cleared
    // TBZoom, TBSelect, TBVSD: the cursors of the window's panels.
    std::function<void(QWidget* okno)> ZmienKursor;
    // Results out of the current map window (mainwindow/ui/eksport_wynikow):
    // the GeoPackage, the scenario report, the selected panel and the whole
    // view as a vector map.
    std::function<void(QWidget* okno)> EksportWynikow;
    std::function<void(QWidget* okno)> RaportScenariusza;
    std::function<void(QWidget* okno)> ZapiszMape;
    std::function<void(QWidget* okno)> ZapiszWidok;
    // "Ekran → Porównaj z …": the menu of the map window's references,
    // filled as it opens; "Ekran → Porównanie scenariuszy": its comparison window.
    std::function<void(QWidget* okno, QMenu* menu)> MenuPorownania;
    std::function<void(QWidget* okno)> PokazPorownanie;
  };

  virtual ~TGlowneOkno() = default;

  virtual TModuly& Moduly() = 0;
  // Enables the commands whose operations are set (after setting Moduly).
  virtual void OdswiezPolecenia() = 0;
  // The main window itself: the parent of the dialogs it owns; they and the
  // hooks they set go with it.
  virtual QWidget* Okno() = 0;

  // Opens map window for the scenario just read: caption "[n] name - description".
  // nullptr when 100 windows are open.
  virtual QWidget* OtworzQuadro(const QString& nazwaScenariusza, const QString& opisScenariusza) = 0;
  virtual QMdiSubWindow* RamkaOkna(const QWidget* okno) const = 0;
  // The current map window (AktualnyQuadro); nullptr when none.
  virtual QWidget* AktualnyQuadro() const = 0;

  // The controls of the main window: actions and buttons by object name,
  // the read-out boxes of position (Edit1) and value (Edit2), Panel4.
  virtual QAction* Akcja(const char* nazwa) const = 0;
  virtual QToolButton* Przycisk(const char* nazwa) const = 0;
  virtual QLineEdit* Edit1() const = 0;
  virtual QLineEdit* Edit2() const = 0;
  virtual QWidget* Panel4() const = 0;
  virtual TDlgWybSce* DlgWybSce() const = 0;
  // SBBrowser on the browser panel: hides the current map window's browser.
  virtual void SBBrowserClick() = 0;
};

// The main window of the running program (nullptr before it exists and
// after it has gone); the main window sets it.
TGlowneOkno* GlowneOkno();
void UstawGlowneOkno(TGlowneOkno* okno);

}  // namespace tervo::ui
