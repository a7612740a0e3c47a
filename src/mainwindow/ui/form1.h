#pragma once
// TForm1: the main MDI frame of the program, on top of everything: it knows
// the windows that plug into it through the host interface TGlowneOkno it
// implements. This file holds its creation, start-up and commands; its
// menus and tool bars are built in menu_i_paski.cpp, its map windows
// (numbers, frames, window list, arrangement) live in okna_mdi.cpp, the
// screen capture in zrzut_ekranu.cpp; the status bar with the map-loading
// strip and the busy indicator is shell/ui/pasek_stanu.
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "maps/mdl.h"
#include "shell/instancja.h"
#include "shell/okna_map.h"
#include "shell/ui/glowne_okno.h"
#include "shell/ui/pasek_stanu.h"

class QAction;
class QActionGroup;
class QMenu;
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
  // Saved in the format of the file's extension (PNG, BMP, JPEG ...); the
  // reason of a failure in `blad`.
  bool ZapiszZrzut(const QImage& obraz, const QString& plik, QString* blad = nullptr);
  // The file name the save dialog proposes: the current window's scenario
  // and "zrzut_ekranu" (text 698), "GMINY_2000_zrzut_ekranu.bmp".
  QString NazwaZrzutu() const;

  // Controls used by other subsystems.
  QMdiArea* MdiArea() const { return mdiArea_; }
  QWidget* Panel4() const override { return panel4_; }
  QLineEdit* Edit1() const override { return edit1_; }
  QLineEdit* Edit2() const override { return edit2_; }
  QAction* Akcja(const char* nazwa) const override;
  QToolButton* Przycisk(const char* nazwa) const override;
  QLabel* LabelObliczenia() const { return pasekStanu_->LabelObliczenia(); }
  QFrame* PanelObliczenia() const { return pasekStanu_->PanelObliczenia(); }
  QWidget* PanelWczytywanieMapy() const { return pasekStanu_->PanelWczytywanieMapy(); }
  QLabel* LabelProcOfMDLRead() const { return pasekStanu_->LabelProcOfMDLRead(); }
  QProgressBar* ProgressBar1() const { return pasekStanu_->ProgressBar1(); }
  TDlgLogo* DlgLogo() const { return dlgLogo_; }
  TDlgWybSce* DlgWybSce() const override { return dlgWybSce_; }
  TWskaznikObliczen& WskaznikObliczen() { return pasekStanu_->WskaznikObliczen(); }
  TPasekWczytywania& PasekWczytywania() { return pasekStanu_->PasekWczytywania(); }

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
  // Closing the program closes the map windows first; one whose unsaved
  // changes the user keeps ("Anuluj") keeps the program open.
  void closeEvent(QCloseEvent* e) override;

private:
  void FormCreate();
  void BudujMenu();
  void BudujMenuJezyka(QMenu* plik);
  void BudujPaski();
  void ZglosSieJakoOkno();
  void OdswiezListeOkien();
  void Rozmiesc(Qt::Orientation kierunek);
  QAction* akcja(const char* nazwa, const QString& napis, const QKeySequence& skrot = {});

  TModuly moduly_;
  TOknaMap<QWidget> oknaMap_;
  QPointer<QWidget> aktualnyQuadro_;
  bool pokazany_ = false;
  bool poStarcie_ = false;
  // The language file as the constructor read it (its size and time, its
  // warnings): FormShow shows those warnings instead of reading the file
  // again, unless the file changed in between.
  struct TOdczytJezyka {
    std::string stan;
    std::vector<std::string> uwagi;
  };
  std::optional<TOdczytJezyka> odczytJezyka_;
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
  std::unique_ptr<TPasekStanu> pasekStanu_;
  std::unique_ptr<PostepMapy> postepMapy_;  // the map reader's progress on the strip
  TDlgLogo* dlgLogo_ = nullptr;
  TDlgWybSce* dlgWybSce_ = nullptr;
  TGniazdoOkna gniazdo_;
};

}  // namespace tervo::ui
