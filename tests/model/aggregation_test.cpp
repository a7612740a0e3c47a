#include "model/aggregation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "maps/katalog.h"
#include "maps/mdl.h"
#include "model/critical_loads.h"
#include "model/exceedances.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
constexpr double ND = NoDataValue;

ObiektMDL kwadrat(double x, double y, double w, double h) {
  return ObiektMDL{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}};
}

class Katalog {
public:
  Katalog() {
    std::string wzor = (fs::temp_directory_path() / "tervo_agr_XXXXXX").string();
    if (!::mkdtemp(wzor.data())) throw std::runtime_error("mkdtemp");
    root_ = wzor;
    fs::create_directories(root_ / "DATA" / "PL");
    fs::create_directories(root_ / "DATA" / "MonDep");
  }
  ~Katalog() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path data(const std::string& n) const { return root_ / "DATA" / n; }
  const fs::path& root() const { return root_; }

private:
  fs::path root_;
};

void piszPary(const fs::path& plik, const std::vector<std::pair<int, int>>& pary) {
  auto t = DbfTable::create(plik, {FieldDef::integer("ID"), FieldDef::integer("ID_EMEP50")});
  for (auto [u, c] : pary) {
    const int r = t.append();
    t.writeInt(r, 0, u);
    t.writeInt(r, 1, c);
  }
  t.commit();
}

// A link table with the shared areas: (unit, cell, km2).
void piszParyZPolami(const fs::path& plik, const std::vector<std::array<double, 3>>& pary) {
  auto t = DbfTable::create(plik, {FieldDef::integer("ID"), FieldDef::integer("ID_EMEP50"),
                                   FieldDef::floating("AREA_KM2", 12, 4)});
  for (const auto& p : pary) {
    const int r = t.append();
    t.writeInt(r, 0, int(p[0]));
    t.writeInt(r, 1, int(p[1]));
    t.writeDouble(r, 2, p[2]);
  }
  t.commit();
}

// A small world: six 50 km cells in a row, eight 1 km cells, divisions of 3
// municipalities, 2 districts, 1 voivodeship and one whose name carries no
// keyword, and a division listed without a map.
class Agregacja : public ::testing::Test {
protected:
  static constexpr int IleKomorek1km = 8;

  Katalog kat;
  std::unique_ptr<TKatalogMap> katalog = std::make_unique<TKatalogMap>();
  TMapyOkna mapy;
  TStanAgregacji stan;
  TKatAgreg agr;
  TListaAgregacji lista;

  void SetUp() override {
    setRootDir(kat.root());
    std::vector<ObiektMDL> siatka;
    for (int k = 0; k < 6; ++k) siatka.push_back(kwadrat(k, 0, 1, 1));
    ZapiszPlikMDL(kat.data("EMEP_50.MDL"), 5, siatka);
    std::vector<ObiektMDL> km;
    for (int k = 0; k < IleKomorek1km; ++k) km.push_back(kwadrat(k * 0.5, 0, 0.5, 0.5));
    ZapiszPlikMDL(kat.data("EMEP_01.MDL"), 5, km);
    auto jednostki = [&](const char* nazwa, int n) {
      std::vector<ObiektMDL> o;
      for (int i = 0; i < n; ++i) o.push_back(kwadrat(i * 2, 0, 2, 1));
      ZapiszPlikMDL(kat.data(std::string("PL/") + nazwa + ".MDL"), 5, o);
    };
    jednostki("GMINY", 3);
    jednostki("POWIATY", 2);
    jednostki("WOJEW", 1);
    jednostki("INNE", 2);
    piszPary(kat.data("PL/GMINY2GRID.DBF"), {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {3, 6}});
    piszPary(kat.data("PL/POWIATY2GRID.DBF"), {{1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}, {2, 6}});
    piszPary(kat.data("PL/WOJEW2GRID.DBF"), {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}});
    piszPary(kat.data("PL/INNE2GRID.DBF"), {{1, 1}, {2, 2}});
    {
      auto t = DbfTable::create(kat.data("adm2cl.DBF"), {FieldDef::integer("ID_GMINY"), FieldDef::integer("ID_POWIATY"),
                                                         FieldDef::integer("ID_WOJEW"), FieldDef::integer("ID_INNE")});
      for (int r = 1; r <= IleKomorek1km; ++r) {
        t.append();
        t.writeInt(r, 0, (r - 1) / 3 + 1);  // 1 1 1 2 2 2 3 3
        t.writeInt(r, 1, (r - 1) / 4 + 1);
        t.writeInt(r, 2, 1);
        t.writeInt(r, 3, 1);
      }
      t.commit();
    }
    {
      std::ofstream f(kat.data("PL/agr_file.dat"), std::ios::binary);
      f << "<TOPIC>\nPodziały\n<KAT>\nAdministracyjne\nGminy\tPL\\GMINY\nPowiaty\tPL\\POWIATY\n"
           "Wojew\xF3" "dztwa\tPL\\WOJEW\nInne\tPL\\INNE\nBrakuj\xB9" "ca\tPL\\BRAK\n<ENDKAT>\n";
    }
    lista = InitAgregacja();
    ASSERT_EQ(lista.Nazwy.size(), 5u);

