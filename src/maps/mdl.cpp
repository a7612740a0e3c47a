#include "maps/mdl.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/error.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

constexpr std::size_t RozmiarBufora = 1000000;  // a multiple of 16: a pair never straddles two fills
constexpr std::size_t LiczbNaglowka = 10;
constexpr std::size_t BajtyNaglowka = LiczbNaglowka * 8;

PostepMapy* postepMapy = nullptr;

std::string nazwaPliku(const std::filesystem::path& file) { return TekstLub(1330, "„%1”", {file.string()}); }

[[noreturn]] void bladPliku(const std::filesystem::path& file, const std::string& co) {
  throw Blad(TekstLub(1240, "Plik mapy %1: %2", {nazwaPliku(file), co}));
}

double zBajtow(const unsigned char* p) {
  uint64_t u;
  std::memcpy(&u, p, 8);
  if constexpr (std::endian::native == std::endian::big) u = __builtin_bswap64(u);
  return std::bit_cast<double>(u);
}

void naBajty(double v, unsigned char* p) {
  uint64_t u = std::bit_cast<uint64_t>(v);
  if constexpr (std::endian::native == std::endian::big) u = __builtin_bswap64(u);
  std::memcpy(p, &u, 8);
}

// An integer from a header value, rounded half to even; nullopt when it is
// not a finite number inside the int range.
std::optional<long long> zaokraglij(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double r = std::nearbyint(v);  // default rounding mode: nearest, halves to even
  if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return static_cast<long long>(r);
}

class PlikDoOdczytu {
public:
  PlikDoOdczytu(const std::filesystem::path& file) : file_(file), plik_(OtworzPlik(file, TekstLub(1352, "pliku mapy"))) {}

  // Reads up to n bytes; fewer only at the end of the file.
  std::size_t czytaj(unsigned char* dokad, std::size_t n) { return CzytajZPliku(plik_, dokad, n, file_); }

  long long rozmiar() const { return static_cast<long long>(plik_.Rozmiar()); }

private:
  std::filesystem::path file_;
  TPlikZwykly plik_;
};

// Pairs of the body read through a 1,000,000-byte buffer, refilled when the
// read position passes the bytes it holds.
class CzytnikPar {
public:
  CzytnikPar(PlikDoOdczytu& plik, const std::filesystem::path& file)
      : plik_(plik), file_(file), bufor_(new unsigned char[RozmiarBufora]) {}

  // False at the end of the data. An incomplete pair at the end is an error.
  bool nastepna(TPunkt& p) {
    if (poz_ + 16 > ile_) {
      if (!dopelnij()) return false;
    }
    p.X = zBajtow(bufor_.get() + poz_);
    p.Y = zBajtow(bufor_.get() + poz_ + 8);
    poz_ += 16;
    return true;
  }

private:
  bool dopelnij() {
    const std::size_t reszta = ile_ - poz_;
    if (reszta > 0) std::memmove(bufor_.get(), bufor_.get() + poz_, reszta);
    ile_ = reszta + plik_.czytaj(bufor_.get() + reszta, RozmiarBufora - reszta);
    poz_ = 0;
    if (ile_ == 0) return false;
    if (ile_ < 16) bladPliku(file_, TekstLub(1241, "dane kończą się niepełną parą współrzędnych."));
    return true;
  }

  PlikDoOdczytu& plik_;
  std::filesystem::path file_;
  std::unique_ptr<unsigned char[]> bufor_;
  std::size_t ile_ = 0, poz_ = 0;
};

