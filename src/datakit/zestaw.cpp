#include "datakit/zestaw.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "datakit/dane_programu.h"
#include "datakit/kontrole.h"
#include "datakit/zamiana.h"
#include "datakit/zestaw_plikow.h"
#include "model/opis_zbioru_json.h"
#include "platform/atomic_file.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/odmiana.h"
#include "platform/pliki.h"
#include "platform/regular_file.h"
#include "platform/tekst_komunikatu.h"
#include "platform/teksty.h"

namespace tervo::zestaw {

namespace fs = std::filesystem;

namespace {

std::string nazwaZbioru(const TOpisZbioru& o) {
  return TekstLub(1453, "„%1” (wersja %2)", {DoKomunikatuUtf8(o.nazwa), DoKomunikatuUtf8(o.wersja)});
}

std::string zawartosc(const TZbior& z) {
  return LiczbaZOdmiana(long(z.tabele.size()), 1454, "tabela", "tabele", "tabel") + ", " +
         LiczbaZOdmiana(long(z.mapy.size()), 1457, "mapa", "mapy", "map") + ", " +
         LiczbaZOdmiana(long(z.scenariusze.size()), 1460, "scenariusz", "scenariusze", "scenariuszy");
}

void dokonczPrzerwane(const fs::path& home, TWynik& w) {
  for (std::string& l : DokonczZamiane(home)) w.opis.push_back(std::move(l));
}

// A set without dataset.json: a description for the user to complete, with
// the coefficient years its tables have and the rule of older data sets.
TOpisZbioru opisDoUzupelnienia(const fs::path& home, const TZbior& z) {
  TOpisZbioru o;
  o.jest = true;
  o.nazwa = "Zbiór danych bez opisu";
  o.wersja = "0";
  o.opis = "Zbiór danych z katalogu " + (home / "DATA").string() +
           ", który nie miał pliku dataset.json. Przed importem podaj jego nazwę, wersję, opis, źródła i licencję.";
  std::vector<int> lata;
  for (const TTabelaDanych& t : z.tabele)
    if (t.opis && TabelaRoczna(*t.opis) && std::find(lata.begin(), lata.end(), t.rok) == lata.end())
      lata.push_back(t.rok);
  std::sort(lata.begin(), lata.end());
  if (!lata.empty()) o.wspolczynniki.lata = lata;
  auto ma = [&](int r) { return std::find(lata.begin(), lata.end(), r) != lata.end(); };
  o.wspolczynniki.domyslny = ma(2000) || lata.empty() ? 2000 : lata.front();
  if (!ma(2010) && !lata.empty()) o.wspolczynniki.wedlugNazwy.clear();
  return o;
}

bool pustyLubZestaw(const fs::path& k) {
  std::error_code ec;
  if (fs::is_empty(k, ec)) return true;
  const auto t = CzytajPlikJesliJest(k / PlikOpisuZestawu, TekstLub(1463, "opisu zestawu danych"));
  return t && t->find(FormatZestawu) != std::string::npos;
}

fs::path obok(const fs::path& k, const char* co) {
  std::string wzor = (k.parent_path() / ("." + k.filename().string() + "." + co + "-XXXXXX")).string();
  if (!::mkdtemp(wzor.data()))
    throw Blad(TekstLub(1464, "Nie można utworzyć katalogu obok „%1”: %2.", {k.string(), OpisBleduSystemu(errno)}));
  return wzor;
}

// The program files of DATA (the VSD library, the language files) from the
// installed DATA, else from the program's own directory (platform/data_path.h).
void plikiProgramu(const fs::path& home, const fs::path& nowyData, TWynik& w) {
  std::error_code ec;
  for (const fs::path& zrodlo : {home / "DATA", rootDir() / "DATA"}) {
    if (!fs::is_directory(zrodlo, ec)) continue;
    int ile = 0;
    for (auto it = fs::recursive_directory_iterator(zrodlo, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file(ec) || !PlikProgramu(it->path().filename().string())) continue;
      const fs::path cel = nowyData / it->path().lexically_relative(zrodlo);
      fs::create_directories(cel.parent_path());
      KopiujPlik(it->path(), cel);
      ++ile;
    }
    if (ile) return;
  }
  w.raport.Uwaga("", TekstLub(1465, "nie znaleziono plików programu (DATA/VSD.so, DATA/language.lng) ani w %1, ani w "
                                    "katalogu programu: skopiuj je do nowego katalogu DATA", {(home / "DATA").string()}));
}

}  // namespace

void Eksportuj(const fs::path& home, const fs::path& katalog, TWynik& w) {
  dokonczPrzerwane(home, w);
  TZbior z = CzytajZainstalowany(home, w.raport);
  if (w.raport.SaBledy()) return;
  if (!z.opis.jest) {
    z.opis = opisDoUzupelnienia(home, z);
    w.raport.Uwaga(home.string() + "/DATA",
                   TekstLub(1466, "brak pliku dataset.json: zestaw dostał opis do uzupełnienia (nazwa, wersja, "
                                  "opis, źródła, licencja)"));
  }
  // The coefficient year of every scenario named in the kit's description.
  for (const TScenariuszDanych& s : z.scenariusze) {
    auto& sc = z.opis.wspolczynniki.scenariusze;
    const std::string& n = s.naglowek.NazwaScenariusza;
    if (std::none_of(sc.begin(), sc.end(), [&](const auto& p) { return p.first == n; }))
      sc.emplace_back(n, z.opis.wspolczynniki.Rok(n));
  }
  std::error_code ec;
  if (fs::exists(katalog, ec) && (!fs::is_directory(katalog, ec) || !pustyLubZestaw(katalog))) {
    w.raport.Blad(TekstLub(1467, "katalog „%1”", {katalog.string()}),
                  TekstLub(1468, "nie jest pusty i nie jest zestawem danych: nic nie zapisano (podaj nowy albo pusty "
                                 "katalog)"));
    return;
  }
  fs::create_directories(katalog.parent_path(), ec);
  fs::path nowy;
  try {
    nowy = obok(katalog, "nowy");
    const mode_t maska = ::umask(0);
    ::umask(maska);
    fs::permissions(nowy, fs::perms(0777 & ~maska));
    ZapiszZestaw(z, nowy);
    SynchronizujKatalog(nowy);
    if (fs::exists(katalog, ec)) {
      const fs::path stary = obok(katalog, "stary");
      fs::remove(stary);
      fs::rename(katalog, stary);
      fs::rename(nowy, katalog);
      fs::remove_all(stary, ec);
    } else {
      fs::rename(nowy, katalog);
    }
    SynchronizujKatalog(katalog.parent_path());
  } catch (const std::exception& e) {
    if (!nowy.empty()) fs::remove_all(nowy, ec);
    w.raport.Blad("", e.what());
    return;
  }
  w.opis.push_back(TekstLub(1469, "Zapisano zestaw danych %1 w „%2”: %3.", {nazwaZbioru(z.opis), katalog.string(), zawartosc(z)}));
}

void Importuj(const fs::path& katalog, const fs::path& home, TWynik& w, const TOpcjeImportu& o) {
  std::error_code ec;
  dokonczPrzerwane(home, w);
  UsunPozostalosciZamiany(home);
  TZbior z = CzytajZestaw(katalog, w.raport);
  if (!z.zeScenariuszami) z.scenariusze = CzytajScenariusze(home, w.raport);
  if (!w.raport.SaBledy()) SprawdzZbior(z, w.raport);
  if (w.raport.SaBledy()) return;
  std::vector<TZamiana> zamiany;
  const bool byloData = fs::exists(home / "DATA", ec), byloSce = fs::exists(home / "SCE" / "PL", ec);
  try {
    fs::create_directories(home);
    zamiany.push_back({home / "DATA", NowyKatalogObok(home / "DATA")});
    if (z.zeScenariuszami) {
      fs::create_directories(home / "SCE");
      zamiany.push_back({home / "SCE" / "PL", NowyKatalogObok(home / "SCE" / "PL")});
    }
    ZapiszZainstalowany(z, zamiany[0].nowy, z.zeScenariuszami ? zamiany[1].nowy : fs::path());
    plikiProgramu(home, zamiany[0].nowy, w);
    ZamienKatalogi(home, zamiany, o.wymiana, o.poKroku);
  } catch (const std::exception& e) {
    // Before the journal nothing installed has changed: the new folders go.
    // After it the next start of any program completes the swap.
    if (!fs::exists(home / PlikDziennikaZamiany, ec))
      for (const TZamiana& zm : zamiany) fs::remove_all(zm.nowy, ec);
    w.raport.Blad("", e.what());
    return;
  }
  std::string poprzednie;
  if (byloData) poprzednie = "DATA" + std::string(PrzyrostekPoprzednich);
  if (byloSce && z.zeScenariuszami)
    poprzednie += (poprzednie.empty() ? "" : TekstLub(1470, " i ")) + std::string("SCE/PL") + PrzyrostekPoprzednich;
  w.opis.push_back(TekstLub(1471, "Zainstalowano zbiór danych %1 w „%2”: %3.", {nazwaZbioru(z.opis), home.string(), zawartosc(z)}) +
                   (poprzednie.empty() ? "" : " " + TekstLub(1472, "Dotychczasowe dane są w %1.", {poprzednie})));
}

void Sprawdz(const fs::path& home, TWynik& w) {
  dokonczPrzerwane(home, w);
  const TZbior z = CzytajZainstalowany(home, w.raport);
  SprawdzZbior(z, w.raport);
  w.opis.push_back(TekstLub(1473, "Sprawdzono zbiór danych %1 w „%2”: %3",
                            {z.opis.jest ? nazwaZbioru(z.opis) : TekstLub(1474, "bez opisu (dataset.json)"), home.string(),
                             zawartosc(z)}) +
                   "; " + LiczbaZOdmiana(w.raport.Bledow(), 1475, "błąd", "błędy", "błędów") + ", " +
                   LiczbaZOdmiana(w.raport.Uwag(), 1478, "uwaga", "uwagi", "uwag") + ".");
}

}  // namespace tervo::zestaw
