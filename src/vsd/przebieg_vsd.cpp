#include "vsd/przebieg_vsd.h"

#include <cmath>
#include <limits>

#include "platform/error.h"
#include "platform/number_format.h"

namespace tervo {

void TVSDObject::Wywolaj(TFunkcjaVSD f) {
  f(&status, Thick, Bulkdens, Theta, pCO2, expAl, KAlox, CEC, Excmod, KAlBC, KHBC, f_de, percol, Ca_we, Mg_we, K_we,
    Na_we, N_gupt, Ca_upt, Mg_upt, K_upt, Sdep, Ndep, BCdep, Mg_dep, K_dep, Na_dep, Cl_dep, Nim_acc, Cpool, &CNrat,
    &Stan2, &Stan3, &H, &SO4, &NO3, &BC, &DodANC, &OdjANC, &Al, &Wynik41, &EBc, &EAl, &EH);
}

double TryStrToFloat(const TTekstPola& pole, std::string_view nazwa) {
  const auto v = parseDouble(pole(nazwa));
  if (!v || *v == -999)
    throw TBladParametruVSD{"You must specify numeric values for " + std::string(nazwa) + ". Please try again."};
  return *v;
}

TUstawieniaVSD UstawWartosciDlaVSD(const TTekstPola& pole, double thick, int excmod, bool immobilizacja,
                                   double bcDepBaza) {
  auto liczba = [&](std::string_view n) { return TryStrToFloat(pole, n); };
  auto rok = [&](std::string_view n) {
    const double v = liczba(n);
    if (v != std::floor(v) || v < 0 || v >= LataHistoriiDep)
      throw TBladParametruVSD{"You must specify numeric values for " + std::string(n) + ". Please try again."};
    return int(v);
  };
  TUstawieniaVSD u;
  TVSDObject& a = u.argumenty;
  const double bsat = liczba("bsat_0");
  a.EBc = bsat < 0 ? -1.0f : float(bsat / 100.0);  // the tables hold percent, the model fractions
  a.Thick = float(thick);
  a.Bulkdens = float(liczba("Bulkdens"));
  a.Theta = float(liczba("Theta"));
  a.expAl = float(liczba("expAl"));
  a.CEC = float(liczba("CEC"));
  a.f_de = float(liczba("f_de"));
  a.percol = float(liczba("percol"));
  a.Ca_we = float(liczba("Ca_we"));
  a.Mg_we = float(liczba("Mg_we"));
  a.K_we = float(liczba("K_we"));
  a.Na_we = float(liczba("Na_we"));
  a.N_gupt = float(liczba("N_gupt"));
  a.Ca_upt = float(liczba("Ca_upt"));
  a.Mg_upt = float(liczba("Mg_upt"));
  a.K_upt = float(liczba("K_upt"));
  a.Na_dep = float(liczba("Na_dep"));
  a.Cl_dep = float(liczba("Cl_dep"));
  a.Nim_acc = float(liczba("Nim_acc"));
  a.Cpool = float(liczba("Cpool"));
  a.CNrat = float(liczba("CNrat_0"));
  if (!immobilizacja) a.Nim_acc = a.Cpool = 0;
  a.Excmod = excmod;
  a.Ndep = a.Stan2 = a.Stan3 = 0;

  const double lgKAlBC = liczba("lgKalBC"), lgKHBC = liczba("lgKHBC"), lgKAlox = liczba("lgKAlox");
  a.KAlox = float(3.0 * std::pow(10.0, lgKAlox + 3.0 - 3.0 * a.expAl));
  if (excmod == 1) {
    a.KAlBC = float(2000.0 * 2000.0 * 2000.0 / (3000.0 * 3000.0) * std::pow(10.0, lgKAlBC));
    a.KHBC = float(0.002 * std::pow(10.0, lgKHBC));
  } else {
    a.KAlBC = float(std::sqrt(20.0) / std::cbrt(3.0) * std::pow(10.0, lgKAlBC));
    a.KHBC = float(std::sqrt(0.002) * std::pow(10.0, lgKHBC));
  }
  a.pCO2 = float(std::pow(10.0, -3.5)) * float(liczba("pCO2fac"));

  u.DepSBaza = liczba("S02_dep");
  u.DepNOxBaza = liczba("NOx_dep");
  u.DepNH3Baza = liczba("NH3_dep");
  u.BCdepBaza = bcDepBaza;
  u.RokOd = rok("PeriodStart");
  u.RokDo = rok("PeriodEnd");
  u.RokOdniesienia = rok("DepYear");
  return u;
}

void UruchomPrzebiegVSD(const TUstawieniaVSD& u, const THistoriaDep& h, TFunkcjaVSD f, std::vector<TWierszVSD>& wyniki,
                        std::vector<std::string>& linie) {
  linie.clear();
  const std::string tabela = NazwaHistoriiDep;
  const TRokHistorii* r = h.rok(u.RokOdniesienia);
  if (!r)
    throw Blad("Tabela " + tabela + " nie ma roku odniesienia " + std::to_string(u.RokOdniesienia) + ".");
  if (r->SO4 == 0 || r->NO3 == 0 || r->NH4 == 0 || r->CA_ == 0)
    throw Blad("Tabela " + tabela + ": rok odniesienia " + std::to_string(u.RokOdniesienia) +
               " ma zerowy współczynnik depozycji, którym nie można skalować innych lat.");
  for (int y = u.RokOd; y <= u.RokDo; ++y)
    if (!h.rok(y)) throw Blad("Tabela " + tabela + " nie ma roku " + std::to_string(y) + " okresu obliczeń.");

  TVSDObject a = u.argumenty;
  for (int y = u.RokOd; y <= u.RokDo; ++y) {
    const TRokHistorii& H = *h.rok(y);
    a.Sdep = float(H.SO4 / r->SO4 * u.DepSBaza);
    a.Ndep = float(H.NO3 / r->NO3 * u.DepNOxBaza + H.NH4 / r->NH4 * u.DepNH3Baza);
    a.BCdep = float(H.CA_ / r->CA_ * u.BCdepBaza);
    a.Wywolaj(f);
    if (a.status == 2)
      throw Blad("Model VSD nie przyjął parametrów w roku " + std::to_string(y) +
                 " (grubość, gęstość, wilgotność, CEC i odpływ muszą być dodatnie, ułamek denitryfikacji mniejszy od 1).");
    const float anc = a.BC + a.DodANC - a.SO4 - a.NO3 - a.OdjANC;
    const float stosunek = a.BC > 0 ? float(0.6666666666666666 * a.Al / a.BC) : std::numeric_limits<float>::quiet_NaN();
    wyniki.push_back({a.Sdep, a.Ndep, a.BCdep, a.H, a.SO4, a.NO3, a.BC, a.Al, a.EBc, a.EAl, a.EH, anc, stosunek});
    std::string l = FormatC("%5d", y);
    for (float v : {a.Sdep, a.Ndep, a.BCdep, a.H, a.SO4, a.NO3, a.BC, a.Al, a.EBc, a.EAl, a.EH, a.Stan2, a.Stan3, 0.0f})
      l += FormatC("%10.6f", v);
    linie.push_back(std::move(l));
  }
}

}  // namespace tervo
