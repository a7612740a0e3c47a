#include "platform/dbf_filter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "katalog_testowy.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

namespace tervo {
namespace {

using ::testing::HasSubstr;

class DbfFilterTest : public ::testing::Test {
protected:
  void SetUp() override {
    tabela = std::make_unique<DbfTable>(DbfTable::create(
        dir / "CL.DBF", {FieldDef::integer("ID"), FieldDef::floating("CLmaxS", 12, 3), FieldDef::character("NAZWA", 20),
                         FieldDef::smallInt("THICK")}));
    struct Wiersz {
      int id;
      double cl;
      const char* nazwa;
      int thick;
    };
    for (const Wiersz& w : {Wiersz{1, 250, "Kraków", 10}, {2, 500, "Katowice", 20}, {3, 750.5, "Kalisz", 10},
                            {4, 1000, "Łódź", 30}, {5, 1200, "kraków", 20}, {6, -1001001, "", 10}}) {
      const int r = tabela->append();
      tabela->writeInt(r, 0, w.id);
      tabela->writeDouble(r, 1, w.cl);
      tabela->writeString(r, 2, w.nazwa);
      tabela->writeInt(r, 3, w.thick);
    }
    const int r = tabela->append();  // record 7: everything blank
    (void)r;
  }

  std::vector<int> pasujace(std::string_view wyrazenie) {
    const DbfFilter f = DbfFilter::parse(wyrazenie, *tabela);
    std::vector<int> wynik;
    for (int r = 1; r <= tabela->recordCount(); ++r)
      if (f.matches(*tabela, r)) wynik.push_back(r);
    return wynik;
  }

  test::KatalogTestowy dir;
  std::unique_ptr<DbfTable> tabela;
};

TEST_F(DbfFilterTest, SelectsTheMatchingRecords) {
  struct Przypadek {
    const char* wyrazenie;
    std::vector<int> rekordy;
  };
  for (const Przypadek& p : std::initializer_list<Przypadek>{
           // The filter the table browser builds, with single blanks.
           {"CLmaxS > 500 AND CLmaxS <= 1000", {3, 4}},
           {"CLmaxS > 500 OR CLmaxS <= 250", {1, 3, 4, 5, 6, 7}},
           {"CLmaxS = 750.5", {3}},
           {"CLmaxS <> 500", {1, 3, 4, 5, 6, 7}},
           {"CLmaxS >= 500", {2, 3, 4, 5}},
           {"CLmaxS < 0", {6}},
           {"CLmaxS = 0", {7}},  // a blank number counts 0
           {"CLmaxS = -1001001", {6}},
           // The soil-model lookups: no blanks, AND in any case.
           {"ID=3", {3}},
           {"ID=1 AND THICK=10", {1}},
           {"id=5 and thick=20", {5}},
           {"THICK=10 And ID>1", {3, 6}},
           // AND binds tighter than OR; parentheses and NOT.
           {"ID = 1 OR ID = 2 AND THICK = 30", {1}},
           {"(ID = 1 OR ID = 2) AND THICK = 20", {2}},
           {"NOT THICK = 10", {2, 4, 5, 7}},
           {"NOT (ID < 3 OR ID > 4)", {3, 4}},
           // Texts: quoted or a bare word, with regard to case; a trailing * compares the beginning.
           {"NAZWA = 'Kraków'", {1}},
           {"NAZWA = \"kraków\"", {5}},
           {"NAZWA = Łódź", {4}},
           {"NAZWA = 'Ka*'", {2, 3}},
           {"NAZWA <> 'Ka*'", {1, 4, 5, 6, 7}},
           {"NAZWA = ''", {6, 7}},
           {"NAZWA > 'Kraków'", {4, 5}},
           // A quoted number compared with a numeric field is a number.
           {"ID = '4'", {4}},
           {"ID = 4.0", {4}},
           {"ID != 4 AND ID <= 3", {1, 2, 3, 7}},
           // An empty filter lets everything through.
           {"", {1, 2, 3, 4, 5, 6, 7}},
           {"   ", {1, 2, 3, 4, 5, 6, 7}},
       })
    EXPECT_EQ(pasujace(p.wyrazenie), p.rekordy) << p.wyrazenie;
}

TEST_F(DbfFilterTest, QuotesInsideTexts) {
  const int r = tabela->append();
  tabela->writeString(r, 2, "O'Brien");
  EXPECT_EQ(pasujace("NAZWA = 'O''Brien'"), std::vector<int>{r});
  EXPECT_EQ(pasujace("NAZWA = \"O'Brien\""), std::vector<int>{r});
}

TEST_F(DbfFilterTest, ExplainsWhatItCannotParse) {
  struct Przypadek {
    const char* wyrazenie;
    const char* fragment;
  };
  for (const Przypadek& p : {
           Przypadek{"CLmaxX > 5", "nie ma pola „CLmaxX”"},
           {"CLmaxS 5", "oczekiwano operatora"},
           {"CLmaxS >", "brak wartości"},
           {"CLmaxS > abc", "„abc” nie jest liczbą"},
           {"CLmaxS > 1,5", "nie jest liczbą"},
           {"NAZWA = 'Kraków", "niezamknięty cudzysłów"},
           {"(ID = 1", "brak nawiasu"},
           {"ID = 1 )", "nadmiarowy tekst"},
           {"ID = 1 AND", "brak warunku"},
           {"> 5", "oczekiwano nazwy pola"},
           {"ID = 1 ID = 2", "nadmiarowy tekst"},
       }) {
    std::string m;
    try {
      DbfFilter::parse(p.wyrazenie, *tabela);
    } catch (const Blad& b) {
      m = b.what();
    }
    EXPECT_THAT(m, HasSubstr(p.fragment)) << p.wyrazenie;
    EXPECT_THAT(m, HasSubstr("CL.DBF")) << p.wyrazenie;
  }
}

TEST_F(DbfFilterTest, KeepsItsExpressionAndMoves) {
  DbfFilter f = DbfFilter::parse("ID > 2", *tabela);
  DbfFilter g = std::move(f);
  EXPECT_EQ(g.expression(), "ID > 2");
  EXPECT_TRUE(g.matches(*tabela, 3));
  EXPECT_FALSE(g.matches(*tabela, 2));
}

}  // namespace
}  // namespace tervo