bool skonczony(const TPunkt& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

[[noreturn]] void bladNieliczby(const std::filesystem::path& file, int obiekt) {
  bladPliku(file, TekstLub(1242, "obiekt %1 ma współrzędną, która nie jest liczbą skończoną (NaN lub nieskończoność).",
                           {std::to_string(obiekt)}));
}

void czytajPunkty(CzytnikPar& czytnik, TMapa& m, int n, PasekPostepuMapy& postep,
                  const std::filesystem::path& file) {
  m.punkty.resize(std::size_t(n));
  m.poczatek.resize(std::size_t(n) + 1);
  for (int i = 0; i < n; ++i) {
    TPunkt& p = m.punkty[std::size_t(i)];
    if (!czytnik.nastepna(p))
      bladPliku(file, TekstLub(1243, "dane kończą się przed obiektem %1 z %2.", {std::to_string(i + 1), std::to_string(n)}));
    if (!skonczony(p)) bladNieliczby(file, i + 1);
    m.poczatek[std::size_t(i)] = uint32_t(i);
    postep.krok();
  }
  m.poczatek[std::size_t(n)] = uint32_t(n);
}

// Line and polygon body. Each object is opened by ZnacznikObiektu and runs up
// to the next marker or the end of the data. An object opened by a marker
// that is the last pair of the file is empty; an object that is not opened at
// all (the previous one ran to the end of the data) means the file is shorter
// than its count, and the map is refused.
void czytajObiekty(CzytnikPar& czytnik, TMapa& m, int n, std::size_t parWPliku, PasekPostepuMapy& postep,
                   const std::filesystem::path& file) {
  if (n == 0) {
    m.poczatek.assign(1, 0);
    return;
  }
  TPunkt p;
  if (!czytnik.nastepna(p)) bladPliku(file, TekstLub(1243, "dane kończą się przed obiektem %1 z %2.", {"1", std::to_string(n)}));
  if (!(p == ZnacznikObiektu)) bladPliku(file, TekstLub(1244, "treść nie zaczyna się znacznikiem obiektu."));

  m.poczatek.resize(std::size_t(n) + 1);
  // The points of n objects cannot exceed the pairs of the file; reserve up
  // to a bound so that a huge file with a small count does not take its size.
  m.punkty.reserve(std::min<std::size_t>(parWPliku, std::size_t(1) << 24));
  bool otwarty = true;  // the current object has been opened by a marker
  for (int i = 0; i < n; ++i) {
    if (!otwarty)
      bladPliku(file, TekstLub(1243, "dane kończą się przed obiektem %1 z %2.", {std::to_string(i + 1), std::to_string(n)}));
    if (m.punkty.size() >= std::numeric_limits<uint32_t>::max())
      bladPliku(file, TekstLub(1230, "za dużo punktów."));
    m.poczatek[std::size_t(i)] = uint32_t(m.punkty.size());
    otwarty = false;
    while (czytnik.nastepna(p)) {
      if (p == ZnacznikObiektu) {
        otwarty = true;
        break;
      }
      if (!skonczony(p)) bladNieliczby(file, i + 1);
      m.punkty.push_back(p);
    }
    postep.krok();
  }
  if (m.punkty.size() > std::numeric_limits<uint32_t>::max()) bladPliku(file, TekstLub(1230, "za dużo punktów."));
  m.poczatek[std::size_t(n)] = uint32_t(m.punkty.size());
  m.punkty.shrink_to_fit();
}

}  // namespace

int TMapa::typ() const {
  const auto t = zaokraglij(Typ);
  return t ? int(*t) : 0;
}

void TMapa::wyczysc() {
  Nazwa.clear();
  Znacznik = Typ = XMin = YMin = XMax = YMax = IleObiektow = 0;
  Zajety = false;
  punkty = {};
  poczatek = {};
}

void UstawPostepMapy(PostepMapy* postep) { postepMapy = postep; }

PasekPostepuMapy::PasekPostepuMapy(const std::string& etykieta, int maksimum, bool naPasku)
    : postep_(naPasku ? postepMapy : nullptr) {
  if (postep_) postep_->start(etykieta, maksimum);
}
PasekPostepuMapy::~PasekPostepuMapy() {
  if (postep_) postep_->koniec();
}
void PasekPostepuMapy::krok() {
  if (postep_) postep_->krok();
}

