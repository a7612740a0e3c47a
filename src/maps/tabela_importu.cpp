#include "maps/tabela_importu.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/cp1250.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/odmiana.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"
#include "platform/temp_dir.h"

namespace tervo {

namespace {

constexpr int MaksSzerokoscTekstu = 254;
// The widest numeric field of the table engine, and its most decimals.
constexpr int SzerokoscLiczby = 20;
constexpr int DziesietneLiczby = 15;
// Reals from this size on have more whole digits than such a field holds.
constexpr double MaksLiczba = 1e19;

std::string wielkie(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return s;
}

// The ASCII letter of a Polish letter (UTF-8 code point), 0 for any other.
char bezZnakow(char32_t cp) {
  static constexpr std::pair<char32_t, char> litery[] = {
      {U'ą', 'a'}, {U'ć', 'c'}, {U'ę', 'e'}, {U'ł', 'l'}, {U'ń', 'n'}, {U'ó', 'o'}, {U'ś', 's'}, {U'ź', 'z'},
      {U'ż', 'z'}, {U'Ą', 'A'}, {U'Ć', 'C'}, {U'Ę', 'E'}, {U'Ł', 'L'}, {U'Ń', 'N'}, {U'Ó', 'O'}, {U'Ś', 'S'},
      {U'Ź', 'Z'}, {U'Ż', 'Z'}};
  for (const auto& [z, na] : litery)
    if (z == cp) return na;
  return 0;
}

bool ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool literaCyfra(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_';
}

int cyfry(long long v) {
  int n = v < 0 ? 2 : 1;
  for (unsigned long long a = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
       a >= 10; a /= 10)
    ++n;
  return n;
}

// A unique name of a working table of this program.
std::filesystem::path plikRoboczy() {
  static std::atomic<unsigned> licznik{0};
  return KatalogTempPath() / ("~import_" + std::to_string(::getpid()) + "_" + std::to_string(licznik++) + ".dbf");
}

}  // namespace

std::string NazwaPolaDbf(const std::string& nazwa, std::vector<std::string>& zajete) {
  std::string n;
  for (std::size_t i = 0; i < nazwa.size() && n.size() < 10;) {
    const auto b = static_cast<unsigned char>(nazwa[i]);
    if (b < 0x80) {
      n += literaCyfra(b) ? char(b) : '_';
      ++i;
      continue;
    }
    // One UTF-8 sequence: a Polish letter loses its mark, anything else is "_".
    const std::size_t dlugosc = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    char32_t cp = dlugosc == 2 ? (b & 0x1F) : dlugosc == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < dlugosc && i + k < nazwa.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(nazwa[i + k]) & 0x3F);
    const char a = bezZnakow(cp);
    n += a ? a : '_';
    i += dlugosc;
  }
  if (n.empty()) n = "POLE";
  std::string wynik = n;
  for (int k = 2; std::find(zajete.begin(), zajete.end(), wielkie(wynik)) != zajete.end(); ++k) {
    const std::string koncowka = "_" + std::to_string(k);
    wynik = n.substr(0, 10 - koncowka.size()) + koncowka;
  }
  zajete.push_back(wielkie(wynik));
  return wynik;
}

std::string_view TTabelaImportu::Kolumna::tekst(int r) const {
  const uint32_t a = r == 0 ? 0 : konce[std::size_t(r - 1)];
  return std::string_view(teksty).substr(a, konce[std::size_t(r)] - a);
}

TTabelaImportu::TTabelaImportu(const std::vector<TPoleZrodla>& pola, bool utf8) : utf8_(utf8) {
  for (const TPoleZrodla& p : pola) kolumny_.push_back(Kolumna{p, {}, {}, {}, {}, {}});
}

void TTabelaImportu::Dodaj(const TObiektZrodla& o) {
  for (std::size_t i = 0; i < kolumny_.size(); ++i) {
    Kolumna& k = kolumny_[i];
    k.puste.push_back(o.puste[i]);
    switch (k.pole.rodzaj) {
      case TRodzajPola::Calkowita: k.calkowite.push_back(o.calkowite[i]); break;
      case TRodzajPola::Rzeczywista: k.rzeczywiste.push_back(o.rzeczywiste[i]); break;
      case TRodzajPola::Tekst:
        if (!o.puste[i]) k.teksty += o.teksty[i];
        k.konce.push_back(uint32_t(k.teksty.size()));
        break;
    }
  }
  ++rekordy_;
}

