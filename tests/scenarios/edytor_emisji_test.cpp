// The emission editor's list, marks, sums and edits on a small table of
// municipalities: rows 1..3 of the table also describe the 50 km cells 1..3.
#include <gtest/gtest.h>

#include <vector>

#include "scenarios/edytor_emisji.h"
#include "shell/jezyki.h"

namespace tervo {
namespace {

TRecEmitor Wiersz(const char* gmina, uint16_t komorka, int32_t emitor, uint8_t x, uint8_t y) {
  TRecEmitor r;
  r.GMINA = gmina;
  r.ID_EMEP50 = komorka;
  r.ID_EMIS = emitor;
  r.EMEP_X = x;
  r.EMEP_Y = y;
  return r;
}

class EdytorEmisjiTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZwolnijJezyk();
    // Municipality i lies in cell ID_EMEP50; cell k is described by row k.
    tab_ = {
        Wiersz("Reszta Polski", 0, 0, 0, 0),
        Wiersz("Bełchatów", 2, 3, 10, 20),  // cell 1: emitter 3
        Wiersz("Kraków", 1, 1, 11, 21),     // cell 2: emitter 1
        Wiersz("Zerowa", 1, 3, 12, 22),     // cell 3: emitter 3
        Wiersz("Opole", 3, 7, 0, 0),
        Wiersz("Poza", 99, 7, 0, 0),        // a cell outside the table
    };
    // Municipality 6 has no row in the table.
    emisja_ = {{0, 0, 0, 0, false}, {1, 10, 0, 0, false}, {2, 0, 0, 1, false}, {3, 0, 0, 0, false},
               {4, 7, 8, 9, false},  {5, 2, 2, 2, false},  {6, 1, 1, 1, false}};
  }

  std::vector<size_t> Lista() const {
    std::vector<size_t> g;
    for (const TWierszGminy& w : e_.Wiersze()) g.push_back(w.Gmina);
    return g;
  }
  int WierszGminy(size_t gmina) const {
    for (size_t r = 0; r < e_.Wiersze().size(); ++r)
      if (e_.Wiersze()[r].Gmina == gmina) return int(r);
    return -1;
  }

  TTabOfEmitor tab_;
  TTabOfEmisGmin emisja_;
  TEdytorEmisji e_;
};

TEST_F(EdytorEmisjiTest, FiltersListTheMunicipalitiesInOrder) {
  struct Przypadek {
    bool tylkoEmisja, zawszeReszta;
    int grid;
    std::vector<size_t> lista;
  };
  const Przypadek przypadki[] = {
      {false, false, 0, {0, 1, 2, 3, 4, 5, 6}},
      // Municipalities without emission go; the rest of Poland stays though its emission is 0.
      {true, true, 0, {0, 1, 2, 4, 5, 6}},
      {true, false, 0, {1, 2, 4, 5, 6}},
      // Item 4 is emitter 3: the municipalities whose cell belongs to it, and the rest always.
      {true, true, 4, {0, 2, 4}},
      {false, false, 4, {2, 3, 4}},
      {true, false, 2, {1}},
      {true, true, 11, {0}},
  };
  for (const Przypadek& p : przypadki) {
    e_.TylkoEmisja = p.tylkoEmisja;
    e_.ZawszeResztaPL = p.zawszeReszta;
    e_.GridEmis = p.grid;
    e_.Otworz(emisja_, tab_);
    EXPECT_EQ(Lista(), p.lista) << p.tylkoEmisja << p.zawszeReszta << " item " << p.grid;
    EXPECT_EQ(e_.IleWidocznych(), int(p.lista.size()));
    EXPECT_EQ(e_.IleGmin(), 7);
    EXPECT_EQ(e_.Wybrany(), p.lista.empty() ? -1 : 0);
    e_.Zamknij();
  }
}

TEST_F(EdytorEmisjiTest, RowTextsComeFromTheMunicipalityAndItsCell) {
  e_.TylkoEmisja = false;
  e_.Otworz(emisja_, tab_);
  using T = std::array<std::string, 7>;
  EXPECT_EQ(e_.Wiersze()[1].Teksty, (T{"Bełchatów", "1", "11", "21", "10", "0", "0"}));
  EXPECT_EQ(e_.Wiersze()[2].Teksty, (T{"Kraków", "3", "10", "20", "0", "0", "1"}));
  // A cell or a municipality outside the table leaves those texts empty.
  EXPECT_EQ(e_.Wiersze()[5].Teksty, (T{"Poza", "", "", "", "2", "2", "2"}));
  EXPECT_EQ(e_.Wiersze()[6].Teksty, (T{"", "", "", "", "1", "1", "1"}));
}

