// Reading a kit into the form the program keeps.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "datakit/csv_zestawu.h"
#include "datakit/jednostki.h"
#include "datakit/porzadek.h"
#include "datakit/rownolegle.h"
#include "datakit/zestaw_plikow.h"
#include "maps/mapa_z_warstwy.h"
#include "maps/wielkie_litery.h"
#include "model/opis_zbioru_json.h"
#include "platform/cp1250.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"
#include "platform/tekst_komunikatu.h"
#include "scenarios/zapis_sce.h"

namespace tervo::zestaw {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

std::string cudzy(std::string_view t) { return TekstLub(1330, "„%1”", {DoKomunikatuUtf8(t)}); }

bool rowne(std::string_view a, std::string_view b) { return WielkieLitery(a) == WielkieLitery(b); }

// A column as dataset.json declares it.
struct TDeklaracja {
  std::string nazwa, typ, jednostka;
  int szerokosc = 0, dziesietne = 0;
  bool jestJednostka = false;
};

class TCzytanie {
public:
  TCzytanie(const fs::path& katalog, TRaport& raport) : katalog_(katalog), raport_(raport) {}

  TZbior czytaj() {
    const fs::path plikOpisu = katalog_ / PlikOpisuZestawu;
    opis_ = plikOpisu.string();
    Json j;
    try {
      j = ParsujJson(CzytajPlik(plikOpisu, TekstLub(1463, "opisu zestawu danych")), plikOpisu);
      z_.opis = OpisZJson(j, plikOpisu);
    } catch (const Blad& b) {
      raport_.Blad("", b.what());
      return std::move(z_);
    }
    tabele(lista(j, "tables"));
    mapy(lista(j, "maps"));
    for (TTabelaDanych& t : z_.tabele) porzadekTabeli(t);
    z_.zeScenariuszami = j.contains("scenarios");
    scenariusze(lista(j, "scenarios"));
    pliki(lista(j, "files"));
    return std::move(z_);
  }

private:
  // ------------------------------------------------------------ dataset.json

  void bladOpisu(TRaport& r, const std::string& gdzie, const std::string& co) {
    r.Blad(TekstLub(1490, "plik „%1”", {opis_}) + ", " + gdzie, co);
  }
  void bladOpisu(const std::string& gdzie, const std::string& co) { bladOpisu(raport_, gdzie, co); }

  Json lista(const Json& j, const char* klucz) {
    if (!j.contains(klucz)) return Json::array();
    if (!j[klucz].is_array()) {
      bladOpisu(TekstLub(1610, "pole „%1”", {klucz}), TekstLub(1611, "musi być listą […]"));
      return Json::array();
    }
    return j[klucz];
  }

  std::optional<std::string> tekst(const Json& e, const char* klucz, const std::string& gdzie, bool wymagany = true) {
    if (e.is_object() && e.contains(klucz) && e[klucz].is_string()) return e[klucz].get<std::string>();
    if (wymagany || (e.is_object() && e.contains(klucz) && !e[klucz].is_null()))
      bladOpisu(gdzie, TekstLub(1612, "pole „%1” musi być tekstem", {klucz}));
    return std::nullopt;
  }

  // A path of the kit (or a data name), relative and inside its folder.
  std::optional<std::string> sciezka(const Json& e, const char* klucz, const std::string& gdzie, bool danych) {
    auto p = tekst(e, klucz, gdzie);
    if (!p) return std::nullopt;
    if (p->empty() || !PowodNazwySpozaKatalogu(*p).empty() || p->find('\\') != std::string::npos ||
        DoKomunikatuUtf8(*p) != *p) {
      bladOpisu(gdzie, TekstLub(1613, "ścieżka %1 musi być względna, z „/” między katalogami, bez „..” i znaków "
                                      "sterujących", {cudzy(*p)}));
      return std::nullopt;
    }
    if (danych && !WielkieLitery(*p).starts_with("DATA/")) {
      bladOpisu(gdzie, TekstLub(1614, "plik %1 musi leżeć w katalogu DATA/", {cudzy(*p)}));
      return std::nullopt;
    }
    if (PlikProgramu(*p)) {
      bladOpisu(gdzie, TekstLub(1615, "%1 to plik programu (biblioteka albo plik języka), nie danych: program bierze go "
                                      "z zainstalowanego katalogu DATA, nigdy z zestawu", {cudzy(*p)}));
      return std::nullopt;
    }
    return p;
  }

