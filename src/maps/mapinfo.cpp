#include "maps/mapinfo.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "maps/mdl.h"
#include "platform/cp1250.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/pliki.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

std::string nazwa(const fs::path& p) { return "„" + p.string() + "”"; }

std::string maleLitery(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string wczytajPlik(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw Blad("Plik " + nazwa(p) + ": nie można go otworzyć.");
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) throw Blad("Plik " + nazwa(p) + ": błąd odczytu.");
  return std::move(s).str();
}

// The words of the file one by one, with the line each stands on.
class Slowa {
public:
  Slowa(std::string_view tekst, const fs::path& plik) : t_(tekst), plik_(plik) {}

  // The next line whole (for the header); false at the end.
  bool wiersz(std::string_view& w) {
    if (poz_ >= t_.size()) return false;
    const std::size_t k = t_.find('\n', poz_);
    const std::size_t koniec = k == std::string_view::npos ? t_.size() : k;
    w = t_.substr(poz_, koniec - poz_);
    if (!w.empty() && w.back() == '\r') w.remove_suffix(1);
    poz_ = koniec == t_.size() ? koniec : koniec + 1;
    ++nrWiersza_;
    return true;
  }

  // The next word; false at the end of the file.
  bool slowo(std::string_view& s) {
    while (poz_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[poz_]))) {
      if (t_[poz_] == '\n') ++nrWiersza_;
      ++poz_;
    }
    if (poz_ >= t_.size()) return false;
    const std::size_t p = poz_;
    while (poz_ < t_.size() && !std::isspace(static_cast<unsigned char>(t_[poz_]))) ++poz_;
    s = t_.substr(p, poz_ - p);
    wiersz_ = nrWiersza_ + 1;
    return true;
  }
  void cofnij(std::string_view s) {  // puts back the word just read
    poz_ = std::size_t(s.data() - t_.data());
  }

  int nrWiersza() const { return wiersz_; }

  [[noreturn]] void blad(const std::string& co) const {
    throw Blad("Plik " + nazwa(plik_) + ", wiersz " + std::to_string(wiersz_) + ": " + co);
  }

  double liczba(const std::string& czego) {
    std::string_view s;
    if (!slowo(s)) blad("plik kończy się w miejscu, gdzie powinna stać " + czego + ".");
    const auto v = parseDouble(s);
    if (!v) blad(czego + " „" + std::string(s) + "” nie jest liczbą.");
    return *v;
  }
  long long liczbaCalkowita(const std::string& czego, long long maks) {
    std::string_view s;
    if (!slowo(s)) blad("plik kończy się w miejscu, gdzie powinna stać " + czego + ".");
    const auto v = parseInt(s);
    if (!v || *v < 0) blad(czego + " „" + std::string(s) + "” nie jest nieujemną liczbą całkowitą.");
    if (*v > maks) blad(czego + " " + std::to_string(*v) + " przekracza " + std::to_string(maks) + ".");
    return *v;
  }

private:
  std::string_view t_;
  const fs::path& plik_;
  std::size_t poz_ = 0;
  int nrWiersza_ = 0;  // lines passed so far
  int wiersz_ = 0;     // line of the last word
};

// "CoordSys Earth Projection 1, ..." is longitude / latitude; no CoordSys
// line at all is MapInfo's default, also longitude / latitude.
bool ukladGeograficzny(std::string_view wiersz) {
  std::string w = maleLitery(wiersz);
  std::replace(w.begin(), w.end(), ',', ' ');
  std::istringstream s(w);
  std::string coordsys, earth, projection, typ;
  s >> coordsys >> earth >> projection >> typ;
  return earth == "earth" && projection == "projection" && typ == "1";
}

// The header up to the line "Data"; returns false when there is none.
void czytajNaglowek(Slowa& z) {
  std::string_view w;
  while (z.wiersz(w)) {
    std::string_view s = w;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    const std::string slowo = maleLitery(s.substr(0, s.find_first_of(" \t")));
    if (slowo == "data") return;
    if (slowo == "coordsys") {
      if (!ukladGeograficzny(s))
        z.blad("układ współrzędnych „" + std::string(s) +
               "” nie jest długością i szerokością geograficzną; zapisz plik w układzie Longitude/Latitude "
               "(CoordSys Earth Projection 1).");
    } else if (slowo == "columns") {
      const auto n = parseInt(s.substr(7));
      if (!n || *n < 0) throw Blad("Niepoprawna liczba kolumn w nagłówku: " + std::string(s) + ".");
      for (long long i = 0; i < *n; ++i)
        if (!z.wiersz(w)) throw Blad("Nagłówek kończy się przed opisem kolumn.");
    }
  }
  throw Blad("brak wiersza „Data”, od którego zaczynają się obiekty.");
}

bool klauzulaStylu(const std::string& s) {
  const std::string k = s.substr(0, s.find('('));
  return k == "pen" || k == "brush" || k == "symbol" || k == "font";
}

