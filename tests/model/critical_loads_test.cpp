#include "model/critical_loads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "maps/katalog.h"
#include "maps/mdl.h"
#include "model/parametry_cl.h"
#include "platform/busy.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "shell/jezyki.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- parameters

TEST(ParametryCL, DefaultsFillTheTableAndLeaveTheSwitch) {
  TParametryCL p;
  p.ParametryCL = true;
  WypelnijParametry(p);
  EXPECT_EQ(p.Komorki[0][0], "Drzewostan");
  EXPECT_EQ(p.Komorki[0][2], "Zawartość BC [val/t]");
  EXPECT_EQ(p.Komorki[1][0], "Sosna");
  EXPECT_EQ(p.Komorki[1][1], "4");
  EXPECT_EQ(p.Komorki[2][3], "87.8");
  EXPECT_EQ(p.Komorki[5][0], "Świerk");
  EXPECT_EQ(p.Komorki[6][0], "Jodła");
  EXPECT_EQ(p.Komorki[6][4], "1.4");
  EXPECT_EQ(p.EditKGIBB, "300");
  EXPECT_TRUE(p.ParametryCL);
  EXPECT_NO_THROW(SprawdzParametry(p));

  const TParametryLiczbowe l = OdczytajParametry(p);
  EXPECT_FALSE(l.Wiersze[0].has_value());  // the heading row
  ASSERT_TRUE(l.Wiersze[3].has_value());   // Dąb
  EXPECT_DOUBLE_EQ(l.Wiersze[3]->Przyrost, 5.6);
  EXPECT_DOUBLE_EQ(l.Wiersze[3]->ZawartoscBC, 71.9);
  EXPECT_DOUBLE_EQ(l.Wiersze[3]->ZawartoscN, 96.8);
  EXPECT_DOUBLE_EQ(l.Wiersze[3]->BcAl, 0.6);
  EXPECT_EQ(l.KGIBB, 300.0);
}

