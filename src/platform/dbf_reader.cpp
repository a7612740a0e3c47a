#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/dbf_table_impl.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"

// Reading works on the whole file held in memory: the header is parsed and
// checked once, and a field value is a fixed slice of a fixed-width record, so
// reading a field is a bounds check and a number parse. Numbers are parsed
// here, independently of the C locale (shapelib's own reader uses atof).

namespace tervo {

namespace {

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

FieldType typDlaNumerycznego(char typ, int szerokosc, int miejsca) {
  if (typ == 'F' || miejsca > 0) return FieldType::Float;
  if (szerokosc <= 6) return FieldType::SmallInt;
  if (szerokosc <= 11) return FieldType::Integer;
  return FieldType::Float;
}

}  // namespace

void DbfTable::Impl::wczytaj() {
  std::string plikDane = CzytajPlik(plik, TekstLub(2041, "tabeli"));
  const std::uintmax_t rozmiar = plikDane.size();
  const auto* dane = reinterpret_cast<const unsigned char*>(plikDane.data());

  auto uszkodzona = [&](const std::string& co) -> Blad {
    return Blad(TekstLub(2042, "Tabela %1 jest uszkodzona: %2", {nazwa(), co}));
  };

  if (rozmiar < static_cast<std::uintmax_t>(kNaglowek + 1))
    throw uszkodzona(TekstLub(2043, "plik jest krótszy niż nagłówek tabeli dBase."));
  const unsigned char* naglowek = dane;
  const std::uint32_t rekordow = le32(naglowek + 4);
  const int dlugoscNaglowka = le16(naglowek + 8);
  const int dlugoscRek = le16(naglowek + 10);
  jezyk = naglowek[29];
  if (dlugoscNaglowka < kNaglowek + 1 || static_cast<std::uintmax_t>(dlugoscNaglowka) > rozmiar)
    throw uszkodzona(TekstLub(2044, "nieprawidłowa długość nagłówka (%1 bajtów).", {std::to_string(dlugoscNaglowka)}));
  if (dlugoscRek < 1)
    throw uszkodzona(TekstLub(2045, "nieprawidłowa długość rekordu (%1).", {std::to_string(dlugoscRek)}));
  if (rekordow > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
    throw uszkodzona(TekstLub(2046, "nieprawidłowa liczba rekordów (%1).", {std::to_string(rekordow)}));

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
        throw uszkodzona(
            TekstLub(2047, "pole %1 ma nieobsługiwany typ %2.", {cudzy(nazwaPola), cudzy(std::string(1, typ))}));
    }
    if (nazwaPola.empty())
      throw uszkodzona(TekstLub(2048, "pole numer %1 nie ma nazwy.", {std::to_string(pola.size() + 1)}));
    if (szerokosc < 1) throw uszkodzona(TekstLub(2049, "pole %1 ma szerokość 0.", {cudzy(nazwaPola)}));
    pole.width = szerokosc;
    pole.decimals = miejsca;
    dodajPole(pole, typ);
    p += kOpisPola;
  }
  if (!zakonczony) throw uszkodzona(TekstLub(2050, "brak znacznika końca opisu pól."));
  if (pola.empty()) throw uszkodzona(TekstLub(2051, "tabela nie ma żadnego pola."));
  if (dlugoscRekordu != dlugoscRek)
    throw uszkodzona(TekstLub(2052, "długość rekordu w nagłówku (%1) nie zgadza się z sumą szerokości pól (%2).",
                              {std::to_string(dlugoscRek), std::to_string(dlugoscRekordu)}));

  // The record count of the header must match the data: a file shorter than
  // it claims, or longer by one whole record or more (after the optional
  // 0x1A end mark), is refused rather than read short.
  const std::uintmax_t potrzeba = static_cast<std::uintmax_t>(dlugoscNaglowka) +
                                  static_cast<std::uintmax_t>(rekordow) * static_cast<std::uintmax_t>(dlugoscRek);
  const std::uintmax_t mieszczonych = (rozmiar - static_cast<std::uintmax_t>(dlugoscNaglowka)) /
                                      static_cast<std::uintmax_t>(dlugoscRek);
  auto liczby = [&] {
    return TekstLub(2053, "nagłówek podaje %1 rekordów po %2 bajtów, a dane pliku mieszczą %3 rekordów",
                    {std::to_string(rekordow), std::to_string(dlugoscRek), std::to_string(mieszczonych)});
  };
  if (potrzeba > rozmiar)
    throw uszkodzona(TekstLub(
        2054, "plik jest krótszy, niż podaje nagłówek (%1).",
        {liczby() + "; " +
         TekstLub(2055, "potrzeba %1 bajtów, plik ma %2", {std::to_string(potrzeba), std::to_string(rozmiar)})}));
  std::uintmax_t nadmiar = rozmiar - potrzeba;
  if (nadmiar > 0 && dane[potrzeba] == 0x1A) --nadmiar;
  if (nadmiar >= static_cast<std::uintmax_t>(dlugoscRek))
    throw uszkodzona(TekstLub(2056, "plik jest dłuższy, niż podaje nagłówek (%1).", {liczby()}));

  liczbaRekordow = static_cast<int>(rekordow);
  plikDane.resize(potrzeba);
  bufor = std::move(plikDane);
  poczatekRekordow = static_cast<std::size_t>(dlugoscNaglowka);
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
  const TPlikZwykly f = OtworzPlik(file, TekstLub(2041, "tabeli"));
  unsigned char naglowek[kNaglowek];
  if (CzytajZPliku(f, naglowek, sizeof naglowek, file) != sizeof naglowek)
    throw Blad(TekstLub(2042, "Tabela %1 jest uszkodzona: %2",
                        {file.string(), TekstLub(2043, "plik jest krótszy niż nagłówek tabeli dBase.")}));
  const std::uint32_t n = le32(naglowek + 4);
  if (n > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
    throw Blad(TekstLub(2042, "Tabela %1 jest uszkodzona: %2",
                        {file.string(), TekstLub(2046, "nieprawidłowa liczba rekordów (%1).", {std::to_string(n)})}));
  return static_cast<int>(n);
}

}  // namespace tervo
