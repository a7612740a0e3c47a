// The checks every table of a set passes, by its description.
#include "datakit/kontrole.h"

#include <algorithm>
#include <cmath>

#include "model/reference_data.h"
#include "platform/cp1250.h"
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
          r.Blad("", "brak tabeli " + PlikTabeli(t, rok) + ": opis zbioru danych podaje rok " + std::to_string(rok) +
                         " wśród lat współczynników (coefficients.years)");
    } else if (!t.opcjonalna && !z.Tabela(t.dbf)) {
      r.Blad("", "brak tabeli " + std::string(t.dbf));
    }
  }
  for (const TOpisMapy& m : OpisyMap()) {
    if (m.opcjonalna) continue;
    if (!z.Mapa(m.mdl)) r.Blad("", "brak mapy " + std::string(m.mdl));
    if (!z.Tabela(m.tabela->dbf))
      r.Blad("", "brak tabeli " + std::string(m.tabela->dbf) + " mapy " + std::string(m.mdl));
  }
  const auto& lata = z.opis.wspolczynniki.lata;
  for (const TTabelaDanych& t : z.tabele)
    if (t.opis && TabelaRoczna(*t.opis) && std::find(lata.begin(), lata.end(), t.rok) == lata.end())
      r.Uwaga(t.MiejscePliku(), "rok " + std::to_string(t.rok) +
                                    " nie należy do lat współczynników opisu zbioru danych (coefficients.years): "
                                    "program nie czyta tej tabeli");
}

// The values of one column by its description.
void sprawdzKolumne(const TZbior& z, const TTabelaDanych& t, const TKolumnaDanych& k, TRaport& r) {
  const TOpisKolumny& o = *k.opis;
  if (k.Liczbowa() != (o.rodzaj != TRodzaj::Tekst)) {
    r.Blad(t.Miejsce(-1, &k), std::string("kolumna musi być ") + (k.Liczbowa() ? "tekstem" : "liczbą"));
    return;
  }
  if (!k.Liczbowa()) {
    for (int i = 0; i < t.rekordy; ++i) {
      const std::string& s = k.teksty[std::size_t(i)];
      const std::string b = utf8ToCp1250(s);
      if (o.ma(TOpisKolumny::Logiczna) && s != "T" && s != "F")
        r.Blad(t.Miejsce(i, &k), "wartość musi być „T” albo „F”", klucz(t, k, "logiczna"));
      else if (cp1250ToUtf8(b) != s)
        r.Blad(t.Miejsce(i, &k), "tekst ma znaki, których strona kodowa Windows-1250 programu nie zapisze",
               klucz(t, k, "cp1250"));
      else if (int(b.size()) > k.szerokosc)
        r.Blad(t.Miejsce(i, &k),
               "tekst ma " + std::to_string(b.size()) + " znaków, a pole mieści " + std::to_string(k.szerokosc),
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
      r.Blad(t.Miejsce(i, &k), "wartość nie jest liczbą skończoną", klucz(t, k, "skonczona"));
      continue;
    }
    if (v == BrakDanych && o.ma(TOpisKolumny::BrakDanych)) continue;
    const auto tekst = [v] { return LiczbaKrotka(v); };
    if (o.rodzaj == TRodzaj::Calkowita && v != std::floor(v)) {
      r.Blad(t.Miejsce(i, &k), "wartość " + tekst() + " nie jest liczbą całkowitą", klucz(t, k, "calkowita"));
      continue;
    }
    if (kluczRekordow && v != i + 1) {
      r.Blad(t.Miejsce(i, &k),
             "rekord " + std::to_string(i + 1) + " opisuje obiekt " + std::to_string(i + 1) + ", a ma " + k.nazwa +
                 " = " + tekst(),
             klucz(t, k, "klucz"));
      continue;
    }
    if (obiektow >= 0 && !(v == 0 && o.ma(TOpisKolumny::Zero)) && !(v >= 1 && v <= obiektow)) {
      r.Blad(t.Miejsce(i, &k),
             "obiektu " + tekst() + " nie ma na mapie " + std::string(o.mapa) + " (obiekty 1 … " +
                 std::to_string(obiektow) + (o.ma(TOpisKolumny::Zero) ? ", 0 żaden" : "") + ")",
             klucz(t, k, "obiekt"));
      continue;
    }
    if (!o.wZakresie(v)) {
      r.Blad(t.Miejsce(i, &k),
             "wartość " + tekst() + " poza zakresem " + o.Zakres() +
                 (o.ma(TOpisKolumny::BrakDanych) ? " (−1001001 to brak danych)" : ""),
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
            std::to_string(nietypowe) + " wartości daleko poza zakresem zbioru dostarczonego z programem (" +
                LiczbaKrotka(o.typowyMin) + " … " + LiczbaKrotka(o.typowyMax) + "): od " + LiczbaKrotka(najmniejsza) +
                " do " + LiczbaKrotka(najwieksza) + "; to miejsce jest pierwszym z nich");
}

}  // namespace

void SprawdzTabele(const TZbior& z, const TTabelaDanych& t, TRaport& r) {
  if (t.opis)
    for (const TOpisKolumny& o : t.opis->kolumny)
      if (!o.ma(TOpisKolumny::Opcjonalna) && !t.Kolumna(o.nazwa))
        r.Blad(t.MiejscePliku(), "brak kolumny " + std::string(o.nazwa));
  for (const TKolumnaDanych& k : t.kolumny) {
    if (k.opis) {
      sprawdzKolumne(z, t, k, r);
    } else if (k.Liczbowa()) {
      for (int i = 0; i < t.rekordy; ++i)
        if (!std::isfinite(k.liczby[std::size_t(i)]))
          r.Blad(t.Miejsce(i, &k), "wartość nie jest liczbą skończoną", klucz(t, k, "skonczona"));
    }
  }
  // A table numbered by the objects of a map has a record for each of them.
  const TOpisKolumny* kl = t.opis ? t.opis->Klucz() : nullptr;
  const int obiektow = kl ? z.Obiektow(kl->mapa) : -1;
  if (obiektow >= 0 && !t.kluczSprawdzony && t.rekordy != obiektow)
    r.Blad(t.MiejscePliku(), "tabela ma " + std::to_string(t.rekordy) + " rekordów, a mapa " + std::string(kl->mapa) +
                                 " ma " + std::to_string(obiektow) +
                                 " obiektów: tabela musi mieć rekord dla każdego obiektu (rekord n to obiekt n)");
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