bool TTabelaImportu::tekstyWUtf8(std::vector<std::string>& uwagi) const {
  if (utf8_) return true;
  bool utf8 = true, spozaAscii = false;
  for (const Kolumna& k : kolumny_) {
    if (k.pole.rodzaj != TRodzajPola::Tekst) continue;
    spozaAscii = spozaAscii || !ascii(k.teksty);
    utf8 = utf8 && jestUtf8(k.teksty);
  }
  if (spozaAscii)
    uwagi.push_back(TekstLub(1322, "Plik nie podaje strony kodowej tabeli: teksty odczytano jako %1.",
                             {utf8 ? "UTF-8" : "Windows-1250"}));
  return utf8;
}

FieldDef TTabelaImportu::pole(const Kolumna& k, bool utf8, TLiczniki& liczniki) const {
  FieldDef f;
  switch (k.pole.rodzaj) {
    case TRodzajPola::Calkowita: {
      int szer = std::max(1, k.pole.szerokosc);
      for (int r = 0; r < rekordy_; ++r)
        if (!k.puste[std::size_t(r)]) szer = std::max(szer, cyfry(k.calkowite[std::size_t(r)]));
      f.type = FieldType::Integer;
      f.width = std::min(szer, SzerokoscLiczby);
      break;
    }
    case TRodzajPola::Rzeczywista: {
      // The digits of the whole part decide how many decimals the widest
      // numeric field leaves; the source's own size is kept when its values
      // fit it.
      int calosci = 1;
      for (int r = 0; r < rekordy_; ++r) {
        const double v = k.rzeczywiste[std::size_t(r)];
        if (!k.puste[std::size_t(r)] && std::isfinite(v) && std::fabs(v) < MaksLiczba)
          calosci = std::max(calosci, 1 + int(std::floor(std::log10(std::max(1.0, std::fabs(v))))) + (v < 0));
      }
      f.type = FieldType::Float;
      const int dziesietne = k.pole.szerokosc > 0 ? std::min(k.pole.dziesietne, DziesietneLiczby) : DziesietneLiczby;
      if (k.pole.szerokosc > 0 && k.pole.szerokosc <= SzerokoscLiczby &&
          calosci + (dziesietne > 0 ? dziesietne + 1 : 0) <= k.pole.szerokosc) {
        f.width = k.pole.szerokosc;
        f.decimals = dziesietne;
      } else {
        f.width = SzerokoscLiczby;
        f.decimals = std::clamp(SzerokoscLiczby - 1 - calosci, 0, dziesietne);
      }
      break;
    }
    case TRodzajPola::Tekst: {
      int szer = std::max(1, std::min(k.pole.szerokosc, MaksSzerokoscTekstu));
      for (int r = 0; r < rekordy_; ++r) {
        const std::string_view s = k.tekst(r);
        std::size_t dlugosc = s.size();  // in bytes of Windows-1250
        if (utf8 && !ascii(s)) {
          const std::string cp = utf8ToCp1250(s);
          if (std::count(cp.begin(), cp.end(), '?') > std::count(s.begin(), s.end(), '?')) ++liczniki.zastapione;
          dlugosc = cp.size();
        }
        if (dlugosc > std::size_t(MaksSzerokoscTekstu)) {
          dlugosc = std::size_t(MaksSzerokoscTekstu);
          ++liczniki.obciete;
        }
        szer = std::max(szer, int(dlugosc));
      }
      f.type = FieldType::Character;
      f.width = szer;
      break;
    }
  }
  return f;
}

