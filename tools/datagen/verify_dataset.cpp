#include "verify_dataset.h"

#include "text_language.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "mapwindow/legend.h"
#include "maps/mdl.h"
#include "model_common.h"
#include "model_critical.h"
#include "text_language.h"
#include "model/parametry_cl.h"
#include "model/reference_data.h"
#include "model/stan_okna.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "shell/jezyki.h"

namespace tervo::datagen {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void blad(const fs::path& plik, const std::string& co) {
  throw Blad("Kontrola zbioru danych: " + plik.string() + ": " + co);
}

double liczba(const DbfTable& t, int rec, int pole) {
  double v = t.readDouble(rec, pole);
  if (!std::isfinite(v))
    blad(t.file(), "pole " + t.fields()[size_t(pole)].name + ", rekord " + std::to_string(rec) + " nie jest liczbą");
  return v;
}

void liczbaRekordow(const DbfTable& t, int oczekiwana) {
  if (t.recordCount() != oczekiwana)
    blad(t.file(), "ma " + std::to_string(t.recordCount()) + " rekordów zamiast " + std::to_string(oczekiwana));
}

void typPola(const DbfTable& t, int pole, bool calkowite) {
  FieldType ft = t.fields()[size_t(pole)].type;
  bool ok = calkowite ? (ft == FieldType::Integer || ft == FieldType::SmallInt) : ft == FieldType::Float;
  if (!ok) blad(t.file(), "pole " + t.fields()[size_t(pole)].name + " ma zły typ");
}

using Macierz = std::vector<double>;  // (r-1)*66 + (e-1)*3 + (s-1)
double wsp(const Macierz& m, int r, int e, int s) { return m[size_t((r - 1) * 66 + (e - 1) * 3 + (s - 1))]; }

struct Tabele {
  fs::path data, sce;
  std::vector<int> idEmis;      // TAB_EMIS element i (0-based) as a cell
  std::vector<int> idEmep50;    // TAB_EMIS element i as a municipality
  int obiektowEuropy = 0;
  std::vector<int> id50;        // [1..88383]
  std::vector<std::array<int32_t, 5>> cl;  // [1..88383]
  Macierz dep2000, ste2000, dep2010, ste2010;
  bool polska(int k) const { return k >= 1 && k < int(idEmis.size()) && idEmis[size_t(k)] != int(BrakDanych); }
};

Macierz czytajMacierz(const fs::path& plik) {
  DbfTable t = DbfTable::open(plik);
  liczbaRekordow(t, LiczbaKomorek50);
  if (t.fieldCount() != 57) blad(plik, "ma " + std::to_string(t.fieldCount()) + " pól zamiast 57");
  std::array<int, 66> pole{};
  for (int i = 0; i < 66; ++i) {
    pole[size_t(i)] = t.requireField(tervo::PolaMacierzy[size_t(i)]);
    typPola(t, pole[size_t(i)], false);
  }
  Macierz m(size_t(LiczbaKomorek50) * 66);
  for (int r = 1; r <= LiczbaKomorek50; ++r)
    for (int i = 0; i < 66; ++i) m[size_t((r - 1) * 66 + i)] = liczba(t, r, pole[size_t(i)]);
  return m;
}

// A receptor has data for every emitter or for none; Polish receptors have data,
// the others not; deposition coefficients are not negative.
void sprawdzMacierz(const Tabele& tb, const Macierz& m, const fs::path& plik) {
  for (int r = 1; r <= LiczbaKomorek50; ++r) {
    int brak = 0;
    for (int i = 0; i < 66; ++i) {
      double v = m[size_t((r - 1) * 66 + i)];
      if (v == BrakDanych) ++brak;
      else if (v < 0) blad(plik, "ujemny współczynnik w rekordzie " + std::to_string(r));
    }
    if (brak != 0 && brak != 66) blad(plik, "rekord " + std::to_string(r) + " ma dane tylko dla części emitorów");
    if ((brak == 0) != tb.polska(r))
      blad(plik, "rekord " + std::to_string(r) + (brak ? " bez danych dla komórki Polski" : " z danymi poza Polską"));
  }
}

void czytajReferencje(Tabele& tb) {
  {
    const fs::path p = tb.data / "TAB_EMIS.DBF";
    DbfTable t = DbfTable::open(p);
    int fE = t.requireField("ID_EMIS"), fK = t.requireField("ID_EMEP50");
    if (t.recordCount() < LiczbaKomorek50 + 1) blad(p, "ma za mało rekordów dla 270 komórek");
    for (int r = 1; r <= t.recordCount(); ++r) {
      tb.idEmis.push_back(int(t.readInt(r, fE)));
      int k = int(t.readInt(r, fK));
      if (k < 0 || k > LiczbaKomorek50) blad(p, "ID_EMEP50 rekordu " + std::to_string(r) + " poza 0..270");
      tb.idEmep50.push_back(k);
    }
    for (int k = 1; k <= LiczbaKomorek50; ++k) {
      int e = tb.idEmis[size_t(k)];
      if (e != int(BrakDanych) && (e < 0 || e > 10)) blad(p, "ID_EMIS komórki " + std::to_string(k) + " poza 0..10");
    }
    // The rest of Poland of a municipality scenario is put into 50 km object 5.
    if (tb.idEmis[5] != 0) blad(p, "komórka 5 (reszta Polski scenariuszy gminnych) nie jest komórką emitora 0");
    if (tb.idEmep50[0] != 0 && tb.idEmep50[0] != 5)
      blad(p, "rekord 1 (reszta Polski) wskazuje komórkę inną niż 5, emisja liczyłaby się podwójnie");
  }
  {
    const fs::path p = tb.data / "EMEP_01.DBF";
    DbfTable t = DbfTable::open(p);
    liczbaRekordow(t, LiczbaKomorek1km);
    int f = t.requireField("ID_50");
    tb.id50.assign(size_t(LiczbaKomorek1km) + 1, 0);
    for (int r = 1; r <= LiczbaKomorek1km; ++r) {
      int k = int(t.readInt(r, f));
      if (!tb.polska(k)) blad(p, "ID_50 rekordu " + std::to_string(r) + " nie wskazuje komórki Polski");
      tb.id50[size_t(r)] = k;
    }
  }
  TMapa europa;
  CzytajPlikMDL(europa, tb.data / "EUROPE.MDL");
  tb.obiektowEuropy = europa.liczbaObiektow();
  if (tb.obiektowEuropy < 40) blad(tb.data / "EUROPE.MDL", "ma mniej niż 40 obiektów");
}

// Critical loads with the formulas of the program; parametry = the species
// table of the parameter dialog instead of BCU, NU.
void policzCL(Tabele& tb, RaportZbioru& rap) {
  const fs::path p = tb.data / "CL_INPUT.DBF";
  DbfTable t = DbfTable::open(p);
  liczbaRekordow(t, LiczbaKomorek1km);
  const char* calk[] = {"ID", "GAT"};
  const char* rzecz[] = {"BCW_T", "BCDEP_89", "PS_HA_M3", "NI", "FDE", "BC_AL", "BCU", "NU", "NLE"};
  for (const char* n : calk) typPola(t, t.requireField(n), true);
  for (const char* n : rzecz) typPola(t, t.requireField(n), false);
  const int fId = t.requireField("ID"), fBcw = t.requireField("BCW_T"), fBcd = t.requireField("BCDEP_89"),
            fQ = t.requireField("PS_HA_M3"), fNi = t.requireField("NI"), fFde = t.requireField("FDE"),
            fBcAl = t.requireField("BC_AL"), fBcu = t.requireField("BCU"), fNu = t.requireField("NU"),
            fGat = t.requireField("GAT"), fNle = t.requireField("NLE");
  tb.cl.assign(size_t(LiczbaKomorek1km) + 1, {});
  int wZakresie = 0;
  rap.minQ = rap.minALle = rap.minALleParametry = 1e300;
  // The species table the parameter dialog starts with.
  TParametryCL domyslne;
  WypelnijParametry(domyslne);
  const TParametryLiczbowe gatunkiDialogu = OdczytajParametry(domyslne);
  for (int r = 1; r <= LiczbaKomorek1km; ++r) {
    const int id = int(t.readInt(r, fId));
    if (id != r) blad(p, "ID rekordu " + std::to_string(r) + " nie jest numerem rekordu EMEP_01");
    const double bcw = liczba(t, r, fBcw), bcdep = liczba(t, r, fBcd), q = liczba(t, r, fQ), ni = liczba(t, r, fNi),
                 fde = liczba(t, r, fFde), bcu = liczba(t, r, fBcu), nu = liczba(t, r, fNu), nle = liczba(t, r, fNle);
    liczba(t, r, fBcAl);
    const int gat = int(t.readInt(r, fGat));
    if (gat < 100 || gat > 105) blad(p, "GAT rekordu " + std::to_string(r) + " poza 100..105");
    if (!(q > 0)) blad(p, "PS_HA_M3 rekordu " + std::to_string(r) + " nie jest dodatnie");
    if (!(fde >= 0 && fde < 1)) blad(p, "FDE rekordu " + std::to_string(r) + " poza 0..1");
    auto aluminium = [&](double bcuX, double bcAl) {
      return bcw + bcdep >= bcuX ? 1.5 * (bcw + bcdep - bcuX) / bcAl : q * 0.015;
    };
    const double alle = aluminium(bcu, 1.0);
    const TGatunekCL& g = *gatunkiDialogu.Wiersze[size_t(gat - 99)];
    const double alleP = aluminium(g.Przyrost * g.ZawartoscBC, g.BcAl);
    if (!(alle > 0) || !(alleP > 0)) blad(p, "ALle rekordu " + std::to_string(r) + " nie jest dodatnie");
    rap.minQ = std::min(rap.minQ, q);
    rap.minALle = std::min(rap.minALle, alle);
    rap.minALleParametry = std::min(rap.minALleParametry, alleP);
    const double ancle = -(alle + std::exp(std::log(q) * 2.0 / 3.0) * std::exp(std::log(alle / 300.0) / 3.0));
    const double a = bcw - ancle;
    const double clmaxS = bcw + bcdep - bcu >= 0 ? a + bcdep - bcu : a;
    const double clminN = nu + ni;
    const double clmaxN = clminN + clmaxS / (1 - fde);
    const double clnut = nu + ni + 25 / (1 - fde);
    auto &c = tb.cl[size_t(id)];
    c = {int32_t(std::nearbyint(clmaxS)), int32_t(std::nearbyint(clminN)), int32_t(std::nearbyint(clmaxN)),
         int32_t(std::nearbyint(clnut)), int32_t(std::nearbyint(nle))};
    if (c[0] >= 200 && c[0] <= 2000) ++wZakresie;
  }
  rap.udzialCLmaxS200_2000 = double(wZakresie) / LiczbaKomorek1km;
}

struct Emisje {
  double pl[11][3] = {};  // S and N mass
  double eu[11][3] = {};  // as entered
};

const double Czynnik[3] = {UdzialS, UdzialNwNOx, UdzialNwNH3};

// The European emissions of the records 1..11, as the map window spreads them.
void emisjeEuropy(const Tabele& tb, const DbfTable& t, Emisje& em) {
  const int fD = t.requireField("ID_EU"), fR = t.requireField("ID_REG_EU");
  const int f[3] = {t.requireField("EU_SO2"), t.requireField("EU_NOX"), t.requireField("EU_NH3")};
  if (t.recordCount() < 11) blad(t.file(), "ma mniej niż 11 rekordów");
  const int n = tb.obiektowEuropy;
  std::vector<int> id(size_t(n) + 1, 0);
  std::vector<std::array<double, 3>> v(size_t(n) + 1, {0, 0, 0});
  for (int r = 1; r <= 10; ++r) {
    int d = int(t.readInt(r, fD)), e = int(t.readInt(r, fR));
    if (d < 1 || d > n) blad(t.file(), "ID_EU rekordu " + std::to_string(r) + " poza obiektami mapy EUROPE");
    if (e < 1 || e > 10) blad(t.file(), "ID_REG_EU rekordu " + std::to_string(r) + " poza 1..10");
    id[size_t(d)] = e;
    for (int s = 0; s < 3; ++s) v[size_t(d)][size_t(s)] = liczba(t, r, f[s]);
  }
  for (int s = 0; s < 3; ++s) {
    double reszta = liczba(t, 11, f[s]) / double(n - 10);
    for (int d = 1; d <= n; ++d)
      if (id[size_t(d)] == 0) v[size_t(d)][size_t(s)] = reszta;
  }
  for (int d = 1; d <= n; ++d)
    for (int s = 0; s < 3; ++s) em.eu[id[size_t(d)]][s] += v[size_t(d)][size_t(s)];
}

void emisjePolskiZKomorek(const Tabele& tb, const std::vector<std::array<double, 3>>& g,
                          const std::vector<int>& emitor, Emisje& em, const fs::path& plik) {
  for (int k = 1; k <= LiczbaKomorek50; ++k) {
    if (g[size_t(k)][0] == BrakDanych) continue;
    int e = emitor[size_t(k)];
    if (e < 0 || e > 10) blad(plik, "emisja w komórce " + std::to_string(k) + " bez emitora krajowego");
    for (int s = 0; s < 3; ++s) em.pl[e][s] += g[size_t(k)][size_t(s)] * Czynnik[s];
  }
  (void)tb;
}

Emisje emisjeScenariusza(const Tabele& tb, const fs::path& plik, int rodzaj) {
  DbfTable t = DbfTable::open(plik);
  Emisje em;
  emisjeEuropy(tb, t, em);
  std::vector<std::array<double, 3>> g(size_t(LiczbaKomorek50) + 1, {BrakDanych, BrakDanych, BrakDanych});
  if (rodzaj == 2 || rodzaj == 3) {
    const int fIle = t.requireField("ile_gmin"), fId = t.requireField("ID_GMINY");
    const int f[3] = {t.requireField("SO2"), t.requireField("NOX"), t.requireField("NH3")};
    for (int i : {fIle, fId, f[0], f[1], f[2]}) typPola(t, i, true);
    const int n = int(t.readInt(1, fIle));
    if (n != t.recordCount()) blad(plik, "ile_gmin różne od liczby rekordów");
    if (n > int(tb.idEmep50.size())) blad(plik, "więcej gmin niż rekordów TAB_EMIS.DBF");
    const int fO = t.requireField(PoleOblicz);
    for (int m = 0; m < n; ++m) {
      if (t.readInt(m + 1, fId) != m) blad(plik, "ID_GMINY rekordu " + std::to_string(m + 1) + " różne od jego pozycji");
      const bool emisja = t.readInt(m + 1, f[0]) > 0 || t.readInt(m + 1, f[1]) > 0 || t.readInt(m + 1, f[2]) > 0;
      if (logicalTrue(t.readString(m + 1, fO)) != emisja)
        blad(plik, "znacznik OBLICZ rekordu " + std::to_string(m + 1) + " różny od tego, czy gmina ma emisję");
      int k = tb.idEmep50[size_t(m)];
      for (int s = 0; s < 3; ++s) {
        long long v = t.readInt(m + 1, f[s]);
        if (v < 0) blad(plik, "ujemna emisja w rekordzie " + std::to_string(m + 1));
        if (k > 0) g[size_t(k)][size_t(s)] = g[size_t(k)][size_t(s)] == BrakDanych ? double(v) : g[size_t(k)][size_t(s)] + double(v);
      }
    }
    for (int s = 0; s < 3; ++s) g[5][size_t(s)] = double(t.readInt(1, f[s]));
    emisjePolskiZKomorek(tb, g, tb.idEmis, em, plik);
  } else {
    const int fD = t.requireField("ID_PL"), fR = t.requireField("ID_REG_PL");
    const int f[3] = {t.requireField("P1"), t.requireField("P2"), t.requireField("P3")};
    liczbaRekordow(t, 11);
    std::vector<int> id(size_t(LiczbaKomorek50) + 1, 0);
    int c = 0;
    for (int k = 1; k <= LiczbaKomorek50; ++k) {
      id[size_t(k)] = tb.idEmis[size_t(k)];
      if (tb.polska(k)) {
        ++c;
        g[size_t(k)] = {double(id[size_t(k)]), double(id[size_t(k)]), double(id[size_t(k)])};
      }
    }
    std::set<int> nazwane;
    for (int r = 1; r <= 10; ++r) {
      int d = int(t.readInt(r, fD)), e = int(t.readInt(r, fR));
      if (!tb.polska(d) || tb.idEmis[size_t(d)] != e || e != r)
        blad(plik, "rekord " + std::to_string(r) + " nie wskazuje komórki emitora " + std::to_string(r));
      nazwane.insert(d);
      id[size_t(d)] = e;
      for (int s = 0; s < 3; ++s) g[size_t(d)][size_t(s)] = liczba(t, r, f[s]);
    }
    if (nazwane.size() != 10) blad(plik, "nie nazywa dziesięciu różnych komórek");
    for (int s = 0; s < 3; ++s) {
      double reszta = liczba(t, 11, f[s]) / double(c - 10);
      for (int k = 1; k <= LiczbaKomorek50; ++k)
        if (g[size_t(k)][0] != BrakDanych && id[size_t(k)] == 0) g[size_t(k)][size_t(s)] = reszta;
    }
    emisjePolskiZKomorek(tb, g, id, em, plik);
  }
  return em;
}

struct Wyniki {
  // [s][1..270]: deposition, its domestic part, the concentration from every
  // emitter taking part and its transboundary part.
  std::vector<double> dep[3], depPL[3], ste[3], steEU[3];
};

Wyniki policzDepozycje(const Emisje& em, const Macierz& dep, const Macierz& ste) {
  Wyniki w;
  for (int s = 0; s < 3; ++s) {
    w.dep[s].assign(size_t(LiczbaKomorek50) + 1, 0);
    w.depPL[s].assign(size_t(LiczbaKomorek50) + 1, 0);
    w.ste[s].assign(size_t(LiczbaKomorek50) + 1, 0);
    w.steEU[s].assign(size_t(LiczbaKomorek50) + 1, 0);
    for (int j = 1; j <= LiczbaKomorek50; ++j) {
      if (wsp(dep, j, 1, s + 1) == BrakDanych) {
        w.dep[s][size_t(j)] = w.ste[s][size_t(j)] = w.steEU[s][size_t(j)] = BrakDanych;
        continue;
      }
      // Polish sources add to the concentration as to the deposition.
      double d = 0, c = 0, pl = 0, cpl = 0;
      for (int e = 0; e <= 10; ++e) {
        if (e != 4) {
          d += em.eu[e][s] * wsp(dep, j, e + 1, s + 1);
          c += em.eu[e][s] * wsp(ste, j, e + 1, s + 1);
        }
        pl += em.pl[e][s] * wsp(dep, j, e + 12, s + 1);
        cpl += em.pl[e][s] * wsp(ste, j, e + 12, s + 1);
      }
      w.dep[s][size_t(j)] = d + pl;
      w.depPL[s][size_t(j)] = pl;
      w.ste[s][size_t(j)] = c + cpl;
      w.steEU[s][size_t(j)] = c;
    }
  }
  return w;
}

// Exceedance of the critical load of acidity of one cell (eq/ha/yr).
double przekroczenieAC(double S, double N, double S1, double N0, double N1) {
  if (S < S1 && N < N1 && (N1 - N0) * S < S1 * (N1 - N)) return 0;
  if (N < N0) return S - S1;
  if (S * S1 < (N - N1) * (N1 - N0)) return S + N - N1;
  if ((N1 - N0) * (N - N0) < S1 * (S - S1)) return S - S1 + N - N0;
  const double dN = N1 - N0, dS = -S1, L = dN * dN + dS * dS, A = N * dN + S * dS, B = -S1 * N1;
  const double Np = L > 0 ? (dN * A + dS * B) / L : 0, Sp = L > 0 ? (dS * A - dN * B) / L : 0;
  return S - Sp + N - Np;
}

OcenaScenariusza ocen(const Tabele& tb, const std::string& nazwa, const Wyniki& w) {
  OcenaScenariusza o;
  o.nazwa = nazwa;
  int n = 0, wS = 0, wN = 0, wC[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) o.steMin[k] = 1e300, o.steMax[k] = -1e300;
  double sumS = 0, sumSPL = 0, sumN = 0;
  for (int j = 1; j <= LiczbaKomorek50; ++j) {
    if (!tb.polska(j)) continue;
    ++n;
    double s = w.dep[0][size_t(j)], nn = w.dep[1][size_t(j)] + w.dep[2][size_t(j)];
    if (s >= 400 && s <= 1200) ++wS;
    if (nn >= 400 && nn <= 1200) ++wN;
    o.maksN = std::max({o.maksN, w.dep[1][size_t(j)], w.dep[2][size_t(j)]});
    sumS += s;
    sumSPL += w.depPL[0][size_t(j)];
    sumN += nn;
    for (int k = 0; k < 3; ++k) {
      const double c = w.steEU[k][size_t(j)];
      if (c >= 0.5 && c <= 2.0) ++wC[k];
      o.steMin[k] = std::min(o.steMin[k], c);
      o.steMax[k] = std::max(o.steMax[k], c);
    }
  }
  // The concentrations with Polish sources over the default legend of their
  // maps (26, 27, 28, monitoring off).
  for (int k = 0; k < 3; ++k) {
    TModKolorVar leg;
    UstawLegendeDomyslna(leg, 26 + k, false, true);
    std::vector<int> ile(size_t(leg.Ilosc) + 1, 0);
    std::vector<double> c;
    for (int j = 1; j <= LiczbaKomorek50; ++j) {
      if (!tb.polska(j)) continue;
      const double v = w.ste[k][size_t(j)];
      c.push_back(v);
      double dolna = -999999.0;
      for (int i = 1; i <= leg.Ilosc; ++i) {
        if (v > dolna && v <= leg.Zakresy[size_t(i)].Wartosc) ++ile[size_t(i)];
        dolna = leg.Zakresy[size_t(i)].Wartosc;
      }
    }
    std::sort(c.begin(), c.end());
    o.steMediana[k] = c[c.size() / 2];
    o.steNajwiekszaKlasa[k] = double(*std::max_element(ile.begin(), ile.end())) / n;
    o.steGornaKlasa[k] = double(ile.back()) / n;
  }
  o.udzialS400_1200 = double(wS) / n;
  o.udzialN400_1200 = double(wN) / n;
  o.sredniaS = sumS / n;
  o.sredniaN = sumN / n;
  o.udzialKrajowyS = sumSPL / sumS;
  for (int k = 0; k < 3; ++k) o.udzialSte05_2[k] = double(wC[k]) / n;
  int przekr = 0;
  for (int r = 1; r <= LiczbaKomorek1km; ++r) {
    const int k = tb.id50[size_t(r)];
    const double S = w.dep[0][size_t(k)] * 0.625, N = (w.dep[1][size_t(k)] + w.dep[2][size_t(k)]) * 0.71428;
    const auto& c = tb.cl[size_t(r)];
    if (przekroczenieAC(S, N, c[0], c[1], c[2]) > 0) ++przekr;
  }
  o.udzialPrzekroczenAC = double(przekr) / LiczbaKomorek1km;
  return o;
}

void sprawdzVsd(const Tabele& tb) {
  const char* pola[] = {"ID",     "LONG",   "LAT",    "rho",    "Theta",  "CEC",    "percol", "Ca_we",  "Mg_we",
                        "K_we",   "Na_we",  "N_gupt", "Ca_upt", "Mg_upt", "K_upt",  "f_de",   "Ca_dep", "Mg_dep",
                        "K_dep",  "Na_dep", "Cl_dep", "Nim_acc", "Cpool", "CNrat_0", "bsat_0"};
  for (int baza = 0; baza < 2; ++baza) {
    const fs::path p = tb.data / (baza == 0 ? "VSD_1x1.DBF" : "VSD_148.DBF");
    DbfTable t = DbfTable::open(p);
    std::vector<int> f;
    for (const char* n : pola) f.push_back(t.requireField(n));
    typPola(t, f[0], true);
    liczbaRekordow(t, baza == 0 ? LiczbaKomorek1km : 148 * 4);
    const int fT = baza == 1 ? t.requireField("THICK") : -1;
    std::set<std::pair<int, long long>> pary;
    for (int r = 1; r <= t.recordCount(); ++r) {
      const int id = int(t.readInt(r, f[0]));
      for (size_t i = 1; i < f.size(); ++i) {
        double v = liczba(t, r, f[i]);
        if (i >= 3 && v < 0) blad(p, "ujemna wartość pola " + std::string(pola[i]) + " w rekordzie " + std::to_string(r));
      }
      const double lon = liczba(t, r, f[1]), lat = liczba(t, r, f[2]);
      if (lon < 13.5 || lon > 24.5 || lat < 48.8 || lat > 55.2) blad(p, "rekord " + std::to_string(r) + " poza Polską");
      if (baza == 0) {
        if (id != r) blad(p, "ID rekordu " + std::to_string(r) + " nie jest numerem komórki");
      } else {
        if (id < 1 || id > 148) blad(p, "ID rekordu " + std::to_string(r) + " poza 1..148");
        const double g = liczba(t, r, fT);
        bool znana = false;
        for (double x : GruboscWarstw) znana = znana || std::fabs(x - g) < 1e-9;
        if (!znana) blad(p, "THICK rekordu " + std::to_string(r) + " nie jest grubością warstwy");
        if (!pary.insert({id, std::llround(g * 100)}).second)
          blad(p, "powtórzona para ID, THICK w rekordzie " + std::to_string(r));
      }
    }
  }
  const fs::path p = tb.data / "Dep_hist.DBF";
  DbfTable t = DbfTable::open(p);
  liczbaRekordow(t, 501);
  const int fy = t.requireField("year");
  const int f[4] = {t.requireField("SO4"), t.requireField("NO3"), t.requireField("NH4"), t.requireField("CA_")};
  std::map<int, double> so4;
  for (int r = 1; r <= 501; ++r) {
    if (t.readInt(r, fy) != 1799 + r) blad(p, "rok rekordu " + std::to_string(r) + " nie jest kolejny");
    for (int k = 0; k < 4; ++k)
      if (!(liczba(t, r, f[k]) > 0)) blad(p, "niedodatnia wartość w rekordzie " + std::to_string(r));
    so4[1799 + r] = liczba(t, r, f[0]);
  }
  for (const auto& [rok, v] : so4)
    if (v > so4[1980]) blad(p, "szczyt SO4 nie przypada na rok 1980");
  if (!(so4[1880] < so4[1950] && so4[1950] < so4[1980] && so4[2000] < so4[1990]))
    blad(p, "przebieg SO4 nie rośnie od lat 1880 do 1980 albo nie maleje po 1990");
}

void sprawdzMonitoring(const Tabele& tb) {
  const fs::path p = tb.data / "MonDep" / "mon2000.DBF";
  DbfTable t = DbfTable::open(p);
  const int fId = t.requireField("ID");
  const int f[5] = {t.requireField("ASO4"), t.requireField("ANOG"), t.requireField("SO2"), t.requireField("NO2"),
                    t.requireField("PM10")};
  if (t.recordCount() < 1) blad(p, "jest pusty");
  std::set<int> id;
  for (int r = 1; r <= t.recordCount(); ++r) {
    int k = int(t.readInt(r, fId));
    if (!tb.polska(k) || !id.insert(k).second) blad(p, "ID rekordu " + std::to_string(r) + " nie jest nową komórką Polski");
    for (int i : f)
      if (!(liczba(t, r, i) > 0)) blad(p, "niedodatni pomiar w rekordzie " + std::to_string(r));
  }
  const fs::path e = tb.data / "MonDep" / "Stacje.emf";
  std::ifstream in(e, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t o) {
    return uint32_t(uint8_t(b[o])) | uint32_t(uint8_t(b[o + 1])) << 8 | uint32_t(uint8_t(b[o + 2])) << 16 |
           uint32_t(uint8_t(b[o + 3])) << 24;
  };
  if (b.size() < 200 || u32(0) != 1 || b.compare(40, 4, " EMF") != 0 || u32(48) != b.size())
    blad(e, "nie jest poprawnym plikiem Enhanced Metafile");
  // Walk the records up to EMR_EOF.
  size_t o = 0;
  uint32_t typ = 0;
  while (o + 8 <= b.size()) {
    typ = u32(o);
    uint32_t n = u32(o + 4);
    if (n < 8 || n % 4 || o + n > b.size()) blad(e, "uszkodzony rekord pod adresem " + std::to_string(o));
    o += n;
    if (typ == 14) break;
  }
  if (typ != 14 || o != b.size()) blad(e, "nie kończy się rekordem EMR_EOF");
}

// Every language file: CR LF line ends, room for the texts the program uses,
// and as many numbered lines as the Polish file (same number, same text).
void sprawdzJezyk(const Tabele& tb) {
  int wzor = -1;
  for (const auto& j : PlikiJezykow) {
    const fs::path p = tb.data / j.wynik;
    std::ifstream in(p, std::ios::binary);
    if (!in) blad(p, "brak pliku");
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t poz = 0; poz < b.size();) {
      const size_t k = b.find("\r\n", poz);
      if (k == std::string::npos) blad(p, "wiersz bez zakończenia CR LF");
      poz = k + 2;
    }
    const int tekstow = liczbaTekstow(b);
    if (tekstow < NajwyzszyUzywanyTekst || tekstow > MaksTekstow)
      blad(p, "ma " + std::to_string(tekstow) + " tekstów, oczekiwano " + std::to_string(NajwyzszyUzywanyTekst) + ".." +
                  std::to_string(MaksTekstow));
    if (wzor >= 0 && tekstow != wzor)
      blad(p, "ma " + std::to_string(tekstow) + " tekstów, a plik języka polskiego " + std::to_string(wzor));
    if (wzor < 0) wzor = tekstow;
  }
}

}  // namespace

