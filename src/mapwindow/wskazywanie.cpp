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

const TIndeksPunktow& IndeksKrajow() {
  static TIndeksTabeli t;
  return t.dla(Ref().TabOfCountry);
}

const TIndeksPunktow& IndeksInfoLayer() {
  static TIndeksTabeli t;
  return t.dla(Ref().TabOfInfoLayer);
}

// ---------------------------------------------------------------- lookups

TKrajWPunkcie KrajWPunkcie(double X, double Y) {
  const int n = IndeksKrajow().Najblizszy(X, Y, PromienWskazania);
  if (n == 0) return {};
  const TRecCountry& k = Ref().TabOfCountry[size_t(n)];
  return {k.Country, int32_t(k.ID)};
}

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

}  // namespace

TRegionWPunkcie RegionWPunkcie(double X, double Y) {
  const int n = IndeksInfoLayer().Najblizszy(X, Y, PromienWskazania);
  if (n == 0) return {};
  return RegionPunktu(Ref().TabOfInfoLayer[size_t(n)].ID, Ref().TabOfInfoNames);
}

TRegionWPunkcie RegionWPunkcie(const TQuadroDoc& doc, double X, double Y) {
  const std::vector<int32_t>& id = doc.RegionyPodzialu.ID;
  if (doc.WybranaAgregacja < 0 || id.empty()) return {};
  const int n = IndeksInfoLayer().Najblizszy(X, Y, PromienWskazania);
  if (n == 0 || size_t(n) >= id.size()) return {};
  return RegionPunktu(id[size_t(n)], doc.RegionyPodzialu.Nazwy);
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

bool PunktWObiekcie(const TMapa& mapa, int obiekt, double X, double Y) {
  if (obiekt < 1 || obiekt > mapa.liczbaObiektow()) return false;
  const std::span<const TPunkt> p = mapa.Punkty(obiekt);
  bool wewnatrz = false;
  size_t poczatek = 0;
  // Each part is closed back to its first point; parts end at a separator.
  for (size_t i = 0; i <= p.size(); ++i) {
    if (i < p.size() && !(p[i] == SeparatorCzesci)) continue;
    for (size_t a = poczatek; a < i; ++a) {
      const TPunkt& u = p[a];
      const TPunkt& w = p[a + 1 < i ? a + 1 : poczatek];
      if ((u.Y > Y) != (w.Y > Y) && X < (w.X - u.X) * (Y - u.Y) / (w.Y - u.Y) + u.X) wewnatrz = !wewnatrz;
    }
    poczatek = i + 1;
  }
  return wewnatrz;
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

// The value of the unit `id` on the division layer of kind `rodzaj`, its
// records read in kind `rodzajRek` (every aggregation numbers the units by
// their object number, which serves when that kind holds no records).
std::string wartoscJednostki(const TQuadroDoc& doc, int rodzaj, int rodzajRek, int32_t id) {
  const int s = doc.WarstwaAgregacji(rodzaj);
  const std::vector<double>* v = doc.Mapy[size_t(rodzaj)].Wartosci(s);
  if (v == nullptr || id == NoDataInt) return {};
  const std::vector<TRekordObiektu>* r = doc.Mapy[size_t(rodzajRek)].Rekordy(doc.WarstwaAgregacji(rodzajRek));
  size_t k = v->size();
  if (r != nullptr) {
    for (size_t i = 0; i < r->size() && i < v->size(); ++i)
      if ((*r)[i].ID == id) {
        k = i;
        break;
      }
  } else if (id >= 1) {
    k = size_t(id - 1);
  }
  if (k >= v->size() || (*v)[k] == NoDataValue) return {};
  return jedenMiejsce((*v)[k]);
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
  const bool bezPodzialu = doc.AgregacjaOkna.BiezacaNazwa == BrakAgregacji;
  const bool emep = uklad == TUkladWsp::Emep, cce = uklad == TUkladWsp::Cce;
  const IndeksEmep ij = GeoNaEmep(50, X, Y);
  // The point in the numbering chosen; on the 1 km grid the 50 km cell holding it.
  auto punkt = [&] {
    if (emep) return para(ij.i, ij.j, "0");
    if (cce) return para(ij.i - 35, ij.j - 11, "0");
    return para(X, Y, "0.00");
  };

  if (const int s = stos.ZnajdzWarstwe("DATA\\EUROPE"); s > 0) {
    const TKrajWPunkcie kraj = KrajWPunkcie(X, Y);
    o.Punkt = kraj.Nazwa;
    o.Wartosc.clear();
    const TMapsObj& m21 = doc.Mapy[21];
    const std::vector<TRekordObiektu>* r = m21.Rekordy(m21.ZnajdzWarstwe("DATA\\EUROPE"));
    const std::vector<double>* v = stos.Wartosci(s);
    if (kraj.ID != NoDataInt && r != nullptr && v != nullptr)
      for (size_t k = 0; k < r->size() && k < v->size(); ++k)
        if ((*r)[k].ID == kraj.ID) {
          o.Wartosc = jedenMiejsce((*v)[k]);
          break;
        }
  }
  if (stos.ZnajdzWarstwe("DATA\\EMEP_50") > 0) {
    if (bezPodzialu) o.Wartosc = WartoscKomorki(doc, rodzaj, ij.i, ij.j);
    o.Punkt = punkt();
  }
  if (const int s = stos.ZnajdzWarstwe(Siatka1km); s > 0) {
    if (bezPodzialu) {
      o.Wartosc.clear();
      const std::vector<double>* v = stos.Wartosci(s);
      const int32_t n = KomorkaPodPunktem(doc, stos.katalog()[stos.NrMapy(s)], X, Y);
      if (v != nullptr && n != NoDataInt && size_t(n) <= v->size() && (*v)[size_t(n - 1)] != NoDataValue)
        o.Wartosc = jedenMiejsce((*v)[size_t(n - 1)]);
    }
    o.Punkt = punkt();
  }
  if (uklad == TUkladWsp::Admin) {
    const TRegionWPunkcie region = RegionWPunkcie(doc, X, Y);
    o.Punkt = region.Nazwa;
    o.Wartosc.clear();
    int rodzajRek = 0;
    if ((rodzaj >= 1 && rodzaj <= 3) || (rodzaj >= 9 && rodzaj <= 12)) rodzajRek = 1;
    else if (rodzaj >= 5 && rodzaj <= 8) rodzajRek = 5;
    else if (rodzaj >= 13 && rodzaj <= 18) rodzajRek = 13;
    else if (rodzaj >= 30 && rodzaj <= 33) rodzajRek = 30;
    if (rodzajRek != 0) o.Wartosc = wartoscJednostki(doc, rodzaj, rodzajRek, region.ID);
  }
  return o;
}

}  // namespace tervo
