// Pieces of the model-data generator that a small input shows better than the
// whole data set: the language file encoding, the scenario header layout and
// the range checks of the self-check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/error.h"
#include "scenario_emissions.h"
#include "scenarios/scenario_file.h"
#include "text_language.h"
#include "verify_dataset.h"

namespace fs = std::filesystem;
using namespace tervo;
using namespace tervo::datagen;

namespace {

fs::path katalogZrodel(const std::string& tresc) {
  const fs::path p = fs::temp_directory_path() / ("tervo_jezyk_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p / "language");
  std::ofstream(p / "language" / "language_pl.txt", std::ios::binary) << tresc;
  return p;
}

TEST(PlikJezyka, KodowanieIKonceWierszy) {
  struct Przypadek {
    const char* zrodlo;
    const char* wynik;
  };
  const Przypadek przypadki[] = {
      {"Siatka;1\n#uwaga\nWartość;2\n", "Siatka;1\r\n#uwaga\r\nWarto\x9c\xe6;2\r\n"},
      {"a;1\r\nb;2", "a;1\r\nb;2\r\n"},              // CR LF kept, a last line without a line end
      {"\xEF\xBB\xBFŻółw;\n\n", "\xaf\xf3\xb3w;\r\n\r\n"},  // the BOM dropped, an empty text kept
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.zrodlo);
    const fs::path src = katalogZrodel(p.zrodlo);
    EXPECT_EQ(zbudujPlikJezyka(src), std::string(p.wynik));
    fs::remove_all(src);
  }
}

TEST(PlikJezyka, ZnakSpozaStronyKodowejIBrakPlikuSaBledem) {
  const fs::path src = katalogZrodel("dobry;1\nzły 漢;2\n");
  try {
    zbudujPlikJezyka(src);
    FAIL();
  } catch (const Blad& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("language_pl.txt"), std::string::npos) << m;
    EXPECT_NE(m.find("wiersz 2"), std::string::npos) << m;
  }
  fs::remove_all(src / "language");
  EXPECT_THROW(zbudujPlikJezyka(src), Blad);
  fs::remove_all(src);
}

// An English file with a line more or less than the Polish one would put
// texts on the wrong numbers: nothing is written and both files are named.
TEST(PlikJezyka, JezykiOInnejLiczbieTekstowSaBledemINicNieZapisuja) {
  const fs::path src = katalogZrodel("# uwaga\nSiatka;1\nWartość;2\n");
  const fs::path data = src / "DATA";
  fs::create_directories(data);
  struct Przypadek {
    const char* en;
    bool dobry;
  } przypadki[] = {{"# comment\nGrid;1\nValue;2\n", true}, {"Grid;1\n", false}, {"Grid;1\nValue;2\n;3\n", false}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.en);
    fs::remove(data / "language.lng");
    fs::remove(data / "language_en.lng");
    std::ofstream(src / "language" / "language_en.txt", std::ios::binary) << p.en;
    if (p.dobry) {
      zapiszPlikiJezykow(src, data);
      EXPECT_TRUE(fs::exists(data / "language.lng"));
      EXPECT_TRUE(fs::exists(data / "language_en.lng"));
      continue;
    }
    try {
      zapiszPlikiJezykow(src, data);
      FAIL();
    } catch (const Blad& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("language_en.txt"), std::string::npos) << m;
      EXPECT_NE(m.find("language_pl.txt"), std::string::npos) << m;
    }
    EXPECT_FALSE(fs::exists(data / "language.lng"));
  }
  fs::remove_all(src);
}

