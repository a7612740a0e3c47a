#include "model/reference_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

#include "platform/busy.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct LicznikPostepu : Postep {
  int start = 0, krok = 0, koniec = 0;
  void StartObliczen() override { ++start; }
  void KrokObliczen() override { ++krok; }
  void KoniecObliczen() override { ++koniec; }
};

template <typename F>
std::string komunikat(F&& f) {
  try {
    f();
  } catch (const Blad& b) {
    return b.what();
  }
  return {};
}

// The distinct coefficient field names, in table order.
const std::vector<std::string>& polaWspolczynnikow() {
  static const std::vector<std::string> pola = [] {
    std::vector<std::string> p;
    for (std::string_view n : PolaMacierzy)
      if (std::find(p.begin(), p.end(), n) == p.end()) p.emplace_back(n);
    return p;
  }();
  return pola;
}

// The value stored in a coefficient table: year, record and field made visible.
double wspolczynnik(int rok, int rekord, std::string_view pole) {
  const auto& pola = polaWspolczynnikow();
  const auto n = std::find(pola.begin(), pola.end(), pole) - pola.begin();
  return rok * 1e6 + rekord * 100 + static_cast<double>(n);
}

class ReferenceDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    char wzor[] = "/tmp/tervo_ref_XXXXXX";
    ASSERT_NE(mkdtemp(wzor), nullptr);
    dir = wzor;
    fs::create_directories(dir / "DATA");
    staryKatalog = rootDir();
    setRootDir(dir);
    Ref() = DaneReferencyjne{};
    UstawPostep(&postep);

    tabela("INFOLAYER.DBF",
           {FieldDef::floating("Long", 12, 6), FieldDef::floating("Lat", 12, 6), FieldDef::integer("GMINY"),
            FieldDef::integer("WOJEW")},
           {{"14.5", "52.25", "7", "2"}, {"15.5", "53.5", "8", "2"}, {"16.5", "54.5", "0", "3"}, {"17.5", "50.5", "9", "1"}});
    tabela("EMEP_01.DBF",
           {FieldDef::floating("Long", 12, 6), FieldDef::floating("Lat", 12, 6), FieldDef::integer("ID"),
            FieldDef::integer("ID_50")},
           {{"14.1", "49.1", "101", "5"}, {"14.2", "49.2", "102", "270"}, {"14.3", "49.3", "103", "1"}});
    tabela("COUNTRY.DBF",
           {FieldDef::floating("Long", 12, 6), FieldDef::floating("Lat", 12, 6), FieldDef::character("Country", 40),
            FieldDef::smallInt("ID")},
           {{"19.0", "52.0", "Polska", "40"},
            {"10.0", "51.0", "Związek Gmin Żółtych Łąk i Okolicznych Wsi", "255"}});
    tabela("TAB_EMIS.DBF",
           {FieldDef::character("GMINA", 40), FieldDef::integer("ID_EMIS"), FieldDef::integer("ID_EMEP50"),
            FieldDef::integer("EMEP_X"), FieldDef::integer("EMEP_Y"), FieldDef::integer("ID_GMINY"),
            FieldDef::integer("ID_POWIATY"), FieldDef::integer("ID_WOJEW")},
           {{"Reszta kraju", "-1001001", "0", "0", "0", "0", "0", "0"},
            {"Łódź", "3", "2", "108", "72", "1", "1001", "10"},
            {"Kraków", "0", "1", "255", "255", "65535", "65535", "65535"}});
    tabela("GMINY.DBF", {FieldDef::integer("ID"), FieldDef::character("NAME", 40)},
           {{"7", "Gmina Siódma"}, {"8", "Gmina o bardzo długiej nazwie przekraczającej limit"}});
    macierze();
  }

  void TearDown() override {
    UstawPostep(nullptr);
    UstawPoOdczytIDEmitor({});
    Ref() = DaneReferencyjne{};
    setRootDir(staryKatalog);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // A table of DATA\ with values given as text (the field converts them).
  void tabela(const std::string& nazwa, const std::vector<FieldDef>& pola,
              const std::vector<std::vector<std::string>>& wiersze) {
    DbfTable t = DbfTable::create(dir / "DATA" / nazwa, pola);
    for (const auto& w : wiersze) {
      const int r = t.append();
      for (std::size_t f = 0; f < w.size(); ++f) t.writeString(r, static_cast<int>(f), w[f]);
    }
    t.close();
  }

  void tabelaWspolczynnikow(const std::string& nazwa, int rok, int rekordow) {
    std::vector<FieldDef> pola;
    for (const std::string& p : polaWspolczynnikow()) pola.push_back(FieldDef::floating(p, 19, 4));
    DbfTable t = DbfTable::create(dir / "DATA" / nazwa, pola);
    for (int r = 1; r <= rekordow; ++r) {
      t.append();
      for (int f = 0; f < t.fieldCount(); ++f) t.writeDouble(r, f, wspolczynnik(rok, r, pola[static_cast<std::size_t>(f)].name));
    }
    t.close();
  }

  // 2000: only 3 records (the rest of the receptors take the last one);
  // 2010: 272 records (the last two are ignored); concentrations: year + 1.
  void macierze() {
    tabelaWspolczynnikow("WSP_PRZE_2000.DBF", 2000, 270);
    tabelaWspolczynnikow("WSP_PRZE_STE_2000.DBF", 2001, 270);
    tabelaWspolczynnikow("WSP_PRZE_2010.DBF", 2010, 272);
    tabelaWspolczynnikow("WSP_PRZE_STE_2010.DBF", 2011, 272);
  }

  fs::path dir, staryKatalog;
  LicznikPostepu postep;
};