// Skips the parenthesised part of a style clause that begins with `pierwsze`.
void pominNawias(Slowa& z, std::string_view pierwsze) {
  std::string_view s = pierwsze;
  if (s.find('(') == std::string_view::npos) {
    if (!z.slowo(s)) return;
    if (s.front() != '(') {
      z.cofnij(s);
      return;
    }
  }
  while (s.find(')') == std::string_view::npos)
    if (!z.slowo(s)) z.blad("plik kończy się wewnątrz nawiasu klauzuli stylu.");
}

class CzytnikObiektow {
public:
  CzytnikObiektow(Slowa& z, TMapa& m) : z_(z), m_(m) {}

  void punkt() {
    const double x = z_.liczba("współrzędna X");
    const double y = z_.liczba("współrzędna Y");
    const TPunkt p{x, y};
    if (p == ZnacznikObiektu || p == SeparatorCzesci) z_.blad("punkt o współrzędnych zastrzeżonych dla znaczników mapy MDL.");
    if (!jestZasieg_) {
      m_.XMin = m_.XMax = x;
      m_.YMin = m_.YMax = y;
      jestZasieg_ = true;
    } else {
      m_.XMin = std::min(m_.XMin, x);
      m_.XMax = std::max(m_.XMax, x);
      m_.YMin = std::min(m_.YMin, y);
      m_.YMax = std::max(m_.YMax, y);
    }
    m_.punkty.push_back(p);
  }

  // `czesci` runs of a count followed by that many points.
  void czesci(long long czesci) {
    for (long long j = 0; j < czesci; ++j) {
      if (j > 0) m_.punkty.push_back(SeparatorCzesci);
      const long long n = z_.liczbaCalkowita("liczba punktów", MaksPunktowObiektu);
      for (long long k = 0; k < n; ++k) punkt();
    }
  }

private:
  Slowa& z_;
  TMapa& m_;
  bool jestZasieg_ = false;
};

void ustalTyp(Slowa& z, TMapa& m, int typ, const std::string& slowo, int obiekt) {
  static const char* nazwy[] = {"", "punktów", "", "linii", "", "wieloboków"};
  if (m.Typ == 0) {
    m.Typ = typ;
  } else if (int(m.Typ) != typ) {
    z.blad("obiekt " + std::to_string(obiekt) + " (" + slowo + ") w pliku " + nazwy[int(m.Typ)] +
           ": jedna mapa MDL zawiera obiekty jednego rodzaju.");
  }
}

}  // namespace

TWynikImportu ImportujMapInfo(const fs::path& mif, const fs::path& mdl) {
  const std::string tekst = wczytajPlik(mif);
  Slowa z(tekst, mif);
  try {
    czytajNaglowek(z);
  } catch (const Blad& b) {
    const std::string co = b.what();
    if (co.rfind("Plik ", 0) == 0) throw;
    throw Blad("Plik " + nazwa(mif) + ": " + co);
  }

  TMapa m;
  m.poczatek.push_back(0);
  CzytnikObiektow czytnik(z, m);
  TWynikImportu w;
  int puste = 0;
  std::string_view s;
  PasekPostepuMapy postep("Import mapy", int(std::min<std::size_t>(tekst.size() / 1000, 1000000)));
  std::size_t krokiPostepu = 0;
  while (z.slowo(s)) {
    const std::string slowo = maleLitery(s);
    const int obiekt = m.liczbaObiektow() + 1;
    if (klauzulaStylu(slowo)) {
      pominNawias(z, s);
      continue;
    }
    if (slowo == "center") {
      z.liczba("współrzędna X środka");
      z.liczba("współrzędna Y środka");
      continue;
    }
    if (slowo == "smooth") continue;
    if (obiekt > MaksObiektow) z.blad("za dużo obiektów (najwyżej " + std::to_string(MaksObiektow) + ").");
    if (slowo == "none") {
      if (m.typ() == 1) z.blad("obiekt " + std::to_string(obiekt) + " „none” w mapie punktów; każdy punkt musi mieć współrzędne.");
      ++puste;
    } else if (slowo == "point") {
      ustalTyp(z, m, 1, std::string(s), obiekt);
      czytnik.punkt();
    } else if (slowo == "line") {
      ustalTyp(z, m, 3, std::string(s), obiekt);
      czytnik.punkt();
      czytnik.punkt();
    } else if (slowo == "pline") {
      ustalTyp(z, m, 3, std::string(s), obiekt);
      std::string_view d;
      if (z.slowo(d) && maleLitery(d) == "multiple") {
        czytnik.czesci(z.liczbaCalkowita("liczba części", MaksPunktowObiektu));
      } else {
        if (!d.empty()) z.cofnij(d);
        czytnik.czesci(1);
      }
    } else if (slowo == "region") {
      ustalTyp(z, m, 5, std::string(s), obiekt);
      czytnik.czesci(z.liczbaCalkowita("liczba wieloboków", MaksPunktowObiektu));
    } else {
      z.blad("obiekt " + std::to_string(obiekt) + ": rodzaj „" + std::string(s) +
             "” nie jest obsługiwany (dopuszczalne Point, Line, Pline, Region, none).");
    }
    if (m.punkty.size() >= 0xFFFFFFFFu) z.blad("za dużo punktów.");
    m.poczatek.push_back(uint32_t(m.punkty.size()));
    const std::size_t k = std::size_t(s.data() - tekst.data()) / 1000;
    for (; krokiPostepu < k; ++krokiPostepu) postep.krok();
  }
  if (m.Typ == 0) m.Typ = 5;  // no object with a shape: an empty polygon map
  if (puste > 0 && m.typ() == 1) {
    // Points cannot be left without coordinates.
    throw Blad("Plik " + nazwa(mif) + ": obiekt „none” w mapie punktów; każdy obiekt mapy punktowej musi mieć punkt.");
  }
  ZapiszPlikMDL(mdl, m);
  w.typ = m.typ();
  w.obiekty = m.liczbaObiektow();
  w.puste = puste;
  return w;
}

