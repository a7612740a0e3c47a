// Working tables of a map window built from an opened document: the per-cell
// layouts, the emitter summaries, selections, units and column titles.
#include "scenarios/baza_robocza.h"

#include <gtest/gtest.h>

#include "dane_okna.h"
#include "model/reference_data.h"
#include "platform/error.h"
#include "shell/jezyki.h"

namespace tervo {
namespace {

using namespace testdane;
namespace fs = std::filesystem;

class BazaRobocza : public ::testing::Test {
protected:
  fs::path plik(const std::string& n) { return DaneOkna().root / n; }
  void TearDown() override {
    std::error_code ec;
    for (const char* n : {"~3_ROB.DBF", "~PL.DBF", "~EU.DBF"}) fs::remove(plik(n), ec);
  }
  std::vector<std::string> nazwyPol(const DbfTable& t) {
    std::vector<std::string> w;
    for (const FieldDef& f : t.fields()) w.push_back(f.name);
    return w;
  }
};

TEST_F(BazaRobocza, PolishEmitterSummaryOfAGridScenario) {
  OtwartyDokument d("SIATKA");
  const TBazaRobocza b = ZmianaNazwyBazy(d->Mapy, plik("~3_ROB.DBF"), d->SiatkaCL, {1, 0, true});
  ASSERT_TRUE(b.Zbudowana);
  EXPECT_TRUE(b.Edytowalna);
  EXPECT_EQ(b.SzerokosciKolumn, (std::vector<int>{35, 120, 80, 80, 80}));
  DbfTable t = DbfTable::open(b.Plik);
  EXPECT_EQ(nazwyPol(t), (std::vector<std::string>{"ID", "REGION", "SO2", "NOX", "NH3"}));
  ASSERT_EQ(t.recordCount(), 11);
  EXPECT_EQ(t.readString(1, "ID"), "0");
  EXPECT_EQ(t.readString(1, "REGION"), NazwyEmitorowPL()[0]);
  // The rest of Poland (288 kt SO2) spread over its cells sums back to 288.
  EXPECT_NEAR(t.readDouble(1, "SO2"), 288.0, 0.05);
  // Emitter e sits in one named cell; its number is the representative.
  static const int nazwane[10] = {40, 60, 80, 100, 120, 140, 160, 176, 196, 202};
  for (int e = 1; e <= 10; ++e) {
    EXPECT_EQ(t.readString(e + 1, "ID"), std::to_string(nazwane[e - 1])) << e;
    EXPECT_DOUBLE_EQ(t.readDouble(e + 1, "SO2"), 10.0 * e) << e;
    EXPECT_DOUBLE_EQ(t.readDouble(e + 1, "NOX"), 20.0 * e) << e;
    EXPECT_DOUBLE_EQ(t.readDouble(e + 1, "NH3"), 5.0 * e) << e;
  }
  EXPECT_EQ(b.Jednostka, d->Mapy[1].Legenda.Tytul2);
  // Messages name the table as the map's, never by the working file.
  const std::string& tytul = d->Mapy[1].TytulMapy;
  EXPECT_EQ(b.Nazwa, tytul.empty() ? std::string("mapy nr 1") : "mapy „" + tytul + "”");
}

TEST_F(BazaRobocza, SummarySelectionRoundingAndRepresentativesAbove255) {
  OtwartyDokument d("SIATKA");
  TMapsObj& m1 = d->Mapy[1];
  const int s = m1.ZnajdzWarstwe("DATA\\EMEP_50");
  const std::array<int, 3> maps{1, 2, 3}, layers{s, s, s};
  const std::vector<std::string> pola = {"ID", "REGION", "SO2", "NOX", "NH3"};
  // Sums are rounded to one decimal: 12.349 -> 12.3, 12.36 -> 12.4.
  d.v(1)[39] = 12.349;
  d.v(2)[39] = 12.36;
  UtworzBazePLEU(d->Mapy, plik("~PL.DBF"), maps, layers, pola, true, true);
  {
    DbfTable t = DbfTable::open(plik("~PL.DBF"));
    EXPECT_DOUBLE_EQ(t.readDouble(2, "SO2"), 12.3);
    EXPECT_DOUBLE_EQ(t.readDouble(2, "NOX"), 12.4);
  }
  // Selection on map 1: only cell 60 (emitter 2) is selected, so neither
  // the other emitters nor the rest of Poland (its highest cell is not
  // selected) are listed.
  auto& kolory = m1.KoloryDoZmiany(s);
  kolory[59].Brush = -5;
  m1.ZaznaczenieAktywne = true;
  UtworzBazePLEU(d->Mapy, plik("~PL.DBF"), maps, layers, pola, true, true);
  {
    DbfTable t = DbfTable::open(plik("~PL.DBF"));
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.readString(1, "ID"), "60");
  }
  // The save ignores the selection: all eleven emitters, in order.
  UtworzBazePLEU(d->Mapy, plik("~PL.DBF"), maps, layers, pola, true, false);
  EXPECT_EQ(DbfTable::open(plik("~PL.DBF")).recordCount(), 11);
  m1.ZaznaczenieAktywne = false;
  kolory[59].Brush = 0;