TEST_F(ReferenceDataTest, StartUpReadsEveryTable) {
  int wywolania = 0;
  UstawPoOdczytIDEmitor([&] {
    ++wywolania;
    EXPECT_EQ(Ref().TabOfEmitor.size(), 3u);  // the hook sees the table already read
  });
  EXPECT_THAT(OdczytDanychReferencyjnych(), ::testing::IsEmpty());
  EXPECT_EQ(wywolania, 1);
  const DaneReferencyjne& d = Ref();

  ASSERT_EQ(d.LiczbaInfoLayer(), 4);
  EXPECT_DOUBLE_EQ(d.TabOfInfoLayer[1].Long, 14.5);
  EXPECT_DOUBLE_EQ(d.TabOfInfoLayer[1].Lat, 52.25);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(d.TabOfInfoLayer[static_cast<std::size_t>(r)].ID, 0);

  ASSERT_EQ(d.TabOfWsp1x1.size(), 4u);  // one element more than records
  EXPECT_DOUBLE_EQ(d.TabOfWsp1x1[2].Long, 14.2);
  EXPECT_DOUBLE_EQ(d.TabOfWsp1x1[2].Lat, 49.2);
  EXPECT_EQ(d.TabOfWsp1x1[3].ID, 103);

  ASSERT_EQ(d.TabOfID50.size(), 88384u);
  EXPECT_EQ(d.TabOfID50[1], 5);
  EXPECT_EQ(d.TabOfID50[2], 270);
  EXPECT_EQ(d.TabOfID50[3], 1);
  EXPECT_EQ(d.TabOfID50[4], 0);  // past the records of EMEP_01
  EXPECT_EQ(d.TabOfID50[88383], 0);

  ASSERT_EQ(d.LiczbaCountry(), 2);
  EXPECT_EQ(d.TabOfCountry[1].Country, "Polska");
  EXPECT_EQ(d.TabOfCountry[1].ID, 40);
  EXPECT_EQ(d.TabOfCountry[2].Country, "Związek Gmin Żółtych Łąk i Oko");  // first 30 characters
  EXPECT_EQ(d.TabOfCountry[2].ID, 255);
  EXPECT_DOUBLE_EQ(d.TabOfCountry[2].Long, 10.0);

  ASSERT_EQ(d.TabOfEmitor.size(), 3u);
  const TRecEmitor& lodz = d.TabOfEmitor[1];
  EXPECT_EQ(lodz.GMINA, "Łódź");
  EXPECT_EQ(lodz.ID_EMIS, 3);
  EXPECT_EQ(lodz.ID_EMEP50, 2);
  EXPECT_EQ(lodz.EMEP_X, 108);
  EXPECT_EQ(lodz.EMEP_Y, 72);
  EXPECT_EQ(lodz.ID_GMINY, 1);
  EXPECT_EQ(lodz.ID_POWIATY, 1001);
  EXPECT_EQ(lodz.ID_WOJEW, 10);
  EXPECT_EQ(d.TabOfEmitor[0].ID_EMIS, -1001001);
  EXPECT_EQ(d.TabOfEmitor[2].ID_GMINY, 65535);
  EXPECT_EQ(d.TabOfEmitor[2].EMEP_X, 255);
  // The cell of municipality 1 is element ID_EMEP50 of the same table.
  EXPECT_EQ(d.TabOfEmitor[d.TabOfEmitor[1].ID_EMEP50].GMINA, "Kraków");

  // The busy indicator brackets the two long reads and ticks once per record.
  EXPECT_EQ(postep.start, 2);
  EXPECT_EQ(postep.koniec, 2);
  EXPECT_EQ(postep.krok, 4 + 3);
}