RaportZbioru sprawdzZbiorDanych(const fs::path& root) {
  Tabele tb;
  tb.data = root / "DATA";
  tb.sce = root / "SCE" / "PL";
  RaportZbioru rap;
  rap.root = root;
  czytajReferencje(tb);
  tb.dep2000 = czytajMacierz(tb.data / "WSP_PRZE_2000.DBF");
  tb.ste2000 = czytajMacierz(tb.data / "WSP_PRZE_STE_2000.DBF");
  tb.dep2010 = czytajMacierz(tb.data / "WSP_PRZE_2010.DBF");
  tb.ste2010 = czytajMacierz(tb.data / "WSP_PRZE_STE_2010.DBF");
  sprawdzMacierz(tb, tb.dep2000, tb.data / "WSP_PRZE_2000.DBF");
  sprawdzMacierz(tb, tb.ste2000, tb.data / "WSP_PRZE_STE_2000.DBF");
  sprawdzMacierz(tb, tb.dep2010, tb.data / "WSP_PRZE_2010.DBF");
  sprawdzMacierz(tb, tb.ste2010, tb.data / "WSP_PRZE_STE_2010.DBF");
  policzCL(tb, rap);
  sprawdzVsd(tb);
  sprawdzMonitoring(tb);
  sprawdzJezyk(tb);

  // Scenarios, in name order.
  std::vector<fs::path> pliki;
  for (const auto& e : fs::directory_iterator(tb.sce))
    if (e.path().extension() == ".SCE") pliki.push_back(e.path());
  std::sort(pliki.begin(), pliki.end());
  int rodzajow[4] = {0, 0, 0, 0}, oficjalnychGminnych = 0;
  for (const auto& p : pliki) {
    std::ifstream in(p, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() != 3065 || b.compare(0, 3, "SCE") != 0) blad(p, "nagłówek scenariusza nie ma 3065 bajtów");
    const int rodzaj = uint8_t(b[62]);
    if (rodzaj > 3) blad(p, "rodzaj scenariusza poza 0..3");
    if (b.find('\x01', 11) > 60 || b.find('\x01', 65) == std::string::npos) blad(p, "tekst bez bajtu końca");
    const std::string nazwa = p.stem().string();
    ++rodzajow[rodzaj];
    if (rodzaj == 2 && (nazwa.find("2000") != std::string::npos || nazwa.find("2010") != std::string::npos))
      ++oficjalnychGminnych;
    const fs::path tabela = tb.sce / (nazwa + ".dbf");
    const bool r2010 = nazwa.find("2010") != std::string::npos;
    const Emisje em = emisjeScenariusza(tb, tabela, rodzaj);
    const Wyniki w = policzDepozycje(em, r2010 ? tb.dep2010 : tb.dep2000, r2010 ? tb.ste2010 : tb.ste2000);
    OcenaScenariusza o = ocen(tb, nazwa, w);
    rap.scenariusze.push_back(o);
    ++rap.scenariuszy;
  }
  if (rodzajow[0] < 1 || rodzajow[1] < 1 || rodzajow[3] < 1 || oficjalnychGminnych < 3)
    blad(tb.sce, "brak scenariuszy wszystkich rodzajów (0, 1, 3 i trzech oficjalnych gminnych na lata 2000 i 2010)");
  return rap;
}

