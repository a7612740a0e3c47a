#include "mapwindow/baza_wariantow.h"

#include "mapwindow/quadro_doc.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "scenarios/scenario_file.h"

namespace tervo {

namespace {

int warstwa(const TMapyOkna& m, int k, const char* nazwa) {
  const int s = m[size_t(k)].ZnajdzWarstwe(nazwa);
  if (s <= 0 || !m[size_t(k)].Wartosci(s)) throw Blad(TekstLub(2570, "Mapa %1: brak warstwy %2.", {std::to_string(k), nazwa}));
  return s;
}

// The emitter numbers (records) of kind k's layer of map `nazwa`.
std::vector<int32_t> emitory(const TMapyOkna& m, int k, const char* nazwa) {
  std::vector<int32_t> e;
  if (const auto* r = m[size_t(k)].Rekordy(warstwa(m, k, nazwa)))
    for (const auto& o : *r) e.push_back(o.ID);
  return e;
}

// The voivodeship IDs of DATA\WOJEW.DBF, for a municipality scenario.
std::vector<int32_t> wojewodztwa(bool gminny) {
  std::vector<int32_t> w;
  if (!gminny) return w;
  const DbfTable woj = DbfTable::open(dataPath("DATA\\WOJEW.DBF"));
  const int fId = woj.requireField("ID");
  for (int r = 1; r <= woj.recordCount(); ++r)
    if (!woj.isDeleted(r)) w.push_back(int32_t(woj.readInt(r, fId)));
  return w;
}

}  // namespace

TCeleWariantow CeleWariantow(const TQuadroDoc& doc) {
  const bool gminny = CzyScenariuszGminny(doc.ScenariuszOkna);
  return TCeleWariantow(gminny, doc.EmisjaGmin, Ref().TabOfEmitor, emitory(doc.Mapy, 1, "DATA\\EMEP_50"),
                        wojewodztwa(gminny));
}

TBazaWariantow BazaWariantow(const TQuadroDoc& doc) {
  TBazaWariantow b;
  const TMapyOkna& m = doc.Mapy;
  b.gminny = CzyScenariuszGminny(doc.ScenariuszOkna);
  for (int s = 0; s < 3; ++s) {
    b.emisjaKomorek[size_t(s)] = *m[size_t(s + 1)].Wartosci(warstwa(m, s + 1, "DATA\\EMEP_50"));
    b.emisjaEU[size_t(s)] = *m[size_t(s + 21)].Wartosci(warstwa(m, s + 21, "DATA\\EUROPE"));
  }
  b.emitorKomorki = emitory(m, 1, "DATA\\EMEP_50");
  b.emitorEU = emitory(m, 21, "DATA\\EUROPE");
  if (b.gminny) {
    b.gminy = doc.EmisjaGmin;
    b.tabOfEmitor = Ref().TabOfEmitor;
    b.wojewodztwa = wojewodztwa(true);
  }
  // The document's own coefficients: the program-wide ones are those of the
  // scenario opened last, which may be of another year.
  const auto blok = doc.MacierzDep.blok();
  b.macierzDep.assign(blok.begin(), blok.end());
  b.zakresDepozycji = doc.ZakresDepozycji;
  b.receptoryStatystyki = std::min(m[5].IleObiektow(1), LiczbaReceptorow);
  b.obiektyDepozycji = m[5].Wartosci(warstwa(m, 5, "EMEP_50"))->size();
  b.siatka50 = doc.CzySiatka50();
  const int L9 = m[9].ZnajdzWarstwe(doc.SiatkaCL);
  if (!doc.JestLadunek || L9 == 0) throw Blad(TekstLub(2571, "Brak ładunków krytycznych na siatce %1.", {doc.SiatkaCL}));
  b.obiektyCL = m[9].IleObiektow(L9);
  b.tabOfCL = &doc.TabOfCL;
  b.tabOfID50 = Ref().TabOfID50;
  return b;
}

}  // namespace tervo
