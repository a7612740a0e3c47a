#pragma once
// The list of division overlays of a map window ("Nakładka podziału"), read
// from "DATA\PL\out_file.dat": a first item "[BRAK]", then per category a
// separator and its items (name, "DATA\" + map file).
#include <filesystem>
#include <string>
#include <vector>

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
// file throws tervo::Blad naming it.
std::vector<TPozycjaPodzialu> CzytajListePodzialow(const std::filesystem::path& plik);

}  // namespace tervo
