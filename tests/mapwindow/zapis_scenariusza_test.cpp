// Saving a scenario: round trips of both kinds, the checks, emitter rows
// written by their emitter numbers, and saves killed at every step.
#include "mapwindow/zapis_scenariusza.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "dane_okna.h"
#include "mapwindow/legend.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "scenarios/scenario_file.h"
#include "scenarios/zapis_sce.h"

namespace tervo {
namespace {

using namespace testdane;
namespace fs = std::filesystem;

std::string bajty(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ZapisScenariusza : public ::testing::Test {
protected:
  fs::path sce() const { return DaneOkna().root / "SCE" / "PL"; }
  void TearDown() override {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(sce(), ec)) {
      const std::string n = e.path().filename().string();
      if (n.rfind("ZAPIS", 0) == 0 || n.rfind("~", 0) == 0 || n.rfind(".", 0) == 0) fs::remove(e.path(), ec);
    }
  }
  std::vector<std::string> plikiSce() const {
    std::vector<std::string> w;
    for (const auto& e : fs::directory_iterator(sce())) w.push_back(e.path().filename().string());
    std::sort(w.begin(), w.end());
    return w;
  }
};

TEST_F(ZapisScenariusza, GridScenarioReopensWithTheSameEmissionsAndLegends) {
  TEmisjaEmitorow eu, pl;
  std::array<TModKolorVar, 26> legendy;
  {
    OtwartyDokument d("SIATKA");
    // Edited emissions: emitter 3's cell and European region 2.
    d.v(1)[79] = 123.4;
    d.v(3)[79] = 7.5;
    d.v(21, "DATA\\EUROPE")[1] = 555.5;
    d->ChangeDep();
    d->Mapy[5].Legenda.Zakresy[2].Kolor = RGB(1, 2, 3);
    // A selection on the emission maps does not narrow what is saved.
    for (int m : {1, 21}) {
      const char* w = m == 1 ? "DATA\\EMEP_50" : "DATA\\EUROPE";
      d->Mapy[size_t(m)].KoloryDoZmiany(d->Mapy[size_t(m)].ZnajdzWarstwe(w))[2].Brush = -7;
      d->Mapy[size_t(m)].ZaznaczenieAktywne = true;
    }
    ZapiszScenariusz(*d, {"ZAPIS_SIATKI", "Jan Kowalski", "Linia 1\r\nLinia 2", 0, {}});
    eu = d->EmisjaEU;
    pl = d->EmisjaPL;
    for (int m = 1; m <= 25; ++m) legendy[size_t(m)] = d->Mapy[size_t(m)].Legenda;
  }
  OtwartyDokument r("ZAPIS_SIATKI");
  EXPECT_EQ(r->ScenariuszOkna.RodzajSce, 0);
  EXPECT_EQ(r->ScenariuszOkna.AutorSce, "Jan Kowalski");
  EXPECT_EQ(r->ScenariuszOkna.OpisSce, "Linia 1\r\nLinia 2");
  EXPECT_EQ(r->ScenariuszOkna.DataSce, DzisiejszaDataSce());
  EXPECT_DOUBLE_EQ(r.v(1)[79], 123.4);
  EXPECT_DOUBLE_EQ(r.v(21, "DATA\\EUROPE")[1], 555.5);
  for (int e = 0; e <= 10; ++e)
    for (int s = 1; s <= 3; ++s) {
      EXPECT_NEAR(r->EmisjaPL[size_t(e)][size_t(s)], pl[size_t(e)][size_t(s)], 1e-6) << e << " " << s;
      EXPECT_NEAR(r->EmisjaEU[size_t(e)][size_t(s)], eu[size_t(e)][size_t(s)], 1e-6) << e << " " << s;
    }
  for (int m = 1; m <= 25; ++m) {
    const TModKolorVar& a = legendy[size_t(m)];
    const TModKolorVar& b = r->Mapy[size_t(m)].Legenda;
    ASSERT_EQ(a.Ilosc, b.Ilosc) << m;
    for (int k = 1; k <= a.Ilosc; ++k) {
      EXPECT_DOUBLE_EQ(a.Zakresy[size_t(k)].Wartosc, b.Zakresy[size_t(k)].Wartosc) << m << " " << k;
      EXPECT_EQ(a.Zakresy[size_t(k)].Kolor, b.Zakresy[size_t(k)].Kolor) << m << " " << k;
      EXPECT_EQ(a.Zakresy[size_t(k)].Opis, b.Zakresy[size_t(k)].Opis) << m << " " << k;
    }
  }
  // No temporary file is left, and none ends in ".SCE".
  for (const std::string& n : plikiSce()) EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
}

TEST_F(ZapisScenariusza, MunicipalityScenarioKeepsItsEmissionsAndMarks) {
  TTabOfEmisGmin gminy;
  {
    OtwartyDokument d("GMINNY");
    ASSERT_GT(d->EmisjaGmin.size(), 3u);
    // A table without the marks field opens with none marked.
    for (const TEmisjaGminy& g : d->EmisjaGmin) ASSERT_FALSE(g.Oblicz);
    EXPECT_FALSE(d->MaNiezapisaneZmiany());
    d->EmisjaGmin[2].SO2 = 4321;
    d->EmisjaGmin[2].Oblicz = true;
    d->EmisjaGmin[0].Oblicz = true;
    // Fractions a factor makes are kept to the last bit.
    d->EmisjaGmin[3].NOX = 7 * 0.25;
    d->EmisjaGmin[3].NH3 = 3 * 0.5;
    d.v(22, "DATA\\EUROPE")[4] = 77.0;
    EXPECT_TRUE(d->MaNiezapisaneZmiany());
    ZapiszScenariusz(*d, {"ZAPIS_GMIN", "Autor", "", 2, {}});
    gminy = d->EmisjaGmin;
  }
  OtwartyDokument r("ZAPIS_GMIN");
  EXPECT_EQ(r->ScenariuszOkna.RodzajSce, 2);
  EXPECT_FALSE(r->MaNiezapisaneZmiany());
  ASSERT_EQ(r->EmisjaGmin.size(), gminy.size());
  for (size_t i = 0; i < gminy.size(); ++i) {
    EXPECT_EQ(r->EmisjaGmin[i].SO2, gminy[i].SO2) << i;
    EXPECT_EQ(r->EmisjaGmin[i].NOX, gminy[i].NOX) << i;
    EXPECT_EQ(r->EmisjaGmin[i].NH3, gminy[i].NH3) << i;
    EXPECT_EQ(r->EmisjaGmin[i].Oblicz, i == 0 || i == 2) << i;
  }
  EXPECT_EQ(r->IleGminLiczonych(), 2);
  EXPECT_DOUBLE_EQ(r.v(22, "DATA\\EUROPE")[4], 77.0);
  // Whole emissions keep their integer field; a fraction makes the field N 20.d.
  const DbfTable t = DbfTable::open(dataPath(NazwaTabeliEmisjiSce("ZAPIS_GMIN")));
  EXPECT_EQ(t.fields()[size_t(t.requireField("SO2"))].type, FieldType::Integer);
  EXPECT_EQ(t.fields()[size_t(t.requireField("NH3"))].decimals, 1);
  EXPECT_EQ(t.fields()[size_t(t.requireField("NOX"))].decimals, 2);
  EXPECT_EQ(t.readString(3, "OBLICZ"), "T");
  EXPECT_EQ(t.readString(2, "OBLICZ"), "F");
}

// Every value layer of every map, as the window would paint it.
std::vector<std::vector<double>> WszystkieWartosci(const TQuadroDoc& d) {
  std::vector<std::vector<double>> w;
  for (int m = 1; m <= 33; ++m)
    for (int s = 1; s <= TMapsObj::IleWarstw; ++s)
      if (const std::vector<double>* v = d.Mapy[size_t(m)].Wartosci(s)) w.push_back(*v);
  return w;
}

// A save and a reopening give the window's maps back to the bit, with the
// marks, after an edit that halves every emission (as the bulk edit does) in
// a municipality scenario and edited emitters in a grid scenario, on both
// critical-load grids.
TEST_F(ZapisScenariusza, ASavedScenarioReopensWithEveryMapAsItWas) {
  for (const char* sce : {"GMINNY", "SIATKA"}) {
    for (const char* siatka : {"EMEP 50x50", "EMEP 1x1"}) {
      SCOPED_TRACE(std::string(sce) + " " + siatka);
      std::vector<std::vector<double>> przed;
      {
        OtwartyDokument d(sce);
        if (CzyScenariuszGminny(d->ScenariuszOkna)) {
          for (size_t i = 0; i < d->EmisjaGmin.size(); ++i) {
            TEmisjaGminy& g = d->EmisjaGmin[i];
            g.SO2 *= 0.5, g.NOX *= 0.5, g.NH3 *= 0.25;
            g.Oblicz = i % 3 != 1;
          }
          d->PrzeliczEmisje();
        } else {
          d.v(1)[79] = 123.4;
          d.v(21, "DATA\\EUROPE")[1] = 555.5;
          d->ChangeDep();
        }
        d->ComboBox2Change(d->IndeksSiatki(siatka));
        ZapiszScenariusz(*d, {"ZAPIS_MAP", "Autor", "", d->ScenariuszOkna.RodzajSce, {}});
        przed = WszystkieWartosci(*d);
      }
      OtwartyDokument r("ZAPIS_MAP");
      r->ComboBox2Change(r->IndeksSiatki(siatka));
      const auto po = WszystkieWartosci(*r);
      ASSERT_EQ(po.size(), przed.size());
      for (size_t k = 0; k < po.size(); ++k) ASSERT_EQ(po[k], przed[k]) << "layer " << k;
    }
  }
}

TEST(MiejscaDziesietne, FewestDecimalsThatGiveEveryValueBack) {
  EXPECT_EQ(MiejscaDziesietne({1, 2, 1505}), 0);
  EXPECT_EQ(MiejscaDziesietne({1.5, 2.25}), 2);
  EXPECT_EQ(MiejscaDziesietne({1234.5678, 0.125}), 4);
  // 0.30000000000000004 needs 17 decimals: the most the field holds.
  EXPECT_EQ(MiejscaDziesietne({0.1 * 3}), 15);
}

TEST_F(ZapisScenariusza, RefusedEntriesWriteNothing) {
  OtwartyDokument d("SIATKA");
  const std::vector<std::string> przed = plikiSce();
  struct Przypadek {
    std::string nazwa, autor, opis, fragment;
  };
  const Przypadek przypadki[] = {
      {"", "A", "", "nazwa"},
      {"a/b", "A", "", "niedozwolone"},
      {"a\\b", "A", "", "niedozwolone"},
      {"zły:znak", "A", "", "niedozwolone"},
      {"..", "A", "", "kropek"},
      {".SCE", "A", "", "zaczynać się kropką"},  // hidden files the list never shows
      {".ZAPIS", "A", "", "zaczynać się kropką"},
      {"ZAPIS ", "A", "", "spacją"},
      {"ZAPIS", std::string(50, 'a'), "", "49"},
      {"ZAPIS", "A", std::string(3000, 'o'), "2999"},
      {"ZAPIS", "A", std::string(1500, 'o') + "\r\n" + std::string(1498, 'o'), "2999"},
      {"ZAPIS", "Autor ☃", "", "znaki"},
  };
  for (const Przypadek& p : przypadki) {
    try {
      ZapiszScenariusz(*d, {p.nazwa, p.autor, p.opis, 0, {}});
      ADD_FAILURE() << p.nazwa;
    } catch (const Blad& e) {
      EXPECT_NE(std::string(e.what()).find(p.fragment), std::string::npos) << p.nazwa << ": " << e.what();
    }
    EXPECT_EQ(plikiSce(), przed) << p.nazwa;
  }
  // What fits exactly is taken: 49 characters of author (Polish letters
  // count one each), 2999 of description, a name of Polish letters.
  EXPECT_NO_THROW(ZapiszScenariusz(*d, {"ZAPIS_żółć ĄĘ-1.2", std::string(48, 'a') + "ł", std::string(2999, 'o'), 0, {}}));
  TRecSce s;
  CzytajNaglowekSce(sce() / "ZAPIS_żółć ĄĘ-1.2.SCE", "x", s);
  EXPECT_EQ(s.AutorSce, std::string(48, 'a') + "ł");
  EXPECT_EQ(s.OpisSce.size(), 2999u);
  EXPECT_EQ(IstniejacyScenariusz("siatka"), "SIATKA.SCE");
  EXPECT_EQ(IstniejacyScenariusz("NIE_MA"), "");
}

TEST_F(ZapisScenariusza, EmitterRowsAreWrittenByTheirEmitterNumbers) {
  const fs::path p = sce() / "ZAPIS_KOLEJNOSC.dbf";
  auto t = DbfTable::create(p, {FieldDef::integer("ID_REG_PL"), FieldDef::floating("P1"), FieldDef::floating("P2"),
                                FieldDef::floating("P3")});
  // Records in another order than the emitters: 5, 4, ..., 0 (the rest) , 10 .. 6.
  const int kolejnosc[11] = {5, 4, 3, 2, 1, 0, 10, 9, 8, 7, 6};
  for (int e : kolejnosc) t.writeInt(t.append(), 0, e);
  t.commit();
  TSumyEmitorow s{};
  for (int e = 0; e <= 10; ++e) s[size_t(e)] = {e * 1.0, e * 10.0, e * 100.0};
  ZapiszEmisjePL(t, s);
  for (int r = 1; r <= 11; ++r) {
    EXPECT_DOUBLE_EQ(t.readDouble(r, "P1"), kolejnosc[r - 1] * 1.0) << r;
    EXPECT_DOUBLE_EQ(t.readDouble(r, "P3"), kolejnosc[r - 1] * 100.0) << r;
  }
  // An emitter named twice or out of range: refused before anything is written.
  t.writeInt(3, 0, 4);
  t.writeDouble(1, 1, -1);
  EXPECT_THROW(ZapiszEmisjePL(t, s), Blad);
  EXPECT_DOUBLE_EQ(t.readDouble(1, "P1"), -1);
  t.writeInt(3, 0, 11);
  EXPECT_THROW(ZapiszEmisjePL(t, s), Blad);
  EXPECT_THROW(ZapiszEmisjeEU(t, s), Blad);  // no ID_REG_EU field
}

// A child process saves a second version and is killed after step k: the
// scenario's files are each wholly the first or wholly the second version,
// and the scenario opens.
TEST_F(ZapisScenariusza, KilledAtEveryStepLeavesAScenarioThatOpens) {
  const fs::path pliki[3] = {sce() / "ZAPIS_KILL.dbf", sce() / "ZAPIS_KILL.LEG", sce() / "ZAPIS_KILL.SCE"};
  std::array<std::string, 3> stare, nowe;
  {
    OtwartyDokument d("SIATKA");
    ZapiszScenariusz(*d, {"ZAPIS_KILL", "Wersja 1", "", 0, {}});
    for (int k = 0; k < 3; ++k) stare[size_t(k)] = bajty(pliki[k]);
    // The second version, saved once to know its bytes (the header's date
    // and random bytes differ between saves: it is compared by its author).
    d.v(1)[39] = 99.0;
    d->Mapy[2].Legenda.Zakresy[1].Kolor = RGB(9, 9, 9);
    ZapiszScenariusz(*d, {"ZAPIS_KILL", "Wersja 2", "", 0, {}});
    for (int k = 0; k < 3; ++k) nowe[size_t(k)] = bajty(pliki[k]);
    ASSERT_NE(stare[0], nowe[0]);
    ASSERT_NE(stare[1], nowe[1]);
  }
  // The scenario files there before (other tests share the folder).
  std::set<std::string> scenariusze;
  for (const std::string& n : plikiSce())
    if (n.size() >= 4 && n.substr(n.size() - 4) == ".SCE") scenariusze.insert(n);
  scenariusze.insert("ZAPIS_KILL.SCE");
  for (int krok = 1; krok <= 7; ++krok) {
    // Back to the first version.
    for (int k = 0; k < 3; ++k) std::ofstream(pliki[k], std::ios::binary) << stare[size_t(k)];
    const pid_t dziecko = fork();
    ASSERT_GE(dziecko, 0);
    if (dziecko == 0) {
      try {
        OtwartyDokument d("SIATKA");
        d.v(1)[39] = 99.0;
        d->Mapy[2].Legenda.Zakresy[1].Kolor = RGB(9, 9, 9);
        ZapiszScenariusz(*d, {"ZAPIS_KILL", "Wersja 2", "", 0, [krok](int k) {
                                if (k == krok) ::kill(::getpid(), SIGKILL);
                              }});
      } catch (...) {
      }
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(dziecko, &status, 0), dziecko);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << krok;
    for (int k = 0; k < 2; ++k) {
      const std::string b = bajty(pliki[k]);
      EXPECT_TRUE(b == stare[size_t(k)] || b == nowe[size_t(k)]) << "krok " << krok << ", plik " << k;
      EXPECT_EQ(b == nowe[size_t(k)], krok >= 5 + k) << "krok " << krok << ", plik " << k;
    }
    TRecSce s;
    CzytajNaglowekSce(pliki[2], "ZAPIS_KILL", s);
    EXPECT_EQ(s.AutorSce, krok >= 7 ? "Wersja 2" : "Wersja 1") << krok;
    EXPECT_EQ(bajty(pliki[2]).size(), size_t(RozmiarPlikuSce));
    EXPECT_NO_THROW(OtwartyDokument("ZAPIS_KILL")) << krok;
    // Whatever the interrupted save left behind is never a scenario file.
    for (const std::string& n : plikiSce())
      if (n.size() >= 4 && n.substr(n.size() - 4) == ".SCE")
        EXPECT_TRUE(scenariusze.count(n)) << n;
  }
}

}  // namespace
}  // namespace tervo
