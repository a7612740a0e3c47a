#include <cmath>
#include "mapwindow/legend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "model/stan_okna.h"
#include "platform/atomic_file.h"
#include "platform/error.h"
#include "platform/number_format.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

TEST(LegendaDomyslna, EmissionLegendRangesAndColouring) {
  TModKolorVar leg;
  UstawLegendeDomyslna(leg, 1, false, true);
  ASSERT_EQ(leg.Ilosc, 8);
  EXPECT_EQ(leg.Zakresy[1].Wartosc, 25);
  EXPECT_EQ(leg.Zakresy[8].Wartosc, 999999999);
  EXPECT_EQ(leg.Zakresy[1].Kolor, RGB(147, 255, 147));
  EXPECT_EQ(leg.Zakresy[0].Kolor, KolorBialy);

  const std::vector<double> v = {25, 25.000001, 0, NoDataValue, 1e10, -999999.0, 300};
  std::vector<TParaKolorow> k;
  PokolorujWartosci(leg, v, k);
  EXPECT_EQ(k[0].Brush, leg.Zakresy[1].Kolor);
  EXPECT_EQ(k[1].Brush, leg.Zakresy[2].Kolor);
  EXPECT_EQ(k[2].Brush, leg.Zakresy[1].Kolor);
  EXPECT_EQ(k[3].Brush, KolorBialy);
  EXPECT_EQ(k[3].Pen, KolorCzarny);
  EXPECT_EQ(k[4].Brush, KolorBialy);
  EXPECT_EQ(k[5].Brush, KolorBialy);  // at the lower bound: in no range
  EXPECT_EQ(k[6].Brush, leg.Zakresy[7].Kolor);
  EXPECT_EQ(leg.Zakresy[1].Licznik, 2);
  EXPECT_EQ(leg.Zakresy[2].Licznik, 1);
  EXPECT_EQ(leg.Zakresy[7].Licznik, 1);

  const auto e = EtykietyLegendy(leg, false, true);
  EXPECT_EQ(e[0], "0 - 25");
  EXPECT_EQ(e[1], "25 - 50");
  EXPECT_EQ(e[6], "250 - 300");
  EXPECT_EQ(e[7], "> 300");
}