TEST(ParametryCL, TypedValuesAreChecked) {
  struct Przypadek {
    int wiersz, kolumna;  // 0, 0: EditKGIBB
    const char* tekst;
    const char* wKomunikacie;  // empty: accepted
  };
  const Przypadek przypadki[] = {
      {2, 1, "4,8", ""},                  // a comma or a point is the decimal separator
      {2, 2, "4,8.1", "„Buk”"},
      {3, 2, "", "Zawartość BC"},         // empty cell
      {4, 3, "abc", "„abc”"},
      {5, 4, "0", "Bc/Al"},               // divides by zero
      {6, 4, "-1", "większa od zera"},
      {0, 0, "x", "KGIBB"},
      {0, 0, "0", "KGIBB"},
      {1, 1, " 4.5 ", ""},                // blanks around a number are fine
      {1, 2, "1e2", ""},
      {0, 0, "150.5", ""},
  };
  for (const auto& c : przypadki) {
    TParametryCL p;
    WypelnijParametry(p);
    (c.wiersz == 0 ? p.EditKGIBB : p.Komorki[size_t(c.wiersz)][size_t(c.kolumna)]) = c.tekst;
    SCOPED_TRACE(std::string("tekst „") + c.tekst + "”");
    if (std::string(c.wKomunikacie).empty()) {
      EXPECT_NO_THROW(SprawdzParametry(p));
    } else {
      try {
        SprawdzParametry(p);
        ADD_FAILURE() << "accepted";
      } catch (const Blad& e) {
        EXPECT_NE(std::string(e.what()).find(c.wKomunikacie), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Parametry do wyliczenia ładunków krytycznych"), std::string::npos);
      }
    }
  }
}

// --------------------------------------------------------------- formulas

TEST(PozycjaPercentyla, PositionRule) {
  struct Przypadek {
    int m, p, k;
  };
  const Przypadek przypadki[] = {
      {10, 5, 2},   // x = 0.5: integer part 0 -> 1, fraction -> 2
      {20, 5, 1},   // x = 1.0
      {30, 5, 2},   // x = 1.5
      {1, 5, 1},    // x = 0.05 -> 2, at most m
      {1, 95, 1},
      {4, 50, 2},   // x = 2
      {5, 50, 3},   // x = 2.5
      {20, 95, 19}, // x = 19
      {21, 95, 20}, // x = 19.95
      {100, 25, 25},
      {2500, 95, 2375},
      {3, 75, 3},   // x = 2.25
  };
  for (const auto& c : przypadki) EXPECT_EQ(PozycjaPercentyla(c.m, c.p), c.k) << c.m << " values at " << c.p;
}

// The documented rule, in doubles: x := m x P with P = percentile
// / 100, k := the integer part of x, 1 if that is 0, +1 if x has a fraction,
// at most m. The integer form gives the same position for every bucket size
// and every percentile of ComboBox1.
TEST(PozycjaPercentyla, SameAsTheRuleInDoublesForEveryBucketSize) {
  for (int p : {5, 25, 50, 75, 95})
    for (int m = 1; m <= MaksKomorekW50; ++m) {
      const double P = double(p) / 100;
      const double x = m * P;
      int k = int(std::trunc(x));
      if (k == 0) k = 1;
      if (x - std::trunc(x) > 0) k += 1;
      k = std::min(k, m);
      ASSERT_EQ(PozycjaPercentyla(m, p), k) << m << " values at " << p;
    }
}

TEST(LadunekKomorki, MassBalance) {
  // BCw + BCdep >= BCu: ALle = 1.5 * 600 / 1 = 900, ALle / KGIBB = 3,
  // Q^(2/3) = 100, ANCle = -(900 + 100 * 3^(1/3)).
  TDaneGlebyCL d;
  d.BCw = 500, d.BCdep = 300, d.BCu = 200, d.Q = 1000, d.Ni = 50, d.Nu = 100, d.fde = 0.5;
  TLadunkiKomorki w;
  ASSERT_EQ(ObliczLadunekKomorki(d, w), TBladCL::Brak);
  const double pierw3 = 1.4422495703074083;
  EXPECT_NEAR(w.CLmaxS, 500 + 900 + 100 * pierw3 + 300 - 200, 1e-9);
  EXPECT_DOUBLE_EQ(w.CLminN, 150);
  EXPECT_NEAR(w.CLmaxN, 150 + (1500 + 100 * pierw3) / 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(w.CLnutN, 200);

  // BCw + BCdep < BCu: ALle = 0.015 Q = 15 and CLmax(S) = A = BCw - ANCle.
  d.BCw = 100, d.BCdep = 50, d.BCu = 200;
  ASSERT_EQ(ObliczLadunekKomorki(d, w), TBladCL::Brak);
  EXPECT_NEAR(w.CLmaxS, 100 + 15 + 100 * std::cbrt(0.05), 1e-9);

  // Bc/Al from the parameter table divides ALle; KGIBB divides it again.
  d.BCw = 500, d.BCdep = 300, d.BCu = 200, d.BcAl = 2, d.KGIBB = 150;  // ALle 450, ratio 3
  ASSERT_EQ(ObliczLadunekKomorki(d, w), TBladCL::Brak);
  EXPECT_NEAR(w.CLmaxS, 500 + 450 + 100 * pierw3 + 100, 1e-9);
}

TEST(LadunekKomorki, CellsTheFormulasCannotTake) {
  struct Przypadek {
    double BCw, BCdep, BCu, Q, fde, BcAl;
    TBladCL blad;
  };
  const Przypadek przypadki[] = {
      {100, 100, 50, -1, 0, 1, TBladCL::UjemnyPrzeplyw},
      {100, 50, 200, -1, 0, 1, TBladCL::UjemnyPrzeplyw},   // ALle = 0.015 Q < 0 as well
      {100, 50, 200, 0, 0, 1, TBladCL::ALleNiedodatnie},   // 0.015 Q uses Q before 1e-7
      {100, 50, 200, 1000, 0, 1, TBladCL::Brak},
      {100, 50, 200, 1000, 1, 1, TBladCL::FdeJeden},
      {100, 50, 200, 1000, 0.5, 1, TBladCL::Brak},
      {150, 50, 200, 1000, 0, 1, TBladCL::ALleNiedodatnie},  // BCw + BCdep = BCu
      {200, 50, 200, 0, 0, 1, TBladCL::Brak},                // Q = 0 becomes 1e-7
      {200, 50, 200, 1000, 0, 0, TBladCL::BcAlZero},
      {200, 50, 200, 1000, 0, -1, TBladCL::ALleNiedodatnie},
  };
  for (const auto& c : przypadki) {
    TDaneGlebyCL d;
    d.BCw = c.BCw, d.BCdep = c.BCdep, d.BCu = c.BCu, d.Q = c.Q, d.fde = c.fde, d.BcAl = c.BcAl;
    TLadunkiKomorki w;
    EXPECT_EQ(ObliczLadunekKomorki(d, w), c.blad) << c.BCw << " " << c.BCdep << " " << c.BCu << " Q " << c.Q;
  }
}

// --------------------------------------------------------- CL_INPUT table

struct RekordCL {
  int ID;
  double BCW_T, BCDEP_89, PS_HA_M3, NI, FDE, BCU, NU;
  int GAT;
  double NLE;
};

// Cells with BCw + BCdep - BCu = 200: ALle = 300, ALle / KGIBB = 1 and
// Q^(2/3) = 100 (Q = 1000), so ANCle = -400 and CLmax(S) = BCw + 400 + 200 - BCw = 600.
RekordCL rekord(int id, double bcw, double ni, double nu, double nle, int gat = 100) {
  return {id, bcw, 300, 1000, ni, 0, bcw + 100, nu, gat, nle};
}

// The table with every field, or without the field `bezPola`.
void zapiszClInput(const fs::path& plik, const std::vector<RekordCL>& rekordy, const std::string& bezPola = "") {
  const std::vector<FieldDef> wszystkie{
      FieldDef::integer("ID"), FieldDef::floating("BCW_T"), FieldDef::floating("BCDEP_89"),
      FieldDef::floating("PS_HA_M3"), FieldDef::floating("NI"), FieldDef::floating("FDE"),
      FieldDef::floating("BC_AL"), FieldDef::floating("BCU"), FieldDef::floating("NU"),
      FieldDef::integer("GAT"), FieldDef::floating("NLE")};
  std::vector<FieldDef> pola;
  for (const auto& f : wszystkie)
    if (f.name != bezPola) pola.push_back(f);
  DbfTable t = DbfTable::create(plik, pola);
  for (const auto& r : rekordy) {
    const int n = t.append();
    const double wartosci[] = {double(r.ID), r.BCW_T, r.BCDEP_89, r.PS_HA_M3, r.NI, r.FDE, 1.0,
                               r.BCU,        r.NU,    double(r.GAT), r.NLE};
    int f = 0;
    for (size_t i = 0; i < wszystkie.size(); ++i) {
      if (wszystkie[i].name == bezPola) continue;
      if (wszystkie[i].type == FieldType::Integer)
        t.writeInt(n, f++, (long long)wartosci[i]);
      else
        t.writeDouble(n, f++, wartosci[i]);
    }
  }
  t.commit();
}

class KatalogTestu {
public:
  KatalogTestu() {
    std::string wzor = (fs::temp_directory_path() / "tervo_cl_XXXXXX").string();
    std::vector<char> b(wzor.begin(), wzor.end());
    b.push_back('\0');
    if (!::mkdtemp(b.data())) throw std::runtime_error("mkdtemp");
    sciezka = b.data();
    fs::create_directories(sciezka / "DATA");
  }
  ~KatalogTestu() {
    std::error_code ec;
    fs::remove_all(sciezka, ec);
  }
  fs::path sciezka;
};

TEST(PrzeliczClInput, ReadsAndRoundsHalvesToEven) {
  KatalogTestu kat;
  const fs::path plik = kat.sciezka / "DATA" / "CL_INPUT.DBF";
  // CLmin(N) = NU + NI: 2.5 -> 2, 3.5 -> 4; NLE stored rounded as read.
  zapiszClInput(plik, {rekord(7, 100, 0.5, 2, 2.5), rekord(3, 50, 1.5, 2, 3.5), rekord(100000, 10, 0, 0, -0.5)});
  TTabOfCL tab;
  std::vector<double> bc(10, 9.0);
  PrzeliczClInput(tab, bc, TParametryCL{}, plik);
  ASSERT_EQ(tab.size(), size_t(MaksKomorekCL) + 1);
  EXPECT_EQ(tab[7].v[0], 600);
  EXPECT_EQ(tab[7].v[1], 2);      // 2.5
  EXPECT_EQ(tab[100000].v[2], 600);  // CLmin(N) + CLmax(S) / (1 - fde)
  EXPECT_EQ(tab[7].v[3], 28);        // 2.5 + 25 / (1 - fde) = 27.5
  EXPECT_EQ(tab[7].v[4], 2);
  EXPECT_EQ(tab[3].v[1], 4);      // 3.5
  EXPECT_EQ(tab[3].v[4], 4);
  EXPECT_EQ(tab[100000].v[4], 0);  // -0.5
  // Rows the table does not name hold no data.
  EXPECT_EQ(tab[1].v[0], NoDataInt);
  EXPECT_EQ(tab[8].v[3], NoDataInt);
  // BCdepVSD: element ID := BCDEP_89, the others kept; grown for ID 100000.
  ASSERT_GE(bc.size(), size_t(100001));
  EXPECT_EQ(bc[7], 300.0);
  EXPECT_EQ(bc[3], 300.0);
  EXPECT_EQ(bc[2], 9.0);
  EXPECT_EQ(bc[100000], 300.0);
}

TEST(PrzeliczClInput, SpeciesParametersReplaceTheUptakes) {
  KatalogTestu kat;
  const fs::path plik = kat.sciezka / "DATA" / "CL_INPUT.DBF";
  TParametryCL p;
  WypelnijParametry(p);
  p.ParametryCL = true;
  // Brzoza (GAT 103): growth 2, BC 182.3, N 201.7, Bc/Al 0.8.
  p.Komorki[4][2] = "50";   // BCu = 2 * 50 = 100
  p.Komorki[4][3] = "10";   // Nu = 20
  p.Komorki[4][4] = "1.5";  // ALle = 1.5 * (200 + 300 - 100) / 1.5 = 400
  p.EditKGIBB = "400";      // ALle / KGIBB = 1
  RekordCL r = rekord(5, 200, 4, 999, 0, 103);
  r.BCU = 9999;  // the file's uptakes are not used
  zapiszClInput(plik, {r});
  TTabOfCL tab;
  std::vector<double> bc;
  PrzeliczClInput(tab, bc, p, plik);
  EXPECT_EQ(tab[5].v[0], 900);  // A + BCdep - BCu, A = BCw + ALle + 100 = 700
  EXPECT_EQ(tab[5].v[1], 24);
  EXPECT_EQ(bc.size(), size_t(RozmiarBCdepVSD));
}

TEST(PrzeliczClInput, FaultsNameTheRecordAndKeepTheTables) {
  struct Przypadek {
    const char* opis;
    RekordCL zly;
    bool parametry;
    const char* zmianaKomorki;  // text put into Buk's growth, or nullptr
    const char* wKomunikacie;
  };
  const Przypadek przypadki[] = {
      {"ID 0", rekord(0, 100, 0, 0, 0), false, nullptr, "pole ID = 0"},
      {"ID 100001", rekord(100001, 100, 0, 0, 0), false, nullptr, "pole ID = 100001"},
      {"GAT 99, the heading row", rekord(2, 100, 0, 0, 0, 99), true, nullptr, "GAT = 99"},
      {"GAT 106, an empty row", rekord(2, 100, 0, 0, 0, 106), true, nullptr, "GAT = 106"},
      {"GAT 256", rekord(2, 100, 0, 0, 0, 256), true, nullptr, "GAT = 256"},
      {"a growth that is not a number", rekord(2, 100, 0, 0, 0, 101), true, "4,8x", "„Buk”"},
      {"negative water flux", RekordCL{2, 100, 300, -5, 0, 0, 50, 0, 100, 0}, false, nullptr, "PS_HA_M3"},
      {"BCw + BCdep = BCu", RekordCL{2, 100, 300, 1000, 0, 0, 400, 0, 100, 0}, false, nullptr, "ALle"},
      {"fde = 1", RekordCL{2, 100, 300, 1000, 0, 1, 50, 0, 100, 0}, false, nullptr, "FDE"},
  };
  KatalogTestu kat;
  const fs::path plik = kat.sciezka / "DATA" / "CL_INPUT.DBF";
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    zapiszClInput(plik, {rekord(1, 100, 0, 0, 0), c.zly});
    TParametryCL p;
    WypelnijParametry(p);
    p.ParametryCL = c.parametry;
    if (c.zmianaKomorki) p.Komorki[2][1] = c.zmianaKomorki;
    TTabOfCL tab(3);
    tab[1].v = {1, 2, 3, 4, 5};
    std::vector<double> bc(5, 1.5);
    try {
      PrzeliczClInput(tab, bc, p, plik);
      ADD_FAILURE() << "accepted";
    } catch (const Blad& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.wKomunikacie), std::string::npos) << m;
      EXPECT_NE(m.find("CL_INPUT.DBF"), std::string::npos) << m;
      EXPECT_NE(m.find("rekord 2"), std::string::npos) << m;
    }
    EXPECT_EQ(tab.size(), 3u);
    EXPECT_EQ(tab[1].v[4], 5);
    EXPECT_EQ(bc, std::vector<double>(5, 1.5));
  }
}

