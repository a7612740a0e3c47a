#include "model/deposition.h"

#include <cmath>

#include "model/reference_data.h"
#include "model/stat_dep.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

constexpr const char* EMEP50 = "DATA\\EMEP_50";
constexpr const char* EUROPE = "DATA\\EUROPE";

std::string nazwaMapy(int k) { return TekstLub(2110, "mapa %1", {std::to_string(k)}); }

// The values of kind k at slot, checked to exist and to hold at least `min` objects.
std::vector<double>& wartosci(TMapyOkna& mapy, int k, int slot, size_t min, const char* warstwa) {
  std::vector<double>* v = slot > 0 ? mapy[k].Wartosci(slot) : nullptr;
  if (!v) throw Blad(TekstLub(2111, "%1: brak tabeli wartości warstwy %2.", {nazwaMapy(k), warstwa}));
  if (v->size() < min)
    throw Blad(TekstLub(2112, "%1: warstwa %2 ma %3 obiektów, a potrzeba co najmniej %4.",
                        {nazwaMapy(k), warstwa, std::to_string(v->size()), std::to_string(min)}));
  return *v;
}

int warstwa(const TMapyOkna& mapy, int k, const char* nazwa) {
  const int s = mapy[k].ZnajdzWarstwe(nazwa);
  if (s <= 0) throw Blad(TekstLub(2113, "%1: brak warstwy %2.", {nazwaMapy(k), nazwa}));
  return s;
}

const std::vector<TRekordObiektu>& rekordy(const TMapyOkna& mapy, int k, int slot, size_t n, const char* nazwa) {
  const auto* r = mapy[k].Rekordy(slot);
  if (!r || r->size() < n)
    throw Blad(TekstLub(2114, "%1: brak rekordów obiektów warstwy %2.", {nazwaMapy(k), nazwa}));
  return *r;
}

struct WarstwyEmisji {
  std::vector<double>*pl[3], *eu[3];
  const std::vector<TRekordObiektu>*rpl, *reu;
};

WarstwyEmisji sprawdzEmisje(TMapyOkna& mapy) {
  WarstwyEmisji w{};
  const int g = warstwa(mapy, 1, EMEP50);
  w.pl[0] = &wartosci(mapy, 1, g, 0, EMEP50);
  const size_t n = w.pl[0]->size();
  for (int k = 2; k <= 3; ++k) w.pl[k - 1] = &wartosci(mapy, k, warstwa(mapy, k, EMEP50), n, EMEP50);
  w.rpl = &rekordy(mapy, 1, g, n, EMEP50);
  for (size_t i = 0; i < n; ++i) {
    if ((*w.pl[0])[i] == NoDataValue) continue;
    const int e = (*w.rpl)[i].ID;
    if (e < 0 || e > 10)
      throw Blad(TekstLub(2115, "%1, warstwa %2: obiekt %3 ma numer emitora %4 spoza 0..10.",
                          {nazwaMapy(1), EMEP50, std::to_string(i + 1), std::to_string(e)}));
  }
  const int u = warstwa(mapy, 21, EUROPE);
  w.eu[0] = &wartosci(mapy, 21, u, ObiektPolskiEU, EUROPE);
  const size_t m = w.eu[0]->size();
  for (int k = 22; k <= 23; ++k) w.eu[k - 21] = &wartosci(mapy, k, warstwa(mapy, k, EUROPE), m, EUROPE);
  w.reu = &rekordy(mapy, 21, u, m, EUROPE);
  for (size_t i = 0; i < m; ++i) {
    const int e = (*w.reu)[i].ID;
    if (e < 0 || e > 10)
      throw Blad(TekstLub(2115, "%1, warstwa %2: obiekt %3 ma numer emitora %4 spoza 0..10.",
                          {nazwaMapy(21), EUROPE, std::to_string(i + 1), std::to_string(e)}));
  }
  if (const int e = (*w.reu)[ObiektPolskiEU - 1].ID; e != EmitorPolskaEU)
    throw Blad(TekstLub(2116, "Mapa %1: %2", {"21", BladEmitoraPolski(e)}));
  return w;
}

