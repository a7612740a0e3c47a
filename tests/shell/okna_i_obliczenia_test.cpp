#include <gtest/gtest.h>

#include <string>

#include "shell/jezyki.h"
#include "shell/obliczenia.h"
#include "shell/okna_map.h"

namespace tervo {
namespace {

TEST(OknaMap, LowestFreeNumberIsTakenAndReused) {
  TOknaMap<int> okna;
  int w[101];
  EXPECT_EQ(okna.WolneOkno(), 1);
  for (int nr = 1; nr <= 3; ++nr) ASSERT_TRUE(okna.Zajmij(okna.WolneOkno(), &w[nr]));
  EXPECT_EQ(okna.LicznikOkien(), 3);
  okna.Zwolnij(2);
  EXPECT_EQ(okna.LicznikOkien(), 2);
  EXPECT_EQ(okna.WolneOkno(), 2);
  EXPECT_EQ(okna[2], nullptr);
  EXPECT_EQ(okna.NrOkna(&w[3]), 3);
  EXPECT_EQ(okna.NrOkna(&w[2]), 0);
}

TEST(OknaMap, HundredWindowsAtMostAndInvalidRequestsChangeNothing) {
  TOknaMap<int> okna;
  int w[102];
  for (int i = 1; i <= 100; ++i) ASSERT_TRUE(okna.Zajmij(okna.WolneOkno(), &w[i]));
  EXPECT_EQ(okna.WolneOkno(), 0);
  EXPECT_FALSE(okna.Zajmij(0, &w[101]));
  EXPECT_FALSE(okna.Zajmij(101, &w[101]));
  EXPECT_FALSE(okna.Zajmij(5, &w[101]));  // taken
  EXPECT_EQ(okna.LicznikOkien(), 100);
  okna.Zwolnij(100);
  okna.Zwolnij(100);  // twice: counted once
  EXPECT_EQ(okna.LicznikOkien(), 99);
  EXPECT_FALSE(okna.Zajmij(100, nullptr));
  okna.Wyczysc();
  EXPECT_EQ(okna.LicznikOkien(), 0);
  EXPECT_EQ(okna.WolneOkno(), 1);
}

TEST(TytulOknaMapy, CaptionOfNumberNameAndOneLineDescription) {
  WczytajJezykZTekstu("Scenariusz bez nazwy;1\r\n", "x");
  struct P {
    int nr;
    std::string nazwa, opis, tytul;
  };
  const P przypadki[] = {
      {1, "PL_2000", "Opis", "[1] PL_2000 - Opis"},
      {7, "[BRAK]", "", "[7] Scenariusz bez nazwy - "},
      // Line breaks read as blanks, never as "|".
      {2, "S", "wiersz 1\r\nwiersz 2", "[2] S - wiersz 1 wiersz 2"},
      {3, "S", "a\nb\rc", "[3] S - a b c"},
  };
  for (const P& p : przypadki) EXPECT_EQ(TytulOknaMapy(p.nr, p.nazwa, p.opis), p.tytul);
  ZwolnijJezyk();
}

TEST(TytulOknaMapy, OnlyTheFirstHundredCharactersOfTheDescription) {
  std::string opis;
  for (int i = 0; i < 60; ++i) opis += "ąb";  // 120 characters, 180 bytes
  const std::string wynik = OpisDoTytulu(opis);
  std::string oczekiwany;
  for (int i = 0; i < 50; ++i) oczekiwany += "ąb";
  EXPECT_EQ(wynik, oczekiwany);
  EXPECT_EQ(OpisDoTytulu(std::string(100, 'x')), std::string(100, 'x'));
  // A line break pair counts as two characters.
  EXPECT_EQ(OpisDoTytulu(std::string(99, 'x') + "\r\nyy"), std::string(99, 'x'));
}

TEST(LicznikObliczen, NeverMovesInTheFirstHundredTicks) {
  TLicznikObliczen l;
  l.Start(10);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(l.Krok(11 + i % 40)) << "tick " << i + 1;
  EXPECT_TRUE(l.CzekaNaZegar());
  EXPECT_FALSE(l.Krok(10));  // the same second: it waits for the clock
  EXPECT_FALSE(l.Krok(10));
  EXPECT_TRUE(l.Krok(11));
  EXPECT_EQ(l.Licznik(), 0);
}

TEST(LicznikObliczen, AtMostOnceAClockSecond) {
  TLicznikObliczen l;
  l.Start(0);
  int ruchy = 0;
  // 10,000 ticks all within second 5: one move at most.
  for (int i = 0; i < 10000; ++i) ruchy += l.Krok(5);
  EXPECT_EQ(ruchy, 1);
  // The counter waits at 100: the first tick of a new second moves, and the
  // next move needs another 100 ticks and another second.
  EXPECT_TRUE(l.Krok(6));
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(l.Krok(7));
  EXPECT_FALSE(l.Krok(6));
  EXPECT_TRUE(l.Krok(8));
  l.Koniec();
  EXPECT_EQ(l.Licznik(), 0);
}

TEST(ObrocTekst, FirstCharacterMovesToTheEnd) {
  EXPECT_EQ(ObrocTekst("abc"), "bca");
  EXPECT_EQ(ObrocTekst("Proszę"), "roszęP");
  EXPECT_EQ(ObrocTekst("ęab"), "abę");
  EXPECT_EQ(ObrocTekst(""), "");
  std::string t = "Proszę czekać - obliczenia ...            ";
  std::string s = t;
  for (int i = 0; i < 42; ++i) s = ObrocTekst(s);  // 42 characters: full turn
  EXPECT_EQ(s, t);
}

}  // namespace
}  // namespace tervo