TEST(LegendaDomyslna, KindsMonitoringAndMapsWithoutDefault) {
  struct P {
    int m;
    bool mon;
    int ilosc;
    int rodzaj;
    double pierwsza, ostatnia;
  };
  const P przypadki[] = {
      {5, false, 10, 0, 400, 999999999}, {5, true, 10, 0, 1500, 999999999}, {7, true, 10, 0, 150, 999999999},
      // Nitrogen deposition with classes of its own.
      {6, false, 10, 0, 280, 999999999}, {7, false, 10, 0, 450, 999999999}, {8, false, 10, 0, 750, 999999999},
      {9, false, 5, 0, 200, 999999999},  {13, false, 9, 1, 0, 999999999}, {17, false, 8, 3, 5, 9999999},
      {18, false, 5, 2, 0, 4},           {22, false, 8, 0, 100, 999999999}, {31, true, 10, 0, 1, 999999999},
      {27, true, 10, 4, 0.7, 999999999},
      // Concentrations with the Polish sources, by pollutant (monitoring off).
      {26, false, 10, 0, 1.2, 999999999}, {30, false, 10, 0, 1.2, 999999999},
      {27, false, 10, 0, 0.9, 999999999}, {31, false, 10, 0, 0.9, 999999999},
      {28, false, 10, 0, 1.1, 999999999}, {32, false, 10, 0, 1.1, 999999999},
      {29, false, 10, 0, 0.7, 999999999}, {33, false, 10, 0, 0.7, 999999999},
  };
  for (const auto& p : przypadki) {
    TModKolorVar leg;
    UstawLegendeDomyslna(leg, p.m, p.mon, true);
    EXPECT_EQ(leg.Ilosc, p.ilosc) << p.m;
    EXPECT_EQ(leg.Rodzaj, p.rodzaj) << p.m;
    EXPECT_EQ(leg.Zakresy[1].Wartosc, p.pierwsza) << p.m;
    EXPECT_EQ(leg.Zakresy[size_t(p.ilosc)].Wartosc, p.ostatnia) << p.m;
  }
  TModKolorVar leg;
  UstawLegendeDomyslna(leg, 13, false, true);
  // The first class holds exactly the values not exceeded.
  EXPECT_EQ(EtykietyLegendy(leg, false, true)[0], "brak przekroczenia");
  EXPECT_EQ(EtykietyLegendy(leg, false, true)[1], "0 - 200");
  EXPECT_EQ(EtykietyLegendy(leg, false, true)[2], "200 - 500");
  UstawLegendeDomyslna(leg, 30, false, true);
  EXPECT_EQ(EtykietyLegendy(leg, false, true)[1], "1.20 - 1.40");
  EXPECT_EQ(EtykietyLegendy(leg, false, true)[9], "> 2.80");
  // Emissions of the units of a division: a class of their own for the zeros.
  UstawLegendeDomyslna(leg, 2, false, true, "DATA\\PL\\GMINY");
  EXPECT_EQ(leg.Ilosc, 8);
  EXPECT_EQ(EtykietyLegendy(leg, false, true)[0], "0");
  EXPECT_EQ(EtykietyLegendy(leg, false, true)[1], "0 - 1");
  UstawLegendeDomyslna(leg, 2, false, true, "DATA\\PL\\WOJEW");
  EXPECT_EQ(leg.Zakresy[2].Wartosc, 2);
  UstawLegendeDomyslna(leg, 2, false, true);
  EXPECT_EQ(leg.Zakresy[1].Wartosc, 25) << "the grid keeps its classes";
  for (int m : {19, 20, 25}) {
    TModKolorVar l;
    l.Ilosc = 2;
    UstawLegendeDomyslna(l, m, false, true);
    EXPECT_EQ(l.Ilosc, 2) << m;
    EXPECT_FALSE(MaLegendeDomyslna(m));
  }
  // Ranges read from a file keep their bounds; unit and kind still follow the map.
  TModKolorVar z;
  z.Ilosc = 1;
  z.Zakresy[1].Wartosc = 7;
  UstawLegendeDomyslna(z, 13, false, false);
  EXPECT_EQ(z.Ilosc, 1);
  EXPECT_EQ(z.Rodzaj, 1);
  UstawLegendeDomyslna(z, 17, false, true);
  EXPECT_EQ(EtykietyLegendy(z, false, false)[0], "0");
  EXPECT_EQ(EtykietyLegendy(z, false, false)[7], "100");
}

TEST(EtykietyLegendy, EveryRuleOfTheLabels) {
  struct P {
    const char* opis;
    std::vector<double> granice;
    uint8_t rodzaj;
    bool regiony, siatka50;
    std::vector<std::string> etykiety;
  };
  const P przypadki[] = {
      {"plain ranges, a label on range 2", {1, 2.5, 999999999}, 0, false, true, {"0 - 1", "1 - 2.50  [x]", "> 2.50"}},
      {"one range: the first rule wins", {5}, 0, false, true, {"0 - 5"}},
      {"exceedance, one range", {0}, 1, false, false, {"brak przekroczenia"}},
      {"exceedance", {0, 200, 999999999}, 1, false, true, {"brak przekroczenia", "0 - 200  [x]", "> 200"}},
      {"percent on the 50 km grid", {5, 10, 9999999}, 3, false, true, {"0 - 5", "5 - 10  [x]", "> 10"}},
      {"percent on the 1 km grid", {5, 9999999}, 3, false, false, {"0", "100  [x]"}},
      {"percent on the 1 km grid, one range", {5}, 3, false, false, {"0"}},
      {"monitoring concentrations", {0.7, 0.85, 999999999}, 4, false, true, {"0 - 0.70", "0.70 - 0.85  [x]", "> 0.85"}},
      {"regions", {0, 1, 2}, 2, true, false, {"Region 0", "Region 1  [x]", "Region 2"}},
  };
  for (const auto& p : przypadki) {
    TModKolorVar leg;
    leg.Rodzaj = p.rodzaj;
    leg.Ilosc = int32_t(p.granice.size());
    for (size_t i = 0; i < p.granice.size(); ++i) leg.Zakresy[i + 1].Wartosc = p.granice[i];
    if (leg.Ilosc >= 2) leg.Zakresy[2].Opis = "x";
    EXPECT_EQ(EtykietyLegendy(leg, p.regiony, p.siatka50), p.etykiety) << p.opis;
  }
}

