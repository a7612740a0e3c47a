// tervo-dal-convert: exit codes and messages as tervo-dal-batch's, and the
// conversions of the desktop's menu items.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../maps/pliki_testowe.h"
#include "../ui/polecenie.h"
#include "maps/mdl.h"

namespace fs = std::filesystem;

namespace {

const std::string Program = "'" + (fs::path(TERVO_BIN_DIR) / "tervo-dal-convert").string() + "'";

tervo::testy::Wynik konwertuj(const std::string& argumenty) {
  return tervo::testy::UruchomPolecenie(Program + " " + argumenty);
}

}  // namespace

TEST(TervoDalConvert, ArgumentsAndExitCodes) {
  tervo::test::KatalogTymczasowy kat;
  std::ofstream(kat / "zly.mif") << "Data\nRegion 1\n 2\n14 50\n";
  struct Przypadek {
    std::string argumenty;
    int kod;
    std::string wWyjsciu;
  };
  const Przypadek przypadki[] = {
      {"--help", 0, "Użycie: tervo-dal-convert"},
      {"", 2, "Użycie"},
      {"a.shp", 2, "Użycie"},
      {"a.MDL b.MDL", 2, "Nie wiadomo"},
      {"a.shp b.txt", 2, "Nie wiadomo"},
      {"a.MDL b.shp", 2, "Nie wiadomo"},
      {"--layer", 2, "Po --layer"},
      {"'" + (kat / "brak.shp").string() + "' '" + (kat / "B.MDL").string() + "'", 3, "brak.shp"},
      {"'" + (kat / "zly.mif").string() + "' '" + (kat / "Z.MDL").string() + "'", 3, "zly.mif"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.argumenty);
    const auto w = konwertuj(c.argumenty);
    EXPECT_EQ(w.kod, c.kod) << w.wyjscie;
    EXPECT_NE(w.wyjscie.find(c.wWyjsciu), std::string::npos) << w.wyjscie;
  }
  EXPECT_FALSE(fs::exists(kat / "Z.MDL"));
}

TEST(TervoDalConvert, MapInfoToMdlAndBack) {
  tervo::test::KatalogTymczasowy kat;
  std::ofstream(kat / "a.mif") << "Version 300\nColumns 1\n  ID Integer\nData\n"
                                  "Region 2\n 3\n14 50\n15 50\n15 51\n 3\n16 52\n17 52\n17 53\n";
  std::ofstream(kat / "a.mid") << "1\n";
  auto w = konwertuj("'" + (kat / "a.mif").string() + "' '" + (kat / "A.MDL").string() + "'");
  ASSERT_EQ(w.kod, 0) << w.wyjscie;
  EXPECT_NE(w.wyjscie.find("Zapisano mapę wieloboków " + (kat / "A.MDL").string() + ": 1 obiekt;"), std::string::npos)
      << w.wyjscie;
  w = konwertuj("'" + (kat / "A.MDL").string() + "' '" + (kat / "b.mif").string() + "'");
  ASSERT_EQ(w.kod, 0) << w.wyjscie;
  EXPECT_TRUE(fs::exists(kat / "b.mid"));
  w = konwertuj("'" + (kat / "b.mif").string() + "' '" + (kat / "C.mdl").string() + "'");
  ASSERT_EQ(w.kod, 0) << w.wyjscie;
  tervo::TMapa a, c;
  tervo::CzytajPlikMDL(a, kat / "A.MDL");
  tervo::CzytajPlikMDL(c, kat / "C.mdl");
  EXPECT_EQ(a.punkty, c.punkty);
  EXPECT_EQ(a.poczatek, c.poczatek);
}

TEST(TervoDalConvert, CountsInPolishFormsAndTheLayerOfAGeoPackage) {
  tervo::test::KatalogTymczasowy kat;
  auto punkty = [](int n) {
    std::string t = "{\"type\":\"FeatureCollection\",\"features\":[";
    for (int i = 0; i < n; ++i)
      t += std::string(i ? "," : "") + "{\"type\":\"Feature\",\"properties\":{\"ID\":" + std::to_string(i) +
           "},\"geometry\":{\"type\":\"Point\",\"coordinates\":[15," + std::to_string(50 + i) + "]}}";
    return t + "]}";
  };
  for (const auto& [n, forma] : {std::pair{3, "3 obiekty"}, std::pair{5, "5 obiektów"}, std::pair{22, "22 obiekty"}}) {
    std::ofstream(kat / "p.geojson") << punkty(n);
    const auto w = konwertuj("'" + (kat / "p.geojson").string() + "' '" + (kat / "P.MDL").string() + "'");
    ASSERT_EQ(w.kod, 0) << w.wyjscie;
    EXPECT_NE(w.wyjscie.find(std::string(": ") + forma + ";"), std::string::npos) << w.wyjscie;
    EXPECT_NE(w.wyjscie.find("mapę punktów"), std::string::npos) << w.wyjscie;
  }
  const std::string gpkg = "'" + (kat / "d.gpkg").string() + "'";
  ASSERT_EQ(std::system(("ogr2ogr -q -f GPKG -nln raz " + gpkg + " '" + (kat / "p.geojson").string() +
                         "' && ogr2ogr -q -update -nln dwa " + gpkg + " '" + (kat / "p.geojson").string() + "'")
                            .c_str()),
            0);
  auto w = konwertuj(gpkg + " '" + (kat / "D.MDL").string() + "'");
  EXPECT_EQ(w.kod, 3);
  EXPECT_NE(w.wyjscie.find("kilka warstw"), std::string::npos) << w.wyjscie;
  w = konwertuj("--layer dwa " + gpkg + " '" + (kat / "D.MDL").string() + "'");
  EXPECT_EQ(w.kod, 0) << w.wyjscie;
}