TEST_F(ReferenceDataTest, StartUpCarriesOnPastAFailingTable) {
  fs::remove(dir / "DATA" / "COUNTRY.DBF");
  tabela("TAB_EMIS.DBF", {FieldDef::character("GMINA", 10), FieldDef::integer("ID_EMIS")}, {{"X", "1"}});
  bool hook = false;
  UstawPoOdczytIDEmitor([&] { hook = true; });
  const auto problemy = OdczytDanychReferencyjnych();
  ASSERT_EQ(problemy.size(), 2u);
  EXPECT_THAT(problemy[0], HasSubstr("COUNTRY.DBF"));
  EXPECT_THAT(problemy[0], HasSubstr("nie istnieje"));
  EXPECT_THAT(problemy[1], HasSubstr("TAB_EMIS.DBF"));
  EXPECT_THAT(problemy[1], HasSubstr("„ID_EMEP50”"));
  EXPECT_FALSE(hook);  // the emitter list is built only from a table that was read
  EXPECT_EQ(Ref().LiczbaInfoLayer(), 4);
  EXPECT_EQ(Ref().TabOfWsp1x1.size(), 4u);
  EXPECT_EQ(Ref().TabOfID50[2], 270);
  EXPECT_EQ(Ref().LiczbaCountry(), 0);
  EXPECT_TRUE(Ref().TabOfEmitor.empty());
  EXPECT_EQ(postep.start, postep.koniec);
}

TEST_F(ReferenceDataTest, ValuesOutsideTheirRangeAreRefused) {
  ASSERT_THAT(OdczytDanychReferencyjnych(), ::testing::IsEmpty());
  struct Przypadek {
    const char* tabela;
    std::vector<FieldDef> pola;
    std::vector<std::vector<std::string>> wiersze;
    std::function<void()> odczyt;
    const char* pole;
  };
  const std::vector<FieldDef> polaCountry = {FieldDef::floating("Long", 12, 6), FieldDef::floating("Lat", 12, 6),
                                             FieldDef::character("Country", 40), FieldDef::integer("ID")};
  const std::vector<FieldDef> polaEmis = {FieldDef::character("GMINA", 40), FieldDef::integer("ID_EMIS"),
                                          FieldDef::integer("ID_EMEP50"), FieldDef::integer("EMEP_X"),
                                          FieldDef::integer("EMEP_Y"), FieldDef::integer("ID_GMINY"),
                                          FieldDef::integer("ID_POWIATY"), FieldDef::integer("ID_WOJEW")};
  const std::vector<std::string> dobryEmis = {"A", "1", "1", "1", "1", "1", "1", "1"};
  auto emis = [&](std::size_t pole, const char* wartosc) {
    std::vector<std::string> w = dobryEmis;
    w[pole] = wartosc;
    return std::vector<std::vector<std::string>>{dobryEmis, w};
  };
  const std::vector<Przypadek> przypadki = {
      {"COUNTRY.DBF", polaCountry, {{"1", "1", "A", "1"}, {"1", "1", "B", "256"}}, &OdczytCountry, "„ID”"},
      {"COUNTRY.DBF", polaCountry, {{"1", "1", "A", "1"}, {"1", "1", "B", "-1"}}, &OdczytCountry, "„ID”"},
      {"TAB_EMIS.DBF", polaEmis, emis(2, "65536"), &OdczytIDEmitor, "„ID_EMEP50”"},
      {"TAB_EMIS.DBF", polaEmis, emis(2, "-1"), &OdczytIDEmitor, "„ID_EMEP50”"},
      {"TAB_EMIS.DBF", polaEmis, emis(3, "256"), &OdczytIDEmitor, "„EMEP_X”"},
      {"TAB_EMIS.DBF", polaEmis, emis(4, "-5"), &OdczytIDEmitor, "„EMEP_Y”"},
      {"TAB_EMIS.DBF", polaEmis, emis(5, "70000"), &OdczytIDEmitor, "„ID_GMINY”"},
      {"TAB_EMIS.DBF", polaEmis, emis(6, "65536"), &OdczytIDEmitor, "„ID_POWIATY”"},
      {"TAB_EMIS.DBF", polaEmis, emis(7, "99999"), &OdczytIDEmitor, "„ID_WOJEW”"},
      {"TAB_EMIS.DBF", polaEmis, emis(1, "3000000000"), &OdczytIDEmitor, "„ID_EMIS”"},
      {"EMEP_01.DBF",
       {FieldDef::floating("Long", 12, 6), FieldDef::floating("Lat", 12, 6), FieldDef::integer("ID"), FieldDef::integer("ID_50")},
       {{"1", "1", "1", "1"}, {"1", "1", "1", "-3000000000"}},
       &OdczytCL,
       "„ID_50”"},
  };
  for (const Przypadek& p : przypadki) {
    const DaneReferencyjne przed = Ref();
    tabela(p.tabela, p.pola, p.wiersze);
    const std::string m = komunikat(p.odczyt);
    EXPECT_THAT(m, HasSubstr(p.tabela)) << p.pole;
    EXPECT_THAT(m, HasSubstr(p.pole)) << m;
    EXPECT_THAT(m, HasSubstr("rekord 2")) << m;
    EXPECT_THAT(m, HasSubstr("poza zakresem")) << m;
    // The table concerned keeps what it held.
    EXPECT_EQ(Ref().LiczbaCountry(), przed.LiczbaCountry());
    EXPECT_EQ(Ref().TabOfEmitor.size(), przed.TabOfEmitor.size());
    EXPECT_EQ(Ref().TabOfID50, przed.TabOfID50);
  }
}