TEST(LegendaDomyslna, RangesThatAreNotAscendingCountEveryMatchAndTheLastColours) {
  TModKolorVar leg;
  leg.Ilosc = 3;
  leg.Zakresy[0].Kolor = BezKoloru;
  leg.Zakresy[1] = {10, "", 1, 0};
  leg.Zakresy[2] = {5, "", 2, 0};
  leg.Zakresy[3] = {20, "", 3, 0};
  std::vector<TParaKolorow> k;
  PokolorujWartosci(leg, {7, 30}, k);
  EXPECT_EQ(k[0].Brush, 3);
  EXPECT_EQ(leg.Zakresy[1].Licznik, 1);
  EXPECT_EQ(leg.Zakresy[3].Licznik, 1);
  EXPECT_EQ(k[1].Brush, BezKoloru);
  EXPECT_EQ(k[1].Pen, KolorBialy);
}

TEST(LegendaDomyslna, EqualBoundsLeaveTheirRangeEmpty) {
  TModKolorVar leg;
  leg.Ilosc = 4;
  leg.Zakresy[0].Kolor = BezKoloru;
  leg.Zakresy[1] = {10, "", 1, 0};
  leg.Zakresy[2] = {10, "", 2, 0};
  leg.Zakresy[3] = {10, "", 3, 0};
  leg.Zakresy[4] = {20, "", 4, 0};
  std::vector<TParaKolorow> k;
  PokolorujWartosci(leg, {10, 10.5, 20, std::nan(""), -1e9}, k);
  const int32_t oczekiwane[5] = {1, 4, 4, BezKoloru, BezKoloru};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(k[i].Brush, oczekiwane[i]) << i;
  EXPECT_EQ(leg.Zakresy[1].Licznik, 1);
  EXPECT_EQ(leg.Zakresy[2].Licznik + leg.Zakresy[3].Licznik, 0);
  EXPECT_EQ(leg.Zakresy[4].Licznik, 2);
}

// The rows "brak danych" and "poza zakresem" count the same on every road
// of the colouring: few ascending bounds (lanes), many (binary search), and
// bounds that are not ascending.
TEST(LegendaDomyslna, NoDataAndOutOfRangeRowsOnEveryRoad) {
  struct Przypadek {
    const char* opis;
    std::vector<double> granice;
  };
  std::vector<double> wiele;
  for (int i = 0; i < 40; ++i) wiele.push_back(i * 10.0);  // 0 .. 390
  for (const Przypadek& p : {Przypadek{"few ascending", {0, 200, 500}}, Przypadek{"many ascending", wiele},
                             Przypadek{"not ascending", {0, 500, 200}}}) {
    TModKolorVar leg;
    leg.Ilosc = int(p.granice.size());
    for (size_t i = 0; i < p.granice.size(); ++i) leg.Zakresy[i + 1] = {p.granice[i], "", int32_t(i + 1), 0};
    leg.LicznikBrakuDanych = leg.LicznikPozaZakresem = 99;  // stale counts of an earlier colouring
    std::vector<TParaKolorow> k;
    PokolorujWartosci(leg, {-1001001.0, std::nan(""), -5, 0, 150, 1e6}, k);
    EXPECT_EQ(leg.LicznikBrakuDanych, 2) << p.opis;
    EXPECT_EQ(leg.LicznikPozaZakresem, 1) << p.opis;
    EXPECT_EQ(leg.Zakresy[1].Licznik, 2) << p.opis;  // -5 and 0: at most the first bound
  }
}

