#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <charconv>
#include <climits>
#include <cstdio>
#include <system_error>

#include "mapwindow/legend.h"
#include "platform/atomic_file.h"
#include "platform/cp1250.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/regular_file.h"
#include "platform/tekst_komunikatu.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

std::string dwieCyfry(int k) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", k);
  return b;
}

std::string sekcja(int m) { return "MAP_" + dwieCyfry(m); }
std::string klucz(int k, const char* pole) { return "ZAKRES_" + dwieCyfry(k) + pole; }

std::string rzeczywista(double x) {
  char b[32];
  auto r = std::to_chars(b, b + sizeof b, x);
  return std::string(b, r.ptr);
}

std::string zapisz(long long x) { return std::to_string(x); }

// Reading one legend section. A value that does not parse in full takes the
// key's default, as the Windows initialisation-file service does; the first
// such key is remembered for the warning.
struct Czytnik {
  const CSimpleIniA& ini;
  const fs::path& plik;
  const std::string& s;
  std::string& uwaga;

  const char* wartosc(const std::string& k) const { return ini.GetValue(s.c_str(), k.c_str(), nullptr); }
  void zla(const std::string& k, const char* v) {
    if (uwaga.empty())
      uwaga = TekstLub(2522, "Plik legend %1: w sekcji [%2] klucz %3 nie jest liczbą (\"%4\")",
                       {plik.string(), s, k, DoKomunikatu(v)}) +
              "; " + TekstLub(2523, "przyjęto wartość domyślną, reszta legendy jest odczytana.");
  }
  double liczba(const std::string& k) {
    const char* v = wartosc(k);
    if (!v) return 0.0;
    const auto x = parseDouble(v);
    if (!x) zla(k, v);
    return x ? *x : 0.0;
  }
  long long calkowita(const std::string& k, long long min, long long max) {
    const char* v = wartosc(k);
    if (!v) return 0;
    const auto x = parseInt(v);
    if (!x || *x < min || *x > max) {
      zla(k, v);
      return 0;
    }
    return *x;
  }
};

void wczytaj(CSimpleIniA& ini, const std::string& tresc, const fs::path& plik) {
  const SI_Error rc = ini.LoadData(tresc.data(), tresc.size());
  if (rc < 0) throw Blad(TekstLub(2524, "Nie można odczytać pliku legend %1.", {plik.string()}));
}

// A label goes into one line of the file: a control character (a line break
// above all, which would start a new key) becomes a blank.
std::string etykietaDoPliku(const std::string& opis) {
  std::string t = utf8ToCp1250(opis);
  for (char& c : t)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return t;
}

// Exceedance legends (maps 13..16) were once written with the first bound
// above 0 (200 in the default legend) while their first class was labelled
// "< 0", so exceedances up to that bound were shown as not exceeded. Such a
// legend reads as the bounds 0, then the file's bounds: the class up to 0
// keeps the file's first colour, the class from 0 to the old first bound
// takes a colour between it and the next one, the others keep theirs. The
// next save writes it in this form.
void UzupelnijKlaseBezPrzekroczenia(TModKolorVar& leg) {
  if (leg.Ilosc < 1 || leg.Ilosc >= TModKolorVar::MaksZakresow || !(leg.Zakresy[1].Wartosc > 0)) return;
  for (int r = leg.Ilosc; r >= 1; --r) leg.Zakresy[size_t(r + 1)] = leg.Zakresy[size_t(r)];
  ++leg.Ilosc;
  // The old first label described the class shown as not exceeded.
  leg.Zakresy[1].Wartosc = 0;
  leg.Zakresy[2].Opis.clear();
  if (leg.Ilosc >= 3) {
    const int32_t a = leg.Zakresy[2].Kolor, b = leg.Zakresy[3].Kolor;
    auto srodek = [&](int przesuniecie) {
      const int x = (a >> przesuniecie) & 0xFF, y = (b >> przesuniecie) & 0xFF;
      return int32_t(roundHalfEven((x + y) / 2.0)) << przesuniecie;
    };
    leg.Zakresy[2].Kolor = srodek(0) | srodek(8) | srodek(16);
  }
}

void zapiszSekcje(CSimpleIniA& ini, const std::string& s, const TModKolorVar& g) {
  ini.SetValue(s.c_str(), "ILE_ZAKRESOW", zapisz(g.Ilosc).c_str());
  for (int k = 0; k <= g.Ilosc && k <= TModKolorVar::MaksZakresow; ++k) {
    const auto& z = g.Zakresy[k];
    ini.SetValue(s.c_str(), klucz(k, "_WARTOSC").c_str(), rzeczywista(z.Wartosc).c_str());
    ini.SetValue(s.c_str(), klucz(k, "_LABEL").c_str(), etykietaDoPliku(z.Opis).c_str());
    ini.SetValue(s.c_str(), klucz(k, "_COLOR").c_str(), zapisz(z.Kolor).c_str());
    ini.SetValue(s.c_str(), klucz(k, "_LICZEBNOSC").c_str(), zapisz(z.Licznik).c_str());
  }
}

}  // namespace