void podstaw(const WarstwyEmisji& w, TEmisjaEmitorow& emisjaEU, TEmisjaEmitorow& emisjaPL) {
  for (auto& e : emisjaEU) e.fill(0.0);
  for (auto& e : emisjaPL) e.fill(0.0);
  const auto& v1 = *w.pl[0];
  const auto& v2 = *w.pl[1];
  const auto& v3 = *w.pl[2];
  for (size_t i = 0; i < v1.size(); ++i) {
    if (v1[i] == NoDataValue) continue;
    auto& e = emisjaPL[size_t((*w.rpl)[i].ID)];
    e[1] += v1[i] * UdzialS;
    e[2] += v2[i] * UdzialNOx;
    e[3] += v3[i] * UdzialNH3;
  }
  double t[4] = {0, 0, 0, 0};
  for (const auto& e : emisjaPL)
    for (int s = 1; s <= 3; ++s) t[s] += e[size_t(s)];
  // Poland on the European map is the sum of the Polish cells, set before
  // the European totals are taken, so the European emitter "Polska" always
  // holds the current Polish total (as SO2, NOx, NH3, like every European
  // emitter).
  (*w.eu[0])[ObiektPolskiEU - 1] = t[1] / UdzialS;
  (*w.eu[1])[ObiektPolskiEU - 1] = t[2] / UdzialNOx;
  (*w.eu[2])[ObiektPolskiEU - 1] = t[3] / UdzialNH3;
  for (size_t i = 0; i < w.eu[0]->size(); ++i) {
    auto& e = emisjaEU[size_t((*w.reu)[i].ID)];
    for (int s = 1; s <= 3; ++s) e[size_t(s)] += (*w.eu[s - 1])[i];
  }
}

// One substance into v, receptor by receptor: the European emitters (with
// "Depozycja EU+PL", matrix emitters 1..11 without Poland) and then the
// Polish ones (matrix emitters 12..22, S and N mass). A receptor for which
// any of these emitters has a no-data coefficient has no data: it gets the
// marker, nothing is added to it and it adds nothing to wklady. Otherwise
// each emitter's emission x coefficient is added in emitter order, and with
// wklady the positive contributions go to element `element` of its parts.
void dodajEmitory(std::vector<double>& v, int s, const WejscieDep& we, const TMacierzWsp& m, TWkladyDep* wklady,
                  int element) {
  const bool europa = we.zakresDepozycji == 1;
  for (int j = 1; j <= LiczbaReceptorow; ++j) {
    bool brak = false;
    for (int e = 0; e <= 10 && !brak; ++e) {
      brak = m(j, e + 12, s) == NoDataValue;
      if (europa && e != EmitorPolskaEU) brak = brak || m(j, e + 1, s) == NoDataValue;
    }
    if (brak) {
      v[size_t(j - 1)] = NoDataValue;
      continue;
    }
    double x = 0.0;
    for (int czesc = europa ? 1 : 2; czesc <= 2; ++czesc) {
      const TEmisjaEmitorow& emisja = czesc == 1 ? we.emisjaEU : we.emisjaPL;
      const int przes = czesc == 1 ? 1 : 12;
      for (int e = 0; e <= 10; ++e) {
        if (czesc == 1 && e == EmitorPolskaEU) continue;
        const double f = emisja[size_t(e)][size_t(s)] * m(j, e + przes, s);
        x += f;
        if (wklady && f > 0) (*wklady)(czesc, j, e, element) += f;
      }
    }
    v[size_t(j - 1)] = x;
  }
}

