// The browser's table, filter, column statistic and field recalculation on
// small tables written by the tests.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "dbtools/filtr_bazy.h"
#include "dbtools/przelicz_pole.h"
#include "dbtools/statystyka_kolumny.h"
#include "dbtools/tabela_przegladarki.h"
#include "platform/error.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

class Przegladarka : public ::testing::Test {
protected:
  fs::path plik = fs::temp_directory_path() / ("tervo_przegl_" + std::to_string(::getpid()) + ".dbf");
  void SetUp() override { tabela({1, 2, 3, 6}); }
  void TearDown() override { fs::remove(plik); }
  // ID 1..n, CLmaxS the given values, REGION a text.
  void tabela(const std::vector<double>& wartosci) {
    auto t = DbfTable::create(plik, {FieldDef::integer("ID"), FieldDef::smallInt("CLmaxS"),
                                     FieldDef::character("REGION", 20)});
    for (size_t i = 0; i < wartosci.size(); ++i) {
      const int r = t.append();
      t.writeInt(r, 0, long(i + 1));
      t.writeDouble(r, 1, wartosci[i]);
      t.writeString(r, 2, "Region " + std::to_string(i + 1));
    }
    t.commit();
  }
};

// The window's working table is named in the browser's messages as the
// user knows it (the map's table), never by its file in the working folder.
TEST_F(Przegladarka, MessagesNameTheWorkingTableAsTheMapsTable) {
  TBazaRobocza baza;
  baza.Plik = plik;
  baza.Nazwa = "mapy „Ładunek krytyczny”";
  TTabelaPrzegladarki t;
  t.Otworz(baza, true);
  auto komunikat = [](auto&& f) -> std::string {
    try {
      f();
    } catch (const Blad& b) {
      return b.what();
    }
    return "(none)";
  };
  const std::string komunikaty[] = {
      komunikat([&] { t.UstawFiltr("BRAK = 1"); }),
      komunikat([&] { (void)RecalcInfo(t.Tabela(), t.Rekordy(), 2, TStatystykaKolumny::Suma); }),
      komunikat([&] { t.Tabela().writeString(1, 1, "abc"); }),
  };
  for (const std::string& m : komunikaty) {
    EXPECT_NE(m.find("mapy „Ładunek krytyczny”"), std::string::npos) << m;
    EXPECT_EQ(m.find(plik.string()), std::string::npos) << m;
  }
}

TEST(FiltrBazy, ExpressionAndStatusText) {
  struct Przypadek {
    TWarunekFiltru w1, w2;
    bool lub;
    std::string wyrazenie, status;
  };
  const Przypadek przypadki[] = {
      {{">", "500"}, {"<=", "1000"}, false, "CLmaxS > 500 AND CLmaxS <= 1000", "(CLmax(S) > 500)  I  (CLmax(S) <= 1000)"},
      {{"=", "3"}, {"<>", "4"}, true, "CLmaxS = 3 OR CLmaxS <> 4", "(CLmax(S) = 3)  LUB  (CLmax(S) <> 4)"},
      {{">=", "7"}, {"", "9"}, false, "CLmaxS >= 7", "CLmax(S) >= 7"},
      // Only the second condition: the filter is the second condition alone.
      {{"", "1"}, {"<", "2"}, true, "CLmaxS < 2", "CLmax(S) < 2"},
      {{"", "1"}, {"", "2"}, false, "", "[BRAK]"},
      // A typed decimal comma reaches the engine as a point; the status shows it as typed.
      {{">", "1,5"}, {"<", "'a,b'"}, false, "CLmaxS > 1.5 AND CLmaxS < 'a,b'", "(CLmax(S) > 1,5)  I  (CLmax(S) < 'a,b')"},
  };
  for (const Przypadek& p : przypadki) {
    const TFiltrBazy f = ZbudujFiltr("CLmaxS", "CLmax(S)", p.w1, p.w2, p.lub);
    EXPECT_EQ(f.Wyrazenie, p.wyrazenie);
    EXPECT_EQ(f.Status, p.status);
  }
}

