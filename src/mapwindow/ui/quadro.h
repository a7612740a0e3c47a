#pragma once
// TQuadro: the map window. Its left column chooses what the four panels
// show; the panels paint the maps of the window's document (TQuadroDoc)
// through their legends; the legend pane shows the legend of the selected
// panel. Every handler runs through the panel model (TModelOkna) and the
// document, and the window then shows their state.
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>
#include <map>
#include <memory>
#include <cstdint>
#include <string>

#include "maps/geo.h"
#include "mapwindow/model_okna.h"
#include "mapwindow/ui/legenda_obraz.h"
#include "mapwindow/podzialy_przestrzenne.h"
#include "mapwindow/quadro_doc.h"

class QComboBox;
class QSvgRenderer;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace tervo::ui {

class TQuadro;

// PaintBox1..4: one panel's picture. The map is drawn into a cached image
// when the panel is repainted; the frames are drawn over it.
class TPanelMapy : public QWidget {
  Q_OBJECT
public:
  TPanelMapy(TQuadro& okno, int nr, QWidget* rodzic);
  int Nr() const { return nr_; }
  // Draws the map again at the next paint.
  void Uniewaznij();
  bool Pomalowany() const { return pomalowany_; }
  bool Nieaktualny() const { return nieaktualny_; }
  const QImage& Obraz() const { return obraz_; }

  // The zoom rectangle drawn over the picture while it is dragged (empty: none).
  void UstawGumke(const QRect& r);
  QRect Gumka() const { return gumka_; }

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

private:
  friend class TQuadro;
  TQuadro& okno_;
  int nr_;
  QRect gumka_;
  QImage obraz_;
  bool nieaktualny_ = true;
  bool pomalowany_ = false;
};

class TQuadro : public QWidget {
  Q_OBJECT
public:
  explicit TQuadro(int nrOkna, QWidget* rodzic = nullptr);
  ~TQuadro() override;

  int NrOkna() const { return nrOkna_; }
  TQuadroDoc& Doc() { return *doc_; }
  const TQuadroDoc& Doc() const { return *doc_; }
  TModelOkna& Model() { return model_; }
  bool MaDokument() const { return static_cast<bool>(doc_); }
  bool Zajety() const { return zajety_ > 0; }

  // Opens scenario `nazwa` from "SCE\PL\" into this window (the steps of the
  // scenario dialog after the window exists: working emission table, the
  // window's scenario and legend choice, Inicjuj). Throws Blad; the window
  // then holds no document.
  void OtworzScenariusz(const std::string& nazwa, bool wczytajLegende);

  // State operations shown by the window.
  void WybierzCwiartke(int n);
  void RepaintAll();
  void ResizeGroupBoxes();
  void OdswiezLegende();
  // The full label of a shortened legend row at picture line y (its tooltip).
  QString PodpowiedzLegendy(int y) const;
  int MapaSelectedRealNr() { return model_.MapaSelectedRealNr(); }

  // Painting state, for the screen capture of the whole program.
  bool WszystkiePanelePomalowane() const;
  TPanelMapy* PaintBox(int n) const { return paintBoxy_[size_t(n)]; }
  QImage ObrazLegendy() const { return obrazLegendy_; }
  // The division overlay laid over the maps ("Nakładka podziału").
  const TNakladka& Nakladka() const { return nakladka_; }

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

  // Texts on the window's controls, a map title (for the panel captions).
  std::string TytulMapy(int m) const;
  void PaintBoxClick(int n);

  // The mouse on panel n (pixel x, y of its picture): button down, pointer
  // move (the read-out in the main window's Edit1 and Edit2), button up
  // (selection, soil model, unit statistics, zoom, as the main window's
  // tools and SBShowStatAdm say), all on the panel they come from.
  void SetStartXY(int n, int x, int y);
  void WspOnMap(int n, int x, int y);
  void SetEndXY(int n, int x, int y);
  // The map point under pixel (x, y) of panel n, as last drawn.
  PunktMapy GetWsp(int n, int x, int y) const;
  // "Pokaż dane ....": the monitoring-data mode on or off (the document's
  // maps, the controls, the data-source note, the station picture).
  void UstawTrybMonitoringu(bool on);
  // TBResetZoom: the whole map on the selected panel. TBResetSelect: the
  // selection of the selected panel's group cleared.
  void ResetZoom();
  void ResetSelect();
  // The panel cursors for the main window's tools and SBShowStatAdm; in
  // monitoring mode TBVSD and SBShowStatAdm are released.
  void ZmienKursor();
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
  void Wykonaj(const std::function<void()>& akcja);

