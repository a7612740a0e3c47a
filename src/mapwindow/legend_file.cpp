#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <charconv>
#include <cstdio>
#include <system_error>

#include "mapwindow/legend.h"
#include "platform/cp1250.h"
#include "platform/error.h"
#include "platform/number_format.h"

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

double liczba(const CSimpleIniA& ini, const fs::path& plik, const std::string& s, const std::string& k,
              double brak) {
  const char* v = ini.GetValue(s.c_str(), k.c_str(), nullptr);
  if (!v) return brak;
  auto x = parseDouble(v);
  if (!x)
    throw Blad("Plik legend " + plik.string() + ": w sekcji [" + s + "] klucz " + k + " nie jest liczbą (\"" +
               cp1250ToUtf8(v) + "\").");
  return *x;
}

long long calkowita(const CSimpleIniA& ini, const fs::path& plik, const std::string& s, const std::string& k) {
  const char* v = ini.GetValue(s.c_str(), k.c_str(), nullptr);
  if (!v) return 0;
  auto x = parseInt(v);
  if (!x)
    throw Blad("Plik legend " + plik.string() + ": w sekcji [" + s + "] klucz " + k +
               " nie jest liczbą całkowitą (\"" + cp1250ToUtf8(v) + "\").");
  return *x;
}

void wczytaj(CSimpleIniA& ini, const fs::path& plik) {
  const SI_Error rc = ini.LoadFile(plik.c_str());
  if (rc < 0) throw Blad("Nie można odczytać pliku legend " + plik.string() + ".");
}

}  // namespace

void ZapiszLegende(const TMapyOkna& mapy, const fs::path& plik) {
  CSimpleIniA ini;
  ini.SetSpaces(false);
  std::error_code ec;
  if (fs::exists(plik, ec)) wczytaj(ini, plik);
  for (int m = 1; m <= 25; ++m) {
    const TModKolorVar& g = mapy[m].Legenda;
    const std::string s = sekcja(m);
    ini.SetValue(s.c_str(), "ILE_ZAKRESOW", zapisz(g.Ilosc).c_str());
    for (int k = 0; k <= g.Ilosc && k <= TModKolorVar::MaksZakresow; ++k) {
      const auto& z = g.Zakresy[k];
      ini.SetValue(s.c_str(), klucz(k, "_WARTOSC").c_str(), rzeczywista(z.Wartosc).c_str());
      ini.SetValue(s.c_str(), klucz(k, "_LABEL").c_str(), utf8ToCp1250(z.Opis).c_str());
      ini.SetValue(s.c_str(), klucz(k, "_COLOR").c_str(), zapisz(z.Kolor).c_str());
      ini.SetValue(s.c_str(), klucz(k, "_LICZEBNOSC").c_str(), zapisz(z.Licznik).c_str());
    }
  }
  fs::path tmp = plik;
  tmp += ".tmp~";
  if (ini.SaveFile(tmp.c_str(), false) < 0) {
    fs::remove(tmp, ec);
    throw Blad("Nie można zapisać pliku legend " + plik.string() + ".");
  }
  fs::rename(tmp, plik, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw Blad("Nie można zapisać pliku legend " + plik.string() + ".");
  }
}

bool OdczytajLegende(const fs::path& plik, int m, TModKolorVar& leg) {
  std::error_code ec;
  leg.Zakresy[0].Kolor = KolorBialy;
  if (!fs::is_regular_file(plik, ec)) {
    leg.Ilosc = 0;
    return false;
  }
  CSimpleIniA ini;
  wczytaj(ini, plik);
  const std::string s = sekcja(m);
  const long long ile = calkowita(ini, plik, s, "ILE_ZAKRESOW");
  if (ile < 0 || ile > TModKolorVar::MaksZakresow)
    throw Blad("Plik legend " + plik.string() + ": w sekcji [" + s + "] liczba zakresów " + std::to_string(ile) +
               " jest spoza 0..250.");
  TModKolorVar nowa = leg;
  nowa.Ilosc = int32_t(ile);
  for (int r = 1; r <= nowa.Ilosc; ++r) {
    auto& z = nowa.Zakresy[r];
    z.Wartosc = liczba(ini, plik, s, klucz(r, "_WARTOSC"), 0.0);
    const char* opis = ini.GetValue(s.c_str(), klucz(r, "_LABEL").c_str(), "");
    z.Opis = cp1250ToUtf8(opis);
    const long long kolor = calkowita(ini, plik, s, klucz(r, "_COLOR"));
    if (kolor < INT32_MIN || kolor > INT32_MAX)
      throw Blad("Plik legend " + plik.string() + ": w sekcji [" + s + "] kolor zakresu " + std::to_string(r) +
                 " jest spoza zakresu.");
    z.Kolor = int32_t(kolor);
    z.Licznik = 0;
  }
  leg = std::move(nowa);
  return leg.Ilosc > 0;
}

}  // namespace tervo