  std::vector<TDeklaracja> deklaracje(const Json& e, const std::string& gdzie) {
    std::vector<TDeklaracja> v;
    if (!e.is_object() || !e.contains("columns") || !e["columns"].is_array()) {
      bladOpisu(gdzie, TekstLub(1616, "pole „columns” musi być listą kolumn {\"name\", \"type\", \"width\", \"decimals\", "
                                      "\"unit\"}"));
      return v;
    }
    for (const Json& c : e["columns"]) {
      TDeklaracja d;
      const auto n = tekst(c, "name", gdzie + TekstLub(1617, ", kolumna"));
      if (!n) continue;
      if (n->empty() || n->size() > 10 ||
          n->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
              std::string::npos) {
        bladOpisu(gdzie, TekstLub(1618, "kolumna %1: nazwa kolumny to nazwa pola tabeli dBase (do 10 liter łacińskich, "
                                        "cyfr i „_”)", {cudzy(*n)}));
        continue;
      }
      const auto t = tekst(c, "type", gdzie + TekstLub(1494, ", kolumna %1", {*n}));
      if (!t) continue;
      d.nazwa = *n;
      d.typ = *t;
      const std::string tu = gdzie + TekstLub(1494, ", kolumna %1", {*n});
      if (d.typ != "C" && d.typ != "N") bladOpisu(tu, TekstLub(1619, "typ musi być „C” (tekst) albo „N” (liczba)"));
      auto calkowite = [&](const char* k, int od, int doo, int& cel) {
        if (!c.contains(k)) return;
        if (!c[k].is_number_integer() || c[k].get<long long>() < od || c[k].get<long long>() > doo)
          bladOpisu(tu, TekstLub(1620, "pole „%1” musi być liczbą całkowitą od %2 do %3",
                                 {k, std::to_string(od), std::to_string(doo)}));
        else
          cel = int(c[k].get<long long>());
      };
      calkowite("width", 1, 254, d.szerokosc);
      calkowite("decimals", 0, 15, d.dziesietne);
      if (c.contains("unit") && !c["unit"].is_null()) {
        if (const auto u = tekst(c, "unit", tu)) d.jednostka = *u, d.jestJednostka = true;
      }
      v.push_back(std::move(d));
    }
    return v;
  }

  // ------------------------------------------------------------ a CSV table

