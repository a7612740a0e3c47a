// The delivered soil databases with the delivered library, as the window
// starts a run by default (start in equilibrium with the inputs of 1800,
// deposition of the scenario's year scaled back): the soils start with base
// cations, and no year gives a negative concentration.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>

#include "mapwindow/quadro_doc.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/number_format.h"
#include "platform/temp_dir.h"
#include "teksty_testowe.h"
#include "vsd/biblioteka_vsd.h"
#include "vsd/gleba_vsd.h"
#include "vsd/historia_dep.h"
#include "vsd/miejsce_vsd.h"
#include "vsd/pola_vsd.h"
#include "vsd/przebieg_vsd.h"

using namespace tervo;
namespace fs = std::filesystem;

namespace {

class ZbiorDanychVSD : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!fs::exists(fs::path(TERVO_BIN_DIR) / "DATA" / "VSD_148.DBF")) return;
    setRootDir(TERVO_BIN_DIR);
    ASSERT_TRUE(OdczytDanychReferencyjnych().empty());
    doc_ = OtworzScenariusz("GMINY_2000", 1, KatalogTempPath() / "~1_EMIS_VSD.DBF", false).release();
    doc_->ZaznaczWszystkieGminy();
    doc_->ComboBox2Change(doc_->IndeksSiatki("EMEP 1x1"));
  }
  static void TearDownTestSuite() {
    delete doc_;
    doc_ = nullptr;
  }
  void SetUp() override {
    if (!doc_) GTEST_SKIP() << "no delivered data set";
    test::WczytajTekstyProgramu();
  }
  void TearDown() override { ZwolnijJezyk(); }

  // The first year (1800) of the default run for a soil record at a place.
  static TRokVSD pierwszyRok(const TMiejsceVSD& m, const TRekordVSD& r, double thick, TFunkcjaVSD f,
                             const THistoriaDep& h) {
    std::map<std::string, std::string, std::less<>> pola;
    for (const TPoleVSD& p : PolaVSD) pola[std::string(p.nazwa)] = p.domyslny;
    for (const auto& w : WartosciRekordu(r, false)) pola[w.nazwa] = FormatFloat(w.wzor, w.wartosc);
    pola["S02_dep"] = FormatFloat("0.000000", m.DepSBaza);
    pola["NOx_dep"] = FormatFloat("0.000000", m.DepNOxBaza);
    pola["NH3_dep"] = FormatFloat("0.000000", m.DepNH3Baza);
    pola["DepYear"] = std::to_string(m.RokScenariusza);
    pola["PeriodEnd"] = "1800";
    const TUstawieniaVSD u = UstawWartosciDlaVSD([&](std::string_view n) { return pola.find(n)->second; }, thick, 2,
                                                 true, m.BCdep);
    std::vector<TRokVSD> w;
    UruchomPrzebiegVSD(u, h, f, w);
    return w.at(0);
  }

  static TQuadroDoc* doc_;
};
TQuadroDoc* ZbiorDanychVSD::doc_ = nullptr;

struct Liczniki {
  int wszystkie = 0, ponad5 = 0, bezKationow = 0, ujemne = 0;
  void dodaj(const TRokVSD& r) {
    ++wszystkie;
    if (r.Wartosci[8] > 0.05f) ++ponad5;
    if (r.Status == VSD_BEZ_KATIONOW) ++bezKationow;
    for (int i = 3; i <= 7; ++i)
      if (r.Wartosci[size_t(i)] < 0) ++ujemne;
  }
  double udzial() const { return double(ponad5) / wszystkie; }
};

}  // namespace

TEST_F(ZbiorDanychVSD, CellsAndSpoLayersStartWithBaseCations) {
  const TBibliotekaVSD biblioteka;
  const THistoriaDep h = CzytajHistorieDep();
  Liczniki komorki;
  for (int k = 1; k <= LiczbaKomorek1x1; ++k) {
    const auto r = RekordVSD(false, k);
    ASSERT_TRUE(r) << k;
    komorki.dodaj(pierwszyRok(MiejsceVSD(*doc_, k), *r, 0.5, biblioteka.Funkcja(), h));
  }
  std::map<double, Liczniki> warstwy;
  for (int p = 1; p <= 148; ++p)
    for (double g : {0.05, 0.1, 0.3, 0.4}) {
      const auto r = RekordVSD(true, p, g);
      ASSERT_TRUE(r) << p << " " << g;
      warstwy[g].dodaj(pierwszyRok(MiejsceVSDWPunkcie(*doc_, true, r->LONG, r->LAT), *r, g, biblioteka.Funkcja(), h));
    }
  std::cout << "1 km cells above 5 % base saturation in 1800: " << komorki.udzial() * 100 << " %, without base cations "
            << komorki.bezKationow << "\n";
  for (const auto& [g, l] : warstwy)
    std::cout << "SPO layer " << g << " m: above 5 %: " << l.udzial() * 100 << " %, without base cations "
              << l.bezKationow << "\n";
  EXPECT_GE(komorki.udzial(), 0.99);
  EXPECT_EQ(komorki.ujemne, 0);
  for (const auto& [g, l] : warstwy) {
    SCOPED_TRACE(g);
    EXPECT_GE(l.udzial(), 0.99);
    EXPECT_EQ(l.ujemne, 0);
  }
}