void sprawdzMacierze(const WejscieDep& we) {
  if (!we.macierzDep.pelna() || !we.macierzSte.pelna())
    throw Blad(TekstLub(2117, "Nie wczytano współczynników transferu (270 receptorów x 22 emitory x 3 substancje)."));
}

constexpr double LiczbaEmitorow = 22;

std::string nazwaEmitora(int czesc, int e) {
  const auto& nazwy = czesc == 1 ? NazwyEmitorowEU() : NazwyEmitorowPL();
  const std::string& n = nazwy[size_t(e)];
  const std::string nr = std::to_string(e);
  if (czesc == 1)
    return n.empty() ? TekstLub(2118, "emitor europejski %1", {nr}) : TekstLub(2119, "emitor europejski %1 („%2”)", {nr, n});
  return n.empty() ? TekstLub(2120, "emitor polski %1", {nr}) : TekstLub(2121, "emitor polski %1 („%2”)", {nr, n});
}

// The emitter whose emission or contribution makes the value of receptor j
// on map k (substance s) infinite or not a number; -1 when none is found.
std::pair<int, int> winnyEmitor(int k, int s, int j, const WejscieDep& we) {
  const bool dep = k >= 5 && k <= 8;
  double suma = 0;
  for (int czesc = we.zakresDepozycji == 1 ? 1 : 2; czesc <= 2; ++czesc) {
    const TEmisjaEmitorow& emisja = czesc == 1 ? we.emisjaEU : we.emisjaPL;
    for (int e = 0; e <= 10; ++e) {
      if (czesc == 1 && e == EmitorPolskaEU) continue;
      const double em = emisja[size_t(e)][size_t(s)];
      const double c = (dep || czesc == 2) ? we.macierzDep(j, e + (czesc == 1 ? 1 : 12), s) : we.macierzSte(j, e + 1, s);
      if (!std::isfinite(em)) return {czesc, e};
      if (c == NoDataValue) continue;
      suma += em * c;
      if (!std::isfinite(suma)) return {czesc, e};
    }
  }
  return {-1, -1};
}

// The values a deposition run changes, kept so a refused result leaves
// everything as it was.
struct Migawka {
  std::vector<std::pair<std::vector<double>*, std::vector<double>>> wartosci;
  TEmisjaEmitorow eu, pl;
  void dodaj(std::vector<double>& v) { wartosci.emplace_back(&v, v); }
  void przywroc(TEmisjaEmitorow& emisjaEU, TEmisjaEmitorow& emisjaPL) {
    for (auto& [v, kopia] : wartosci) *v = std::move(kopia);
    emisjaEU = eu;
    emisjaPL = pl;
  }
};

}  // namespace

std::string BladEmitoraPolski(int emitor) {
  return TekstLub(2122, "obiekt %1 mapy DATA\\EUROPE (Polska) ma numer emitora %2 zamiast %3",
                  {std::to_string(ObiektPolskiEU), std::to_string(emitor), std::to_string(EmitorPolskaEU)}) +
         "; " + TekstLub(2123, "suma emisji krajowych byłaby policzona drugi raz w innym emitorze europejskim.");
}

int WarstwaEmep(const TMapsObj& mapa) { return mapa.ZnajdzWarstwe("EMEP_"); }

std::string MapaDep(const std::string& siatkaCL) {
  std::string u;
  for (char c : siatkaCL) u += char(c >= 'a' && c <= 'z' ? c - 32 : c);
  return u.find("EMEP_150") != std::string::npos ? "DATA\\EMEP_150" : "DATA\\EMEP_50";
}

void PodstawienieEmisji(TMapyOkna& mapy, TEmisjaEmitorow& emisjaEU, TEmisjaEmitorow& emisjaPL) {
  podstaw(sprawdzEmisje(mapy), emisjaEU, emisjaPL);
}

