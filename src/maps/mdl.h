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

// The extent of points taken one by one; 0 when there are none.
struct TZasiegPunktow {
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  bool jest = false;
  void dodaj(const TPunkt& p);
};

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

// One run on the strip (start, steps, end), balanced even when the run fails.
// With naPasku false nothing is reported (a read on a thread of its own).
class PasekPostepuMapy {
public:
  PasekPostepuMapy(const std::string& etykieta, int maksimum, bool naPasku = true);
  ~PasekPostepuMapy();
  PasekPostepuMapy(const PasekPostepuMapy&) = delete;
  PasekPostepuMapy& operator=(const PasekPostepuMapy&) = delete;
  void krok();

private:
  PostepMapy* postep_;
};

// Reads file into mapa (all but Nazwa and Zajety), through a 1,000,000-byte
// buffer, reporting one step per object on the map-loading strip (none with
// naPasku false, so another thread than the windows' may read).
// Types 1 (points), 3 (lines), 5 (polygons) have a body; any other type gives
// IleObiektow objects without points. In a line or polygon body every object
// is opened by ZnacznikObiektu and runs to the next marker or to the end of
// the data (two markers in a row: an object without points; a marker as the
// last pair: a last object without points); separators are kept; a point
// that equals a marker in one coordinate only is an ordinary point; objects
// after the header's count are ignored.
// Refused with tervo::Blad naming the file (mapa then unchanged): a file
// shorter than its header, a type or extent that is not a finite number, a
// coordinate that is not (naming the object), a count that is not 0..MaksObiektow or more than
// the file can hold, data that end before the count is reached, a body that
// does not start with the object marker, an incomplete last pair.
void CzytajPlikMDL(TMapa& mapa, const std::filesystem::path& file, bool naPasku = true);

class TZapisAtomowy;

// Writes a map: type 1 points (one point per object), 3 lines, 5 polygons.
// For 3/5 each object is written as the object marker followed by its points
// (separators included as given). The header extent comes from the points
// (separators left out; 0 when there are none) unless given. The file is
// written under a temporary name and renamed, so a failure leaves no partial
// file. Throws tervo::Blad for another type, more than MaksObiektow objects,
// a point-map object without exactly one point, a point equal to the object
// marker in a line or polygon object, a coordinate or extent that is not a
// finite number, or a write failure.
struct ObiektMDL {
  std::vector<TPunkt> punkty;
};
void ZapiszPlikMDL(const std::filesystem::path& file, int typ, const std::vector<ObiektMDL>& obiekty);
void ZapiszPlikMDL(const std::filesystem::path& file, int typ, const std::vector<ObiektMDL>& obiekty, double xmin,
                   double ymin, double xmax, double ymax);
// The same for a map held as a catalogue entry: type Typ, extent XMin..YMax,
// the objects of punkty/poczatek (Nazwa, Znacznik and IleObiektow are not used).
void ZapiszPlikMDL(const std::filesystem::path& file, const TMapa& mapa);
// The map into a file being written, which the caller commits (with its
// table, for one: ZatwierdzRazem of platform/atomic_file.h).
void ZapiszMDL(TZapisAtomowy& zapis, const TMapa& mapa);

}  // namespace tervo
