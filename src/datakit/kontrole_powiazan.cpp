// The links between the tables of a set: the grids, the divisions and the
// municipality table agree with each other.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "datakit/kolumny_zbioru.h"
#include "datakit/kontrole.h"
#include "model/reference_data.h"
#include "platform/csv.h"
#include "platform/tekst_komunikatu.h"
#include "platform/teksty.h"

namespace tervo::zestaw {

namespace {

const std::string Emep50 = std::string(MapaEmep50) + ".DBF", Emep01 = std::string(MapaEmep01) + ".DBF",
                  Europa = std::string(MapaEuropy) + ".DBF", Gminy = std::string(MapaGmin) + ".DBF",
                  Powiaty = std::string(MapaPowiatow) + ".DBF";

std::string l(double v) { return LiczbaKrotka(v); }

// Record r of `a` must hold in `kolumna` what record `cel` of `b` holds in
// its column of the same name (or `nazwaB`). `co` names `b`'s record: a
// numbered text, looked up only for a message.
void zgodne(const TKolumna& a, int r, const TKolumna& b, int cel, int nrCo, const char* co, TRaport& raport) {
  if (!a || !b || cel < 1 || cel > b.rekordy() || a[r] == b[cel - 1]) return;
  raport.Blad(a.miejsce(r),
              TekstLub(1560, "%1 = %2, a %3 (%4, rekord %5) ma %6 = %7",
                       {a.k->nazwa, l(a[r]), TekstLub(nrCo, co), b.t->nazwa, std::to_string(cel), b.k->nazwa,
                        l(b[cel - 1])}),
              a.t->plik.string() + "|" + a.k->nazwa + "|zgodnosc");
}

void siatki(const TZbior& z, TRaport& r) {
  const int n50 = z.Obiektow(MapaEmep50);
  if (n50 >= 0 && n50 != LiczbaReceptorowMacierzy)
    r.Blad(TekstLub(1561, "mapa %1", {MapaEmep50}),
           TekstLub(1562, "mapa ma %1 komórek, a program liczy na siatce %2 komórek 50 km (współczynniki transferu mają "
                          "270 receptorów)", {std::to_string(n50), std::to_string(LiczbaReceptorowMacierzy)}));
  if (const TKolumna e = KolumnaLiczb(z, Emep50, "ID_EMIS"); e && e.rekordy() >= 5 && e[4] != 0)
    r.Blad(e.miejsce(4),
           TekstLub(1563, "komórka 5 przyjmuje emisję reszty Polski, więc musi być polską komórką bez nazwanego "
                          "emitora (ID_EMIS = 0), a ma ID_EMIS = %1", {l(e[4])}));
  const int n01 = z.Obiektow(MapaEmep01);
  if (n01 > MaksRekordowEmep01)
    r.Blad(TekstLub(1561, "mapa %1", {MapaEmep01}),
           TekstLub(1564, "mapa ma %1 komórek, a program mieści najwyżej %2",
                    {std::to_string(n01), std::to_string(MaksRekordowEmep01)}));
  const TKolumna id50 = KolumnaLiczb(z, Emep01, "ID_50");
  if (!id50 || n50 <= 0) return;
  std::vector<int> wKomorce(std::size_t(n50) + 1, 0);
  const TKolumna x = KolumnaLiczb(z, Emep01, "EMEP_X"), y = KolumnaLiczb(z, Emep01, "EMEP_Y");
  const TKolumna x50 = KolumnaLiczb(z, Emep50, "EMEP_X"), y50 = KolumnaLiczb(z, Emep50, "EMEP_Y");
  for (int i = 0; i < id50.rekordy(); ++i) {
    const int c = id50.obiekt(i, n50);
    if (!c) continue;
    if (++wKomorce[std::size_t(c)] == 2501)
      r.Blad(id50.miejsce(i), TekstLub(1565, "komórka 50 km %1 ma więcej niż 2500 komórek 1 km", {std::to_string(c)}));
    zgodne(x, i, x50, c, 1566, "jej komórka 50 km", r);
    zgodne(y, i, y50, c, 1566, "jej komórka 50 km", r);
  }
}

void europa(const TZbior& z, TRaport& r) {
  const TKolumna e = KolumnaLiczb(z, Europa, "EMITOR_EU");
  if (!e) return;
  if (e.rekordy() < 40)
    r.Blad(e.t->MiejscePliku(),
           TekstLub(1567, "mapa EUROPE ma mniej niż 40 obiektów, a obiekt 40 to Polska, europejski emitor 4"));
  else if (e[39] != 4)
    r.Blad(e.miejsce(39),
           TekstLub(1568, "obiekt 40 mapy EUROPE to Polska, europejski emitor 4 (program wpisuje mu sumę emisji "
                          "polskich), a ma EMITOR_EU = %1", {l(e[39])}));
  std::vector<int> obiekt(11, 0);
  for (int i = 0; i < e.rekordy(); ++i) {
    const double v = e[i];
    if (v < 1 || v > 10 || v != std::floor(v)) continue;
    int& o = obiekt[std::size_t(v)];
    if (o)
      r.Blad(e.miejsce(i), TekstLub(1569, "emitor europejski %1 ma już obiekt %2", {l(v), std::to_string(o)}));
    else
      o = i + 1;
  }
  for (int em = 1; em <= 10; ++em)
    if (!obiekt[std::size_t(em)])
      r.Blad(e.t->MiejscePliku(), TekstLub(1570, "żaden obiekt nie jest emitorem europejskim %1", {std::to_string(em)}));
}

void tabelaEmitorow(const TZbior& z, TRaport& r) {
  const TTabelaDanych* t = z.Tabela("DATA/TAB_EMIS.DBF");
  if (!t) return;
  const int n50 = z.Obiektow(MapaEmep50), gmin = z.Obiektow(MapaGmin);
  const int potrzeba = std::max(n50 + 1, gmin + 1);
  if (t->rekordy < potrzeba)
    r.Blad(t->MiejscePliku(), TekstLub(1571, "tabela ma %1 rekordów, a potrzebuje %2: rekord i + 1 to gmina i (%3 gmin i "
                                             "reszta Polski) i komórka 50 km i (%4 komórek)",
                                       {std::to_string(t->rekordy), std::to_string(potrzeba), std::to_string(gmin),
                                        std::to_string(n50)}));
  const TKolumna id = KolumnaLiczb(t, "ID_GMINY");
  std::vector<std::pair<TKolumna, TKolumna>> gminne, komorkowe;
  for (const char* p : {"ID_POWIATY", "ID_WOJEW", "ID_EMEP50"})
    gminne.emplace_back(KolumnaLiczb(t, p), KolumnaLiczb(z, Gminy, p));
  for (const char* p : {"ID_EMIS", "EMEP_X", "EMEP_Y"})
    komorkowe.emplace_back(KolumnaLiczb(t, p), KolumnaLiczb(z, Emep50, p));
  for (int g = 0; g <= gmin && g < t->rekordy && id; ++g) {
    if (id[g] != g) {
      r.Blad(id.miejsce(g),
             TekstLub(1547, "rekord %1 to gmina %2, a ma ID_GMINY = %3", {std::to_string(g + 1), std::to_string(g), l(id[g])}),
             t->plik.string() + "|ID_GMINY|kolejnosc");
      continue;
    }
    for (const auto& [a, b] : gminne) zgodne(a, g, b, g, 1572, "gmina na mapie gmin", r);
  }
  for (int c = 1; c <= n50 && c < t->rekordy; ++c)
    for (const auto& [a, b] : komorkowe) zgodne(a, c, b, c, 1573, "komórka 50 km", r);
}

void podzialy(const TZbior& z, TRaport& r) {
  // The districts of the municipalities lie in their voivodeships.
  const TKolumna pow = KolumnaLiczb(z, Gminy, "ID_POWIATY"), woj = KolumnaLiczb(z, Gminy, "ID_WOJEW");
  const TKolumna wojPow = KolumnaLiczb(z, Powiaty, "ID_WOJEW");
  const int powiatow = z.Obiektow(MapaPowiatow);
  if (pow && woj)
    for (int g = 0; g < pow.rekordy(); ++g) zgodne(woj, g, wojPow, pow.obiekt(g, powiatow), 1574, "jej powiat", r);
  // The cells of the municipalities lie in their districts and voivodeships.
  const TKolumna cg = KolumnaLiczb(z, "DATA/adm2cl.DBF", "ID_GMINY");
  const TKolumna cp = KolumnaLiczb(z, "DATA/adm2cl.DBF", "ID_POWIATY"),
                 cw = KolumnaLiczb(z, "DATA/adm2cl.DBF", "ID_WOJEW");
  const int gmin = z.Obiektow(MapaGmin);
  for (int c = 0; c < cg.rekordy(); ++c) {
    const int g = cg.obiekt(c, gmin);
    zgodne(cp, c, pow, g, 1575, "jej gmina", r);
    zgodne(cw, c, woj, g, 1575, "jej gmina", r);
  }
  // Official codes: seven digits, each once, those of a district sharing its first four.
  if (const TTabelaDanych* t = z.Tabela(Gminy))
    if (const TKolumnaDanych* k = t->Kolumna("TERYT"); k && !k->Liczbowa()) {
      std::map<std::string, int> kody;
      std::map<int, std::string> powiatKodu;
      for (int g = 0; g < t->rekordy; ++g) {
        const std::string& kod = k->teksty[std::size_t(g)];
        if (kod.size() != 7 || kod.find_first_not_of("0123456789") != std::string::npos || kod == KodResztyPolski) {
          r.Blad(t->Miejsce(g, k),
                 TekstLub(1576, "kod TERYT „%1” nie ma postaci siedmiu cyfr (województwo 2, powiat 2, gmina 2, rodzaj 1)",
                          {DoKomunikatuUtf8(kod)}),
                 t->plik.string() + "|TERYT|postac");
          continue;
        }
        if (const auto [it, nowy] = kody.emplace(kod, g + 1); !nowy)
          r.Blad(t->Miejsce(g, k), TekstLub(1577, "kod TERYT %1 ma już gmina %2", {kod, std::to_string(it->second)}),
                 t->plik.string() + "|TERYT|dwa");
        const int p = pow ? pow.obiekt(g, powiatow) : 0;
        if (!p) continue;
        const auto [it, nowy] = powiatKodu.emplace(p, kod.substr(0, 4));
        if (!nowy && it->second != kod.substr(0, 4))
          r.Uwaga(t->Miejsce(g, k),
                  TekstLub(1578, "kod TERYT %1 zaczyna się inaczej niż kody innych gmin powiatu %2 (%3…)",
                           {kod, std::to_string(p), it->second}),
                  t->plik.string() + "|TERYT|powiat");
      }
    }
}

// Pairs of a link table (or other values) that must be unique.
void niepowtarzalne(const TZbior& z, std::string_view tabela, std::string_view a, std::string_view b, TRaport& r) {
  const TKolumna x = KolumnaLiczb(z, tabela, a), y = b.empty() ? TKolumna{} : KolumnaLiczb(z, tabela, b);
  if (!x || (!b.empty() && !y)) return;
  std::map<std::pair<double, double>, int> byly;
  for (int i = 0; i < x.rekordy(); ++i) {
    const auto [it, nowy] = byly.emplace(std::pair{x[i], y ? y[i] : 0.0}, i + 1);
    if (!nowy)
      r.Blad(x.t->Miejsce(i),
             TekstLub(1579, "%1 jak w rekordzie %2 (każda wartość raz)",
                      {y ? TekstLub(1580, "%1 i %2", {a, b}) : std::string(a), std::to_string(it->second)}),
             x.t->plik.string() + "|dwa|" + std::string(a));
  }
}

void powiazania(const TZbior& z, TRaport& r) {
  for (const auto& [tabela, mapa] : {std::pair{"DATA/PL/GMINY2GRID.DBF", MapaGmin},
                                     {"DATA/PL/POWIATY2GRID.DBF", MapaPowiatow},
                                     {"DATA/PL/WOJEW2GRID.DBF", MapaWojewodztw}}) {
    niepowtarzalne(z, tabela, "ID", "ID_EMEP50", r);
    const TKolumna id = KolumnaLiczb(z, tabela, "ID");
    const int n = z.Obiektow(mapa);
    if (!id || n <= 0) continue;
    std::vector<char> ma(std::size_t(n) + 1, 0);
    for (int i = 0; i < id.rekordy(); ++i) ma[std::size_t(id.obiekt(i, n))] = 1;
    const long long bez = std::count(ma.begin() + 1, ma.end(), 0);
    if (bez)
      r.Uwaga(id.t->MiejscePliku(), TekstLub(1581, "%1 jednostek mapy %2 nie ma żadnej komórki 50 km: na siatce 50 km nie "
                                                   "dostaną wartości", {std::to_string(bez), mapa}));
  }
  niepowtarzalne(z, "DATA/VSD_148.DBF", "ID", "THICK", r);
  niepowtarzalne(z, "DATA/MonDep/mon2000.DBF", "ID", "", r);
  niepowtarzalne(z, "DATA/Dep_hist.DBF", "year", "", r);
  if (const TKolumna rok = KolumnaLiczb(z, "DATA/Dep_hist.DBF", "year")) {
    std::set<double> lata;
    for (int i = 0; i < rok.rekordy(); ++i) lata.insert(rok[i]);
    std::vector<int> potrzebne = {1989};
    for (int y : z.opis.wspolczynniki.lata) potrzebne.push_back(y);
    for (int y : potrzebne)
      if (!lata.count(y))
        r.Blad(rok.t->MiejscePliku(),
               y == 1989 ? TekstLub(1582, "brak roku %1, do którego model VSD odnosi depozycję kationów (BCDEP_89)",
                                    {std::to_string(y)})
                         : TekstLub(1583, "brak roku %1, roku współczynników, od którego model VSD liczy depozycję",
                                    {std::to_string(y)}));
  }
}

}  // namespace

void SprawdzPowiazania(const TZbior& z, TRaport& r) {
  siatki(z, r);
  europa(z, r);
  tabelaEmitorow(z, r);
  podzialy(z, r);
  powiazania(z, r);
}

}  // namespace tervo::zestaw