TEST_F(EdytorEmisjiTest, EmitterListNamesEachEmitterWithItsFirstCell) {
  e_.Init(tab_);
  const auto& p = e_.PozycjeGridEmis();
  ASSERT_EQ(p.size(), 12u);
  EXPECT_EQ(p[0], "Wszystkie regiony emisyjne");
  EXPECT_EQ(p[1], "Region emisyjny 0 - " + NazwyEmitorowPL()[0]);
  EXPECT_EQ(p[2], "Region emisyjny 1 - " + NazwyEmitorowPL()[1] + "  EMEP (11, 21)");
  EXPECT_EQ(p[4], "Region emisyjny 3 - " + NazwyEmitorowPL()[3] + "  EMEP (10, 20)");
  EXPECT_EQ(p[5], "Region emisyjny 4 - " + NazwyEmitorowPL()[4]);
  EXPECT_EQ(e_.GridEmis, 0);
}

TEST_F(EdytorEmisjiTest, SelectionActsOnTheListedMunicipalitiesOnly) {
  emisja_[3].Oblicz = true;  // not listed below, keeps its mark
  e_.GridEmis = 4;
  e_.Otworz(emisja_, tab_);
  ASSERT_EQ(Lista(), (std::vector<size_t>{0, 2, 4}));
  EXPECT_EQ(e_.IleObliczanych(), 1);
  EXPECT_EQ(e_.Sumy().Wybrane, (std::array<int64_t, 3>{0, 0, 0}));

  e_.Select(true, false);
  for (size_t g : {0u, 2u, 3u, 4u}) EXPECT_TRUE(emisja_[g].Oblicz) << g;
  for (size_t g : {1u, 5u, 6u}) EXPECT_FALSE(emisja_[g].Oblicz) << g;
  EXPECT_EQ(e_.IleObliczanych(), 4);
  // The red sums grow by exactly the listed municipalities' emissions.
  EXPECT_EQ(e_.Sumy().Wybrane, (std::array<int64_t, 3>{7, 8, 10}));
  EXPECT_EQ(e_.Sumy().Wszystkie, (std::array<int64_t, 3>{20, 11, 13}));
  EXPECT_EQ(e_.Sumy().Widoczne, (std::array<int64_t, 3>{7, 8, 10}));

  e_.UstawZaznaczenie(WierszGminy(4), false);
  e_.Select(false, true);
  EXPECT_FALSE(emisja_[0].Oblicz);
  EXPECT_FALSE(emisja_[2].Oblicz);
  EXPECT_TRUE(emisja_[4].Oblicz);
  EXPECT_TRUE(emisja_[3].Oblicz);
  EXPECT_TRUE(e_.Wiersze()[size_t(WierszGminy(4))].Zaznaczony);

  e_.Select(false, false);
  EXPECT_EQ(e_.IleObliczanych(), 1);
  e_.Wybierz(WierszGminy(2));
  e_.PrzelaczWybrany();
  EXPECT_TRUE(emisja_[2].Oblicz);
  e_.PrzelaczWybrany();
  EXPECT_FALSE(emisja_[2].Oblicz);
}

TEST_F(EdytorEmisjiTest, EditingAWholeNumberChangesTheMunicipalityAndTheSums) {
  emisja_[1].Oblicz = true;
  e_.Otworz(emisja_, tab_);
  const auto przed = e_.Sumy();
  e_.Wybierz(WierszGminy(1));  // SO2 10
  EXPECT_EQ(e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaSO2, "12"), "");
  EXPECT_EQ(emisja_[1].SO2, 12);
  EXPECT_EQ(e_.Sumy().Wszystkie[0], przed.Wszystkie[0] + 2);
  EXPECT_EQ(e_.Sumy().Widoczne[0], przed.Widoczne[0] + 2);
  EXPECT_EQ(e_.Sumy().Wybrane[0], przed.Wybrane[0] + 2);
  EXPECT_EQ(e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaNH3, "-3"), "");
  EXPECT_EQ(emisja_[1].NH3, -3);
  EXPECT_EQ(e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaNOx, " +4 "), "");
  EXPECT_EQ(emisja_[1].NOX, 4);

  // An unmarked municipality leaves the red sums alone.
  e_.Wybierz(WierszGminy(2));
  const auto zaznaczone = e_.Sumy().Wybrane;
  EXPECT_EQ(e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaSO2, "100"), "");
  EXPECT_EQ(e_.Sumy().Wybrane, zaznaczone);
  EXPECT_EQ(emisja_[2].SO2, 100);
}

