#pragma once
// Documents of the small set for the comparison tests.
#include <memory>

#include "dane_okna.h"
#include "mapwindow/edycja_emisji.h"

namespace tervo::testdane {

// GMINNY with every municipality marked, its emissions tripled (so that
// about half of the small set's critical loads of acidity are exceeded), and
// the Polish SO2 halved when `pol`.
inline std::unique_ptr<OtwartyDokument> gminny(bool pol, const char* siatka = "EMEP 1x1") {
  auto d = std::make_unique<OtwartyDokument>("GMINNY");
  TWariant w;
  w.zmiany.push_back({2, CelWariantu::Wszystko, 0, {3, 3, 3}});
  if (pol)
    for (int e = 0; e <= 10; ++e) w.zmiany.push_back({e + 3, CelWariantu::PL, e, {0.5, 1, 1}});
  EdytujEmisje(**d, w, "zmiany.csv");
  (*d)->ZaznaczWszystkieGminy();
  (*d)->ComboBox2Change((*d)->IndeksSiatki(siatka));
  return d;
}

}  // namespace tervo::testdane