TEST_F(Przegladarka, FilterCountsAndBadExpressions) {
  TTabelaPrzegladarki t;
  t.Otworz(plik, true);
  EXPECT_EQ(t.IloscRecLabel(), "4 z 4");
  t.UstawFiltr("CLmaxS > 1 AND CLmaxS <= 3");
  EXPECT_EQ(t.Rekordy(), (std::vector<int>{2, 3}));
  EXPECT_EQ(t.IloscRecLabel(), "2 z 4");
  // An expression the engine cannot parse, or an empty field name, is
  // refused and the previous filter stays.
  for (const char* zly : {"CLmaxS >", " > 5", "BRAK_POLA = 1", "CLmaxS = 1 AND (", "CLmaxS ** 3"}) {
    EXPECT_THROW(t.UstawFiltr(zly), Blad) << zly;
    EXPECT_EQ(t.Filtr(), "CLmaxS > 1 AND CLmaxS <= 3") << zly;
    EXPECT_EQ(t.Rekordy().size(), 2u) << zly;
  }
  t.UstawFiltr("");
  EXPECT_EQ(t.IloscRecLabel(), "4 z 4");
  // Reopened with a filter: the count taken before it applies.
  t.Otworz(plik, false, "CLmaxS = 6");
  EXPECT_EQ(t.IloscRecLabel(), "1 z 4");
  EXPECT_FALSE(t.Edytowalna());
}

TEST_F(Przegladarka, ColumnStatistics) {
  TTabelaPrzegladarki t;
  t.Otworz(plik, true);
  const int f = t.Tabela().requireField("CLmaxS");
  EXPECT_EQ(RecalcInfo(t.Tabela(), t.Rekordy(), f, TStatystykaKolumny::Brak), "");
  EXPECT_EQ(RecalcInfo(t.Tabela(), t.Rekordy(), f, TStatystykaKolumny::Suma), "12");
  EXPECT_EQ(RecalcInfo(t.Tabela(), t.Rekordy(), f, TStatystykaKolumny::Srednia), "3");
  EXPECT_EQ(RecalcInfo(t.Tabela(), t.Rekordy(), f, TStatystykaKolumny::Minimum), "1");
  EXPECT_EQ(RecalcInfo(t.Tabela(), t.Rekordy(), f, TStatystykaKolumny::Maximum), "6");
  t.UstawFiltr("CLmaxS > 1");
  EXPECT_EQ(RecalcInfo(t.Tabela(), t.Rekordy(), f, TStatystykaKolumny::Srednia), "3.66667");
  // No records: the starting values, and no mean.
  t.UstawFiltr("CLmaxS > 100");
  EXPECT_EQ(RecalcInfo(t.Tabela(), t.Rekordy(), f, TStatystykaKolumny::Minimum), "99999999");
  EXPECT_EQ(RecalcInfo(t.Tabela(), t.Rekordy(), f, TStatystykaKolumny::Maximum), "-99999999");
  EXPECT_EQ(RecalcInfo(t.Tabela(), t.Rekordy(), f, TStatystykaKolumny::Srednia), "");
  // A text column counts by its numbers (the object numbers of the emitter
  // tables); a text that is no number gives a message naming it.
  t.UstawFiltr("");
  EXPECT_THROW(RecalcInfo(t.Tabela(), t.Rekordy(), 2, TStatystykaKolumny::Suma), Blad);
  for (int r = 1; r <= 4; ++r) t.Tabela().writeString(r, 2, r == 3 ? "" : std::to_string(10 * r));
  EXPECT_EQ(RecalcInfo(t.Tabela(), t.Rekordy(), 2, TStatystykaKolumny::Suma), "70");
}