void sprawdzZakresy(const RaportZbioru& rap) {
  const fs::path data = rap.root / "DATA", sce = rap.root / "SCE" / "PL";
  if (rap.udzialCLmaxS200_2000 < 0.85)
    blad(data / "CL_INPUT.DBF", "CLmax(S) w 200..2000 tylko w " + std::to_string(rap.udzialCLmaxS200_2000 * 100) + " % komórek");
  std::map<std::string, OcenaScenariusza> oceny;
  for (const auto& o : rap.scenariusze) oceny[o.nazwa] = o;
  if (!oceny.count("GMINY_2000") || !oceny.count("GMINY_2010") || !oceny.count("EMEP_2000"))
    blad(sce, "brak scenariuszy GMINY_2000, GMINY_2010 albo EMEP_2000");
  const fs::path ref = sce / "GMINY_2000.SCE";
  const OcenaScenariusza& a = oceny["GMINY_2000"];
  auto wymagaj = [&](bool ok, const std::string& co) {
    if (!ok) blad(ref, co);
  };
  wymagaj(a.udzialS400_1200 >= 0.75, "depozycja S w 400..1200 mg/m2/rok tylko w " + std::to_string(a.udzialS400_1200 * 100) + " % komórek");
  wymagaj(a.udzialN400_1200 >= 0.75, "depozycja N w 400..1200 mg/m2/rok tylko w " + std::to_string(a.udzialN400_1200 * 100) + " % komórek");
  wymagaj(a.maksN <= 1200, "depozycja N z jednego związku powyżej 1200 mg/m2/rok");
  wymagaj(a.udzialKrajowyS >= 0.55 && a.udzialKrajowyS <= 0.65,
          "udział krajowy depozycji S " + std::to_string(a.udzialKrajowyS * 100) + " % poza 55..65 %");
  for (int k = 0; k < 3; ++k) {
    wymagaj(a.udzialSte05_2[k] >= 0.75, "stężenie transgraniczne substancji " + std::to_string(k + 1) +
                                            " w 0.5..2 tylko w " + std::to_string(a.udzialSte05_2[k] * 100) +
                                            " % komórek");
    wymagaj(a.steNajwiekszaKlasa[k] <= 0.35 && a.steGornaKlasa[k] < 0.10,
            "stężenie substancji " + std::to_string(k + 1) + " nie pasuje do legendy domyślnej: największa klasa " +
                std::to_string(a.steNajwiekszaKlasa[k] * 100) + " %, najwyższa " +
                std::to_string(a.steGornaKlasa[k] * 100) + " % komórek");
  }
  wymagaj(a.udzialPrzekroczenAC >= 0.25 && a.udzialPrzekroczenAC <= 0.5,
          "przekroczenia ładunku kwasowości w " + std::to_string(a.udzialPrzekroczenAC * 100) + " % komórek, poza 25..50 %");
  wymagaj(oceny["GMINY_2010"].udzialPrzekroczenAC < a.udzialPrzekroczenAC, "w roku 2010 przekroczeń nie jest mniej");
  wymagaj(std::fabs(oceny["EMEP_2000"].sredniaS - a.sredniaS) < 1e-6 * a.sredniaS,
          "scenariusz siatkowy EMEP_2000 daje inną depozycję niż gminny GMINY_2000");
}

