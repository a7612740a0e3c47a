#pragma once
// "Zapisz mapę ..." of a map window: the selected panel, or the whole view
// of its panels in their layout, as an SVG or PDF file: each panel's map as
// the panel shows it (its zoom included), its caption, its legend with the
// unit and the share of each class, and a foot line with the scenario's
// name, date and settings. In a comparison a panel whose map is compared
// shows its differences through the legend the window gives.
#include <filesystem>
#include <functional>

#include "report/stos_roznicy.h"
#include "report/ui/plik_mapy.h"

namespace tervo {
class TPorownanie;
struct TModKolorVar;
}  // namespace tervo

namespace tervo::ui {

class TOknoMapy;

// The comparison a file shows: the reference, Δ or Δ%, and the legend of
// each map kind's difference map (LegendaRoznicy where none is given).
struct TPorownanieDoPliku {
  const TPorownanie* Porownanie = nullptr;
  TTrybRoznicy Tryb = TTrybRoznicy::Delta;
  std::function<const TModKolorVar*(int rodzaj)> Legenda;
};
// The window's comparison while it shows its differences (else none).
TPorownanieDoPliku PorownanieDoPliku(TOknoMapy& okno);

// Panel n (1..4) as printed.
TMapaDruku MapaPanelu(TOknoMapy& okno, int n, const TPorownanieDoPliku& porownanie = {});
// The sheet of panel n, or with n = 0 of every panel the view shows.
TArkuszMap ArkuszOkna(TOknoMapy& okno, int n, const TPorownanieDoPliku& porownanie = {});
// The sheet written as the file's extension says (.svg, .pdf); Blad on failure.
void ZapiszMapeOkna(TOknoMapy& okno, int n, const std::filesystem::path& plik, const TPorownanieDoPliku& porownanie = {});

// The command with its file dialog (the overwrite question is the dialog's)
// and its message; `widok`: the whole view, else the selected panel.
void ZapiszMapeClick(TOknoMapy& okno, bool widok, const TPorownanieDoPliku& porownanie = {});

}  // namespace tervo::ui
