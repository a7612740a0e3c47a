#include "mapwindow/baza_wariantow.h"

#include "mapwindow/quadro_doc.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "scenarios/scenario_file.h"

namespace tervo {

TBazaWariantow BazaWariantow(const TQuadroDoc& doc) {
  TBazaWariantow b;
  const TMapyOkna& m = doc.Mapy;
  b.gminny = CzyScenariuszGminny(doc.ScenariuszOkna);
  auto warstwa = [&](int k, const char* nazwa) {
    const int s = m[size_t(k)].ZnajdzWarstwe(nazwa);
    if (s <= 0 || !m[size_t(k)].Wartosci(s)) throw Blad("Mapa " + std::to_string(k) + ": brak warstwy " + nazwa + ".");
    return s;
  };
  auto emitory = [&](int k, int s) {
    std::vector<int32_t> e;
    if (const auto* r = m[size_t(k)].Rekordy(s))
      for (const auto& o : *r) e.push_back(o.ID);
    return e;
  };
  for (int s = 0; s < 3; ++s) {
    b.emisjaKomorek[size_t(s)] = *m[size_t(s + 1)].Wartosci(warstwa(s + 1, "DATA\\EMEP_50"));
    b.emisjaEU[size_t(s)] = *m[size_t(s + 21)].Wartosci(warstwa(s + 21, "DATA\\EUROPE"));
  }
  b.emitorKomorki = emitory(1, warstwa(1, "DATA\\EMEP_50"));
  b.emitorEU = emitory(21, warstwa(21, "DATA\\EUROPE"));
  if (b.gminny) {
    b.gminy = doc.EmisjaGmin;
    b.tabOfEmitor = Ref().TabOfEmitor;
    const DbfTable woj = DbfTable::open(dataPath("DATA\\WOJEW.DBF"));
    const int fId = woj.requireField("ID");
    for (int r = 1; r <= woj.recordCount(); ++r)
      if (!woj.isDeleted(r)) b.wojewodztwa.push_back(int32_t(woj.readInt(r, fId)));
  }
  const auto blok = Ref().MacierzDep.blok();
  b.macierzDep.assign(blok.begin(), blok.end());
  b.zakresDepozycji = doc.ZakresDepozycji;
  b.receptoryStatystyki = std::min(m[5].IleObiektow(1), LiczbaReceptorow);
  b.obiektyDepozycji = m[5].Wartosci(warstwa(5, "EMEP_50"))->size();
  b.siatka50 = doc.CzySiatka50();
  const int L9 = m[9].ZnajdzWarstwe(doc.SiatkaCL);
  if (!doc.JestLadunek || L9 == 0) throw Blad("Brak ładunków krytycznych na siatce " + doc.SiatkaCL + ".");
  b.obiektyCL = m[9].IleObiektow(L9);
  b.tabOfCL = &doc.TabOfCL;
  b.tabOfID50 = Ref().TabOfID50;
  return b;
}

}  // namespace tervo
