#include "mapwindow/mapy_roznic.h"

#include <cmath>
#include <cstdio>

#include "maps/katalog.h"
#include "maps/widok.h"
#include "maps/wielkie_litery.h"
#include "mapwindow/legenda_roznicy.h"
#include "mapwindow/porownanie.h"
#include "mapwindow/quadro_doc.h"
#include "platform/error.h"

namespace tervo {

namespace {

constexpr const char* Prefiks = "ROZNICA_";
constexpr const char* PrefiksProcentu = "ROZNICA_PROC_";
constexpr const char* PrefiksPrzejsc = "PRZEJSCIA_";

// The deposition kinds hold their Δ in the window's unit; their own legends
// keep the unit of their bounds, as the value legends do.
bool zJednostka(int m, TTrybRoznicy t) { return m >= 5 && m <= 8 && t == TTrybRoznicy::Delta; }

std::string nazwaMapy(const TMapsObj& s, int slot) {
  const int nr = s.NrMapy(slot);
  return nr == 0 ? std::string() : WielkieLitery(s.katalog()[nr].Nazwa);
}

}  // namespace

std::string JednostkaMapy(const TMapsObj& s) {
  if (!s.Legenda.JednostkaLegendy.empty()) return s.Legenda.JednostkaLegendy;
  const size_t a = s.TytulMapy.rfind('['), b = s.TytulMapy.rfind(']');
  return a != std::string::npos && b != std::string::npos && b > a ? s.TytulMapy.substr(a, b - a + 1) : std::string();
}

namespace {

std::string jednostkaRoznicy(const TMapsObj& s, TTrybRoznicy t) {
  if (t == TTrybRoznicy::Procent) return "Δ%";
  const std::string j = JednostkaMapy(s);
  return j.empty() ? "Δ" : "Δ " + j;
}

// What the drawing reads of a stack, taken from the scenario's: layers,
// their modes and visibility, extents, titles (not values or colours).
void przejmijUklad(TMapsObj& w, const TMapsObj& a) {
  for (int s = 1; s <= TMapsObj::IleWarstw; ++s) {
    TWarstwa& d = w.Warstwy[size_t(s)];
    const TWarstwa& z = a.Warstwy[size_t(s)];
    d.NrMapy = z.NrMapy;
    d.Tryb = z.Tryb;
    d.Widoczna = z.Widoczna;
  }
  w.GlownaWarstwa = a.GlownaWarstwa;
  w.DrugaWarstwa = a.DrugaWarstwa;
  w.Zasieg = a.Zasieg;
  w.Widok = a.Widok;
  w.JestMapa = a.JestMapa;
  w.Jednostka = a.Jednostka;
  w.TytulMapy = a.TytulMapy;
  w.BiezacaWarstwa = a.BiezacaWarstwa;
}

std::map<std::string, TModKolorVar> czytajLegendy(const TQuadroDoc& doc, std::string* uwaga) {
  std::map<std::string, TModKolorVar> w;
  if (!doc.LegendaZPliku) return w;
  for (int m = 1; m <= 33; ++m)
    for (TTrybRoznicy t : {TTrybRoznicy::Delta, TTrybRoznicy::Procent}) {
      if (MapaPrzejsc(m) && t == TTrybRoznicy::Procent) continue;
      TModKolorVar leg;
      TUwagiLegendy u;
      if (!OdczytajSekcjeLegendy(doc.PlikLegend, SekcjaLegendyRoznicy(m, t), leg, &u)) continue;
      if (uwaga && uwaga->empty()) *uwaga = !u.NieLiczba.empty() ? u.NieLiczba : u.ZlaIlosc;
      leg.Rodzaj = MapaPrzejsc(m) ? RodzajLegendyPrzejsc : RodzajLegendyRoznicy;
      leg.JednostkaGranic = 0;  // the file holds deposition bounds in mg/m2/rok
      w[SekcjaLegendyRoznicy(m, t)] = std::move(leg);
    }
  return w;
}

}  // namespace

std::string SekcjaLegendyRoznicy(int m, TTrybRoznicy t) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", m);
  if (MapaPrzejsc(m)) return PrefiksPrzejsc + std::string(b);
  return (t == TTrybRoznicy::Procent ? PrefiksProcentu : Prefiks) + std::string(b);
}

void WczytajLegendyRoznic(TQuadroDoc& doc) {
  if (doc.LegendyRoznic) return;
  std::string uwaga;
  try {
    doc.LegendyRoznic = czytajLegendy(doc, &uwaga);
  } catch (const std::exception& e) {
    // The difference maps then take their default legends.
    doc.LegendyRoznic.emplace();
    uwaga = e.what();
  }
  if (!uwaga.empty()) doc.Ostrzezenia.push_back(uwaga);
}

