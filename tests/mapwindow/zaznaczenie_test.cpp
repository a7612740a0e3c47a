// Selection of objects: the groups, toggling in every kind of a group,
// clearing, the flag of an active selection.
#include "mapwindow/zaznaczenie.h"

#include <gtest/gtest.h>

#include "dane_okna.h"
#include "zaznaczone_obiekty.h"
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

namespace tervo {
namespace {

using namespace testdane;

TEST(ZaznaczenieWPunkcie, CellsTheRestOfPolandAndCellsWithoutIdentifier) {
  OtwartyDokument d("SIATKA");
  const double x = 21.0, y = 52.2;  // EMEP cell (108, 72)
  auto& r = *d->Mapy[1].Rekordy(d->Mapy[1].ZnajdzWarstwe("DATA\\EMEP_50"));
  std::vector<int> reszta;
  for (size_t k = 0; k < r.size(); ++k) {
    if (r[k].X == 108 && r[k].Y == 72) r[k].X = -1;
    if (r[k].ID == 0) reszta.push_back(int(k + 1));
  }
  ASSERT_GT(reszta.size(), 10u);
  struct Przypadek {
    const char* opis;
    int obiekt;
    int32_t id;
    std::vector<int> wynik;
  };
  const Przypadek przypadki[] = {
      {"a named emitter's cell", 40, 1, {40}},
      {"a cell of the rest", reszta[3], 0, reszta},
      {"a cell without identifier", 1, NoDataInt, {}},
  };
  for (const Przypadek& p : przypadki) {
    const TRekordObiektu byl = r[size_t(p.obiekt - 1)];
    r[size_t(p.obiekt - 1)] = TRekordObiektu{p.id, 108, 72};
    ZaznaczWPunkcie(*d, 2, x, y);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(test::ZaznaczoneObiekty(*d, k, "DATA\\EMEP_50"), p.wynik) << p.opis << " kind " << k;
    EXPECT_EQ(d->Mapy[1].ZaznaczenieAktywne, !p.wynik.empty()) << p.opis;
    ZaznaczWPunkcie(*d, 3, x, y);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(test::ZaznaczoneObiekty(*d, k, "DATA\\EMEP_50").empty()) << p.opis << " again";
    r[size_t(p.obiekt - 1)] = byl;
  }
}

TEST(ZaznaczenieWPunkcie, CountryOnTheEuropeanMap) {
  OtwartyDokument d("SIATKA");
  auto& r = *d->Mapy[21].Rekordy(d->Mapy[21].ZnajdzWarstwe("DATA\\EUROPE"));
  for (auto& rek : r) rek.ID = NoDataInt;
  r[32].ID = r[33].ID = 19;  // object 33 holds the point, object 34 is the same country
  ZaznaczWPunkcie(*d, 22, 19.2, 52.1);
  for (int k = 21; k <= 23; ++k) EXPECT_EQ(test::ZaznaczoneObiekty(*d, k, "DATA\\EUROPE"), (std::vector<int>{33, 34})) << k;
  // An object of no country is selected alone; beyond every object nothing changes.
  ZaznaczWPunkcie(*d, 22, 5.0, 40.0);
  EXPECT_EQ(test::ZaznaczoneObiekty(*d, 21, "DATA\\EUROPE"), (std::vector<int>{13, 33, 34}));
  ZaznaczWPunkcie(*d, 22, -50.0, 10.0);
  EXPECT_EQ(test::ZaznaczoneObiekty(*d, 21, "DATA\\EUROPE"), (std::vector<int>{13, 33, 34}));
}

TEST(ZaznaczenieWPunkcie, OneKilometreCellHoldingThePoint) {
  OtwartyDokument d("SIATKA");
  d->ComboBox2Change(d->IndeksSiatki("EMEP 1x1"));
  const TRecWsp1x1 c = Ref().TabOfWsp1x1[700];
  ZaznaczWPunkcie(*d, 11, c.Long + 0.004, c.Lat + 0.003);
  for (int k = 9; k <= 12; ++k) EXPECT_EQ(test::ZaznaczoneObiekty(*d, k, "DATA\\EMEP_01"), (std::vector<int>{700})) << k;
  EXPECT_TRUE(test::ZaznaczoneObiekty(*d, 13, "DATA\\EMEP_01").empty()) << "the exceedances are another group";
  // A cell without data, and a point between cells, select nothing.
  d.v(9, "DATA\\EMEP_01")[699] = NoDataValue;
  ZaznaczWPunkcie(*d, 9, c.Long + 0.004, c.Lat + 0.003);
  ZaznaczWPunkcie(*d, 9, c.Long + 0.0225, c.Lat + 0.005);
  EXPECT_EQ(test::ZaznaczoneObiekty(*d, 9, "DATA\\EMEP_01"), (std::vector<int>{700}));
}

// A municipality scenario: a click on a map of units marks the unit holding
// the point in every kind of the group; clearing unmarks it.
TEST(ZaznaczenieWPunkcie, UnitOnAMapOfUnits) {
  OtwartyDokument d("GMINNY");
  const TPunkt p = rogKomorki(komorkaGminy(7));
  const std::string gminy = d->AgregacjaOkna.BiezacyPlik;
  ZaznaczWPunkcie(*d, 6, p.X + 0.1, p.Y + 0.1);
  for (int k = 5; k <= 8; ++k) EXPECT_EQ(test::ZaznaczoneObiekty(*d, k, gminy), (std::vector<int>{7})) << k;
  EXPECT_TRUE(test::ZaznaczoneObiekty(*d, 5, "DATA\\EMEP_50").empty()) << "the grid stays as it was";
  ZaznaczWPunkcie(*d, 6, p.X + 0.45, p.Y + 0.1);  // between the units
  EXPECT_EQ(test::ZaznaczoneObiekty(*d, 5, gminy), (std::vector<int>{7}));
  UsunZaznaczenie(*d, 5);
  EXPECT_TRUE(test::ZaznaczoneObiekty(*d, 5, gminy).empty());
}

}  // namespace
}  // namespace tervo