void RecalcDep(TMapyOkna& mapy, int k, int s, const WejscieDep& we, TWkladyDep& wklady) {
  sprawdzMacierze(we);
  const int l = warstwa(mapy, 5, "EMEP_");
  auto& v = wartosci(mapy, k, l, LiczbaReceptorow, "EMEP_");
  std::fill(v.begin(), v.end(), 0.0);
  dodajEmitory(v, s, we, we.macierzDep, &wklady, k == 5 ? 1 : 2);
}

void RecalcSte(TMapyOkna& mapy, int k, int s, const WejscieDep& we) {
  sprawdzMacierze(we);
  const int b = k >= 30 ? 30 : 26;
  const int l = warstwa(mapy, b, "EMEP_");
  auto& v = wartosci(mapy, k, l, LiczbaReceptorow, "EMEP_");
  std::fill(v.begin(), v.end(), 0.0);
  dodajEmitory(v, s, we, we.macierzSte, nullptr, 0);
}

void SumaAzotu(TMapyOkna& mapy) {
  auto& v6 = wartosci(mapy, 6, warstwa(mapy, 6, EMEP50), 0, EMEP50);
  auto& v7 = wartosci(mapy, 7, warstwa(mapy, 7, EMEP50), v6.size(), EMEP50);
  auto& v8 = wartosci(mapy, 8, warstwa(mapy, 8, EMEP50), v6.size(), EMEP50);
  for (size_t i = 0; i < v6.size(); ++i) v8[i] = v6[i] != NoDataValue ? v6[i] + v7[i] : NoDataValue;
}

