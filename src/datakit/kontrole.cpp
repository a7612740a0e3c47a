// The checks every table of a set passes, by its description.
#include "datakit/kontrole.h"

#include <algorithm>
#include <cmath>

#include "model/reference_data.h"
#include "platform/cp1250.h"
#include "platform/teksty.h"
#include "platform/csv.h"

namespace tervo::zestaw {

namespace {

constexpr double BrakDanych = -1001001.0;

std::string klucz(const TTabelaDanych& t, const TKolumnaDanych& k, const char* regula) {
  return t.plik.string() + "|" + t.nazwa + "|" + k.nazwa + "|" + regula;
}

void sprawdzObecnosc(const TZbior& z, TRaport& r) {
  for (const TOpisTabeli& t : OpisyTabel()) {
    if (TabelaRoczna(t)) {
      for (int rok : z.opis.wspolczynniki.lata)
        if (!z.Tabela(PlikTabeli(t, rok)))
          r.Blad("", TekstLub(1520, "brak tabeli %1: opis zbioru danych podaje rok %2 wśród lat współczynników "
                                    "(coefficients.years)", {PlikTabeli(t, rok), std::to_string(rok)}));
    } else if (!t.opcjonalna && !z.Tabela(t.dbf)) {
      r.Blad("", TekstLub(1521, "brak tabeli %1", {t.dbf}));
    }
  }
  for (const TOpisMapy& m : OpisyMap()) {
    if (m.opcjonalna) continue;
    if (!z.Mapa(m.mdl)) r.Blad("", TekstLub(1522, "brak mapy %1", {m.mdl}));
    if (!z.Tabela(m.tabela->dbf))
      r.Blad("", TekstLub(1523, "brak tabeli %1 mapy %2", {m.tabela->dbf, m.mdl}));
  }
  const auto& lata = z.opis.wspolczynniki.lata;
  for (const TTabelaDanych& t : z.tabele)
    if (t.opis && TabelaRoczna(*t.opis) && std::find(lata.begin(), lata.end(), t.rok) == lata.end())
      r.Uwaga(t.MiejscePliku(), TekstLub(1524, "rok %1 nie należy do lat współczynników opisu zbioru danych "
                                               "(coefficients.years): program nie czyta tej tabeli",
                                         {std::to_string(t.rok)}));
}

// The values of one column by its description.
void sprawdzKolumne(const TZbior& z, const TTabelaDanych& t, const TKolumnaDanych& k, TRaport& r) {
  const TOpisKolumny& o = *k.opis;
  if (k.Liczbowa() != (o.rodzaj != TRodzaj::Tekst)) {
    r.Blad(t.Miejsce(-1, &k), k.Liczbowa() ? TekstLub(1525, "kolumna musi być tekstem")
                                           : TekstLub(1526, "kolumna musi być liczbą"));
    return;
  }
  if (!k.Liczbowa()) {
    for (int i = 0; i < t.rekordy; ++i) {
      const std::string& s = k.teksty[std::size_t(i)];
      const std::string b = utf8ToCp1250(s);
      if (o.ma(TOpisKolumny::Logiczna) && s != "T" && s != "F")
        r.Blad(t.Miejsce(i, &k), TekstLub(1527, "wartość musi być „T” albo „F”"), klucz(t, k, "logiczna"));
      else if (cp1250ToUtf8(b) != s)
        r.Blad(t.Miejsce(i, &k), TekstLub(1528, "tekst ma znaki, których strona kodowa Windows-1250 programu nie zapisze"),
               klucz(t, k, "cp1250"));
      else if (int(b.size()) > k.szerokosc)
        r.Blad(t.Miejsce(i, &k),
               TekstLub(1529, "tekst ma %1 znaków, a pole mieści %2", {std::to_string(b.size()), std::to_string(k.szerokosc)}),
               klucz(t, k, "dlugosc"));
    }
    return;
  }
  const int obiektow = o.mapa.empty() ? -1 : z.Obiektow(o.mapa);
  const bool kluczRekordow = o.ma(TOpisKolumny::Klucz) && !t.kluczSprawdzony;
  long long nietypowe = 0;
  double najmniejsza = HUGE_VAL, najwieksza = -HUGE_VAL;
  int pierwsza = -1;
  for (int i = 0; i < t.rekordy; ++i) {
    const double v = k.liczby[std::size_t(i)];
    if (!std::isfinite(v)) {
      r.Blad(t.Miejsce(i, &k), TekstLub(1530, "wartość nie jest liczbą skończoną"), klucz(t, k, "skonczona"));
      continue;
    }
    if (v == BrakDanych && o.ma(TOpisKolumny::BrakDanych)) continue;
    const auto tekst = [v] { return LiczbaKrotka(v); };
    if (o.rodzaj == TRodzaj::Calkowita && v != std::floor(v)) {
      r.Blad(t.Miejsce(i, &k), TekstLub(1531, "wartość %1 nie jest liczbą całkowitą", {tekst()}), klucz(t, k, "calkowita"));
      continue;
    }
    if (kluczRekordow && v != i + 1) {
      r.Blad(t.Miejsce(i, &k),
             TekstLub(1532, "rekord %1 opisuje obiekt %1, a ma %2 = %3", {std::to_string(i + 1), k.nazwa, tekst()}),
             klucz(t, k, "klucz"));
      continue;
    }
    if (obiektow >= 0 && !(v == 0 && o.ma(TOpisKolumny::Zero)) && !(v >= 1 && v <= obiektow)) {
      r.Blad(t.Miejsce(i, &k),
             TekstLub(1533, "obiektu %1 nie ma na mapie %2 (obiekty 1 … %3%4)",
                      {tekst(), o.mapa, std::to_string(obiektow), o.ma(TOpisKolumny::Zero) ? TekstLub(1534, ", 0 żaden") : ""}),
             klucz(t, k, "obiekt"));
      continue;
    }
    if (!o.wZakresie(v)) {
      r.Blad(t.Miejsce(i, &k),
             TekstLub(1535, "wartość %1 poza zakresem %2", {tekst(), o.Zakres()}) +
                 (o.ma(TOpisKolumny::BrakDanych) ? TekstLub(1536, " (%1 to brak danych)", {"−1001001"}) : ""),
             klucz(t, k, "zakres"));
      continue;
    }
    if (v < o.typowyMin || v > o.typowyMax) {
      if (!nietypowe++) pierwsza = i;
      najmniejsza = std::min(najmniejsza, v);
      najwieksza = std::max(najwieksza, v);
    }
  }
  if (nietypowe)
    r.Uwaga(t.Miejsce(pierwsza, &k),
            TekstLub(1537, "%1 wartości daleko poza zakresem zbioru dostarczonego z programem (%2 … %3): od %4 do %5",
                     {std::to_string(nietypowe), LiczbaKrotka(o.typowyMin), LiczbaKrotka(o.typowyMax),
                      LiczbaKrotka(najmniejsza), LiczbaKrotka(najwieksza)}) +
                "; " + TekstLub(1515, "to miejsce jest pierwszym z nich"));
}

}  // namespace

void SprawdzTabele(const TZbior& z, const TTabelaDanych& t, TRaport& r) {
  if (t.opis)
    for (const TOpisKolumny& o : t.opis->kolumny)
      if (!o.ma(TOpisKolumny::Opcjonalna) && !t.Kolumna(o.nazwa))
        r.Blad(t.MiejscePliku(), TekstLub(1538, "brak kolumny %1", {o.nazwa}));
  for (const TKolumnaDanych& k : t.kolumny) {
    if (k.opis) {
      sprawdzKolumne(z, t, k, r);
    } else if (k.Liczbowa()) {
      for (int i = 0; i < t.rekordy; ++i)
        if (!std::isfinite(k.liczby[std::size_t(i)]))
          r.Blad(t.Miejsce(i, &k), TekstLub(1530, "wartość nie jest liczbą skończoną"), klucz(t, k, "skonczona"));
    }
  }
  // A table numbered by the objects of a map has a record for each of them.
  const TOpisKolumny* kl = t.opis ? t.opis->Klucz() : nullptr;
  const int obiektow = kl ? z.Obiektow(kl->mapa) : -1;
  if (obiektow >= 0 && !t.kluczSprawdzony && t.rekordy != obiektow)
    r.Blad(t.MiejscePliku(), TekstLub(1539, "tabela ma %1 rekordów, a mapa %2 ma %3 obiektów: tabela musi mieć rekord dla "
                                            "każdego obiektu (rekord n to obiekt n)",
                                      {std::to_string(t.rekordy), kl->mapa, std::to_string(obiektow)}));
}

void SprawdzZbior(const TZbior& z, TRaport& r) {
  sprawdzObecnosc(z, r);
  for (const TTabelaDanych& t : z.tabele) SprawdzTabele(z, t, r);
  for (const TScenariuszDanych& s : z.scenariusze) {
    SprawdzTabele(z, s.polskie, r);
    SprawdzTabele(z, s.europejskie, r);
  }
  SprawdzPowiazania(z, r);
  SprawdzLadunki(z, r);
  SprawdzScenariusze(z, r);
  SprawdzListy(z, r);
}

}  // namespace tervo::zestaw
