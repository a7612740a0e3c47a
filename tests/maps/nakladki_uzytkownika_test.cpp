// The user's list of division overlays: its file, the names it keeps for
// maps, and the edits of its editor.
#include "maps/nakladki_uzytkownika.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "maps/mdl.h"
#include "pliki_testowe.h"
#include "platform/data_path.h"
#include "zrodla_testowe.h"

namespace fs = std::filesystem;
using namespace tervo;
using namespace tervo::test;
using ::testing::HasSubstr;

namespace {

class NakladkiTest : public ::testing::Test {
protected:
  void SetUp() override {
    setRootDir(kat());
    fs::create_directories(kat / "SCE" / "MAPY");
    ZapiszPlikMDL(kat / "SCE" / "MAPY" / "ZLEWNIE.MDL", 3, {{{{16, 50}, {17, 51}}}});
    ZapiszPlikMDL(kat / "SCE" / "MAPY" / "lasy.mdl", 5, {{{{16, 50}, {17, 51}, {17, 50}}}});
    ZapiszPlikMDL(kat / "SCE" / "MAPY" / "PUNKTY.MDL", 1, {{{{16, 50}}}});
    ZapiszPlikMDL(obcy / "OBCA.MDL", 3, {{{{16, 50}, {17, 51}}}});
  }
  KatalogTymczasowy kat, obcy;
};

TEST_F(NakladkiTest, TheListIsWrittenAndReadBackAndBadLinesAreLeftOut) {
  const fs::path plik = dataPath(PlikNakladekUzytkownika);
  EXPECT_TRUE(CzytajNakladkiUzytkownika(plik).empty());  // no file yet
  const std::vector<TNakladkaUzytkownika> lista = {{"Zlewnie Wisły", "SCE\\MAPY\\ZLEWNIE"},
                                                   {"Obca", (obcy / "OBCA").string()}};
  ZapiszNakladkiUzytkownika(plik, lista);
  EXPECT_EQ(plik, kat / "SCE" / "nakladki.dat");
  EXPECT_THAT(wczytaj(plik), HasSubstr("Zlewnie Wis\xb3y\tSCE\\MAPY\\ZLEWNIE\r\n"));  // Windows-1250, CR LF
  EXPECT_EQ(CzytajNakladkiUzytkownika(plik), lista);

  zapisz(plik, wczytaj(plik) + "bez tabulacji\r\n\tbez nazwy\r\nWyjscie\t..\\..\\etc\\passwd\r\n\r\n# uwaga\r\n");
  std::vector<std::string> pominiete;
  EXPECT_EQ(CzytajNakladkiUzytkownika(plik, &pominiete), lista);
  ASSERT_EQ(pominiete.size(), 3u);
  EXPECT_THAT(pominiete[0], HasSubstr("wiersz 4"));
  EXPECT_THAT(pominiete[2], HasSubstr("„..”"));
}

TEST_F(NakladkiTest, MapsInsideTheProgramDirectoryKeepADataName) {
  EXPECT_EQ(NazwaMapyNakladki(kat / "SCE" / "MAPY" / "ZLEWNIE.MDL"), "SCE\\MAPY\\ZLEWNIE");
  EXPECT_EQ(NazwaMapyNakladki(kat / "SCE" / "MAPY" / ".." / "MAPY" / "lasy.mdl"), "SCE\\MAPY\\lasy");
  EXPECT_EQ(NazwaMapyNakladki(obcy / "OBCA.MDL"), (obcy / "OBCA").string());
  // The name the list keeps finds the file again, whatever its case.
  EXPECT_TRUE(dataExists(NazwaMapyNakladki(kat / "SCE" / "MAPY" / "lasy.mdl") + ".MDL"));
}

TEST_F(NakladkiTest, EditsRefuseWhatCannotBeAnOverlay) {
  std::vector<TNakladkaUzytkownika> lista;
  ASSERT_EQ(DodajNakladke(lista, "  Zlewnie ", kat / "SCE" / "MAPY" / "ZLEWNIE.MDL"), "");
  ASSERT_EQ(DodajNakladke(lista, "Lasy", kat / "SCE" / "MAPY" / "lasy.mdl"), "");
  EXPECT_EQ(lista[0], (TNakladkaUzytkownika{"Zlewnie", "SCE\\MAPY\\ZLEWNIE"}));
  struct Przypadek {
    const char* nazwa;
    fs::path mapa;
    const char* powod;
  };
  const fs::path obca = obcy / "OBCA.MDL";
  const Przypadek przypadki[] = {
      {"", obca, "Podaj nazwę"},
      {"A\tB", obca, "znaków sterujących"},
      {"[BRAK]", obca, "zarezerwowana"},
      {"-----", obca, "zarezerwowana"},
      {"ZLEWNIE", obca, "już jest na liście"},
      {"Карта", obca, "Windows-1250"},
      {"Punkty", kat / "SCE" / "MAPY" / "PUNKTY.MDL", "nie jest mapą linii ani wieloboków"},
      {"Brak", kat / "NIE_MA.MDL", "NIE_MA.MDL"},
      {"Druga", kat / "SCE" / "MAPY" / ".." / "MAPY" / "ZLEWNIE.MDL", "już jest na liście jako „Zlewnie”"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    EXPECT_THAT(DodajNakladke(lista, c.nazwa, c.mapa), HasSubstr(c.powod));
    EXPECT_EQ(lista.size(), 2u);
  }
  EXPECT_THAT(ZmienNazweNakladki(lista, 1, "zlewnie"), HasSubstr("już jest na liście"));
  EXPECT_EQ(ZmienNazweNakladki(lista, 1, "Lasy państwowe"), "");
  EXPECT_EQ(ZmienNazweNakladki(lista, 0, "Zlewnie"), "");  // its own name again
  UsunNakladke(lista, 0);
  EXPECT_EQ(lista, (std::vector<TNakladkaUzytkownika>{{"Lasy państwowe", "SCE\\MAPY\\lasy"}}));
}

}  // namespace