std::string opisRaportu(const RaportZbioru& r) {
  std::ostringstream o;
  o.imbue(std::locale::classic());
  o.precision(4);
  o << "CLmax(S) w 200..2000: " << r.udzialCLmaxS200_2000 * 100 << " %, min Q " << r.minQ << ", min ALle "
    << r.minALle << " (z parametrami " << r.minALleParametry << ")\n";
  for (const auto& s : r.scenariusze)
    o << s.nazwa << ": S " << s.sredniaS << " mg/m2 (w 400..1200: " << s.udzialS400_1200 * 100 << " %), N "
      << s.sredniaN << " (" << s.udzialN400_1200 * 100 << " %), krajowy S " << s.udzialKrajowyS * 100
      << " %, stężenia (mediana) SO2 " << s.steMediana[0] << ", NO2 " << s.steMediana[1] << ", NH3 "
      << s.steMediana[2] << " ug/m3, największa klasa legendy " << s.steNajwiekszaKlasa[0] * 100 << "/"
      << s.steNajwiekszaKlasa[1] * 100 << "/" << s.steNajwiekszaKlasa[2] * 100 << " %, najwyższa "
      << s.steGornaKlasa[0] * 100 << "/" << s.steGornaKlasa[1] * 100 << "/" << s.steGornaKlasa[2] * 100
      << " %, transgraniczne w 0.5..2: " << s.udzialSte05_2[0] * 100 << "/" << s.udzialSte05_2[1] * 100 << "/"
      << s.udzialSte05_2[2] * 100 << " % (SO2 " << s.steMin[0] << ".." << s.steMax[0] << ", NO2 " << s.steMin[1]
      << ".." << s.steMax[1] << ", NH3 " << s.steMin[2] << ".." << s.steMax[2] << " ug/m3), przekroczenia AC "
      << s.udzialPrzekroczenAC * 100 << " %\n";
  return o.str();
}

}  // namespace tervo::datagen