void ObliczDepozycje(TMapyOkna& mapy, TEmisjaEmitorow& emisjaEU, TEmisjaEmitorow& emisjaPL, TMacierzWsp macierzDep,
                     TMacierzWsp macierzSte, int zakresDepozycji, TWkladyDep& wklady) {
  // Everything that can fail is checked before the first value changes.
  const WarstwyEmisji w = sprawdzEmisje(mapy);
  const WejscieDep we{emisjaEU, emisjaPL, macierzDep, macierzSte, zakresDepozycji};
  sprawdzMacierze(we);
  const int l5 = warstwa(mapy, 5, "EMEP_");
  for (int k = 5; k <= 7; ++k) wartosci(mapy, k, l5, LiczbaReceptorow, "EMEP_");
  for (int b : {26, 30}) {
    const int l = warstwa(mapy, b, "EMEP_");
    for (int k = b; k <= b + 2; ++k) wartosci(mapy, k, l, LiczbaReceptorow, "EMEP_");
  }
  {
    const size_t n = wartosci(mapy, 6, warstwa(mapy, 6, EMEP50), 0, EMEP50).size();
    wartosci(mapy, 7, warstwa(mapy, 7, EMEP50), n, EMEP50);
    wartosci(mapy, 8, warstwa(mapy, 8, EMEP50), n, EMEP50);
  }

  Migawka przed;
  przed.eu = emisjaEU;
  przed.pl = emisjaPL;
  for (int k = 5; k <= 7; ++k) przed.dodaj(*mapy[k].Wartosci(l5));
  for (int b : {26, 30})
    for (int k = b; k <= b + 2; ++k) przed.dodaj(*mapy[k].Wartosci(warstwa(mapy, b, "EMEP_")));
  przed.dodaj(*mapy[8].Wartosci(warstwa(mapy, 8, EMEP50)));
  for (int i = 0; i < 3; ++i) przed.dodaj(*w.eu[i]);
  const TWkladyDep wkladyPrzed = wklady;

  wklady.wyzeruj();
  podstaw(w, emisjaEU, emisjaPL);
  RecalcDep(mapy, 5, 1, we, wklady);
  RecalcDep(mapy, 6, 2, we, wklady);
  RecalcDep(mapy, 7, 3, we, wklady);
  RecalcSte(mapy, 30, 1, we);
  RecalcSte(mapy, 31, 2, we);
  RecalcSte(mapy, 32, 3, we);
  RecalcSte(mapy, 26, 1, we);
  RecalcSte(mapy, 27, 2, we);
  RecalcSte(mapy, 28, 3, we);
  SumaAzotu(mapy);

  // A result that is not a finite number (emissions too large for the
  // arithmetic) is refused, naming the map, the receptor and the emitter;
  // every value is put back as it was.
  auto odrzuc = [&](const std::string& co) {
    przed.przywroc(emisjaEU, emisjaPL);
    wklady = wkladyPrzed;
    throw Blad(co + " " + TekstLub(2124, "Sprawdź emisje scenariusza") + "; " + TekstLub(2125, "wyniki pozostają bez zmian."));
  };
  for (int czesc = 1; czesc <= 2; ++czesc)
    for (int e = 0; e <= 10; ++e)
      for (int sub = 1; sub <= 3; ++sub)
        if (!std::isfinite((czesc == 1 ? emisjaEU : emisjaPL)[size_t(e)][size_t(sub)]))
          odrzuc(TekstLub(2126, "Suma emisji (substancja %1) dla %2 nie jest liczbą skończoną.",
                          {std::to_string(sub), nazwaEmitora(czesc, e)}));
  for (int k : {5, 6, 7, 26, 27, 28, 30, 31, 32}) {
    const int b = k >= 30 ? 30 : k >= 26 ? 26 : 5;
    const std::vector<double>& v = *mapy[k].Wartosci(warstwa(mapy, b, "EMEP_"));
    for (size_t j = 0; j < v.size(); ++j)
      if (!std::isfinite(v[j])) {
        const int s = k >= 26 ? (k - b + 1) : (k - 4);
        const auto [czesc, e] = winnyEmitor(k, s, int(j + 1), we);
        const std::string mapa = std::to_string(k), receptor = std::to_string(j + 1);
        odrzuc(czesc > 0 ? TekstLub(2127, "Wynik mapy %1 (%2) dla receptora %3 nie jest liczbą skończoną (%4).",
                                    {mapa, mapy[k].TytulMapy, receptor, nazwaEmitora(czesc, e)})
                         : TekstLub(2128, "Wynik mapy %1 (%2) dla receptora %3 nie jest liczbą skończoną.",
                                    {mapa, mapy[k].TytulMapy, receptor}));
      }
  }
  const std::vector<double>& v8 = *mapy[8].Wartosci(warstwa(mapy, 8, EMEP50));
  for (size_t j = 0; j < v8.size(); ++j)
    if (!std::isfinite(v8[j]))
      odrzuc(TekstLub(2128, "Wynik mapy %1 (%2) dla receptora %3 nie jest liczbą skończoną.",
                      {"8", mapy[8].TytulMapy, std::to_string(j + 1)}));
  // The statistics add the contributions over all receptors: their sums
  // must stay finite too.
  for (int czesc = 1; czesc <= 2; ++czesc)
    for (int e = 0; e <= 10; ++e)
      for (int element = 1; element <= 2; ++element) {
        double suma = 0;
        for (int j = 1; j <= LiczbaReceptorow; ++j) suma += wklady(czesc, j, e, element);
        if (!std::isfinite(suma) || !std::isfinite(suma * MnoznikKtRok * 2 * LiczbaEmitorow))
          odrzuc(element == 1
                     ? TekstLub(2129, "Suma depozycji siarki od %1 po wszystkich receptorach nie jest liczbą skończoną.",
                                {nazwaEmitora(czesc, e)})
                     : TekstLub(2130, "Suma depozycji azotu od %1 po wszystkich receptorach nie jest liczbą skończoną.",
                                {nazwaEmitora(czesc, e)}));
      }
  for (int k = 5; k <= 8; ++k) mapy[k].Jednostka = 0;
}

}  // namespace tervo

