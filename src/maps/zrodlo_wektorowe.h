#pragma once
// A vector map read through OGR, whatever its format (shapefile, GeoPackage,
// GeoJSON, MapInfo .mif/.tab, GML, KML ...): one layer with its fields, its
// coordinate system and its features one by one, coordinates converted to
// those of MDL maps (WGS 84 longitude / latitude). The one reader of outside
// vector data; nothing else in the program sees OGR.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "maps/mdl.h"

namespace tervo {

enum class TRodzajPola { Tekst, Calkowita, Rzeczywista };

struct TPoleZrodla {
  std::string nazwa;  // UTF-8, as the source spells it
  TRodzajPola rodzaj = TRodzajPola::Tekst;
  int szerokosc = 0;  // 0 when the format keeps none (GeoPackage, GeoJSON)
  int dziesietne = 0;
};

// One feature. `typ` is the MDL map type its geometry gives: 0 no geometry,
// 1 point(s), 3 line(s), 5 polygon(s), -1 another kind (`rodzajGeometrii`
// names it). Each part is a run of `punkty` starting at an entry of `czesci`;
// an empty geometry has no parts. Curves come as lines, Z and M are dropped.
// Values follow Pola(): a Calkowita field in `calkowite`, a Rzeczywista field
// in `rzeczywiste`, every other kind as text in `teksty` (UTF-8 when
// TekstyUtf8(), else the bytes of the file); `puste` marks a null value.
struct TObiektZrodla {
  int typ = 0;
  std::string rodzajGeometrii;
  std::vector<TPunkt> punkty;
  std::vector<uint32_t> czesci;
  std::vector<char> puste;
  std::vector<long long> calkowite;
  std::vector<double> rzeczywiste;
  std::vector<std::string> teksty;
};

struct TUkladZrodla {
  bool jest = false;  // the layer declares a coordinate system
  bool geograficzny = false;
  bool przeliczany = false;  // it is not WGS 84 longitude / latitude: coordinates are converted
  std::string opis;   // "ETRS89 / Poland CS92 (EPSG:2180)"
};

class TZrodloWektorowe {
public:
  // The names of the vector layers of a file.
  static std::vector<std::string> Warstwy(const std::filesystem::path& plik);

  // Opens layer `warstwa` of the file (its only layer when empty). Refused
  // with tervo::Blad naming the file: a file that is missing, not a regular
  // file, of no format OGR reads, several layers and none named, a name the
  // file does not hold, a coordinate system that cannot be converted to
  // WGS 84, and what OGR passes over in silence: a shapefile without its
  // .shx index, with a .dbf table OGR cannot read or whose record count is
  // not the shape count, a MapInfo header with an Affine clause (OGR applies
  // Transform, not Affine).
  explicit TZrodloWektorowe(const std::filesystem::path& plik, const std::string& warstwa = {});
  ~TZrodloWektorowe();
  TZrodloWektorowe(const TZrodloWektorowe&) = delete;
  TZrodloWektorowe& operator=(const TZrodloWektorowe&) = delete;

  const std::filesystem::path& Plik() const;
  // Every file the source is read from (a shapefile's .shp, .shx, .dbf, .prj ...).
  std::vector<std::filesystem::path> Pliki() const;
  const std::string& Warstwa() const;
  const std::vector<TPoleZrodla>& Pola() const;
  const TUkladZrodla& Uklad() const;
  int TypWarstwy() const;    // the MDL type the layer declares; 0 for none, mixed or unknown
  long long Liczba() const;  // features the layer says it holds; -1 when it cannot tell
  bool TekstyUtf8() const;   // the source declares its text encoding (OGR gives UTF-8)

  // The next feature into `o` (its buffers are reused); false after the
  // last. A feature OGR cannot read, a coordinate the conversion fails on,
  // or fewer features than Liczba() are refused naming the file and record.
  bool Nastepny(TObiektZrodla& o);
  int NumerRekordu() const;  // of the feature read last, from 1

private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace tervo
