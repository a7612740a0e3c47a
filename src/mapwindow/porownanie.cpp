#include "mapwindow/porownanie.h"

#include "mapwindow/quadro_doc.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "scenarios/scenario_file.h"

namespace tervo {

namespace {

bool siatkaWybrana(const TQuadroDoc& d) {
  return d.PozycjeSiatkiCL.empty() || d.PozycjeSiatkiCL[0] != TQuadroDoc::Brak;
}

std::string opisSiatki(const TQuadroDoc& d) {
  return siatkaWybrana(d) ? d.NazwaSiatkiCL : TekstLub(2500, "brak");
}

std::string opisJednostki(const TQuadroDoc& d) { return d.JednostkaDep == 0 ? "mg/m2/rok" : "eq/ha/rok"; }

std::string opisRodzaju(bool gminny) { return gminny ? TekstLub(2501, "gminny") : TekstLub(2502, "siatkowy"); }

std::string opisZrodla(int trybMonitoringu) {
  return trybMonitoringu ? TekstLub(2503, "dane pomiarowe") : TekstLub(2504, "dane modelu");
}

// "<what differs>: <a> i <b>.", the form of every reason.
std::string roznica(const std::string& co, const std::string& a, const std::string& b) {
  return TekstLub(2505, "%1: %2 i %3.", {co, a, b});
}

}  // namespace

double Roznica(double a, double b) {
  if (a == NoDataValue || b == NoDataValue) return NoDataValue;
  return a - b;
}

double RoznicaProcentowa(double a, double b) {
  if (a == NoDataValue || b == NoDataValue) return NoDataValue;
  if (b == 0) return a == 0 ? 0.0 : NoDataValue;
  return 100.0 * (a - b) / b;
}

namespace {

std::string powodNiezgodnosci(const TQuadroDoc& a, const TQuadroDoc& b, bool tylkoRodzaj) {
  const bool ga = CzyScenariuszGminny(a.ScenariuszOkna), gb = CzyScenariuszGminny(b.ScenariuszOkna);
  if (ga != gb)
    return roznica(TekstLub(2506, "Różne rodzaje scenariuszy"), opisRodzaju(ga), opisRodzaju(gb));
  if (tylkoRodzaj) return {};
  if (opisSiatki(a) != opisSiatki(b))
    return roznica(TekstLub(2507, "Różne siatki ładunków krytycznych"), opisSiatki(a), opisSiatki(b));
  if (siatkaWybrana(a) && a.CzySiatka50() && a.IndeksPercentyla != b.IndeksPercentyla)
    return roznica(TekstLub(2508, "Różne percentyle ładunków krytycznych"),
                   std::to_string(TQuadroDoc::Percentyle[size_t(a.IndeksPercentyla)]),
                   std::to_string(TQuadroDoc::Percentyle[size_t(b.IndeksPercentyla)]));
  if (a.AgregacjaOkna.BiezacyPlik != b.AgregacjaOkna.BiezacyPlik)
    return roznica(TekstLub(2509, "Różne podziały administracyjne"), a.AgregacjaOkna.BiezacaNazwa,
                   b.AgregacjaOkna.BiezacaNazwa);
  if (a.JednostkaDep != b.JednostkaDep)
    return roznica(TekstLub(2510, "Różne jednostki depozycji"), opisJednostki(a), opisJednostki(b));
  if (a.TrybMonitoringu != b.TrybMonitoringu)
    return roznica(TekstLub(2511, "Różne źródła danych"), opisZrodla(a.TrybMonitoringu), opisZrodla(b.TrybMonitoringu));
  return {};
}

}  // namespace

void SprawdzZgodnosc(const TQuadroDoc& a, const TQuadroDoc& b, bool tylkoRodzaj) {
  if (const std::string r = powodNiezgodnosci(a, b, tylkoRodzaj); !r.empty())
    throw Blad(TekstLub(2512, "Nie można porównać scenariusza %1 ze scenariuszem %2.",
                        {a.ScenariuszOkna.NazwaScenariusza, b.ScenariuszOkna.NazwaScenariusza}) +
               " " + r);
}

TPorownanie::TPorownanie(const TQuadroDoc& a, const TQuadroDoc& b) : a_(a), b_(b) {
  SprawdzZgodnosc(a, b);
  for (int k = 1; k <= 33; ++k) {
    const TMapsObj& ma = a.Mapy[size_t(k)];
    const TMapsObj& mb = b.Mapy[size_t(k)];
    for (int s = 1; s <= TMapsObj::IleWarstw; ++s) {
      const std::vector<double>* va = ma.Wartosci(s);
      const std::vector<double>* vb = mb.Wartosci(s);
      if (!va || !vb || ma.NrMapy(s) == 0 || mb.NrMapy(s) == 0 || va->size() != vb->size()) continue;
      const std::string& nazwa = ma.katalog()[ma.NrMapy(s)].Nazwa;
      if (nazwa != mb.katalog()[mb.NrMapy(s)].Nazwa) continue;
      TRoznicaWarstwy r;
      r.Rodzaj = k;
      r.Warstwa = s;
      r.Nazwa = nazwa.substr(nazwa.find_last_of("\\/") + 1);
      r.Wartosc = *va;
      r.Odniesienie = *vb;
      r.Delta.resize(va->size());
      r.DeltaProc.resize(va->size());
      for (size_t i = 0; i < va->size(); ++i) {
        r.Delta[i] = Roznica((*va)[i], (*vb)[i]);
        r.DeltaProc[i] = RoznicaProcentowa((*va)[i], (*vb)[i]);
      }
      warstwy_.push_back(std::move(r));
    }
  }
}

const TRoznicaWarstwy* TPorownanie::Warstwa(int rodzaj, int warstwa) const {
  for (const TRoznicaWarstwy& r : warstwy_)
    if (r.Rodzaj == rodzaj && r.Warstwa == warstwa) return &r;
  return nullptr;
}

TWskaznikiPorownania TPorownanie::Wskazniki(bool jednostkiPodzialu) const {
  return WskaznikiPorownania(a_, b_, jednostkiPodzialu);
}

namespace {

// A's settings that the state as opened takes, in the order the batch
// program applies its options: whether b differs, and how b takes it.
struct TKrokUstawien {
  bool (*rozny)(const TQuadroDoc& b, const TQuadroDoc& a);
  void (*przejmij)(TQuadroDoc& b, const TQuadroDoc& a);
};
constexpr TKrokUstawien KrokiUstawien[] = {
    {[](const TQuadroDoc& b, const TQuadroDoc& a) { return a.WybranaAgregacja >= 0 && a.WybranaAgregacja != b.WybranaAgregacja; },
     [](TQuadroDoc& b, const TQuadroDoc& a) { b.ComboBoxAgregacjaChange(a.WybranaAgregacja); }},
    {[](const TQuadroDoc& b, const TQuadroDoc& a) { return a.ZakresDepozycji != b.ZakresDepozycji; },
     [](TQuadroDoc& b, const TQuadroDoc& a) { b.UstawZakresDepozycji(a.ZakresDepozycji); }},
    {[](const TQuadroDoc& b, const TQuadroDoc& a) { return siatkaWybrana(a) && opisSiatki(a) != opisSiatki(b); },
     [](TQuadroDoc& b, const TQuadroDoc& a) {
       b.IndeksPercentyla = a.IndeksPercentyla;
       b.ComboBox2Change(b.IndeksSiatki(a.NazwaSiatkiCL));
     }},
    {[](const TQuadroDoc& b, const TQuadroDoc& a) {
       return siatkaWybrana(a) && a.CzySiatka50() && a.IndeksPercentyla != b.IndeksPercentyla;
     },
     [](TQuadroDoc& b, const TQuadroDoc& a) { b.ComboBox1Change(a.IndeksPercentyla); }},
    {[](const TQuadroDoc& b, const TQuadroDoc& a) { return a.JednostkaDep != b.JednostkaDep; },
     [](TQuadroDoc& b, const TQuadroDoc& a) { b.UstawJednostke(a.JednostkaDep); }},
    {[](const TQuadroDoc& b, const TQuadroDoc& a) { return a.TrybMonitoringu != b.TrybMonitoringu; },
     [](TQuadroDoc& b, const TQuadroDoc& a) { b.UstawTrybMonitoringu(a.TrybMonitoringu == 1); }},
};

}  // namespace

bool UstawieniaJakW(const TQuadroDoc& b, const TQuadroDoc& a) {
  for (const TKrokUstawien& k : KrokiUstawien)
    if (k.rozny(b, a)) return false;
  return true;
}

bool DopasujUstawienia(TQuadroDoc& b, const TQuadroDoc& a) {
  bool zmiana = false;
  for (const TKrokUstawien& k : KrokiUstawien)
    if (k.rozny(b, a)) {
      k.przejmij(b, a);
      zmiana = true;
    }
  if (zmiana) b.PodliczStatDep();
  return zmiana;
}

std::unique_ptr<TQuadroDoc> StanWyjsciowy(const TQuadroDoc& a) {
  auto b = std::make_unique<TQuadroDoc>(a.NrOkna, &a.Mapy[1].katalog());
  b->MacierzDep = a.MacierzDep;
  b->MacierzSte = a.MacierzSte;
  b->ScenariuszOkna = a.ScenariuszOkna;
  b->PlikEmisji = a.PlikEmisji;
  b->LegendaZPliku = a.LegendaZPliku;
  b->PlikLegend = a.PlikLegend;
  b->Inicjuj();
  DopasujUstawienia(*b, a);
  b->PodliczStatDep();
  return b;
}

}  // namespace tervo