  // An emitter whose highest object lies above 255 keeps its number.
  auto& rek = *m1.Rekordy(s);
  const int32_t stary = rek[259].ID;
  rek[259].ID = 3;  // object 260
  UtworzBazePLEU(d->Mapy, plik("~PL.DBF"), maps, layers, pola, true, false);
  EXPECT_EQ(DbfTable::open(plik("~PL.DBF")).readString(4, "ID"), "260");
  rek[259].ID = stary;

  // No object with an emitter: every row of the selection-free summary is 0.
  std::vector<TRekordObiektu> kopia = rek;
  for (auto& r : rek) r.ID = NoDataInt;
  kolory[0].Brush = -5;
  m1.ZaznaczenieAktywne = true;
  UtworzBazePLEU(d->Mapy, plik("~PL.DBF"), maps, layers, pola, true, true);
  {
    // The "Reszta Polski" row remains when no object has an emitter number.
    DbfTable t = DbfTable::open(plik("~PL.DBF"));
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.readString(1, "REGION"), NazwyEmitorowPL()[0]);
  }
  rek = kopia;
  m1.ZaznaczenieAktywne = false;
  kolory[0].Brush = 0;

  // An emitter number outside 0..10 is refused with the map and object named.
  rek[10].ID = 11;
  EXPECT_THROW(UtworzBazePLEU(d->Mapy, plik("~PL.DBF"), maps, layers, pola, true, false), Blad);
  rek = kopia;
}

TEST_F(BazaRobocza, EuropeanSummaryAndRowOfPoland) {
  OtwartyDokument d("SIATKA");
  const TBazaRobocza b = ZmianaNazwyBazy(d->Mapy, plik("~3_ROB.DBF"), d->SiatkaCL, {22, 0, true});
  ASSERT_TRUE(b.Zbudowana);
  DbfTable t = DbfTable::open(b.Plik);
  ASSERT_EQ(t.recordCount(), 11);
  EXPECT_EQ(t.readString(1, "REGION"), NazwyEmitorowEU()[0]);
  // Regions 1..10 on objects 1..10, but Poland (region 4) on object 40.
  for (int e = 1; e <= 10; ++e) EXPECT_EQ(t.readString(e + 1, "ID"), std::to_string(e == 4 ? 40 : e)) << e;
  EXPECT_DOUBLE_EQ(t.readDouble(3, "SO2"), 200.0);
}

TEST_F(BazaRobocza, DepositionCellsInBothUnits) {
  OtwartyDokument d("SIATKA");
  // A value a few hundredths above 1200 mg/m2 stores 1200.0 x 0.0025 = 3;
  // 12.0 mol/ha stores 12.0 x 0.25 = 3.
  const int s5 = d->Mapy[5].ZnajdzWarstwe("DATA\\EMEP_50");
  for (auto [jednostka, wartosc, tekst] : {std::tuple{0, 1200.04, 24}, std::tuple{1, 12.0, 141}}) {
    (*d->Mapy[5].Wartosci(s5))[44] = wartosc;
    const TBazaRobocza b = ZmianaNazwyBazy(d->Mapy, plik("~3_ROB.DBF"), d->SiatkaCL, {6, jednostka, true});
    DbfTable t = DbfTable::open(b.Plik);
    EXPECT_EQ(nazwyPol(t), (std::vector<std::string>{"ID", "EMEP_X", "EMEP_Y", "SO2", "NOX", "NH3", "N"}));
    EXPECT_EQ(t.fields()[3].type, FieldType::SmallInt);
    EXPECT_EQ(b.Jednostka, Tekst(tekst));
    bool znaleziony = false;
    for (int r = 1; r <= t.recordCount(); ++r)
      if (t.readInt(r, "ID") == 45) {
        znaleziony = true;
        EXPECT_EQ(t.readInt(r, "SO2"), 3) << jednostka;
        EXPECT_EQ(t.readInt(r, "EMEP_X"), (long long)(*d->Mapy[5].Rekordy(s5))[44].X);
      }
    EXPECT_TRUE(znaleziony);
  }
  // Only cells with data appear; with a selection only the selected ones.
  const TBazaRobocza b = ZmianaNazwyBazy(d->Mapy, plik("~3_ROB.DBF"), d->SiatkaCL, {5, 0, true});
  const auto& v5 = *d->Mapy[5].Wartosci(s5);
  int zDanymi = 0;
  for (double x : v5) zDanymi += x != NoDataValue;
  EXPECT_EQ(DbfTable::open(b.Plik).recordCount(), zDanymi);
  auto& kolory = d->Mapy[5].KoloryDoZmiany(s5);
  kolory[44].Brush = -1;
  d->Mapy[5].ZaznaczenieAktywne = true;
  ZmianaNazwyBazy(d->Mapy, plik("~3_ROB.DBF"), d->SiatkaCL, {5, 0, true});
  DbfTable t = DbfTable::open(b.Plik);
  ASSERT_EQ(t.recordCount(), 1);  // built twice: the rows of the second build only
  EXPECT_EQ(t.readInt(1, "ID"), 45);
}

