#pragma once
// TFormVSDParam ("VSD"): the VSD soil model for one place chosen on a map.
// The boxes are filled from the soil database of the place (the 1 km cell
// or the SPO point and layer), the run scales the place's deposition over
// the years with the deposition history, and the chart shows any of the 13
// results of each layer run.
#include <QDialog>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "vsd/historia_dep.h"
#include "vsd/miejsce_vsd.h"
#include "vsd/przebieg_vsd.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QButtonGroup;
class QWidget;

class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;

namespace tervo::ui {

class TQuadro;
class TPasekEksportu;

class TFormVSDParam : public QDialog {
  Q_OBJECT
public:
  explicit TFormVSDParam(QWidget* rodzic = nullptr);

  // UruchomVSD: the place at (X, Y) of the window's maps, then the window
  // modally. A place that cannot be taken is explained in a message and the
  // window is not shown.
  void UruchomVSD(TQuadro& okno, double X, double Y);
  // The steps before showing: caption, boxes, thickness choice. False (after
  // its message) when the soil database has no record for the place.
  bool Przygotuj(const TMiejsceVSD& miejsce, bool pokazSPO);

  // Handlers.
  void ToolButton1Click();  // run
  void PokazWybranyRekord();
  void UstawThick();
  void PokazWykresVSD();
  void RadioGroupExcmodClick();
  void RadioGroupNimmClick();

  // What the tests look at.
  QLineEdit* Edit(const std::string& nazwa) const;
  QComboBox* ComboBoxThick() const { return comboBoxThick_; }
  QCheckBox* CheckBoxCalcAllLayers() const { return calcAll_; }
  QCheckBox* CheckBoxCalcAllLayersWithout05() const { return calcAllBez05_; }
  QPlainTextEdit* RichEditWyniki() const { return wyniki_; }
  QChartView* Chart1() const { return chartView_; }
  QLineSeries* Series(int s) const { return serie_[size_t(s)]; }
  const std::vector<TWierszVSD>& WynikiVSD(int s) const { return wynikiVSD_[size_t(s)]; }
  void WybierzWykres(int pozycja);
  void WybierzExcmod(int pozycja);
  void WybierzNimm(int pozycja);
  QSpinBox* SpinEditLinesWidth() const { return spinLinie_; }
  QCheckBox* CheckBoxGradient() const { return gradient_; }
  QWidget* PrzyciskiWykresu() const;
  QToolButton* SB_bsat_base() const { return sbBsat_; }
  const TMiejsceVSD& Miejsce() const { return miejsce_; }

private:
  QWidget* BudujParametry();
  QWidget* BudujWykres();
  QLineEdit* pole(const char* nazwa, const QString& tekst);
  // Fills the boxes from the record of the place and layer (only bsat_0
  // when `tylkoBsat`: the DB button keeps the user's other boxes); false
  // when the database has no record.
  bool PokazRekord(bool tylkoBsat = false);
  bool UruchomSerie(int s, TFunkcjaVSD f);

  TMiejsceVSD miejsce_;
  bool pokazSPO_ = false;
  THistoriaDep historiaDep_;
  std::array<std::vector<TWierszVSD>, 6> wynikiVSD_;
  std::array<bool, 6> aktywne_{};
  int biezacaSeria_ = 4;

  std::map<std::string, QLineEdit*, std::less<>> pola_;
  QTabWidget* strony_ = nullptr;
  QComboBox* comboBoxThick_ = nullptr;
  QButtonGroup* excmod_ = nullptr;
  QButtonGroup* nimm_ = nullptr;
  QButtonGroup* wykresVSD_ = nullptr;
  QWidget* radioGroupWykresVSD_ = nullptr;
  QToolButton* sbBsat_ = nullptr;
  QCheckBox* calcAll_ = nullptr;
  QCheckBox* calcAllBez05_ = nullptr;
  QLabel* labelBaza_ = nullptr;
  QLabel* labelBCdep_ = nullptr;
  QPlainTextEdit* wyniki_ = nullptr;
  QChart* chart_ = nullptr;
  QChartView* chartView_ = nullptr;
  QValueAxis* osX_ = nullptr;
  QValueAxis* osY_ = nullptr;
  std::array<QLineSeries*, 5> serie_{};
  QSpinBox* spinLinie_ = nullptr;
  QCheckBox* gradient_ = nullptr;
  TPasekEksportu* pasekEksportu_ = nullptr;
};

// Creates the window (owned by the main window), installs the VSD tool of
// the map panels and shows its button TBVSD.
TFormVSDParam* InstalujVSD(class TGlowneOkno& glowne);

}  // namespace tervo::ui
