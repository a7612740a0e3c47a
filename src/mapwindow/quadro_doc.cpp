#include "mapwindow/quadro_doc.h"

#include <exception>
#include <thread>

#include "mapwindow/legend.h"
#include "model/deposition.h"
#include "model/reference_data.h"
#include "model/value_tables.h"
#include "platform/number_format.h"
#include "platform/teksty.h"
#include "scenarios/scenario_file.h"

namespace tervo {

const std::array<int, 5> TQuadroDoc::Percentyle = {5, 25, 50, 75, 95};

TParametryCL& ParametryObliczenCL() {
  static TParametryCL p = [] {
    TParametryCL x;
    WypelnijParametry(x);
    x.ParametryCL = false;
    return x;
  }();
  return p;
}

std::vector<double>& BCdepVSD() {
  static std::vector<double> v(size_t(RozmiarBCdepVSD), 0.0);
  return v;
}

TQuadroDoc::TQuadroDoc(int nrOkna, TKatalogMap* katalog)
    : NrOkna(nrOkna), MacierzDep(Ref().MacierzDep), MacierzSte(Ref().MacierzSte), TabOfCL(size_t(MaksKomorekCL) + 1) {
  for (auto& m : Mapy) m = TMapsObj(katalog);
  for (auto& r : TabOfCL) r.v.fill(NoDataInt);
}

void TQuadroDoc::LegendDefault(int m) {
  TModKolorVar& leg = Mapy[size_t(m)].Legenda;
  bool zPliku = false;
  if (LegendaZPliku && m >= 1 && m <= 25) {
    TUwagiLegendy u;
    zPliku = OdczytajLegende(PlikLegend, m, leg, &u);
    if (!u.NieLiczba.empty() && !ostrzezonoLegende_) {
      Ostrzezenia.push_back(u.NieLiczba);
      ostrzezonoLegende_ = true;
    }
    if (!u.ZlaIlosc.empty() && !zlaIloscLegendy_.test(size_t(m))) {
      Ostrzezenia.push_back(u.ZlaIlosc);
      zlaIloscLegendy_.set(size_t(m));
    }
  }
  // The emission maps of a municipality scenario show the units of its division.
  const bool jednostki = m >= 1 && m <= 4 && WarstwaAgregacji(m) > 0;
  UstawLegendeDomyslna(leg, m, TrybMonitoringu == 1, !zPliku, jednostki ? AgregacjaOkna.BiezacyPlik : std::string());
  // Default and file bounds are in mg; the legend takes the unit of its values.
  if (m >= 5 && m <= 8) {
    leg.JednostkaGranic = 0;
    UstawJednostkeLegendy(leg, m, Mapy[size_t(m)].Jednostka);
  }
}

void TQuadroDoc::pokoloruj(int m, int warstwa) {
  // A layer whose values, legend and colours are those of its last colouring
  // is not coloured again (only its counts come back).
  if (warstwa > 0 && warstwa <= TMapsObj::IleWarstw)
    PokolorujJesliZmieniona(Mapy[size_t(m)], warstwa, odciskiKolorow_[size_t(m)][size_t(warstwa)]);
  else
    PokolorujWarstwe(Mapy[size_t(m)], warstwa);
  ostatniaWarstwa_[size_t(m)] = warstwa;
}

void TQuadroDoc::PokolorujMape(int m, int warstwa) {
  if (m < 0 || m > 33) return;
  pokoloruj(m, warstwa);
  Zmienione.set(size_t(m));
}

void TQuadroDoc::PokolorujMapy(const std::vector<std::pair<int, int>>& mapy) {
  // Each map has its own legend, values and colours: one thread each.
  std::vector<std::exception_ptr> bledy(mapy.size());
  {
    std::vector<std::jthread> watki;
    watki.reserve(mapy.size());
    for (size_t i = 0; i < mapy.size(); ++i) {
      const int m = mapy[i].first, warstwa = mapy[i].second;
      if (m < 0 || m > 33) continue;
      watki.emplace_back([this, &bledy, i, m, warstwa] {
        try {
          pokoloruj(m, warstwa);
        } catch (...) {
          bledy[i] = std::current_exception();
        }
      });
    }
  }
  for (const auto& [m, warstwa] : mapy)
    if (m >= 0 && m <= 33) Zmienione.set(size_t(m));
  for (const auto& b : bledy)
    if (b) std::rethrow_exception(b);
}

void TQuadroDoc::InitTytulyMap(int grupa) {
  auto ustaw = [this](int m) {
    Mapy[size_t(m)].Legenda.Tytul1 = Mapy[size_t(m)].TytulMapy;
    Mapy[size_t(m)].Legenda.Tytul2.clear();
  };
  switch (grupa) {
    case 0:
      for (int m = 1; m <= 25; ++m) ustaw(m);
      break;
    case 1:
      for (int m = 1; m <= 8; ++m) ustaw(m);
      for (int m = 21; m <= 24; ++m) ustaw(m);
      break;
    case 2:
      for (int m = 9; m <= 12; ++m) ustaw(m);
      ustaw(25);
      break;
    case 3:
      for (int m = 13; m <= 18; ++m) ustaw(m);
      break;
    default:
      break;
  }
}

std::string TQuadroDoc::UwagaBrakuDanych(int m) const {
  if (m < 1 || m > 33 || Mapy[size_t(m)].JestMapa) return {};
  if ((m >= 9 && m <= 18) || m == 25) {
    if (!JestLadunek) {
      // The page is the one of panel 3's map-kind button (text 234).
      const std::string strona = Tekst(234).empty() ? std::string("Stężenie / Ład. kryt.") : Tekst(234);
      return TekstLub(2540,
                      "Brak danych: ładunki krytyczne i ich przekroczenia są liczone po wyborze rozdzielczości "
                      "przestrzennej (strona „%1”).",
                      {strona});
    }
    return TekstLub(2541, "Brak danych: obliczenie ładunków krytycznych nie powiodło się.");
  }
  if (TrybMonitoringu == 1) return TekstLub(2542, "Brak danych: tej mapy nie ma w trybie danych pomiarowych.");
  return TekstLub(2543, "Brak danych.");
}

std::string TQuadroDoc::TytulPanelu(int m) const {
  if (m < 1 || m > 33) return {};
  std::string t = Mapy[size_t(m)].TytulMapy;
  if (t.empty() || m < 30) return t;
  std::string podzial = AgregacjaOkna.BiezacaNazwa;
  if (podzial.empty() || podzial == BrakAgregacji) return t + " — " + TekstLub(2544, "siatka EMEP");
  if (podzial[0] >= 'A' && podzial[0] <= 'Z') podzial[0] = char(podzial[0] - 'A' + 'a');
  return t + " — " + podzial;
}

std::string TQuadroDoc::OpisUstawien() const {
  std::string t = TekstLub(2545, "Depozycja: %1", {ZakresDepozycji == 1 ? "EU+PL" : TekstLub(2546, "krajowa")});
  // The deposition unit as the legends write it (texts 26 and 28), without their brackets.
  std::string jednostka = JednostkaDep == 1 ? TekstLub(28, "[eq/ha/rok]") : TekstLub(26, "[mg/m2/rok]");
  if (jednostka.size() > 2 && jednostka.front() == '[' && jednostka.back() == ']')
    jednostka = jednostka.substr(1, jednostka.size() - 2);
  t += " · " + jednostka;
  const bool wybranaSiatka = PozycjeSiatkiCL.empty() || PozycjeSiatkiCL[0] != Brak;
  if (!wybranaSiatka) {
    t += " · " + TekstLub(2547, "ładunki krytyczne: brak");
  } else {
    t += " · " + NazwaSiatkiCL;
    if (CzySiatka50()) t += " · " + TekstLub(2548, "percentyl %1", {std::to_string(Percentyle[size_t(IndeksPercentyla)])});
  }
  if (TrybMonitoringu == 1) t += " · " + TekstLub(2503, "dane pomiarowe");
  if (CzyScenariuszGminny(ScenariuszOkna) && !EmisjaGmin.empty()) {
    // How many municipalities count (entry 0, the rest of Poland, is no
    // municipality and is named when it counts): a scenario with none shows
    // only the European sources, which the user should see at once.
    std::string g = Tekst(522).empty() ? std::string("gminy liczone: %1 z %2") : Tekst(522);
    const int liczone = IleGminLiczonych() - (EmisjaGmin[0].Oblicz ? 1 : 0);
    const std::string a = FormatFloat("### ### ### ### ##0", liczone);
    const std::string b = FormatFloat("### ### ### ### ##0", double(EmisjaGmin.size() - 1));
    if (const size_t i = g.find("%1"); i != std::string::npos) g.replace(i, 2, a);
    if (const size_t i = g.find("%2"); i != std::string::npos) g.replace(i, 2, b);
    if (EmisjaGmin[0].Oblicz) g += " " + (Tekst(531).empty() ? std::string("i Reszta Polski") : Tekst(531));
    t += " · " + g;
  }
  return t;
}

int TQuadroDoc::SiatkaDep() const { return tervo::SiatkaDep(Mapy[5]); }
std::string TQuadroDoc::MapaDep() const { return tervo::MapaDep(SiatkaCL); }
bool TQuadroDoc::CzySiatka50() const { return SiatkaCL50(SiatkaCL); }

}  // namespace tervo
