#pragma once
// The chart of the VSD window: one line per soil layer of a run (Series1 ..
// Series5) for one of the 13 results, years on round decades, a linear axis
// from 0 or a logarithmic one, the critical limit Al/Bc = 1 on the ratio
// chart, numbers with the window's decimal comma.
#include <QChartView>
#include <QString>
#include <array>
#include <vector>

#include "vsd/przebieg_vsd.h"

class QCategoryAxis;
class QLineSeries;
class QLogValueAxis;
class QValueAxis;

namespace tervo::ui {

// What the chart shows.
struct TDaneWykresuVSD {
  int Wynik = 0;                                           // 0..12
  std::array<const std::vector<TRokVSD>*, 5> Serie{};      // nullptr: the layer was not run
  std::array<QString, 5> Nazwy;                            // the legend's layer names
  QString Tytul;                                           // the chart's title, lines separated by '\n'
  int SzerokoscLinii = 2;
  bool Gradient = true;
  bool Logarytmiczna = false;                              // asked for; taken when every value is positive
};

class TWykresVSD : public QChartView {
  Q_OBJECT
public:
  explicit TWykresVSD(QWidget* rodzic = nullptr);

  // Draws the data; returns whether the axis is logarithmic.
  bool Rysuj(const TDaneWykresuVSD& d);
  // Whether result `wynik` of the layers can take a logarithmic axis: it has
  // a value and every value is positive.
  static bool MozeBycLogarytmiczna(const TDaneWykresuVSD& d);

  QLineSeries* Seria(int s) const { return serie_[size_t(s)]; }
  QLineSeries* GranicaKrytyczna() const { return granica_; }
  QValueAxis* OsLat() const { return osX_; }
  QCategoryAxis* OsLiniowa() const { return osY_; }
  QLogValueAxis* OsLogarytmiczna() const { return osLog_; }

private:
  void UstawOsY(bool logarytmiczna);
  // The year ticks for the period and the width of the plot (a label needs
  // about 48 pixels).
  void UstawLata();

  QValueAxis* osX_ = nullptr;
  QCategoryAxis* osY_ = nullptr;
  QLogValueAxis* osLog_ = nullptr;
  std::array<QLineSeries*, 5> serie_{};
  QLineSeries* granica_ = nullptr;
  bool logarytmiczna_ = false;
  int rokOd_ = 0, rokDo_ = 1;
};

}  // namespace tervo::ui
