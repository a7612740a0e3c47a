#include "platform/dbf_table.h"

#include <shapefil.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <exception>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/cp1250.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/regular_file.h"

// Reading works on the whole file held in memory: the header is parsed and
// checked once, and a field value is a fixed slice of a fixed-width record, so
// reading a field is a bounds check and a number parse. Numbers are parsed
// here, independently of the C locale (shapelib's own reader uses atof).
// Writing goes through shapelib: commit() writes every record into a new table
// beside the target and renames it into place, so a failure never leaves a
// half-written table behind.

namespace tervo {

namespace fs = std::filesystem;

namespace {

constexpr unsigned char kJezykCp1250 = 0xC8;  // dBase language driver "Windows EE" (code page 1250)
constexpr int kNaglowek = 32;
constexpr int kOpisPola = 32;

std::string cudzy(std::string_view s) { return "„" + std::string(s) + "”"; }

char wielka(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool rowneBezWielkosci(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (wielka(a[i]) != wielka(b[i])) return false;
  return true;
}

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool pusty(char c) { return c == ' ' || c == '\0'; }

std::string_view przytnij(std::string_view t) {
  while (!t.empty() && pusty(t.front())) t.remove_prefix(1);
  while (!t.empty() && pusty(t.back())) t.remove_suffix(1);
  return t;
}

// A numeric value that holds no number: blanks, or the '*' fill that shapelib
// and GDAL write for a null number.
bool bezLiczby(std::string_view t) {
  if (t.empty()) return true;
  for (char c : t)
    if (c != '*') return false;
  return true;
}

FieldType typDlaNumerycznego(char typ, int szerokosc, int miejsca) {
  if (typ == 'F' || miejsca > 0) return FieldType::Float;
  if (szerokosc <= 6) return FieldType::SmallInt;
  if (szerokosc <= 11) return FieldType::Integer;
  return FieldType::Float;
}

// shapelib file hooks that keep the table being written in memory: commit()
// hands the finished bytes to the atomic writer. With the stdio hooks
// shapelib asks for the file position before every record, one system call
// per record, and writes the file under its own name.
struct PlikWPamieci {
  std::vector<char> dane;
  std::size_t poz = 0;
  bool doZapisu = false;
};

// The one "disk" of the hooks: what the last closed file held. shapelib
// creates the file, closes it and opens it again for update.
thread_local std::vector<char> dyskWPamieci;

PlikWPamieci* plikZ(SAFile f) { return reinterpret_cast<PlikWPamieci*>(f); }

SAFile otworzWPamieci(const char*, const char* dostep) {
  auto p = std::make_unique<PlikWPamieci>();
  const std::string_view d(dostep);
  p->doZapisu = d.find('w') != std::string_view::npos || d.find('+') != std::string_view::npos ||
                d.find('a') != std::string_view::npos;
  if (d.find('r') != std::string_view::npos) p->dane = dyskWPamieci;
  return reinterpret_cast<SAFile>(p.release());
}

SAOffset czytajWPamieci(void* cel, SAOffset rozmiar, SAOffset ile, SAFile f) {
  PlikWPamieci* p = plikZ(f);
  if (rozmiar == 0 || p->poz >= p->dane.size()) return 0;
  const SAOffset calych = std::min<SAOffset>(ile, (p->dane.size() - p->poz) / rozmiar);
  std::memcpy(cel, p->dane.data() + p->poz, calych * rozmiar);
  p->poz += calych * rozmiar;
  return calych;
}

SAOffset piszWPamieci(void* zrodlo, SAOffset rozmiar, SAOffset ile, SAFile f) {
  PlikWPamieci* p = plikZ(f);
  const std::size_t n = rozmiar * ile;
  if (p->poz + n > p->dane.size()) p->dane.resize(p->poz + n);
  std::memcpy(p->dane.data() + p->poz, zrodlo, n);
  p->poz += n;
  return ile;
}

SAOffset szukajWPamieci(SAFile f, SAOffset przesuniecie, int skad) {
  PlikWPamieci* p = plikZ(f);
  std::size_t baza = 0;
  if (skad == SEEK_CUR) baza = p->poz;
  else if (skad == SEEK_END) baza = p->dane.size();
  p->poz = baza + przesuniecie;
  return 0;
}

SAOffset pozycjaWPamieci(SAFile f) { return plikZ(f)->poz; }

int oproznijWPamieci(SAFile) { return 0; }

int zamknijWPamieci(SAFile f) {
  std::unique_ptr<PlikWPamieci> p(plikZ(f));
  if (p->doZapisu) dyskWPamieci = std::move(p->dane);
  return 0;
}

int usunPlik(const char*) { return 0; }  // the code-page file shapelib tidies away is never made

void bladShapelib(const char*) {}  // failures are found by checking what was written

double liczbaShapelib(const char* tekst) { return parseDouble(tekst).value_or(0.0); }

SAHooks hakiWPamieci() {
  SAHooks h{};
  h.FOpen = &otworzWPamieci;
  h.FRead = &czytajWPamieci;
  h.FWrite = &piszWPamieci;
  h.FSeek = &szukajWPamieci;
  h.FTell = &pozycjaWPamieci;
  h.FFlush = &oproznijWPamieci;
  h.FClose = &zamknijWPamieci;
  h.Remove = &usunPlik;
  h.Error = &bladShapelib;
  h.Atof = &liczbaShapelib;
  return h;
}

}  // namespace

FieldDef FieldDef::character(std::string name, int width) {
  return FieldDef{std::move(name), FieldType::Character, width, 0};
}
FieldDef FieldDef::smallInt(std::string name) { return FieldDef{std::move(name), FieldType::SmallInt, 6, 0}; }
FieldDef FieldDef::integer(std::string name) { return FieldDef{std::move(name), FieldType::Integer, 11, 0}; }
FieldDef FieldDef::floating(std::string name, int width, int decimals) {
  return FieldDef{std::move(name), FieldType::Float, width, decimals};
}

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

