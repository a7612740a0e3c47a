#pragma once
// The MDL map format: a plain sequence of little-endian doubles, a header of
// ten values, then the body (pairs X = longitude, Y = latitude).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace tervo {

struct TPunkt {
  double X = 0, Y = 0;
  friend bool operator==(const TPunkt&, const TPunkt&) = default;
};

inline constexpr TPunkt ZnacznikObiektu{-312390.0, 219200.0};
inline constexpr TPunkt SeparatorCzesci{345671.0, -765432.0};
inline constexpr int MaksObiektow = 500000;
inline constexpr int MaksPunktowObiektu = 500000;

// One catalogue entry. The points of all objects are held in one array, object
// after object (separators kept, object markers dropped); object i (1-based)
// spans [poczatek[i-1], poczatek[i]).
struct TMapa {
  std::string Nazwa;
  double Znacznik = 0, Typ = 0, XMin = 0, YMin = 0, XMax = 0, YMax = 0, IleObiektow = 0;
  bool Zajety = false;

  std::vector<TPunkt> punkty;
  std::vector<uint32_t> poczatek;  // size liczbaObiektow() + 1

  int liczbaObiektow() const { return poczatek.empty() ? 0 : int(poczatek.size()) - 1; }
  int typ() const;  // Typ rounded to an integer
  std::span<const TPunkt> Punkty(int obiekt) const {
    return {punkty.data() + poczatek[obiekt - 1], punkty.data() + poczatek[obiekt]};
  }
  int IlePunktow(int obiekt) const { return int(poczatek[obiekt] - poczatek[obiekt - 1]); }
  void wyczysc();
};

// The map-loading strip of the main window ("Wczytywanie mapy" with a progress bar).
class PostepMapy {
public:
  virtual ~PostepMapy() = default;
  virtual void start(const std::string& etykieta, int maksimum) = 0;
  virtual void krok() = 0;
  virtual void koniec() = 0;
};
void UstawPostepMapy(PostepMapy* postep);  // nullptr = silent

// Reads file into mapa (all but Nazwa and Zajety). A file shorter than its
// header, one that ends before its object count, or one with an absurd count
// throws tervo::Blad naming the file; mapa is then left empty.
void CzytajPlikMDL(TMapa& mapa, const std::filesystem::path& file);

// Writes a map: type 1 points (one point per object), 3 lines, 5 polygons.
// For 3/5 each object is written as the object marker followed by its points
// (separators included as given). Extent from the points unless given.
struct ObiektMDL {
  std::vector<TPunkt> punkty;
};
void ZapiszPlikMDL(const std::filesystem::path& file, int typ, const std::vector<ObiektMDL>& obiekty);

}  // namespace tervo
