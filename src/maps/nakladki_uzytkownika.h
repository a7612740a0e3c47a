#pragma once
// The division overlays the user adds ("Nakładka podziału"), kept in a list
// of their own beside the data set, "SCE\nakladki.dat", so that replacing
// the data set (DATA\) keeps them; the map windows list them after those of
// "DATA\PL\out_file.dat".
//
// The file: Windows-1250 text, CR LF, one overlay a line: its name, a TAB,
// its map without ".MDL" (a data name relative to the program directory,
// "SCE\MAPY\ZLEWNIE", or an absolute path for a map outside it). Lines
// beginning with "#" and empty lines are comments.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tervo {

inline constexpr const char* PlikNakladekUzytkownika = "SCE\\nakladki.dat";

struct TNakladkaUzytkownika {
  std::string nazwa;  // shown in the list
  std::string mapa;   // map name as the catalogue takes it
  friend bool operator==(const TNakladkaUzytkownika&, const TNakladkaUzytkownika&) = default;
};

// Reads the list; a missing file is an empty list. A line that cannot be an
// overlay (no TAB, no name or map, a relative map name with "..") is left
// out, its reason (naming the file and line) added to `pominiete` when
// given. A file that cannot be read throws tervo::Blad naming it.
std::vector<TNakladkaUzytkownika> CzytajNakladkiUzytkownika(const std::filesystem::path& plik,
                                                            std::vector<std::string>* pominiete = nullptr);
// Writes the list through the atomic writer (the folder is created when missing).
void ZapiszNakladkiUzytkownika(const std::filesystem::path& plik, const std::vector<TNakladkaUzytkownika>& lista);

// The name the list keeps for an MDL file: a data name relative to the
// program directory when the file lies inside it ("SCE\MAPY\ZLEWNIE"),
// otherwise its absolute path; without the extension.
std::string NazwaMapyNakladki(const std::filesystem::path& mdl);

// The edits of the list editor. Each returns an empty text when done, else
// why it was refused (in Polish), the list then unchanged. A name must not
// be empty, hold a TAB or control character, be "[BRAK]" or a row of
// dashes, hold characters Windows-1250 cannot, or repeat another overlay's
// name (without regard to case); a map must be an MDL line or polygon map
// that can be read and is not on the list yet.
std::string DodajNakladke(std::vector<TNakladkaUzytkownika>& lista, const std::string& nazwa,
                          const std::filesystem::path& mdl);
std::string ZmienNazweNakladki(std::vector<TNakladkaUzytkownika>& lista, std::size_t i, const std::string& nazwa);
void UsunNakladke(std::vector<TNakladkaUzytkownika>& lista, std::size_t i);

}  // namespace tervo