TEST(NaglowekScenariusza, UkladBajtowICzytanieProgramem) {
  ScenariuszDemo s;
  s.nazwa = "TEST_2000";
  s.rodzaj = 2;
  s.autor = "Zespół";
  s.data = "03-06-30";
  s.opis = "Pierwsza linia\r\nDruga łódź";
  const auto b = naglowekSce(s);
  ASSERT_EQ(b.size(), size_t(RozmiarPlikuSce));
  EXPECT_EQ(std::string(b.begin(), b.begin() + 11), "SCE03-06-30");
  EXPECT_EQ(b[11 + 6], 1);     // "Zespół" is 6 bytes in Windows-1250
  EXPECT_EQ(b[11 + 7], 'X');
  EXPECT_EQ(b[60], 'X');
  EXPECT_LT(b[61], 100);
  EXPECT_EQ(b[62], 2);
  EXPECT_LT(b[63], 200);
  EXPECT_LT(b[64], 150);
  EXPECT_EQ(b.back(), 'X');
  EXPECT_EQ(naglowekSce(s), b);  // the filler bytes do not change between runs

  const fs::path p = fs::temp_directory_path() / ("tervo_sce_" + std::to_string(::getpid()) + ".SCE");
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  TRecSce r;
  CzytajNaglowekSce(p, s.nazwa, r);
  EXPECT_EQ(r.RodzajSce, 2);
  EXPECT_EQ(r.AutorSce, s.autor);
  EXPECT_EQ(r.OpisSce, s.opis);
  EXPECT_EQ(r.DataSce, s.data);
  fs::remove(p);

  s.autor = std::string(49, 'a');
  EXPECT_NO_THROW(naglowekSce(s));
  s.autor += "a";  // no room for the end byte
  EXPECT_THROW(naglowekSce(s), Blad);
}

// A report that satisfies every range; each case spoils one value.
RaportZbioru dobryRaport() {
  RaportZbioru r;
  r.root = "/zbior";
  r.udzialCLmaxS200_2000 = 0.9;
  OcenaScenariusza a;
  a.nazwa = "GMINY_2000";
  a.udzialS400_1200 = a.udzialN400_1200 = 0.9;
  a.sredniaS = 900;
  a.maksN = 700;
  a.udzialKrajowyS = 0.6;
  a.udzialSte05_2[0] = a.udzialSte05_2[1] = a.udzialSte05_2[2] = 0.95;
  a.udzialPrzekroczenAC = 0.4;
  OcenaScenariusza b = a;
  b.nazwa = "GMINY_2010";
  b.udzialPrzekroczenAC = 0.3;
  OcenaScenariusza c = a;
  c.nazwa = "EMEP_2000";
  r.scenariusze = {a, b, c};
  return r;
}

TEST(KontrolaZakresow, KazdyZakresJestSprawdzany) {
  EXPECT_NO_THROW(sprawdzZakresy(dobryRaport()));
  struct Przypadek {
    const char* opis;
    void (*zepsuj)(RaportZbioru&);
    const char* plik;
  };
  const Przypadek przypadki[] = {
      {"CLmax(S)", [](RaportZbioru& r) { r.udzialCLmaxS200_2000 = 0.5; }, "CL_INPUT.DBF"},
      {"depozycja S", [](RaportZbioru& r) { r.scenariusze[0].udzialS400_1200 = 0.6; }, "GMINY_2000.SCE"},
      {"depozycja N", [](RaportZbioru& r) { r.scenariusze[0].udzialN400_1200 = 0.6; }, "GMINY_2000.SCE"},
      {"udział krajowy za duży", [](RaportZbioru& r) { r.scenariusze[0].udzialKrajowyS = 0.7; }, "GMINY_2000.SCE"},
      {"udział krajowy za mały", [](RaportZbioru& r) { r.scenariusze[0].udzialKrajowyS = 0.5; }, "GMINY_2000.SCE"},
      {"stężenie NH3", [](RaportZbioru& r) { r.scenariusze[0].udzialSte05_2[2] = 0.3; }, "GMINY_2000.SCE"},
      {"przekroczenia", [](RaportZbioru& r) { r.scenariusze[0].udzialPrzekroczenAC = 0.6; }, "GMINY_2000.SCE"},
      {"rok 2010", [](RaportZbioru& r) { r.scenariusze[1].udzialPrzekroczenAC = 0.45; }, "GMINY_2000.SCE"},
      {"scenariusz siatkowy", [](RaportZbioru& r) { r.scenariusze[2].sredniaS = 950; }, "GMINY_2000.SCE"},
      {"brak scenariusza", [](RaportZbioru& r) { r.scenariusze.pop_back(); }, "SCE"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    RaportZbioru r = dobryRaport();
    p.zepsuj(r);
    try {
      sprawdzZakresy(r);
      ADD_FAILURE() << "nie wykryto";
    } catch (const Blad& e) {
      EXPECT_NE(std::string(e.what()).find(p.plik), std::string::npos) << e.what();
    }
  }
}

}  // namespace
