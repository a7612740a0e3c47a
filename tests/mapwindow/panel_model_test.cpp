#include "mapwindow/panel_model.h"

#include <gtest/gtest.h>

namespace tervo {
namespace {

using Mapy = std::array<uint8_t, 5>;

// The state after the window's initialisation.
TModelPaneli poInicjuj() {
  TModelPaneli p;
  p.JestDepozycja = true;
  p.WybierzCwiartke(1);
  p.UstawSzczegoly(0);
  p.UstawEmisje(0);
  p.UstawJednaMape(false);
  p.UstawObszarEmisji(1);
  p.UstawWidokPrzekroczen(0);
  p.MapaDlaKatPrzestrz();
  return p;
}

TEST(ModelPaneli, AfterInitialisationTheOverviewShowsTheSulphurMaps) {
  const TModelPaneli p = poInicjuj();
  EXPECT_EQ(p.MapyCwiartek, (Mapy{0, 21, 5, 26, 30}));
  EXPECT_EQ(p.WybranaCwiartka, 1);
  EXPECT_EQ(p.Strona, 1);
  EXPECT_FALSE(p.WyborJednostkiDostepny);
}

TEST(ModelPaneli, PollutantRowsAreLinked) {
  struct P {
    void (TModelPaneli::*ustaw)(int);
    int k;
    Mapy mapy;
  };
  const P przypadki[] = {
      {&TModelPaneli::UstawEmisje, 1, {0, 22, 6, 27, 31}},     {&TModelPaneli::UstawDepozycje, 1, {0, 22, 6, 27, 31}},
      {&TModelPaneli::UstawStezenie, 1, {0, 22, 6, 27, 31}},   {&TModelPaneli::UstawStezenieAdm, 1, {0, 22, 6, 27, 31}},
      {&TModelPaneli::UstawEmisje, 3, {0, 24, 8, 29, 33}},     {&TModelPaneli::UstawStezenie, 2, {0, 23, 7, 28, 32}},
  };
  for (const auto& c : przypadki) {
    TModelPaneli p = poInicjuj();
    (p.*c.ustaw)(c.k);
    p.MapaDlaKatPrzestrz();
    EXPECT_EQ(p.MapyCwiartek, c.mapy) << c.k;
  }
  // The always-disabled PM10 deposition button selects no map.
  TModelPaneli p = poInicjuj();
  p.UstawDepozycje(3);
  p.MapaDlaKatPrzestrz();
  EXPECT_EQ(p.MapyCwiartek[2], 5);
}

TEST(ModelPaneli, DetailViewOfPanelThreeAndBack) {
  TModelPaneli p = poInicjuj();
  p.WybierzCwiartke(3);
  p.Szczegoly4X(true);
  EXPECT_EQ(p.MapyCwiartek, (Mapy{0, 26, 27, 28, 29}));
  EXPECT_EQ(p.WybranaCwiartka, 1);
  EXPECT_TRUE(p.Szczegoly4XWcisniety);
  p.Szczegoly4X(false);
  EXPECT_EQ(p.MapyCwiartek, (Mapy{0, 21, 5, 26, 30}));
  EXPECT_EQ(p.WybranaCwiartka, 3);
  EXPECT_EQ(p.TrybSzczegolow, 0);
}

TEST(ModelPaneli, DetailModesAndTheSinglePanel) {
  TModelPaneli p = poInicjuj();
  p.Szczegoly4X(true);  // panel 1: emission detail
  EXPECT_EQ(p.MapyCwiartek, (Mapy{0, 21, 22, 23, 0}));
  EXPECT_FALSE(p.JednostkiDostepne);
  p.Szczegoly4X(false);
  p.WybierzCwiartke(2);
  p.Szczegoly4X(true);
  EXPECT_EQ(p.MapyCwiartek, (Mapy{0, 5, 6, 7, 8}));
  EXPECT_TRUE(p.JednostkiDostepne);
  p.Szczegoly4X(false);
  EXPECT_EQ(p.WybranaCwiartka, 2);

  p.UstawWidokPrzekroczen(1);
  p.WybierzCwiartke(2);
  p.UstawSzczegoly(4);
  EXPECT_EQ(p.KatPrzekroczenia, 7);

  TModelPaneli j = poInicjuj();
  j.UstawJednaMape(true);
  EXPECT_FALSE(j.PrzyciskRodzaju[1] || j.PrzyciskRodzaju[2] || j.Szczegoly4XDostepny);
  j.UstawJednaMape(false);
  EXPECT_TRUE(j.PrzyciskRodzaju[2]);
  EXPECT_FALSE(j.PrzyciskRodzaju[4]);  // no exceedances yet

  TModelPaneli m = poInicjuj();
  m.Monitoring = true;
  m.WybierzCwiartke(3);
  EXPECT_FALSE(m.Szczegoly4XDostepny);
  m.WybierzCwiartke(2);
  EXPECT_FALSE(m.WyborJednostkiDostepny);
}

}  // namespace
}  // namespace tervo
