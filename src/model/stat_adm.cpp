#include "model/stat_adm.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "maps/katalog.h"
#include "maps/wielkie_litery.h"
#include "model/raster.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

constexpr int IleEmitorowEU = 11;
constexpr double PowierzchniaKomorki = 2500.0;  // km2 of one 50 km cell

// WkladyStat[receptor 1..270][European emitter 0..10][substance 1..3].
class TWkladyStat {
public:
  TWkladyStat() : v_(size_t(LiczbaReceptorow) * IleEmitorowEU * 3, 0.0) {}
  double& operator()(int j, int e, int s) { return v_[size_t(((j - 1) * IleEmitorowEU + e) * 3 + (s - 1))]; }

private:
  std::vector<double> v_;
};

std::string udzial(double u, double suma) {
  // A substance whose total is 0 has no shares; its rows, all 0, show 0.0%.
  if (suma == 0) return "0.0%";
  return FormatFloat("0.0", 100 / suma * u) + "%";
}

// The decimals of a column of values: one, or as many more (up to six) as
// the column needs so that no value above 0 reads 0 and values that differ
// read differently (concentrations of a few thousandths would all be "0.0").
int MiejscaKolumny(const std::vector<double>& v) {
  for (int d = 1; d < 6; ++d) {
    const std::string wzor = "0." + std::string(size_t(d), '0');
    bool dosc = true;
    for (size_t i = 0; i < v.size() && dosc; ++i) {
      const std::string a = FormatFloat(wzor, v[i]);
      if (v[i] > 0 && parseDouble(a).value_or(0) == 0) dosc = false;
      for (size_t k = 0; k < i && dosc; ++k) dosc = v[k] == v[i] || FormatFloat(wzor, v[k]) != a;
    }
    if (dosc) return d;
  }
  return 6;
}

}  // namespace