class PlikLegend : public ::testing::Test {
protected:
  fs::path plik = fs::temp_directory_path() / ("tervo_leg_" + std::to_string(::getpid()) + ".LEG");
  void TearDown() override { fs::remove(plik); }
};

TEST_F(PlikLegend, ThreeRangesOfMapFiveRoundTrip) {
  TMapyOkna mapy;
  TModKolorVar& g = mapy[5].Legenda;
  g.Ilosc = 3;
  g.Zakresy[0].Kolor = 12345;
  g.Zakresy[1] = {0.5, "mało", RGB(1, 2, 3), 7};
  g.Zakresy[2] = {1e-7, "", RGB(4, 5, 6), 8};
  g.Zakresy[3] = {999999999, "dużo, bardzo", RGB(255, 255, 255), 9};
  ZapiszLegende(mapy, plik);
  std::ifstream in(plik);
  std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(t.find("[MAP_05]"), std::string::npos);
  EXPECT_NE(t.find("ILE_ZAKRESOW=3"), std::string::npos);
  EXPECT_NE(t.find("ZAKRES_00_COLOR=12345"), std::string::npos);
  EXPECT_NE(t.find("ZAKRES_03_LICZEBNOSC=9"), std::string::npos);
  EXPECT_NE(t.find("ZAKRES_02_WARTOSC=1e-07"), std::string::npos);
  EXPECT_EQ(t.find("MAP_26"), std::string::npos);

  TModKolorVar r;
  r.Tytul1 = "zostaje";
  r.Rodzaj = 1;
  ASSERT_TRUE(OdczytajLegende(plik, 5, r));
  EXPECT_EQ(r.Ilosc, 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(r.Zakresy[size_t(i)].Wartosc, g.Zakresy[size_t(i)].Wartosc);
    EXPECT_EQ(r.Zakresy[size_t(i)].Opis, g.Zakresy[size_t(i)].Opis);
    EXPECT_EQ(r.Zakresy[size_t(i)].Kolor, g.Zakresy[size_t(i)].Kolor);
    EXPECT_EQ(r.Zakresy[size_t(i)].Licznik, 0);
  }
  EXPECT_EQ(r.Zakresy[0].Kolor, KolorBialy);
  EXPECT_EQ(r.Tytul1, "zostaje");
  EXPECT_EQ(r.Rodzaj, 1);

  // A second save keeps the file's other sections and overwrites in place.
  mapy[5].Legenda.Ilosc = 1;
  ZapiszLegende(mapy, plik);
  ASSERT_TRUE(OdczytajLegende(plik, 5, r));
  EXPECT_EQ(r.Ilosc, 1);
  EXPECT_FALSE(OdczytajLegende(plik, 6, r));
  EXPECT_EQ(r.Ilosc, 0);
}