namespace {

void czytajMape(TMapa& m, const std::filesystem::path& file, bool naPasku) {
  PlikDoOdczytu plik(file);
  const long long rozmiar = plik.rozmiar();

  unsigned char naglowek[BajtyNaglowka];
  if (plik.czytaj(naglowek, BajtyNaglowka) < BajtyNaglowka)
    bladPliku(file, TekstLub(1245, "plik jest krótszy niż nagłówek (10 liczb)."));
  m.Znacznik = zBajtow(naglowek + 0);
  m.Typ = zBajtow(naglowek + 8);
  m.XMin = zBajtow(naglowek + 16);
  m.YMin = zBajtow(naglowek + 24);
  m.XMax = zBajtow(naglowek + 32);
  m.YMax = zBajtow(naglowek + 40);
  m.IleObiektow = zBajtow(naglowek + 48);

  // A NaN or infinite extent would leave the panel blank or the drawing
  // transform without meaning.
  for (const double v : {m.Typ, m.XMin, m.YMin, m.XMax, m.YMax})
    if (!std::isfinite(v)) bladPliku(file, TekstLub(1246, "nagłówek zawiera wartość, która nie jest liczbą skończoną (NaN lub nieskończoność)."));
  const auto ile = zaokraglij(m.IleObiektow);
  if (!ile || *ile < 0 || *ile > MaksObiektow)
    bladPliku(file, TekstLub(1247, "niepoprawna liczba obiektów w nagłówku (dopuszczalne 0 do %1).", {std::to_string(MaksObiektow)}));
  const int n = int(*ile);
  const int t = m.typ();
  const std::size_t parWPliku = std::size_t(rozmiar - (long long)BajtyNaglowka) / 16;

  // Counts are checked against the file before anything is allocated: a point
  // map needs one pair per object, a line or polygon map one marker per object.
  if ((t == 1 || t == 3 || t == 5) && parWPliku < std::size_t(n))
    bladPliku(file, TekstLub(1248, "nagłówek podaje %1 obiektów, a plik nie może ich pomieścić.", {std::to_string(n)}));

  {
    PasekPostepuMapy postep(TekstLub(1249, "Wczytywanie mapy"), n, naPasku);
    if (t == 1 || t == 3 || t == 5) {
      CzytnikPar czytnik(plik, file);
      if (t == 1)
        czytajPunkty(czytnik, m, n, postep, file);
      else
        czytajObiekty(czytnik, m, n, parWPliku, postep, file);
    } else {
      // Another map type: the objects are counted but hold no points.
      m.poczatek.assign(std::size_t(n) + 1, 0);
    }
  }

}

}  // namespace

void CzytajPlikMDL(TMapa& mapa, const std::filesystem::path& file, bool naPasku) {
  TMapa m;
  czytajMape(m, file, naPasku);  // on failure mapa is not touched until below
  m.Nazwa = std::move(mapa.Nazwa);
  m.Zajety = mapa.Zajety;
  mapa = std::move(m);
}

namespace {

// The map is collected in a 1,000,000-byte buffer and handed to the atomic
// writer block by block.
class PlikDoZapisu {
public:
  explicit PlikDoZapisu(TZapisAtomowy& zapis) : zapis_(zapis) { dane_.reserve(RozmiarBufora); }

  void liczba(double v) {
    unsigned char b[8];
    naBajty(v, b);
    dane_.insert(dane_.end(), b, b + 8);
    if (dane_.size() >= RozmiarBufora) wypisz();
  }
  void para(const TPunkt& p) {
    liczba(p.X);
    liczba(p.Y);
  }
  void wypisz() {
    zapis_.Pisz(dane_.data(), dane_.size());
    dane_.clear();
  }

private:
  TZapisAtomowy& zapis_;
  std::vector<unsigned char> dane_;
};

}  // namespace

void TZasiegPunktow::dodaj(const TPunkt& p) {
  if (!jest) {
    XMin = XMax = p.X;
    YMin = YMax = p.Y;
    jest = true;
    return;
  }
  XMin = std::min(XMin, p.X);
  XMax = std::max(XMax, p.X);
  YMin = std::min(YMin, p.Y);
  YMax = std::max(YMax, p.Y);
}

