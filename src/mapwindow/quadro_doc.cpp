#include "mapwindow/quadro_doc.h"

#include "mapwindow/legend.h"
#include "model/deposition.h"
#include "model/value_tables.h"
#include "shell/jezyki.h"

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

TQuadroDoc::TQuadroDoc(int nrOkna, TKatalogMap* katalog) : NrOkna(nrOkna), TabOfCL(size_t(MaksKomorekCL) + 1) {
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
  UstawLegendeDomyslna(leg, m, TrybMonitoringu == 1, !zPliku);
}

void TQuadroDoc::PokolorujMape(int m, int warstwa) {
  if (m < 0 || m > 33) return;
  PokolorujWarstwe(Mapy[size_t(m)], warstwa);
  Zmienione.set(size_t(m));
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

int TQuadroDoc::SiatkaDep() const { return tervo::SiatkaDep(Mapy[5]); }
std::string TQuadroDoc::MapaDep() const { return tervo::MapaDep(SiatkaCL); }
bool TQuadroDoc::CzySiatka50() const { return SiatkaCL50(SiatkaCL); }

}  // namespace tervo
