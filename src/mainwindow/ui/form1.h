#pragma once
// TForm1: the main MDI frame of the program: menus, the control bar with the
// tool buttons, the grid-kind buttons and the two read-only boxes, the
// status bar with the map-loading strip and the busy panel, the registry of
// map windows and the screen capture.
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "maps/mdl.h"
#include "platform/busy.h"
#include "shell/instancja.h"
#include "shell/obliczenia.h"
#include "shell/okna_map.h"
#include "shell/ui/glowne_okno.h"

class QAction;
class QActionGroup;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QSplitter;
class QToolBar;
class QToolButton;

namespace tervo::ui {

class TDlgLogo;
class TDlgWybSce;
class TForm1;

// The busy indicator: the panel "Proszę czekać - obliczenia ..." of the
// status bar, the hourglass and the marked title.
class TWskaznikObliczen : public Postep {
public:
  explicit TWskaznikObliczen(TForm1& okno) : okno_(okno) {}
  void StartObliczen() override;
  void KrokObliczen() override;
  void KoniecObliczen() override;
  // The clock second 0..59 (replaceable for tests).
  std::function<int()> Zegar;
  const TLicznikObliczen& Licznik() const { return licznik_; }

private:
  int sekunda() const;
  TForm1& okno_;
  TLicznikObliczen licznik_;
  bool trwa_ = false;  // between StartObliczen and KoniecObliczen
};

// The map-loading strip: "Wczytywanie mapy" (or "Import mapy") and a bar.
class TPasekWczytywania : public PostepMapy {
public:
  explicit TPasekWczytywania(TForm1& okno) : okno_(okno) {}
  void start(const std::string& etykieta, int maksimum) override;
  void krok() override;
  void koniec() override;

private:
  TForm1& okno_;
  QElapsedTimer odswiezenie_;
};

class TForm1 : public QMainWindow, public TGlowneOkno {
  Q_OBJECT
public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  TModuly& Moduly() override { return moduly_; }
  void OdswiezPolecenia() override;
  QWidget* Okno() override { return this; }

  // Start-up step 5 (first showing); false when a step failed: its message
  // has been shown and the remaining steps are skipped. Runs once.
  bool FormShow();
  bool PoStarcie() const { return poStarcie_; }
  bool StartNieudany() const { return startNieudany_; }

  // Map windows.
  QWidget* OtworzQuadro(const QString& nazwaScenariusza, const QString& opisScenariusza) override;
  // The same with the description of the scenario just read (BiezacyScenariusz).
  QWidget* OtworzQuadro(const QString& nazwaScenariusza);
  // Lowest free number; shows text 155 and gives 0 when none is free.
  int WolneOkno();
  int LicznikOkien() const { return oknaMap_.LicznikOkien(); }
  QWidget* OknoMap(int nr) const { return oknaMap_[nr]; }
  int NrOkna(const QWidget* okno) const { return oknaMap_.NrOkna(okno); }
  QWidget* AktualnyQuadro() const override { return aktualnyQuadro_; }
  QMdiSubWindow* RamkaOkna(const QWidget* okno) const override;
  void OdswiezIkonyNaPasku();
  // The design size of a map window: 80 % x 75 % of the main window.
  QSize RozmiarOknaMapy() const;

  // Screen capture: the main window's screen area under an 83-pixel white
  // band with the logo and three identification lines.
  QImage ZrzutEkranu();
  bool ZapiszZrzut(const QImage& obraz, const QString& plik);

  // Controls used by other subsystems.
  QMdiArea* MdiArea() const { return mdiArea_; }
  QWidget* Panel4() const override { return panel4_; }
  QLineEdit* Edit1() const override { return edit1_; }
  QLineEdit* Edit2() const override { return edit2_; }
  QAction* Akcja(const char* nazwa) const override;
  QToolButton* Przycisk(const char* nazwa) const override;
  QLabel* LabelObliczenia() const { return labelObliczenia_; }
  QFrame* PanelObliczenia() const { return panelObliczenia_; }
  QWidget* PanelWczytywanieMapy() const { return panelWczytywanieMapy_; }
  QLabel* LabelProcOfMDLRead() const { return labelProcOfMDLRead_; }
  QProgressBar* ProgressBar1() const { return progressBar1_; }
  TDlgLogo* DlgLogo() const { return dlgLogo_; }
  TDlgWybSce* DlgWybSce() const override { return dlgWybSce_; }
  TWskaznikObliczen& WskaznikObliczen() { return wskaznik_; }
  TPasekWczytywania& PasekWczytywania() { return pasek_; }

  // Handlers.
  void OtworzClick();
  void TBSaveClick();
  void ZamknijClick();
  void WyjscieClick();
  void Parametry1Click();
  void Oprogramie1Click();
  void PoziomoClick();
  void PionowoClick();
  void KaskadowoClick();
  void SBOutlineClick();
  void TBResetZoomClick();
  void TBResetSelectClick();
  // TBZoom, TBSelect, TBVSD: the current window's panel cursors; without a
  // map window TBVSD is released.
  void ZmienKursor();
  void SBBrowserClick() override;
  void Kopiujekrandoschowka1Click();
  void Zapiszekrannadysk1Click();

protected:
  void showEvent(QShowEvent* e) override;

private:
  void FormCreate();
  void BudujMenu();
  void BudujPaski();
  void BudujPasekStanu();
  void ZglosSieJakoOkno();
  void OdswiezListeOkien();
  void Rozmiesc(Qt::Orientation kierunek);
  QAction* akcja(const char* nazwa, const QString& napis, const QKeySequence& skrot = {});

  TModuly moduly_;
  TOknaMap<QWidget> oknaMap_;
  QPointer<QWidget> aktualnyQuadro_;
  TWskaznikObliczen wskaznik_{*this};
  TPasekWczytywania pasek_{*this};
  bool pokazany_ = false;
  bool poStarcie_ = false;
  bool startNieudany_ = false;  // a start-up step failed: the data are not usable

  QMdiArea* mdiArea_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QWidget* panel4_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
  QMenu* menuOkno_ = nullptr;
  QAction* separatorOkien_ = nullptr;
  QButtonGroup* grupaSiatki_ = nullptr;
  QActionGroup* grupaNarzedzi_ = nullptr;
  QFrame* panelObliczenia_ = nullptr;
  QLabel* labelObliczenia_ = nullptr;
  QWidget* panelWczytywanieMapy_ = nullptr;
  QLabel* labelProcOfMDLRead_ = nullptr;
  QProgressBar* progressBar1_ = nullptr;
  TDlgLogo* dlgLogo_ = nullptr;
  TDlgWybSce* dlgWybSce_ = nullptr;
  TGniazdoOkna gniazdo_;
};

// SIGTERM, SIGINT and SIGHUP end the message loop, so that the normal end
// runs (working tables and the private working directory removed); a second
// such signal ends the program at once. Needs the application object.
void ZakonczPrzySygnale();

}  // namespace tervo::ui