// An exceedance legend of the old form (first bound above 0, shown as "< 0")
// reads as the bounds 0, then its own, the class up to 0 in its first colour
// and the new class in the colour between the first two; saved, it is
// written in that form and reads back unchanged. Other maps and legends
// that start at 0 are read as they stand.
TEST_F(PlikLegend, OldExceedanceLegendGainsTheClassOfZero) {
  {
    std::ofstream o(plik);
    o << "[MAP_13]\nILE_ZAKRESOW=3\nZAKRES_01_WARTOSC=200\nZAKRES_01_LABEL=las\nZAKRES_01_COLOR=32768\n"
         "ZAKRES_02_WARTOSC=500\nZAKRES_02_COLOR=65280\nZAKRES_03_WARTOSC=999999999\nZAKRES_03_COLOR=255\n"
         "[MAP_05]\nILE_ZAKRESOW=1\nZAKRES_01_WARTOSC=200\nZAKRES_01_COLOR=7\n"
         "[MAP_14]\nILE_ZAKRESOW=2\nZAKRES_01_WARTOSC=0\nZAKRES_01_COLOR=1\nZAKRES_02_WARTOSC=9\nZAKRES_02_COLOR=2\n";
  }
  TMapyOkna mapy;
  ASSERT_TRUE(OdczytajLegende(plik, 13, mapy[13].Legenda));
  const TModKolorVar& ex = mapy[13].Legenda;
  ASSERT_EQ(ex.Ilosc, 4);
  const double granice[4] = {0, 200, 500, 999999999};
  const int32_t kolory[4] = {RGB(0, 128, 0), RGB(0, 192, 0), RGB(0, 255, 0), RGB(255, 0, 0)};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(ex.Zakresy[size_t(i)].Wartosc, granice[i - 1]) << i;
    EXPECT_EQ(ex.Zakresy[size_t(i)].Kolor, kolory[i - 1]) << i;
  }
  EXPECT_EQ(ex.Zakresy[1].Opis, "las");
  EXPECT_EQ(ex.Zakresy[2].Opis, "");
  ASSERT_TRUE(OdczytajLegende(plik, 5, mapy[5].Legenda));
  EXPECT_EQ(mapy[5].Legenda.Ilosc, 1);
  ASSERT_TRUE(OdczytajLegende(plik, 14, mapy[14].Legenda));
  EXPECT_EQ(mapy[14].Legenda.Ilosc, 2);

  ZapiszLegende(mapy, plik);
  TModKolorVar r;
  ASSERT_TRUE(OdczytajLegende(plik, 13, r));
  ASSERT_EQ(r.Ilosc, 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(r.Zakresy[size_t(i)].Wartosc, granice[i - 1]) << i;
    EXPECT_EQ(r.Zakresy[size_t(i)].Kolor, kolory[i - 1]) << i;
  }
}

TEST_F(PlikLegend, MissingFileAndMalformedValues) {
  TModKolorVar r;
  r.Ilosc = 4;
  EXPECT_FALSE(OdczytajLegende(plik, 1, r));
  EXPECT_EQ(r.Ilosc, 0);
  // A value that is not a number in full takes the key's default (0 for
  // counts and bounds, black for colours) and the rest is read; a count
  // outside 0..250 gives no ranges. Either is reported naming the key.
  struct Przypadek {
    const char* opis;
    const char* tresc;
    bool jest;
    int ilosc;
    double w1, w2;
    int32_t k1, k2;
    const char* nieLiczba;  // key named in the warning ("" none)
    bool zlaIlosc;
  };
  const Przypadek przypadki[] = {
      {"count abc", "ILE_ZAKRESOW=abc\nZAKRES_01_WARTOSC=1\n", false, 0, 0, 0, 0, 0, "ILE_ZAKRESOW", false},
      {"count not in full", "ILE_ZAKRESOW=2x\n", false, 0, 0, 0, 0, 0, "ILE_ZAKRESOW", false},
      {"bound abc, the rest read",
       "ILE_ZAKRESOW=2\nZAKRES_01_WARTOSC=abc\nZAKRES_01_COLOR=255\nZAKRES_02_WARTOSC=5\nZAKRES_02_COLOR=xyz\n", true, 2,
       0, 5, 255, 0, "ZAKRES_01_WARTOSC", false},
      {"colour outside 32 bits", "ILE_ZAKRESOW=1\nZAKRES_01_WARTOSC=3\nZAKRES_01_COLOR=99999999999\n", true, 1, 3, 0, 0,
       0, "ZAKRES_01_COLOR", false},
      {"count 251", "ILE_ZAKRESOW=251\nZAKRES_01_WARTOSC=1\n", false, 0, 0, 0, 0, 0, "", true},
      {"count -1", "ILE_ZAKRESOW=-1\n", false, 0, 0, 0, 0, 0, "", true},
      {"missing keys read as 0, empty and black", "ILE_ZAKRESOW=1\n", true, 1, 0, 0, 0, 0, "", false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    {
      std::ofstream o(plik);
      o << "[MAP_02]\n" << p.tresc;
    }
    r = TModKolorVar{};
    r.Ilosc = 4;
    TUwagiLegendy u;
    EXPECT_EQ(OdczytajLegende(plik, 2, r, &u), p.jest);
    EXPECT_EQ(r.Ilosc, p.ilosc);
    if (p.ilosc >= 1) {
      EXPECT_EQ(r.Zakresy[1].Wartosc, p.w1);
      EXPECT_EQ(r.Zakresy[1].Kolor, p.k1);
    }
    if (p.ilosc >= 2) {
      EXPECT_EQ(r.Zakresy[2].Wartosc, p.w2);
      EXPECT_EQ(r.Zakresy[2].Kolor, p.k2);
    }
    if (*p.nieLiczba) {
      EXPECT_NE(u.NieLiczba.find(plik.string()), std::string::npos) << u.NieLiczba;
      EXPECT_NE(u.NieLiczba.find("[MAP_02]"), std::string::npos) << u.NieLiczba;
      EXPECT_NE(u.NieLiczba.find(p.nieLiczba), std::string::npos) << u.NieLiczba;
    } else {
      EXPECT_EQ(u.NieLiczba, "");
    }
    if (p.zlaIlosc) {
      EXPECT_NE(u.ZlaIlosc.find(plik.string()), std::string::npos) << u.ZlaIlosc;
      EXPECT_NE(u.ZlaIlosc.find("ILE_ZAKRESOW"), std::string::npos) << u.ZlaIlosc;
    } else {
      EXPECT_EQ(u.ZlaIlosc, "");
    }
  }
}

}  // namespace
}  // namespace tervo