    for (auto& m : mapy) m = TMapsObj(katalog.get());
    for (int k = 1; k <= 33; ++k) {
      if (k >= 21 && k <= 24) continue;
      mapy[size_t(k)].GlownaWarstwa = uint8_t(mapy[size_t(k)].DodajWarstwe("DATA\\EMEP_50", true));
    }
    for (int k : {1, 2, 3, 5, 6, 7, 8, 30, 31, 32, 33}) {
      const int s = mapy[size_t(k)].ZnajdzWarstwe("DATA\\EMEP_50");
      mapy[size_t(k)].PrzydzielWartosci(s, k == 1 || k == 5 || k == 30);
    }
  }

  std::vector<double>& siatka(int k) { return *mapy[size_t(k)].Wartosci(mapy[size_t(k)].ZnajdzWarstwe("DATA\\EMEP_50")); }
  const std::vector<double>* jednostki(int k) const {
    return mapy[size_t(k)].Wartosci(mapy[size_t(k)].ZnajdzWarstwe(agr.BiezacyPlik));
  }
  const std::vector<TRekordObiektu>* rekordy(int k) const {
    return mapy[size_t(k)].Rekordy(mapy[size_t(k)].ZnajdzWarstwe(agr.BiezacyPlik));
  }
  TPolaAgregacji pola(int tryb = 0) const {
    TPolaAgregacji p;
    p.PlikPodzialu = agr.BiezacyPlik;
    p.TrybMonitoringu = tryb;
    return p;
  }
  void monitoring(const std::vector<std::array<double, 6>>& rekordy) {
    auto t = DbfTable::create(kat.data("MonDep/mon2000.DBF"),
                              {FieldDef::integer("ID"), FieldDef::floating("ASO4"), FieldDef::floating("ANOG"),
                               FieldDef::floating("SO2"), FieldDef::floating("NO2"), FieldDef::floating("PM10")});
    for (const auto& x : rekordy) {
      const int r = t.append();
      t.writeInt(r, 0, int(x[0]));
      for (int f = 1; f < 6; ++f) t.writeDouble(r, f, x[size_t(f)]);
    }
    t.commit();
  }
};

// ------------------------------------------------------------ division list

