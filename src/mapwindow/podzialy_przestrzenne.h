#pragma once
// The list of division overlays of a map window ("Nakładka podziału"), read
// from "DATA\PL\out_file.dat": a first item "[BRAK]", then per category a
// separator and its items (name, "DATA\" + map file).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "maps/warstwy.h"

namespace tervo {

inline constexpr const char* PlikListyPodzialow = "DATA\\PL\\out_file.dat";
inline constexpr const char* SeparatorPodzialow = "--------------------------";

struct TPozycjaPodzialu {
  std::string Napis;  // shown in the list
  std::string Nazwa;  // "[BRAK]" for the first item and the separators
  std::string Plik;   // "DATA\" + file; "[BRAK]" likewise
};

// Reads the list (Windows-1250 text; tags compared without regard to case).
// A file that ends early ends the list where it is; a missing or unreadable
// file throws tervo::Blad naming it. The overlays the user added
// (maps/nakladki_uzytkownika.h, "SCE\nakladki.dat" of the program directory)
// follow after a separator of their own; that list is read leniently (a line
// it cannot use, or the file unreadable, leaves them out), so it never costs
// the window the delivered overlays. Its problems are shown by its editor.
std::vector<TPozycjaPodzialu> CzytajListePodzialow(const std::filesystem::path& plik);

inline constexpr const char* ObrysPolski = "DATA\\PL_OUTL";
inline constexpr const char* PunktySPO = "DATA\\PL_SPO148";

// The overlay laid over the maps of a window in place of the outline of Poland.
struct TNakladka {
  std::string NazwaPodzialu = "[BRAK]";
  std::string PlikPodzialu = ObrysPolski;
};

// True for the item that shows and hides the SPO points instead of an overlay.
bool CzyPunktySPO(std::string_view plik);

// The map half of choosing an overlay: in every kind 1..33 holding the
// current overlay layer, that layer is replaced by map `plik` (extent kept,
// so a zoom survives; outlines, black on white). A map whose file does not
// exist (a separator, "[BRAK]") brings back the outline of Poland; so does the
// map of the window's division (`plikPodzialuAdm`), which the maps show
// already. Returns true when the overlay is the item's.
bool ZmienNakladke(TMapyOkna& mapy, TNakladka& nakladka, const std::string& nazwa, const std::string& plik,
                   std::string_view plikPodzialuAdm);

}  // namespace tervo
