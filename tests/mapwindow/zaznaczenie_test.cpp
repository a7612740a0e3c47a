// Selection of objects: the groups, toggling in every kind of a group,
// clearing, the flag of an active selection.
#include "mapwindow/zaznaczenie.h"

#include <gtest/gtest.h>

#include "dane_okna.h"
#include "maps/widok.h"

namespace tervo {
namespace {

using namespace testdane;

int32_t brush(const TQuadroDoc& d, int k, const std::string& siatka, int n) {
  const TMapsObj& m = d.Mapy[size_t(k)];
  return m.Kolory(m.ZnajdzWarstwe(siatka))[size_t(n - 1)].Brush;
}

TEST(Zaznaczenie, GroupsOfTheKinds) {
  struct Przypadek {
    int rodzaj, pierwszy, ostatni;
    const char* siatka;
  };
  const Przypadek przypadki[] = {
      {1, 1, 3, "DATA\\EMEP_50"},     {3, 1, 3, "DATA\\EMEP_50"},     {5, 5, 8, "DATA\\EMEP_150"},
      {8, 5, 8, "DATA\\EMEP_150"},    {9, 9, 12, "DATA\\EMEP_01"},   {12, 9, 12, "DATA\\EMEP_01"},
      {13, 13, 16, "DATA\\EMEP_01"},  {16, 13, 16, "DATA\\EMEP_01"}, {17, 17, 18, "DATA\\EMEP_01"},
      {18, 17, 18, "DATA\\EMEP_01"},  {21, 21, 23, "DATA\\EUROPE"},  {23, 21, 23, "DATA\\EUROPE"},
  };
  for (const Przypadek& p : przypadki) {
    const TGrupaZaznaczenia g = GrupaZaznaczenia(p.rodzaj, "DATA\\EMEP_150", "DATA\\EMEP_01");
    EXPECT_EQ(g.PierwszyRodzaj, p.pierwszy) << p.rodzaj;
    EXPECT_EQ(g.OstatniRodzaj, p.ostatni) << p.rodzaj;
    EXPECT_EQ(g.Siatka, p.siatka) << p.rodzaj;
  }
  for (int k : {0, 4, 19, 20, 24, 25, 26, 29, 30, 33, 34}) EXPECT_FALSE(GrupaZaznaczenia(k, "a", "b").Jest()) << k;
}

TEST(Zaznaczenie, ClickTwiceSelectsAndDeselectsInEveryKindOfTheGroup) {
  OtwartyDokument d("SIATKA");
  const int n = 100;
  const int32_t przed[3] = {brush(*d, 1, "DATA\\EMEP_50", n), brush(*d, 2, "DATA\\EMEP_50", n),
                            brush(*d, 3, "DATA\\EMEP_50", n)};
  for (int32_t b : przed) ASSERT_GT(b, 0);
  const int32_t depozycja = brush(*d, 5, "DATA\\EMEP_50", n);

  ZaznaczObiekt(*d, 2, n);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(brush(*d, k, "DATA\\EMEP_50", n), -przed[k - 1]) << k;
  EXPECT_EQ(brush(*d, 5, "DATA\\EMEP_50", n), depozycja) << "another group is left alone";
  EXPECT_TRUE(OdswiezZaznaczenie(*d, 2));
  EXPECT_TRUE(d->Mapy[1].ZaznaczenieAktywne);

  ZaznaczObiekt(*d, 3, n);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(brush(*d, k, "DATA\\EMEP_50", n), przed[k - 1]) << k;
  EXPECT_FALSE(OdswiezZaznaczenie(*d, 1));
  EXPECT_FALSE(d->Mapy[1].ZaznaczenieAktywne);
}

TEST(Zaznaczenie, BlackAndNoColourCannotCarryTheMark) {
  OtwartyDokument d("SIATKA");
  TMapsObj& m = d->Mapy[21];
  const int s = m.ZnajdzWarstwe("DATA\\EUROPE");
  m.KoloryDoZmiany(s)[0].Brush = 0;
  m.KoloryDoZmiany(s)[1].Brush = BrakKoloru;
  for (int n : {1, 2}) ZaznaczObiekt(*d, 21, n);
  EXPECT_EQ(m.Kolory(s)[0].Brush, 0);
  EXPECT_EQ(m.Kolory(s)[1].Brush, BrakKoloru);
  EXPECT_FALSE(OdswiezZaznaczenie(*d, 21));
  UsunZaznaczenie(*d, 21);
  EXPECT_EQ(m.Kolory(s)[1].Brush, BrakKoloru) << "clearing gives no colour to an object without one";
}

TEST(Zaznaczenie, KindsWithoutAGroupAndObjectsOutsideTheLayerChangeNothing) {
  OtwartyDokument d("SIATKA");
  const auto przed = d->Mapy[26].Kolory(d->Mapy[26].GlownaWarstwa);
  ZaznaczObiekt(*d, 26, 10);
  UsunZaznaczenie(*d, 26);
  EXPECT_FALSE(OdswiezZaznaczenie(*d, 26));
  const auto& po = d->Mapy[26].Kolory(d->Mapy[26].GlownaWarstwa);
  for (size_t i = 0; i < przed.size(); ++i) EXPECT_EQ(po[i].Brush, przed[i].Brush);
  // Object numbers past the layer are ignored.
  EXPECT_NO_THROW(ZaznaczObiekt(*d, 1, 0));
  EXPECT_NO_THROW(ZaznaczObiekt(*d, 1, 271));
  EXPECT_FALSE(OdswiezZaznaczenie(*d, 1));
}

TEST(Zaznaczenie, ClearingTheOneKilometreMapsUnmarksEveryCell) {
  OtwartyDokument d("SIATKA");
  d->ComboBox2Change(d->IndeksSiatki("EMEP 1x1"));
  ASSERT_EQ(d->SiatkaCL, "DATA\\EMEP_01");
  const TWarstwyGrupy w = WarstwyGrupy(d->Mapy, GrupaZaznaczenia(*d, 10));
  ASSERT_EQ(w.Ile, 4);
  int ile = 0;
  for (int n = 1; n <= LiczbaKomorek1x1; ++n) ZaznaczObiekt(d->Mapy, w, n);
  for (int k = 9; k <= 12; ++k)
    for (const TParaKolorow& p : d->Mapy[size_t(k)].Kolory(d->Mapy[size_t(k)].ZnajdzWarstwe("DATA\\EMEP_01")))
      ile += ZaznaczonyKolor(p.Brush);
  EXPECT_GT(ile, 4 * LiczbaKomorek1x1 * 9 / 10);
  EXPECT_TRUE(OdswiezZaznaczenie(d->Mapy, w.Grupa, 10));

  UsunZaznaczenie(d->Mapy, w);
  for (int k = 9; k <= 12; ++k) {
    for (const TParaKolorow& p : d->Mapy[size_t(k)].Kolory(d->Mapy[size_t(k)].ZnajdzWarstwe("DATA\\EMEP_01")))
      ASSERT_FALSE(ZaznaczonyKolor(p.Brush)) << k;
    EXPECT_FALSE(d->Mapy[size_t(k)].ZaznaczenieAktywne);
  }
  EXPECT_FALSE(OdswiezZaznaczenie(d->Mapy, w.Grupa, 9));
}

}  // namespace
}  // namespace tervo
