// Pixels of small layers and panels painted into images.
#include <initializer_list>
#include <vector>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "maps/katalog.h"
#include "maps/ui/rysuj_mape.h"
#include "mapa_testowa.h"

namespace tervo {
namespace {

constexpr TPunkt S = SeparatorCzesci;

TMapa mapa(int typ, std::initializer_list<std::vector<TPunkt>> obiekty, TZasieg z = {0, 0, 10, 10}) {
  return test::MapaTestowa(typ, obiekty, z);
}

// A 120 x 120 image of the extent 0..10: 10 pixels per unit inside the
// margin, so (X, Y) lands on pixel (10 X + 10, 110 - 10 Y).
constexpr int W = 120;
const TZasieg Z10{0, 0, 10, 10};
int px(double x) { return int(10 * x + 10); }
int py(double y) { return int(110 - 10 * y); }

QImage biały(int w = W, int h = W) {
  QImage obraz(w, h, QImage::Format_RGB32);
  obraz.fill(Qt::white);
  return obraz;
}

int32_t kolor(const QImage& obraz, int x, int y) {
  const QRgb c = obraz.pixel(x, y);
  return int32_t(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}

constexpr int32_t Zielony = 0x00C000, Czerwony = 0x0000C0, Fiolet = 0x800080;

const std::vector<TPunkt> kwadrat = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};

QImage warstwa(const TMapa& m, const std::vector<TParaKolorow>& k, int tryb, bool obrys, int nr = 1,
               int w = W) {
  QImage obraz = biały(w, w);
  QPainter p(&obraz);
  const double zakres = (w - 2.0 * MarginesMapy) / 10.0;
  RysujWarstwe(p, w, w, m, nr, k, TZasieg{0, 0, zakres, zakres}, tryb, obrys);
  return obraz;
}

TEST(RysujWielokaty, FillsWithTheBrushAndOutlinesWithThePen) {
  const TMapa m = mapa(5, {kwadrat});
  const QImage z = warstwa(m, {{Czerwony, Zielony}}, 1, true);
  EXPECT_EQ(kolor(z, px(5), py(5)), Zielony);
  EXPECT_EQ(kolor(z, px(2), py(5)), Czerwony);   // left edge
  EXPECT_EQ(kolor(z, px(5), py(8)), Czerwony);   // top edge
  EXPECT_EQ(kolor(z, px(1), py(5)), clWhite);    // outside

  // Outline flag clear: no outline at all.
  const QImage bez = warstwa(m, {{Czerwony, Zielony}}, 1, false);
  EXPECT_EQ(kolor(bez, px(5), py(5)), Zielony);
  for (int x = 0; x < W; ++x)
    for (int y = 0; y < W; ++y) ASSERT_NE(kolor(bez, x, y), Czerwony) << x << "," << y;
}

// Objects whose picture is smaller than 4 x 4 pixels keep their fill: no
// outline is drawn over them; larger ones keep their outline.
TEST(RysujWielokaty, TinyObjectsAreFilledWithoutOutline) {
  struct Przypadek {
    double bok;        // side in map units (10 pixels per unit)
    int32_t srodek;    // colour at the centre
  };
  for (const Przypadek c : {Przypadek{0.2, Zielony}, Przypadek{0.25, Zielony}, Przypadek{0.6, Zielony}}) {
    const double x = 5, y = 5;
    const TMapa m = mapa(5, {{{x, y}, {x + c.bok, y}, {x + c.bok, y + c.bok}, {x, y + c.bok}}});
    const QImage z = warstwa(m, {{Czerwony, Zielony}}, 1, true);
    const int cx = (px(x) + px(x + c.bok)) / 2, cy = (py(y) + py(y + c.bok)) / 2;
    int czerwone = 0;
    for (int i = px(x) - 1; i <= px(x + c.bok) + 1; ++i)
      for (int j = py(y + c.bok) - 1; j <= py(y) + 1; ++j) czerwone += kolor(z, i, j) == Czerwony;
    if (c.bok * 10 < 4) {
      EXPECT_EQ(czerwone, 0) << c.bok;
      EXPECT_EQ(kolor(z, cx, cy), c.srodek) << c.bok;
    } else {
      EXPECT_GT(czerwone, 0) << c.bok;
    }
  }
}

TEST(RysujWielokaty, SelectedObjectIsGrayWithItsOwnOutline) {
  const TMapa m = mapa(5, {kwadrat});
  const QImage z = warstwa(m, {{Czerwony, -Zielony}}, 1, true);
  EXPECT_EQ(kolor(z, px(5), py(5)), KolorZaznaczenia);
  EXPECT_EQ(kolor(z, px(2), py(5)), Czerwony);
}

TEST(RysujWielokaty, ObjectWithoutAColourIsNotFilled) {
  const TMapa m = mapa(5, {kwadrat, {{3, 3}, {4, 3}, {4, 4}}});
  // The legend's "no colour": white pen, brush -2.
  const QImage z = warstwa(m, {{clWhite, BrakKoloru}, {Czerwony, Zielony}}, 1, true);
  EXPECT_EQ(kolor(z, px(6), py(6)), clWhite);
  const QImage bez = warstwa(m, {{Czerwony, BrakKoloru}, {Czerwony, Zielony}}, 1, false);
  EXPECT_EQ(kolor(bez, px(6), py(6)), clWhite);
  EXPECT_EQ(kolor(bez, px(2), py(5)), clWhite);
}

TEST(RysujWielokaty, LayerWithoutColoursUsesThePaletteAndBlack) {
  const TMapa m = mapa(5, {kwadrat});
  for (int nr : {1, 2, 23}) {
    const QImage z = warstwa(m, BrakKolorow(), 1, true, nr);
    EXPECT_EQ(kolor(z, px(5), py(5)), KolorPalety(nr)) << nr;
    EXPECT_EQ(kolor(z, px(2), py(5)), clBlack) << nr;
  }
}

TEST(RysujWielokaty, LeadingSeparatorFillsTheSame) {
  const std::vector<TPunkt> dwa = {{1, 1}, {4, 1}, {4, 4}, {1, 4}, S, {6, 6}, {9, 6}, {9, 9}};
  std::vector<TPunkt> zSeparatorem = {S};
  zSeparatorem.insert(zSeparatorem.end(), dwa.begin(), dwa.end());
  for (bool obrys : {false, true}) {
    const QImage a = warstwa(mapa(5, {dwa}), {{Czerwony, Zielony}}, 1, obrys);
    const QImage b = warstwa(mapa(5, {zSeparatorem}), {{Czerwony, Zielony}}, 1, obrys);
    EXPECT_EQ(a, b);
    EXPECT_EQ(kolor(a, px(2.5), py(2.5)), Zielony);
    EXPECT_EQ(kolor(a, px(8.5), py(6.5)), Zielony);
  }
}

TEST(RysujWielokaty, InnerRingIsFilledOverNotCutOut) {
  const TMapa m = mapa(5, {{{1, 1}, {9, 1}, {9, 9}, {1, 9}, S, {4, 4}, {6, 4}, {6, 6}, {4, 6}}});
  const QImage z = warstwa(m, {{Czerwony, Zielony}}, 1, false);
  EXPECT_EQ(kolor(z, px(5), py(5)), Zielony);
}

TEST(RysujWielokaty, LongPartIsDrawnWhole) {
  // 30,000 points along the edges of the square: more than the 20,000 of the work area.
  std::vector<TPunkt> dlugi;
  for (int i = 0; i < 30000; ++i) dlugi.push_back({2 + 6.0 * i / 30000, 2});
  dlugi.insert(dlugi.end(), {{8, 2}, {8, 8}, {2, 8}});
  const QImage z = warstwa(mapa(5, {dlugi}), {{Czerwony, Zielony}}, 1, false);
  EXPECT_EQ(kolor(z, px(5), py(5)), Zielony);
}

TEST(RysujLinie, OutlineClosesOnlyTheLastPartAndLinesNeverClose) {
  // Two open "L" shapes; closing adds the segment from the last point back to
  // the first point of the last part only.
  const TMapa wielokat = mapa(5, {{{1, 1}, {1, 4}, {4, 4}, S, {6, 6}, {6, 9}, {9, 9}}});
  const QImage z = warstwa(wielokat, {{Czerwony, Zielony}}, 0, false);
  EXPECT_EQ(kolor(z, px(1), py(2.5)), Czerwony);   // drawn segment of part 1
  EXPECT_EQ(kolor(z, px(7.5), py(7.5)), Czerwony); // closing diagonal of part 2
  EXPECT_EQ(kolor(z, px(2.5), py(2.5)), clWhite);  // part 1 stays open
  EXPECT_EQ(kolor(z, px(7), py(8)), clWhite);      // outlines are not filled

  TMapa linia = wielokat;
  linia.Typ = 3;
  const QImage l = warstwa(linia, {{Czerwony, Zielony}}, 0, false);
  EXPECT_EQ(kolor(l, px(6), py(7.5)), Czerwony);
  EXPECT_EQ(kolor(l, px(7.5), py(7.5)), clWhite);

  // A selected line keeps its pen; a layer without colours draws in black.
  EXPECT_EQ(kolor(warstwa(linia, {{Czerwony, -Zielony}}, 0, false), px(6), py(7.5)), Czerwony);
  EXPECT_EQ(kolor(warstwa(linia, BrakKolorow(), 0, false), px(6), py(7.5)), clBlack);
}

TEST(RysujWarstwe, EmptyObjectsModesAndTypesThatDrawNothing) {
  const QImage pusty = biały();
  struct Przypadek {
    const char* opis;
    TMapa m;
    int tryb;
  };
  const Przypadek przypadki[] = {
      {"object without points", mapa(5, {{}}), 1},
      {"only separators", mapa(5, {{S, S}}), 1},
      {"only separators, outline", mapa(5, {{S, S}}), 0},
      {"mode 2", mapa(5, {kwadrat}), 2},
      {"mode 3", mapa(5, {kwadrat}), 3},
      {"another map type", mapa(8, {kwadrat}), 1},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(warstwa(p.m, {{Czerwony, Zielony}}, p.tryb, true), pusty) << p.opis;

  // The last part made of separators only closes nothing.
  const TMapa m = mapa(5, {{{1, 1}, {1, 4}, {4, 4}, S, S}});
  const QImage z = warstwa(m, {{Czerwony, Zielony}}, 0, false);
  EXPECT_EQ(kolor(z, px(1), py(2.5)), Czerwony);
  EXPECT_EQ(kolor(z, px(2.5), py(2.5)), clWhite);
}

TEST(RysujPunkty, RadiusByPanelWidthAndColours) {
  const TMapa m = mapa(1, {{{5, 5}}});
  // Narrow panel: radius 2.
  const QImage maly = warstwa(m, {{Czerwony, Zielony}}, 0, false);
  EXPECT_EQ(kolor(maly, px(5), py(5)), clBlue);  // own colours are not used when unselected
  EXPECT_EQ(kolor(maly, px(5) + 4, py(5)), clWhite);

  // 520 pixels wide: radius 5 (the extent gives 10 pixels per unit again).
  const QImage duzy = warstwa(m, {{Czerwony, Zielony}}, 0, false, 1, 520);
  const int x = 60, y = 510 - 50;
  EXPECT_EQ(kolor(duzy, x, y), clBlue);
  EXPECT_EQ(kolor(duzy, x + 3, y), clBlue);
  EXPECT_EQ(kolor(duzy, x - 5, y), clNavy);
  EXPECT_EQ(kolor(duzy, x + 7, y), clWhite);

  const QImage zazn = warstwa(m, {{Czerwony, -Zielony}}, 0, false, 1, 520);
  EXPECT_EQ(kolor(zazn, x, y), KolorZaznaczenia);
  EXPECT_EQ(kolor(zazn, x - 5, y), Czerwony);

  const QImage paleta = warstwa(m, BrakKolorow(), 0, false, 2, 520);
  EXPECT_EQ(kolor(paleta, x, y), KolorPalety(2));
}

class PanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    katalog[1] = mapa(5, {kwadrat}, Z10);
    katalog[1].Nazwa = "DATA\\EMEP_50";
    katalog[2] = mapa(5, {{{4, 4}, {6, 4}, {6, 6}, {4, 6}}}, Z10);
    katalog[2].Nazwa = "DATA\\PL_OUTL";
    stos.Init();
    stos.GlownaWarstwa = uint8_t(stos.DodajWarstwe("DATA\\EMEP_50", true));
    stos.UstawTryb(stos.GlownaWarstwa, 1);
    stos.UstawKolor(stos.GlownaWarstwa, 1, Czerwony, Zielony);
    stos.DodajWarstwe("DATA\\PL_OUTL", true);
    stos.UstawTryb(2, 1);
    stos.UstawKolor(2, 1, Czerwony, Fiolet);
    stos.JestMapa = true;
    u.rodzajMapy = 5;
  }
  // Pixels through the extent the panel was drawn with.
  int pX(double x) const { return TTransformacja(obraz.width(), obraz.height(), stos.Widok).px(x); }
  int pY(double y) const { return TTransformacja(obraz.width(), obraz.height(), stos.Widok).py(y); }