TEST_F(EdytorEmisjiTest, TextThatIsNoWholeNumberIsRefusedAndTheValueStays) {
  e_.Otworz(emisja_, tab_);
  const int r = WierszGminy(4);  // Opole: 7, 8, 9
  e_.Wybierz(r);
  const auto przed = e_.Sumy();
  for (const char* tekst : {"", "12.5", "-", "1e3", "abc", "2147483648", "99999999999"}) {
    const std::string blad = e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaNOx, tekst);
    EXPECT_NE(blad.find(std::string("„") + tekst + "”"), std::string::npos) << blad;
    EXPECT_NE(blad.find("NOx"), std::string::npos) << blad;
    EXPECT_NE(blad.find("Opole"), std::string::npos) << blad;
    EXPECT_EQ(emisja_[4].NOX, 8) << tekst;
    // The row shows the typed text, which adds nothing to the shown sum.
    EXPECT_EQ(e_.Wiersze()[size_t(r)].Teksty[TEdytorEmisji::KolumnaNOx], tekst);
    EXPECT_EQ(e_.Sumy().Wszystkie, przed.Wszystkie);
    EXPECT_EQ(e_.Sumy().Widoczne[1], przed.Widoczne[1] - 8) << tekst;
  }
  EXPECT_EQ(e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaNOx, "-2147483648"), "");
  EXPECT_EQ(emisja_[4].NOX, -2147483647 - 1);
  // Refilling the list shows the stored value again.
  e_.PokazListeEmitorow();
  EXPECT_EQ(e_.Wiersze()[size_t(r)].Teksty[TEdytorEmisji::KolumnaNOx], "-2147483648");
}

TEST_F(EdytorEmisjiTest, WithoutRowsNothingIsSelectedOrChanged) {
  for (TEmisjaGminy& g : emisja_) g.SO2 = g.NOX = g.NH3 = 0;
  e_.ZawszeResztaPL = false;
  e_.Otworz(emisja_, tab_);
  EXPECT_FALSE(e_.MaWiersze());
  EXPECT_EQ(e_.Wybrany(), -1);
  EXPECT_EQ(e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaSO2, "5"), "");
  e_.Select(true, false);
  e_.PrzelaczWybrany();
  for (const TEmisjaGminy& g : emisja_) {
    EXPECT_EQ(g.SO2, 0);
    EXPECT_FALSE(g.Oblicz);
  }
}

TEST_F(EdytorEmisjiTest, MarksAndValuesStayInTheArrayBetweenOpenings) {
  e_.Otworz(emisja_, tab_);
  e_.Wybierz(WierszGminy(5));
  e_.UstawZaznaczenie(WierszGminy(5), true);
  e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaSO2, "42");
  e_.Zamknij();
  EXPECT_FALSE(e_.Otwarty());
  EXPECT_TRUE(e_.Wiersze().empty());
  EXPECT_TRUE(emisja_[5].Oblicz);
  EXPECT_EQ(emisja_[5].SO2, 42);
  e_.Otworz(emisja_, tab_);
  EXPECT_TRUE(e_.Wiersze()[size_t(WierszGminy(5))].Zaznaczony);
  EXPECT_EQ(e_.Wiersze()[size_t(WierszGminy(5))].Teksty[TEdytorEmisji::KolumnaSO2], "42");
  EXPECT_EQ(e_.IleObliczanych(), 1);
}

TEST(EdytorEmisji, SumTextCarriesTheEmissionUnit) {
  ZwolnijJezyk();
  EXPECT_EQ(TEdytorEmisji::NapisSumy(-12), "-12 [kt/rok]");
  EXPECT_EQ(TEdytorEmisji::NapisSumy(4000000000LL), "4000000000 [kt/rok]");
}

}  // namespace
}  // namespace tervo
