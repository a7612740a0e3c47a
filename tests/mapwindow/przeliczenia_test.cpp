// Recalculations of a municipality scenario with a division: new
// critical-load parameters, another percentile and the emission editor's
// confirmation reach the cells and the units alike, keep the resolution and
// the percentile chosen, and the legend of every map counts the layer the
// map shows.
#include <gtest/gtest.h>

#include "dane_okna.h"
#include "mapwindow/quadro_doc.h"

namespace tervo {
namespace {

using namespace testdane;

// Every value layer of the critical-load and exceedance maps of two documents.
void TeSameLadunki(const TQuadroDoc& a, const TQuadroDoc& b, const char* co) {
  for (int m = 9; m <= 18; ++m) {
    const TMapsObj &x = a.Mapy[size_t(m)], &y = b.Mapy[size_t(m)];
    for (int s = 1; s <= TMapsObj::IleWarstw; ++s) {
      if (!x.Wartosci(s)) continue;
      ASSERT_NE(y.Wartosci(s), nullptr) << co << " map " << m << " layer " << s;
      EXPECT_EQ(*x.Wartosci(s), *y.Wartosci(s)) << co << " map " << m << " layer " << s;
    }
  }
}

// The legend of every map counts the objects of the layer it shows.
void LegendyLiczaWidoczne(TQuadroDoc& d, const char* co) {
  d.UzgodnijLegendy();
  for (int m = 9; m <= 18; ++m) {
    const TMapsObj& mapa = d.Mapy[size_t(m)];
    const int s = d.WarstwaWidoczna(m);
    TModKolorVar l = mapa.Legenda;
    std::vector<TParaKolorow> k;
    PokolorujWartosci(l, *mapa.Wartosci(s), k);
    for (int i = 1; i <= l.Ilosc; ++i)
      EXPECT_EQ(mapa.Legenda.Zakresy[size_t(i)].Licznik, l.Zakresy[size_t(i)].Licznik) << co << " map " << m << " range " << i;
    EXPECT_EQ(mapa.Legenda.LicznikBrakuDanych, l.LicznikBrakuDanych) << co << " map " << m;
  }
}

struct Parametry {
  TParametryCL byly = ParametryObliczenCL();
  ~Parametry() { ParametryObliczenCL() = byly; }
};

TEST(Przeliczenia, NewParametersReachTheUnitsAndTheLegendsCountTheShownLayer) {
  Parametry zachowane;
  for (const char* siatka : {"EMEP 1x1", "EMEP 50x50"}) {
    OtwartyDokument d("GMINNY");
    d->ZaznaczWszystkieGminy();
    d->ComboBox2Change(d->IndeksSiatki(siatka));
    ASSERT_TRUE(d->MaWidokJednostekCL());
    // "Plik → Parametry": Sosna grows 8 t/ha/rok, the table ticked; "OK".
    TParametryCL& p = ParametryObliczenCL();
    WypelnijParametry(p);
    p.Komorki[1][1] = "8";
    p.ParametryCL = true;
    const std::vector<double> przed = *d->Mapy[9].Wartosci(d->WarstwaAgregacji(9));
    d->RecalcCL();
    EXPECT_NE(*d->Mapy[9].Wartosci(d->WarstwaAgregacji(9)), przed) << "the units follow the new table";
    EXPECT_EQ(d->NazwaSiatkiCL, siatka);
    // A window opened with that table from the start.
    OtwartyDokument n("GMINNY");
    n->ZaznaczWszystkieGminy();
    n->ComboBox2Change(n->IndeksSiatki(siatka));
    TeSameLadunki(*d, *n, siatka);
    LegendyLiczaWidoczne(*d, siatka);
    // The grid view shows and counts the cells.
    d->UstawWidokSiatkiCL(true);
    EXPECT_EQ(d->WarstwaWidoczna(9), d->Mapy[9].GlownaWarstwa);
    EXPECT_FALSE(d->Mapy[9].Widoczna(d->WarstwaAgregacji(9)));
    LegendyLiczaWidoczne(*d, siatka);
    d->UstawWidokSiatkiCL(false);
    EXPECT_EQ(d->WarstwaWidoczna(13), d->WarstwaAgregacji(13));
    EXPECT_FALSE(d->Mapy[13].Widoczna(d->Mapy[13].GlownaWarstwa)) << "no cells under the units";
    WypelnijParametry(p);
    p.ParametryCL = false;
  }
}

TEST(Przeliczenia, ConfirmationsKeepTheResolutionAndThePercentile) {
  OtwartyDokument d("GMINNY");
  d->ZaznaczWszystkieGminy();
  d->ComboBox2Change(d->IndeksSiatki("EMEP 50x50"));
  d->ComboBox1Change(2);  // percentile 50: the units follow
  OtwartyDokument n("GMINNY");
  n->ZaznaczWszystkieGminy();
  n->IndeksPercentyla = 2;
  n->ComboBox2Change(n->IndeksSiatki("EMEP 50x50"));
  TeSameLadunki(*d, *n, "percentile");
  // "Zatwierdź" of the emission editor and "Przelicz ładunki krytyczne i
  // przekroczenia" recompute on the grid and percentile chosen.
  d->PrzeliczEmisje();
  d->PrzeliczCLdlaAdmin();
  EXPECT_EQ(d->NazwaSiatkiCL, "EMEP 50x50");
  EXPECT_EQ(d->IndeksPercentyla, 2);
  TeSameLadunki(*d, *n, "after the confirmations");
  LegendyLiczaWidoczne(*d, "after the confirmations");
}

}  // namespace
}  // namespace tervo