TEST_F(ReferenceDataTest, TablesLargerThanTheirArraysAreRefused) {
  struct Przypadek {
    const char* tabela;
    int rekordow;
    std::function<void()> odczyt;
  };
  for (const Przypadek& p : {Przypadek{"EMEP_01.DBF", MaksRekordowEmep01 + 1, &OdczytWsp1x1},
                             Przypadek{"EMEP_01.DBF", MaksRekordowEmep01 + 1, &OdczytCL},
                             Przypadek{"COUNTRY.DBF", MaksRekordowCountry + 1, &OdczytCountry}}) {
    {
      DbfTable t = DbfTable::create(dir / "DATA" / p.tabela, {FieldDef::smallInt("Long"), FieldDef::smallInt("Lat"),
                                                              FieldDef::smallInt("ID"), FieldDef::smallInt("ID_50"),
                                                              FieldDef::character("Country", 1)});
      for (int r = 0; r < p.rekordow; ++r) t.append();
      t.close();
    }
    const std::string m = komunikat(p.odczyt);
    EXPECT_THAT(m, HasSubstr(p.tabela));
    EXPECT_THAT(m, HasSubstr(std::to_string(p.rekordow - 1))) << m;
  }
  // Exactly 88383 records are fine.
  {
    DbfTable t = DbfTable::create(dir / "DATA" / "EMEP_01.DBF", {FieldDef::smallInt("ID_50")});
    for (int r = 0; r < MaksRekordowEmep01; ++r) t.writeInt(t.append(), 0, 1 + r % 270);
    t.close();
  }
  OdczytCL();
  EXPECT_EQ(Ref().TabOfID50[MaksRekordowEmep01], 1 + (MaksRekordowEmep01 - 1) % 270);
}

TEST_F(ReferenceDataTest, ScenarioNameChoosesTheCoefficientTables) {
  struct Przypadek {
    const char* nazwa;
    int rok;
  };
  for (const Przypadek& p : {Przypadek{"Bazowy", 2000}, {"Scen2000", 2000}, {"Scen2010", 2010}, {"2000_2010", 2010},
                             {"2010_2000", 2010}, {"", 2000}, {"S201", 2000}}) {
    OdczytMacierzy(p.nazwa);
    EXPECT_EQ(PlikMacierzyDep(p.nazwa), "DATA\\WSP_PRZE_" + std::to_string(p.rok) + ".DBF") << p.nazwa;
    EXPECT_EQ(PlikMacierzySte(p.nazwa), "DATA\\WSP_PRZE_STE_" + std::to_string(p.rok) + ".DBF") << p.nazwa;
    EXPECT_EQ(Ref().MacierzDep(1, 1, 1), wspolczynnik(p.rok, 1, "RestEs")) << p.nazwa;
    EXPECT_EQ(Ref().MacierzSte(1, 1, 1), wspolczynnik(p.rok + 1, 1, "RestEs")) << p.nazwa;
  }
}

