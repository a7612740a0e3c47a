/*
 * Runs the deposition calculation on a small synthetic country and continent and compares its
 * maps, emitter totals and contributions with sums worked out by hand. The fixture rebuilds the
 * maps and coefficient matrices for each test, so a test may edit emissions, emitter numbers or
 * coefficients in place and then call licz(), which reads the edited state and overwrites the
 * results. Several tests call it repeatedly to show that nothing stale survives a new run and that
 * a refused run leaves earlier results alone. The nitrogen sum, the write-back of edited tables
 * and the choice of deposition grid are tested by direct calls.
 */
#include "model/deposition.h"

#include <gtest/gtest.h>

#include "mapy_testowe.h"
#include "platform/error.h"

namespace tervo {
namespace {

using namespace testdane;

// The data directory is shared by the whole suite, while the maps, matrices and totals belong to
// one test. Edits to the maps therefore never reach the next test, but files written under
// dane->root stay until the suite ends.
class Depozycja : public ::testing::Test {
protected:
  static void SetUpTestSuite() { dane = new MiniDane("dep"); }
  static void TearDownTestSuite() { delete dane; }
  void SetUp() override {
    setRootDir(dane->root);
    m = std::make_unique<MapyTestowe>();
    m->przydzielWszystkie();
    // Polish cells: emitter from the cell table; SO2 = 2, NOx = 4.6, NH3 = 1.7 each.
    auto& r1 = *m->mapy[1].Rekordy(1);
    // Cells are numbered from 1 and stored from 0. ID 0 is ambiguous here: it marks cells outside
    // Poland and also Polish cells of emitter 0, so only NoDataValue in the emission tells them
    // apart.
    for (int k = 1; k <= 270; ++k) {
      const bool pl = wPolsce(k);
      r1[size_t(k - 1)].ID = pl ? emitorKomorki(k) : 0;
      m->v(1)[size_t(k - 1)] = pl ? 2.0 : NoDataValue;
      m->v(2)[size_t(k - 1)] = pl ? 4.6 : NoDataValue;
      m->v(3)[size_t(k - 1)] = pl ? 1.7 : NoDataValue;
    }
    auto& r21 = *m->mapy[21].Rekordy(1);
    // Regions 1..10 on objects 1..10, except Poland (region 4) on object 40.
    for (int i = 1; i <= 45; ++i) {
      // Object 4 falls through to 0 because Poland sits on object 40. Emitter 0 thus owns object 4
      // and the 34 objects 11..45 without 40, 35 in all, the divisor and factor used in the tests
      // below.
      r21[size_t(i - 1)].ID = i == 40 ? 4 : i <= 10 && i != 4 ? i : 0;
      // Each object gets 10, 20 and 30 for kinds 21, 22 and 23, object 40 included; the
      // calculation has to replace that last one.
      for (int k = 21; k <= 23; ++k) m->v(k, "DATA\\EUROPE")[size_t(i - 1)] = 10.0 * (k - 20);
    }
    dep = macierzTestowa();
    ste = macierzTestowa(2.0);
  }
  // With zakres 1 European and Polish emitters both count; with 0 only the Polish ones do. The
  // matrices are wrapped anew on each call, so a coefficient changed in dep or ste takes effect at
  // the next licz().
  void licz(int zakres = 1) {
    ObliczDepozycje(m->mapy, eu, pl, TMacierzWsp(dep), TMacierzWsp(ste), zakres, *wklady);
  }

