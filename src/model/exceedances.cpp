#include "model/exceedances.h"

#include <algorithm>

#include "model/pasma.h"
#include "platform/busy.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

constexpr int PierwszyRodzajEX = 13;
constexpr int TekstJednostkiSumy = 141;  // unit of the totals
constexpr int TekstKtRok = 24;           // "[kt/rok]"
constexpr const char* FormatLicznika = "### ### ### ##0";
constexpr const char* FormatUdzialu = "0.0%";
constexpr const char* FormatSumy = "### ### ### ### ##0";

using Liczniki = TLicznikiEX;

// Deposition of the 50 km cells, as stored (element g-1 = cell g).
struct Depozycja {
  const std::vector<double>* S = nullptr;
  const std::vector<double>* N6 = nullptr;
  const std::vector<double>* N7 = nullptr;
  size_t ile() const { return std::min({S->size(), N6->size(), N7->size()}); }
};

Depozycja depozycja(const TMapyOkna& mapy) {
  Depozycja d;
  const std::vector<double>** cel[3] = {&d.S, &d.N6, &d.N7};
  for (int k = 5; k <= 7; ++k) {
    const int L = mapy[k].ZnajdzWarstwe("EMEP_50");
    const auto* v = mapy[k].Wartosci(L);
    if (L == 0 || v == nullptr)
      throw Blad(TekstLub(2160, "Mapa %1: brak warstwy EMEP_50 z wartościami depozycji.", {std::to_string(k)}));
    *cel[k - 5] = v;
  }
  return d;
}

void sprawdzKomorki50(const Depozycja& dep, int g, int komorka) {
  if (g < 1 || size_t(g) > dep.ile())
    throw Blad(TekstLub(2161, "Komórka 1 km %1: komórka 50 km %2 poza mapą depozycji EMEP_50 (%3 obiektów).",
                        {std::to_string(komorka), std::to_string(g), std::to_string(dep.ile())}));
}

void sprawdzTabele(const TTabOfCL& tabOfCL, int ostatnia) {
  if (tabOfCL.size() < size_t(ostatnia) + 1)
    throw Blad(TekstLub(2159, "Tablica ładunków krytycznych ma mniej niż %1 komórek.", {std::to_string(ostatnia)}));
}

// The per-cell figures of one calculation, kept per thread so the arrays
// are allocated once: the deposition of each 50 km cell, and for the cells
// that take part, in the order they are visited, their inputs and results.
struct Robocze {
  std::vector<double> Sg, Ng;
  std::vector<double> S, N, S1, N0, N1, CLnut, ExS, ExN, EXnut, klasa;
  std::vector<int32_t> poczatek;  // object i's cells: [poczatek[i-1], poczatek[i])
  void rozmiar(size_t n) {
    for (auto* v : {&S, &N, &S1, &N0, &N1, &CLnut, &ExS, &ExN, &EXnut, &klasa})
      if (v->size() < n) v->resize(n);
  }
};

// Objects of one cell each (the 1 km mode): the loop of `licz` for u = 1
// written out, with the same operations.
void jednaKomorka(const Robocze& r, size_t c, double* v, Liczniki& lk) {
  const TPrzekroczenieAC ex{r.ExS[c], r.ExN[c]};
  const double klasa = r.klasa[c];
  lk.dodaj(ex, r.EXnut[c]);
  v[0] = (ex.ExS + ex.ExN) / 1;
  v[1] = ex.ExS / 1;
  v[2] = ex.ExN / 1;
  v[3] = r.EXnut[c] / 1;
  v[4] = (100.0 / 1) * (klasa == 0 ? 1 : 0);
  v[5] = klasa;
}

