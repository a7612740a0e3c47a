#include "report/stos_roznicy.h"

#include "maps/warstwy.h"
#include "mapwindow/legend.h"

namespace tervo {

std::shared_ptr<TMapsObj> StosWartosci(const TMapsObj& stos, int slot, std::span<const double> wartosci,
                                       const TModKolorVar& legenda) {
  auto k = std::make_shared<TMapsObj>(stos);
  k->Legenda = legenda;
  if (std::vector<double>* v = k->Wartosci(slot)) {
    v->assign(wartosci.begin(), wartosci.end());
    PokolorujWartosci(k->Legenda, *v, k->KoloryDoZmiany(slot));
  }
  k->ZasiegWarstw();
  return k;
}

}  // namespace tervo
