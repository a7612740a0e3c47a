#pragma once
// The table held in memory, shared by the parts of the dBase engine: the
// record layout and bytes, the cursor, and the checks and messages every
// part uses. Private to src/platform/dbf_*.cpp.
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/tekst_komunikatu.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

namespace dbf {

inline constexpr unsigned char kJezykCp1250 = 0xC8;  // dBase language driver "Windows EE" (code page 1250)
inline constexpr int kNaglowek = 32;
inline constexpr int kOpisPola = 32;

// A quoted name or value in a message: bytes of the file (Windows-1250), or
// text of the program or the user (UTF-8).
inline std::string cudzy(std::string_view bajty) { return TekstLub(2030, "„%1”", {DoKomunikatu(bajty)}); }
inline std::string cudzyUtf8(std::string_view tekst) { return TekstLub(2030, "„%1”", {DoKomunikatuUtf8(tekst)}); }

inline char wielka(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline bool rowneBezWielkosci(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (wielka(a[i]) != wielka(b[i])) return false;
  return true;
}

inline bool pusty(char c) { return c == ' ' || c == '\0'; }

inline std::string_view przytnij(std::string_view t) {
  while (!t.empty() && pusty(t.front())) t.remove_prefix(1);
  while (!t.empty() && pusty(t.back())) t.remove_suffix(1);
  return t;
}

// A numeric value that holds no number: blanks, or the '*' fill that shapelib
// and GDAL write for a null number.
inline bool bezLiczby(std::string_view t) {
  if (t.empty()) return true;
  for (char c : t)
    if (c != '*') return false;
  return true;
}

}  // namespace dbf

// The engine's own files use these helpers unqualified.
using namespace dbf;

struct DbfTable::Impl {
  fs::path plik;
  Mode tryb = Mode::ReadOnly;
  bool utworzona = false;  // created and never committed: nothing on disk yet
  bool zmieniona = false;
  bool bladZgloszony = false;  // the last write failed and was reported; nothing changed since
  bool zamknieta = false;
  unsigned char jezyk = kJezykCp1250;

  std::vector<FieldDef> pola;
  std::vector<char> typy;        // dBase type letter of each field
  std::vector<int> przesuniecia;  // offset of each field in a record (after the deletion flag)
  std::vector<std::string> wzorceLiczb;  // "%.<d>f" of each numeric field
  int dlugoscRekordu = 1;
  int liczbaRekordow = 0;
  // The records: liczbaRekordow x dlugoscRekordu bytes, deletion flag first,
  // from `poczatekRekordow` of `bufor`. A table read from a file keeps the
  // file's bytes as they were read, header included, so they are not copied.
  std::string bufor;
  std::size_t poczatekRekordow = 0;
  char* rekordy() { return bufor.data() + poczatekRekordow; }
  const char* rekordy() const { return bufor.data() + poczatekRekordow; }

  int kursor = 0;
  bool koniec = true;

  std::string nazwaWKomunikatach;  // empty: the file
  std::string nazwa() const { return nazwaWKomunikatach.empty() ? plik.string() : nazwaWKomunikatach; }

  [[noreturn]] void blad(const std::string& co) const { throw Blad(TekstLub(2063, "Tabela %1: %2", {nazwa(), co})); }

  void sprawdzOtwarta() const {
    if (zamknieta) blad(TekstLub(2064, "tabela jest zamknięta."));
  }

  void sprawdz(int rekord, int pole) const {
    sprawdzOtwarta();
    if (pole < 0 || pole >= static_cast<int>(pola.size()))
      blad(TekstLub(2065, "nie ma pola numer %1 (pól: %2).", {std::to_string(pole + 1), std::to_string(pola.size())}));
    if (rekord < 1 || rekord > liczbaRekordow)
      blad(TekstLub(2066, "rekord %1 poza zakresem 1..%2.", {std::to_string(rekord), std::to_string(liczbaRekordow)}));
  }

  void sprawdzZapis() const {
    sprawdzOtwarta();
    if (tryb == Mode::ReadOnly) blad(TekstLub(2067, "tabela jest otwarta tylko do odczytu."));
  }

  // A memo field holds a block number of a separate file: it is not written here.
  void sprawdzZapisPola(int rekord, int pole) const {
    sprawdzZapis();
    sprawdz(rekord, pole);
    if (typy[static_cast<std::size_t>(pole)] == 'M')
      blad(TekstLub(2068, "pole %1 jest polem memo i nie może być zapisane.", {cudzy(pola[static_cast<std::size_t>(pole)].name)}));
  }