namespace tervo {
namespace {

// A full disk at any point of the save: the old legend file stays whole and
// the message names it and says why.
TEST_F(PlikLegend, ASaveOnAFullDiskKeepsTheOldFile) {
  TMapyOkna mapy;
  mapy[3].Legenda.Ilosc = 1;
  mapy[3].Legenda.Zakresy[1] = {1.5, "stara", RGB(1, 2, 3), 0};
  ZapiszLegende(mapy, plik);
  std::ifstream in(plik, std::ios::binary);
  const std::string stary((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  mapy[3].Legenda.Zakresy[1].Opis = "nowa, znacznie dłuższa";
  for (std::size_t miejsce : {std::size_t(0), std::size_t(100), stary.size() - 1}) {
    SymulujPelnyDysk(miejsce);
    std::string m;
    try {
      ZapiszLegende(mapy, plik);
    } catch (const Blad& b) {
      m = b.what();
    }
    SymulujPelnyDysk(std::nullopt);
    EXPECT_NE(m.find(plik.string()), std::string::npos) << miejsce << ": " << m;
    EXPECT_NE(m.find("brak miejsca na dysku"), std::string::npos) << m;
    TModKolorVar r;
    ASSERT_TRUE(OdczytajLegende(plik, 3, r));
    EXPECT_EQ(r.Zakresy[1].Opis, "stara");
  }
}

// A label cannot carry keys into the file: control characters are blanks.
TEST_F(PlikLegend, ControlCharactersOfALabelBecomeBlanks) {
  struct Przypadek {
    std::string etykieta, odczytana;
  };
  for (const Przypadek& p : {Przypadek{"a\r\nILE_ZAKRESOW=250", "a  ILE_ZAKRESOW=250"},
                             {"x\n[MAP_01]", "x [MAP_01]"},
                             {"tab\there", "tab here"},
                             {std::string("nul") + '\0' + "x", "nul x"},
                             {"zwykła", "zwykła"}}) {
    TMapyOkna mapy;
    mapy[2].Legenda.Ilosc = 1;
    mapy[2].Legenda.Zakresy[1] = {1, p.etykieta, 5, 0};
    ZapiszLegende(mapy, plik);
    TModKolorVar r;
    ASSERT_TRUE(OdczytajLegende(plik, 2, r));
    EXPECT_EQ(r.Ilosc, 1) << p.odczytana;
    EXPECT_EQ(r.Zakresy[1].Opis, p.odczytana);
    TModKolorVar pierwsza;
    EXPECT_FALSE(OdczytajLegende(plik, 1, pierwsza)) << p.odczytana;
    fs::remove(plik);
  }
}

}  // namespace
}  // namespace tervo
