// The critical-load input beyond the rules of its columns: which branch of
// the mass balance each cell takes.
#include "datakit/kolumny_zbioru.h"
#include "datakit/kontrole.h"
#include "model/parametry_cl.h"
#include "platform/csv.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo::zestaw {

void SprawdzLadunki(const TZbior& z, TRaport& r) {
  const TTabelaDanych* t = z.Tabela("DATA/CL_INPUT.DBF");
  const TKolumna bcw = KolumnaLiczb(t, "BCW_T"), bcdep = KolumnaLiczb(t, "BCDEP_89"), bcu = KolumnaLiczb(t, "BCU"),
                 gat = KolumnaLiczb(t, "GAT");
  if (!bcw || !bcdep || !bcu) return;
  // The uptakes of the parameter table ("Plik → Parametry", its defaults).
  TParametryCL domyslne;
  WypelnijParametry(domyslne);
  const TParametryLiczbowe p = OdczytajParametry(domyslne);
  long long zastepcze = 0, zTabela = 0;
  int pierwsza = -1, pierwszaZTabela = -1;
  for (int i = 0; i < t->rekordy; ++i) {
    const double bc = bcw[i] + bcdep[i];
    // ALle = 1.5 (BCw + BCdep - BCu) / (Bc/Al): zero makes its logarithm fail.
    if (bc == bcu[i])
      r.Blad(t->Miejsce(i, bcu.k),
             TekstLub(1513, "BCW_T + BCDEP_89 = BCU = %1: ALle byłoby 0, a ładunku krytycznego z logarytmu zera nie da "
                            "się policzyć", {LiczbaKrotka(bc)}),
             t->plik.string() + "|ALle");
    else if (bc < bcu[i] && !zastepcze++)
      pierwsza = i;
    if (gat) {
      const double g = gat[i] - PierwszyKodGAT + 1;
      if (g >= 1 && g < WierszeParametrow && g == double(int(g)) && p.Wiersze[std::size_t(g)]) {
        const TGatunekCL& s = *p.Wiersze[std::size_t(g)];
        if (bc == s.Przyrost * s.ZawartoscBC && !zTabela++) pierwszaZTabela = i;
      }
    }
  }
  if (zastepcze)
    r.Uwaga(t->Miejsce(pierwsza),
            TekstLub(1514, "%1 komórek (%2 %) ma BCW_T + BCDEP_89 < BCU: liczą się w gałęzi zastępczej (ALle = 0.015 Q, "
                           "CLmax(S) = %3)",
                     {std::to_string(zastepcze), FormatFloat("0.0", 100.0 * double(zastepcze) / t->rekordy),
                      "BCw − ANCle"}) +
                "; " + TekstLub(1515, "to miejsce jest pierwszym z nich"));
  if (zTabela)
    r.Uwaga(t->Miejsce(pierwszaZTabela),
            TekstLub(1516, "%1 komórek ma BCW_T + BCDEP_89 równe pobraniu kationów gatunku z tabeli parametrów "
                           "(przyrost × zawartość BC): obliczenie z tabelą parametrów („%2”) ich nie policzy",
                     {std::to_string(zTabela), TekstLub(1518, "Plik") + " → " + TekstLub(1517, "Parametry")}) +
                "; " + TekstLub(1515, "to miejsce jest pierwszym z nich"));
}

}  // namespace tervo::zestaw