  TKatalogMap katalog;
  TMapsObj stos{&katalog};
  UstawieniaPanelu u;
  QImage obraz{200, 150, QImage::Format_RGB32};
};

TEST_F(PanelTest, DrawsVisibleLayersInSlotOrderOverTheFittedExtent) {
  QImage krzyz;
  RysujPanel(obraz, stos, katalog, u, [&](const QImage& o) { krzyz = o; });
  // The grey cross came first.
  EXPECT_EQ(kolor(krzyz, 100, 75), clSilver);
  EXPECT_EQ(kolor(krzyz, 100, 10), clWhite);

  TZasieg oczekiwany = stos.Zasieg;
  DopasujWidok(200, 150, oczekiwany);
  EXPECT_DOUBLE_EQ(stos.Widok.XMin, oczekiwany.XMin);
  EXPECT_DOUBLE_EQ(stos.Widok.YMax, oczekiwany.YMax);
  EXPECT_EQ(kolor(obraz, pX(3), pY(3)), Zielony);
  EXPECT_EQ(kolor(obraz, pX(5), pY(5)), Fiolet);  // slot 2 over slot 1
  EXPECT_EQ(kolor(obraz, 100, 2), clWhite);       // no cross left
}

TEST_F(PanelTest, InvisibleAndEmptySlotsAreNotDrawn) {
  stos.UstawWidoczna(2, false);
  stos.UstawWidoczna(9, true);  // an empty slot marked visible
  RysujPanel(obraz, stos, katalog, u);
  EXPECT_EQ(kolor(obraz, pX(5), pY(5)), Zielony);
}

TEST_F(PanelTest, OutlineButtonOutlinesTheMainLayerOnly) {
  u.obrysy = true;
  RysujPanel(obraz, stos, katalog, u);
  EXPECT_EQ(kolor(obraz, pX(2), pY(5)), Czerwony);  // main layer outlined
  EXPECT_EQ(kolor(obraz, pX(4), pY(5)), Fiolet);    // the other filled layer is not
  u.obrysy = false;
  RysujPanel(obraz, stos, katalog, u);
  EXPECT_EQ(kolor(obraz, pX(2), pY(5)), Zielony);
}

TEST_F(PanelTest, NothingDrawnWithoutAMapOrForConcentrationsInMonitoringMode) {
  QImage bialy(200, 150, QImage::Format_RGB32);
  bialy.fill(Qt::white);
  stos.JestMapa = false;
  RysujPanel(obraz, stos, katalog, u);
  EXPECT_EQ(obraz, bialy);
  EXPECT_DOUBLE_EQ(stos.Widok.XMax, stos.Zasieg.XMax);  // Widok := Zasieg, not fitted

  stos.JestMapa = true;
  u.rodzajMapy = 26;
  u.trybMonitoringu = true;
  RysujPanel(obraz, stos, katalog, u);
  EXPECT_EQ(obraz, bialy);
  u.trybMonitoringu = false;
  RysujPanel(obraz, stos, katalog, u);
  EXPECT_NE(obraz, bialy);
}

TEST(RysujRamke, SelectedRedOthersWhiteAndBlueInDetailView) {
  struct Przypadek {
    bool wybrany, szczegoly;
    int32_t kolor;
  };
  for (const auto& p : {Przypadek{true, false, clRed}, Przypadek{true, true, clRed},
                        Przypadek{false, false, clWhite}, Przypadek{false, true, clBlue}}) {
    QImage obraz(100, 80, QImage::Format_RGB32);
    obraz.fill(Qt::black);
    {
      QPainter painter(&obraz);
      RysujRamke(painter, 100, 80, p.wybrany, p.szczegoly);
    }
    EXPECT_EQ(kolor(obraz, 0, 40), p.kolor) << p.wybrany << p.szczegoly;
    EXPECT_EQ(kolor(obraz, 99, 40), p.kolor) << p.wybrany << p.szczegoly;
    EXPECT_EQ(kolor(obraz, 50, 79), p.kolor) << p.wybrany << p.szczegoly;
    EXPECT_EQ(kolor(obraz, 50, 40), clBlack) << p.wybrany << p.szczegoly;  // inside untouched
  }
}

}  // namespace
}  // namespace tervo