TInneLegendy LegendyRoznicDoZapisu(const TQuadroDoc& doc) {
  TInneLegendy w;
  w.Prefiksy = {Prefiks, PrefiksPrzejsc};
  const std::map<std::string, TModKolorVar> wlasne = doc.LegendyRoznic ? *doc.LegendyRoznic : czytajLegendy(doc, nullptr);
  for (const auto& [sekcja, leg] : wlasne) {
    TModKolorVar g = leg;
    for (int m = 5; m <= 8; ++m)
      if (sekcja == SekcjaLegendyRoznicy(m, TTrybRoznicy::Delta)) UstawJednostkeLegendy(g, m, 0);
    w.Sekcje.emplace_back(sekcja, std::move(g));
  }
  return w;
}

// ---------------------------------------------------------------- TMapyRoznic

void TMapyRoznic::Ustaw(const TPorownanie* p, TQuadroDoc* a) {
  p_ = p;
  a_ = a;
  mapy_.clear();
  przejscia_.reset();
  if (p_ && a_) WczytajLegendyRoznic(*a_);
}

bool TMapyRoznic::MaRoznice(int m) const {
  if (!p_ || m < 1 || m > 33) return false;
  if (MapaPrzejsc(m)) return p_->A().JestPrzekroczenie && p_->B().JestPrzekroczenie && p_->A().Mapy[size_t(m)].JestMapa;
  for (const TRoznicaWarstwy& r : p_->Warstwy())
    if (r.Rodzaj == m) return true;
  return false;
}

TMapyRoznic::TPrzejscia& TMapyRoznic::przejscia() {
  if (!przejscia_) przejscia_ = TPrzejscia{PrzejsciaKomorek(p_->A(), p_->B()), std::nullopt, std::nullopt};
  return *przejscia_;
}

const TPrzejsciaObiektow* TMapyRoznic::przejsciaWarstwy(int m, int s) {
  const TMapsObj& sa = p_->A().Mapy[size_t(m)];
  TPrzejscia& p = przejscia();
  if (s == p_->A().WarstwaAgregacji(m)) {
    if (!p.jednostki) p.jednostki = PrzejsciaJednostek(p.komorki, p_->A());
    return &*p.jednostki;
  }
  if (nazwaMapy(sa, s) == "DATA\\EMEP_50") {
    if (!p.siatka50) p.siatka50 = PrzejsciaKomorek50(p.komorki, sa.IleObiektow(s));
    return &*p.siatka50;
  }
  return nullptr;
}

const std::vector<double>* TMapyRoznic::wartosci(int m, int s, TTrybRoznicy t) {
  const TMapsObj& sa = p_->A().Mapy[size_t(m)];
  const std::vector<double>* v = nullptr;
  if (MapaPrzejsc(m)) {
    if (nazwaMapy(sa, s) == "DATA\\EMEP_01")
      v = &przejscia().komorki.Komorki;
    else if (const TPrzejsciaObiektow* o = przejsciaWarstwy(m, s))
      v = &o->Kod;
  } else if (const TRoznicaWarstwy* r = p_->Warstwa(m, s)) {
    v = t == TTrybRoznicy::Delta ? &r->Delta : &r->DeltaProc;
  }
  if (v && int(v->size()) == sa.IleObiektow(s)) return v;
  return nullptr;
}

TModKolorVar TMapyRoznic::legenda(int m, TTrybRoznicy t, int widoczna) {
  const TMapsObj& sa = p_->A().Mapy[size_t(m)];
  if (a_->LegendyRoznic)
    if (const auto it = a_->LegendyRoznic->find(SekcjaLegendyRoznicy(m, t)); it != a_->LegendyRoznic->end()) {
      TModKolorVar leg = it->second;
      if (zJednostka(m, t)) UstawJednostkeLegendy(leg, m, a_->JednostkaDep);
      leg.JednostkaLegendy = MapaPrzejsc(m) ? JednostkaPrzejsc : jednostkaRoznicy(sa, t);
      return leg;
    }
  if (MapaPrzejsc(m)) return LegendaPrzejsc();
  const std::vector<double>* v = wartosci(m, widoczna, t);
  return LegendaRoznicy(v ? std::span<const double>(*v) : std::span<const double>(), jednostkaRoznicy(sa, t));
}

void TMapyRoznic::zbuduj(TMapa& w, int m, TTrybRoznicy t) {
  const TMapsObj& sa = p_->A().Mapy[size_t(m)];
  w.stos = TMapsObj(&sa.katalog());
  przejmijUklad(w.stos, sa);
  const int agr = p_->A().WarstwaAgregacji(m);
  const int widoczna = agr > 0 && sa.Wartosci(agr) ? agr : sa.GlownaWarstwa;
  TModKolorVar leg = legenda(m, t, widoczna);
  // Every value layer by the one legend, the one shown last: its counts are
  // the legend's.
  auto pokoloruj = [&](int s) {
    if (!sa.Wartosci(s) || sa.NrMapy(s) == 0) return;
    // A layer without differences (not in the reference) has no data.
    const std::vector<double>* v = wartosci(m, s, t);
    PokolorujWartosci(leg, v ? *v : std::vector<double>(size_t(sa.IleObiektow(s)), NoDataValue), w.kolory[size_t(s)]);
    w.nrMapy[size_t(s)] = sa.NrMapy(s);
  };
  for (int s = 1; s <= TMapsObj::IleWarstw; ++s)
    if (s != widoczna) pokoloruj(s);
  pokoloruj(widoczna);
  if (MapaPrzejsc(m)) {
    // The legend gives the area of each transition over all 1 km cells.
    const TPolaPrzejsc& pole = przejscia().komorki.Pole;
    for (int i = 1; i <= IlePrzejsc && i <= leg.Ilosc; ++i)
      leg.Zakresy[size_t(i)].Licznik = int32_t(std::lround(pole[size_t(i - 1)]));
  }
  w.stos.Legenda = std::move(leg);
}

