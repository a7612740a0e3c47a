#include "stan_programu.h"

#include <map>
#include <memory>

#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "shell/jezyki.h"

namespace tervo::skrypt {

namespace fs = std::filesystem;

namespace {

struct TUstawienia {
  std::string plikJezyka = "DATA\\language.lng";
  bool jezykWskazany = false;
};

struct TStan {
  TUstawienia ustawienia;
  fs::path aktywny;
  std::string jezykAktywnego;  // the language file read for `aktywny`
  bool wczytany = false;
  std::map<fs::path, std::unique_ptr<TKatalogMap>> katalogi;
  int ostatnieOkno = 0;
};

TStan& stan() {
  static TStan s;
  return s;
}

void wczytajJezyk(const TUstawienia& u, Ostrzezenia& ostrzezenia) {
  if (!u.jezykWskazany && !dataExists(u.plikJezyka)) {
    ZwolnijJezyk();
    return;
  }
  for (auto& w : WczytajJezyk(u.plikJezyka)) ostrzezenia.push_back(std::move(w));
}

}  // namespace

std::mutex& Blokada() {
  static std::mutex m;
  return m;
}

void UstawJezyk(const std::optional<std::string>& plik) {
  TUstawienia& u = stan().ustawienia;
  u.plikJezyka = plik ? *plik : std::string("DATA\\language.lng");
  u.jezykWskazany = plik.has_value();
}

std::string PlikJezyka() { return stan().ustawienia.plikJezyka; }

TKatalogMap& Aktywuj(const fs::path& katalog, Ostrzezenia& ostrzezenia) {
  TStan& s = stan();
  auto& mapy = s.katalogi[katalog];
  if (!mapy) mapy = std::make_unique<TKatalogMap>();
  if (s.wczytany && s.aktywny == katalog && s.jezykAktywnego == s.ustawienia.plikJezyka) return *mapy;
  std::error_code ec;
  if (!fs::is_directory(katalog / "DATA", ec))
    throw Blad("Katalog programu " + katalog.string() + " nie ma katalogu DATA z danymi.");
  s.wczytany = false;
  setRootDir(katalog);
  wczytajJezyk(s.ustawienia, ostrzezenia);
  if (s.aktywny != katalog) {
    // Until the tables are read whole, no directory is active.
    s.aktywny.clear();
    Ref() = DaneReferencyjne{};
    const auto bledy = OdczytDanychReferencyjnych();
    if (!bledy.empty()) {
      std::string tekst;
      for (const auto& b : bledy) tekst += (tekst.empty() ? "" : "\n") + b;
      throw Blad(tekst);
    }
  }
  s.aktywny = katalog;
  s.jezykAktywnego = s.ustawienia.plikJezyka;
  s.wczytany = true;
  return *mapy;
}

int NowyNumerOkna() { return ++stan().ostatnieOkno; }

}  // namespace tervo::skrypt