  std::string_view surowe(int rekord, int pole) const {
    const std::size_t poczatek = static_cast<std::size_t>(rekord - 1) * static_cast<std::size_t>(dlugoscRekordu) +
                                 static_cast<std::size_t>(przesuniecia[static_cast<std::size_t>(pole)]);
    return {rekordy() + poczatek, static_cast<std::size_t>(pola[static_cast<std::size_t>(pole)].width)};
  }

  char* miejsce(int rekord, int pole) {
    return rekordy() + static_cast<std::size_t>(rekord - 1) * static_cast<std::size_t>(dlugoscRekordu) +
           static_cast<std::size_t>(przesuniecia[static_cast<std::size_t>(pole)]);
  }

  std::string opisPola(int rekord, int pole) const {
    return TekstLub(2069, "pole %1, rekord %2", {cudzy(pola[static_cast<std::size_t>(pole)].name), std::to_string(rekord)});
  }

  bool numeryczne(int pole) const {
    const char t = typy[static_cast<std::size_t>(pole)];
    return t == 'N' || t == 'F';
  }

  // The text of a numeric field, trimmed. The tests are those of sprawdz()
  // and numeryczne(); their messages are built out of line, so that reading
  // a number costs a few comparisons and one parse.
  std::string_view tekstLiczby(int rekord, int pole) const {
    if (zamknieta || pole < 0 || pole >= static_cast<int>(pola.size()) || rekord < 1 || rekord > liczbaRekordow ||
        !numeryczne(pole))
      bladOdczytuLiczby(rekord, pole);
    return przytnij(surowe(rekord, pole));
  }

  [[noreturn]] [[gnu::noinline, gnu::cold]] void bladOdczytuLiczby(int rekord, int pole) const {
    sprawdz(rekord, pole);
    blad(TekstLub(2070, "pole %1 nie jest polem liczbowym i nie może być odczytane jako liczba (rekord %2).",
                  {cudzy(pola[static_cast<std::size_t>(pole)].name), std::to_string(rekord)}));
  }

  [[noreturn]] [[gnu::noinline, gnu::cold]] void bladLiczby(int rekord, int pole, std::string_view tekst,
                                                            bool calkowita) const {
    const std::string czym = calkowita ? TekstLub(2058, "liczbą całkowitą") : TekstLub(2059, "liczbą");
    blad(TekstLub(2071, "%1: wartość %2 nie jest %3.", {opisPola(rekord, pole), cudzy(tekst), czym}));
  }

  // Puts `tekst` into the field, cut to its width, right-aligned or left-aligned.
  void wstaw(int rekord, int pole, std::string_view tekst, bool wPrawo) {
    const int szerokosc = pola[static_cast<std::size_t>(pole)].width;
    char* cel = miejsce(rekord, pole);
    const std::size_t n = std::min<std::size_t>(tekst.size(), static_cast<std::size_t>(szerokosc));
    std::memset(cel, ' ', static_cast<std::size_t>(szerokosc));
    if (n > 0) std::memcpy(wPrawo ? cel + szerokosc - n : cel, tekst.data(), n);
    zmieniona = true;
    bladZgloszony = false;
  }

  // A number is never cut: one that does not fit is refused. Numeric fields
  // hold it right-aligned, text fields left-aligned.
  void wstawLiczbe(int rekord, int pole, const std::string& tekst) {
    const FieldDef& f = pola[static_cast<std::size_t>(pole)];
    if (static_cast<int>(tekst.size()) > f.width)
      blad(TekstLub(2072, "%1: wartość %2 nie mieści się w polu o szerokości %3.",
                    {opisPola(rekord, pole), tekst, std::to_string(f.width)}));
    wstaw(rekord, pole, tekst, numeryczne(pole));
  }

  // What the destructor does: an opened table writes its changes, a created
  // table never committed is dropped.
  void zakonczCicho() noexcept;

  std::string tekstDlaPola(int pole, double wartosc) const {
    const FieldDef& f = pola[static_cast<std::size_t>(pole)];
    if (f.decimals > 0) return FormatC(wzorceLiczb[static_cast<std::size_t>(pole)], wartosc);
    return FormatC("%d", roundHalfEven(wartosc));
  }

  void dodajPole(const FieldDef& f, char typ) {
    pola.push_back(f);
    typy.push_back(typ);
    przesuniecia.push_back(dlugoscRekordu);
    wzorceLiczb.push_back("%." + std::to_string(f.decimals) + "f");
    dlugoscRekordu += f.width;
  }

  void wczytaj();
  void zapisz();
};

}  // namespace tervo