namespace tervo {

void PrzeliczVal(TMapyOkna& mapy, std::span<const int> rodzaje, std::span<const int> warstwy,
                 std::span<const std::string> pola, int tryb, const DbfTable& t) {
  const size_t ile = rodzaje.size();
  if (ile == 0 || ile > 16 || warstwy.size() != ile || pola.size() != ile)
    throw Blad(TekstLub(2131, "Tabela %1: niezgodna lista map i pól.", {t.file().string()}));
  std::vector<std::vector<double>*> v(ile);
  for (size_t n = 0; n < ile; ++n) {
    v[n] = mapy[size_t(rodzaje[n])].Wartosci(warstwy[n]);
    if (!v[n]) throw Blad(TekstLub(2132, "%1: brak tabeli wartości warstwy.", {nazwaMapy(rodzaje[n])}));
  }
  const auto* r = mapy[size_t(rodzaje[0])].Rekordy(warstwy[0]);
  if (!r) throw Blad(TekstLub(2133, "%1: brak rekordów obiektów warstwy.", {nazwaMapy(rodzaje[0])}));
  const size_t obiekty = v[0]->size();
  const int fId = t.requireField("ID");
  std::vector<int> f(ile);
  for (size_t n = 0; n < ile; ++n) f[n] = t.requireField(pola[n]);

  // Scratch copies; committed when every record has been read.
  std::vector<std::vector<double>> nowe(ile);
  for (size_t n = 0; n < ile; ++n) nowe[n] = *v[n];
  std::vector<double> reszta(ile, 0.0);
  bool jestReszta = false;
  // The emitter summaries keep the object number as text.
  const bool idTekstem = t.fields()[size_t(fId)].type == FieldType::Character;
  for (int rec = 1; rec <= t.recordCount(); ++rec) {
    long long id = 0;
    if (idTekstem) {
      const auto n = parseInt(t.readString(rec, fId));
      if (!n)
        throw Blad(TekstLub(2134, "Tabela %1, rekord %2: ID „%3” nie jest numerem obiektu.",
                            {t.file().string(), std::to_string(rec), t.readString(rec, fId)}));
      id = *n;
    } else {
      id = t.readInt(rec, fId);
    }
    if (id < 0 || size_t(id) > obiekty)
      throw Blad(TekstLub(2135, "Tabela %1, rekord %2: ID = %3 jest spoza mapy (0..%4).",
                          {t.file().string(), std::to_string(rec), std::to_string(id), std::to_string(obiekty)}));
    for (size_t n = 0; n < ile; ++n) {
      const double x = t.readDouble(rec, f[n]);
      if (id != 0) {
        if (size_t(id) > nowe[n].size())
          throw Blad(TekstLub(2136, "Tabela %1, rekord %2: ID = %3 jest spoza mapy %4.",
                              {t.file().string(), std::to_string(rec), std::to_string(id), std::to_string(rodzaje[n])}));
        nowe[n][size_t(id - 1)] = x;
      } else {
        reszta[n] = x;
        jestReszta = true;
      }
    }
  }
  // A table without the rest row leaves the objects of the rest as they are.
  std::vector<size_t> biorcy;
  for (size_t i = 0; jestReszta && i < obiekty && i < r->size(); ++i)
    if ((*r)[i].ID == 0 && (tryb != 2 || nowe[0][i] != NoDataValue)) biorcy.push_back(i);
  if (biorcy.empty()) {
    for (size_t n = 0; n < ile; ++n)
      if (reszta[n] != 0)
        throw Blad(TekstLub(2137, "Tabela %1: reszta emisji (%2) nie ma obiektu, na który można ją rozłożyć.",
                            {t.file().string(), pola[n]}));
  } else {
    for (size_t n = 0; n < ile; ++n) {
      const double u = reszta[n] / double(biorcy.size());
      for (size_t i : biorcy)
        if (i < nowe[n].size()) nowe[n][i] = u;
    }
  }
  for (size_t n = 0; n < ile; ++n) *v[n] = std::move(nowe[n]);
}

}  // namespace tervo
