#pragma once
// TFormStatAdm: "Statystyki dla jednostek administracyjnych". For the unit
// clicked on a deposition or concentration panel, the contribution of each
// European emitter (Poland as one domestic row) as a sortable list with
// shares and as a chart (horizontal bars, vertical bars or pies). The window
// is not modal: it follows the units clicked and the recalculations of its
// map window. One window in one file, long as it is: the list, the chart
// and the export read the same computed unit and the same settings boxes.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>

#include "model/stat_adm.h"
#include "shell/ui/tabela_okna.h"

class QButtonGroup;
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QGraphicsSimpleTextItem;

namespace tervo::ui {

class TQuadro;

class TFormStatAdm : public QWidget {
  Q_OBJECT
public:
  explicit TFormStatAdm(QWidget* rodzic = nullptr);

  // A unit clicked in `okno`: its object number in the window's division
  // map, its name, and the panel kind (1 deposition, 2 concentration; any
  // other value keeps the window's RodzajStatAdm). Computes and shows.
  void Pokaz(TQuadro& okno, int32_t jednostka, const std::string& nazwa, uint8_t rodzaj);
  // PrzeliczStatAdm: the statistics of the shown unit computed again and the
  // list and chart rebuilt (a setting changed, the map window recalculated).
  void PrzeliczStatAdm();

  // Handlers.
  void ListViewAdmStatColumnClick(int kolumna);
  void PanelChartSetShowClick();
  void KopiujTabeleClick();
  // Writes the table as CSV in the plain form (or the spreadsheet form of
  // the list as shown); a temporary file, then rename; false with a Polish
  // message naming the file.
  bool ZapiszCsv(const QString& plik, QString& blad, TPostacCsv postac = TPostacCsv::Zwykla) const;

  TQuadro* Okno() const { return okno_.data(); }
  int32_t Jednostka() const { return jednostka_; }
  const TWynikStatAdm& Wynik() const { return wynik_; }
  QTreeWidget* ListViewAdmStat() const { return lista_; }
  QChartView* Chart1() const { return chartView_; }
  QTabWidget* PageControl1() const { return pageControl1_; }
  QLabel* Label1() const { return label1_; }
  // The foot lines under the chart as shown.
  QString TekstStopki() const;
  // The chart's title: the one typed (with "Pokaż tytuł"), else what the
  // chart shows, of which unit, in which unit of measure, so that an
  // exported chart stands on its own.
  QString TytulWykresu() const;

protected:
  void closeEvent(QCloseEvent* e) override;

private:
  void Wyczysc();
  void WypelnijListe();
  void NowyWykres();
  void BudujWykres();
  void UlozOpisy();  // places the marks, the pie captions and the foot
  void UstawieniaZKontrolek();
  QWidget* BudujUstawienia();

  QPointer<TQuadro> okno_;
  int32_t jednostka_ = -1001001;
  std::string nazwa_;
  std::string plikPodzialu_;  // the division the unit number refers to
  TWynikStatAdm wynik_;

  QLabel* label1_ = nullptr;
  QTabWidget* pageControl1_ = nullptr;
  QTreeWidget* lista_ = nullptr;
  QChartView* chartView_ = nullptr;
  QChart* chart_ = nullptr;
  QWidget* panelChartSet_ = nullptr;
  QToolButton* panelChartSetShow_ = nullptr;
  QComboBox* rodzajWykresu_ = nullptr;
  QCheckBox *so2_ = nullptr, *nox_ = nullptr, *nh3_ = nullptr, *depKraj_ = nullptr, *depTrans_ = nullptr;
  QCheckBox *legenda_ = nullptr, *tytul_ = nullptr, *stopka_ = nullptr, *etykiety_ = nullptr;
  QLineEdit *editTopic_ = nullptr, *editFoot_ = nullptr;
  QButtonGroup* stylEtykiet_ = nullptr;
  QGraphicsSimpleTextItem* stopkaTekst_ = nullptr;
  std::vector<QGraphicsSimpleTextItem*> opisy_;  // marks of the bars, captions of the pies
};

}  // namespace tervo::ui