TEST_F(ReferenceDataTest, CoefficientsAreReceptorMajor) {
  OdczytMacierzy("Scen2010");
  const TMacierzTransferu& m = Ref().MacierzDep;
  ASSERT_EQ(m.blok().size(), static_cast<std::size_t>(RozmiarMacierzy));
  for (int i : {1, 2, 135, 270})
    for (int j = 1; j <= 22; ++j)
      for (int k = 1; k <= 3; ++k) {
        const double v = wspolczynnik(2010, i, PolaMacierzy[static_cast<std::size_t>((j - 1) * 3 + (k - 1))]);
        EXPECT_EQ(m(i, j, k), v) << i << "," << j << "," << k;
        EXPECT_EQ(m.blok()[static_cast<std::size_t>((i - 1) * 66 + (j - 1) * 3 + (k - 1))], v);
      }
  // Records 271 and 272 are ignored: receptor 270 is record 270.
  EXPECT_EQ(m(270, 1, 1), wspolczynnik(2010, 270, "RestEs"));
  EXPECT_EQ(m(2, 5, 2), wspolczynnik(2010, 2, "e19n"));
  EXPECT_EQ(m(2, 13, 3), wspolczynnik(2010, 2, "Belcha"));
}

TEST_F(ReferenceDataTest, RegionalEmittersShareTheirCoefficients) {
  OdczytMacierzy("Bazowy");
  const TMacierzTransferu& m = Ref().MacierzDep;
  for (int i = 1; i <= 270; ++i)
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(m(i, 15, k), m(i, 16, k));
      EXPECT_EQ(m(i, 15, k), m(i, 17, k));
      EXPECT_EQ(m(i, 21, k), m(i, 22, k));
      EXPECT_NE(m(i, 14, k), m(i, 15, k));
    }
  EXPECT_EQ(m(1, 16, 1), wspolczynnik(2000, 1, "Katows"));
  EXPECT_EQ(m(1, 22, 3), wspolczynnik(2000, 1, "Warsza"));
}

// A table of fewer records than the 50 km grid has cells would leave
// receptors without coefficients of their own: it is refused, naming both counts.
TEST_F(ReferenceDataTest, ShortCoefficientTableIsRefused) {
  tabelaWspolczynnikow("WSP_PRZE_STE_2000.DBF", 2001, 269);
  const std::string m = komunikat([] { OdczytMacierzy("Bazowy"); });
  EXPECT_THAT(m, HasSubstr("WSP_PRZE_STE_2000.DBF"));
  EXPECT_THAT(m, HasSubstr("ma 269 rekordów"));
  EXPECT_THAT(m, HasSubstr("270 komórek"));
}

TEST_F(ReferenceDataTest, FailedCoefficientReadKeepsThePreviousMatrices) {
  OdczytMacierzy("Scen2010");
  const double* blok = Ref().MacierzDep.blok().data();
  OdczytMacierzy("Bazowy");
  EXPECT_EQ(Ref().MacierzDep.blok().data(), blok);  // the same storage, new values
  EXPECT_EQ(Ref().MacierzDep(1, 1, 1), wspolczynnik(2000, 1, "RestEs"));

  struct Przypadek {
    const char* opis;
    std::function<void()> zepsuj;
    const char* fragment;
  };
  for (const Przypadek& p : {
           Przypadek{"no records", [&] { tabelaWspolczynnikow("WSP_PRZE_2010.DBF", 2010, 0); }, "ma 0 rekordów"},
           {"missing concentration table", [&] { fs::remove(dir / "DATA" / "WSP_PRZE_STE_2010.DBF"); }, "WSP_PRZE_STE_2010"},
           {"missing field",
            [&] {
              tabela("WSP_PRZE_2010.DBF", {FieldDef::floating("RestEs", 10, 2)}, {{"1"}});
            },
            "„RestEn”"},
       }) {
    macierze();
    p.zepsuj();
    const std::string m = komunikat([] { OdczytMacierzy("Scen2010"); });
    EXPECT_THAT(m, HasSubstr(p.fragment)) << p.opis << ": " << m;
    EXPECT_EQ(Ref().MacierzDep(1, 1, 1), wspolczynnik(2000, 1, "RestEs")) << p.opis;
    EXPECT_EQ(Ref().MacierzSte(1, 1, 1), wspolczynnik(2001, 1, "RestEs")) << p.opis;
  }
}

