#include "mapwindow/zaznaczenie.h"

#include "maps/widok.h"
#include "mapwindow/quadro_doc.h"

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
  UsunZaznaczenie(doc.Mapy, WarstwyGrupy(doc.Mapy, GrupaZaznaczenia(doc, rodzaj)));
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

}  // namespace tervo