// Puts `tekst` into field `pole` of record `rekord` of a written table, as
// another program could have left it.
void nadpiszPole(const fs::path& plik, int rekord, const std::string& pole, const std::string& tekst) {
  int dlugoscNaglowka = 0, dlugoscRekordu = 1, przesuniecie = -1, szerokosc = 0;
  {
    DbfTable t = DbfTable::open(plik);
    dlugoscNaglowka = 32 + 32 * t.fieldCount() + 1;
    for (const FieldDef& f : t.fields()) {
      if (f.name == pole) przesuniecie = dlugoscRekordu, szerokosc = f.width;
      dlugoscRekordu += f.width;
    }
  }
  ASSERT_GE(przesuniecie, 0) << pole;
  std::string wartosc(size_t(szerokosc), ' ');
  wartosc.replace(size_t(szerokosc) - std::min(tekst.size(), size_t(szerokosc)), tekst.size(), tekst);
  std::FILE* f = std::fopen(plik.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  std::fseek(f, dlugoscNaglowka + long(rekord - 1) * dlugoscRekordu + przesuniecie, SEEK_SET);
  std::fwrite(wartosc.data(), 1, wartosc.size(), f);
  std::fclose(f);
}

TEST(PrzeliczClInput, EveryFieldReadIsANumberBlankOrStarIsZero) {
  KatalogTestu kat;
  const fs::path plik = kat.sciezka / "DATA" / "CL_INPUT.DBF";
  // BC_AL is read though not used: a value that is not a number ends the
  // calculation with the table engine's message (table, field, record).
  for (const char* pole : {"BC_AL", "NLE", "BCW_T", "ID"}) {
    SCOPED_TRACE(pole);
    zapiszClInput(plik, {rekord(1, 100, 0, 0, 0), rekord(2, 100, 0, 0, 0), rekord(3, 100, 0, 0, 0)});
    nadpiszPole(plik, 2, pole, "1,5");
    TTabOfCL tab;
    std::vector<double> bc;
    try {
      PrzeliczClInput(tab, bc, TParametryCL{}, plik);
      ADD_FAILURE() << "accepted";
    } catch (const Blad& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("CL_INPUT.DBF"), std::string::npos) << m;
      EXPECT_NE(m.find(std::string("„") + pole + "”"), std::string::npos) << m;
      EXPECT_NE(m.find("rekord 2"), std::string::npos) << m;
      EXPECT_NE(m.find("„1,5”"), std::string::npos) << m;
    }
    EXPECT_TRUE(tab.empty());
  }
  // A blank and the '*' fill read as 0: NLE 0, and BC_AL is not used.
  zapiszClInput(plik, {rekord(1, 100, 0, 0, 7), rekord(2, 100, 0, 0, 7)});
  nadpiszPole(plik, 1, "NLE", "");
  nadpiszPole(plik, 2, "NLE", "****");
  nadpiszPole(plik, 2, "BC_AL", "");
  TTabOfCL tab;
  std::vector<double> bc;
  PrzeliczClInput(tab, bc, TParametryCL{}, plik);
  EXPECT_EQ(tab[1].v[4], 0);
  EXPECT_EQ(tab[2].v[4], 0);
  EXPECT_EQ(tab[2].v[0], 600);
}

