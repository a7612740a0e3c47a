#pragma once
// The comparison's control group of a map window's column (PanelPorownanie):
// "Porównaj z …" with the menu of references (none, the scenario as it was
// opened, each other map window), "Różnica" with its modes "Δ" (in the map's
// unit) and "Δ%", and "Tabela", the comparison window. The same menu is the
// main window's "Ekran → Porównaj z …".
class QMenu;
class QWidget;

namespace tervo::ui {

class TKontrolkiOkna;
class TOknoMapy;
class TPorownanieOkna;

class TKontrolkiPorownania {
public:
  TKontrolkiPorownania(TOknoMapy& okno, TKontrolkiOkna& kontrolki, TPorownanieOkna& porownanie)
      : okno_(okno), kontrolki_(kontrolki), porownanie_(porownanie) {}

  QWidget* Buduj(QWidget* rodzic);
  // The buttons' states from the comparison.
  void Pokaz();

private:
  TOknoMapy& okno_;
  TKontrolkiOkna& kontrolki_;
  TPorownanieOkna& porownanie_;
};

// The references the window can be compared with, as checkable items of
// `menu` (emptied first): "brak", "stan wyjściowy", the other windows by
// their captions; a choice runs as a handler of the window.
void WypelnijMenuPorownania(QMenu* menu, TPorownanieOkna& porownanie);

}  // namespace tervo::ui