TEST_F(Przegladarka, MinimumOfValuesAboveTheStartShowsTheStart) {
  auto t = DbfTable::create(plik, {FieldDef::floating("V")});
  for (double v : {1.5e8, 2e8}) t.writeDouble(t.append(), 0, v);
  t.commit();
  TTabelaPrzegladarki p;
  p.Otworz(plik, false);
  EXPECT_EQ(RecalcInfo(p.Tabela(), p.Rekordy(), 0, TStatystykaKolumny::Minimum), "99999999");
}

TEST_F(Przegladarka, RecalculationOperators) {
  struct Przypadek {
    TOperatorPola op;
    const char* x;
    double wynik;  // of the value 200
  };
  const Przypadek przypadki[] = {
      {TOperatorPola::Przypisz, "17", 17},  {TOperatorPola::Dodaj, "5", 205},      {TOperatorPola::Odejmij, "5", 195},
      {TOperatorPola::Pomnoz, "1.5", 300},  {TOperatorPola::Podziel, "8", 25},     {TOperatorPola::ProcentPlus, "10", 220},
      {TOperatorPola::ProcentMinus, "10", 180},
      // A decimal comma is the decimal separator in every box.
      {TOperatorPola::Pomnoz, "1,5", 300},  {TOperatorPola::Przypisz, "17,5", 18},  {TOperatorPola::ProcentPlus, "2,5", 205},
  };
  for (const Przypadek& p : przypadki) {
    tabela({200, 200, 7});
    TTabelaPrzegladarki t;
    t.Otworz(plik, true, "CLmaxS = 200");
    int kroki = 0;
    EXPECT_EQ(PrzeliczPole(t.Tabela(), t.Rekordy(), "CLmaxS", p.op, p.x, [&](int n) { kroki = n; }), 2);
    EXPECT_EQ(kroki, 2);
    EXPECT_DOUBLE_EQ(t.Tabela().readDouble(1, "CLmaxS"), p.wynik) << p.x;
    EXPECT_DOUBLE_EQ(t.Tabela().readDouble(2, "CLmaxS"), p.wynik) << p.x;
    EXPECT_DOUBLE_EQ(t.Tabela().readDouble(3, "CLmaxS"), 7) << "records outside the filter stay";
  }
}

TEST_F(Przegladarka, RecalculationRefusals) {
  struct Przypadek {
    const char* opis;
    std::string pole;
    TOperatorPola op;
    const char* x;
    std::vector<double> po;  // values afterwards
  };
  const Przypadek przypadki[] = {
      {"no field", "", TOperatorPola::Dodaj, "1", {1, 2, 3, 6}},
      {"unknown field", "XX", TOperatorPola::Dodaj, "1", {1, 2, 3, 6}},
      {"not a number", "CLmaxS", TOperatorPola::Pomnoz, "abc", {1, 2, 3, 6}},
      {"two decimal separators", "CLmaxS", TOperatorPola::Dodaj, "1,5.2", {1, 2, 3, 6}},
      {"division by zero", "CLmaxS", TOperatorPola::Podziel, "0", {1, 2, 3, 6}},
      {"text assigned to a number", "CLmaxS", TOperatorPola::Przypisz, "abc", {1, 2, 3, 6}},
      // Too large for the 6-digit field at the third record: the first two
      // keep their new values.
      {"value too large", "CLmaxS", TOperatorPola::Pomnoz, "400000", {400000, 800000, 3, 6}},
  };
  for (const Przypadek& p : przypadki) {
    tabela({1, 2, 3, 6});
    TTabelaPrzegladarki t;
    t.Otworz(plik, true);
    EXPECT_THROW(PrzeliczPole(t.Tabela(), t.Rekordy(), p.pole, p.op, p.x), Blad) << p.opis;
    for (int r = 1; r <= 4; ++r) EXPECT_DOUBLE_EQ(t.Tabela().readDouble(r, "CLmaxS"), p.po[size_t(r - 1)]) << p.opis;
  }
}

}  // namespace
}  // namespace tervo
