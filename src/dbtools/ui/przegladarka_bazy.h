#pragma once
// The table browser in the main window's bottom panel (Panel4): the working
// table of the current map window's selected map as a grid, the record
// counter, the column statistic, the filter (which also selects the matching
// objects on the map), field recalculation, "Zatwierdź zmiany" for edited
// emissions, and drag resizing of the panel. One widget in one file, long
// as it is: its commands all act on the one table it holds open (the
// table's rules themselves are the Qt-free files of src/dbtools).
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "dbtools/tabela_przegladarki.h"
#include "mapwindow/ui/quadro.h"

class QComboBox;
class QLabel;
class QTableView;
class QToolButton;

namespace tervo::ui {

class TDlgCalcDB;
class TDlgSearchDB;
class TGlowneOkno;
class TModelTabeli;

class TPrzegladarkaBazy : public QWidget {
  Q_OBJECT
public:
  // Puts itself into the main window's Panel4.
  explicit TPrzegladarkaBazy(TGlowneOkno& glowne);

  // PokazBaze of map window q: with b the working table of q's selected map
  // is rebuilt and shown; without it the browser is hidden (when it shows q,
  // or q is the current window).
  void PokazBaze(TQuadro& q, bool b);
  TQuadro* Okno() const { return okno_; }
  int Mapa() const { return mapa_; }
  TTabelaPrzegladarki& Tabela() { return tabela_; }
  TModelTabeli* Model() const { return model_; }

  // Handlers.
  void SBFilterClick();
  void SBCalculateClick();
  void SBSetCalculateClick();
  void KolumnaKlik(int kolumna);  // DBGrid1TitleClick / DBGrid1CellClick
  void RecalcInfo();
  // The filter dialog's result applied: filter, status text, map selection.
  void ZastosujFiltr();
  // Drag resizing: the pointer went down at screen y `od` and up at `do_`.
  void ZmienWysokosc(int od, int do_);

  TDlgSearchDB* DlgSearchDB() const { return dlgSearch_; }
  TDlgCalcDB* DlgCalcDB() const { return dlgCalc_; }
  QTableView* DBGrid1() const { return dbGrid1_; }
  QLabel* LabelIloscRec() const { return labelIloscRec_; }
  QLabel* LabelFilterStatus() const { return labelFilterStatus_; }
  QLabel* LabelWartoscKolumny() const { return labelWartoscKolumny_; }
  QLabel* LabelDBJednostka() const { return labelDBJednostka_; }
  QComboBox* ComboBox1() const { return comboBox1_; }

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Ukryj();
  void IloscRecLabel();
  void PokazStatusFiltru();
  void ListOfFields(QComboBox* c) const;
  void WybierzPoleKolumny(QComboBox* c) const;
  std::string PoleZTytulu(const QString& tytul) const;
  void PrzeliczPole(TDlgCalcDB& d);

  TGlowneOkno& glowne_;
  TTabelaPrzegladarki tabela_;
  TModelTabeli* model_;
  QPointer<TQuadro> okno_;
  int mapa_ = 0;
  std::vector<bool> ukryte_;
  int yWcisniecia_ = 0;

  QTableView* dbGrid1_;
  QLabel* labelIloscRec_;
  QLabel* labelFilterStatus_;
  QLabel* labelWartoscKolumny_;
  QLabel* labelDBJednostka_;
  QComboBox* comboBox1_;
  QToolButton* sbBrowser_;
  QToolButton* sbResizeDB_;
  TDlgSearchDB* dlgSearch_;
  TDlgCalcDB* dlgCalc_;
};

// Creates the browser in the main window's Panel4 and installs TQuadro's
// browser hook.
TPrzegladarkaBazy* InstalujPrzegladarke(TGlowneOkno& glowne);

}  // namespace tervo::ui
