// The emission editor's list, marks, sums and edits on a small table of
// municipalities: rows 1..3 of the table also describe the 50 km cells 1..3.
#include <gtest/gtest.h>

#include <algorithm>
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
    e_.Filtry.TylkoEmisja = p.tylkoEmisja;
    e_.Filtry.ZawszeResztaPL = p.zawszeReszta;
    e_.Filtry.GridEmis = p.grid;
    e_.Otworz(emisja_, tab_);
    EXPECT_EQ(Lista(), p.lista) << p.tylkoEmisja << p.zawszeReszta << " item " << p.grid;
    EXPECT_EQ(e_.IleWidocznych(), int(p.lista.size()));
    EXPECT_EQ(e_.IleGmin(), 7);
    EXPECT_EQ(e_.Wybrany(), p.lista.empty() ? -1 : 0);
    e_.Zamknij();
  }
}

TEST_F(EdytorEmisjiTest, RowTextsComeFromTheMunicipalityAndItsCell) {
  e_.Filtry.TylkoEmisja = false;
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
  EXPECT_EQ(e_.Filtry.GridEmis, 0);
}

TEST_F(EdytorEmisjiTest, SelectionActsOnTheListedMunicipalitiesOnly) {
  emisja_[3].Oblicz = true;  // not listed below, keeps its mark
  e_.Filtry.GridEmis = 4;
  e_.Otworz(emisja_, tab_);
  ASSERT_EQ(Lista(), (std::vector<size_t>{0, 2, 4}));
  EXPECT_EQ(e_.IleObliczanych(), 1);
  EXPECT_EQ(e_.Sumy().Wybrane, (std::array<double, 3>{0, 0, 0}));

  e_.Select(true, false);
  for (size_t g : {0u, 2u, 3u, 4u}) EXPECT_TRUE(emisja_[g].Oblicz) << g;
  for (size_t g : {1u, 5u, 6u}) EXPECT_FALSE(emisja_[g].Oblicz) << g;
  EXPECT_EQ(e_.IleObliczanych(), 4);
  // The red sums grow by exactly the listed municipalities' emissions.
  EXPECT_EQ(e_.Sumy().Wybrane, (std::array<double, 3>{7, 8, 10}));
  EXPECT_EQ(e_.Sumy().Wszystkie, (std::array<double, 3>{20, 11, 13}));
  EXPECT_EQ(e_.Sumy().Widoczne, (std::array<double, 3>{7, 8, 10}));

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

TEST_F(EdytorEmisjiTest, ATypedValueChangesTheMunicipalityAndTheSums) {
  emisja_[1].Oblicz = true;
  e_.Otworz(emisja_, tab_);
  const auto przed = e_.Sumy();
  e_.Wybierz(WierszGminy(1));  // SO2 10
  e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaSO2, "12");
  EXPECT_EQ(emisja_[1].SO2, 12);
  EXPECT_EQ(e_.Sumy().Wszystkie[0], przed.Wszystkie[0] + 2);
  EXPECT_EQ(e_.Sumy().Widoczne[0], przed.Widoczne[0] + 2);
  EXPECT_EQ(e_.Sumy().Wybrane[0], przed.Wybrane[0] + 2);
  EXPECT_EQ(e_.Wiersze()[size_t(WierszGminy(1))].Teksty[TEdytorEmisji::KolumnaSO2], "12");

  // An unmarked municipality leaves the red sums alone.
  e_.Wybierz(WierszGminy(2));
  const auto zaznaczone = e_.Sumy().Wybrane;
  e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaSO2, "1,5");
  EXPECT_EQ(e_.Sumy().Wybrane, zaznaczone);
  EXPECT_EQ(emisja_[2].SO2, 1.5);
  EXPECT_EQ(e_.Wiersze()[size_t(WierszGminy(2))].Teksty[TEdytorEmisji::KolumnaSO2], "1.5");
}

