#include "mapwindow/wskazywanie.h"

#include <algorithm>
#include <cmath>

#include "maps/geo.h"
#include "maps/katalog.h"
#include "mapwindow/quadro_doc.h"
#include "mapwindow/zaznaczenie.h"
#include "model/reference_data.h"
#include "model/stan_okna.h"
#include "platform/number_format.h"

namespace tervo {

// ---------------------------------------------------------------- the index

void TIndeksPunktow::Buduj(std::span<const TWspolrzedne> punkty) {
  *this = TIndeksPunktow{};
  const size_t n = punkty.empty() ? 0 : punkty.size() - 1;
  double xmin = HUGE_VAL, xmax = -HUGE_VAL, ymin = HUGE_VAL, ymax = -HUGE_VAL;
  size_t ile = 0;
  for (size_t i = 1; i <= n; ++i) {
    const auto& p = punkty[i];
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
    xmin = std::min(xmin, p.X);
    xmax = std::max(xmax, p.X);
    ymin = std::min(ymin, p.Y);
    ymax = std::max(ymax, p.Y);
    ++ile;
  }
  if (ile == 0) return;
  // About two points a bucket; buckets square under the distance measure.
  const double w = std::max(xmax - xmin, 1e-9), h2 = std::max(2.0 * (ymax - ymin), 1e-9);
  double bok = std::sqrt(w * h2 / std::max(double(ile) / 2.0, 1.0));
  bok = std::max({bok, w / 4096.0, h2 / 4096.0});
  nx_ = int(std::floor(w / bok)) + 1;
  ny_ = int(std::floor(h2 / bok)) + 1;
  szer_ = bok;
  wys_ = bok / 2.0;
  x0_ = xmin;
  y0_ = ymin;
  auto kubelek = [&](const TWspolrzedne& p) {
    const int i = std::clamp(int(std::floor((p.X - x0_) / szer_)), 0, nx_ - 1);
    const int j = std::clamp(int(std::floor((p.Y - y0_) / wys_)), 0, ny_ - 1);
    return size_t(j) * size_t(nx_) + size_t(i);
  };
  poczatki_.assign(size_t(nx_) * size_t(ny_) + 1, 0);
  for (size_t i = 1; i <= n; ++i)
    if (std::isfinite(punkty[i].X) && std::isfinite(punkty[i].Y)) ++poczatki_[kubelek(punkty[i]) + 1];
  for (size_t b = 1; b < poczatki_.size(); ++b) poczatki_[b] += poczatki_[b - 1];
  numery_.resize(ile);
  wsp_.resize(ile);
  std::vector<uint32_t> wolne(poczatki_.begin(), poczatki_.end() - 1);
  // Points enter their buckets in table order, so a bucket lists them ascending.
  for (size_t i = 1; i <= n; ++i) {
    const auto& p = punkty[i];
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
    const uint32_t e = wolne[kubelek(p)]++;
    numery_[e] = int32_t(i);
    wsp_[e] = p;
  }
}

namespace {

// An index of one reference table, built again when the table changes. The
// table is recognised by its storage, size and a sample of its points.
struct TIndeksTabeli {
  TIndeksPunktow indeks;
  const void* dane = nullptr;
  size_t ile = 0;
  double probka = 0;
  bool zbudowany = false;

