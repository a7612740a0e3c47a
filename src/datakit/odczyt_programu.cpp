// Reading a data set installed under a program directory.
#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "datakit/dane_programu.h"
#include "datakit/rownolegle.h"
#include "maps/wielkie_litery.h"
#include "model/opis_zbioru_json.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"

namespace tervo::zestaw {

namespace fs = std::filesystem;

namespace {

TRodzaj rodzajPola(FieldType t) {
  switch (t) {
    case FieldType::Character:
      return TRodzaj::Tekst;
    case FieldType::SmallInt:
    case FieldType::Integer:
      return TRodzaj::Calkowita;
    default:
      return TRodzaj::Rzeczywista;
  }
}

std::string rozszerzenie(const fs::path& p) { return WielkieLitery(p.extension().string()); }

// Every field of a dBase table; the key a kit's CSV adds (record n = cell n)
// comes first when the description has one.
void czytajDbf(TTabelaDanych& t, const fs::path& plik) {
  const DbfTable d = DbfTable::open(plik);
  t.plik = plik;
  t.csv = false;
  t.rekordy = d.recordCount();
  const std::size_t n = std::size_t(t.rekordy);
  if (t.opis)
    for (const TOpisKolumny& k : t.opis->kolumny)
      if (k.ma(TOpisKolumny::TylkoCsv)) {
        TKolumnaDanych c{std::string(k.nazwa), k.rodzaj, k.szerokosc, k.dziesietne, std::string(k.jednostka), &k};
        c.liczby.resize(n);
        for (std::size_t r = 0; r < n; ++r) c.liczby[r] = double(r + 1);
        t.kolumny.push_back(std::move(c));
      }
  std::vector<DbfTable::NumberColumn> liczbowe;
  const std::size_t pierwsza = t.kolumny.size();
  for (const FieldDef& f : d.fields()) {
    const TOpisKolumny* o = t.opis ? t.opis->Kolumna(f.name) : nullptr;
    TKolumnaDanych c{f.name, rodzajPola(f.type), f.width, f.decimals, o ? std::string(o->jednostka) : "", o};
    t.kolumny.push_back(std::move(c));
  }
  for (std::size_t i = pierwsza; i < t.kolumny.size(); ++i) {
    TKolumnaDanych& c = t.kolumny[i];
    if (c.Liczbowa()) {
      c.liczby.resize(n);
      liczbowe.push_back({int(i - pierwsza), c.liczby.data(), false});
    } else {
      c.teksty.resize(n);
      for (std::size_t r = 0; r < n; ++r) c.teksty[r] = d.readString(int(r + 1), int(i - pierwsza));
    }
  }
  if (!liczbowe.empty()) d.readNumberColumns(liczbowe);
}

// The emission table of a scenario, split into its Polish part (the first
// `ile_gmin` records of a municipality table, the first 11 of a grid table,
// with the columns the description does not know) and its European part
// (the first 11 records).
void czytajTabeleScenariusza(TScenariuszDanych& s, const fs::path& plik, TRaport& raport) {
  TTabelaDanych caly;
  czytajDbf(caly, plik);
  const TOpisTabeli& opisPL = s.Gminny() ? CzescGminna() : CzescSiatkowa();
  const TOpisTabeli& opisEU = CzescEuropejska();
  int rekordyPL = std::min(caly.rekordy, 11);
  if (s.Gminny()) {
    rekordyPL = caly.rekordy;
    if (const TKolumnaDanych* n = caly.Kolumna(PoleLiczbyGmin); n && caly.rekordy > 0) {
      const double v = n->liczby[0];
      if (v >= 1 && v <= caly.rekordy && v == double(long(v)))
        rekordyPL = int(v);
      else
        raport.Blad(caly.Miejsce(0, n), TekstLub(1508, "liczba rekordów gmin %1 nie mieści się w 1 … %2 (rekordów tabeli)",
                                                 {std::to_string(v), std::to_string(caly.rekordy)}));
    } else {
      raport.Blad(caly.MiejscePliku(),
                  TekstLub(1509, "brak pola %1 (liczba rekordów gmin w pierwszym rekordzie)", {PoleLiczbyGmin}));
    }
  }
  auto czesc = [&](TTabelaDanych& cz, const TOpisTabeli& opis, int rekordy, bool inne) {
    cz.opis = &opis;
    cz.nazwa = std::string(opis.dbf);
    cz.nazwa.replace(cz.nazwa.find("{nazwa}"), 7, s.naglowek.NazwaScenariusza);
    cz.plik = plik;
    cz.rekordy = rekordy;
    for (const TKolumnaDanych& k : caly.kolumny) {
      const bool opisana = opis.Kolumna(k.nazwa) != nullptr;
      const bool gdzieIndziej = WielkieLitery(k.nazwa) == WielkieLitery(PoleLiczbyGmin) ||
                                (&opis != &opisEU ? opisEU.Kolumna(k.nazwa) : opisPL.Kolumna(k.nazwa)) != nullptr;
      if (!opisana && !(inne && !gdzieIndziej)) continue;
      TKolumnaDanych c = k;
      c.opis = opis.Kolumna(k.nazwa);
      if (c.opis) c.jednostka = std::string(c.opis->jednostka);
      c.liczby.resize(c.Liczbowa() ? std::size_t(rekordy) : 0);
      c.teksty.resize(c.Liczbowa() ? 0 : std::size_t(rekordy));
      cz.kolumny.push_back(std::move(c));
    }
  };
  czesc(s.polskie, opisPL, rekordyPL, true);
  czesc(s.europejskie, opisEU, std::min(caly.rekordy, 11), false);
}

}  // namespace

std::vector<TScenariuszDanych> CzytajScenariusze(const fs::path& home, TRaport& raport) {
  std::vector<TScenariuszDanych> v;
  std::error_code ec;
  // The scenarios of SCE/PL: NAME.SCE with its emission table NAME.dbf and legends NAME.LEG.
  const fs::path sce = home / "SCE" / "PL";
  std::map<std::string, fs::path> wKatalogu;  // upper-case file name -> file
  for (auto it = fs::directory_iterator(sce, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) wKatalogu[WielkieLitery(it->path().filename().string())] = it->path();
  for (const auto& [wielka, plik] : wKatalogu) {
    if (rozszerzenie(plik) != ".SCE") continue;
    const std::string nazwa = plik.stem().string();
    TScenariuszDanych s;
    s.plikNaglowka = plik;
    try {
      s.naglowek = CzytajNaglowekDoOtwarcia(plik, nazwa);
      const auto tabela = wKatalogu.find(WielkieLitery(nazwa + ".dbf"));
      if (tabela == wKatalogu.end())
        throw Blad(TekstLub(1510, "Brak tabeli emisji scenariusza „%1” (%2).", {nazwa, (sce / (nazwa + ".dbf")).string()}));
      czytajTabeleScenariusza(s, tabela->second, raport);
      if (const auto leg = wKatalogu.find(WielkieLitery(nazwa + ".LEG")); leg != wKatalogu.end())
        s.legenda = CzytajPlik(leg->second, TekstLub(1496, "pliku legend"));
      v.push_back(std::move(s));
    } catch (const Blad& b) {
      raport.Blad("", b.what());
    }
  }
  return v;
}

TZbior CzytajZainstalowany(const fs::path& home, TRaport& raport) {
  TZbior z;
  const fs::path data = home / "DATA";
  std::error_code ec;
  if (!fs::is_directory(data, ec)) {
    raport.Blad(TekstLub(1467, "katalog „%1”", {data.string()}), TekstLub(1511, "brak katalogu danych"));
    return z;
  }
  const fs::path opis = data / "dataset.json";
  if (fs::exists(opis, ec)) {
    try {
      z.opis = CzytajOpisZbioru(CzytajPlik(opis, TekstLub(1498, "opisu zbioru danych")), opis);
    } catch (const Blad& b) {
      raport.Blad("", b.what());
    }
  }

  // What DATA holds: maps (an MDL with or without its table), tables and other files.
  std::vector<fs::path> pliki;
  for (auto it = fs::recursive_directory_iterator(data, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string nazwa = it->path().filename().string();
    if (nazwa.starts_with('.')) {
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(ec) || it->path() == opis || PlikProgramu(nazwa)) continue;
    pliki.push_back(it->path());
  }
  if (ec)
    raport.Blad(TekstLub(1467, "katalog „%1”", {data.string()}),
                TekstLub(1512, "nie można odczytać zawartości: %1", {ec.message()}));
  std::sort(pliki.begin(), pliki.end());

  for (const fs::path& p : pliki) {
    const std::string nazwa = NazwaDanych(home, p);
    const std::string rozsz = rozszerzenie(p);
    fs::path bez = p;
    const std::string mapa = NazwaDanych(home, bez.replace_extension());
    if (rozsz == ".MDL") {
      TMapaDanych m;
      m.opis = OpisMapy(mapa);
      m.nazwa = m.opis ? std::string(m.opis->mdl) : mapa;
      m.plik = p;
      z.mapy.push_back(std::move(m));
    } else if (rozsz == ".DBF") {
      TTabelaDanych t;
      t.opis = OpisTabeli(nazwa, &t.rok);
      t.nazwa = t.opis && !TabelaRoczna(*t.opis) ? std::string(t.opis->dbf) : nazwa;
      if (t.opis && TabelaRoczna(*t.opis)) t.nazwa = PlikTabeli(*t.opis, t.rok);
      t.plik = p;
      z.tabele.push_back(std::move(t));
    } else {
      z.pliki.push_back({nazwa, {}, rozsz == ".DAT" || rozsz == ".TXT", p});
    }
  }

  // The files themselves, each on a core of its own.
  std::vector<char> przeczytane(z.tabele.size() + z.mapy.size() + z.pliki.size(), 0);
  Rownolegle(przeczytane.size(), [&](std::size_t i) {
    const std::size_t nr = i;
    try {
      if (i < z.tabele.size()) {
        TTabelaDanych& t = z.tabele[i];
        czytajDbf(t, t.plik);
      } else if ((i -= z.tabele.size()) < z.mapy.size()) {
        CzytajPlikMDL(z.mapy[i].mapa, z.mapy[i].plik);
      } else {
        TPlikDanych& f = z.pliki[i - z.mapy.size()];
        f.bajty = CzytajPlik(f.plik, "pliku");
      }
      przeczytane[nr] = 1;
    } catch (const Blad& b) {
      raport.Blad("", b.what());
    }
  });
  // What could not be read is left out (the report says why).
  const std::size_t odMap = z.tabele.size(), odPlikow = odMap + z.mapy.size();
  auto zostaw = [&](auto& v, std::size_t od) {
    std::size_t i = od;
    std::erase_if(v, [&](const auto&) { return !przeczytane[i++]; });
  };
  zostaw(z.tabele, 0);
  zostaw(z.mapy, odMap);
  zostaw(z.pliki, odPlikow);

  z.scenariusze = CzytajScenariusze(home, raport);
  return z;
}

}  // namespace tervo::zestaw
