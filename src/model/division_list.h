#pragma once
// The administrative divisions on offer (municipalities, districts,
// voivodeships): the list file read at start-up and the current and previous
// division of the map windows.
#include <filesystem>
#include <string>
#include <vector>

namespace tervo {

inline constexpr int MaksAgregacji = 21;
inline constexpr const char* BrakAgregacji = "[BRAK]";
inline constexpr const char* PlikListyAgregacji = "DATA\\PL\\agr_file.dat";

// NazwyAgregacji and PlikiAgregacji: the division names in file order (the
// items of ComboBoxAgregacja) and, for the same index, "DATA\" + the map file
// name without extension.
struct TListaAgregacji {
  std::vector<std::string> Nazwy;
  std::vector<std::string> Pliki;
};

// InitAgregacja: reads the division list. Lines are skipped up to "<TOPIC>"
// and the topic line after it; then each "<KAT>" is followed by a category
// line and entry lines ("name<TAB>file") up to "<ENDKAT>"; blank lines are
// skipped; markers are whole lines compared in upper case. Each search also
// ends at the end of the file. Texts are Windows-1250 in the file.
// A missing file or more than 21 entries throws Blad naming the file.
TListaAgregacji InitAgregacja(const std::filesystem::path& plik);
TListaAgregacji InitAgregacja();  // DATA\PL\agr_file.dat
// The program-wide lists, shared by all map windows.
TListaAgregacji& ListaAgregacji();

// TKatAgreg: the previous and the current division (name and map file).
struct TKatAgreg {
  std::string PoprzedniaNazwa = BrakAgregacji;
  std::string PoprzedniPlik = BrakAgregacji;
  std::string BiezacaNazwa = BrakAgregacji;
  std::string BiezacyPlik = BrakAgregacji;
};
// The program-wide current division (all four "[BRAK]" until one is chosen).
TKatAgreg& AgregacjaBiezaca();

// The choice of a division (also after a change of the critical-load grid):
// when lista.Pliki[indeks] + ".MDL" exists the current division becomes the
// previous one and the chosen one the current; otherwise the current name and
// file become "[BRAK]" and false is returned.
bool WybierzAgregacje(TKatAgreg& kat, const TListaAgregacji& lista, int indeks);

}  // namespace tervo
