#include "dbtools/zaznaczenie_filtru.h"

#include "mapwindow/quadro_doc.h"
#include "mapwindow/zaznaczenie.h"
#include "platform/dbf_table.h"
#include "platform/number_format.h"

namespace tervo {

int PokolorujMapeWgFiltru(TQuadroDoc& doc, int mapa, const DbfTable& tabela, const std::vector<int>& rekordy,
                          bool zaznacz) {
  const TGrupaZaznaczenia g = GrupaZaznaczenia(doc, mapa);
  if (!g.Jest()) return 0;
  const TWarstwyGrupy w = WarstwyGrupy(doc.Mapy, g);
  UsunZaznaczenie(doc.Mapy, w);
  int ile = 0;
  if (zaznacz) {
    // Each object once: toggling it twice would leave it unselected.
    std::vector<bool> juz;
    for (int r : rekordy) {
      const auto n = parseInt(tabela.readString(r, 0));
      if (!n || *n < 1 || *n > 100000000) continue;
      if (size_t(*n) >= juz.size()) juz.resize(size_t(*n) + 1, false);
      if (juz[size_t(*n)]) continue;
      juz[size_t(*n)] = true;
      ZaznaczObiekt(doc.Mapy, w, int(*n));
      ++ile;
    }
  }
  OdswiezZaznaczenie(doc.Mapy, g, mapa);
  return ile;
}

}  // namespace tervo
