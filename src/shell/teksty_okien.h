#pragma once
// Which numbered text goes to which control of which window. Each window's
// text-setting procedure walks its table in order and sets one property per
// row; the widget side (shell/ui/teksty_okien_ui.h) applies a row to a Qt
// object found by its object name.
#include <span>
#include <string>
#include <string_view>

namespace tervo {

// The eight text-setting procedures.
enum class TProceduraTekstow {
  Form1,       // TekstyForm1: the main window
  Quadro,      // TekstyQuadro: map window, TFormStat, TFormSelectAdm
  Scenariusz,  // TekstyScenariusz: TDlgScenariusz
  SearchDB,    // TekstySearchDB: TDlgSearchDB
  WybSce,      // TekstyWybSce: TDlgWybSce
  ModKolor,    // TekstyModKolor: TModKolor
  CalcDB,      // TekstyCalcDB: TDlgCalcDB
  Logo,        // TekstyLogo: TDlgLogo
};

enum class TWlasciwosc {
  Napis,            // caption of a label, button, panel, check box, group box, tab, menu item
  Podpowiedz,       // hint (tool tip)
  TytulOkna,        // the window's own caption
  PozycjaListy,     // item `indeks` of a combo box
  KolumnaListy,     // caption of column `indeks` of a list view
  NaglowekKolumny,  // header cell (row 0) of column `indeks` of a string grid
};

struct TWpisTekstu {
  // Window the control lives on: "" = the procedure's own window; otherwise
  // the class name of another window ("TFormStat", "TFormSelectAdm").
  std::string_view okno;
  std::string_view kontrolka;  // object name; empty for TytulOkna
  TWlasciwosc wlasciwosc;
  int indeks;               // item / column for the list properties, else 0
  int tekst;                // text number; 0 = the fixed text below
  std::string_view stale;   // fixed text (tekst == 0)
  std::string_view dopisek; // appended to the text (e.g. " 1")
  std::string_view domyslny;  // the design text of the control
};

// The rows of a procedure, in the order they are set.
std::span<const TWpisTekstu> TabelaTekstow(TProceduraTekstow procedura);
// The text a row sets: the fixed text, or Tekst(n) followed by the suffix.
std::string TekstWpisu(const TWpisTekstu& wpis);

}  // namespace tervo
