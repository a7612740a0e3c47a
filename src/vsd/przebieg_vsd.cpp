#include "vsd/przebieg_vsd.h"

#include <cmath>
#include <limits>

#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"
#include "vsd/pola_vsd.h"

namespace tervo {

void TVSDObject::Wywolaj(TFunkcjaVSD f) {
  f(&status, Thick, Bulkdens, Theta, pCO2, expAl, KAlox, CEC, Excmod, KAlBC, KHBC, f_de, percol, Ca_we, Mg_we, K_we,
    Na_we, N_gupt, Ca_upt, Mg_upt, K_upt, Sdep, Ndep, BCdep, Mg_dep, K_dep, Na_dep, Cl_dep, Nim_acc, Cpool, &CNrat,
    &Stan2, &Stan3, &H, &SO4, &NO3, &BC, &DodANC, &OdjANC, &Al, &Wynik41, &EBc, &EAl, &EH);
}

double TryStrToFloat(const TTekstPola& pole, std::string_view nazwa) {
  const std::string tekst = pole(nazwa);
  const auto v = parseTypedNumber(tekst);
  if (!v || *v == -999)
    throw TBladParametruVSD{TekstZ(TekstyVSD::NieLiczba, {EtykietaPolaVSD(nazwa), tekst}), std::string(nazwa)};
  if (const TPoleVSD* p = PoleVSD(nazwa))
    if (std::string b = BladWartosciPolaVSD(*p, *v); !b.empty()) throw TBladParametruVSD{b, std::string(nazwa)};
  return *v;
}

double LgK1KH(double tempC) {
  // log10 K1 and log10 KH (mol/l and mol/l/atm) of Plummer & Busenberg
  // (1982); 10^6 turns (mol/l)^2 into (eq/m3)^2.
  const double T = tempC + 273.15, lgT = std::log10(T);
  const double lgKH = 108.3865 + 0.01985076 * T - 6919.53 / T - 40.45154 * lgT + 669365.0 / (T * T);
  const double lgK1 = -356.3094 - 0.06091964 * T + 21834.37 / T + 126.8339 * lgT - 1684915.0 / (T * T);
  return lgK1 + lgKH + 6.0;
}

TUstawieniaVSD UstawWartosciDlaVSD(const TTekstPola& pole, double thick, int excmod, bool immobilizacja,
                                   double bcDepBaza) {
  auto liczba = [&](std::string_view n) { return TryStrToFloat(pole, n); };
  // A constant derived from a box must fit the routine's single precision too.
  auto stala = [](double x, std::string_view n) {
    if (!(std::fabs(x) <= double(std::numeric_limits<float>::max())))
      throw TBladParametruVSD{TekstZ(TekstyVSD::PozaZakresem, {EtykietaPolaVSD(n)}), std::string(n)};
    return float(x);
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
  a.KAlox = stala(3.0 * std::pow(10.0, lgKAlox + 3.0 - 3.0 * a.expAl), "lgKAlox");
  if (excmod == 1) {
    a.KAlBC = stala(2000.0 * 2000.0 * 2000.0 / (3000.0 * 3000.0) * std::pow(10.0, lgKAlBC), "lgKalBC");
    a.KHBC = stala(0.002 * std::pow(10.0, lgKHBC), "lgKHBC");
  } else {
    a.KAlBC = stala(std::sqrt(20.0) / std::cbrt(3.0) * std::pow(10.0, lgKAlBC), "lgKalBC");
    a.KHBC = stala(std::sqrt(0.002) * std::pow(10.0, lgKHBC), "lgKHBC");
  }
  const double temperatura = std::pow(10.0, LgK1KH(liczba("temp")) - LgK1KH(8.0));
  a.pCO2 = stala(double(float(std::pow(10.0, -3.5))) * liczba("pCO2fac") * temperatura, "pCO2fac");

  u.DepSBaza = liczba("S02_dep");
  u.DepNOxBaza = liczba("NOx_dep");
  u.DepNH3Baza = liczba("NH3_dep");
  u.BCdepBaza = bcDepBaza;
  u.RokOd = int(liczba("PeriodStart"));
  u.RokDo = int(liczba("PeriodEnd"));
  u.RokOdniesienia = int(liczba("DepYear"));
  if (u.RokDo < u.RokOd)
    throw TBladParametruVSD{
        TekstZ(TekstyVSD::OkresOdwrotny, {std::to_string(u.RokDo), std::to_string(u.RokOd)}), "PeriodEnd"};
  return u;
}

namespace {

// The year of the history a scaling divides by: present (else the message
// `brak`), its factor not 0.
const TRokHistorii& rokSkali(const THistoriaDep& h, int rok, double TRokHistorii::*pole, const char* nazwaPola,
                             const std::string& brak) {
  const TRokHistorii* r = h.rok(rok);
  if (!r) throw Blad(brak);
  if (r->*pole == 0)
    throw Blad(TekstZ(TekstyVSD::ZerowyWspolczynnik, {NazwaHistoriiDep, std::to_string(rok), nazwaPola}));
  return *r;
}

// The message of a year the routine could not compute.
std::string przyczyna(int32_t status, int rok) {
  const std::string y = std::to_string(rok);
  switch (status) {
    case VSD_ZLE_DANE: return TekstZ(TekstyVSD::Status2, {y});
    case VSD_POZA_ZAKRESEM: return TekstZ(TekstyVSD::Status3, {y, EtykietaPolaVSD("percol")});
    case VSD_BEZ_ROWNOWAGI: return TekstZ(TekstyVSD::Status4, {y});
    default: return TekstZ(TekstyVSD::StatusNieznany, {y, std::to_string(status)});
  }
}

}  // namespace

void UruchomPrzebiegVSD(const TUstawieniaVSD& u, const THistoriaDep& h, TFunkcjaVSD f, std::vector<TRokVSD>& wyniki) {
  const std::string brakOdniesienia = TekstZ(
      TekstyVSD::BrakRokuOdniesienia, {NazwaHistoriiDep, std::to_string(u.RokOdniesienia), EtykietaPolaVSD("DepYear")});
  const TRokHistorii& odn = rokSkali(h, u.RokOdniesienia, &TRokHistorii::SO4, "SO4", brakOdniesienia);
  rokSkali(h, u.RokOdniesienia, &TRokHistorii::NO3, "NO3", brakOdniesienia);
  rokSkali(h, u.RokOdniesienia, &TRokHistorii::NH4, "NH4", brakOdniesienia);
  const TRokHistorii& r1989 =
      rokSkali(h, RokBCdep, &TRokHistorii::CA_, "CA_", TekstZ(TekstyVSD::Brak1989, {NazwaHistoriiDep}));
  for (int y = u.RokOd; y <= u.RokDo; ++y)
    if (!h.rok(y))
      throw Blad(TekstZ(TekstyVSD::BrakRokuOkresu, {std::string(NazwaHistoriiDep), std::to_string(y)}));

  std::vector<TRokVSD> nowe;
  nowe.reserve(size_t(u.RokDo - u.RokOd + 1));
  TVSDObject a = u.argumenty;
  // A deposition the history scales beyond single precision is named.
  auto depozycja = [](double x, const std::string& nazwa) {
    if (!(std::fabs(x) <= double(std::numeric_limits<float>::max())))
      throw Blad(TekstZ(TekstyVSD::PozaZakresem, {nazwa}));
    return float(x);
  };
  for (int y = u.RokOd; y <= u.RokDo; ++y) {
    const TRokHistorii& H = *h.rok(y);
    const double nNOx = H.NO3 / odn.NO3 * u.DepNOxBaza, nNH3 = H.NH4 / odn.NH4 * u.DepNH3Baza;
    a.Sdep = depozycja(H.SO4 / odn.SO4 * u.DepSBaza, EtykietaPolaVSD("S02_dep"));
    a.Ndep = depozycja(nNOx + nNH3, EtykietaPolaVSD(nNOx > nNH3 ? "NOx_dep" : "NH3_dep"));
    a.BCdep = depozycja(H.CA_ / r1989.CA_ * u.BCdepBaza, Tekst(TekstyVSD::Wynik3));
    a.Wywolaj(f);
    if (a.status != VSD_ROK && a.status != VSD_BEZ_KATIONOW) throw Blad(przyczyna(a.status, y));
    const float anc = a.BC + a.DodANC - a.SO4 - a.NO3 - a.OdjANC;
    // Without base cations in solution the ratio has no meaning.
    const bool bezKationow = !(a.BC >= float(VSD_BC_MIN));
    const float stosunek =
        bezKationow ? std::numeric_limits<float>::quiet_NaN() : float(0.6666666666666666 * a.Al / a.BC);
    nowe.push_back({y, bezKationow ? VSD_BEZ_KATIONOW : a.status,
                    {a.Sdep, a.Ndep, a.BCdep, a.H, a.SO4, a.NO3, a.BC, a.Al, a.EBc, a.EAl, a.EH, anc, stosunek},
                    a.Stan2, a.Stan3});
  }
  wyniki = std::move(nowe);
}

}  // namespace tervo
