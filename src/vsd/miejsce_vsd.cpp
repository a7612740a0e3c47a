#include "vsd/miejsce_vsd.h"

#include "maps/wielkie_litery.h"
#include "mapwindow/quadro_doc.h"
#include "mapwindow/wskazywanie.h"
#include "model/opis_zbioru.h"
#include "model/reference_data.h"
#include "model/value_tables.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "vsd/gleba_vsd.h"
#include "vsd/teksty_vsd.h"

namespace tervo {

namespace {

void sprawdzLadunki(const TQuadroDoc& doc) {
  if (!doc.JestLadunek)
    throw Blad(Tekst(TekstyVSD::NajpierwLadunki));
  if (WielkieLitery(doc.SiatkaCL).find("EMEP_01") == std::string::npos)
    throw Blad(Tekst(TekstyVSD::Siatka1x1));
}

}  // namespace

TMiejsceVSD MiejsceVSD(const TQuadroDoc& doc, int32_t komorka) {
  sprawdzLadunki(doc);
  const auto& id50 = Ref().TabOfID50;
  if (komorka < 1 || size_t(komorka) >= id50.size())
    throw Blad(TekstZ(TekstyVSD::KomorkaPozaSiatka, {std::to_string(komorka)}));
  TMiejsceVSD m;
  m.Komorka1x1 = komorka;
  m.Tytul = TekstZ(TekstyVSD::Tytul1x1, {std::to_string(komorka)});
  m.Scenariusz = doc.ScenariuszOkna.NazwaScenariusza;
  m.RokScenariusza = RokWspolczynnikow(m.Scenariusz);
  const int32_t c = id50[size_t(komorka)];
  struct TRodzaj {
    int rodzaj;
    const char* nazwa;
    double doEq, doMg;
    double* cel;
  };
  const TRodzaj rodzaje[] = {{5, "SO2", 6.25e-5, MnoznikS_doMg, &m.DepSBaza},
                             {6, "NOx", 7.14e-5, MnoznikN_doMg, &m.DepNOxBaza},
                             {7, "NH3", 7.14e-5, MnoznikN_doMg, &m.DepNH3Baza}};
  for (const TRodzaj& r : rodzaje) {
    const TMapsObj& mapa = doc.Mapy[size_t(r.rodzaj)];
    const int slot = mapa.ZnajdzWarstwe("EMEP_50");
    const std::vector<double>* v = slot > 0 ? mapa.Wartosci(slot) : nullptr;
    if (!v || c < 1 || size_t(c) > v->size() || (*v)[size_t(c - 1)] == NoDataValue) {
      m.Ostrzezenia.push_back(TekstZ(TekstyVSD::BrakDepozycji, {r.nazwa, std::to_string(c)}));
      continue;
    }
    const double mg = (*v)[size_t(c - 1)] * (mapa.Jednostka == 1 ? r.doMg : 1.0);
    *r.cel = r.doEq * mg;
  }
  const auto& bc = BCdepVSD();
  m.BCdep = size_t(komorka) < bc.size() ? bc[size_t(komorka)] / 10000.0 : 0.0;
  return m;
}

TMiejsceVSD MiejsceVSDWPunkcie(const TQuadroDoc& doc, bool pokazSPO, double X, double Y) {
  sprawdzLadunki(doc);
  if (!pokazSPO) {
    const int32_t k = KomorkaWPunkcie(doc, X, Y);
    if (k == NoDataInt) throw Blad(Tekst(TekstyVSD::BrakKomorki));
    return MiejsceVSD(doc, k);
  }
  const auto p = NajblizszyPunktVSD(X, Y);
  if (!p) throw Blad(TekstZ(TekstyVSD::BrakPunktow, {NazwaVSD148}));
  const int32_t k = KomorkaWPunkcie(doc, p->LONG, p->LAT);
  if (k == NoDataInt)
    throw Blad(TekstZ(TekstyVSD::BrakKomorkiSPO, {std::to_string(p->ID)}));
  TMiejsceVSD m = MiejsceVSD(doc, k);
  m.Punkt148 = p->ID;
  m.Punkt148Long = p->LONG;
  m.Punkt148Lat = p->LAT;
  m.Tytul = TekstZ(TekstyVSD::Tytul148, {std::to_string(p->ID), std::to_string(k)});
  return m;
}

}  // namespace tervo