void TTabelaImportu::zapisz(DbfTable& t, bool utf8, TLiczniki& liczniki) const {
  for (int r = 0; r < rekordy_; ++r) {
    const int rek = t.append();
    if (kolumny_.empty()) {
      t.writeInt(rek, 0, rek);
      continue;
    }
    for (std::size_t i = 0; i < kolumny_.size(); ++i) {
      const Kolumna& k = kolumny_[i];
      const int p = int(i);
      const std::size_t rr = std::size_t(r);
      if (k.puste[rr]) {
        t.writeNull(rek, p);
        continue;
      }
      switch (k.pole.rodzaj) {
        case TRodzajPola::Calkowita: t.writeInt(rek, p, k.calkowite[rr]); break;
        case TRodzajPola::Rzeczywista:
          if (std::isfinite(k.rzeczywiste[rr]) && std::fabs(k.rzeczywiste[rr]) < MaksLiczba) {
            t.writeDouble(rek, p, k.rzeczywiste[rr]);
          } else {
            t.writeNull(rek, p);
            ++liczniki.nieliczby;
          }
          break;
        case TRodzajPola::Tekst:
          // The table engine takes UTF-8 and cuts a text to the field's width.
          if (utf8)
            t.writeString(rek, p, k.tekst(r));
          else
            t.writeString(rek, p, cp1250ToUtf8(k.tekst(r)));
          break;
      }
    }
  }
}

std::string TTabelaImportu::Bajty(const std::filesystem::path& cel, std::vector<std::string>& uwagi) const {
  const bool utf8 = tekstyWUtf8(uwagi);
  TLiczniki liczniki;
  std::vector<FieldDef> pola;
  std::vector<std::string> zajete, przemianowane;
  for (const Kolumna& k : kolumny_) {
    FieldDef f = pole(k, utf8, liczniki);
    f.name = NazwaPolaDbf(k.pole.nazwa, zajete);
    if (f.name != k.pole.nazwa) przemianowane.push_back(TekstLub(1330, "„%1”", {k.pole.nazwa}) + " → " + f.name);
    pola.push_back(f);
  }
  if (pola.empty()) pola.push_back(FieldDef::integer("ID"));

  // Built as a working table of the program, then taken as bytes.
  const std::filesystem::path plik = plikRoboczy();
  struct Usun {
    const std::filesystem::path& p;
    ~Usun() {
      std::error_code ec;
      std::filesystem::remove(p, ec);
    }
  } usun{plik};
  std::string bajty;
  try {
    DbfTable t = DbfTable::create(plik, pola);
    zapisz(t, utf8, liczniki);
    t.commit();
    bajty = CzytajPlik(plik, TekstLub(1324, "tabeli"));
  } catch (const Blad& b) {
    std::string komunikat = b.what();
    for (std::size_t p; (p = komunikat.find(plik.string())) != std::string::npos;)
      komunikat.replace(p, plik.string().size(), cel.string());
    throw Blad(komunikat);
  }

  if (!przemianowane.empty()) {
    std::string t;
    for (std::size_t i = 0; i < przemianowane.size(); ++i) t += (i ? ", " : "") + przemianowane[i];
    uwagi.push_back(TekstLub(1292, "Nazwy pól skrócono do postaci dBase: %1.", {t}));
  }
  if (liczniki.obciete > 0)
    uwagi.push_back(TekstLub(1293, "%1 do %2 bajtów (najdłuższe pole dBase).",
                             {LiczbaZOdmiana(liczniki.obciete, 1294, "tekst skrócono", "teksty skrócono", "tekstów skrócono"),
                              std::to_string(MaksSzerokoscTekstu)}));
  if (liczniki.zastapione > 0)
    uwagi.push_back(TekstLub(1297, "W %1 znaki spoza strony kodowej Windows-1250 zapisano jako „?”.",
                             {LiczbaZOdmiana(liczniki.zastapione, 1310, "tekście", "tekstach", "tekstach")}));
  if (liczniki.nieliczby > 0)
    uwagi.push_back(TekstLub(1298, "W tabeli zostawiono puste %1 z wartością, której pole dBase nie pomieści (NaN, "
                                   "nieskończoność, ponad 19 cyfr części całkowitej).",
                             {LiczbaZOdmiana(liczniki.nieliczby, 1313, "pole", "pola", "pól")}));
  if (kolumny_.empty()) uwagi.push_back(TekstLub(1299, "Źródło nie ma atrybutów: tabela mapy ma pole ID z numerem obiektu."));
  return bajty;
}

}  // namespace tervo