TMapyRoznic::TMapa& TMapyRoznic::mapa(int m, TTrybRoznicy t) {
  if (MapaPrzejsc(m)) t = TTrybRoznicy::Delta;  // one transition map for both modes
  std::unique_ptr<TMapa>& w = mapy_[{m, int(t)}];
  if (!w) {
    w = std::make_unique<TMapa>();
    zbuduj(*w, m, t);
  }
  return *w;
}

TMapsObj* TMapyRoznic::Stos(int m, TTrybRoznicy t) {
  if (!MaRoznice(m)) return nullptr;
  TMapa& w = mapa(m, t);
  const TMapsObj& sa = p_->A().Mapy[size_t(m)];
  przejmijUklad(w.stos, sa);
  for (int s = 1; s <= TMapsObj::IleWarstw; ++s) {
    TWarstwa& d = w.stos.Warstwy[size_t(s)];
    const int nr = w.nrMapy[size_t(s)];
    if (nr == 0) {
      // Outlines and points keep the scenario's colours.
      d.kolory = sa.Warstwy[size_t(s)].kolory;
      continue;
    }
    if (sa.NrMapy(s) != nr) {
      // A layer changed since the colours were made: not drawn rather than
      // drawn in colours of other objects.
      d.Widoczna = false;
      continue;
    }
    // The colours of the differences with the scenario's selection marks.
    d.kolory = w.kolory[size_t(s)];
    const std::vector<TParaKolorow>& ka = sa.Kolory(s);
    for (size_t i = 0; i < ka.size() && i < d.kolory.size(); ++i)
      if (ka[i].Brush < 0 && ka[i].Brush != BrakKoloru) d.kolory[i].Brush = -1;
  }
  return &w.stos;
}

const TModKolorVar* TMapyRoznic::Legenda(int m, TTrybRoznicy t) {
  if (!MaRoznice(m)) return nullptr;
  return &mapa(m, t).stos.Legenda;
}

void TMapyRoznic::UstawLegende(int m, TTrybRoznicy t, const TModKolorVar& legenda) {
  if (!a_) return;
  WczytajLegendyRoznic(*a_);
  if (MapaPrzejsc(m)) t = TTrybRoznicy::Delta;
  TModKolorVar g = legenda;
  if (zJednostka(m, t)) g.JednostkaGranic = a_->JednostkaDep;
  (*a_->LegendyRoznic)[SekcjaLegendyRoznicy(m, t)] = std::move(g);
  mapy_.erase({m, int(t)});
}

void TMapyRoznic::LegendaDomyslna(int m, TTrybRoznicy t) {
  if (!a_) return;
  WczytajLegendyRoznic(*a_);
  if (MapaPrzejsc(m)) t = TTrybRoznicy::Delta;
  a_->LegendyRoznic->erase(SekcjaLegendyRoznicy(m, t));
  mapy_.erase({m, int(t)});
}

TOdczytRoznicy TMapyRoznic::Odczyt(int m, int s, int obiekt, TTrybRoznicy t) {
  TOdczytRoznicy o;
  if (!MaRoznice(m) || obiekt < 1) return o;
  const size_t i = size_t(obiekt - 1);
  if (const TRoznicaWarstwy* r = p_->Warstwa(m, s); r && i < r->Delta.size()) {
    o.Wartosc = r->Wartosc[i];
    o.Odniesienie = r->Odniesienie[i];
    o.Delta = r->Delta[i];
    o.DeltaProc = r->DeltaProc[i];
    o.Jest = true;
  }
  if (MapaPrzejsc(m)) {
    const std::vector<double>* kody = wartosci(m, s, t);
    o.Przejscie = kody && i < kody->size() && (*kody)[i] != NoDataValue ? int((*kody)[i]) : 0;
    if (nazwaMapy(p_->A().Mapy[size_t(m)], s) != "DATA\\EMEP_01")
      if (const TPrzejsciaObiektow* p = przejsciaWarstwy(m, s); p && i < p->Pole.size()) {
        o.ZPolami = true;
        o.PolePrzejsc = p->Pole[i];
      }
    o.Jest = o.Jest || o.Przejscie != 0;
  }
  return o;
}

}  // namespace tervo
