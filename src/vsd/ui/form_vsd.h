#pragma once
// TFormVSDParam ("VSD"): the VSD soil model for one place chosen on a map.
// The boxes are filled from the soil database of the place (the 1 km cell
// or the SPO point and layer), the run scales the place's deposition over
// the years with the deposition history, the results page lists every year
// of the layers run and the chart shows any of the 13 results of each.
#include <QDialog>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "vsd/historia_dep.h"
#include "vsd/miejsce_vsd.h"
#include "vsd/przebieg_vsd.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tervo::ui {

class TQuadro;
class TPasekEksportu;
class TTabelaWynikowVSD;
class TWykresVSD;

class TFormVSDParam : public QDialog {
  Q_OBJECT
public:
  explicit TFormVSDParam(QWidget* rodzic = nullptr);

  // UruchomVSD: the place at (X, Y) of the window's maps, then the window
  // modally. A place that cannot be taken is explained in a message and the
  // window is not shown.
  void UruchomVSD(TQuadro& okno, double X, double Y);
  // The steps before showing: caption, boxes (the reference year the
  // scenario's), thickness choice. False (after its message) when the soil
  // database has no record for the place.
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
  TTabelaWynikowVSD* RichEditWyniki() const { return wyniki_; }
  TWykresVSD* Chart1() const { return wykres_; }
  QLineSeries* Series(int s) const;
  const std::vector<TRokVSD>& WynikiVSD(int s) const { return wynikiVSD_[size_t(s)]; }
  void WybierzWykres(int pozycja);
  void WybierzExcmod(int pozycja);
  void WybierzNimm(int pozycja);
  QSpinBox* SpinEditLinesWidth() const { return spinLinie_; }
  QCheckBox* CheckBoxGradient() const { return gradient_; }
  QCheckBox* CheckBoxLogarytmiczna() const { return logarytmiczna_; }
  QWidget* PrzyciskiWykresu() const;
  QLabel* LabelUwagi() const { return uwagi_; }
  QToolButton* SB_bsat_base() const { return sbBsat_; }
  QTabWidget* Strony() const { return strony_; }
  const TMiejsceVSD& Miejsce() const { return miejsce_; }
  // The chart's title, a line each: the result, the place, the layers run,
  // the scenario.
  QString TytulWykresu() const;

private:
  QWidget* BudujParametry();
  QWidget* BudujWykres();
  QLineEdit* pole(std::string_view nazwa, const QString& tekst);
  // The texts of the boxes as a record fills them (only bsat_0 when
  // `tylkoBsat`: the DB button keeps the user's other boxes); nullopt (after
  // its message) when the database has no record for the layer.
  std::optional<std::map<std::string, QString, std::less<>>> TekstyWarstwy(int pozycja);
  bool PokazRekord(bool tylkoBsat = false);
  // The box texts a run of series s takes: the layer's record, with every
  // box the user changed from what the shown record put there.
  std::optional<std::map<std::string, QString, std::less<>>> PolaSerii(int s);

  TMiejsceVSD miejsce_;
  bool pokazSPO_ = false;
  THistoriaDep historiaDep_;
  std::array<std::vector<TRokVSD>, 5> wynikiVSD_;
  std::array<bool, 5> aktywne_{};
  std::array<bool, LiczbaWynikowVSD> osLogarytmiczna_{};  // per chart: the user's axis choice

  std::map<std::string, QLineEdit*, std::less<>> pola_;
  std::map<std::string, QString, std::less<>> wypelnione_;  // box texts as the shown record put them
  QTabWidget* strony_ = nullptr;
  QComboBox* comboBoxThick_ = nullptr;
  QButtonGroup* excmod_ = nullptr;
  QButtonGroup* nimm_ = nullptr;
  QButtonGroup* wykresVSD_ = nullptr;
  QWidget* radioGroupWykresVSD_ = nullptr;
  QWidget* opcjeWykresu_ = nullptr;  // line width, gradient, logarithmic axis
  QToolButton* sbBsat_ = nullptr;
  QCheckBox* calcAll_ = nullptr;
  QCheckBox* calcAllBez05_ = nullptr;
  QLabel* labelBaza_ = nullptr;
  QLabel* labelBCdep_ = nullptr;
  QLabel* uwagi_ = nullptr;
  TTabelaWynikowVSD* wyniki_ = nullptr;
  TWykresVSD* wykres_ = nullptr;
  QSpinBox* spinLinie_ = nullptr;
  QCheckBox* gradient_ = nullptr;
  QCheckBox* logarytmiczna_ = nullptr;
  TPasekEksportu* pasekEksportu_ = nullptr;
};

// Creates the window (owned by the main window), installs the VSD tool of
// the map panels and shows its button TBVSD.
TFormVSDParam* InstalujVSD(class TGlowneOkno& glowne);

}  // namespace tervo::ui
