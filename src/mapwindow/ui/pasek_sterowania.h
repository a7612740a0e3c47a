#pragma once
// The column of controls of a map window (Panel1, without the legend pane):
// the map-kind buttons (Panel8), the four pages of PageControl1, one per
// panel (built in strony_sterowania.cpp), the division overlay box
// (PanelNakladka) and the bottom row (Panel7: "Pokaż dane ....", the small
// buttons and the unit menu). The buttons change the panel model or run the
// window's commands; the window then shows the state (Pokaz).
#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QMenu;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace tervo {
class TModelOkna;
class TQuadroDoc;
}  // namespace tervo

namespace tervo::ui {

class TKontrolkiOkna;
class TOknoMapy;

// The width of the pollutant buttons, out of and in the monitoring mode
// (where the second NOx button is hidden).
inline constexpr int SzerokoscPolutantu = 58, SzerokoscPolutantuMonitoring = 78;

class TPasekSterowania {
public:
  TPasekSterowania(TOknoMapy& okno, TKontrolkiOkna& kontrolki);

  // The parts, in the order of the column (the legend pane goes between the
  // pages and the overlay box).
  QWidget* BudujRodzaje(QWidget* rodzic);
  QWidget* BudujStrony(QWidget* rodzic);
  QWidget* BudujNakladke(QWidget* rodzic);
  QWidget* BudujDol();

  // The panel model's control states onto the controls, the page of the
  // selected panel, the hint of SpeedButton1X.
  void Pokaz();
  // The critical-load grid, percentile and division boxes and the unit menu
  // follow the document.
  void PokazWybory(const TQuadroDoc& d);
  // The captions and widths the monitoring-data mode gives the buttons.
  void UstawMonitoring(bool on);

  QComboBox* ComboBox1() const { return comboBox1_; }
  QComboBox* ComboBoxAgregacja() const { return comboBoxAgregacja_; }
  QComboBox* ComboBoxPodzialy() const { return comboBoxPodzialy_; }

private:
  // The four pages, their panels added to the page's layout.
  void BudujStrone1(QWidget* s, QVBoxLayout* l);
  void BudujStrone2(QWidget* s, QVBoxLayout* l);
  void BudujStrone3(QWidget* s, QVBoxLayout* l);
  void BudujStrone4(QWidget* s, QVBoxLayout* l);
  // A list box `nazwa` whose choice runs `zmiana` as a handler of the window.
  QComboBox* Lista(const char* nazwa, QWidget* rodzic, void (TOknoMapy::*zmiana)(int));
  // A panel of its own with the label `etykieta` over such a box (`lista`),
  // or beside it (`wWierszu`).
  QWidget* PanelListy(const char* nazwaPanelu, QWidget* rodzic, const char* nazwaEtykiety, const QString& etykieta,
                      const char* nazwaListy, void (TOknoMapy::*zmiana)(int), QComboBox*& lista,
                     bool wWierszu = false);
  // One row of buttons in a panel of its own: button i is named nazwy[i],
  // captioned napisy[i] (UTF-8), and its click runs klik(i).
  QWidget* rzadPrzyciskow(const char* nazwaPanelu, QWidget* rodzic, const std::vector<const char*>& nazwy,
                          const std::vector<const char*>& napisy, const std::function<void(int)>& klik);

  TOknoMapy& okno_;
  TModelOkna& model_;
  TKontrolkiOkna& kontrolki_;
  QStackedWidget* pageControl1_ = nullptr;
  QComboBox* comboBox1_ = nullptr;
  QComboBox* comboBox2_ = nullptr;
  QComboBox* comboBoxAgregacja_ = nullptr;
  QComboBox* comboBoxPodzialy_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
};

}  // namespace tervo::ui