TEST_F(ReferenceDataTest, DivisionLayerFillsRegionIdsAndNames) {
  ASSERT_THAT(OdczytDanychReferencyjnych(), ::testing::IsEmpty());
  postep = {};
  OdczytInfoLayer("DATA\\PL\\gminy.mdl");  // directory and extension dropped, case ignored
  const DaneReferencyjne& d = Ref();
  EXPECT_EQ(d.TabOfInfoLayer[1].ID, 7);
  EXPECT_EQ(d.TabOfInfoLayer[3].ID, 0);
  EXPECT_EQ(d.TabOfInfoLayer[4].ID, 9);
  EXPECT_DOUBLE_EQ(d.TabOfInfoLayer[4].Long, 17.5);
  ASSERT_EQ(d.LiczbaInfoNames(), 2);
  EXPECT_EQ(d.TabOfInfoNames[1].ID, 7);
  EXPECT_EQ(d.TabOfInfoNames[1].NAME, "Gmina Siódma");
  EXPECT_EQ(d.TabOfInfoNames[2].NAME, "Gmina o bardzo długiej nazwie ");  // first 30 characters
  EXPECT_EQ(postep.start, 1);
  EXPECT_EQ(postep.koniec, 1);
  EXPECT_EQ(postep.krok, 4 + 2);

  // A layer without a column: every region id 0, the names stay.
  OdczytInfoLayer("DATA\\POWIATY");
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(d.TabOfInfoLayer[static_cast<std::size_t>(r)].ID, 0);
  EXPECT_EQ(d.LiczbaInfoNames(), 2);
  EXPECT_EQ(d.TabOfInfoNames[1].NAME, "Gmina Siódma");

  // A column whose name table is missing: refused, nothing changes.
  OdczytInfoLayer("gminy");
  const std::string m = komunikat([] { OdczytInfoLayer("DATA\\Wojew"); });
  EXPECT_THAT(m, HasSubstr("Wojew.DBF"));
  EXPECT_EQ(d.TabOfInfoLayer[1].ID, 7);
  EXPECT_EQ(d.TabOfInfoNames[1].NAME, "Gmina Siódma");
  EXPECT_EQ(postep.start, postep.koniec);
}

// What a start-up read leaves: its messages, the tables and the ticks.
struct StanStartu {
  std::vector<std::string> problemy;
  std::vector<double> dlugosci;  // TabOfInfoLayer, TabOfWsp1x1, TabOfCountry
  std::vector<int32_t> id50;
  std::vector<std::string> nazwy;  // TabOfCountry, TabOfEmitor
  int start = 0, krok = 0, koniec = 0, hook = 0;
  bool operator==(const StanStartu&) const = default;
};

TEST_F(ReferenceDataTest, StartUpReadBegunEarlyGivesWhatTheReadGives) {
  int hook = 0;
  UstawPoOdczytIDEmitor([&] { ++hook; });
  auto stan = [&](bool zawczasu) {
    Ref() = DaneReferencyjne{};
    postep = {};
    hook = 0;
    StanStartu s;
    if (zawczasu) ZacznijOdczytDanychReferencyjnych();
    s.problemy = OdczytDanychReferencyjnych();
    const DaneReferencyjne& d = Ref();
    for (const auto& p : d.TabOfInfoLayer) s.dlugosci.push_back(p.Long);
    for (const auto& p : d.TabOfWsp1x1) s.dlugosci.push_back(p.Long);
    for (const auto& p : d.TabOfCountry) {
      s.dlugosci.push_back(p.Long);
      s.nazwy.push_back(p.Country);
    }
    for (const auto& e : d.TabOfEmitor) s.nazwy.push_back(e.GMINA);
    s.id50 = d.TabOfID50;
    s.start = postep.start;
    s.krok = postep.krok;
    s.koniec = postep.koniec;
    s.hook = hook;
    return s;
  };
  const StanStartu caly = stan(false);
  EXPECT_EQ(stan(true), caly);
  EXPECT_EQ(caly.hook, 1);
  // With tables that fail: the same messages in the same order.
  fs::remove(dir / "DATA" / "COUNTRY.DBF");
  tabela("TAB_EMIS.DBF", {FieldDef::character("GMINA", 10), FieldDef::integer("ID_EMIS")}, {{"X", "1"}});
  const StanStartu zle = stan(false);
  ASSERT_EQ(zle.problemy.size(), 2u);
  EXPECT_EQ(stan(true), zle);
}

