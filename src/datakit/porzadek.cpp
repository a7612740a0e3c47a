#include "datakit/porzadek.h"

#include <cmath>
#include <unordered_map>

#include "platform/tekst_komunikatu.h"
#include "platform/teksty.h"

namespace tervo::zestaw {

namespace {

bool calkowita(double v) { return std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15; }

std::string liczba(double v) { return calkowita(v) ? std::to_string(static_cast<long long>(v)) : std::to_string(v); }

std::string cudzy(std::string_view t) { return TekstLub(1330, "„%1”", {DoKomunikatuUtf8(t)}); }

// Rows whose `kolumna` holds 1..10 once each and 0 once: regions 1..10, then the rest.
void wedlugEmitora(TTabelaDanych& t, std::string_view kolumna) {
  const TKolumnaDanych* k = t.Kolumna(kolumna);
  if (!k || !k->Liczbowa() || t.rekordy != 11) return;
  std::vector<int> kolejnosc(11, -1);
  for (int r = 0; r < 11; ++r) {
    const double v = k->liczby[std::size_t(r)];
    if (!calkowita(v) || v < 0 || v > 10) return;
    int& cel = kolejnosc[v == 0 ? 10 : std::size_t(v) - 1];
    if (cel >= 0) return;
    cel = r;
  }
  t.Uporzadkuj(kolejnosc);
}

void gminyWedlugKodow(TScenariuszDanych& s, const TZbior& z, TRaport& raport) {
  TTabelaDanych& t = s.polskie;
  const int gmin = z.Obiektow(MapaGmin);
  if (gmin < 0) return;  // no municipality map: the checks say so
  TKolumnaDanych* kid = t.Kolumna("ID_GMINY");
  const TKolumnaDanych* kkod = t.Kolumna("TERYT");
  const TTabelaDanych* mapa = z.Tabela(std::string(MapaGmin) + ".DBF");
  const TKolumnaDanych* kodyMapy = mapa ? mapa->Kolumna("TERYT") : nullptr;
  std::unordered_map<std::string, int> wedlugKodu;
  if (kodyMapy && !kodyMapy->Liczbowa())
    for (int r = 0; r < mapa->rekordy; ++r) wedlugKodu.emplace(kodyMapy->teksty[std::size_t(r)], r + 1);
  const std::string klucz = t.plik.string() + "|";
  std::vector<int> gdzie(std::size_t(gmin) + 1, -1);
  bool dobrze = true;
  for (int r = 0; r < t.rekordy; ++r) {
    std::optional<int> id;
    if (kkod && !kkod->Liczbowa() && !kkod->teksty[std::size_t(r)].empty()) {
      const std::string& kod = kkod->teksty[std::size_t(r)];
      if (kod == KodResztyPolski) {
        id = 0;
      } else if (!kodyMapy) {
        raport.Blad(t.Miejsce(r, kkod),
                    TekstLub(1590, "wiersze odwołują się do gmin kodem TERYT, a tabela mapy gmin %1 nie ma kolumny "
                                   "TERYT", {std::string(MapaGmin) + ".DBF"}),
                    klucz + "bez kodow");
        dobrze = false;
        continue;
      } else if (const auto it = wedlugKodu.find(kod); it != wedlugKodu.end()) {
        id = it->second;
      } else {
        raport.Blad(t.Miejsce(r, kkod),
                    TekstLub(1591, "gminy o kodzie TERYT %1 nie ma na mapie gmin (%2)", {cudzy(kod), MapaGmin}),
                    klucz + "kod");
        dobrze = false;
        continue;
      }
    }
    if (kid && kid->Liczbowa()) {
      const double v = kid->liczby[std::size_t(r)];
      if (id && v != *id) {
        raport.Blad(t.Miejsce(r, kid),
                    TekstLub(1592, "ID_GMINY %1, a kod TERYT wiersza to gmina %2", {liczba(v), std::to_string(*id)}),
                    klucz + "niezgodny");
        dobrze = false;
        continue;
      }
      if (!id) {
        if (!calkowita(v) || v < 0 || v > gmin) {
          raport.Blad(
              t.Miejsce(r, kid),
              TekstLub(1593, "gminy %1 nie ma na mapie gmin (%2 gmin, 0 to reszta Polski)", {liczba(v), std::to_string(gmin)}),
              klucz + "id");
          dobrze = false;
          continue;
        }
        id = int(v);
      }
    }
    if (!id) {
      raport.Blad(t.Miejsce(r), TekstLub(1594, "wiersz nie wskazuje gminy: podaj ID_GMINY albo kod TERYT"),
                  klucz + "bez gminy");
      dobrze = false;
      continue;
    }
    int& cel = gdzie[std::size_t(*id)];
    if (cel >= 0) {
      raport.Blad(t.Miejsce(r),
                  TekstLub(1595, "gmina %1 ma już wiersz %2",
                           {std::to_string(*id), std::to_string(t.wiersze.empty() ? cel + 2 : t.wiersze[std::size_t(cel)])}),
                  klucz + "dwa razy");
      dobrze = false;
      continue;
    }
    cel = r;
  }
  t.kluczSprawdzony = true;
  if (!dobrze) return;

  // Municipalities of the map without a row: no emission.
  std::vector<std::string> brak;
  long long brakuje = 0;
  for (int g = 0; g <= gmin; ++g)
    if (gdzie[std::size_t(g)] < 0) {
      if (brak.size() < 10)
        brak.push_back(g == 0     ? TekstLub(1596, "reszta Polski")
                       : kodyMapy ? kodyMapy->teksty[std::size_t(g - 1)]
                                  : "ID " + std::to_string(g));
      ++brakuje;
    }
  if (brakuje) {
    std::string lista;
    for (const auto& b : brak) lista += (lista.empty() ? "" : ", ") + b;
    raport.Uwaga(t.MiejscePliku(), TekstLub(1597, "%1 gmin mapy nie ma w tabeli emisji (%2): przyjęto dla nich emisję 0",
                                            {std::to_string(brakuje), lista + (brakuje > 10 ? ", …" : "")}));
  }
  if (!kid) {
    TKolumnaDanych k{"ID_GMINY", TRodzaj::Calkowita, 11, 0, "", CzescGminna().Kolumna("ID_GMINY")};
    k.liczby.assign(std::size_t(t.rekordy), 0);
    t.kolumny.insert(t.kolumny.begin(), std::move(k));  // (the column pointers are not used after this)
  }
  if (!t.Kolumna("OBLICZ")) {
    // Without the marks every municipality of the kit is counted.
    TKolumnaDanych k{"OBLICZ", TRodzaj::Tekst, 1, 0, "", CzescGminna().Kolumna("OBLICZ")};
    k.teksty.assign(std::size_t(t.rekordy), "T");
    t.kolumny.push_back(std::move(k));
  }
  // Rows in municipality order; the missing ones with zeros (and their codes).
  std::vector<int> wiersze(gdzie.size(), 0);
  for (TKolumnaDanych& k : t.kolumny) {
    const bool id = k.nazwa == "ID_GMINY", kod = k.nazwa == "TERYT";
    if (k.Liczbowa()) {
      std::vector<double> v(gdzie.size(), 0);
      for (std::size_t g = 0; g < gdzie.size(); ++g)
        v[g] = id ? double(g) : gdzie[g] >= 0 ? k.liczby[std::size_t(gdzie[g])] : 0;
      k.liczby = std::move(v);
    } else {
      std::vector<std::string> v(gdzie.size());
      for (std::size_t g = 0; g < gdzie.size(); ++g)
        v[g] = gdzie[g] >= 0              ? k.teksty[std::size_t(gdzie[g])]
               : kod && g > 0 && kodyMapy ? kodyMapy->teksty[g - 1]
               : kod                      ? std::string(KodResztyPolski)
               : k.opis && k.opis->ma(TOpisKolumny::Logiczna) ? std::string("F")
                                          : std::string();
      k.teksty = std::move(v);
    }
  }
  for (std::size_t g = 0; g < gdzie.size(); ++g)
    wiersze[g] = gdzie[g] >= 0 && !t.wiersze.empty() ? t.wiersze[std::size_t(gdzie[g])] : 0;
  t.wiersze = std::move(wiersze);
  t.rekordy = int(gdzie.size());
}

}  // namespace

bool UporzadkujWedlugKlucza(TTabelaDanych& t, int obiektow, TRaport& raport) {
  t.kluczSprawdzony = true;
  const TOpisKolumny* o = t.opis ? t.opis->Klucz() : nullptr;
  const TKolumnaDanych* k = o ? t.Kolumna(o->nazwa) : nullptr;
  if (!k || !k->Liczbowa()) return false;  // a missing column is the checks' to report
  const std::string klucz = t.plik.string() + "|" + k->nazwa + "|klucz";
  std::vector<int> gdzie(std::size_t(std::max(obiektow, 0)), -1);
  bool dobrze = true;
  for (int r = 0; r < t.rekordy; ++r) {
    const double v = k->liczby[std::size_t(r)];
    if (!calkowita(v) || v < 1 || v > obiektow) {
      raport.Blad(t.Miejsce(r, k),
                  TekstLub(1598, "obiektu %1 nie ma: mapa %2 ma %3 obiektów (1 … %3)",
                           {liczba(v), o->mapa, std::to_string(obiektow)}),
                  klucz + "zakres");
      dobrze = false;
      continue;
    }
    int& cel = gdzie[std::size_t(v) - 1];
    if (cel >= 0) {
      raport.Blad(t.Miejsce(r, k),
                  TekstLub(1599, "obiekt %1 ma już wiersz %2 (każdy obiekt ma jeden wiersz)",
                           {liczba(v), std::to_string(t.wiersze.empty() ? cel + 2 : t.wiersze[std::size_t(cel)])}),
                  klucz + "dwa razy");
      dobrze = false;
      continue;
    }
    cel = r;
  }
  long long brak = 0;
  int pierwszy = 0;
  for (int i = 0; i < obiektow; ++i)
    if (gdzie[std::size_t(i)] < 0 && !brak++) pierwszy = i + 1;
  if (brak) {
    raport.Blad(t.MiejscePliku() + TekstLub(1494, ", kolumna %1", {k->nazwa}),
                TekstLub(1600, "tabela ma %1 wierszy, a mapa %2 %3 obiektów: brak wierszy %4 obiektów (pierwszy: %5)",
                         {std::to_string(t.rekordy), o->mapa, std::to_string(obiektow), std::to_string(brak),
                          std::to_string(pierwszy)}) +
                    "; " + TekstLub(1601, "tabela musi mieć wiersz dla każdego obiektu"));
    dobrze = false;
  }
  if (dobrze) t.Uporzadkuj(gdzie);
  return dobrze;
}

void UporzadkujScenariusz(TScenariuszDanych& s, const TZbior& z, TRaport& raport) {
  if (s.Gminny())
    gminyWedlugKodow(s, z, raport);
  else
    wedlugEmitora(s.polskie, "ID_REG_PL");
  wedlugEmitora(s.europejskie, "ID_REG_EU");
}

}  // namespace tervo::zestaw