// The exceedances of the objects 1..n into out[0..5] (element i-1 = object i).
// 50 km mode: object g holds the 1 km cells of g; 1 km mode: object i is
// cell i under 50 km cell TabOfID50[i]. Everything was checked beforehand.
// The cells' figures are computed on lanes (pasma.h), then added object by
// object and cell by cell in the order of the window's calculation.
void licz(const Depozycja& dep, const TTabOfCL& tabOfCL, TabID50 tabOfID50, const TGrupy50* grupy, int n,
          int jednostkaDep, const std::array<std::vector<double>*, 6>& out, Liczniki& lk) {
  thread_local Robocze r;

  // Deposition of the 50 km cells as the calculation takes it.
  const size_t nG = dep.ile();
  r.Sg.resize(nG);
  r.Ng.resize(nG);
  for (size_t g = 0; g < nG; ++g) {
    double S = (*dep.S)[g];
    double N = (*dep.N6)[g] + (*dep.N7)[g];
    if (jednostkaDep == 0) {
      N = N * DoMolN;
      S = S * DoMolS;
    }
    r.Sg[g] = S;
    r.Ng[g] = N;
  }

  // The cells that take part: under a deposition of S with data, with
  // critical loads.
  r.poczatek.assign(size_t(n) + 1, 0);
  r.rozmiar(grupy ? grupy->Komorki.size() : size_t(n));
  size_t ile = 0;
  for (int i = 1; i <= n; ++i) {
    const int32_t* od;
    const int32_t* doo;
    int g;
    if (grupy) {
      g = i;
      od = doo = nullptr;
      if (g <= LiczbaReceptorow) {
        od = grupy->Komorki.data() + grupy->Poczatek[size_t(g)];
        doo = grupy->Komorki.data() + grupy->Poczatek[size_t(g) + 1];
      }
    } else {
      g = tabOfID50[size_t(i)];
      od = &i;
      doo = od + 1;
    }
    if (od != doo && (*dep.S)[size_t(g - 1)] != NoDataValue) {
      for (const int32_t* pj = od; pj != doo; ++pj) {
        const TRecCL& cl = tabOfCL[size_t(*pj)];
        if (cl.v[0] == NoDataInt) continue;
        r.S[ile] = r.Sg[size_t(g - 1)];
        r.N[ile] = r.Ng[size_t(g - 1)];
        r.S1[ile] = cl.v[0];
        r.N0[ile] = cl.v[1];
        r.N1[ile] = cl.v[2];
        r.CLnut[ile] = cl.v[3];
        ++ile;
      }
    }
    r.poczatek[size_t(i)] = int32_t(ile);
  }
  pasma::PrzekroczeniaKomorek({r.S.data(), r.N.data(), r.S1.data(), r.N0.data(), r.N1.data(), r.CLnut.data(), ile,
                               r.ExS.data(), r.ExN.data(), r.EXnut.data(), r.klasa.data()});

  for (int i = 1; i <= n; ++i) {
    const size_t o = size_t(i - 1);
    double& v13 = (*out[0])[o];
    double& v14 = (*out[1])[o];
    double& v15 = (*out[2])[o];
    double& v16 = (*out[3])[o];
    double& v17 = (*out[4])[o];
    double& v18 = (*out[5])[o];
    if (!grupy) {
      double v[6] = {NoDataValue, NoDataValue, NoDataValue, NoDataValue, NoDataValue, NoDataValue};
      if (r.poczatek[o + 1] > r.poczatek[o]) jednaKomorka(r, size_t(r.poczatek[o]), v, lk);
      v13 = v[0], v14 = v[1], v15 = v[2], v16 = v[3], v17 = v[4], v18 = v[5];
      KrokObliczen();
      continue;
    }
    v13 = v14 = v15 = v16 = v17 = v18 = NoDataValue;
    int u = 0;
    for (int32_t c = r.poczatek[o]; c < r.poczatek[o + 1]; ++c) {
      const TPrzekroczenieAC ex{r.ExS[size_t(c)], r.ExN[size_t(c)]};
      const double EXAC = ex.ExS + ex.ExN;
      const double EXnut = r.EXnut[size_t(c)];
      const double klasa = r.klasa[size_t(c)];

      lk.dodaj(ex, EXnut);

      if (v13 == NoDataValue) v13 = EXAC; else v13 += EXAC;
      if (v14 == NoDataValue) v14 = ex.ExS; else v14 += ex.ExS;
      if (v15 == NoDataValue) v15 = ex.ExN; else v15 += ex.ExN;
      if (v16 == NoDataValue) v16 = EXnut; else v16 += EXnut;
      if (v17 == NoDataValue) v17 = klasa == 0 ? 1 : 0; else if (klasa == 0) v17 += 1;
      if (v18 == NoDataValue || v18 < klasa) v18 = klasa;
      ++u;
    }
    if (u > 0 && v13 != NoDataValue) {
      v13 /= u;
      v14 /= u;
      v15 /= u;
      v16 /= u;
      v17 = (100.0 / u) * v17;
    }
    if (u == 0) v13 = v14 = v15 = v16 = v17 = v18 = NoDataValue;
    KrokObliczen();
  }
}