void ZapiszLegende(const TMapyOkna& mapy, const fs::path& plik) { ZapiszLegende(mapy, plik, plik); }

void ZapiszLegende(const TMapyOkna& mapy, const fs::path& plik, const fs::path& dotychczasowy) {
  ZapiszLegende(mapy, plik, dotychczasowy, TInneLegendy{});
}

void ZapiszLegende(const TMapyOkna& mapy, const fs::path& plik, const fs::path& dotychczasowy,
                   const TInneLegendy& inne) {
  CSimpleIniA ini;
  ini.SetSpaces(false);
  if (const auto tresc = CzytajPlikJesliJest(dotychczasowy, TekstLub(2525, "pliku legend")))
    wczytaj(ini, *tresc, dotychczasowy);
  for (int m = 1; m <= 25; ++m) {
    TModKolorVar g = mapy[m].Legenda;
    UstawJednostkeLegendy(g, m, 0);
    zapiszSekcje(ini, sekcja(m), g);
  }
  CSimpleIniA::TNamesDepend sekcje;
  ini.GetAllSections(sekcje);
  std::vector<std::string> usuwane;
  for (const auto& s : sekcje)
    for (const std::string& p : inne.Prefiksy)
      if (std::string_view(s.pItem).starts_with(p)) usuwane.emplace_back(s.pItem);
  for (const std::string& s : usuwane) ini.Delete(s.c_str(), nullptr);
  for (const auto& [s, g] : inne.Sekcje) zapiszSekcje(ini, s, g);
  // Every write, the flush and the close are checked; on any failure the old
  // file stays and the message says why.
  std::string tresc;
  if (ini.Save(tresc, false) < 0) throw Blad(TekstLub(2526, "Nie można zapisać pliku legend %1.", {plik.string()}));
  ZapiszPlikAtomowo(plik, tresc, TekstLub(2525, "pliku legend"));
}

namespace {

// Section `s` of the file; `mapa` names the map that then has its default
// legend when the range count is out of bounds.
bool odczytajSekcje(const fs::path& plik, const std::string& s, const std::string& mapa, TModKolorVar& leg,
                    TUwagiLegendy* uwagi) {
  leg.Zakresy[0].Kolor = KolorBialy;
  const auto tresc = CzytajPlikJesliJest(plik, TekstLub(2525, "pliku legend"));
  if (!tresc) {
    leg.Ilosc = 0;
    return false;
  }
  CSimpleIniA ini;
  wczytaj(ini, *tresc, plik);
  TUwagiLegendy u;
  Czytnik c{ini, plik, s, u.NieLiczba};
  TModKolorVar nowa = leg;
  const char* tekstIlosci = c.wartosc("ILE_ZAKRESOW");
  const long long ile = c.calkowita("ILE_ZAKRESOW", LLONG_MIN, LLONG_MAX);
  if (u.NieLiczba.empty() && (ile < 0 || ile > TModKolorVar::MaksZakresow)) {
    // No ranges: the caller gives the map its default legend.
    u.ZlaIlosc = TekstLub(2527, "Plik legend %1: w sekcji [%2] klucz ILE_ZAKRESOW = %3 jest spoza 0..%4",
                          {plik.string(), s, DoKomunikatu(tekstIlosci), std::to_string(TModKolorVar::MaksZakresow)}) +
                 "; " + TekstLub(2528, "%1 ma legendę domyślną.", {mapa});
    nowa.Ilosc = 0;
  } else {
    nowa.Ilosc = int32_t(ile);
  }
  for (int r = 1; r <= nowa.Ilosc; ++r) {
    auto& z = nowa.Zakresy[r];
    z.Wartosc = c.liczba(klucz(r, "_WARTOSC"));
    z.Opis = cp1250ToUtf8(ini.GetValue(s.c_str(), klucz(r, "_LABEL").c_str(), ""));
    z.Kolor = int32_t(c.calkowita(klucz(r, "_COLOR"), INT32_MIN, INT32_MAX));
    z.Licznik = 0;
  }
  leg = std::move(nowa);
  if (uwagi) *uwagi = std::move(u);
  return leg.Ilosc > 0;
}

}  // namespace

bool OdczytajLegende(const fs::path& plik, int m, TModKolorVar& leg, TUwagiLegendy* uwagi) {
  const bool jest = odczytajSekcje(plik, sekcja(m), TekstLub(2110, "mapa %1", {std::to_string(m)}), leg, uwagi);
  if (m >= 13 && m <= 16) UzupelnijKlaseBezPrzekroczenia(leg);
  return jest;
}

bool OdczytajSekcjeLegendy(const fs::path& plik, const std::string& s, TModKolorVar& leg, TUwagiLegendy* uwagi) {
  return odczytajSekcje(plik, s, TekstLub(2529, "mapa różnic"), leg, uwagi);
}

}  // namespace tervo