  // Reads the CSV `csv` as table `t` (its name and description set) with the
  // columns `dekl` declares.
  bool czytajCsv(TTabelaDanych& t, const std::string& csv, const std::vector<TDeklaracja>& dekl,
                 const std::string& gdzie, TRaport& r) {
    t.plik = katalog_ / csv;
    t.csv = true;
    std::optional<std::string> tresc;
    try {
      tresc = CzytajPlikJesliJest(t.plik, TekstLub(1324, "tabeli"));
    } catch (const Blad& b) {
      r.Blad("", b.what());
      return false;
    }
    if (!tresc) {
      r.Blad(t.MiejscePliku(), TekstLub(1621, "brak pliku, który dataset.json podaje dla tabeli %1", {t.nazwa}));
      return false;
    }
    TCzytnikCsv c(std::move(*tresc), t.plik);
    std::vector<std::string_view> pola;
    try {
      if (!c.Nastepny(pola)) {
        r.Blad(t.MiejscePliku(), TekstLub(1622, "plik jest pusty: brak wiersza nagłówka z nazwami kolumn"));
        return false;
      }
    } catch (const Blad& b) {
      r.Blad("", b.what());
      return false;
    }
    if (pola.size() == 1 && pola[0].find(';') != std::string_view::npos) {
      r.Blad(t.Miejsce(-1) + TekstLub(1492, ", wiersz %1", {"1"}),
             TekstLub(1623, "pola rozdziela średnik") + "; " +
                 TekstLub(1624, "plik CSV zestawu rozdziela pola przecinkiem, a część dziesiętną kropka (zapisz go jako CSV "
                                "UTF-8 z przecinkami)"));
      return false;
    }
    std::vector<double> mnozniki;
    for (std::string_view n : pola) {
      std::string nazwa(n);
      while (!nazwa.empty() && nazwa.back() == ' ') nazwa.pop_back();
      while (!nazwa.empty() && nazwa.front() == ' ') nazwa.erase(0, 1);
      if (t.Kolumna(nazwa)) {
        r.Blad(t.Miejsce(-1) + TekstLub(1492, ", wiersz %1", {"1"}),
               TekstLub(1625, "kolumna %1 występuje dwa razy", {cudzy(nazwa)}));
        return false;
      }
      const auto d =
          std::find_if(dekl.begin(), dekl.end(), [&](const TDeklaracja& x) { return rowne(x.nazwa, nazwa); });
      if (d == dekl.end()) {
        r.Blad(t.Miejsce(-1) + TekstLub(1492, ", wiersz %1", {"1"}),
               TekstLub(1626, "kolumna %1 nie ma opisu w %2 (%3)", {cudzy(nazwa), opis_, gdzie}));
        return false;
      }
      t.kolumny.push_back(kolumna(t, *d, gdzie, mnozniki, r));
    }
    for (const TDeklaracja& d : dekl)
      if (!t.Kolumna(d.nazwa))
        r.Blad(t.Miejsce(-1) + TekstLub(1492, ", wiersz %1", {"1"}),
               TekstLub(1627, "brak kolumny %1, którą %2 opisuje (%3)", {cudzy(d.nazwa), opis_, gdzie}));
    // The rows.
    std::string blad;
    try {
      while (c.Nastepny(pola)) {
        if (pola.size() != t.kolumny.size()) {
          r.Blad(t.MiejscePliku() + TekstLub(1492, ", wiersz %1", {std::to_string(c.Wiersz())}),
                 TekstLub(1628, "wiersz ma %1 pól, a nagłówek %2 kolumn (plik ucięty albo przecinek w polu bez cudzysłowów?)",
                          {std::to_string(pola.size()), std::to_string(t.kolumny.size())}),
                 t.plik.string() + "|pola");
          continue;
        }
        t.wiersze.push_back(c.Wiersz());
        for (std::size_t i = 0; i < pola.size(); ++i) {
          TKolumnaDanych& k = t.kolumny[i];
          if (k.Liczbowa()) {
            double v = 0;
            if (!LiczbaCsv(pola[i], v, blad))
              r.Blad(t.Miejsce(t.rekordy, &k), blad, t.plik.string() + "|" + k.nazwa + "|liczba");
            k.liczby.push_back(v);
          } else {
            if (!jestUtf8(pola[i]))
              r.Blad(t.Miejsce(t.rekordy, &k), TekstLub(1629, "tekst nie jest zapisany w UTF-8"),
                     t.plik.string() + "|" + k.nazwa + "|utf8");
            k.teksty.emplace_back(pola[i]);
          }
        }
        ++t.rekordy;
      }
    } catch (const Blad& b) {
      r.Blad("", b.what());
      return false;
    }
    for (std::size_t i = 0; i < t.kolumny.size(); ++i) przelicz(t, t.kolumny[i], mnozniki[i], r);
    return true;
  }

  // A column of the CSV: its layout from the description (or, for a column
  // the description does not know, from its declaration) and the factor of
  // its declared unit.
  TKolumnaDanych kolumna(const TTabelaDanych& t, const TDeklaracja& d, const std::string& gdzie,
                         std::vector<double>& mnozniki, TRaport& r) {
    const TOpisKolumny* o = t.opis ? t.opis->Kolumna(d.nazwa) : nullptr;
    const std::string tu = gdzie + TekstLub(1494, ", kolumna %1", {d.nazwa});
    TKolumnaDanych k;
    double mnoznik = 1;
    if (o) {
      k = {std::string(o->nazwa), o->rodzaj, o->szerokosc, o->dziesietne, std::string(o->jednostka), o};
      if ((d.typ == "C") != (o->rodzaj == TRodzaj::Tekst))
        bladOpisu(r, tu,
                  o->rodzaj == TRodzaj::Tekst ? TekstLub(1630, "typ „%1”, a kolumna jest tekstem (typ „C”)", {d.typ})
                                              : TekstLub(1631, "typ „%1”, a kolumna jest liczbą (typ „N”)", {d.typ}));
      if (!o->jednostka.empty()) {
        if (!d.jestJednostka || d.jednostka.empty())
          bladOpisu(r, tu, TekstLub(1632, "brak jednostki (pole „unit”)") + "; " +
                               TekstLub(1633, "program liczy tę kolumnę w %1", {o->jednostka}));
        else if (const auto m = MnoznikJednostki(d.jednostka, o->jednostka, o->substancja))
          mnoznik = *m;
        else
          bladOpisu(r, tu,
                    TekstLub(1634, "jednostki %1 nie można przeliczyć na %2, w której program liczy tę kolumnę",
                             {cudzy(d.jednostka), o->jednostka}));
      } else if (d.jestJednostka && !d.jednostka.empty() && d.jednostka != "-" && d.jednostka != "1") {
        bladOpisu(r, tu, TekstLub(1635, "jednostka %1, a kolumna nie ma jednostki (pole „unit” puste)", {cudzy(d.jednostka)}));
      }
    } else {
      const bool tekstowa = d.typ == "C";
      k = {d.nazwa,
           tekstowa           ? TRodzaj::Tekst
           : d.dziesietne > 0 ? TRodzaj::Rzeczywista
                              : TRodzaj::Calkowita,
           d.szerokosc > 0 ? d.szerokosc : (tekstowa ? 30 : 19),
           d.dziesietne,
           d.jednostka,
           nullptr};
    }
    mnozniki.push_back(mnoznik);
    return k;
  }

