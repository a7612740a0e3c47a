// The rules of the legend editor: the cells shown, the range count, the
// labels, and what "OK" takes over or refuses.
#include "mapwindow/edycja_legendy.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>

#include "mapwindow/legend.h"

#include "platform/error.h"

namespace tervo {
namespace {

TModKolorVar legenda(std::initializer_list<double> granice, uint8_t rodzaj = 0) {
  TModKolorVar l;
  l.Rodzaj = rodzaj;
  for (double g : granice) {
    ++l.Ilosc;
    l.Zakresy[size_t(l.Ilosc)].Wartosc = g;
    l.Zakresy[size_t(l.Ilosc)].Kolor = 100 + l.Ilosc;
    l.Zakresy[size_t(l.Ilosc)].Opis = "o" + std::to_string(l.Ilosc);
  }
  l.Zakresy[0].Kolor = 0xFFFFFF;
  l.Tytul1 = "T1";
  return l;
}

TEST(EdycjaLegendy, FirstRangeOfAnExceedanceLegendIsFixed) {
  EXPECT_TRUE(WartoscEdytowalna(legenda({0.7, 25, 999999999}), 1));
  const TModKolorVar ex = legenda({0, 200, 500}, 1);
  EXPECT_FALSE(WartoscEdytowalna(ex, 1));
  EXPECT_TRUE(WartoscEdytowalna(ex, 2));
}

TEST(EdycjaLegendy, RangeCountAndLabels) {
  for (const char* t : {"0", "7", " 12 ", "250"}) EXPECT_TRUE(LiczbaZakresow(t).has_value()) << t;
  for (const char* t : {"", "251", "-1", "2.5", "abc", "1e2", "0x10", "1000"}) EXPECT_FALSE(LiczbaZakresow(t)) << t;
  EXPECT_EQ(*LiczbaZakresow("250"), 250);
  EXPECT_EQ(OczyszczonyOpis("  las  "), "las");
  EXPECT_TRUE(DozwolonyOpis("Zakres ąę 1"));
  for (const char* t : {"a\tb", "a\nb", "a\rb", "\x7f"}) EXPECT_FALSE(DozwolonyOpis(t)) << t;
}

TEST(EdycjaLegendy, OkTakesTheGridOver) {
  TModKolorVar l = legenda({25, 50, 999999999});
  ZatwierdzLegende(l, "Nowy", "Drugi", "4", {{"10", " a "}, {"20.5", ""}, {"30,25", "c"}, {"1e3", "d"}}, 0x00FF00);
  EXPECT_EQ(l.Ilosc, 4);
  EXPECT_EQ(l.Tytul1, "Nowy");
  EXPECT_EQ(l.Tytul2, "Drugi");
  EXPECT_EQ(l.Zakresy[1].Wartosc, 10);
  EXPECT_EQ(l.Zakresy[2].Wartosc, 20.5);
  EXPECT_EQ(l.Zakresy[3].Wartosc, 30.25);  // a decimal comma as typed in the window
  EXPECT_EQ(l.Zakresy[4].Wartosc, 1000);
  EXPECT_EQ(l.Zakresy[1].Opis, "a");
  EXPECT_EQ(l.Zakresy[2].Opis, "");
  EXPECT_EQ(l.Zakresy[2].Kolor, 102) << "colours come from the colour dialog";
  EXPECT_EQ(l.Zakresy[0].Kolor, 0x00FF00);

  // A bound typed with the Polish decimal comma.
  TModKolorVar przecinek = legenda({1, 2});
  ZatwierdzLegende(przecinek, "", "", "2", {{"0,25", ""}, {"2", ""}}, 0);
  EXPECT_EQ(przecinek.Zakresy[1].Wartosc, 0.25);
  // The first range of an exceedance legend keeps its bound, whatever the cell says.
  TModKolorVar ex = legenda({0, 200, 500}, 1);
  ZatwierdzLegende(ex, "", "", "3", {{"", ""}, {"300", ""}, {"500", ""}}, 0);
  EXPECT_EQ(ex.Zakresy[1].Wartosc, 0);
  EXPECT_EQ(ex.Zakresy[2].Wartosc, 300);
  // No ranges at all.
  TModKolorVar pusta = legenda({1, 2});
  ZatwierdzLegende(pusta, "", "", "0", {}, 0);
  EXPECT_EQ(pusta.Ilosc, 0);
}

// "OK" on the rows as the dialog shows them (each bound in its shortest form
// with the window's comma) leaves the legend bit for bit, labels with outer
// blanks from a legend file included.
TEST(EdycjaLegendy, OkWithoutEditsLeavesTheLegendAsItWas) {
  TModKolorVar l = legenda({0, 1e-7, 0.1, 1.0 / 3.0, 285.71200000000005, 999999999}, 1);
  l.Zakresy[3].Opis = " z pliku ";
  l.Zakresy[0].Kolor = -2;
  l.Zakresy[2].Licznik = 17;
  std::vector<TWierszZakresu> wiersze;
  for (int r = 1; r <= l.Ilosc; ++r) {
    char b[32];
    const auto w = std::to_chars(b, b + sizeof b, l.Zakresy[size_t(r)].Wartosc);
    std::string t(b, w.ptr);
    for (char& c : t)
      if (c == '.') c = ',';
    wiersze.push_back({t, l.Zakresy[size_t(r)].Opis});
  }
  TModKolorVar po = l;
  ZatwierdzLegende(po, l.Tytul1, l.Tytul2, std::to_string(l.Ilosc), wiersze, l.Zakresy[0].Kolor);
  EXPECT_EQ(OdciskLegendy(po), OdciskLegendy(l));
  for (int r = 0; r <= l.Ilosc; ++r) {
    EXPECT_EQ(std::bit_cast<uint64_t>(po.Zakresy[size_t(r)].Wartosc), std::bit_cast<uint64_t>(l.Zakresy[size_t(r)].Wartosc)) << r;
    EXPECT_EQ(po.Zakresy[size_t(r)].Opis, l.Zakresy[size_t(r)].Opis) << r;
    EXPECT_EQ(po.Zakresy[size_t(r)].Licznik, l.Zakresy[size_t(r)].Licznik) << r;
  }
  EXPECT_EQ(po.Zakresy[0].Kolor, -2);
}

TEST(EdycjaLegendy, RefusedInputNamesTheRowAndLeavesTheLegend) {
  struct Przypadek {
    const char* opis;
    std::string ilosc;
    std::vector<TWierszZakresu> wiersze;
    const char* wKomunikacie;
  };
  const Przypadek przypadki[] = {
      {"not a number", "3", {{"10", ""}, {"abc", ""}, {"30", ""}}, "Zakres 2: wartość „abc” nie jest liczbą"},
      {"two separators", "2", {{"10,5.1", ""}, {"30", ""}}, "Zakres 1"},
      {"empty", "2", {{"10", ""}, {"", ""}}, "Zakres 2"},
      {"not above the previous", "3", {{"10", ""}, {"20", ""}, {"20", ""}}, "Zakres 3: wartość 20 nie jest większa od wartości zakresu 2 (20)"},
      {"descending", "2", {{"10", ""}, {"5", ""}}, "Zakres 2"},
      {"control character in a label", "2", {{"10", ""}, {"20", "a\nb"}}, "Zakres 2: opis"},
      {"count not whole", "2.5", {{"10", ""}, {"20", ""}}, "Liczba zakresów „2.5”"},
      {"count above 250", "251", {}, "od 0 do 250"},
      {"fewer rows than the count", "3", {{"10", ""}}, "liczbę zakresów"},
  };
  for (const Przypadek& p : przypadki) {
    TModKolorVar l = legenda({25, 50});
    const TModKolorVar przed = l;
    try {
      ZatwierdzLegende(l, "X", "Y", p.ilosc, p.wiersze, 5);
      ADD_FAILURE() << p.opis;
    } catch (const Blad& e) {
      EXPECT_NE(std::string(e.what()).find(p.wKomunikacie), std::string::npos) << p.opis << ": " << e.what();
    }
    EXPECT_EQ(l.Ilosc, przed.Ilosc) << p.opis;
    EXPECT_EQ(l.Tytul1, przed.Tytul1) << p.opis;
    EXPECT_EQ(l.Zakresy[1].Wartosc, przed.Zakresy[1].Wartosc) << p.opis;
    EXPECT_EQ(l.Zakresy[0].Kolor, przed.Zakresy[0].Kolor) << p.opis;
  }
}

}  // namespace
}  // namespace tervo