std::string tekstLicznika(int ile, int wszystkie) {
  // With no cell counted at all (all deposition without data) the share is
  // shown as 0 instead of dividing by zero.
  const double udzial = wszystkie > 0 ? 100.0 / wszystkie * ile : 0.0;
  return FormatFloat(FormatLicznika, ile) + " [" + FormatFloat(FormatUdzialu, udzial) + "]";
}

TEtykietaStat etykietaSumy(double wartosc, bool jest, int tekst) {
  if (!jest) return {"[BRAK]", KolorZielony};
  return {FormatFloat(FormatSumy, wartosc) + " " + Tekst(tekst), KolorCzerwony};
}

void teksty(const Liczniki& lk, TWynikEX& w) {
  w.ChronioneZakwaszenie = lk.chronZak;
  w.ZagrozoneZakwaszenie = lk.zagrZak;
  w.ChronioneEutrofizacja = lk.chronEut;
  w.ZagrozoneEutrofizacja = lk.zagrEut;
  w.SumaEXAC = lk.sumaAC;
  w.SumaEXS = lk.sumaS;
  w.SumaEXN = lk.sumaN;
  w.SumaEXnut = lk.sumaNut;

  const int zak = lk.chronZak + lk.zagrZak;
  const int eut = lk.chronEut + lk.zagrEut;
  w.LabelilePktChronionychZakwaszenie = tekstLicznika(lk.chronZak, zak);
  w.LabelilePktNieChronionychZakwaszenie = tekstLicznika(lk.zagrZak, zak);
  w.LabelilePktChronionychEutrofizacja = tekstLicznika(lk.chronEut, eut);
  w.LabelilePktNieChronionychEutrofizacja = tekstLicznika(lk.zagrEut, eut);

  w.LabelSumEXACTot = etykietaSumy(lk.sumaAC / 10000, lk.sumaAC > 0, TekstJednostkiSumy);
  w.LabelSumEXASTot = etykietaSumy(lk.sumaS / 10000, lk.sumaS > 0, TekstJednostkiSumy);
  w.LabelSumEXASTot2 = etykietaSumy(lk.sumaS * 1.6e-05 * 100 / 1000, lk.sumaS > 0, TekstKtRok);
  w.LabelSumEXANTot = etykietaSumy(lk.sumaN / 10000, lk.sumaN > 0, TekstJednostkiSumy);
  w.LabelSumEXANTot2 = etykietaSumy(lk.sumaN * 1.4e-05 * 100 / 1000, lk.sumaN > 0, TekstKtRok);
  w.LabelSumEXANUTNTot = etykietaSumy(lk.sumaNut / 10000, lk.sumaNut > 0, TekstJednostkiSumy);
  w.LabelSumEXANUTNTot2 = etykietaSumy(lk.sumaNut * 1.4e-05 * 100 / 1000, lk.sumaNut > 0, TekstKtRok);
}

// Checks the cell links of the objects that will be computed.
void sprawdzObiekty(const Depozycja& dep, const TTabOfCL& tabOfCL, TabID50 tabOfID50, const TGrupy50& grupy,
                    bool tryb50, int n) {
  if (tryb50) {
    sprawdzTabele(tabOfCL, LiczbaKomorek1x1);
    for (int g = 1; g <= std::min(n, LiczbaReceptorow); ++g)
      if (grupy.ile(g) > 0) sprawdzKomorki50(dep, g, grupy.Komorki[size_t(grupy.Poczatek[size_t(g)])]);
  } else {
    if (n > LiczbaKomorek1x1)
      throw Blad(TekstLub(2162, "Warstwa ładunków krytycznych 1 km ma %1 obiektów, więcej niż %2 komórek.",
                          {std::to_string(n), std::to_string(LiczbaKomorek1x1)}));
    sprawdzTabele(tabOfCL, n);
    const int ile = int(dep.ile());
    for (int i = 1; i <= n; ++i) {
      const int32_t g = tabOfID50[size_t(i)];
      if (g < 1 || g > ile) sprawdzKomorki50(dep, g, i);
    }
  }
}

}  // namespace