  std::string nazwa() const { return plik.string(); }

  [[noreturn]] void blad(const std::string& co) const { throw Blad("Tabela " + nazwa() + ": " + co); }

  void sprawdzOtwarta() const {
    if (zamknieta) blad("tabela jest zamknięta.");
  }

  void sprawdz(int rekord, int pole) const {
    sprawdzOtwarta();
    if (pole < 0 || pole >= static_cast<int>(pola.size()))
      blad("nie ma pola numer " + std::to_string(pole + 1) + " (pól: " + std::to_string(pola.size()) + ").");
    if (rekord < 1 || rekord > liczbaRekordow)
      blad("rekord " + std::to_string(rekord) + " poza zakresem 1.." + std::to_string(liczbaRekordow) + ".");
  }

  void sprawdzZapis() const {
    sprawdzOtwarta();
    if (tryb == Mode::ReadOnly) blad("tabela jest otwarta tylko do odczytu.");
  }

  // A memo field holds a block number of a separate file: it is not written here.
  void sprawdzZapisPola(int rekord, int pole) const {
    sprawdzZapis();
    sprawdz(rekord, pole);
    if (typy[static_cast<std::size_t>(pole)] == 'M')
      blad("pole " + cudzy(pola[static_cast<std::size_t>(pole)].name) + " jest polem memo i nie może być zapisane.");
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
    return "pole " + cudzy(pola[static_cast<std::size_t>(pole)].name) + ", rekord " + std::to_string(rekord);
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
    blad("pole " + cudzy(pola[static_cast<std::size_t>(pole)].name) +
         " nie jest polem liczbowym i nie może być odczytane jako liczba (rekord " + std::to_string(rekord) + ").");
  }