TEST(PrzeliczClInput, KGIBBIsReadAfterTheRowOfTheSpecies) {
  KatalogTestu kat;
  const fs::path plik = kat.sciezka / "DATA" / "CL_INPUT.DBF";
  zapiszClInput(plik, {rekord(1, 100, 0, 0, 0, 101)});
  TParametryCL p;
  WypelnijParametry(p);
  p.ParametryCL = true;
  p.Komorki[2][3] = "x";  // Buk, N content
  p.EditKGIBB = "trzysta";
  TTabOfCL tab;
  std::vector<double> bc;
  try {
    PrzeliczClInput(tab, bc, p, plik);
    ADD_FAILURE() << "accepted";
  } catch (const Blad& e) {
    EXPECT_NE(std::string(e.what()).find("„Buk”"), std::string::npos) << e.what();
  }
  p.Komorki[2][3] = "241.0";
  try {
    PrzeliczClInput(tab, bc, p, plik);
    ADD_FAILURE() << "accepted";
  } catch (const Blad& e) {
    EXPECT_NE(std::string(e.what()).find("KGIBB „trzysta”"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("rekord 1"), std::string::npos) << e.what();
  }
  // A GAT outside the table is reported before KGIBB.
  zapiszClInput(plik, {rekord(1, 100, 0, 0, 0, 120)});
  try {
    PrzeliczClInput(tab, bc, p, plik);
    ADD_FAILURE() << "accepted";
  } catch (const Blad& e) {
    EXPECT_NE(std::string(e.what()).find("GAT = 120"), std::string::npos) << e.what();
  }
  // No record, nothing read from the parameter table.
  zapiszClInput(plik, {});
  EXPECT_NO_THROW(PrzeliczClInput(tab, bc, p, plik));
}

// A table of the full size is read in several parts side by side; what it
// gives, and which fault it reports, do not depend on that.
TEST(PrzeliczClInput, ALargeTableReadsAsInOnePass) {
  KatalogTestu kat;
  const fs::path plik = kat.sciezka / "DATA" / "CL_INPUT.DBF";
  const int n = 60000;
  std::vector<RekordCL> rek;
  rek.reserve(size_t(n));
  // Record r names cell n + 1 - r; NLE and NI vary with it.
  for (int r = 1; r <= n; ++r) rek.push_back(rekord(n + 1 - r, 100 + r % 50, r % 7, 10, r % 1000));
  zapiszClInput(plik, rek);
  TTabOfCL tab;
  std::vector<double> bc;
  PrzeliczClInput(tab, bc, TParametryCL{}, plik);
  for (int r = 1; r <= n; ++r) {
    const TRecCL& w = tab[size_t(n + 1 - r)];
    ASSERT_EQ(w.v[4], r % 1000) << r;
    ASSERT_EQ(w.v[1], 10 + r % 7) << r;
    ASSERT_EQ(w.v[0], 600) << r;
  }
  EXPECT_EQ(tab[size_t(n + 1)].v[0], NoDataInt);

  // Two bad records far apart: the first in file order is reported, and
  // in it the first field in the order of the record (BCW_T before NLE).
  nadpiszPole(plik, 55001, "BCW_T", "zly");
  nadpiszPole(plik, 20001, "NLE", "abc");
  nadpiszPole(plik, 20001, "BCW_T", "xyz");
  try {
    PrzeliczClInput(tab, bc, TParametryCL{}, plik);
    ADD_FAILURE() << "accepted";
  } catch (const Blad& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("rekord 20001"), std::string::npos) << m;
    EXPECT_NE(m.find("„BCW_T”"), std::string::npos) << m;
  }
  EXPECT_EQ(tab[size_t(n)].v[4], 1);  // kept from the read before
}

