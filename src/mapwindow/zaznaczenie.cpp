#include "mapwindow/zaznaczenie.h"

#include "maps/geo.h"
#include "maps/widok.h"
#include "maps/wielkie_litery.h"
#include "mapwindow/quadro_doc.h"
#include "mapwindow/wskazywanie.h"
#include "model/stan_okna.h"

namespace tervo {

TGrupaZaznaczenia GrupaZaznaczenia(int rodzaj, std::string_view mapaDep, std::string_view siatkaCL) {
  auto grupa = [](int od, int doo, std::string_view siatka) {
    return TGrupaZaznaczenia{od, doo, std::string(siatka)};
  };
  if (rodzaj >= 1 && rodzaj <= 3) return grupa(1, 3, "DATA\\EMEP_50");
  if (rodzaj >= 5 && rodzaj <= 8) return grupa(5, 8, mapaDep);
  if (rodzaj >= 9 && rodzaj <= 12) return grupa(9, 12, siatkaCL);
  if (rodzaj >= 13 && rodzaj <= 16) return grupa(13, 16, siatkaCL);
  if (rodzaj == 17 || rodzaj == 18) return grupa(17, 18, siatkaCL);
  if (rodzaj >= 21 && rodzaj <= 23) return grupa(21, 23, "DATA\\EUROPE");
  return {};
}

TGrupaZaznaczenia GrupaZaznaczenia(const TQuadroDoc& doc, int rodzaj) {
  return GrupaZaznaczenia(rodzaj, doc.MapaDep(), doc.SiatkaCL);
}

TWarstwyGrupy WarstwyGrupy(const TMapyOkna& mapy, const TGrupaZaznaczenia& g) {
  TWarstwyGrupy w;
  w.Grupa = g;
  if (!g.Jest()) return w;
  for (int k = g.PierwszyRodzaj; k <= g.OstatniRodzaj && w.Ile < int(w.Sloty.size()); ++k) {
    const int s = mapy[size_t(k)].ZnajdzWarstwe(g.Siatka);
    if (s > 0) w.Sloty[size_t(w.Ile++)] = {k, s};
  }
  return w;
}

bool ZaznaczonyKolor(int32_t brush) { return brush < 0 && brush != BrakKoloru; }

void ZaznaczObiekt(TMapyOkna& mapy, const TWarstwyGrupy& w, int n) {
  for (int i = 0; i < w.Ile; ++i) {
    const auto& [k, s] = w.Sloty[size_t(i)];
    TMapsObj& mapa = mapy[size_t(k)];
    if (mapa.NrMapy(s) == 0) continue;
    std::vector<TParaKolorow>& kolory = mapa.KoloryDoZmiany(s);
    if (n < 1 || n > int(kolory.size())) continue;
    int32_t& b = kolory[size_t(n - 1)].Brush;
    // "No colour" would turn into a colour: such an object is not marked.
    if (b != BrakKoloru) b = -b;
  }
}

void ZaznaczObiekt(TQuadroDoc& doc, int rodzaj, int n) {
  ZaznaczObiekt(doc.Mapy, WarstwyGrupy(doc.Mapy, GrupaZaznaczenia(doc, rodzaj)), n);
}

void UsunZaznaczenie(TMapyOkna& mapy, const TWarstwyGrupy& w) {
  for (int i = 0; i < w.Ile; ++i) {
    const auto& [k, s] = w.Sloty[size_t(i)];
    TMapsObj& mapa = mapy[size_t(k)];
    if (mapa.NrMapy(s) == 0) continue;
    for (TParaKolorow& p : mapa.KoloryDoZmiany(s))
      if (ZaznaczonyKolor(p.Brush)) p.Brush = -p.Brush;
  }
  if (w.Grupa.Jest())
    for (int k = w.Grupa.PierwszyRodzaj; k <= w.Grupa.OstatniRodzaj; ++k) mapy[size_t(k)].ZaznaczenieAktywne = false;
}

void UsunZaznaczenie(TQuadroDoc& doc, int rodzaj) {
  TGrupaZaznaczenia g = GrupaZaznaczenia(doc, rodzaj);
  UsunZaznaczenie(doc.Mapy, WarstwyGrupy(doc.Mapy, g));
  // The units marked on the division layers go too.
  if (g.Jest() && doc.WarstwaAgregacji(rodzaj) > 0) {
    g.Siatka = doc.AgregacjaOkna.BiezacyPlik;
    UsunZaznaczenie(doc.Mapy, WarstwyGrupy(doc.Mapy, g));
  }
}

bool OdswiezZaznaczenie(TMapyOkna& mapy, const TGrupaZaznaczenia& g, int rodzaj) {
  if (!g.Jest() || rodzaj < 1 || rodzaj > 33) return false;
  TMapsObj& pierwszy = mapy[size_t(g.PierwszyRodzaj)];
  const std::vector<TParaKolorow>& kolory = pierwszy.Kolory(pierwszy.GlownaWarstwa);
  const TMapsObj& wybrany = mapy[size_t(rodzaj)];
  const size_t n = std::min(kolory.size(), size_t(std::max(wybrany.IleObiektow(wybrany.GlownaWarstwa), 0)));
  bool jest = false;
  // A slot without colours of its own shares BrakKolorow, whose pairs are no selection.
  if (pierwszy.NrMapy(pierwszy.GlownaWarstwa) != 0 && &kolory != &BrakKolorow())
    for (size_t i = 0; i < n && !jest; ++i) jest = ZaznaczonyKolor(kolory[i].Brush);
  pierwszy.ZaznaczenieAktywne = jest;
  return jest;
}

bool OdswiezZaznaczenie(TQuadroDoc& doc, int rodzaj) {
  return OdswiezZaznaczenie(doc.Mapy, GrupaZaznaczenia(doc, rodzaj), rodzaj);
}

void ZaznaczWPunkcie(TQuadroDoc& doc, int rodzaj, double X, double Y) {
  TGrupaZaznaczenia g = GrupaZaznaczenia(doc, rodzaj);
  if (!g.Jest()) return;
  TMapsObj& s = doc.Mapy[size_t(rodzaj)];
  s.ZaznaczenieAktywne = false;
  // A map showing the units of the window's division: the unit holding the
  // point, on the division layer of every kind of the group.
  if (const int a = doc.WarstwaAgregacji(rodzaj); a > 0 && doc.WarstwaWidoczna(rodzaj) == a) {
    g.Siatka = doc.AgregacjaOkna.BiezacyPlik;
    const int32_t jednostka = RegionWPunkcie(doc, X, Y).ID;
    if (jednostka != NoDataInt) ZaznaczObiekt(doc.Mapy, WarstwyGrupy(doc.Mapy, g), jednostka);
    return;
  }
  const TMapsObj& pierwszy = doc.Mapy[size_t(g.PierwszyRodzaj)];
  const std::vector<TRekordObiektu>* r = pierwszy.Rekordy(pierwszy.ZnajdzWarstwe(g.Siatka));
  const int ile = std::min(s.IleObiektow(s.ZnajdzWarstwe(g.Siatka)), r ? int(r->size()) : 0);
  const TWarstwyGrupy w = WarstwyGrupy(doc.Mapy, g);
  const std::string siatka = WielkieLitery(g.Siatka);
  auto przelacz = [&](auto&& warunek) {
    for (int k = 1; k <= ile; ++k)
      if (warunek((*r)[size_t(k - 1)])) ZaznaczObiekt(doc.Mapy, w, k);
  };
  if (siatka == "DATA\\EMEP_50" || siatka == "DATA\\EMEP_150") {
    const IndeksEmep e = GeoNaEmep(siatka == "DATA\\EMEP_50" ? 50 : 150, X, Y);
    auto wKomorce = [&e](const TRekordObiektu& x) { return x.X == e.i && x.Y == e.j; };
    bool reszta = false;
    for (int k = 1; k <= ile && !reszta; ++k) reszta = wKomorce((*r)[size_t(k - 1)]) && (*r)[size_t(k - 1)].ID == 0;
    if (reszta)
      przelacz([](const TRekordObiektu& x) { return x.ID == 0; });
    else
      przelacz([&](const TRekordObiektu& x) { return wKomorce(x) && x.ID != NoDataInt; });
  } else if (siatka == "DATA\\EUROPE") {
    // The country holding the point, all its objects; between and beyond the
    // countries nothing is selected.
    const TKrajWPunkcie kraj = KrajWPunkcie(doc, X, Y);
    if (kraj.ID != NoDataInt)
      przelacz([&](const TRekordObiektu& x) { return x.ID == kraj.ID; });
    else if (kraj.Obiekt > 0)
      ZaznaczObiekt(doc.Mapy, w, kraj.Obiekt);  // an object of no country: itself
  } else {
    // The 1 km cell holding the point.
    const TMapsObj& m = doc.Mapy[size_t(rodzaj)];
    const int sl = m.ZnajdzWarstwe(g.Siatka);
    const int32_t n = sl > 0 ? KomorkaPodPunktem(doc, m.katalog()[m.NrMapy(sl)], X, Y) : NoDataInt;
    if (n != NoDataInt) ZaznaczObiekt(doc.Mapy, w, n);
  }
  OdswiezZaznaczenie(doc, rodzaj);
}

}  // namespace tervo