TEST_F(ReferenceDataTest, StartUpReadBegunForAnotherDirectoryIsNotTaken) {
  ZacznijOdczytDanychReferencyjnych();
  // The program directory changes before the tables are taken over: they
  // are read from the new one, which has one information point.
  const fs::path inny = dir / "inny";
  fs::create_directories(inny / "DATA");
  for (const char* t : {"EMEP_01.DBF", "COUNTRY.DBF", "TAB_EMIS.DBF"}) fs::copy_file(dir / "DATA" / t, inny / "DATA" / t);
  {
    DbfTable t = DbfTable::create(inny / "DATA" / "INFOLAYER.DBF",
                                  {FieldDef::floating("Long", 12, 6), FieldDef::floating("Lat", 12, 6)});
    t.writeDouble(t.append(), 0, 21.5);
    t.close();
  }
  setRootDir(inny);
  EXPECT_THAT(OdczytDanychReferencyjnych(), ::testing::IsEmpty());
  ASSERT_EQ(Ref().LiczbaInfoLayer(), 1);
  EXPECT_DOUBLE_EQ(Ref().TabOfInfoLayer[1].Long, 21.5);
}

// What a division read leaves: its message, the region ids and names, the ticks.
struct StanPodzialu {
  std::string blad;
  std::vector<int32_t> id;
  std::vector<std::string> nazwy;
  int start = 0, koniec = 0;
  bool operator==(const StanPodzialu&) const = default;
};