TEST(PrzeliczClInput, BadParameterRowsMatterOnlyWhenUsed) {
  KatalogTestu kat;
  const fs::path plik = kat.sciezka / "DATA" / "CL_INPUT.DBF";
  zapiszClInput(plik, {rekord(1, 100, 0, 0, 0, 100)});
  TParametryCL p;
  WypelnijParametry(p);
  p.ParametryCL = true;
  p.Komorki[6][1] = "?";  // Jodła, used by no cell
  TTabOfCL tab;
  std::vector<double> bc;
  EXPECT_NO_THROW(PrzeliczClInput(tab, bc, p, plik));
  p.EditKGIBB = "trzysta";
  EXPECT_THROW(PrzeliczClInput(tab, bc, p, plik), Blad);
}

TEST(PrzeliczClInput, MissingFieldOrFile) {
  KatalogTestu kat;
  const fs::path plik = kat.sciezka / "DATA" / "CL_INPUT.DBF";
  TTabOfCL tab;
  std::vector<double> bc;
  EXPECT_THROW(PrzeliczClInput(tab, bc, TParametryCL{}, plik), Blad);
  zapiszClInput(plik, {rekord(1, 100, 0, 0, 0)}, "NLE");
  try {
    PrzeliczClInput(tab, bc, TParametryCL{}, plik);
    ADD_FAILURE() << "accepted";
  } catch (const Blad& e) {
    EXPECT_NE(std::string(e.what()).find("NLE"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(tab.empty());
}

TEST(PrzeliczClInput, OnlyTheFieldsOfTheChosenSourceAreRequired) {
  KatalogTestu kat;
  const fs::path plik = kat.sciezka / "DATA" / "CL_INPUT.DBF";
  TParametryCL p;
  WypelnijParametry(p);
  TTabOfCL tab;
  std::vector<double> bc;
  zapiszClInput(plik, {rekord(1, 100, 0, 0, 0)}, "GAT");
  EXPECT_NO_THROW(PrzeliczClInput(tab, bc, p, plik));
  p.ParametryCL = true;
  EXPECT_THROW(PrzeliczClInput(tab, bc, p, plik), Blad);
  zapiszClInput(plik, {rekord(1, 100, 0, 0, 0)}, "BCU");
  EXPECT_NO_THROW(PrzeliczClInput(tab, bc, p, plik));
  p.ParametryCL = false;
  EXPECT_THROW(PrzeliczClInput(tab, bc, p, plik), Blad);
}

TEST(PrzeliczClInput, ARewrittenTableIsReadAgain) {
  KatalogTestu kat;
  const fs::path plik = kat.sciezka / "DATA" / "CL_INPUT.DBF";
  TTabOfCL tab;
  std::vector<double> bc;
  for (int nle = 1; nle <= 3; ++nle) {
    zapiszClInput(plik, {rekord(1, 100, 0, 0, nle)});
    PrzeliczClInput(tab, bc, TParametryCL{}, plik);
    EXPECT_EQ(tab[1].v[4], nle);
  }
}

// ------------------------------------------------------------------- maps

ObiektMDL kwadrat(double x, double y) { return ObiektMDL{{{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x, y}}}; }

void zapiszSiatke(const fs::path& plik, int n) {
  std::vector<ObiektMDL> o;
  for (int i = 0; i < n; ++i) o.push_back(kwadrat(i % 20, i / 20));
  ZapiszPlikMDL(plik, 5, o);
}

// A 50 km grid of 3 cells and a 1 km grid of 12 cells. 1 km cells 1..10 lie
// in 50 km cell 1, 11 and 12 in cell 2; cell 3 holds none. The other 1 km
// cells are spread over 50 km cells 4..270 and have no critical loads.
class MapyCL : public ::testing::Test {
protected:
  void SetUp() override {
    zapiszSiatke(kat.sciezka / "DATA" / "EMEP_50.MDL", 3);
    zapiszSiatke(kat.sciezka / "DATA" / "EMEP_01.MDL", 12);
    zapiszSiatke(kat.sciezka / "DATA" / "EMEP_50_DUZA.MDL", 271);
    setRootDir(kat.sciezka);
    for (auto& m : mapy) m = TMapsObj(katalog.get());
    id50.assign(size_t(LiczbaKomorek1x1) + 1, 0);
    for (int r = 1; r <= LiczbaKomorek1x1; ++r) id50[size_t(r)] = r <= 10 ? 1 : r <= 12 ? 2 : 4 + r % 267;
    tab.assign(size_t(MaksKomorekCL) + 1, TRecCL{});
    for (auto& w : tab) w.v.fill(NoDataInt);
    // Column c of cell i: (11 - i) * 10 + c, so cell 10 holds the smallest.
    for (int i = 1; i <= 12; ++i)
      for (int c = 0; c < 5; ++c) tab[size_t(i)].v[size_t(c)] = (11 - i) * 10 + c;
  }
  void warstwy(const char* siatka) {
    for (int k : {9, 10, 11, 12, 25}) {
      const int s = mapy[size_t(k)].DodajWarstwe(siatka, true);
      ASSERT_GT(s, 0);
      mapy[size_t(k)].PrzydzielWartosci(s, k == 9);
    }
  }
  std::vector<double>& v(int k, const char* siatka) {
    return *mapy[size_t(k)].Wartosci(mapy[size_t(k)].ZnajdzWarstwe(siatka));
  }

  KatalogTestu kat;
  std::unique_ptr<TKatalogMap> katalog = std::make_unique<TKatalogMap>();
  TMapyOkna mapy;
  std::vector<int32_t> id50;
  TTabOfCL tab;
};

TEST_F(MapyCL, PercentileOfEach50kmCell) {
  warstwy("DATA\\EMEP_50");
  TWejscieCL we{"DATA\\EMEP_50", 5};
  // 10 values at 5 %: the 2nd smallest; cell 10 holds 10 + c, cell 9 20 + c.
  TSumaCL s = PrzeliczCL(mapy, 9, tab, id50, we);
  EXPECT_EQ(v(9, "EMEP_50")[0], 20.0);
  EXPECT_EQ(v(9, "EMEP_50")[1], 0.0);  // 2 values (0, -10), x = 0.1: the 2nd smallest
  EXPECT_EQ(v(9, "EMEP_50")[2], NoDataValue);  // holds no 1 km cell, adds nothing
  EXPECT_DOUBLE_EQ(s.Suma, 20.0);
  EXPECT_EQ(mapy[9].Tryb(mapy[9].ZnajdzWarstwe("EMEP_50")), 1);

  we.Percentyl = 50;  // 10 values: x = 5 -> 5th smallest = cell 6
  s = PrzeliczCL(mapy, 11, tab, id50, we);
  EXPECT_EQ(v(11, "EMEP_50")[0], 52.0);
  EXPECT_EQ(v(11, "EMEP_50")[1], -8.0);  // 2 values: x = 1 -> 1st: cell 12 (-10 + 2)
  EXPECT_DOUBLE_EQ(s.Suma, 44.0);
  EXPECT_EQ(s.Tekst.rfind("0 ", 0), 0u) << s.Tekst;

  we.Percentyl = 95;
  s = PrzeliczCL(mapy, 25, tab, id50, we);
  EXPECT_EQ(v(25, "EMEP_50")[0], 104.0);  // x = 9.5 -> the 10th, the largest (cell 1)
  EXPECT_TRUE(s.Tekst.empty());  // NLE shows no sum

  // A cell without critical loads takes no part: 9 values, x = 8.55 -> the 9th.
  tab[1].v.fill(NoDataInt);
  PrzeliczCL(mapy, 25, tab, id50, we);
  EXPECT_EQ(v(25, "EMEP_50")[0], 94.0);

  // A percentile that is none is refused; the values stay.
  for (int zly : {0, -5, 101}) EXPECT_THROW(PrzeliczCL(mapy, 25, tab, id50, TWejscieCL{"DATA\\EMEP_50", zly}), Blad);
  EXPECT_EQ(v(25, "EMEP_50")[0], 94.0);
}

// The percentile edge cases on the map: at 5 %, 20 values give the
// smallest (x = 1.0), 30 values the 2nd smallest (x = 1.5), one value
// itself; the values are taken in any order.
TEST_F(MapyCL, PercentilePositionsOnTheMap) {
  warstwy("DATA\\EMEP_50");
  for (int r = 1; r <= LiczbaKomorek1x1; ++r) id50[size_t(r)] = r <= 20 ? 1 : r <= 50 ? 2 : r == 51 ? 3 : 4 + r % 267;
  for (int i = 1; i <= 51; ++i)
    for (int c = 0; c < 5; ++c) tab[size_t(i)].v[size_t(c)] = (i * 37) % 1000 + c;  // distinct, unordered
  const auto posortowane = [&](int od, int doo, int c) {
    std::vector<int> w;
    for (int i = od; i <= doo; ++i) w.push_back(tab[size_t(i)].v[size_t(c)]);
    std::sort(w.begin(), w.end());
    return w;
  };
  const TSumaCL s = PrzeliczCL(mapy, 10, tab, id50, TWejscieCL{"DATA\\EMEP_50", 5});
  const auto& V = v(10, "EMEP_50");
  EXPECT_EQ(V[0], double(posortowane(1, 20, 1)[0]));
  EXPECT_EQ(V[1], double(posortowane(21, 50, 1)[1]));
  EXPECT_EQ(V[2], double(tab[51].v[1]));
  EXPECT_DOUBLE_EQ(s.Suma, V[0] + V[1] + V[2]);

  // 10 values at 5 %: the 2nd smallest (x = 0.5).
  for (int r = 1; r <= 20; ++r) id50[size_t(r)] = r <= 10 ? 1 : 4 + r % 267;
  PrzeliczCL(mapy, 10, tab, id50, TWejscieCL{"DATA\\EMEP_50", 5});
  EXPECT_EQ(V[0], double(posortowane(1, 10, 1)[1]));

  // 30 values at 95 %: x = 28.5 -> the 29th; at 75 %: x = 22.5 -> the 23rd.
  PrzeliczCL(mapy, 10, tab, id50, TWejscieCL{"DATA\\EMEP_50", 95});
  EXPECT_EQ(V[1], double(posortowane(21, 50, 1)[28]));
  PrzeliczCL(mapy, 10, tab, id50, TWejscieCL{"DATA\\EMEP_50", 75});
  EXPECT_EQ(V[1], double(posortowane(21, 50, 1)[22]));
  EXPECT_EQ(V[2], double(tab[51].v[1]));
}

TEST_F(MapyCL, SumLabelsShowTheSumOver10000InGroupsOfThree) {
  std::string t;
  for (int n = 1; n <= 141; ++n) t += "T" + std::to_string(n) + ";\r\n";
  WczytajJezykZTekstu(t, "test.lng");
  warstwy("DATA\\EMEP_01");
  // 12 cells of 1 028 806 575: the sum 12 345 678 900, / 10000 = 1 234 567.89.
  for (int i = 1; i <= 12; ++i) tab[size_t(i)].v.fill(1028806575);
  TSumaCL s = PrzeliczCL(mapy, 9, tab, id50, TWejscieCL{"DATA\\EMEP_01", 5});
  EXPECT_EQ(s.Tekst, "1 234 568 T141");
  // 4 of 5: 0.0005 -> "0"; no value with data: the sum 0, "0".
  for (int i = 1; i <= 12; ++i) tab[size_t(i)].v.fill(i == 1 ? 5 : NoDataInt);
  s = PrzeliczCL(mapy, 12, tab, id50, TWejscieCL{"DATA\\EMEP_01", 5});
  EXPECT_EQ(s.Tekst, "0 T141");
  tab[1].v.fill(-123456789);
  s = PrzeliczCL(mapy, 11, tab, id50, TWejscieCL{"DATA\\EMEP_01", 5});
  EXPECT_EQ(s.Tekst, "-12 346 T141");
  s = PrzeliczCL(mapy, 25, tab, id50, TWejscieCL{"DATA\\EMEP_01", 5});
  EXPECT_TRUE(s.Tekst.empty());
  ZwolnijJezyk();
}

// Counts the busy-indicator calls.
struct LicznikPostepu : Postep {
  int start = 0, krok = 0, koniec = 0;
  void StartObliczen() override { ++start; }
  void KrokObliczen() override { ++krok; }
  void KoniecObliczen() override { ++koniec; }
};

TEST_F(MapyCL, BusyIndicatorEndsAlsoOnAFault) {
  warstwy("DATA\\EMEP_50");
  LicznikPostepu licznik;
  UstawPostep(&licznik);
  const fs::path plik = kat.sciezka / "DATA" / "CL_INPUT.DBF";
  std::vector<double> bc;
  zapiszClInput(plik, {rekord(1, 100, 0, 0, 0), rekord(0, 100, 0, 0, 0)});
  EXPECT_THROW(PrzeliczLadunki(mapy, tab, bc, TParametryCL{}, id50, TWejscieCL{"DATA\\EMEP_50", 5}, plik), Blad);
  zapiszClInput(plik, {rekord(1, 100, 0, 0, 0), rekord(2, 100, 0, 0, 0)});
  EXPECT_NO_THROW(PrzeliczLadunki(mapy, tab, bc, TParametryCL{}, id50, TWejscieCL{"DATA\\EMEP_50", 5}, plik));
  UstawPostep(nullptr);
  EXPECT_GT(licznik.start, 0);
  EXPECT_EQ(licznik.start, licznik.koniec);
  EXPECT_GE(licznik.krok, 3);  // one per record read
}

TEST_F(MapyCL, OneKilometreGridTakesTheTable) {
  warstwy("DATA\\EMEP_01");
  for (int i = 1; i <= 12; ++i) tab[size_t(i)].v[3] = 1000 * i;
  tab[4].v.fill(NoDataInt);  // a cell CL_INPUT does not name
  const TSumaCL s = PrzeliczCL(mapy, 12, tab, id50, TWejscieCL{"DATA\\EMEP_01", 5});
  const auto& V = v(12, "EMEP_01");
  ASSERT_EQ(V.size(), 12u);
  EXPECT_EQ(V[0], 1000.0);
  EXPECT_EQ(V[3], NoDataValue);
  EXPECT_EQ(V[11], 12000.0);
  EXPECT_DOUBLE_EQ(s.Suma, 78000.0 - 4000.0);
  // Sum / 10000 = 7.4, shown as "7" and the unit text.
  EXPECT_EQ(s.Tekst.rfind("7 ", 0), 0u) << s.Tekst;
}

TEST_F(MapyCL, BadCellLinksStopBeforeAnyValueChanges) {
  warstwy("DATA\\EMEP_50");
  v(9, "EMEP_50") = {1, 2, 3};
  struct Przypadek {
    int rekord, wartosc;
    const char* wKomunikacie;
  };
  const Przypadek przypadki[] = {
      {5, 0, "rekord 5: pole ID_50 = 0"},
      {88383, 271, "rekord 88383: pole ID_50 = 271"},
      {12, -3, "rekord 12: pole ID_50 = -3"},
  };
  for (const auto& c : przypadki) {
    auto zle = id50;
    zle[size_t(c.rekord)] = c.wartosc;
    try {
      PrzeliczCL(mapy, 9, tab, zle, TWejscieCL{"DATA\\EMEP_50", 5});
      ADD_FAILURE() << "accepted";
    } catch (const Blad& e) {
      EXPECT_NE(std::string(e.what()).find(c.wKomunikacie), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("EMEP_01.DBF"), std::string::npos) << e.what();
    }
    EXPECT_EQ(v(9, "EMEP_50"), (std::vector<double>{1, 2, 3}));
  }
  // A table shorter than 88383 cells leaves the rest without a 50 km cell.
  std::vector<int32_t> krotka(id50.begin(), id50.begin() + 1000);
  EXPECT_THROW(PrzeliczCL(mapy, 9, tab, krotka, TWejscieCL{"DATA\\EMEP_50", 5}), Blad);
  // More than 2500 cells in one 50 km cell.
  auto pelna = id50;
  for (int r = 13; r <= 2600; ++r) pelna[size_t(r)] = 3;
  EXPECT_THROW(PrzeliczCL(mapy, 9, tab, pelna, TWejscieCL{"DATA\\EMEP_50", 5}), Blad);
  EXPECT_EQ(v(9, "EMEP_50"), (std::vector<double>{1, 2, 3}));
}

TEST_F(MapyCL, LayerFaults) {
  // No layer of the grid in the kind.
  EXPECT_THROW(PrzeliczCL(mapy, 9, tab, id50, TWejscieCL{"DATA\\EMEP_50", 5}), Blad);
  // A 50 km layer of more than 270 objects.
  const int s = mapy[9].DodajWarstwe("DATA\\EMEP_50_DUZA", true);
  mapy[9].PrzydzielWartosci(s, true);
  EXPECT_THROW(PrzeliczCL(mapy, 9, tab, id50, TWejscieCL{"DATA\\EMEP_50_DUZA", 5}), Blad);
  // Not a critical-load kind.
  EXPECT_THROW(PrzeliczCL(mapy, 13, tab, id50, TWejscieCL{"DATA\\EMEP_50", 5}), Blad);
}

TEST_F(MapyCL, WholeCalculationIsAllOrNothing) {
  warstwy("DATA\\EMEP_01");
  const fs::path plik = kat.sciezka / "DATA" / "CL_INPUT.DBF";
  std::vector<RekordCL> rek;
  for (int i = 1; i <= 12; ++i) rek.push_back(rekord(i, 100 * i, i, 2, i));
  zapiszClInput(plik, rek);
  std::vector<double> bc;
  TWynikCL w = PrzeliczLadunki(mapy, tab, bc, TParametryCL{}, id50, TWejscieCL{"DATA\\EMEP_01", 5}, plik);
  EXPECT_EQ(v(9, "EMEP_01")[2], 600.0);
  EXPECT_EQ(v(10, "EMEP_01")[2], 5.0);  // Nu + Ni
  EXPECT_EQ(v(25, "EMEP_01")[11], 12.0);
  EXPECT_EQ(w.Warstwy[0], mapy[9].ZnajdzWarstwe("EMEP_01"));
  EXPECT_DOUBLE_EQ(w.Sumy[1].Suma, 24.0 + 78.0);
  EXPECT_EQ(tab[12].v[4], 12);

  // A bad record: the table, BCdepVSD and the maps keep the last values.
  rek[5].PS_HA_M3 = -1;
  rek[5].BCU = 1e9;
  zapiszClInput(plik, rek);
  const auto przed = v(9, "EMEP_01");
  const auto bcPrzed = bc;
  EXPECT_THROW(PrzeliczLadunki(mapy, tab, bc, TParametryCL{}, id50, TWejscieCL{"DATA\\EMEP_01", 5}, plik), Blad);
  EXPECT_EQ(v(9, "EMEP_01"), przed);
  EXPECT_EQ(tab[12].v[4], 12);
  EXPECT_EQ(bc, bcPrzed);
}

TEST(SiatkaCL50, NameTest) {
  EXPECT_TRUE(SiatkaCL50("DATA\\EMEP_50"));
  EXPECT_TRUE(SiatkaCL50("data\\emep_50"));
  EXPECT_FALSE(SiatkaCL50("DATA\\EMEP_01"));
  EXPECT_FALSE(SiatkaCL50("EMEP_5"));
}

}  // namespace
}  // namespace tervo