namespace {

std::string typKolumny(const FieldDef& f) {
  switch (f.type) {
    case FieldType::Character: return "Char(" + std::to_string(std::max(1, f.width)) + ")";
    case FieldType::SmallInt: return "SmallInt";
    case FieldType::Integer: return "Integer";
    case FieldType::Float: return "Float";
  }
  return "Char(10)";
}

std::string tekstMid(std::string_view utf8) {
  std::string t = utf8ToCp1250(utf8);
  std::string r = "\"";
  for (char c : t) {
    if (c == '"') r += '"';
    r += c;
  }
  return r + "\"";
}

void dopiszPunkt(std::string& out, const TPunkt& p) {
  out += LiczbaNaTekst(p.X, 10);
  out += ' ';
  out += LiczbaNaTekst(p.Y, 10);
  out += '\n';
}

}  // namespace

void EksportujMapInfo(const fs::path& mdl, const fs::path& mif) {
  TMapa m;
  CzytajPlikMDL(m, mdl);
  const int typ = m.typ();
  if (typ != 1 && typ != 3 && typ != 5)
    throw Blad("Plik mapy " + nazwa(mdl) + ": typ mapy " + std::to_string(typ) +
               " nie jest mapą punktów, linii ani wieloboków.");
  const int n = m.liczbaObiektow();

  // The map's own table, when it describes every object.
  std::optional<DbfTable> tabela;
  if (const fs::path t = IstniejacyPlikObok(mdl, "dbf"); !t.empty()) {
    DbfTable d = DbfTable::open(t);
    if (d.recordCount() == n && d.fieldCount() > 0) tabela.emplace(std::move(d));
  }

  std::string naglowek = "Version 300\nCharset \"WindowsLatin2\"\nDelimiter \",\"\nCoordSys Earth Projection 1, 0\n";
  std::string mid;
  if (tabela) {
    naglowek += "Columns " + std::to_string(tabela->fieldCount()) + "\n";
    for (const FieldDef& f : tabela->fields()) naglowek += "  " + f.name + " " + typKolumny(f) + "\n";
    for (int r = 1; r <= n; ++r) {
      for (int f = 0; f < tabela->fieldCount(); ++f) {
        if (f > 0) mid += ',';
        const std::string v = tabela->readString(r, f);
        mid += tabela->fields()[std::size_t(f)].type == FieldType::Character ? tekstMid(v) : v;
      }
      mid += '\n';
    }
  } else {
    naglowek += "Columns 1\n  ID Integer\n";
    for (int r = 1; r <= n; ++r) mid += std::to_string(r) + '\n';
  }
  naglowek += "Data\n\n";

  std::string out = std::move(naglowek);
  out.reserve(out.size() + m.punkty.size() * 32 + std::size_t(n) * 48);
  std::vector<std::pair<std::size_t, std::size_t>> czesci;
  for (int i = 1; i <= n; ++i) {
    const auto pk = m.Punkty(i);
    if (typ == 1) {
      out += "Point ";
      out += LiczbaNaTekst(pk[0].X, 10);
      out += ' ';
      out += LiczbaNaTekst(pk[0].Y, 10);
      out += "\n    Symbol (35,0,12)\n";
      continue;
    }
    // The parts: runs between separators, empty runs dropped.
    czesci.clear();
    for (std::size_t a = 0; a < pk.size();) {
      std::size_t b = a;
      while (b < pk.size() && !(pk[b] == SeparatorCzesci)) ++b;
      if (b > a) czesci.emplace_back(a, b);
      a = b + 1;
    }
    if (czesci.empty()) {
      out += "none\n";
      continue;
    }
    if (typ == 5)
      out += "Region " + std::to_string(czesci.size()) + "\n";
    else if (czesci.size() == 1)
      out += "Pline";
    else
      out += "Pline Multiple " + std::to_string(czesci.size()) + "\n";
    for (const auto& [a, b] : czesci) {
      out += (typ == 3 && czesci.size() == 1) ? " " : "  ";
      out += std::to_string(b - a);
      out += '\n';
      for (std::size_t k = a; k < b; ++k) dopiszPunkt(out, pk[k]);
    }
    out += "    Pen (1,2,0)\n";
    if (typ == 5) out += "    Brush (1,4259584,16777215)\n";
  }
  ZapiszPlik(PlikObok(mif, "mid"), mid);
  ZapiszPlik(mif, out);
}

}  // namespace tervo