  template <class T>
  const TIndeksPunktow& dla(const std::vector<T>& tabela) {
    double s = 0;
    const size_t krok = std::max<size_t>(1, tabela.size() / 64);
    for (size_t i = 1; i < tabela.size(); i += krok) s += tabela[i].Long * 3.0 + tabela[i].Lat;
    if (!tabela.empty()) s += tabela.back().Long + tabela.back().Lat * 7.0;
    if (zbudowany && dane == tabela.data() && ile == tabela.size() && probka == s) return indeks;
    std::vector<TIndeksPunktow::TWspolrzedne> p(tabela.size());
    for (size_t i = 1; i < tabela.size(); ++i) p[i] = {tabela[i].Long, tabela[i].Lat};
    indeks.Buduj(p);
    dane = tabela.data();
    ile = tabela.size();
    probka = s;
    zbudowany = true;
    return indeks;
  }
};

}  // namespace

const TIndeksPunktow& IndeksKomorek1km() {
  static TIndeksTabeli t;
  return t.dla(Ref().TabOfWsp1x1);
}

// ---------------------------------------------------------------- lookups

namespace {

// Region `id` with its name, the last entry of `nazwy` with that id.
TRegionWPunkcie RegionPunktu(int32_t id, const std::vector<TRecInfoName>& nazwy) {
  TRegionWPunkcie r;
  r.ID = id;
  for (size_t i = nazwy.size(); i-- > 1;)
    if (nazwy[i].ID == r.ID) {
      r.Nazwa = nazwy[i].NAME;
      break;
    }
  return r;
}

// The map of the window's catalogue named `nazwa`; nullptr when it is not read.
const TMapa* mapaKatalogu(const TQuadroDoc& doc, std::string_view nazwa) {
  const TKatalogMap& k = doc.Mapy[1].katalog();
  const int nr = k.ZnajdzMape(nazwa);
  return nr > 0 && k[nr].Zajety ? &k[nr] : nullptr;
}

}  // namespace

TKrajWPunkcie KrajWPunkcie(const TQuadroDoc& doc, double X, double Y) {
  TKrajWPunkcie k;
  const TMapa* europa = mapaKatalogu(doc, "DATA\\EUROPE");
  if (!europa) return k;
  k.Obiekt = ObiektMapyWPunkcie(*europa, X, Y);
  if (k.Obiekt == 0) return k;
  const TMapsObj& m21 = doc.Mapy[21];
  const std::vector<TRekordObiektu>* r = m21.Rekordy(m21.ZnajdzWarstwe("DATA\\EUROPE"));
  if (r == nullptr || size_t(k.Obiekt) > r->size()) return k;
  k.ID = (*r)[size_t(k.Obiekt - 1)].ID;
  const auto& kraje = Ref().TabOfCountry;
  for (size_t i = 1; i < kraje.size(); ++i)
    if (int32_t(kraje[i].ID) == k.ID) {
      k.Nazwa = kraje[i].Country;
      break;
    }
  return k;
}

TRegionWPunkcie RegionWPunkcie(const TQuadroDoc& doc, double X, double Y) {
  const std::string& plik = doc.AgregacjaOkna.BiezacyPlik;
  if (doc.WybranaAgregacja < 0 || plik == BrakAgregacji) return {};
  const TMapa* podzial = mapaKatalogu(doc, plik);
  if (!podzial) return {};
  const int o = ObiektMapyWPunkcie(*podzial, X, Y);
  if (o == 0) return {};
  return RegionPunktu(o, doc.RegionyPodzialu.Nazwy);
}

int32_t KomorkaWPunkcie(double X, double Y, const std::vector<double>* wartosci9) {
  if (wartosci9 == nullptr) return NoDataInt;
  const std::vector<double>& v = *wartosci9;
  const int n = IndeksKomorek1km().Najblizszy(X, Y, -1.0, [&v](int k) {
    return size_t(k) <= v.size() && v[size_t(k - 1)] != NoDataValue;
  });
  return n == 0 ? NoDataInt : n;
}

namespace {

constexpr const char* Siatka1km = "DATA\\EMEP_01";

const std::vector<double>* wartosci1km(const TQuadroDoc& doc, int rodzaj) {
  const TMapsObj& m = doc.Mapy[size_t(rodzaj)];
  return m.Wartosci(m.ZnajdzWarstwe(Siatka1km));
}

}  // namespace

int32_t KomorkaWPunkcie(const TQuadroDoc& doc, double X, double Y) {
  return KomorkaWPunkcie(X, Y, wartosci1km(doc, 9));
}

int32_t KomorkaPodPunktem(const TQuadroDoc& doc, const TMapa& siatka, double X, double Y) {
  const int32_t n = KomorkaWPunkcie(doc, X, Y);
  if (n == NoDataInt) return NoDataInt;
  if (PunktWObiekcie(siatka, n, X, Y)) return n;
  // A cell whose centre is not the nearest may still hold the point (cells
  // of uneven shape): the first nearest holding it among those near by.
  const std::vector<double>& v = *wartosci1km(doc, 9);
  const TRecWsp1x1& c = Ref().TabOfWsp1x1[size_t(n)];
  // A cell holding the point has its point within about its own size.
  double xmin = HUGE_VAL, xmax = -HUGE_VAL, ymin = HUGE_VAL, ymax = -HUGE_VAL;
  for (const TPunkt& p : siatka.Punkty(n))
    if (!(p == SeparatorCzesci)) {
      xmin = std::min(xmin, p.X);
      xmax = std::max(xmax, p.X);
      ymin = std::min(ymin, p.Y);
      ymax = std::max(ymax, p.Y);
    }
  if (!(xmin <= xmax)) return NoDataInt;
  const double promien = OdlegloscGeo(X, Y, c.Long, c.Lat) + 2.0 * OdlegloscGeo(xmin, ymin, xmax, ymax);
  int32_t wynik = NoDataInt;
  double dw = 0;
  IndeksKomorek1km().WPromieniu(X, Y, promien, [&](int k, double d) {
    if (size_t(k) > v.size() || v[size_t(k - 1)] == NoDataValue) return;
    if (wynik != NoDataInt && (d > dw || (d == dw && k > wynik))) return;
    if (!PunktWObiekcie(siatka, k, X, Y)) return;
    wynik = k;
    dw = d;
  });
  return wynik;
}

namespace {

// The kind whose grid-layer records identify the cells of kind `rodzaj`.
int rodzajRekordow(const TQuadroDoc& doc, int rodzaj, std::string& siatka) {
  const TGrupaZaznaczenia g = GrupaZaznaczenia(doc, rodzaj);
  if (g.Jest()) {
    siatka = g.Siatka;
    return g.PierwszyRodzaj;
  }
  siatka = doc.MapaDep();
  if (rodzaj >= 26 && rodzaj <= 29) return 26;
  if (rodzaj >= 30 && rodzaj <= 33) return 30;
  return 0;
}

std::string jedenMiejsce(double v) { return FormatFloat("0.0", v); }

std::string para(double a, double b, const char* wzor) { return FormatFloat(wzor, a) + ", " + FormatFloat(wzor, b); }

// The value of object `obiekt` (1-based) of layer `s` of `stos`; empty for
// none or no data.
std::string wartoscObiektu(const TMapsObj& stos, int s, int obiekt) {
  const std::vector<double>* v = stos.Wartosci(s);
  if (v == nullptr || obiekt < 1 || size_t(obiekt) > v->size() || (*v)[size_t(obiekt - 1)] == NoDataValue) return {};
  return jedenMiejsce((*v)[size_t(obiekt - 1)]);
}

}  // namespace

std::string WartoscKomorki(const TQuadroDoc& doc, int rodzaj, double i, double j) {
  if (rodzaj < 1 || rodzaj > 33) return {};
  std::string siatka;
  const int g = rodzajRekordow(doc, rodzaj, siatka);
  if (g == 0) return {};
  const TMapsObj& pierwszy = doc.Mapy[size_t(g)];
  const std::vector<TRekordObiektu>* r = pierwszy.Rekordy(pierwszy.ZnajdzWarstwe(siatka));
  const TMapsObj& m = doc.Mapy[size_t(rodzaj)];
  const std::vector<double>* v = m.Wartosci(m.GlownaWarstwa);
  if (r == nullptr || v == nullptr) return {};
  for (size_t k = 0; k < r->size(); ++k)
    if ((*r)[k].X == i && (*r)[k].Y == j) {
      if (k >= v->size() || (*v)[k] == NoDataValue) return {};
      return LiczbaNaTekst((*v)[k], 1);
    }
  return {};
}

TOdczytPunktu WspOnMap(const TQuadroDoc& doc, int panel, int rodzaj, int trybSzczegolow, double X, double Y,
                       TUkladWsp uklad) {
  TOdczytPunktu o;
  // The station picture of the monitoring data has no map under it.
  if (doc.TrybMonitoringu == 1 && (trybSzczegolow == 5 || (trybSzczegolow == 0 && panel == 3))) return o;
  if (rodzaj < 1 || rodzaj > 33) return o;
  const TMapsObj& stos = doc.Mapy[size_t(rodzaj)];
  if (!stos.JestMapa) return o;

  // The European map: the country holding the point, in every numbering.
  if (const int s = stos.ZnajdzWarstwe("DATA\\EUROPE"); s > 0) {
    const TKrajWPunkcie kraj = KrajWPunkcie(doc, X, Y);
    o.Punkt = kraj.Nazwa;
    o.Wartosc = wartoscObiektu(stos, s, kraj.Obiekt);
    return o;
  }

  // The name box: the point in the numbering chosen (on the 1 km grid the
  // 50 km cell holding it), or the unit holding it.
  const IndeksEmep ij = GeoNaEmep(50, X, Y);
  switch (uklad) {
    case TUkladWsp::Emep: o.Punkt = para(ij.i, ij.j, "0"); break;
    case TUkladWsp::Cce: o.Punkt = para(ij.i - 35, ij.j - 11, "0"); break;
    case TUkladWsp::Admin: o.Punkt = RegionWPunkcie(doc, X, Y).Nazwa; break;
    case TUkladWsp::Geograficzny: o.Punkt = para(X, Y, "0.00"); break;
  }

  // The value box: what the panel shows under the pointer.
  const int s = doc.WarstwaWidoczna(rodzaj);
  if (s > 0 && s == doc.WarstwaAgregacji(rodzaj)) {
    // Units: the unit's object number is its record in every unit layer.
    o.Wartosc = wartoscObiektu(stos, s, RegionWPunkcie(doc, X, Y).ID);
  } else if (s > 0 && s == stos.ZnajdzWarstwe(Siatka1km)) {
    o.Wartosc = wartoscObiektu(stos, s, KomorkaPodPunktem(doc, stos.katalog()[stos.NrMapy(s)], X, Y));
  } else {
    o.Wartosc = WartoscKomorki(doc, rodzaj, ij.i, ij.j);
  }
  return o;
}

}  // namespace tervo