void ZapiszPlikMDL(const std::filesystem::path& file, int typ, const std::vector<ObiektMDL>& obiekty) {
  TZasiegPunktow z;
  for (const auto& o : obiekty)
    for (const auto& p : o.punkty)
      if (!(p == SeparatorCzesci || p == ZnacznikObiektu)) z.dodaj(p);
  ZapiszPlikMDL(file, typ, obiekty, z.XMin, z.YMin, z.XMax, z.YMax);
}

void ZapiszPlikMDL(const std::filesystem::path& file, int typ, const std::vector<ObiektMDL>& obiekty, double xmin,
                   double ymin, double xmax, double ymax) {
  TMapa m;
  m.Typ = typ;
  m.XMin = xmin;
  m.YMin = ymin;
  m.XMax = xmax;
  m.YMax = ymax;
  std::size_t ile = 0;
  for (const auto& o : obiekty) ile += o.punkty.size();
  m.punkty.reserve(ile);
  m.poczatek.reserve(obiekty.size() + 1);
  m.poczatek.push_back(0);
  for (const auto& o : obiekty) {
    m.punkty.insert(m.punkty.end(), o.punkty.begin(), o.punkty.end());
    m.poczatek.push_back(uint32_t(m.punkty.size()));
  }
  ZapiszPlikMDL(file, m);
}

void ZapiszMDL(TZapisAtomowy& zapis, const TMapa& mapa) {
  const std::filesystem::path& file = zapis.Podany();
  const double typMapy = mapa.Typ;
  const int typ = mapa.typ();
  if ((typ != 1 && typ != 3 && typ != 5) || double(typ) != typMapy)
    bladPliku(file, TekstLub(1250, "nieznany typ mapy %1 (dopuszczalne 1, 3, 5).", {std::to_string(typ)}));
  const int n = mapa.liczbaObiektow();
  if (n > MaksObiektow)
    bladPliku(file, TekstLub(1251, "za dużo obiektów (%1, najwyżej %2).", {std::to_string(n), std::to_string(MaksObiektow)}));
  for (const double v : {mapa.XMin, mapa.YMin, mapa.XMax, mapa.YMax})
    if (!std::isfinite(v)) bladPliku(file, TekstLub(1252, "zasięg mapy nie jest liczbą skończoną."));
  for (int i = 1; i <= n; ++i) {
    const auto pk = mapa.Punkty(i);
    if (typ == 1 && pk.size() != 1)
      bladPliku(file, TekstLub(1253, "obiekt %1 mapy punktowej musi mieć dokładnie jeden punkt.", {std::to_string(i)}));
    if (typ != 1 && std::find(pk.begin(), pk.end(), ZnacznikObiektu) != pk.end())
      bladPliku(file, TekstLub(1254, "obiekt %1 zawiera punkt równy znacznikowi obiektu.", {std::to_string(i)}));
    if (!std::all_of(pk.begin(), pk.end(), skonczony)) bladNieliczby(file, i);
  }

  PlikDoZapisu plik(zapis);
  const double naglowek[LiczbNaglowka] = {100.0,     double(typ), mapa.XMin, mapa.YMin, mapa.XMax,
                                          mapa.YMax, double(n),   0.0,       0.0,       0.0};
  for (double v : naglowek) plik.liczba(v);
  for (int i = 1; i <= n; ++i) {
    if (typ != 1) plik.para(ZnacznikObiektu);
    for (const auto& p : mapa.Punkty(i)) plik.para(p);
  }
  plik.wypisz();
}

void ZapiszPlikMDL(const std::filesystem::path& file, const TMapa& mapa) {
  TZapisAtomowy zapis(file, TekstLub(1352, "pliku mapy"));
  ZapiszMDL(zapis, mapa);
  zapis.Zatwierdz();
}

}  // namespace tervo
