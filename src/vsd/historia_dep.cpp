#include "vsd/historia_dep.h"

#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "vsd/teksty_vsd.h"

namespace tervo {

THistoriaDep CzytajHistorieDep(const std::string& nazwa) {
  const DbfTable t = DbfTable::open(dataPath(nazwa));
  const int fRok = t.requireField("year"), fS = t.requireField("SO4"), fNO3 = t.requireField("NO3"),
            fNH4 = t.requireField("NH4"), fCa = t.requireField("CA_");
  THistoriaDep h;
  for (int r = 1; r <= t.recordCount(); ++r) {
    if (t.isDeleted(r)) continue;
    const long long y = t.readInt(r, fRok);
    if (y < 0 || y >= LataHistoriiDep)
      throw Blad(TekstZ(TekstyVSD::RokPozaZakresem, {t.file().string(), std::to_string(r), std::to_string(y)}));
    TRokHistorii& w = h.lata[size_t(y)];
    w.SO4 = t.readDouble(r, fS);
    w.NO3 = t.readDouble(r, fNO3);
    w.NH4 = t.readDouble(r, fNH4);
    w.CA_ = t.readDouble(r, fCa);
    w.jest = true;
  }
  return h;
}

}  // namespace tervo
