#pragma once
// TFormPorownanie: "Porównanie scenariuszy", the before/after indicators of
// a map window's comparison (Poland, the voivodeships and, on a choice, the
// districts or municipalities), one row per unit with the value, the
// reference, Δ and Δ% of every indicator, sorted by any column (a second
// click reverses), and under it a bar chart of one Δ or Δ% column by unit
// (exported as the other charts: PNG, SVG, EMF, copy, print). "Kopiuj
// tabelę" copies the table as shown, "Zapisz CSV" writes comparison.csv in
// the batch program's form. Not modal, like the unit statistics: it follows
// the comparison of its window as it is computed anew and empties when that
// goes off or the window closes.
#include <QPointer>
#include <QWidget>
#include <string>

#include "mapwindow/wskazniki_porownania.h"

class QChartView;
class QComboBox;
class QLabel;
class QTreeWidget;

namespace tervo::ui {

class TPorownanieOkna;

class TFormPorownanie : public QWidget {
  Q_OBJECT
public:
  explicit TFormPorownanie(QWidget* rodzic = nullptr);

  // Shows the comparison of `porownanie`'s window and follows it.
  void Pokaz(TPorownanieOkna& porownanie);
  // The indicators computed anew, the table and the chart rebuilt.
  void Przelicz();
  // The chart of the chosen column in the table's order.
  void BudujWykres();

  void KopiujTabeleClick();
  // comparison.csv of the units shown (temporary file, then rename); false
  // with a Polish message naming the file.
  bool ZapiszCsv(const QString& plik, QString& blad) const;

  const TWskaznikiPorownania& Wskazniki() const { return wskazniki_; }
  QTreeWidget* Tabela() const { return tabela_; }
  QChartView* Wykres() const { return wykres_; }
  QComboBox* Jednostki() const { return jednostki_; }
  QComboBox* KolumnaWykresu() const { return kolumna_; }

private:
  void wypelnijTabele();
  void sortuj(int kolumna);

  QPointer<TPorownanieOkna> porownanie_;
  TWskaznikiPorownania wskazniki_;
  QLabel* opis_ = nullptr;
  QComboBox* jednostki_ = nullptr;
  QComboBox* kolumna_ = nullptr;
  QTreeWidget* tabela_ = nullptr;
  QChartView* wykres_ = nullptr;
  int kolumnaSortu_ = -1;
  bool rosnaco_ = true;
};

}  // namespace tervo::ui