  // Values in a declared unit into the program's; a whole-number column
  // rounds them (halves to even), which the report counts.
  void przelicz(const TTabelaDanych& t, TKolumnaDanych& k, double mnoznik, TRaport& r) {
    if (!k.Liczbowa() || mnoznik == 1) return;
    long long zaokraglone = 0;
    double zmiana = 0;
    for (double& v : k.liczby) {
      if (v == -1001001.0 && k.opis && k.opis->ma(TOpisKolumny::BrakDanych)) continue;
      v *= mnoznik;
      if (k.rodzaj == TRodzaj::Calkowita) {
        const double r = roundHalfEven(v);
        if (r != v) ++zaokraglone, zmiana += r - v;
        v = r;
      }
    }
    if (zaokraglone)
      r.Uwaga(t.MiejscePliku() + TekstLub(1494, ", kolumna %1", {k.nazwa}),
              TekstLub(1636, "%1 wartości po przeliczeniu na %2 zaokrąglono do całości, bo tabela programu zapisuje całe %2",
                       {std::to_string(zaokraglone), k.jednostka}) +
                  "; " + TekstLub(1637, "suma kolumny zmieniła się o %1 %2", {LiczbaNaTekst(zmiana, 3), k.jednostka}));
  }

  // ------------------------------------------------------------ sections

  void tabele(const Json& a) {
    std::vector<std::pair<TTabelaDanych, std::string>> doCzytania;  // table, its CSV
    std::vector<std::vector<TDeklaracja>> dekl;
    std::set<std::string> nazwy;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::string gdzie = "tables[" + std::to_string(i) + "]";
      const auto nazwa = sciezka(a[i], "table", gdzie, true);
      const auto csv = sciezka(a[i], "csv", gdzie, false);
      if (!nazwa || !csv) continue;
      if (!nazwy.insert(WielkieLitery(*nazwa)).second) {
        bladOpisu(gdzie, TekstLub(1638, "tabela %1 występuje dwa razy", {*nazwa}));
        continue;
      }
      TTabelaDanych t;
      t.opis = OpisTabeli(*nazwa, &t.rok);
      t.nazwa = t.opis ? (TabelaRoczna(*t.opis) ? PlikTabeli(*t.opis, t.rok) : std::string(t.opis->dbf)) : *nazwa;
      doCzytania.emplace_back(std::move(t), *csv);
      dekl.push_back(deklaracje(a[i], gdzie + " (" + *nazwa + ")"));
    }
    // Each table on a core, with a report of its own taken in table order.
    std::vector<char> dobre(doCzytania.size(), 0);
    std::vector<TRaport> raporty(doCzytania.size());
    Rownolegle(doCzytania.size(), [&](std::size_t i) {
      dobre[i] = czytajCsv(doCzytania[i].first, doCzytania[i].second, dekl[i], "tables[" + std::to_string(i) + "]",
                           raporty[i]);
    });
    for (std::size_t i = 0; i < doCzytania.size(); ++i) {
      raport_.Dolacz(raporty[i]);
      if (dobre[i]) z_.tabele.push_back(std::move(doCzytania[i].first));
    }
  }