  [[noreturn]] [[gnu::noinline, gnu::cold]] void bladLiczby(int rekord, int pole, std::string_view tekst,
                                                            const char* czym) const {
    blad(opisPola(rekord, pole) + ": wartość " + cudzy(tekst) + " nie jest " + czym + ".");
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
      blad(opisPola(rekord, pole) + ": wartość " + tekst + " nie mieści się w polu o szerokości " +
           std::to_string(f.width) + ".");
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

void DbfTable::Impl::wczytaj() {
  std::string plikDane = CzytajPlik(plik, "tabeli");
  const std::uintmax_t rozmiar = plikDane.size();
  const auto* dane = reinterpret_cast<const unsigned char*>(plikDane.data());

  auto uszkodzona = [&](const std::string& co) -> Blad { return Blad("Tabela " + nazwa() + " jest uszkodzona: " + co); };

  if (rozmiar < static_cast<std::uintmax_t>(kNaglowek + 1))
    throw uszkodzona("plik jest krótszy niż nagłówek tabeli dBase.");
  const unsigned char* naglowek = dane;
  const std::uint32_t rekordow = le32(naglowek + 4);
  const int dlugoscNaglowka = le16(naglowek + 8);
  const int dlugoscRek = le16(naglowek + 10);
  jezyk = naglowek[29];
  if (dlugoscNaglowka < kNaglowek + 1 || static_cast<std::uintmax_t>(dlugoscNaglowka) > rozmiar)
    throw uszkodzona("nieprawidłowa długość nagłówka (" + std::to_string(dlugoscNaglowka) + " bajtów).");
  if (dlugoscRek < 1) throw uszkodzona("nieprawidłowa długość rekordu (" + std::to_string(dlugoscRek) + ").");
  if (rekordow > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
    throw uszkodzona("nieprawidłowa liczba rekordów (" + std::to_string(rekordow) + ").");

  const std::vector<unsigned char> opisy(dane + kNaglowek, dane + dlugoscNaglowka);

  // Field descriptors run up to the 0x0D terminator.
  std::size_t p = 0;
  bool zakonczony = false;
  while (p < opisy.size()) {
    if (opisy[p] == 0x0D) {
      zakonczony = true;
      break;
    }
    if (p + kOpisPola > opisy.size()) break;
    const unsigned char* o = opisy.data() + p;
    std::string nazwaPola(reinterpret_cast<const char*>(o), strnlen(reinterpret_cast<const char*>(o), 11));
    while (!nazwaPola.empty() && nazwaPola.back() == ' ') nazwaPola.pop_back();
    const char typ = wielka(static_cast<char>(o[11]));
    int szerokosc = o[16];
    int miejsca = o[17];
    FieldDef pole;
    pole.name = nazwaPola;
    switch (typ) {
      case 'C':
        szerokosc += 256 * miejsca;  // texts wider than 255: the decimals byte is the high byte
        miejsca = 0;
        pole.type = FieldType::Character;
        break;
      case 'N':
      case 'F':
        pole.type = typDlaNumerycznego(typ, szerokosc, miejsca);
        break;
      case 'L':
      case 'D':
      case 'M':
        pole.type = FieldType::Character;
        miejsca = 0;
        break;
      default:
        throw uszkodzona("pole " + cudzy(nazwaPola) + " ma nieobsługiwany typ " + cudzy(std::string(1, typ)) + ".");
    }
    if (nazwaPola.empty()) throw uszkodzona("pole numer " + std::to_string(pola.size() + 1) + " nie ma nazwy.");
    if (szerokosc < 1) throw uszkodzona("pole " + cudzy(nazwaPola) + " ma szerokość 0.");
    pole.width = szerokosc;
    pole.decimals = miejsca;
    dodajPole(pole, typ);
    p += kOpisPola;
  }
  if (!zakonczony) throw uszkodzona("brak znacznika końca opisu pól.");
  if (pola.empty()) throw uszkodzona("tabela nie ma żadnego pola.");
  if (dlugoscRekordu != dlugoscRek)
    throw uszkodzona("długość rekordu w nagłówku (" + std::to_string(dlugoscRek) + ") nie zgadza się z sumą szerokości pól (" +
                     std::to_string(dlugoscRekordu) + ").");

  // The record count of the header must match the data: a file shorter than
  // it claims, or longer by one whole record or more (after the optional
  // 0x1A end mark), is refused rather than read short.
  const std::uintmax_t potrzeba = static_cast<std::uintmax_t>(dlugoscNaglowka) +
                                  static_cast<std::uintmax_t>(rekordow) * static_cast<std::uintmax_t>(dlugoscRek);
  const std::uintmax_t mieszczonych = (rozmiar - static_cast<std::uintmax_t>(dlugoscNaglowka)) /
                                      static_cast<std::uintmax_t>(dlugoscRek);
  auto liczby = [&] {
    return "nagłówek podaje " + std::to_string(rekordow) + " rekordów po " + std::to_string(dlugoscRek) +
           " bajtów, a dane pliku mieszczą " + std::to_string(mieszczonych) + " rekordów";
  };
  if (potrzeba > rozmiar)
    throw uszkodzona("plik jest krótszy, niż podaje nagłówek (" + liczby() + "; potrzeba " + std::to_string(potrzeba) +
                     " bajtów, plik ma " + std::to_string(rozmiar) + ").");
  std::uintmax_t nadmiar = rozmiar - potrzeba;
  if (nadmiar > 0 && dane[potrzeba] == 0x1A) --nadmiar;
  if (nadmiar >= static_cast<std::uintmax_t>(dlugoscRek))
    throw uszkodzona("plik jest dłuższy, niż podaje nagłówek (" + liczby() + ").");

  liczbaRekordow = static_cast<int>(rekordow);
  plikDane.resize(potrzeba);
  bufor = std::move(plikDane);
  poczatekRekordow = static_cast<std::size_t>(dlugoscNaglowka);
}

void DbfTable::Impl::zapisz() {
  auto nieMozna = [&](const std::string& co) {
    bladZgloszony = true;
    throw Blad("Nie można zapisać tabeli " + nazwa() + ": " + co);
  };
  // What the dBase header cannot hold is said before anything is written.
  for (const FieldDef& f : pola) {
    if (f.name.size() > 10)
      nieMozna("nazwa pola " + cudzy(f.name) + " ma " + std::to_string(f.name.size()) +
               " znaków, a format dBase zapisuje najwyżej 10.");
    if (f.width > 255)
      nieMozna("pole " + cudzy(f.name) + " ma szerokość " + std::to_string(f.width) +
               ", a zapis obsługuje pola o szerokości najwyżej 255.");
  }

  const std::string jezykTekst = "LDID/" + std::to_string(jezyk);
  SAHooks haki = hakiWPamieci();
  dyskWPamieci.clear();
  DBFHandle h = DBFCreateLL(nazwa().c_str(), jezyk ? jezykTekst.c_str() : nullptr, &haki);
  if (!h) nieMozna("błąd biblioteki dBase przy tworzeniu tabeli.");
  for (std::size_t i = 0; i < pola.size(); ++i) {
    const FieldDef& f = pola[i];
    if (DBFAddNativeFieldType(h, f.name.c_str(), typy[i], f.width, typy[i] == 'C' ? 0 : f.decimals) < 0) {
      DBFClose(h);
      nieMozna("nie można dodać pola " + cudzy(f.name) + ".");
    }
  }
  const std::time_t teraz = std::time(nullptr);
  std::tm data{};
  localtime_r(&teraz, &data);
  DBFSetLastModifiedDate(h, data.tm_year, data.tm_mon + 1, data.tm_mday);
  // The end-of-file mark is written after the last record only; written after
  // every record it would be overwritten by the next one.
  DBFSetWriteEndOfFileChar(h, 0);
  bool dobrze = true;
  for (int r = 0; r < liczbaRekordow && dobrze; ++r) {
    if (r == liczbaRekordow - 1) DBFSetWriteEndOfFileChar(h, 1);
    dobrze = DBFWriteTuple(h, r, rekordy() + static_cast<std::size_t>(r) * static_cast<std::size_t>(dlugoscRekordu));
  }
  if (liczbaRekordow == 0) DBFSetWriteEndOfFileChar(h, 1);
  DBFClose(h);
  std::vector<char> bajty = std::move(dyskWPamieci);
  dyskWPamieci = {};
  if (!dobrze) nieMozna("błąd biblioteki dBase przy zapisie rekordu.");
  const std::uintmax_t oczekiwany = static_cast<std::uintmax_t>(kNaglowek + kOpisPola * static_cast<int>(pola.size()) + 1) +
                                    static_cast<std::uintmax_t>(liczbaRekordow) * static_cast<std::uintmax_t>(dlugoscRekordu) + 1;
  if (bajty.size() != oczekiwany) nieMozna("biblioteka dBase utworzyła tabelę o nieoczekiwanej długości.");
  try {
    ZapiszPlikAtomowo(plik, std::string_view(bajty.data(), bajty.size()), "tabeli");
  } catch (...) {
    // Reported once: the destructor does not try the same write again (an
    // explicit commit() does).
    bladZgloszony = true;
    throw;
  }
  zmieniona = false;
  utworzona = false;
}

void DbfTable::Impl::zakonczCicho() noexcept {
  if (zamknieta || utworzona || tryb == Mode::ReadOnly || !zmieniona || bladZgloszony) return;
  // A destructor cannot report: a failed final write goes to stderr.
  // Callers that need to know call commit() or close() themselves.
  try {
    zapisz();
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
  }
}

DbfTable::DbfTable(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
DbfTable::DbfTable(DbfTable&&) noexcept = default;
DbfTable& DbfTable::operator=(DbfTable&& inna) noexcept {
  if (this != &inna) {
    if (d) d->zakonczCicho();
    d = std::move(inna.d);
  }
  return *this;
}

DbfTable::~DbfTable() {
  if (d) d->zakonczCicho();
}

DbfTable DbfTable::open(const fs::path& file, Mode mode) {
  auto impl = std::make_unique<Impl>();
  impl->plik = file;
  impl->tryb = mode;
  impl->wczytaj();
  impl->kursor = impl->liczbaRekordow > 0 ? 1 : 0;
  impl->koniec = impl->liczbaRekordow == 0;
  return DbfTable(std::move(impl));
}

int DbfTable::recordCountOf(const fs::path& file) {
  const TPlikZwykly f = OtworzPlik(file, "tabeli");
  unsigned char naglowek[kNaglowek];
  if (CzytajZPliku(f, naglowek, sizeof naglowek, file) != sizeof naglowek)
    throw Blad("Tabela " + file.string() + " jest uszkodzona: plik jest krótszy niż nagłówek tabeli dBase.");
  const std::uint32_t n = le32(naglowek + 4);
  if (n > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
    throw Blad("Tabela " + file.string() + " jest uszkodzona: nieprawidłowa liczba rekordów (" + std::to_string(n) + ").");
  return static_cast<int>(n);
}

DbfTable DbfTable::create(const fs::path& file, const std::vector<FieldDef>& fields) {
  auto impl = std::make_unique<Impl>();
  impl->plik = file;
  impl->tryb = Mode::ReadWrite;
  impl->utworzona = true;
  impl->zmieniona = true;
  if (fields.empty()) impl->blad("tabela musi mieć co najmniej jedno pole.");
  for (const FieldDef& f : fields) {
    bool poprawnaNazwa = !f.name.empty() && f.name.size() <= 10;
    for (char c : f.name)
      poprawnaNazwa = poprawnaNazwa && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
    if (!poprawnaNazwa)
      impl->blad("nieprawidłowa nazwa pola " + cudzy(f.name) + " (1 do 10 liter, cyfr lub znaków _).");
    for (const FieldDef& g : impl->pola)
      if (rowneBezWielkosci(g.name, f.name)) impl->blad("pole " + cudzy(f.name) + " występuje dwa razy.");
    FieldDef pole = f;
    char typ = 'N';
    switch (f.type) {
      case FieldType::Character:
        typ = 'C';
        pole.decimals = 0;
        if (f.width < 1 || f.width > 254) impl->blad("pole tekstowe " + cudzy(f.name) + " musi mieć szerokość 1..254.");
        break;
      case FieldType::SmallInt:
      case FieldType::Integer:
        pole.decimals = 0;
        if (f.width < 1 || f.width > 20) impl->blad("pole liczbowe " + cudzy(f.name) + " musi mieć szerokość 1..20.");
        break;
      case FieldType::Float:
        if (f.width < 1 || f.width > 20 || f.decimals < 0 || f.decimals > 15 || (f.decimals > 0 && f.decimals > f.width - 2))
          impl->blad("pole liczbowe " + cudzy(f.name) + " ma nieprawidłowy rozmiar " + std::to_string(f.width) + "." +
                     std::to_string(f.decimals) + ".");
        break;
    }
    impl->dodajPole(pole, typ);
  }
  impl->kursor = 0;
  impl->koniec = true;
  return DbfTable(std::move(impl));
}

const fs::path& DbfTable::file() const { return d->plik; }

int DbfTable::recordCount() const {
  d->sprawdzOtwarta();
  return d->liczbaRekordow;
}

int DbfTable::fieldCount() const { return static_cast<int>(d->pola.size()); }

const std::vector<FieldDef>& DbfTable::fields() const { return d->pola; }

int DbfTable::fieldIndex(std::string_view name) const {
  for (std::size_t i = 0; i < d->pola.size(); ++i)
    if (rowneBezWielkosci(d->pola[i].name, name)) return static_cast<int>(i);
  return -1;
}

int DbfTable::requireField(std::string_view name) const {
  const int i = fieldIndex(name);
  if (i < 0) d->blad("brak pola " + cudzy(name) + ".");
  return i;
}

// Each number is parsed once: parseInt and parseDouble are one
// std::from_chars each. A text with decimals read as an integer is taken as
// a whole number first, which stops at its "." (or exponent), then as a
// decimal number.
long long DbfTable::readInt(int record, int field) const {
  const std::string_view t = d->tekstLiczby(record, field);
  if (bezLiczby(t)) return 0;
  if (const auto calkowita = parseInt(t)) return *calkowita;
  if (const auto rzeczywista = parseDouble(t)) {
    const double r = roundHalfEven(*rzeczywista);
    if (std::fabs(r) < 9.2e18) return static_cast<long long>(r);
  }
  d->bladLiczby(record, field, t, "liczbą całkowitą");
}

double DbfTable::readDouble(int record, int field) const {
  const std::string_view t = d->tekstLiczby(record, field);
  if (double v; parsePlainDecimal(t, v)) return v;
  if (bezLiczby(t)) return 0.0;
  if (const auto v = parseDouble(t)) return *v;
  d->bladLiczby(record, field, t, "liczbą");
}

namespace {

// "  -123.45  " in place: blanks around a plain number of parsePlainDecimal
// (with asInteger one without a point); false for anything else.
bool liczbaWMiejscu(const char* p, const char* e, bool calkowita, double& v) {
  while (p != e && pusty(*p)) ++p;
  while (e != p && pusty(e[-1])) --e;
  if (p == e) {
    v = 0;
    return true;
  }
  if (calkowita && std::memchr(p, '.', std::size_t(e - p))) return false;
  if (!parsePlainDecimal(std::string_view(p, std::size_t(e - p)), v)) return false;
  if (calkowita && v == 0) v = 0;  // "-0" as readInt reads it
  return true;
}

}  // namespace

void DbfTable::readNumberColumn(int field, double* out, bool asInteger) const {
  const int n = recordCount();
  if (n == 0) return;
  d->tekstLiczby(1, field);  // the field exists and is numeric
  const std::size_t dl = static_cast<std::size_t>(d->dlugoscRekordu);
  const std::size_t szer = static_cast<std::size_t>(d->pola[static_cast<std::size_t>(field)].width);
  const char* p = d->rekordy() + static_cast<std::size_t>(d->przesuniecia[static_cast<std::size_t>(field)]);
  for (int r = 0; r < n; ++r, p += dl)
    if (!liczbaWMiejscu(p, p + szer, asInteger, out[r]))
      out[r] = asInteger ? double(readInt(r + 1, field)) : readDouble(r + 1, field);
}

void DbfTable::readNumberColumns(const std::vector<NumberColumn>& columns) const {
  // A small table is read faster than threads start.
  constexpr long long MaloWartosci = 200000;
  if (columns.size() < 2 || static_cast<long long>(recordCount()) * static_cast<long long>(columns.size()) < MaloWartosci) {
    for (const NumberColumn& c : columns) readNumberColumn(c.field, c.out, c.asInteger);
    return;
  }
  std::vector<std::exception_ptr> bledy(columns.size());
  {
    std::vector<std::jthread> watki;
    watki.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
      watki.emplace_back([this, &columns, &bledy, i] {
        try {
          readNumberColumn(columns[i].field, columns[i].out, columns[i].asInteger);
        } catch (...) {
          bledy[i] = std::current_exception();
        }
      });
  }
  for (const auto& b : bledy)
    if (b) std::rethrow_exception(b);
}

std::string DbfTable::readString(int record, int field) const {
  d->sprawdz(record, field);
  return cp1250ToUtf8(przytnij(d->surowe(record, field)));
}

bool DbfTable::isNull(int record, int field) const {
  d->sprawdz(record, field);
  const std::string_view t = przytnij(d->surowe(record, field));
  return d->numeryczne(field) ? bezLiczby(t) : t.empty();
}

void DbfTable::writeInt(int record, int field, long long value) {
  d->sprawdzZapisPola(record, field);
  if (!d->numeryczne(field)) {
    d->wstawLiczbe(record, field, std::to_string(value));
    return;
  }
  const FieldDef& f = d->pola[static_cast<std::size_t>(field)];
  std::string tekst = std::to_string(value);
  if (f.decimals > 0) tekst += "." + std::string(static_cast<std::size_t>(f.decimals), '0');
  d->wstawLiczbe(record, field, tekst);
}

void DbfTable::writeDouble(int record, int field, double value) {
  d->sprawdzZapisPola(record, field);
  if (!std::isfinite(value))
    d->blad(d->opisPola(record, field) + ": wartość " + LiczbaNaTekst(value, 0) + " nie może być zapisana.");
  if (!d->numeryczne(field)) {
    d->wstawLiczbe(record, field, FormatFloat("", value));
    return;
  }
  d->wstawLiczbe(record, field, d->tekstDlaPola(field, value));
}

void DbfTable::writeString(int record, int field, std::string_view utf8) {
  d->sprawdzZapisPola(record, field);
  if (!d->numeryczne(field)) {
    // Texts longer than the field are cut to its width, as dBase does.
    d->wstaw(record, field, utf8ToCp1250(utf8), false);
    return;
  }
  const std::string_view t = przytnij(utf8);
  if (t.empty()) {
    d->wstaw(record, field, {}, true);
    return;
  }
  const auto v = parseDouble(t);
  if (!v) d->blad(d->opisPola(record, field) + ": wartość " + cudzy(t) + " nie jest liczbą.");
  writeDouble(record, field, *v);
}

void DbfTable::writeNull(int record, int field) {
  d->sprawdzZapisPola(record, field);
  d->wstaw(record, field, {}, true);
}

int DbfTable::append() {
  d->sprawdzZapis();
  if (d->liczbaRekordow == std::numeric_limits<int>::max()) d->blad("za dużo rekordów.");
  d->bufor.resize(d->bufor.size() + static_cast<std::size_t>(d->dlugoscRekordu), ' ');
  ++d->liczbaRekordow;
  d->zmieniona = true;
  d->bladZgloszony = false;
  d->kursor = d->liczbaRekordow;
  d->koniec = false;
  return d->liczbaRekordow;
}

bool DbfTable::isDeleted(int record) const {
  d->sprawdz(record, 0);
  return d->rekordy()[static_cast<std::size_t>(record - 1) * static_cast<std::size_t>(d->dlugoscRekordu)] == '*';
}

void DbfTable::first() {
  d->sprawdzOtwarta();
  d->kursor = d->liczbaRekordow > 0 ? 1 : 0;
  d->koniec = d->liczbaRekordow == 0;
}

void DbfTable::next() {
  d->sprawdzOtwarta();
  if (d->kursor < d->liczbaRekordow)
    ++d->kursor;
  else
    d->koniec = true;
}

bool DbfTable::eof() const { return d->koniec; }

int DbfTable::recNo() const { return d->kursor; }

void DbfTable::commit() {
  d->sprawdzOtwarta();
  if (d->tryb == Mode::ReadOnly || !d->zmieniona) return;
  d->zapisz();
}

void DbfTable::close() {
  if (!d || d->zamknieta) return;
  commit();
  d->zamknieta = true;
  d->bufor.clear();
  d->bufor.shrink_to_fit();
  d->poczatekRekordow = 0;
  d->liczbaRekordow = 0;
  d->kursor = 0;
  d->koniec = true;
}

}  // namespace tervo
