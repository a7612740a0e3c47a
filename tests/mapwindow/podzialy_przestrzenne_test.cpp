// The division-overlay list of out_file.dat and the replacement of the
// overlay layer map by map.
#include "mapwindow/podzialy_przestrzenne.h"

#include <gtest/gtest.h>

#include <fstream>

#include "dane_okna.h"
#include "maps/mdl.h"
#include "maps/nakladki_uzytkownika.h"
#include "platform/data_path.h"
#include "platform/error.h"

namespace tervo {
namespace {

using namespace testdane;

std::filesystem::path plikListy(const std::string& tresc) {
  const auto p = DaneOkna().root / "lista_podzialow.dat";
  std::ofstream(p, std::ios::binary) << tresc;
  return p;
}

TEST(ListaPodzialow, CategoriesSeparatorsAndItems) {
  struct Przypadek {
    const char* opis;
    std::string tresc;
    std::vector<std::string> napisy, pliki;
  };
  const Przypadek przypadki[] = {
      {"two categories, an empty title, an empty line, text between categories",
       "wstep\r\n<topic>\r\nTemat\r\n<KAT>\r\n\r\nWoj\tPL\\GR_WOJ\r\n\r\nPow\tx\tPL\\GR_POW\r\n<ENDKAT>\r\nmiedzy\r\n"
       "<KAT>\r\nPunkty\r\nSPO\tPL_SPO148\r\n<endkat>\r\n",
       {"[BRAK]", SeparatorPodzialow, "Woj", "Pow", SeparatorPodzialow, "SPO"},
       {"[BRAK]", "[BRAK]", "DATA\\PL\\GR_WOJ", "DATA\\PL\\GR_POW", "[BRAK]", "DATA\\PL_SPO148"}},
      {"an item without a TAB", "<TOPIC>\nT\n<KAT>\nK\nPL\\CALA\n<ENDKAT>\n",
       {"[BRAK]", SeparatorPodzialow, ""},
       {"[BRAK]", "[BRAK]", "DATA\\PL\\CALA"}},
      {"the file ends inside a category", "<TOPIC>\nT\n<KAT>\nK\nA\tPL\\A\n", {"[BRAK]", SeparatorPodzialow, "A"},
       {"[BRAK]", "[BRAK]", "DATA\\PL\\A"}},
      {"no topic", "nic\n", {"[BRAK]"}, {"[BRAK]"}},
  };
  for (const Przypadek& p : przypadki) {
    const auto lista = CzytajListePodzialow(plikListy(p.tresc));
    std::vector<std::string> napisy, pliki;
    for (const auto& e : lista) {
      napisy.push_back(e.Napis);
      pliki.push_back(e.Plik);
    }
    EXPECT_EQ(napisy, p.napisy) << p.opis;
    EXPECT_EQ(pliki, p.pliki) << p.opis;
  }
  EXPECT_THROW(CzytajListePodzialow(DaneOkna().root / "nie_ma.dat"), Blad);
}

TEST(ListaPodzialow, TheUsersOverlaysFollowTheDeliveredOnesAndABadListCostsNothing) {
  setRootDir(DaneOkna().root);
  const std::filesystem::path plik = dataPath(PlikNakladekUzytkownika);
  struct Usun {
    std::filesystem::path p;
    ~Usun() { std::filesystem::remove(p); }
  } usun{plik};
  ZapiszNakladkiUzytkownika(plik, {{"Zlewnie moje", "SCE\\MAPY\\ZLEWNIE"}, {"Obce", "/srv/mapy/obce"}});
  std::ofstream(plik, std::ios::app | std::ios::binary) << "zły wiersz\r\n";
  const std::string dostarczona = "<TOPIC>\nT\n<KAT>\nK\nA\tPL\\A\n<ENDKAT>\n";
  std::vector<std::string> napisy, pliki;
  for (const auto& e : CzytajListePodzialow(plikListy(dostarczona))) {
    napisy.push_back(e.Napis);
    pliki.push_back(e.Plik);
  }
  EXPECT_EQ(napisy, (std::vector<std::string>{"[BRAK]", SeparatorPodzialow, "A", SeparatorPodzialow, "Zlewnie moje", "Obce"}));
  EXPECT_EQ(pliki, (std::vector<std::string>{"[BRAK]", "[BRAK]", "DATA\\PL\\A", "[BRAK]", "SCE\\MAPY\\ZLEWNIE",
                                             "/srv/mapy/obce"}));
  // A list that cannot be read leaves the delivered overlays.
  std::filesystem::remove(plik);
  std::filesystem::create_directory(plik);
  EXPECT_EQ(CzytajListePodzialow(plikListy(dostarczona)).size(), 3u);
  std::filesystem::remove(plik);
}

TEST(Nakladka, AUsersOverlayOutsideDataIsLaidOver) {
  OtwartyDokument d("GMINNY");
  std::filesystem::create_directories(DaneOkna().root / "SCE" / "MAPY");
  ZapiszPlikMDL(DaneOkna().root / "SCE" / "MAPY" / "zlewnie.mdl", 3, {ObiektMDL{{{16, 50}, {20, 52}}}});
  TNakladka n;
  ASSERT_TRUE(ZmienNakladke(d->Mapy, n, "Zlewnie", "SCE\\MAPY\\zlewnie", d->AgregacjaOkna.BiezacyPlik));
  EXPECT_GT(d->Mapy[5].ZnajdzWarstwe("SCE\\MAPY\\zlewnie"), 0);
}

TEST(Nakladka, ReplacedMapByMapKeepingTheExtent) {
  OtwartyDokument d("GMINNY");
  ZapiszPlikMDL(DaneOkna().root / "DATA" / "PL" / "GR_TEST.MDL", 3,
                {ObiektMDL{{{16, 50}, {20, 52}}}, ObiektMDL{{{17, 51}, {21, 53}}}});
  TMapsObj& m5 = d->Mapy[5];
  m5.Zasieg = TZasieg{18, 50, 20, 51};  // a zoom
  TNakladka n;
  ASSERT_TRUE(ZmienNakladke(d->Mapy, n, "Test", "DATA\\PL\\GR_TEST", d->AgregacjaOkna.BiezacyPlik));
  EXPECT_EQ(n.NazwaPodzialu, "Test");
  EXPECT_EQ(n.PlikPodzialu, "DATA\\PL\\GR_TEST");
  for (int k = 1; k <= 33; ++k) {
    const TMapsObj& m = d->Mapy[size_t(k)];
    const bool miala = k <= 20 || k >= 26;  // the kinds with the outline of Poland
    EXPECT_EQ(m.ZnajdzWarstwe("DATA\\PL_OUTL") > 0, false) << k;
    const int s = m.ZnajdzWarstwe("DATA\\PL\\GR_TEST");
    ASSERT_EQ(s > 0, miala) << k;
    if (!miala) continue;
    EXPECT_EQ(m.Tryb(s), 0) << k;
    EXPECT_EQ(m.Kolory(s)[0].Pen, 0) << k;
    EXPECT_EQ(m.Kolory(s)[1].Brush, 0xFFFFFF) << k;
  }
  EXPECT_DOUBLE_EQ(m5.Zasieg.XMin, 18);
  EXPECT_DOUBLE_EQ(m5.Zasieg.YMax, 51);
  EXPECT_GT(d->WarstwaAgregacji(5), 0) << "the division layer stays";

  // A separator, a missing map, the division's own map: the outline of Poland again.
  for (const char* plik : {"[BRAK]", "DATA\\PL\\NIE_MA", "DATA\\PL\\GMINY"}) {
    ASSERT_TRUE(ZmienNakladke(d->Mapy, n, "Test", "DATA\\PL\\GR_TEST", d->AgregacjaOkna.BiezacyPlik));
    EXPECT_FALSE(ZmienNakladke(d->Mapy, n, "X", plik, d->AgregacjaOkna.BiezacyPlik)) << plik;
    EXPECT_EQ(n.NazwaPodzialu, "[BRAK]");
    EXPECT_EQ(n.PlikPodzialu, "DATA\\PL_OUTL");
    EXPECT_GT(d->Mapy[7].ZnajdzWarstwe("DATA\\PL_OUTL"), 0) << plik;
    EXPECT_EQ(d->Mapy[7].ZnajdzWarstwe("DATA\\PL\\GR_TEST"), 0) << plik;
  }
  EXPECT_TRUE(CzyPunktySPO("data\\pl_spo148"));
  EXPECT_FALSE(CzyPunktySPO("DATA\\PL_SPO1480"));
}

}  // namespace
}  // namespace tervo