TEST_F(EdytorEmisjiTest, TypedTextsTakeACommaOrAPointAndRefuseTheRest) {
  e_.Otworz(emisja_, tab_);  // the largest SO2 is 10, so the bound is 100
  struct Przypadek {
    const char* tekst;
    TWartoscWpisana::Rodzaj stan;
    double wartosc;
    bool powyzej;
  } przypadki[] = {
      {"1,5", TWartoscWpisana::Dobra, 1.5, false},  // not 15
      {"1.5", TWartoscWpisana::Dobra, 1.5, false},
      {" 12 ", TWartoscWpisana::Dobra, 12, false},
      {"-0", TWartoscWpisana::Dobra, 0, false},
      {"100", TWartoscWpisana::Dobra, 100, false},
      {"100,5", TWartoscWpisana::Dobra, 100.5, true},
      {"99999999999", TWartoscWpisana::Dobra, 99999999999, true},
      {"-3", TWartoscWpisana::Ujemna, -3, false},
      {"", TWartoscWpisana::NieLiczba, 0, false},
      {"1,5,0", TWartoscWpisana::NieLiczba, 0, false},
      {"1 5", TWartoscWpisana::NieLiczba, 0, false},
      {"abc", TWartoscWpisana::NieLiczba, 0, false},
      {"-", TWartoscWpisana::NieLiczba, 0, false},
  };
  for (const Przypadek& p : przypadki) {
    const TWartoscWpisana w = e_.SprawdzWartosc(TEdytorEmisji::KolumnaSO2, p.tekst);
    EXPECT_EQ(w.Stan, p.stan) << p.tekst;
    if (p.stan != TWartoscWpisana::NieLiczba) {
      EXPECT_EQ(w.Wartosc, p.wartosc) << p.tekst;
    }
    EXPECT_EQ(w.PowyzejGranicy, p.powyzej) << p.tekst;
  }
  // Checking stores nothing; a negative value is never stored.
  e_.Wybierz(WierszGminy(4));
  EXPECT_EQ(e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaNOx, "-2").Stan, TWartoscWpisana::Ujemna);
  EXPECT_EQ(emisja_[4].NOX, 8);
  // Above the bound a value is stored only once confirmed.
  EXPECT_TRUE(e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaNOx, "1000").PowyzejGranicy);
  EXPECT_EQ(emisja_[4].NOX, 8);
  e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaNOx, "1000", true);
  EXPECT_EQ(emisja_[4].NOX, 1000);
}