  // The table browser's state for this window: the filter of each map's
  // working table and the selected column.
  std::array<std::string, 34> FiltryBazy;
  int KolumnaBazy = 0;
  // "Zatwierdź zmiany": the edited working table back into the emission
  // maps and the window recalculated and repainted. False when the selected
  // map takes no edits (or the window is busy).
  bool ZatwierdzZmianyBazy(const DbfTable& tabela);

signals:
  void panelPomalowany(int nr);

protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  friend class TPanelMapy;
  void Buduj();
  QWidget* BudujStrone1();
  QWidget* BudujStrone2();
  QWidget* BudujStrone3();
  QWidget* BudujStrone4();
  QWidget* BudujDol();
  QToolButton* przycisk(const char* nazwa, const QString& napis, QWidget* rodzic, std::function<void()> klik,
                        bool wlaczany = true);
  QWidget* rzadPrzyciskow(const char* nazwaPanelu, QWidget* rodzic, const std::vector<const char*>& nazwy,
                          const std::vector<const char*>& napisy, const std::function<void(int)>& klik);
  void Inicjuj();
  void Pokaz();                 // the model's and document's state onto the controls
  void PokazOstrzezenia();     // the document's pending warnings as message boxes
  void PokazKontrolki();
  void SynchronizujGrupy();
  void UstawSPO();
  void TytulyCwiartek();
  void MapaPaint(int n);
  void Namaluj(TPanelMapy& p);  // draws panel p's map into its image
  void RysujRamki(QPainter& p, int n, int w, int h) const;
  TOpcjeLegendy OpcjeLegendy(int m) const;

  // Handlers of the controls that reach the document.
  void UstawZakresDepozycji(int z);
  void UstawJednostke(int j);
  void ComboBox2Change(int indeks);
  void ComboBox1Change(int indeks);
  void ComboBoxAgregacjaChange(int indeks);
  void PrzeliczCLdlaAdmin();
  void PokazLadunki();
  void SpeedButtonInfoClick();
  void SBStatClick();
  void EdytujLegende();
  void PokolorujWarstwyMapy(int m);
  void LegendaDomyslna();
  void InitPodzialyPrzestrzenne();
  void ComboBoxPodzialyPrzestrzenneChange(int indeks);

  bool narzedzie(const char* nazwa) const;  // a tool button of the main window is down
  void DopasujZoom(int n);

  // The zoom drag: from a button-down with TBZoom down to the next button-up.
  bool przeciaganie_ = false;
  QPoint startXY_, endXY_;

  int nrOkna_;
  std::unique_ptr<TQuadroDoc> doc_;
  TModelOkna model_;
  int zajety_ = 0;
  bool pokazany_ = false;
  bool pokazanaBaza_ = false;  // the browser state last handed to PokazPrzegladarke

  std::map<std::string, QWidget*, std::less<>> kontrolki_;
  QStackedWidget* pageControl1_ = nullptr;
  QWidget* panel2_ = nullptr;
  std::array<QGroupBox*, 5> groupBoxy_{};
  std::array<TPanelMapy*, 5> paintBoxy_{};
  QScrollArea* scrollBox1_ = nullptr;
  QLabel* imageLegenda_ = nullptr;
  QLabel* labelUstawienia_ = nullptr;
  QImage obrazLegendy_;
  QComboBox* comboBox1_ = nullptr;
  QComboBox* comboBox2_ = nullptr;
  QComboBox* comboBoxAgregacja_ = nullptr;
  QComboBox* comboBoxPodzialy_ = nullptr;
  QWidget* panelInfoMon_ = nullptr;
  QPlainTextEdit* memoInfoMon_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
  std::vector<std::string> plikiPodzialow_, nazwyPodzialow_;
  TNakladka nakladka_;
  std::shared_ptr<QSvgRenderer> obrazStacji_;  // the station picture, read when first needed
};

}  // namespace tervo::ui