  static MiniDane* dane;
  std::unique_ptr<MapyTestowe> m;
  // Each receptor takes 66 numbers: 22 emitters times 3 substances, the European emitters 0..10
  // first, then the Polish ones. Receptor 45, Polish emitter 0, substance 1 is at 44 * 66 + 11 * 3
  // = 2937.
  std::vector<double> dep, ste;
  // Indexed by emitter 0..10, then substance 1..3; both keep their values between calls of licz().
  TEmisjaEmitorow eu{}, pl{};
  // Indexed by part (1 European, 2 Polish), receptor from 1, emitter 0..10 and substance.
  std::unique_ptr<TWkladyDep> wklady = std::make_unique<TWkladyDep>();
};
MiniDane* Depozycja::dane = nullptr;

TEST_F(Depozycja, EmissionTotalsAndPolandOnTheEuropeanMap) {
  licz();
  // 155 Polish cells, ten named ones: emitter 0 holds 145 cells.
  EXPECT_DOUBLE_EQ(pl[0][1], 145 * 2.0 * 0.5);
  // A named emitter owns a single cell, so its total is that cell's emission times the share: 4.6
  // * 0.3043... = 1.4.
  EXPECT_DOUBLE_EQ(pl[3][2], 4.6 * 0.30434782608695654);
  EXPECT_DOUBLE_EQ(pl[3][3], 1.7 * 0.8235294117647058);
  // Object 40 (Poland) shows the Polish total converted back to SO2, NOx, NH3.
  const double tS = 155 * 2.0 * 0.5, tN = 155 * 4.6 * 0.30434782608695654, tA = 155 * 1.7 * 0.8235294117647058;
  EXPECT_DOUBLE_EQ(m->v(21, "DATA\\EUROPE")[39], tS / 0.5);
  EXPECT_NEAR(m->v(22, "DATA\\EUROPE")[39], tN / 0.30434782608695654, 1e-9);
  EXPECT_NEAR(m->v(23, "DATA\\EUROPE")[39], tA / 0.8235294117647058, 1e-9);
  // The rest of Europe: objects 4 and 11..45 without 40.
  EXPECT_DOUBLE_EQ(eu[0][1], 35 * 10.0);
}

// The European emitter "Polska" is the current Polish total from the first
// calculation on (it used to hold the value object 40 had before), and
// follows every change of the Polish emissions.
TEST_F(Depozycja, PolandAmongTheEuropeanEmittersIsTheCurrentPolishTotal) {
  struct Przypadek {
    const char* opis;
    double mnoznik;  // of the Polish emissions before the calculation
  };
  // The cases run on the same maps, so each one would expose a total left over from the case
  // before. In the first, object 40 still holds its initial 10, while the right answer is 310.
  const Przypadek przypadki[] = {{"first calculation", 1}, {"doubled", 2}, {"none", 0}, {"again", 1}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    for (int k = 1; k <= 270; ++k)
      if (wPolsce(k)) {
        // Set from the base value rather than scaled in place, so the factors do not build up from
        // case to case.
        m->v(1)[size_t(k - 1)] = 2.0 * p.mnoznik;
        m->v(2)[size_t(k - 1)] = 4.6 * p.mnoznik;
        m->v(3)[size_t(k - 1)] = 1.7 * p.mnoznik;
      }
    licz();
    double t[4] = {0, 0, 0, 0};
    for (int e = 0; e <= 10; ++e)
      for (int s = 1; s <= 3; ++s) t[s] += pl[size_t(e)][size_t(s)];
    EXPECT_NEAR(eu[4][1], t[1] / UdzialS, 1e-9);
    EXPECT_NEAR(eu[4][2], t[2] / UdzialNOx, 1e-9);
    EXPECT_NEAR(eu[4][3], t[3] / UdzialNH3, 1e-9);
    EXPECT_NEAR(eu[4][1], 155 * 2.0 * p.mnoznik, 1e-9);
    EXPECT_DOUBLE_EQ(eu[0][1], 35 * 10.0);  // the rest of Europe never takes Poland in
  }
}

TEST_F(Depozycja, PolandOnObject40UnderAnotherEmitterIsRefused) {
  licz();
  // Copied after a successful run, so the comparison below is with real results and not with
  // zeros.
  const auto przedEU = eu;
  const auto przed5 = m->v(5);
  for (int zly : {0, 2}) {
    SCOPED_TRACE(zly);
    (*m->mapy[21].Rekordy(1))[39].ID = zly;
    // Caught by hand because the message matters too: it must name both the object and the wrong
    // emitter number.
    try {
      licz();
      FAIL();
    } catch (const Blad& b) {
      EXPECT_NE(std::string(b.what()).find("obiekt 40"), std::string::npos) << b.what();
      EXPECT_NE(std::string(b.what()).find("numer emitora " + std::to_string(zly)), std::string::npos) << b.what();
    }
    EXPECT_EQ(eu, przedEU);
    EXPECT_EQ(m->v(5), przed5);
  }
}

TEST_F(Depozycja, DepositionIsTheSumOfEmitterContributionsWithoutPolandAsEuropeanSource) {
  auto& r21 = *m->mapy[21].Rekordy(1);
  // Object 40 is overwritten with the Polish total in each run, so a second object is needed to
  // change the European emitter 4 from outside.
  r21[3].ID = 4;  // object 4 a second object of "Polska"
  licz();
  const int j = 45;  // a Polish receptor
  double oczek = 0;
  // Emitter 4 is left out because Poland already enters through its own eleven emitters; adding it
  // here would count it twice.
  for (int e = 0; e <= 10; ++e)
    if (e != 4) oczek += eu[e][1] * dep[size_t((j - 1) * 66 + e * 3)];
  for (int e = 0; e <= 10; ++e) oczek += pl[e][1] * dep[size_t((j - 1) * 66 + (e + 11) * 3)];
  EXPECT_NEAR(m->v(5)[j - 1], oczek, 1e-9);
  // Raising the "Polska" European emission changes nothing.
  const double przed = m->v(5)[j - 1];
  m->v(21, "DATA\\EUROPE")[3] = 1e6;
  licz();
  // Shows that the raised emission did reach the emitter total; without this the unchanged
  // deposition would prove nothing.
  EXPECT_GT(eu[4][1], 1e5);
  EXPECT_DOUBLE_EQ(m->v(5)[j - 1], przed);
  double wkladEU = 0, wkladPL = 0;
  for (int e = 0; e <= 10; ++e) {
    wkladEU += (*wklady)(1, j, e, 1);
    wkladPL += (*wklady)(2, j, e, 1);
  }
  EXPECT_EQ((*wklady)(1, j, 4, 1), 0.0);
  EXPECT_NEAR(wkladEU + wkladPL, m->v(5)[j - 1], 1e-9);
}

TEST_F(Depozycja, NoDataReceptorsKindEightAndObjectsWithoutReceptor) {
  licz();
  for (int j = 1; j <= 270; ++j) {
    if (!wPolsce(j)) {
      EXPECT_EQ(m->v(5)[j - 1], NoDataValue);
      EXPECT_EQ(m->v(26)[j - 1], NoDataValue);
      EXPECT_EQ(m->v(8)[j - 1], NoDataValue);
    } else {
      EXPECT_DOUBLE_EQ(m->v(8)[j - 1], m->v(6)[j - 1] + m->v(7)[j - 1]);
    }
  }
  // Kind 8 follows kind 6 even when kind 7 has data.
  m->v(6)[44] = NoDataValue;
  // Called directly, since a full licz() would recompute kind 6 and wipe out the gap just made.
  SumaAzotu(m->mapy);
  EXPECT_EQ(m->v(8)[44], NoDataValue);
  for (int k = 5; k <= 8; ++k) EXPECT_EQ(m->mapy[size_t(k)].Jednostka, 0);
}

TEST_F(Depozycja, NationalDepositionAndConcentrationsFromPolishSourcesOnly) {
  licz(0);
  const int j = 45;
  double oczek = 0;
  for (int e = 0; e <= 10; ++e) oczek += pl[e][2] * dep[size_t((j - 1) * 66 + (e + 11) * 3 + 1)];
  EXPECT_NEAR(m->v(6)[j - 1], oczek, 1e-9);
  for (int k : {26, 27, 28, 30, 31, 32}) {
    // Kinds 26..28 and 30..32 both run through substances 1..3, so 28 gives 3 and 30 gives 1.
    const int s = k >= 30 ? k - 29 : k - 25;
    for (int i = 1; i <= 270; ++i) {
      if (!wPolsce(i)) continue;
      double c = 0;
      for (int e = 0; e <= 10; ++e) c += pl[size_t(e)][size_t(s)] * ste[size_t((i - 1) * 66 + (e + 11) * 3 + s - 1)];
      // Guards against an expected value of zero, which an empty map could match.
      EXPECT_GT(c, 0.0);
      EXPECT_NEAR(m->v(k)[size_t(i - 1)], c, 1e-9) << k << " " << i;
    }
  }
  for (int e = 0; e <= 10; ++e) EXPECT_EQ((*wklady)(1, j, e, 2), 0.0);
}

TEST_F(Depozycja, ConcentrationFromEuropeanAndPolishEmitters) {
  licz();
  const int j = 100;
  double oczek = 0;
  for (int e = 0; e <= 10; ++e)
    if (e != 4) oczek += eu[e][3] * ste[size_t((j - 1) * 66 + e * 3 + 2)];
  for (int e = 0; e <= 10; ++e) oczek += pl[e][3] * ste[size_t((j - 1) * 66 + (e + 11) * 3 + 2)];
  EXPECT_NEAR(m->v(28)[j - 1], oczek, 1e-9);
  EXPECT_NEAR(m->v(32)[j - 1], oczek, 1e-9);
}

// A receptor whose coefficients have no data for some emitters only: it has
// no data, whatever the emitters after that one add, and it adds nothing to
// the contributions (it used to end near -1,000,000 and count as data).
TEST_F(Depozycja, AReceptorWithoutDataStaysWithoutData) {
  struct Przypadek {
    const char* opis;
    bool stezenie;  // the concentration table, else the deposition table
    // Counted from 1 across both groups: 1..11 are European emitters 0..10 and 12..22 Polish ones.
    // So 5 is the European "Polska" and 15 is Polish emitter 3.
    int emitor;     // matrix emitter 1..22 whose coefficient has no data
    int s;
    int zakres;
    bool brak;      // the receptor ends without data
  };
  const Przypadek przypadki[] = {
      {"deposition, first European emitter", false, 1, 1, 1, true},
      {"deposition, European emitter, national range", false, 3, 1, 0, false},
      {"deposition, last Polish emitter", false, 22, 1, 1, true},
      {"deposition, Polish emitter, national range", false, 12, 1, 0, true},
      {"deposition, Poland as European emitter (never used)", false, 5, 1, 1, false},
      {"concentration, European emitter", true, 2, 1, 1, true},
      {"concentration, Polish emitter, national range", true, 15, 1, 0, true},
  };
  const int j = 45;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // Rebuilt for each case, so that only one coefficient is missing at a time.
    dep = macierzTestowa();
    ste = macierzTestowa(2.0);
    (p.stezenie ? ste : dep)[size_t((j - 1) * 66 + (p.emitor - 1) * 3 + p.s - 1)] = NoDataValue;
    licz(p.zakres);
    const std::vector<int> rodzaje = p.stezenie ? std::vector<int>{26, 30} : std::vector<int>{5};
    for (int k : rodzaje) {
      const double v = m->v(k)[j - 1];
      if (p.brak)
        EXPECT_EQ(v, NoDataValue) << k;
      else
        EXPECT_GT(v, 0.0) << k;
    }
    double wklad = 0;
    for (int czesc = 1; czesc <= 2; ++czesc)
      for (int e = 0; e <= 10; ++e) wklad += (*wklady)(czesc, j, e, 1);
    // Contributions come from the deposition table alone. A gap in the concentration table leaves
    // them equal to kind 5, and they drop to 0 only when the deposition itself has no data.
    if (p.stezenie || !p.brak)
      EXPECT_NEAR(wklad, m->v(5)[j - 1], 1e-9);
    else
      EXPECT_EQ(wklad, 0.0);
    EXPECT_GT(m->v(6)[j - 1], 0.0);  // the other substances keep their data
    EXPECT_GT(m->v(27)[j - 1], 0.0);
  }
}

TEST_F(Depozycja, NegativeEmissionLowersDepositionButAddsNoContribution) {
  for (double& x : m->v(1)) if (x != NoDataValue) x = -3.0;
  // With Europe at zero, the sign of the deposition depends on the Polish emissions alone. The
  // contributions are cut off at 0, so here they do not add up to kind 5.
  for (auto& v : m->v(21, "DATA\\EUROPE")) v = 0;
  licz();
  for (int e = 0; e <= 10; ++e) EXPECT_EQ((*wklady)(2, 45, e, 1), 0.0);
  EXPECT_LT(m->v(5)[44], 0.0);
}

TEST_F(Depozycja, EmitterNumberOutsideRangeStopsBeforeAnythingChanges) {
  licz();
  const auto przed5 = m->v(5);
  const auto przedEU = eu;
  (*m->mapy[1].Rekordy(1))[44].ID = 11;
  // Makes the input differ from the first run, so a partly finished calculation would show in the
  // comparisons.
  m->v(1)[0] = 77;  // not Polish before, has data now: counted
  EXPECT_THROW(licz(), Blad);
  EXPECT_EQ(m->v(5), przed5);
  EXPECT_EQ(eu, przedEU);
  (*m->mapy[1].Rekordy(1))[44].ID = 0;
  (*m->mapy[21].Rekordy(1))[2].ID = -1;
  // The Polish number was put back to 0 first, so this error can only come from the European map,
  // where -1 lies below the range 0..10.
  try {
    licz();
    FAIL();
  } catch (const Blad& b) {
    EXPECT_NE(std::string(b.what()).find("obiekt 3"), std::string::npos) << b.what();
  }
}

TEST_F(Depozycja, EditedTableWritesBackNamedObjectsAndSharesTheRest) {
  const fs::path plik = dane->root / "rob.dbf";
  // Each row is {ID, SO2, NOX, NH3}. The table is committed and reopened, so the tested code reads
  // what was really written; every call reuses the same file.
  auto tabela = [&](std::vector<std::array<double, 4>> rek) {
    auto t = DbfTable::create(plik, {FieldDef::integer("ID"), FieldDef::floating("SO2"), FieldDef::floating("NOX"),
                                     FieldDef::floating("NH3")});
    for (const auto& r : rek) {
      const int n = t.append();
      t.writeInt(n, 0, (long long)r[0]);
      for (int k = 1; k <= 3; ++k) t.writeDouble(n, k, r[size_t(k)]);
    }
    t.commit();
    return DbfTable::open(plik);
  };
  const int rodzaje[3] = {1, 2, 3}, warstwy[3] = {1, 1, 1};
  const std::string pola[3] = {"SO2", "NOX", "NH3"};
  // A nonzero ID is an object number, not an emitter number: row 40 goes to cell 40 as it stands.
  // Row 0 is divided equally among the objects of emitter 0, 290 / 145 = 2 per cell.
  PrzeliczVal(m->mapy, rodzaje, warstwy, pola, 2, tabela({{40, 11, 12, 13}, {0, 290, 145, 0}}));
  EXPECT_EQ(m->v(1)[39], 11.0);
  EXPECT_EQ(m->v(3)[39], 13.0);
  EXPECT_DOUBLE_EQ(m->v(1)[44], 290.0 / 145);  // Polish cells of emitter 0
  EXPECT_DOUBLE_EQ(m->v(2)[44], 1.0);
  EXPECT_EQ(m->v(1)[0], NoDataValue);          // outside Poland

  // Hides the fixture's eu within this test: here it is a list of map kinds, not emission totals.
  const int eu[3] = {21, 22, 23};
  PrzeliczVal(m->mapy, eu, warstwy, pola, 3, tabela({{0, 70, 0, 0}}));
  EXPECT_DOUBLE_EQ(m->v(21, "DATA\\EUROPE")[44], 2.0);  // 35 objects without region
  EXPECT_EQ(m->v(21, "DATA\\EUROPE")[4], 10.0);

  const auto przed = m->v(1);
  // The first row is valid and the second lies past the 270 cells; the whole table is refused, so
  // cell 40 must not take its 1.
  EXPECT_THROW(PrzeliczVal(m->mapy, rodzaje, warstwy, pola, 2, tabela({{40, 1, 1, 1}, {271, 1, 1, 1}})), Blad);
  EXPECT_EQ(m->v(1), przed);
  // Leaves no object under emitter 0. A nonzero amount in row 0 then has nowhere to go and is
  // refused, while a zero amount is accepted and the other rows are still written.
  for (auto& r : *m->mapy[1].Rekordy(1)) r.ID = 1;
  EXPECT_THROW(PrzeliczVal(m->mapy, rodzaje, warstwy, pola, 2, tabela({{0, 5, 0, 0}})), Blad);
  PrzeliczVal(m->mapy, rodzaje, warstwy, pola, 2, tabela({{0, 0, 0, 0}, {41, 3, 3, 3}}));
  EXPECT_EQ(m->v(1)[40], 3.0);
}

TEST(MapaDep, ChoosesTheGridOfTheCriticalLoads) {
  EXPECT_EQ(MapaDep("DATA\\EMEP_50"), "DATA\\EMEP_50");
  EXPECT_EQ(MapaDep("DATA\\EMEP_01"), "DATA\\EMEP_50");
  // Case is ignored in the input, and the result comes back in capitals.
  EXPECT_EQ(MapaDep("data\\emep_150"), "DATA\\EMEP_150");
}

}  // namespace
}  // namespace tervo