TEST_F(ReferenceDataTest, DivisionReadBegunEarlyGivesWhatTheReadGives) {
  ASSERT_THAT(OdczytDanychReferencyjnych(), ::testing::IsEmpty());
  auto stan = [&](bool zawczasu, const std::string& warstwa) {
    // Each from the same start: ids of another division and its one name.
    for (auto& p : Ref().TabOfInfoLayer) p.ID = 5;
    Ref().TabOfInfoNames = {TRecInfoName{}, TRecInfoName{5, "Poprzedni"}};
    postep = {};
    StanPodzialu s;
    if (zawczasu) ZacznijOdczytInfoLayer(warstwa);
    s.blad = komunikat([&] { OdczytInfoLayer(warstwa); });
    PorzucOdczytInfoLayer();
    for (const auto& p : Ref().TabOfInfoLayer) s.id.push_back(p.ID);
    for (const auto& n : Ref().TabOfInfoNames) s.nazwy.push_back(n.NAME);
    s.start = postep.start;
    s.koniec = postep.koniec;
    return s;
  };
  struct Przypadek {
    const char* opis;
    std::string warstwa;
    std::function<void()> zmiana;  // of the data before the reads
    const char* blad;              // in the message; "" none
  };
  auto infoLayer = [&](const std::vector<std::vector<std::string>>& wiersze) {
    tabela("INFOLAYER.DBF", {FieldDef::floating("Long", 12, 6), FieldDef::floating("Lat", 12, 6), FieldDef::integer("GMINY")},
           wiersze);
  };
  const std::vector<Przypadek> przypadki = {
      {"a column and its names", "DATA\\PL\\gminy.mdl", [] {}, ""},
      {"no column of the layer", "DATA\\POWIATY", [] {}, ""},
      {"the names table missing", "DATA\\Wojew", [] {}, "Wojew.DBF"},
      {"a names table without NAME", "GMINY", [&] { tabela("GMINY.DBF", {FieldDef::integer("ID")}, {{"7"}}); }, "„NAME”"},
      {"a value outside 32 bits", "GMINY",
       [&] { infoLayer({{"1", "1", "7"}, {"1", "1", "4294967296"}, {"1", "1", "0"}, {"1", "1", "9"}}); }, "rekord 2"},
      // The count is checked before the column's values.
      {"fewer points than read at start-up", "GMINY", [&] { infoLayer({{"1", "1", "4294967296"}}); },
       "wczytano z niej 4 punktów"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    p.zmiana();
    const StanPodzialu wprost = stan(false, p.warstwa);
    EXPECT_EQ(stan(true, p.warstwa), wprost);
    if (*p.blad)
      EXPECT_THAT(wprost.blad, HasSubstr(p.blad));
    else
      EXPECT_EQ(wprost.blad, "");
  }
}

TEST_F(ReferenceDataTest, DivisionReadBegunAndDroppedIsReadAgain) {
  ASSERT_THAT(OdczytDanychReferencyjnych(), ::testing::IsEmpty());
  ZacznijOdczytInfoLayer("GMINY");
  PorzucOdczytInfoLayer();
  tabela("GMINY.DBF", {FieldDef::integer("ID"), FieldDef::character("NAME", 40)}, {{"7", "Nowa nazwa"}});
  OdczytInfoLayer("GMINY");
  ASSERT_EQ(Ref().LiczbaInfoNames(), 1);
  EXPECT_EQ(Ref().TabOfInfoNames[1].NAME, "Nowa nazwa");
}

TEST(ReferenceTables, EveryEmitterHasItsFieldsAndName) {
  struct Emitor {
    int nr;  // matrix emitter 1..22
    const char *s, *n, *a, *nazwa;
  };
  const Emitor emitory[] = {
      {1, "RestEs", "RestEn", "RestEa", "Reszta Europy"},
      {2, "e08s", "e08n", "e08a", "Francja"},
      {3, "e10s", "e10n", "e10a", "Niemcy"},
      {4, "e12s", "e12n", "e12a", "Węgry"},
      {5, "e19s", "e19n", "e19a", "Polska"},
      {6, "e27s", "e27n", "e27a", "Wielka Brytania"},
      {7, "e36s", "e36n", "e36a", "Łotwa"},
      {8, "e39s", "e39n", "e39a", "Białoruś"},
      {9, "e40s", "e40n", "e40a", "Ukraina"},
      {10, "e45s", "e45n", "e45a", "Litwa"},
      {11, "e46s", "e46n", "e46a", "Republika Czeska"},
      {12, "ResztaPs", "ResztaPn", "ResztaPa", "Reszta Polski"},
      {13, "Belchs", "Belchn", "Belcha", "Bełchatów"},
      {14, "Dolns", "Dolnn", "Dolna", "Szczecin"},
      {15, "Katows", "Katown", "Katowa", "Reg. katowicki (1)"},
      {16, "Katows", "Katown", "Katowa", "Reg. katowicki (2)"},
      {17, "Katows", "Katown", "Katowa", "Reg. katowicki (3)"},
      {18, "Konins", "Koninn", "Konina", "Konin"},
      {19, "Krakos", "Krakon", "Krakoa", "Kraków"},
      {20, "Tuross", "Turosn", "Turosa", "Turoszów"},
      {21, "Warszs", "Warszn", "Warsza", "Reg. warszawski (1)"},
      {22, "Warszs", "Warszn", "Warsza", "Reg. warszawski (2)"},
  };
  for (const Emitor& e : emitory) {
    const auto p = static_cast<std::size_t>((e.nr - 1) * 3);
    EXPECT_EQ(PolaMacierzy[p], e.s) << e.nr;
    EXPECT_EQ(PolaMacierzy[p + 1], e.n) << e.nr;
    EXPECT_EQ(PolaMacierzy[p + 2], e.a) << e.nr;
    // European emitter number = matrix emitter - 1, Polish = matrix emitter - 12.
    const std::string& nazwa = e.nr <= 11 ? NazwyEmitorowEU()[static_cast<std::size_t>(e.nr - 1)]
                                          : NazwyEmitorowPL()[static_cast<std::size_t>(e.nr - 12)];
    EXPECT_EQ(nazwa, e.nazwa) << e.nr;
  }
}

TEST(ReferenceTables, EmitterNamesAndFields) {
  EXPECT_EQ(NazwyEmitorowEU()[0], "Reszta Europy");
  EXPECT_EQ(NazwyEmitorowEU()[4], "Polska");
  EXPECT_EQ(NazwyEmitorowEU()[10], "Republika Czeska");
  EXPECT_EQ(NazwyEmitorowPL()[1], "Bełchatów");
  EXPECT_EQ(NazwyEmitorowPL()[5], "Reg. katowicki (3)");
  EXPECT_EQ(NazwyEmitorowPL()[10], "Reg. warszawski (2)");
  EXPECT_EQ(PolaMacierzy[0], "RestEs");
  EXPECT_EQ(PolaMacierzy[65], "Warsza");
  EXPECT_EQ(PolaMacierzy[(13 - 1) * 3 + 2], "Belcha");
  EXPECT_EQ(polaWspolczynnikow().size(), 57u);  // 66 names, 9 of them shared
}

}  // namespace
}  // namespace tervo