  void mapy(const Json& a) {
    struct TDoCzytania {
      TMapaDanych m;
      std::string id;
      TTabelaDanych* tabela = nullptr;
      int typ = 0;
    };
    std::vector<TDoCzytania> v;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::string gdzie = "maps[" + std::to_string(i) + "]";
      const auto nazwa = sciezka(a[i], "map", gdzie, true);
      const auto geometria = sciezka(a[i], "geometry", gdzie, false);
      if (!nazwa || !geometria) continue;
      TDoCzytania d;
      d.m.opis = OpisMapy(*nazwa);
      d.m.nazwa = d.m.opis ? std::string(d.m.opis->mdl) : *nazwa;
      d.m.plik = katalog_ / *geometria;
      d.m.warstwa = tekst(a[i], "layer", gdzie, false).value_or("");
      d.id = tekst(a[i], "id", gdzie, false).value_or("ID");
      if (DoKomunikatuUtf8(d.m.warstwa + d.id) != d.m.warstwa + d.id) {
        bladOpisu(gdzie, TekstLub(1639, "nazwa warstwy albo pola identyfikatora ma znaki sterujące"));
        continue;
      }
      d.typ = d.m.opis ? d.m.opis->typ : 0;
      if (a[i].contains("type") && a[i]["type"].is_number_integer()) {
        const int t = a[i]["type"].get<int>();
        if (t != 1 && t != 3 && t != 5)
          bladOpisu(gdzie, TekstLub(1640, "typ mapy musi być 1 (punkty), 3 (linie) albo 5 (wieloboki)"));
        else if (d.typ && t != d.typ)
          bladOpisu(gdzie, TekstLub(1641, "mapa %1 musi mieć typ %2", {d.m.nazwa, std::to_string(d.typ)}));
        else
          d.typ = t;
      }
      if (const auto t = tekst(a[i], "table", gdzie, false)) d.tabela = z_.Tabela(*t);
      if (!d.tabela) d.tabela = z_.Tabela(d.m.nazwa + ".DBF");
      if (!d.tabela) {
        bladOpisu(gdzie, TekstLub(1642, "mapa %1 nie ma tabeli (pole „table” albo tabela %1.DBF w „tables”): tabela "
                                        "numeruje obiekty mapy", {d.m.nazwa}));
        continue;
      }
      // A map's table numbers its objects: the geometry follows it.
      porzadek(*d.tabela, d.tabela->rekordy);
      v.push_back(std::move(d));
    }
    std::vector<std::optional<std::string>> bledy(v.size());
    Rownolegle(v.size(), [&](std::size_t i) {
      try {
        v[i].m.mapa = CzytajMapeZWarstwy(v[i].m.plik, v[i].m.warstwa, v[i].id, v[i].tabela->rekordy, v[i].typ);
      } catch (const Blad& b) {
        bledy[i] = b.what();
      }
    });
    for (std::size_t i = 0; i < v.size(); ++i)
      if (bledy[i])
        raport_.Blad("", *bledy[i]);
      else
        z_.mapy.push_back(std::move(v[i].m));
  }

  void porzadek(TTabelaDanych& t, int obiektow) {
    if (!t.kluczSprawdzony) UporzadkujWedlugKlucza(t, obiektow, raport_);
  }

  // Tables numbered by the objects of another map: in the order of that map.
  void porzadekTabeli(TTabelaDanych& t) {
    const TOpisKolumny* k = t.opis ? t.opis->Klucz() : nullptr;
    if (!k || t.kluczSprawdzony) return;
    const int n = z_.Obiektow(k->mapa);
    if (n >= 0) porzadek(t, n);
  }

  void scenariusze(const Json& a) {
    std::set<std::string> nazwy;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::string gdzie = "scenarios[" + std::to_string(i) + "]";
      const Json& e = a[i];
      const auto nazwa = tekst(e, "name", gdzie);
      if (!nazwa) continue;
      const std::string tu = gdzie + " (" + *nazwa + ")";
      if (const std::string b = SprawdzNazweScenariusza(*nazwa); !b.empty()) {
        bladOpisu(tu, b);
        continue;
      }
      if (!nazwy.insert(WielkieLitery(*nazwa)).second) {
        bladOpisu(tu, TekstLub(1643, "scenariusz występuje dwa razy"));
        continue;
      }
      TScenariuszDanych s;
      s.plikNaglowka = katalog_ / PlikOpisuZestawu;
      s.naglowek.NazwaScenariusza = *nazwa;
      if (!e.contains("kind") || !e["kind"].is_number_integer() || e["kind"].get<int>() < 0 ||
          e["kind"].get<int>() > 3) {
        bladOpisu(tu, TekstLub(1644, "pole „kind” musi być rodzajem scenariusza 0..3 (0, 1 siatkowy, 2, 3 gminny)"));
        continue;
      }
      s.naglowek.RodzajSce = uint8_t(e["kind"].get<int>());
      s.naglowek.AutorSce = tekst(e, "author", tu).value_or("");
      s.naglowek.DataSce = tekst(e, "date", tu).value_or("");
      std::string opis = tekst(e, "description", tu, false).value_or("");
      for (std::size_t p = 0; (p = opis.find('\n', p)) != std::string::npos; p += 2)
        if (p == 0 || opis[p - 1] != '\r') opis.insert(p, "\r");
      s.naglowek.OpisSce = opis;
      if (const std::string b = SprawdzAutoraIOpis(s.naglowek.AutorSce, s.naglowek.OpisSce); !b.empty())
        bladOpisu(tu, b);
      const std::string& d = s.naglowek.DataSce;
      if (d.size() != 8 || d[2] != '-' || d[5] != '-' || !std::isdigit((unsigned char)d[0]) ||
          !std::isdigit((unsigned char)d[1]) || !std::isdigit((unsigned char)d[3]) ||
          !std::isdigit((unsigned char)d[4]) || !std::isdigit((unsigned char)d[6]) ||
          !std::isdigit((unsigned char)d[7]))
        bladOpisu(tu, TekstLub(1645, "data musi mieć postać RR-MM-DD (na przykład 03-06-30)"));
      bool dobre = czesc(s.polskie, e, "polish", s.Gminny() ? CzescGminna() : CzescSiatkowa(), *nazwa, tu);
      dobre = czesc(s.europejskie, e, "european", CzescEuropejska(), *nazwa, tu) && dobre;
      if (e.contains("legend") && !e["legend"].is_null())
        if (const auto leg = sciezka(e, "legend", tu, false))
          if (const auto b = tekstowy(katalog_ / *leg)) s.legenda = *b;
      if (!dobre) continue;
      UporzadkujScenariusz(s, z_, raport_);
      z_.scenariusze.push_back(std::move(s));
    }
  }

  bool czesc(TTabelaDanych& t, const Json& e, const char* klucz, const TOpisTabeli& opis, const std::string& nazwa,
             const std::string& gdzie) {
    const std::string tu = gdzie + "." + klucz;
    if (!e.contains(klucz) || !e[klucz].is_object()) {
      bladOpisu(tu, TekstLub(1646, "brak opisu części tabeli emisji {\"csv\": …, \"columns\": […]}"));
      return false;
    }
    const auto csv = sciezka(e[klucz], "csv", tu, false);
    if (!csv) return false;
    t.opis = &opis;
    t.nazwa = std::string(opis.dbf);
    t.nazwa.replace(t.nazwa.find("{nazwa}"), 7, nazwa);
    return czytajCsv(t, *csv, deklaracje(e[klucz], tu), tu, raport_);
  }

  // A text file of the kit (UTF-8) in the program's code page.
  std::optional<std::string> tekstowy(const fs::path& p) {
    try {
      const std::string t = CzytajPlik(p, TekstLub(1647, "pliku"));
      const std::string bajty = utf8ToCp1250(t);
      if (!jestUtf8(t) || cp1250ToUtf8(bajty) != t) {
        raport_.Blad(TekstLub(1490, "plik „%1”", {p.string()}),
                     TekstLub(1648, "tekst nie jest zapisany w UTF-8 albo ma znaki, których strona kodowa Windows-1250 "
                                    "programu nie zapisze"));
        return std::nullopt;
      }
      return bajty;
    } catch (const Blad& b) {
      raport_.Blad("", b.what());
      return std::nullopt;
    }
  }

  void pliki(const Json& a) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::string gdzie = "files[" + std::to_string(i) + "]";
      const auto nazwa = sciezka(a[i], "file", gdzie, true);
      if (!nazwa) continue;
      const bool tekst =
          a[i].is_object() && a[i].contains("text") && a[i]["text"].is_boolean() && a[i]["text"].get<bool>();
      TPlikDanych f{*nazwa, {}, tekst, katalog_ / *nazwa};
      if (tekst) {
        const auto b = tekstowy(f.plik);
        if (!b) continue;
        f.bajty = *b;
      } else {
        try {
          f.bajty = CzytajPlik(f.plik, "pliku");
        } catch (const Blad& b) {
          raport_.Blad("", b.what());
          continue;
        }
      }
      z_.pliki.push_back(std::move(f));
    }
  }

  fs::path katalog_;
  TRaport& raport_;
  TZbior z_;
  std::string opis_;  // dataset.json, for messages
};

}  // namespace

TZbior CzytajZestaw(const fs::path& katalog, TRaport& raport) { return TCzytanie(katalog, raport).czytaj(); }

}  // namespace tervo::zestaw