TEST(InitAgregacja, ReadsEntriesOfEveryCategory) {
  Katalog k;
  struct Przypadek {
    const char* opis;
    std::string tekst;
    std::vector<std::string> nazwy, pliki;
  };
  const Przypadek przypadki[] = {
      {"preamble, two categories, blank lines, CRLF",
       "smiec\r\n<TOPIC>\r\ntemat\r\n<KAT>\r\nkat1\r\nGminy\tPL\\GMINY\r\n   \r\n\r\n \t \r\n<ENDKAT>\r\nmiedzy\r\n"
       "<KAT>\r\nkat2\r\nPowiaty\tPL\\POWIATY\r\n<ENDKAT>\r\n",
       {"Gminy", "Powiaty"},
       {"DATA\\PL\\GMINY", "DATA\\PL\\POWIATY"}},
      {"markers in lower case match, with a blank they do not",
       "<topic>\nt\n<kat>\nk\nA\tPL\\A\n<ENDKAT> \nB\tPL\\B\n<endkat>\nC\tPL\\C\n",
       {"A", "", "B"},
       {"DATA\\PL\\A", "DATA\\<ENDKAT> ", "DATA\\PL\\B"}},
      {"no tab: empty name, the whole line is the file; a second tab cuts the file",
       "<TOPIC>\nt\n<KAT>\nk\nPL\\X\nN\tstare\tPL\\Y\n<ENDKAT>\n",
       {"", "N"},
       {"DATA\\PL\\X", "DATA\\PL\\Y"}},
      {"the category line is never an entry; a file ending inside a category keeps its entries",
       "<TOPIC>\nt\n<KAT>\nG\tPL\\G\nH\tPL\\H\n",
       {"H"},
       {"DATA\\PL\\H"}},
      {"no topic: nothing", "<KAT>\nk\nA\tPL\\A\n<ENDKAT>\n", {}, {}},
      {"Windows-1250 names", "<TOPIC>\nt\n<KAT>\nk\nWojew\xF3" "dztwa \xA3\xF3" "d\x9F\tPL\\W\n<ENDKAT>\n",
       {"Województwa Łódź"},
       {"DATA\\PL\\W"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    { std::ofstream(k.data("lista.dat"), std::ios::binary) << p.tekst; }
    const TListaAgregacji l = InitAgregacja(k.data("lista.dat"));
    EXPECT_EQ(l.Nazwy, p.nazwy);
    EXPECT_EQ(l.Pliki, p.pliki);
  }
}

TEST(InitAgregacja, RefusesMissingFileAndMoreThan21Entries) {
  Katalog k;
  EXPECT_THROW(InitAgregacja(k.data("brak.dat")), Blad);
  std::string tekst = "<TOPIC>\nt\n<KAT>\nk\n";
  for (int i = 0; i < 21; ++i) tekst += "N" + std::to_string(i) + "\tPL\\P\n";
  { std::ofstream(k.data("lista.dat"), std::ios::binary) << tekst << "<ENDKAT>\n"; }
  EXPECT_EQ(InitAgregacja(k.data("lista.dat")).Nazwy.size(), 21u);
  { std::ofstream(k.data("lista.dat"), std::ios::binary) << tekst << "N21\tPL\\P\n<ENDKAT>\n"; }
  try {
    InitAgregacja(k.data("lista.dat"));
    FAIL();
  } catch (const Blad& b) {
    EXPECT_NE(std::string(b.what()).find("lista.dat"), std::string::npos);
  }
}

// ------------------------------------------------------------ division change

TEST_F(Agregacja, DivisionChangeLaysTheMapOverTheKindsAndReadsTheLinks) {
  ZmienAgregacje(mapy, stan, agr, lista, 0);
  EXPECT_EQ(agr.BiezacaNazwa, "Gminy");
  EXPECT_EQ(agr.BiezacyPlik, "DATA\\PL\\GMINY");
  EXPECT_EQ(agr.PoprzedniPlik, BrakAgregacji);
  EXPECT_EQ(stan.OstatniaAgregacja, 0);
  ASSERT_EQ(stan.TabAdm2Grid.size(), 6u);
  EXPECT_EQ(stan.TabAdm2Grid[2].ID, 2);
  EXPECT_EQ(stan.TabAdm2Grid[2].ID_EMEP50, 3);
  ASSERT_EQ(stan.TabAdm2Cl01.size(), size_t(IleKomorek1km));
  EXPECT_EQ(stan.TabAdm2Cl01[3].Komorka, 4);
  EXPECT_EQ(stan.TabAdm2Cl01[3].Jednostka, 2);
  for (int k = 1; k <= 33; ++k) {
    SCOPED_TRACE(k);
    const TMapsObj& m = mapy[size_t(k)];
    const int s = m.ZnajdzWarstwe("DATA\\PL\\GMINY");
    if (k >= 21 && k <= 29) {
      EXPECT_EQ(s, 0);
      continue;
    }
    ASSERT_GT(s, 0);
    EXPECT_EQ(m.DrugaWarstwa, m.NrMapy(s));
    EXPECT_EQ(m.Tryb(s), 1);
    EXPECT_FALSE(m.Widoczna(m.GlownaWarstwa));
    EXPECT_EQ(m.Kolory(s)[0].Pen, 0xFFFFFF);
    EXPECT_EQ(m.Kolory(s)[2].Brush, 0xFFFFFF);
  }

  // The next division takes the place of the first.
  ZmienAgregacje(mapy, stan, agr, lista, 1);
  EXPECT_EQ(agr.PoprzedniaNazwa, "Gminy");
  EXPECT_EQ(agr.BiezacaNazwa, "Powiaty");
  EXPECT_EQ(mapy[5].ZnajdzWarstwe("DATA\\PL\\GMINY"), 0);
  EXPECT_GT(mapy[5].ZnajdzWarstwe("DATA\\PL\\POWIATY"), 0);
  EXPECT_EQ(stan.TabAdm2Cl01[3].Jednostka, 1);
}

TEST_F(Agregacja, EachWindowReplacesItsOwnDivisionLayer) {
  // Another window chose "Powiaty" in between: this window still shows "Gminy".
  ZmienAgregacje(mapy, stan, agr, lista, 0);
  TKatalogMap katalogB;
  TMapyOkna mapyB;
  for (auto& m : mapyB) m = TMapsObj(&katalogB);
  TStanAgregacji stanB;
  ZmienAgregacje(mapyB, stanB, agr, lista, 1);
  ZmienAgregacje(mapy, stan, agr, lista, 2);
  for (int k : {1, 5, 33}) {
    EXPECT_EQ(mapy[size_t(k)].ZnajdzWarstwe("DATA\\PL\\GMINY"), 0) << k;
    EXPECT_GT(mapy[size_t(k)].ZnajdzWarstwe("DATA\\PL\\WOJEW"), 0) << k;
  }
}

TEST_F(Agregacja, FaultyDivisionChangesNothing) {
  ZmienAgregacje(mapy, stan, agr, lista, 0);
  const TKatAgreg przed = agr;
  const auto pary = stan.TabAdm2Grid;
  struct Przypadek {
    const char* opis;
    std::function<void()> zepsuj;
    int indeks;
    const char* wKomunikacie;
  };
  const Przypadek przypadki[] = {
      {"map missing", [] {}, 4, "BRAK.MDL"},
      {"unit number 0", [&] { piszPary(kat.data("PL/POWIATY2GRID.DBF"), {{1, 1}, {0, 2}}); }, 1, "rekord 2"},
      {"cell outside the 50 km map", [&] { piszPary(kat.data("PL/POWIATY2GRID.DBF"), {{1, 7}}); }, 1,
       "POWIATY2GRID.DBF"},
      {"1 km cell of no unit", [&] {
         piszPary(kat.data("PL/POWIATY2GRID.DBF"), {{1, 1}});
         auto t = DbfTable::create(kat.data("adm2cl.DBF"), {FieldDef::integer("ID_POWIATY")});
         t.append();
         t.writeInt(1, 0, 0);
         t.commit();
       },
       1, "ID_POWIATY"},
      {"shared area negative", [&] { piszParyZPolami(kat.data("PL/POWIATY2GRID.DBF"), {{1.0, 1.0, 5.0}, {2.0, 2.0, -1.0}}); },
       1, "rekord 2, pole AREA_KM2"},
      {"link field missing", [&] {
         piszPary(kat.data("PL/POWIATY2GRID.DBF"), {{1, 1}});
         auto t = DbfTable::create(kat.data("adm2cl.DBF"), {FieldDef::integer("ID_GMINY")});
         t.append();
         t.writeInt(1, 0, 1);
         t.commit();
       },
       1, "ID_POWIATY"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    p.zepsuj();
    try {
      ZmienAgregacje(mapy, stan, agr, lista, p.indeks);
      ADD_FAILURE() << "no error";
    } catch (const Blad& b) {
      EXPECT_NE(std::string(b.what()).find(p.wKomunikacie), std::string::npos) << b.what();
    }
    EXPECT_EQ(agr.BiezacyPlik, przed.BiezacyPlik);
    EXPECT_EQ(agr.PoprzedniPlik, przed.PoprzedniPlik);
    EXPECT_EQ(stan.OstatniaAgregacja, 0);
    EXPECT_EQ(stan.TabAdm2Grid.size(), pary.size());
    EXPECT_GT(mapy[5].ZnajdzWarstwe("DATA\\PL\\GMINY"), 0);
  }
}

TEST_F(Agregacja, SharedAreasComeFromTheTableOrElseFromThePolygons) {
  // GMINY2GRID has no AREA_KM2: unit 1 (x 0..2) covers cells 1 and 2 whole.
  ZmienAgregacje(mapy, stan, agr, lista, 0);
  ASSERT_EQ(stan.TabAdm2Grid.size(), 6u);
  for (const TAdm2Grid& p : stan.TabAdm2Grid) EXPECT_DOUBLE_EQ(p.PoleKm2, 2500) << p.ID << " " << p.ID_EMEP50;
  // The voivodeship (x 0..2) does not reach cells 4..6.
  ZmienAgregacje(mapy, stan, agr, lista, 2);
  EXPECT_DOUBLE_EQ(stan.TabAdm2Grid[0].PoleKm2, 2500);
  for (size_t r = 3; r < 6; ++r) EXPECT_EQ(stan.TabAdm2Grid[r].PoleKm2, 0) << r;
  piszParyZPolami(kat.data("PL/POWIATY2GRID.DBF"), {{1.0, 1.0, 12.5}, {2.0, 4.0, 0.0}});
  ZmienAgregacje(mapy, stan, agr, lista, 1);
  ASSERT_EQ(stan.TabAdm2Grid.size(), 2u);
  EXPECT_EQ(stan.TabAdm2Grid[0].PoleKm2, 12.5);
  EXPECT_EQ(stan.TabAdm2Grid[1].PoleKm2, 0);
}

TEST_F(Agregacja, WybierzAgregacjeWithoutMapSetsBrak) {
  ASSERT_TRUE(WybierzAgregacje(agr, lista, 0));
  EXPECT_FALSE(WybierzAgregacje(agr, lista, 4));
  EXPECT_EQ(agr.BiezacaNazwa, BrakAgregacji);
  EXPECT_EQ(agr.BiezacyPlik, BrakAgregacji);
  EXPECT_EQ(agr.PoprzedniaNazwa, BrakAgregacji);  // previous stays as it was
}

// ------------------------------------------------------------ emissions

class EmisjeAgregacji : public Agregacja {
protected:
  TTabOfEmitor emitor;
  TTabOfEmisGmin gminy;
  int wywolaniaChangeDep = 0;

  void SetUp() override {
    Agregacja::SetUp();
    // Municipality m: cell, municipality unit, district, voivodeship.
    const int dane[5][4] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {1, 2, 1, 1}, {3, 3, 2, 1}, {4, 3, 2, 1}};
    for (const auto& d : dane) {
      TRecEmitor e;
      e.ID_EMEP50 = uint16_t(d[0]);
      e.ID_GMINY = uint16_t(d[1]);
      e.ID_POWIATY = uint16_t(d[2]);
      e.ID_WOJEW = uint16_t(d[3]);
      emitor.push_back(e);
    }
    for (int m = 0; m <= 4; ++m) gminy.push_back(TEmisjaGminy{m, 10 * m + 7, 100 * m, 1, true});
    for (int k = 1; k <= 3; ++k) siatka(k).assign(6, 99.0);
  }
  void licz(int indeks, int rodzaj = 2) {
    ZmienAgregacje(mapy, stan, agr, lista, indeks);
    TPolaAgregacji p = pola();
    p.RodzajScenariusza = rodzaj;
    PodstawDaneAgreg(mapy, gminy, emitor, p, [&] {
      ++wywolaniaChangeDep;
      // ChangeDep sees the new grid emissions.
      if (rodzaj >= 2) {
        EXPECT_NE(siatka(1)[0], 99.0);
      }
    });
  }
};

TEST_F(EmisjeAgregacji, SelectedMunicipalitiesGoToTheirCellsAndUnits) {
  gminy[2].Oblicz = false;
  licz(0);
  EXPECT_EQ(wywolaniaChangeDep, 1);
  // Cell 1: municipality 1 only (2 is not selected); cell 5: the rest of Poland.
  EXPECT_EQ(siatka(1), (std::vector<double>{17, ND, 37, 47, 7, ND}));
  EXPECT_EQ(siatka(2), (std::vector<double>{100, ND, 300, 400, 0, ND}));
  EXPECT_EQ(siatka(3), (std::vector<double>{1, ND, 1, 1, 1, ND}));
  EXPECT_EQ(*jednostki(1), (std::vector<double>{17, 0, 84}));
  EXPECT_EQ(*jednostki(2), (std::vector<double>{100, 0, 700}));
  EXPECT_EQ(rekordy(1)->at(2).ID, 3);
}

TEST_F(EmisjeAgregacji, UnitsByTheKeyOfTheDivisionFile) {
  struct Przypadek {
    int indeks;
    std::vector<double> so2;
  };
  const Przypadek przypadki[] = {
      {0, {17, 27, 84}},  // GMINY
      {1, {44, 84}},      // POWIATY
      {2, {128}},         // WOJEW
      {3, {0, 0}},        // no key: zero in every unit
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.indeks);
    licz(p.indeks);
    EXPECT_EQ(*jednostki(1), p.so2);
  }
}

TEST_F(EmisjeAgregacji, RestOfPolandReplacesCell5) {
  emitor[4].ID_EMEP50 = 5;  // municipality 4 lies in cell 5
  licz(0);
  EXPECT_EQ(siatka(1)[4], 7);
  gminy[0].Oblicz = false;
  licz(0);
  EXPECT_EQ(siatka(1)[4], 47);
}

TEST_F(EmisjeAgregacji, GridScenarioKeepsItsGridEmissions) {
  licz(0, 0);
  EXPECT_EQ(wywolaniaChangeDep, 0 + 1);
  EXPECT_EQ(siatka(1), std::vector<double>(6, 99.0));
  EXPECT_EQ(*jednostki(1), std::vector<double>(3, ND));
}

TEST_F(EmisjeAgregacji, LinksOutsideTheirMapsChangeNothing) {
  ZmienAgregacje(mapy, stan, agr, lista, 0);
  struct Przypadek {
    const char* opis;
    std::function<void()> zepsuj;
    const char* wKomunikacie;
  };
  const Przypadek przypadki[] = {
      {"cell outside", [&] { emitor[3].ID_EMEP50 = 7; }, "rekord 4, pole ID_EMEP50"},
      {"municipality without a record", [&] { gminy.push_back(TEmisjaGminy{5, 1, 1, 1, true}); }, "TAB_EMIS"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    auto e0 = emitor;
    auto g0 = gminy;
    p.zepsuj();
    try {
      PodstawDaneAgreg(mapy, gminy, emitor, pola(), [&] { ++wywolaniaChangeDep; });
      ADD_FAILURE() << "no error";
    } catch (const Blad& b) {
      EXPECT_NE(std::string(b.what()).find(p.wKomunikacie), std::string::npos) << b.what();
    }
    EXPECT_EQ(siatka(1), std::vector<double>(6, 99.0));
    EXPECT_EQ(jednostki(1), nullptr);
    EXPECT_EQ(wywolaniaChangeDep, 0);
    emitor = e0;
    gminy = g0;
  }
  // An unselected municipality's bad link costs nothing.
  emitor[2].ID_GMINY = 9;
  gminy[2].Oblicz = false;
  EXPECT_NO_THROW(PodstawDaneAgreg(mapy, gminy, emitor, pola(), {}));
}

TEST_F(EmisjeAgregacji, MunicipalityOfNoUnitAddsOnlyToItsCell) {
  struct Przypadek {
    const char* opis;
    int indeks, m;
    uint16_t TRecEmitor::*id;
    uint16_t jednostka;
    std::vector<double> so2;
  };
  const Przypadek przypadki[] = {
      {"municipality number 0", 0, 2, &TRecEmitor::ID_GMINY, 0, {17, 0, 84}},
      {"municipality past the map", 0, 2, &TRecEmitor::ID_GMINY, 4, {17, 0, 84}},
      {"district past the map", 1, 3, &TRecEmitor::ID_POWIATY, 3, {44, 47}},
      {"voivodeship 0", 2, 1, &TRecEmitor::ID_WOJEW, 0, {111}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const TTabOfEmitor e0 = emitor;
    emitor[size_t(p.m)].*p.id = p.jednostka;
    licz(p.indeks);
    EXPECT_EQ(*jednostki(1), p.so2);
    EXPECT_EQ(siatka(1)[0], 44);  // municipalities 1 and 2 in cell 1
    EXPECT_EQ(siatka(1)[3], 47);
    emitor = e0;
  }
}

// ------------------------------------------------------------ deposition and concentration

TEST_F(Agregacja, PlainMeansOverTheCellsOfAUnit) {
  ZmienAgregacje(mapy, stan, agr, lista, 0);
  struct Przypadek {
    const char* opis;
    std::vector<double> g;      // grid values of cells 1..6 (kinds 5 and 30 alike)
    std::vector<int> komorki;   // cells of unit 1, in link order
    double dep, ste;            // unit 1 in kinds 5 and 30
  };
  const Przypadek przypadki[] = {
      {"2, 4, 8", {2, 4, 8, 0, 0, 0}, {1, 2, 3}, 14.0 / 3, 14.0 / 3},
      {"8, 4, 2: the order does not matter", {2, 4, 8, 0, 0, 0}, {3, 2, 1}, 14.0 / 3, 14.0 / 3},
      {"the last cells 0 are values", {6, 0, 0, 0, 0, 0}, {1, 2, 3}, 2, 2},
      {"a first cell 0 is a value", {0, 6, 0, 0, 0, 0}, {1, 2}, 3, 3},
      // Deposition: the S deposition must be >= 0; a concentration needs data only.
      {"negative and no-data cells", {-5, ND, 6, 0, 0, 0}, {1, 2, 3}, 6, 0.5},
      {"a cell linked twice counts once", {4, 8, 0, 0, 0, 0}, {1, 2, 2}, 6, 6},
      {"no cells: no data", {1, 1, 1, 1, 1, 1}, {}, ND, ND},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    stan.TabAdm2Grid.clear();
    for (int c : p.komorki) stan.TabAdm2Grid.push_back({1, c});
    stan.TabAdm2Grid.push_back({2, 4});
    for (int k : {5, 6, 7, 8, 30, 31, 32, 33}) siatka(k) = p.g;
    PrzeliczDepAgreg(mapy, stan, pola(), {});
    PrzeliczSteAdmAgreg(mapy, stan, pola(), {});
    for (int k : {5, 6, 7, 8}) EXPECT_DOUBLE_EQ((*jednostki(k))[0], p.dep) << k;
    for (int k : {30, 31, 32, 33}) EXPECT_DOUBLE_EQ((*jednostki(k))[0], p.ste) << k;
    EXPECT_EQ((*jednostki(5))[2], ND);  // unit 3 has no pairs here
    EXPECT_EQ(rekordy(5)->at(0).ID, 1);
    EXPECT_EQ(rekordy(30)->at(2).ID, 3);
  }
}

TEST_F(Agregacja, SulphurDecidesForTheDepositionEachConcentrationForItself) {
  ZmienAgregacje(mapy, stan, agr, lista, 0);
  stan.TabAdm2Grid = {{1, 1}, {1, 2}};
  siatka(5) = {-1, 4, 0, 0, 0, 0};
  siatka(6) = {10, 2, 0, 0, 0, 0};
  siatka(7) = {ND, 2, 0, 0, 0, 0};
  siatka(30) = {ND, 4, 0, 0, 0, 0};
  siatka(31) = {10, 2, 0, 0, 0, 0};
  std::vector<int> legendy;
  PrzeliczDepAgreg(mapy, stan, pola(), [&](int k) { legendy.push_back(k); });
  PrzeliczSteAdmAgreg(mapy, stan, pola(), [&](int k) { legendy.push_back(k); });
  EXPECT_EQ((*jednostki(6))[0], 2);
  EXPECT_EQ((*jednostki(7))[0], 2);
  EXPECT_EQ((*jednostki(30))[0], 4);
  EXPECT_EQ((*jednostki(31))[0], 6);
  EXPECT_EQ(legendy, (std::vector<int>{5, 6, 7, 8, 30, 31, 32, 33}));
}

TEST_F(Agregacja, MonitoringBlendsMeasuredValuesAndModelModeRestores) {
  ZmienAgregacje(mapy, stan, agr, lista, 0);
  stan.TabAdm2Grid = {{1, 1}, {1, 2}, {2, 3}};
  const std::vector<double> model = {10, ND, 30, 40, 50, 60};
  for (int k : {5, 6, 7, 8, 30, 31, 32, 33}) siatka(k) = model;
  //            ID  ASO4  ANOG  SO2  NO2  PM10
  monitoring({{1, 0.2, 0.4, 2, 4, 6}, {2, 0.3, 0.1, 8, 8, 8}});

  for (int raz = 0; raz < 2; ++raz) {  // a second run blends the model values again, not its own result
    SCOPED_TRACE(raz);
    PrzeliczDepAgreg(mapy, stan, pola(1), {});
    PrzeliczSteAdmAgreg(mapy, stan, pola(1), {});
    EXPECT_EQ(siatka(5), (std::vector<double>{15, 30, 30, 40, 50, 60}));
    EXPECT_EQ(siatka(6), (std::vector<double>{25, 10, 30, 40, 50, 60}));
    EXPECT_EQ(siatka(7), model);
    EXPECT_EQ(siatka(30), (std::vector<double>{6, 8, 30, 40, 50, 60}));
    EXPECT_EQ(siatka(31), (std::vector<double>{7, 8, 30, 40, 50, 60}));
    EXPECT_EQ(siatka(32), model);
    EXPECT_EQ(siatka(33), (std::vector<double>{8, 8, 30, 40, 50, 60}));
    EXPECT_DOUBLE_EQ((*jednostki(5))[0], 22.5);
    EXPECT_EQ((*jednostki(7))[0], ND);  // kinds 7, 8 and 32 not in monitoring mode
    EXPECT_EQ((*jednostki(8))[0], ND);
    EXPECT_EQ((*jednostki(32))[0], ND);
    EXPECT_DOUBLE_EQ((*jednostki(33))[0], 8);
  }

  PrzeliczDepAgreg(mapy, stan, pola(0), {});
  PrzeliczSteAdmAgreg(mapy, stan, pola(0), {});
  for (int k : {5, 6, 30, 31, 33}) EXPECT_EQ(siatka(k), model) << k;
  EXPECT_TRUE(stan.KopiaDepMonit.empty());
  EXPECT_TRUE(stan.KopiaSteMonit.empty());
  EXPECT_DOUBLE_EQ((*jednostki(7))[0], 10);
}

TEST_F(Agregacja, GridRecomputedInMonitoringModeIsNotOverwrittenByAStaleCopy) {
  ZmienAgregacje(mapy, stan, agr, lista, 0);
  for (int k : {5, 6, 7, 8}) siatka(k) = {10, 20, 30, 40, 50, 60};
  monitoring({{1, 0.2, 0.2, 0, 0, 0}});
  PrzeliczDepAgreg(mapy, stan, pola(1), {});
  EXPECT_EQ(siatka(5)[0], 15);
  siatka(5) = {12, 22, 30, 40, 50, 60};  // ChangeDep in between
  PrzeliczDepAgreg(mapy, stan, pola(1), {});
  EXPECT_EQ(siatka(5)[0], 16);  // blended with the new model value
  siatka(5) = {14, 24, 30, 40, 50, 60};
  PrzeliczDepAgreg(mapy, stan, pola(0), {});
  EXPECT_EQ(siatka(5)[0], 14);
}

TEST_F(Agregacja, FaultyMonitoringOrLinksLeaveEverythingInPlace) {
  ZmienAgregacje(mapy, stan, agr, lista, 0);
  for (int k : {5, 6, 7, 8}) siatka(k) = {1, 2, 3, 4, 5, 6};
  PrzeliczDepAgreg(mapy, stan, pola(), {});
  const std::vector<double> przed = *jednostki(5);

  monitoring({{1, 1, 1, 1, 1, 1}, {7, 1, 1, 1, 1, 1}});
  try {
    PrzeliczDepAgreg(mapy, stan, pola(1), {});
    FAIL();
  } catch (const Blad& b) {
    EXPECT_NE(std::string(b.what()).find("mon2000.DBF, rekord 2"), std::string::npos) << b.what();
  }
  EXPECT_EQ(siatka(5), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(stan.KopiaDepMonit.empty());

  stan.TabAdm2Grid.push_back({0, 1});
  try {
    PrzeliczDepAgreg(mapy, stan, pola(), {});
    FAIL();
  } catch (const Blad& b) {
    EXPECT_NE(std::string(b.what()).find("GMINY2GRID.DBF, rekord 7"), std::string::npos) << b.what();
  }
  EXPECT_EQ(*jednostki(5), przed);
}

TEST_F(Agregacja, PairsOfUnitsTheMapDoesNotHaveLinkNoUnit) {
  // Gminy has 3 units; unit 4 of the link table is not on the map.
  piszPary(kat.data("PL/GMINY2GRID.DBF"), {{1, 1}, {4, 2}, {1, 3}, {4, 1}, {2, 4}});
  ZmienAgregacje(mapy, stan, agr, lista, 0);
  ASSERT_EQ(stan.TabAdm2Grid.size(), 5u);
  for (int k : {5, 6, 7, 8, 30, 31, 32, 33}) siatka(k) = {2, 100, 8, 5, 0, 0};
  PrzeliczDepAgreg(mapy, stan, pola(), {});
  PrzeliczSteAdmAgreg(mapy, stan, pola(), {});
  for (int k : {5, 30}) EXPECT_EQ(*jednostki(k), (std::vector<double>{5, 5, ND})) << k;
}

// ------------------------------------------------------------ critical loads and exceedances

class ClAgregacji : public Agregacja {
protected:
  TTabOfCL tabOfCL = TTabOfCL(MaksKomorekCL + 1);
  std::vector<int32_t> id50 = std::vector<int32_t>(LiczbaKomorek1x1 + 1, 1);

  void SetUp() override {
    Agregacja::SetUp();
    for (int c = 1; c <= IleKomorek1km; ++c)
      tabOfCL[size_t(c)].v = {100 * c, 10 * c, 200 * c, 50 * c, c};
    tabOfCL[2].v = {NoDataInt, NoDataInt, NoDataInt, NoDataInt, NoDataInt};
    for (int c = IleKomorek1km + 1; c <= MaksKomorekCL; ++c) tabOfCL[size_t(c)].v.fill(NoDataInt);
    // At most 2500 1 km cells per 50 km cell.
    for (int c = 1; c <= LiczbaKomorek1x1; ++c) id50[size_t(c)] = c <= IleKomorek1km ? (c <= 4 ? 1 : 2) : c % 270 + 1;
    ZmienAgregacje(mapy, stan, agr, lista, 0);
  }
  // Kinds 9..18 on the 1 km grid, with the values the 1 km maps would show.
  void siatka1km() {
    for (int k = 9; k <= 18; ++k) {
      TMapsObj& m = mapy[size_t(k)];
      const int s = m.ZamienWarstwe("DATA\\EMEP_01", true, m.ZnajdzWarstwe("DATA\\EMEP_50"));
      m.PrzydzielWartosci(s, k == 9 || k == 13);
      std::vector<double>& v = *m.Wartosci(s);
      if (k <= 12) {
        v.resize(IleKomorek1km);
        for (int c = 1; c <= IleKomorek1km; ++c) v[size_t(c - 1)] = tabOfCL[size_t(c)].v[size_t(k - 9)];
      } else {
        TPrzekroczenia1km p;
        Przekroczenia1km(mapy, tabOfCL, id50, 0, IleKomorek1km, p);
        v = p.Wartosci[size_t(k - 13)];
      }
    }
  }
  // Kinds 9..18 on the 50 km grid: value 100 x (k - 8) + the cell's index.
  void siatka50km() {
    for (int k = 9; k <= 18; ++k) {
      TMapsObj& m = mapy[size_t(k)];
      const int s = m.ZnajdzWarstwe("DATA\\EMEP_50");
      m.PrzydzielWartosci(s, k == 9 || k == 13);
      std::vector<double>& v = *m.Wartosci(s);
      for (size_t c = 0; c < v.size(); ++c) v[c] = 100.0 * (k - 8) + double(c);
    }
  }
  void depozycja() {
    siatka(5) = {2000, 100, 0, 0, 0, 0};
    siatka(6) = {900, 100, 0, 0, 0, 0};
    siatka(7) = {900, 100, 0, 0, 0, 0};
  }
};

TEST_F(ClAgregacji, CriticalLoadsPerUnitFromThe1kmCells) {
  // Unit 1: cells 1, 2 (no data), 3 -> (100 + 300) / 2; unit 2: cells 4, 5, 6
  // -> (400 + 500 + 600) / 3; unit 3: cells 7, 8.
  siatka1km();
  PrzeliczClAgreg(mapy, stan, pola());
  EXPECT_TRUE(stan.JestClAgreg);
  EXPECT_EQ(*jednostki(9), (std::vector<double>{200, 500, 750}));
  EXPECT_DOUBLE_EQ((*jednostki(12))[2], 375);
  EXPECT_EQ(rekordy(9)->at(1).ID, 2);
}

TEST_F(ClAgregacji, On50kmGridUnitsTakeTheirCellsWeightedByTheSharedAreas) {
  // Cell areas in the division: cell 1 1500, cell 2 4000, cell 3 2500, cell 5 2000 km2.
  piszParyZPolami(kat.data("PL/GMINY2GRID.DBF"),
                  {{1.0, 1.0, 1000.0}, {1.0, 2.0, 3000.0}, {2.0, 1.0, 500.0}, {2.0, 3.0, 2500.0}, {3.0, 2.0, 1000.0},
                   {3.0, 5.0, 2000.0}});
  ZmienAgregacje(mapy, stan, agr, lista, 0);
  siatka50km();
  // Only 50 km cells 1 (1 km cells 1, 3, 4) and 2 (5..8) hold critical loads.
  for (int k = 13; k <= 18; ++k)
    for (size_t c = 2; c < 6; ++c) siatka(k)[c] = ND;
  siatka(9)[4] = ND;
  PrzeliczClAgreg(mapy, stan, pola());
  const std::vector<double> cl = *jednostki(9);
  EXPECT_DOUBLE_EQ(cl[0], (1000 * 100.0 + 3000 * 101.0) / 4000);
  EXPECT_DOUBLE_EQ(cl[1], (500 * 100.0 + 2500 * 102.0) / 3000);
  EXPECT_DOUBLE_EQ(cl[2], 101.0);  // cell 5 without data
  EXPECT_DOUBLE_EQ((*jednostki(12))[0], (1000 * 400.0 + 3000 * 401.0) / 4000);
  EXPECT_EQ(rekordy(9)->at(2).ID, 3);

  // Exceedances weigh with the critical-load area taken: shared area x the
  // cell's 1 km cells (3 and 4) / its area.
  PrzeliczExAgreg(mapy, stan, pola(), tabOfCL, id50);
  const double w11 = 1000 * 3.0 / 1500, w12 = 3000 * 4.0 / 4000;
  EXPECT_DOUBLE_EQ((*jednostki(13))[0], (w11 * 500 + w12 * 501) / (w11 + w12));
  EXPECT_DOUBLE_EQ((*jednostki(17))[0], (w11 * 900 + w12 * 901) / (w11 + w12));
  EXPECT_DOUBLE_EQ((*jednostki(13))[1], 500);
  EXPECT_DOUBLE_EQ((*jednostki(16))[2], 801);
  EXPECT_EQ(*jednostki(18), (std::vector<double>{1001, 1000, 1001}));
  EXPECT_EQ(rekordy(13)->at(1).ID, 2);
}

TEST_F(ClAgregacji, ExceedancesLeaveOutCellsWithoutData) {
  siatka1km();
  // EX(AC) of cell 4 has no data: unit 2 takes cells 5, 6 only.
  auto km = [&](int k) -> std::vector<double>& {
    return *mapy[size_t(k)].Wartosci(mapy[size_t(k)].ZnajdzWarstwe("DATA\\EMEP_01"));
  };
  for (int k = 13; k <= 18; ++k) km(k)[3] = k == 13 ? ND : 1e6;
  std::vector<double>& v14 = km(14);
  v14[4] = 2;
  v14[5] = 8;
  PrzeliczExAgreg(mapy, stan, pola(), tabOfCL, id50);
  EXPECT_DOUBLE_EQ((*jednostki(14))[1], 5);
}

TEST_F(ClAgregacji, ShareOfClassZeroIsTheMeanAndTheRegionTheHighestClass) {
  siatka1km();
  auto km = [&](int k) -> std::vector<double>& {
    return *mapy[size_t(k)].Wartosci(mapy[size_t(k)].ZnajdzWarstwe("DATA\\EMEP_01"));
  };
  struct Przypadek {
    const char* opis;
    std::array<double, 3> proc, klasa;  // kinds 17, 18 of cells 4, 5, 6 (unit 2)
    double jProc, jKlasa;
  };
  const Przypadek przypadki[] = {
      {"exceeded cell in the middle", {100, 0, 100}, {0, 4, 0}, 200.0 / 3, 4},
      {"last cells not exceeded", {0, 100, 100}, {3, 0, 0}, 200.0 / 3, 3},
      {"all exceeded", {0, 0, 0}, {1, 2, 1}, 0, 2},
      {"none exceeded", {100, 100, 100}, {0, 0, 0}, 100, 0},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    for (int c = 0; c < 3; ++c) {
      km(13)[size_t(3 + c)] = p.klasa[size_t(c)] == 0 ? 0 : 50;
      km(17)[size_t(3 + c)] = p.proc[size_t(c)];
      km(18)[size_t(3 + c)] = p.klasa[size_t(c)];
    }
    PrzeliczExAgreg(mapy, stan, pola(), tabOfCL, id50);
    EXPECT_DOUBLE_EQ((*jednostki(17))[1], p.jProc);
    EXPECT_EQ((*jednostki(18))[1], p.jKlasa);
  }
}

TEST_F(ClAgregacji, AfterADivisionChangeTheTablesFitTheNewDivision) {
  siatka50km();
  PrzeliczClAgreg(mapy, stan, pola());
  ZmienAgregacje(mapy, stan, agr, lista, 1);
  PrzeliczClAgreg(mapy, stan, pola());
  ASSERT_NE(jednostki(9), nullptr);
  EXPECT_EQ(jednostki(9)->size(), 2u);
  EXPECT_EQ(rekordy(9)->size(), 2u);
}

TEST_F(ClAgregacji, LinksOutsideTheGridChangeNothing) {
  siatka1km();
  PrzeliczClAgreg(mapy, stan, pola());
  const auto przed = *jednostki(9);
  stan.TabAdm2Cl01.push_back({IleKomorek1km + 1, 1});
  try {
    PrzeliczClAgreg(mapy, stan, pola());
    FAIL();
  } catch (const Blad& b) {
    EXPECT_NE(std::string(b.what()).find("adm2cl.DBF, rekord 9"), std::string::npos) << b.what();
  }
  EXPECT_EQ(*jednostki(9), przed);
  stan.TabAdm2Cl01.back() = {1, 4};
  EXPECT_THROW(PrzeliczClAgreg(mapy, stan, pola()), Blad);
  EXPECT_EQ(*jednostki(9), przed);
}

TEST_F(ClAgregacji, NoDivisionNothingToDo) {
  TPolaAgregacji p = pola();
  p.PlikPodzialu = BrakAgregacji;
  EXPECT_NO_THROW(PrzeliczClAgreg(mapy, stan, p));
  EXPECT_NO_THROW(PrzeliczExAgreg(mapy, stan, p, tabOfCL, id50));
  EXPECT_FALSE(stan.JestClAgreg);
}

}  // namespace
}  // namespace tervo
