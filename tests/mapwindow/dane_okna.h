#pragma once
// The small data set with divisions and the 1 km grid, and scenarios of both
// kinds, written once per test program; documents opened on it.
#include <memory>

#include "../model/mini_dane.h"
#include "maps/katalog.h"
#include "mapwindow/quadro_doc.h"
#include "model/reference_data.h"
#include "platform/data_path.h"

namespace tervo::testdane {

// Owned by a static, so its directory (36 MB) is removed when the test
// program ends; ctest runs every test in a program of its own.
inline MiniDane& DaneOkna() {
  static const std::unique_ptr<MiniDane> d = [] {
    auto m = std::make_unique<MiniDane>("okno");
    m->podzialyIKomorki1km(true);
    m->tabelaSiatkowa(m->root / "SCE" / "PL" / "SIATKA.dbf", 288.0, 70.0);
    m->plikSce("SIATKA", 0);
    m->tabelaGminna(m->root / "SCE" / "PL" / "GMINNY.dbf");
    m->plikSce("GMINNY", 2);
    return m;
  }();
  return *d;
}

// Opens a scenario of the data set in a new document with its own catalogue.
struct OtwartyDokument {
  std::unique_ptr<TKatalogMap> katalog = std::make_unique<TKatalogMap>();
  std::unique_ptr<TQuadroDoc> doc;

  explicit OtwartyDokument(const std::string& nazwa) {
    MiniDane& d = DaneOkna();
    setRootDir(d.root);
    static bool wczytane = false;
    if (!wczytane) {
      Ref() = DaneReferencyjne{};
      const auto bledy = OdczytDanychReferencyjnych();
      if (!bledy.empty()) throw std::runtime_error(bledy.front());
      wczytane = true;
    }
    doc = OtworzScenariusz(nazwa, 1, d.root / ("~1_EMIS_" + nazwa + ".DBF"), true, katalog.get());
  }
  TQuadroDoc& operator*() { return *doc; }
  TQuadroDoc* operator->() { return doc.get(); }
  std::vector<double>& v(int k, const std::string& warstwa = "DATA\\EMEP_50") {
    const int s = doc->Mapy[size_t(k)].ZnajdzWarstwe(warstwa);
    if (s <= 0 || !doc->Mapy[size_t(k)].Wartosci(s)) throw std::runtime_error("brak warstwy " + warstwa);
    return *doc->Mapy[size_t(k)].Wartosci(s);
  }
};

}  // namespace tervo::testdane