TEST_F(BazaRobocza, CriticalLoadsOnThe1kmGridWidenTheIdField) {
  OtwartyDokument d("SIATKA");
  d->ComboBox2Change(d->IndeksSiatki("EMEP 1x1"));
  const TBazaRobocza b = ZmianaNazwyBazy(d->Mapy, plik("~3_ROB.DBF"), d->SiatkaCL, {10, 0, true});
  ASSERT_TRUE(b.Zbudowana);
  EXPECT_FALSE(b.Edytowalna);
  DbfTable t = DbfTable::open(b.Plik);
  EXPECT_EQ(nazwyPol(t), (std::vector<std::string>{"ID", "EMEP_X", "EMEP_Y", "CLmaxS", "CLminN", "CLmaxN", "CLnutN"}));
  ASSERT_GT(t.recordCount(), 32767);
  EXPECT_EQ(t.fields()[0].type, FieldType::Integer);
  EXPECT_GT(t.readInt(t.recordCount(), "ID"), 32767);
  EXPECT_EQ(b.Jednostka, d->Mapy[10].Legenda.Tytul2);

  const TBazaRobocza ex = ZmianaNazwyBazy(d->Mapy, plik("~3_ROB.DBF"), d->SiatkaCL, {17, 0, true});
  EXPECT_EQ(nazwyPol(DbfTable::open(ex.Plik)), (std::vector<std::string>{"ID", "EMEP_X", "EMEP_Y", "PROC", "REGION"}));
  EXPECT_EQ(ex.SzerokosciKolumn, (std::vector<int>{40, 60, 60, 80, 150}));
}

TEST_F(BazaRobocza, MapsWithoutATableBuildNothing) {
  OtwartyDokument d("SIATKA");
  for (int m : {0, 19, 20, 25, 26, 30, 33}) {
    const TBazaRobocza b = ZmianaNazwyBazy(d->Mapy, plik("~3_ROB.DBF"), d->SiatkaCL, {m, 0, true});
    EXPECT_FALSE(b.Zbudowana) << m;
    EXPECT_FALSE(fs::exists(plik("~3_ROB.DBF"))) << m;
  }
  for (int m = 0; m <= 33; ++m)
    EXPECT_EQ(MaBazeRobocza(m), (m >= 1 && m <= 3) || (m >= 5 && m <= 18) || (m >= 21 && m <= 23)) << m;
}

TEST_F(BazaRobocza, ColumnTitles) {
  const std::vector<std::string> komorki = {"ID", "EMEP_X", "EMEP_Y", "A", "B", "C", "D"};
  struct Przypadek {
    int mapa;
    std::vector<std::string> tytuly;
    bool ukrytyId;
  };
  const Przypadek przypadki[] = {
      {6, {"ID", "EMEP X", "EMEP Y", "S·SO2", "N·NOx", "N·NH3", "N"}, true},
      {9, {"ID", "EMEP_X", "EMEP_Y", "CLmax(S)", "CLmin(N)", "CLmax(N)", "CLnut(N)"}, true},
      {16, {"ID", "EMEP_X", "EMEP_Y", "EX(AC)", "EX(S)", "EXac(N)", "EXnut(N)"}, true},
      {2, komorki, true},
      {23, komorki, true},
      {30, komorki, false},
  };
  for (const Przypadek& p : przypadki) {
    const TKolumnyBazy k = TytulyKolumn(p.mapa, komorki);
    EXPECT_EQ(k.Tytuly, p.tytuly) << p.mapa;
    EXPECT_EQ(k.Ukryte[0], p.ukrytyId) << p.mapa;
    EXPECT_FALSE(k.Ukryte[1]) << p.mapa;
  }
}

}  // namespace
}  // namespace tervo