TEST_F(EdytorEmisjiTest, WithoutRowsNothingIsSelectedOrChanged) {
  for (TEmisjaGminy& g : emisja_) g.SO2 = g.NOX = g.NH3 = 0;
  e_.Filtry.ZawszeResztaPL = false;
  e_.Otworz(emisja_, tab_);
  EXPECT_FALSE(e_.MaWiersze());
  EXPECT_EQ(e_.Wybrany(), -1);
  e_.EdytujWartoscFloat(TEdytorEmisji::KolumnaSO2, "5");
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

TEST_F(EdytorEmisjiTest, ABulkEditMultipliesItsScopeAndIsUndoneInOneStep) {
  emisja_[4].Oblicz = emisja_[6].Oblicz = true;
  struct Przypadek {
    ZakresEdycji zakres;
    std::vector<size_t> zmienione;
  } przypadki[] = {
      {ZakresEdycji::Wszystkie, {0, 1, 2, 3, 4, 5, 6}},
      {ZakresEdycji::Zaznaczone, {4, 6}},
      {ZakresEdycji::Widoczne, {0, 2, 4}},  // emitter 3 (item 4) and the rest of Poland
  };
  for (const Przypadek& p : przypadki) {
    const TTabOfEmisGmin przed = emisja_;
    e_.Filtry.GridEmis = p.zakres == ZakresEdycji::Widoczne ? 4 : 0;
    e_.Otworz(emisja_, tab_);
    EXPECT_EQ(e_.IleWZakresie(p.zakres), int(p.zmienione.size()));
    EXPECT_EQ(e_.EdytujZbiorczo({0.5, TEdytorEmisji::CzynnikZProcentu(20), 1}, p.zakres), int(p.zmienione.size()));
    for (size_t g = 0; g < emisja_.size(); ++g) {
      const bool w = std::find(p.zmienione.begin(), p.zmienione.end(), g) != p.zmienione.end();
      EXPECT_EQ(emisja_[g].SO2, w ? przed[g].SO2 * 0.5 : przed[g].SO2) << g;
      EXPECT_EQ(emisja_[g].NOX, w ? przed[g].NOX * 1.2 : przed[g].NOX) << g;
      EXPECT_EQ(emisja_[g].NH3, przed[g].NH3) << g;
      EXPECT_EQ(emisja_[g].Oblicz, przed[g].Oblicz) << g;
    }
    // The sums follow at once: Opole's 7 kt of SO2 are 3.5 now.
    EXPECT_EQ(e_.Sumy().Wybrane[0], p.zakres == ZakresEdycji::Zaznaczone ? 0.5 * (7 + 1) : 3.5 + 1 * (p.zakres == ZakresEdycji::Widoczne) + 0.5 * (p.zakres == ZakresEdycji::Wszystkie));
    ASSERT_TRUE(e_.MoznaCofnac());
    e_.Cofnij();
    EXPECT_FALSE(e_.MoznaCofnac());
    for (size_t g = 0; g < emisja_.size(); ++g) EXPECT_EQ(emisja_[g].SO2, przed[g].SO2) << g;
    EXPECT_EQ(e_.Sumy().Wybrane[0], 8);
    e_.Zamknij();
  }
  // A negative factor changes nothing; a result above the bound is noticed.
  e_.Filtry.GridEmis = 0;
  e_.Otworz(emisja_, tab_);
  EXPECT_EQ(e_.EdytujZbiorczo({-1, 1, 1}, ZakresEdycji::Wszystkie), 0);
  EXPECT_EQ(emisja_[1].SO2, 10);
  EXPECT_FALSE(e_.MoznaCofnac());
  EXPECT_FALSE(e_.ZbiorczaPowyzejGranicy({10, 1, 1}, ZakresEdycji::Wszystkie));
  EXPECT_TRUE(e_.ZbiorczaPowyzejGranicy({10.5, 1, 1}, ZakresEdycji::Wszystkie));
  // Undo belongs to one opening of the editor.
  e_.EdytujZbiorczo({2, 2, 2}, ZakresEdycji::Wszystkie);
  e_.Zamknij();
  e_.Otworz(emisja_, tab_);
  EXPECT_FALSE(e_.MoznaCofnac());
  EXPECT_EQ(emisja_[1].SO2, 20);
}

TEST_F(EdytorEmisjiTest, VoivodeshipDistrictAndNameFilterTheListWhateverTheCaseAndMarks) {
  tab_[1].ID_WOJEW = 2, tab_[1].ID_POWIATY = 21;
  tab_[2].ID_WOJEW = 1, tab_[2].ID_POWIATY = 11;
  tab_[4].ID_WOJEW = 2, tab_[4].ID_POWIATY = 22;
  tab_[5].ID_WOJEW = 2, tab_[5].ID_POWIATY = 22;
  emisja_[2].SO2 = 1;  // Kraków has an emission now
  struct Przypadek {
    int woj, powiat;
    const char* nazwa;
    std::vector<size_t> lista;
  } przypadki[] = {
      {2, 0, "", {1, 4, 5}},       {2, 22, "", {4, 5}},        {0, 0, "BEŁ", {1}},
      {0, 0, "belchatow", {1}},    {0, 0, "kra", {2}},        {2, 0, "ole", {4}},
      {1, 0, "opole", {}},         {0, 0, "", {1, 2, 4, 5, 6}},
  };
  e_.Filtry.ZawszeResztaPL = false;
  for (const Przypadek& p : przypadki) {
    e_.Filtry.Wojewodztwo = p.woj;
    e_.Filtry.Powiat = p.powiat;
    e_.Filtry.Nazwa = p.nazwa;
    e_.Otworz(emisja_, tab_);
    EXPECT_EQ(Lista(), p.lista) << p.woj << " " << p.powiat << " " << p.nazwa;
    e_.Zamknij();
  }
}

TEST_F(EdytorEmisjiTest, AFractionOfAKilotonneIsAnEmission) {
  emisja_[3].NH3 = 0.5;  // "Zerowa" after a factor
  e_.Otworz(emisja_, tab_);
  EXPECT_NE(WierszGminy(3), -1);
  // A bulk edit keeps the rows listed, also those it sets to 0.
  const size_t przed = e_.Wiersze().size();
  e_.EdytujZbiorczo({0, 0, 0}, ZakresEdycji::Wszystkie);
  EXPECT_EQ(e_.Wiersze().size(), przed);
  EXPECT_EQ(e_.Wiersze()[size_t(WierszGminy(4))].Teksty[TEdytorEmisji::KolumnaSO2], "0");
  e_.PokazListeEmitorow();
  EXPECT_EQ(Lista(), (std::vector<size_t>{0}));
}

TEST_F(EdytorEmisjiTest, ASecondClickOnAColumnReversesItsOrder) {
  e_.Filtry.TylkoEmisja = false;
  e_.Otworz(emisja_, tab_);
  e_.Wybierz(WierszGminy(4));
  e_.Sortuj(1 + TEdytorEmisji::KolumnaSO2);  // SO2 ascending, equal values in array order
  EXPECT_EQ(Lista(), (std::vector<size_t>{0, 2, 3, 6, 5, 4, 1}));
  EXPECT_EQ(e_.Wiersze()[size_t(e_.Wybrany())].Gmina, 4u);  // the selection follows its municipality
  e_.Sortuj(1 + TEdytorEmisji::KolumnaSO2);
  EXPECT_EQ(Lista(), (std::vector<size_t>{1, 4, 5, 6, 0, 2, 3}));
  e_.Sortuj(1);  // by name, without regard to case and marks: "" < Bełchatów < Kraków ...
  EXPECT_EQ(Lista(), (std::vector<size_t>{6, 1, 2, 4, 5, 0, 3}));
  // The order stays when the list is refilled.
  e_.PokazListeEmitorow();
  EXPECT_EQ(Lista(), (std::vector<size_t>{6, 1, 2, 4, 5, 0, 3}));
}

TEST(EdytorEmisji, SumTextCarriesTheEmissionUnit) {
  ZwolnijJezyk();
  EXPECT_EQ(TEdytorEmisji::NapisSumy(-12), "-12 [kt/rok]");
  EXPECT_EQ(TEdytorEmisji::NapisSumy(4000000000.5), "4000000000.5 [kt/rok]");
}

}  // namespace
}  // namespace tervo
