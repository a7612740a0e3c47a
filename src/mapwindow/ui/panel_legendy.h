#pragma once
// The legend pane of a map window (PanelLegenda): the caption bar with the
// legend editor "E" and the default legend "D", the legend picture of the
// selected panel's map (legenda_obraz.h) in its scroll box, with the full
// text of a shortened label as the tooltip of its row, and the line naming
// the settings the window computes with. "E", a double click on the
// picture and "D" change the legend and recolour the map. While the window
// shows the differences of a comparison, all of this acts on the difference
// legend of the map.
#include <QImage>
#include <QObject>
#include <QString>

#include "mapwindow/ui/legenda_obraz.h"

class QLabel;
class QScrollArea;
class QWidget;

namespace tervo::ui {

class TKontrolkiOkna;
class TOknoMapy;

class TPanelLegendy : public QObject {
public:
  // Builds the pane into `rodzic`; its two buttons are controls of the window.
  TPanelLegendy(TOknoMapy& okno, TKontrolkiOkna& kontrolki, QWidget* rodzic);

  QWidget* Widget() const { return panelLegenda_; }
  // The legend of the selected panel's map drawn anew (a white picture, or
  // "Brak danych", when that map has nothing to show).
  void Odswiez();
  const QImage& Obraz() const { return obrazLegendy_; }
  // The full label of a shortened legend row at picture line y (its tooltip).
  QString Podpowiedz(int y) const;
  // The status line under the legend.
  void UstawOpisUstawien(const QString& opis);

  // "E": the legend editor on the selected panel's legend. "D": its default legend.
  void EdytujLegende();
  void LegendaDomyslna();

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void PokolorujWarstwyMapy(int m);
  // The panels showing map m drawn again, and the legend.
  void odrysujMape(int m);
  TOpcjeLegendy OpcjeLegendy(int m) const;
  // The legend drawn for map m: its difference legend while the window shows
  // differences (nullptr when the map has none), else its own.
  const TModKolorVar* Legenda(int m) const;

  TOknoMapy& okno_;
  TKontrolkiOkna& kontrolki_;
  QWidget* panelLegenda_ = nullptr;
  QScrollArea* scrollBox1_ = nullptr;
  QLabel* imageLegenda_ = nullptr;
  QLabel* labelUstawienia_ = nullptr;
  QImage obrazLegendy_;
};

}  // namespace tervo::ui