TWynikStatAdm PrzeliczStatAdm(const TWejscieStatAdm& we) {
  TWynikStatAdm w;
  if (we.Jednostka == NoDataInt) return w;
  const bool depozycja = we.RodzajStatAdm == 1;
  const TTabOfAdm2Grid brakPar;
  const TTabOfAdm2Grid& pary = we.TabAdm2Grid ? *we.TabAdm2Grid : brakPar;
  const TKatalogMap& katalog = we.Katalog ? *we.Katalog : KatalogMap();

  // The unit's cells, each once, in the order of their first pair.
  std::vector<int32_t> komorki;
  {
    std::array<bool, LiczbaReceptorow + 1> jest{};
    for (size_t r = 0; r < pary.size(); ++r) {
      if (pary[r].ID != we.Jednostka) continue;
      const int32_t c = pary[r].ID_EMEP50;
      if (c < 1 || c > LiczbaReceptorow)
        throw Blad(TekstLub(2243, "Tabela %1, rekord %2: komórka ID_EMEP50 = %3 jest spoza siatki odbiorców (1..%4).",
                            {nazwaPliku(PlikAdm2Grid(we.PlikPodzialu)), std::to_string(r + 1), std::to_string(c),
                             std::to_string(LiczbaReceptorow)}));
      if (!jest[size_t(c)]) {
        jest[size_t(c)] = true;
        komorki.push_back(c);
      }
    }
  }
  if (!we.MacierzDep.pelna() || (!depozycja && !we.MacierzSte.pelna()))
    throw Blad(TekstLub(2244, "Brak współczynników transferu dla statystyk jednostki administracyjnej."));

  // Contributions of each European emitter to each receptor.
  TWkladyStat wklady;
  const TEmisjaEmitorow zero{};
  const TEmisjaEmitorow& emisja = we.EmisjaEU ? *we.EmisjaEU : zero;
  for (int e = 0; e < IleEmitorowEU; ++e)
    for (int j = 1; j <= LiczbaReceptorow; ++j) {
      if (we.MacierzDep(j, e + 1, 1) == NoDataValue) continue;
      for (int s = 1; s <= 3; ++s) {
        const double wsp = depozycja ? we.MacierzDep(j, e + 1, s) : we.MacierzSte(j, e + 1, s);
        const double f = emisja[size_t(e)][size_t(s)] * wsp;
        if (!std::isfinite(f)) {
          // The value stored so far for (j, e, s), which stays, and the failed product.
          w.Komunikaty.push_back(std::to_string(j) + ":" + std::to_string(e) + ":" + std::to_string(s) + " " +
                                 LiczbaNaTekst(wklady(j, e, s), 6) + " " + LiczbaNaTekst(f, 6));
          continue;
        }
        if (f > 0) wklady(j, e, s) = f;
      }
    }

  // Results per emitter. Poland ("Polska", the domestic row) always counts:
  // its European emission is the current Polish total.
  std::array<std::array<double, 4>, IleEmitorowEU> wynik{};
  std::unique_ptr<TUdzialJednostki> pokrycie;
  if (depozycja && !komorki.empty())
    pokrycie = std::make_unique<TUdzialJednostki>(PunktyObiektu(katalog, we.PlikPodzialu, we.Jednostka));
  // A concentration is the mean over the unit's cells with data, the same
  // cells for every emitter, zeros included.
  auto maDane = [&](int c) {
    for (int e = 0; e < IleEmitorowEU; ++e) {
      if (we.MacierzDep(c, e + 1, 1) == NoDataValue) return false;
      for (int s = 1; s <= 3; ++s)
        if (we.MacierzSte(c, e + 1, s) == NoDataValue) return false;
    }
    return true;
  };
  int komorekZDanymi = 0;
  for (int32_t c : komorki) {
    // The share depends on the unit and the cell only: one overlay per cell.
    double a = 0.0;
    if (depozycja) {
      try {
        a = (*pokrycie)(PunktyObiektu(katalog, "DATA\\EMEP_50", c));
      } catch (const Blad& b) {
        throw Blad(std::string(b.what()) + " " +
                   TekstLub(2245, "Jednostka %1 mapy %2, komórka %3.",
                            {std::to_string(we.Jednostka), we.PlikPodzialu, std::to_string(c)}));
      }
    } else {
      if (!maDane(c)) continue;
      ++komorekZDanymi;
    }
    for (int e = 0; e < IleEmitorowEU; ++e)
      for (int s = 1; s <= 3; ++s) {
        const double wk = wklady(c, e, s);
        wynik[size_t(e)][size_t(s)] += depozycja ? wk / 1000 * (a * PowierzchniaKomorki) : wk;
      }
  }
  if (!depozycja && komorekZDanymi > 0)
    for (auto& r : wynik)
      for (int s = 1; s <= 3; ++s) r[size_t(s)] /= komorekZDanymi;

  // Rows.
  const auto& nazwy = NazwyEmitorowEU();
  for (int e = 0; e < IleEmitorowEU; ++e) {
    const auto& r = wynik[size_t(e)];
    if (!(r[1] > 0 || r[2] > 0 || r[3] > 0)) continue;
    TRecOfUdzialy row;
    row.NazwaEmitora = nazwy[size_t(e)];
    row.Krajowy = false;
    row.NrEmitora = e;
    row.Udzialy = r;
    w.Wiersze.push_back(std::move(row));
  }
  for (auto& row : w.Wiersze)
    if (WielkieLitery(row.NazwaEmitora) == "POLSKA") {
      row.NazwaEmitora = NazwaKrajowa;
      row.Krajowy = true;
    }
  const int sort = we.SortStatAdm;
  if (sort >= 1 && sort <= 3) {
    const size_t n = w.Wiersze.size();
    for (size_t pass = 0; pass < n; ++pass)
      for (size_t h = 0; h + 1 < n; ++h) {
        const double a = w.Wiersze[h].Udzialy[size_t(sort)], b = w.Wiersze[h + 1].Udzialy[size_t(sort)];
        if (we.KierunekSortStatAdm == 0 ? a < b : b < a) std::swap(w.Wiersze[h], w.Wiersze[h + 1]);
      }
    w.KolumnaObrazka = 2 * sort;
    w.ObrazekNaglowka = we.KierunekSortStatAdm == 0 ? 5 : 4;
  } else {
    w.KolumnaObrazka = 1;
    w.ObrazekNaglowka = 4;
  }

  // Totals, titles, list.
  for (const auto& row : w.Wiersze)
    for (int s = 1; s <= 3; ++s) w.Sumy[size_t(s)] += row.Udzialy[size_t(s)];
  w.Label1 = we.NazwaJednostki;
  // The deposition of each substance's element, in tonnes a year, as the
  // deposition maps and statistics name it.
  w.TytulyKolumn = depozycja ? std::array<std::string, 3>{"S [t/rok]", "N·NOx [t/rok]", "N·NH3 [t/rok]"}
                             : std::array<std::string, 3>{"SO2 [µg/m3]", "NO2 [µg/m3]", "NH3 [µg/m3]"};
  std::array<std::string, 4> wzory{"", "0.0", "0.0", "0.0"};
  if (!depozycja)
    for (int s = 1; s <= 3; ++s) {
      std::vector<double> v;
      for (const auto& row : w.Wiersze) v.push_back(row.Udzialy[size_t(s)]);
      v.push_back(w.Sumy[size_t(s)]);
      wzory[size_t(s)] = "0." + std::string(size_t(MiejscaKolumny(v)), '0');
    }
  for (const auto& row : w.Wiersze) {
    TPozycjaStatAdm p;
    p.Obrazek = row.Krajowy ? 1 : 0;
    p.Nazwa = row.NazwaEmitora;
    for (int s = 1; s <= 3; ++s) {
      p.Kolumny[size_t(2 * (s - 1))] = FormatFloat(wzory[size_t(s)], row.Udzialy[size_t(s)]);
      p.Kolumny[size_t(2 * (s - 1) + 1)] = udzial(row.Udzialy[size_t(s)], w.Sumy[size_t(s)]);
    }
    w.Lista.push_back(std::move(p));
  }
  TPozycjaStatAdm suma;
  suma.Obrazek = depozycja ? 2 : -1;
  suma.Nazwa = depozycja ? "Suma depozycji" : "Średnie stężenie";
  for (int s = 1; s <= 3; ++s) suma.Kolumny[size_t(2 * (s - 1))] = FormatFloat(wzory[size_t(s)], w.Sumy[size_t(s)]);
  w.Lista.push_back(std::move(suma));

  // Chart.
  const std::array<bool, 3> zaznaczone = {we.Ustawienia.SO2, we.Ustawienia.NOx, we.Ustawienia.NH3};
  for (const auto& row : w.Wiersze) {
    const bool pokaz = row.Krajowy ? we.Ustawienia.DepKraj : we.Ustawienia.DepTrans;
    if (!pokaz) continue;
    for (int s = 1; s <= 3; ++s)
      if (zaznaczone[size_t(s - 1)] && row.Udzialy[size_t(s)] > 0)
        w.Serie[size_t(s - 1)].push_back(TPunktWykresu{row.Udzialy[size_t(s)], row.NazwaEmitora});
  }
  // Title and foot start as one empty line each; the foot lines follow.
  w.Tytul = {""};
  w.Stopka = {""};
  static const std::array<const char*, 3> stopkaDep = {"Depozycja całkowita SO2:", "Depozycja całkowita NOx:",
                                                       "Depozycja całkowita NH3:"};
  static const std::array<const char*, 3> stopkaSte = {"Stężenia SO2:", "Stężenia NO2:", "Stężenia NH3:"};
  for (int s = 1; s <= 3; ++s) {
    w.SeriaWLegendzie[size_t(s - 1)] = zaznaczone[size_t(s - 1)];
    if (zaznaczone[size_t(s - 1)])
      w.Stopka.push_back(std::string(depozycja ? stopkaDep[size_t(s - 1)] : stopkaSte[size_t(s - 1)]) +
                         FormatFloat("0", w.Sumy[size_t(s)]));
  }
  w.Policzono = true;
  return w;
}

bool ListViewAdmStatColumnClick(int kolumna, uint8_t& sort, uint8_t& kierunek) {
  int wartosc;
  switch (kolumna) {
    case 1: wartosc = 0; break;
    case 2: wartosc = 1; break;
    case 4: wartosc = 2; break;
    case 6: wartosc = 3; break;
    default: return false;
  }
  if (wartosc == sort) kierunek = kierunek == 0 ? 1 : 0;
  sort = uint8_t(wartosc);
  return true;
}

}  // namespace tervo