int KlasaPrzekroczenia(double S, double N, double S1, double N0, double N1) {
  if (S <= S1 && N > N1) return 1;
  if (S > S1 && N < N1) return 2;
  if (S > S1 && N >= N1) return 3;
  if (S < S1 && N < N0) return 0;
  // Here S <= S1 and N <= N1: exceeded by the combination exactly where the
  // point lies above the line from (N0, S1) to (N1, 0), i.e. S > Sline with
  // Sline = S1 * (N1 - N) / (N1 - N0). Multiplied out, as the inside test of
  // PrzekroczenieAC reads it, so class 0 is where EX(AC) is 0 and N1 = N0
  // (a point on the vertical edge, EX(AC) 0) needs no division.
  return (N1 - N0) * S > S1 * (N1 - N) ? 4 : 0;
}

TWynikEX PrzeliczEXAAE(TMapyOkna& mapy, const TTabOfCL& tabOfCL, TabID50 tabOfID50, const TWejscieEX& we) {
  Obliczenia busy;
  TWynikEX wynik;
  const bool tryb50 = SiatkaCL50(we.SiatkaCL);

  const int L9 = mapy[9].ZnajdzWarstwe(we.SiatkaCL);
  if (L9 == 0) throw Blad(TekstLub(2163, "Mapa 9: brak warstwy %1 ładunków krytycznych.", {we.SiatkaCL}));
  const int n = mapy[9].IleObiektow(L9);
  std::array<std::vector<double>*, 6> out{};
  for (int k = PierwszyRodzajEX; k < PierwszyRodzajEX + 6; ++k) {
    const int L = mapy[k].ZnajdzWarstwe(we.SiatkaCL);
    auto* v = mapy[k].Wartosci(L);
    if (L == 0 || v == nullptr)
      throw Blad(TekstLub(2164, "Mapa %1: brak warstwy %2 z wartościami przekroczeń.", {std::to_string(k), we.SiatkaCL}));
    if (int(v->size()) < n)
      throw Blad(TekstLub(2165, "Mapa %1: warstwa %2 ma mniej obiektów (%3) niż mapa ładunków krytycznych (%4).",
                          {std::to_string(k), we.SiatkaCL, std::to_string(v->size()), std::to_string(n)}));
    wynik.Warstwy[size_t(k - PierwszyRodzajEX)] = L;
    out[size_t(k - PierwszyRodzajEX)] = v;
  }
  const Depozycja dep = depozycja(mapy);
  const TGrupy50& grupy = GrupyKomorek(tabOfID50);
  sprawdzObiekty(dep, tabOfCL, tabOfID50, grupy, tryb50, n);

  Liczniki lk;
  for (auto* v : out) std::fill(v->begin() + n, v->end(), NoDataValue);  // licz writes objects 1..n
  licz(dep, tabOfCL, tabOfID50, tryb50 ? &grupy : nullptr, n, we.JednostkaDep, out, lk);
  teksty(lk, wynik);
  for (int k = PierwszyRodzajEX; k < PierwszyRodzajEX + 6; ++k) {
    mapy[k].UstawTryb(wynik.Warstwy[size_t(k - PierwszyRodzajEX)], 1);
    mapy[k].JestMapa = true;
  }
  return wynik;
}

void Przekroczenia1km(const TMapyOkna& mapy, const TTabOfCL& tabOfCL, TabID50 tabOfID50, int jednostkaDep, int n,
                      TPrzekroczenia1km& wynik) {
  const Depozycja dep = depozycja(mapy);
  const TGrupy50& grupy = GrupyKomorek(tabOfID50);
  if (n < 0) n = 0;
  sprawdzObiekty(dep, tabOfCL, tabOfID50, grupy, false, n);
  TPrzekroczenia1km nowe;
  std::array<std::vector<double>*, 6> out{};
  for (size_t k = 0; k < 6; ++k) {
    nowe.Wartosci[k].resize(size_t(n));
    out[k] = &nowe.Wartosci[k];
  }
  Liczniki lk;
  licz(dep, tabOfCL, tabOfID50, nullptr, n, jednostkaDep, out, lk);
  wynik = std::move(nowe);
}

}  // namespace tervo
