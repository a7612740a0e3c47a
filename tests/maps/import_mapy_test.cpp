// Vector maps in through OGR: coordinate systems, text encodings, formats,
// the faults refused with their file and record, and the map and table
// written as one pair.
#include "maps/import_mapy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "maps/mapinfo.h"
#include "pliki_testowe.h"
#include "platform/temp_dir.h"
#include "zrodla_testowe.h"

namespace fs = std::filesystem;
using namespace tervo;
using namespace tervo::test;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const fs::path Dane = fs::path(TERVO_BIN_DIR) / "DATA";

const Ksztalt kwadrat = {{{14, 50}, {15, 50}, {15, 51}, {14, 51}, {14, 50}}};

// The names of a table's field, record by record.
std::vector<std::string> wartosci(const fs::path& dbf, const std::string& pole) {
  DbfTable t = DbfTable::open(dbf);
  std::vector<std::string> w;
  for (int r = 1; r <= t.recordCount(); ++r) w.push_back(t.readString(r, pole));
  return w;
}

void bezPlikowTymczasowych(const fs::path& katalog) {
  for (const auto& e : fs::directory_iterator(katalog))
    EXPECT_EQ(e.path().filename().string().find('~'), std::string::npos) << e.path();
}

}  // namespace

TEST(ImportMapy, TheSameVoivodeshipsInThreeSystemsGiveTheSameDegrees) {
  if (!fs::exists(Dane / "PL" / "WOJEW.MDL")) GTEST_SKIP() << "no delivered data set";
  KatalogTymczasowy kat;
  EksportujMapInfo(Dane / "PL" / "WOJEW.MDL", kat / "woj.mif");
  ASSERT_TRUE(ogr2ogr("-lco ENCODING=UTF-8 " + cytat(kat / "w4326.shp") + " " + cytat(kat / "woj.mif")));
  ASSERT_TRUE(ogr2ogr("-lco ENCODING=UTF-8 -t_srs EPSG:2180 " + cytat(kat / "w2180.shp") + " " + cytat(kat / "w4326.shp")));
  ASSERT_TRUE(ogr2ogr("-lco ENCODING=UTF-8 -t_srs EPSG:3035 " + cytat(kat / "w3035.shp") + " " + cytat(kat / "w4326.shp")));

  const TWynikImportu w4326 = ImportujMape(kat / "w4326.shp", kat / "M4326.MDL");
  EXPECT_THAT(w4326.uwagi, Not(testing::Contains(HasSubstr("przeliczono"))));
  const TMapa wzor = czytajMape(kat / "M4326.MDL");
  ASSERT_EQ(wzor.liczbaObiektow(), 16);
  const std::vector<std::string> nazwy = wartosci(kat / "M4326.DBF", "NAME");
  EXPECT_EQ(nazwy, wartosci(Dane / "PL" / "WOJEW.DBF", "NAME"));
  for (const char* uklad : {"2180", "3035"}) {
    SCOPED_TRACE(uklad);
    const std::string nazwa = std::string("M") + uklad;
    const TWynikImportu w = ImportujMape(kat / (std::string("w") + uklad + ".shp"), kat / (nazwa + ".MDL"));
    EXPECT_THAT(w.uwagi, testing::Contains(HasSubstr(std::string("EPSG:") + uklad)));
    const TMapa m = czytajMape(kat / (nazwa + ".MDL"));
    ASSERT_EQ(m.punkty.size(), wzor.punkty.size());
    EXPECT_EQ(m.poczatek, wzor.poczatek);
    double najwiecej = 0;
    for (std::size_t i = 0; i < m.punkty.size(); ++i)
      najwiecej = std::max({najwiecej, std::fabs(m.punkty[i].X - wzor.punkty[i].X),
                            std::fabs(m.punkty[i].Y - wzor.punkty[i].Y)});
    EXPECT_LT(najwiecej, 1e-6);
    EXPECT_NEAR(m.XMin, wzor.XMin, 1e-6);
    EXPECT_NEAR(m.YMax, wzor.YMax, 1e-6);
    EXPECT_EQ(wartosci(kat / (nazwa + ".DBF"), "NAME"), nazwy);
  }
}

TEST(ImportMapy, TablesGiveTheSameNamesWhateverTheirEncoding) {
  KatalogTymczasowy kat;
  const std::vector<std::string> nazwy = {"Łódź", "Żółć gęślą jaźń", "Sopot"};
  std::string geojson = "{\"type\":\"FeatureCollection\",\"features\":[";
  for (std::size_t i = 0; i < nazwy.size(); ++i)
    geojson += std::string(i ? "," : "") + "{\"type\":\"Feature\",\"properties\":{\"NAZWA\":\"" + nazwy[i] +
               "\"},\"geometry\":{\"type\":\"Point\",\"coordinates\":[" + std::to_string(15 + i) + ",52]}}";
  zapisz(kat / "punkty.geojson", geojson + "]}");
  struct Przypadek {
    const char* opis;
    const char* kodowanie;  // of the shapefile written by GDAL
    bool bezCpg;            // the .cpg deleted: the encoding is not declared
    const char* uwaga;      // expected remark, "" for none
  };
  const Przypadek przypadki[] = {
      {"UTF-8 declared by .cpg (GDAL's and QGIS's default)", "UTF-8", false, ""},
      {"Windows-1250 declared by .cpg", "CP1250", false, ""},
      {"UTF-8 without a declaration", "UTF-8", true, "UTF-8"},
      {"Windows-1250 without a declaration", "CP1250", true, "Windows-1250"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    const fs::path shp = kat / (std::string(c.kodowanie) + (c.bezCpg ? "_bez" : "") + ".shp");
    ASSERT_TRUE(ogr2ogr("-lco ENCODING=" + std::string(c.kodowanie) + " " + cytat(shp) + " " +
                        cytat(kat / "punkty.geojson")));
    if (c.bezCpg) ASSERT_TRUE(fs::remove(fs::path(shp).replace_extension(".cpg")));
    const TWynikImportu w = ImportujMape(shp, kat / "P.MDL");
    EXPECT_EQ(wartosci(kat / "P.DBF", "NAZWA"), nazwy);
    if (*c.uwaga)
      EXPECT_THAT(w.uwagi, testing::Contains(HasSubstr(c.uwaga)));
    else
      EXPECT_THAT(w.uwagi, Not(testing::Contains(HasSubstr("strony kodowej"))));
  }
  // The code-page mark of the program's own tables (LDID 200, Windows-1250).
  zapiszShapefile(kat / "ldid.shp", SHPT_POINT, {{{{15, 52}}}});
  ImportujMape(kat / "ldid.shp", kat / "L.MDL");
  EXPECT_EQ(wartosci(kat / "L.DBF", "NAZWA"), std::vector<std::string>{"Łódź \"1\""});
}

TEST(ImportMapy, GeoJsonAndGeoPackageImportWithPartsHolesAndLayers) {
  KatalogTymczasowy kat;
  zapisz(kat / "a.geojson", R"({"type":"FeatureCollection","features":[
    {"type":"Feature","properties":{"ID":1,"POW":12.5,"NAZWA_DLUGA_POLA":"a"},"geometry":{"type":"Polygon","coordinates":
      [[[16,52],[18,52],[18,54],[16,54],[16,52]],[[16.5,52.5],[16.5,53.5],[17.5,53.5],[17.5,52.5],[16.5,52.5]]]}},
    {"type":"Feature","properties":{"ID":2,"POW":null,"NAZWA_DLUGA_POLA":"b"},"geometry":null},
    {"type":"Feature","properties":{"ID":3,"POW":3e9,"NAZWA_DLUGA_POLA":"c"},"geometry":{"type":"MultiPolygon","coordinates":
      [[[[14,50],[15,50],[15,51],[14,50]]],[[[20,50],[21,50],[21,51],[20,50]]]]}}]})");
  const TWynikImportu w = ImportujMape(kat / "a.geojson", kat / "A.MDL");
  EXPECT_EQ(w.typ, 5);
  EXPECT_EQ(w.obiekty, 3);
  EXPECT_EQ(w.puste, 1);
  const TMapa m = czytajMape(kat / "A.MDL");
  EXPECT_EQ(m.Punkty(1)[0], SeparatorCzesci);  // before every part, the first included
  EXPECT_EQ(czesci(m, 1).size(), 2u);
  EXPECT_EQ(m.IlePunktow(2), 0);
  EXPECT_EQ(czesci(m, 3), (Ksztalt{{{14, 50}, {15, 50}, {15, 51}, {14, 50}}, {{20, 50}, {21, 50}, {21, 51}, {20, 50}}}));
  EXPECT_DOUBLE_EQ(m.XMin, 14);
  EXPECT_DOUBLE_EQ(m.XMax, 21);
  DbfTable t = DbfTable::open(kat / "A.DBF");
  ASSERT_EQ(t.recordCount(), 3);
  EXPECT_EQ(t.readInt(3, "ID"), 3);
  EXPECT_DOUBLE_EQ(t.readDouble(3, "POW"), 3e9);  // a value a fixed width would have cut
  EXPECT_TRUE(t.isNull(2, "POW"));
  EXPECT_EQ(t.readString(2, "NAZWA_DLUG"), "b");
  EXPECT_THAT(w.uwagi, testing::Contains(HasSubstr("„NAZWA_DLUGA_POLA” → NAZWA_DLUG")));

  // A GeoPackage of two layers: the layer must be named.
  ASSERT_TRUE(ogr2ogr("-f GPKG -nln gminy " + cytat(kat / "b.gpkg") + " " + cytat(kat / "a.geojson")));
  ASSERT_TRUE(ogr2ogr("-update -nln rzeki " + cytat(kat / "b.gpkg") + " " + cytat(kat / "a.geojson")));
  EXPECT_THAT(bladOf([&] { ImportujMape(kat / "b.gpkg", kat / "B.MDL"); }),
              HasSubstr("kilka warstw („gminy”, „rzeki”)"));
  EXPECT_THAT(bladOf([&] { ImportujMape(kat / "b.gpkg", kat / "B.MDL", "lasy"); }), HasSubstr("brak warstwy „lasy”"));
  ImportujMape(kat / "b.gpkg", kat / "B.MDL", "rzeki");
  const TMapa b = czytajMape(kat / "B.MDL");
  EXPECT_EQ(b.punkty, m.punkty);
  EXPECT_EQ(b.poczatek, m.poczatek);

  // Lines, and a source without attributes: its table numbers the objects.
  zapisz(kat / "l.geojson", R"({"type":"FeatureCollection","features":[
    {"type":"Feature","properties":{},"geometry":{"type":"MultiLineString","coordinates":[[[19,50],[20,51]],[[21,52],[22,52]]]}},
    {"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[1.5,2.5],[3.5,4.5]]}}]})");
  const TWynikImportu wl = ImportujMape(kat / "l.geojson", kat / "l.mdl");
  EXPECT_EQ(wl.typ, 3);
  EXPECT_EQ(wl.tabela, kat / "l.dbf");  // lower case beside a lower-case map
  EXPECT_EQ(czesci(czytajMape(kat / "l.mdl"), 1), (Ksztalt{{{19, 50}, {20, 51}}, {{21, 52}, {22, 52}}}));
  EXPECT_EQ(wartosci(kat / "l.dbf", "ID"), (std::vector<std::string>{"1", "2"}));
}

TEST(ImportMapy, ZAndMAreDroppedAndRecordsBeyondSixteenBitsImport) {
  KatalogTymczasowy kat;
  std::vector<Ksztalt> punkty;
  for (int i = 0; i < 70000; ++i) punkty.push_back({{{14.0 + i * 1e-4, 50.0}}});
  zapiszShapefile(kat / "duzo.shp", SHPT_POINTZ, punkty, false);
  const TWynikImportu w = ImportujMape(kat / "duzo.shp", kat / "DUZO.MDL");
  EXPECT_EQ(w.typ, 1);
  const TMapa m = czytajMape(kat / "DUZO.MDL");
  ASSERT_EQ(m.liczbaObiektow(), 70000);
  EXPECT_DOUBLE_EQ(m.Punkty(70000)[0].X, 14.0 + 69999 * 1e-4);
  // A point map has no markers: header plus one pair per point.
  EXPECT_EQ(fs::file_size(kat / "DUZO.MDL"), std::uintmax_t(10 * 8 + 70000 * 16));
}

TEST(ImportMapy, WhatTheFileDoesNotSayIsAssumedOnlyWhenPlain) {
  KatalogTymczasowy kat;
  // Degrees without a .prj: taken as WGS 84, and said so.
  zapiszShapefile(kat / "stopnie.shp", SHPT_POLYGON, {kwadrat});
  const TWynikImportu w = ImportujMape(kat / "stopnie.shp", kat / "S.MDL");
  EXPECT_THAT(w.uwagi, testing::Contains(HasSubstr("przyjęto długość i szerokość geograficzną WGS 84")));
  // MapInfo's Transform clause is applied (x * 2 + 10, y * 2 + 20); a
  // column named Affine is no Affine clause.
  zapisz(kat / "t.mif", "Version 300\nCoordSys Earth Projection 1, 104\nTransform 2, 2, 10, 20\nColumns 1\n  Affine Integer\n"
                        "Data\n\nPoint 1 2\n");
  zapisz(kat / "t.mid", "1\n");
  ImportujMape(kat / "t.mif", kat / "T.MDL");
  EXPECT_EQ(czytajMape(kat / "T.MDL").punkty, (std::vector<TPunkt>{{12, 24}}));
}

TEST(ImportMapy, FaultsAreRefusedWithTheirFileAndRecordAndLeaveNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto bajty = [](const fs::path& p, std::size_t poz, std::initializer_list<unsigned char> b) {
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(std::streamoff(poz));
    for (unsigned char c : b) f.put(char(c));
  };
  auto geojson = [](const std::string& cechy) {
    return "{\"type\":\"FeatureCollection\",\"features\":[" + cechy + "]}";
  };
  auto cecha = [](const std::string& geometria) {
    return "{\"type\":\"Feature\",\"properties\":{\"A\":1},\"geometry\":" + geometria + "}";
  };
  struct Przypadek {
    const char* opis;
    const char* plik;  // the source, written by `zrob` into the directory
    std::function<void(const fs::path& plik)> zrob;
    std::vector<std::string> wKomunikacie;
  };
  const std::vector<Przypadek> przypadki = {
      {"NaN coordinate", "nan.shp",
       [&](const fs::path& p) { zapiszShapefile(p, SHPT_POLYGON, {kwadrat, {{{14, 50}, {nan, 51}, {15, 51}}}}); },
       {"rekord 2", "NaN"}},
      {"infinite coordinate", "inf.geojson",
       [&](const fs::path& p) { zapisz(p, geojson(cecha(R"({"type":"Point","coordinates":[1e999,50]})"))); },
       {"rekord 1", "nieskończoność"}},
      // The index gives record 2 a content length far beyond the file.
      {"lying index", "indeks.shp",
       [&](const fs::path& p) {
         zapiszShapefile(p, SHPT_POLYGON, {kwadrat, kwadrat, kwadrat});
         bajty(fs::path(p).replace_extension(".shx"), 100 + 8 + 4, {0x7f, 0xff, 0xff, 0xff});
       },
       {"nie można go odczytać", "Szczegóły (GDAL)"}},
      // NumPoints of record 1 asks for gigabytes.
      {"lying point count", "punkty.shp",
       [&](const fs::path& p) {
         zapiszShapefile(p, SHPT_POLYGON, {kwadrat, kwadrat});
         bajty(p, 100 + 8 + 4 + 32 + 4, {0xff, 0xff, 0xff, 0x0f});
       },
       {"rekord 1 nie daje się odczytać"}},
      {"table shorter than the shapes", "krotka.shp",
       [&](const fs::path& p) {
         zapiszShapefile(p, SHPT_POLYGON, {kwadrat, kwadrat}, false);
         DbfTable t = DbfTable::create(fs::path(p).replace_extension(".dbf"), {FieldDef::integer("ID")});
         t.append();
         t.commit();
       },
       {"krotka.dbf", "1 rekord", "2 obiekty"}},
      {"garbage table", "smieci.shp",
       [&](const fs::path& p) {
         zapiszShapefile(p, SHPT_POLYGON, {kwadrat}, false);
         zapisz(fs::path(p).replace_extension(".dbf"), std::string(300, 'x'));
       },
       {"smieci.dbf", "nie jest poprawną tabelą dBase"}},
      {"missing index", "bez_shx.shp",
       [&](const fs::path& p) {
         zapiszShapefile(p, SHPT_POLYGON, {kwadrat});
         fs::remove(fs::path(p).replace_extension(".shx"));
       },
       {"bez_shx.shx"}},
      // PUWG 1992 metres with no .prj would be taken as degrees.
      {"projected layer without a coordinate system", "puwg.shp",
       [&](const fs::path& p) {
         zapiszShapefile(p, SHPT_POLYGON, {{{{500000, 300000}, {510000, 300000}, {510000, 310000}, {500000, 300000}}}});
       },
       {"rekord 1", "poza zakresem stopni", ".prj"}},
      {"Affine clause", "afin.mif",
       [&](const fs::path& p) {
         zapisz(p, "Version 300\nCharset \"WindowsLatin2\"\nDelimiter \",\"\n"
                   "CoordSys Earth Projection 1, 104 Affine Units \"degree\", 2, 0, 10, 0, 2, 20\nColumns 1\n"
                   "  ID Integer\nData\n\nPoint 1 2\n");
         zapisz(fs::path(p).replace_extension(".mid"), "1\n");
       },
       {"wiersz 4", "Affine"}},
      // An exported line map of empty objects only: no type to be found.
      {"no shape and no declared type", "puste.mif",
       [&](const fs::path& p) {
         ZapiszPlikMDL(fs::path(p).replace_extension(".MDL"), 3, {{}, {}});
         EksportujMapInfo(fs::path(p).replace_extension(".MDL"), p);
         fs::remove(fs::path(p).replace_extension(".MDL"));
       },
       {"nie zawiera żadnego kształtu"}},
      {"kinds of different map types", "mieszane.geojson",
       [&](const fs::path& p) {
         zapisz(p, geojson(cecha(R"({"type":"Point","coordinates":[15,50]})") + "," +
                           cecha(R"({"type":"LineString","coordinates":[[15,50],[16,51]]})")));
       },
       {"rekord 2", "linie", "punkty"}},
      {"geometry collection", "kolekcja.geojson",
       [&](const fs::path& p) {
         zapisz(p, geojson(cecha(R"({"type":"GeometryCollection","geometries":[{"type":"Point","coordinates":[1,2]}]})")));
       },
       {"rekord 1", "Geometry Collection"}},
      {"multipoint of two points", "wielopunkt.geojson",
       [&](const fs::path& p) { zapisz(p, geojson(cecha(R"({"type":"MultiPoint","coordinates":[[15,50],[16,51]]})"))); },
       {"rekord 1", "2 punkty"}},
      {"null point in a point map", "pusty_punkt.geojson",
       [&](const fs::path& p) { zapisz(p, geojson(cecha(R"({"type":"Point","coordinates":[15,50]})") + "," + cecha("null"))); },
       {"rekord 2", "nie ma punktu"}},
      {"point equal to the object marker", "znacznik.geojson",
       [&](const fs::path& p) { zapisz(p, geojson(cecha(R"({"type":"LineString","coordinates":[[15,50],[-312390,219200]]})"))); },
       {"rekord 1", "zastrzeżony"}},
      {"not a map", "notatka.txt", [&](const fs::path& p) { zapisz(p, "to nie jest mapa\n"); },
       {"nie można go odczytać jako mapy wektorowej"}},
      {"missing file", "brak.shp", [](const fs::path&) {}, {"nie istnieje"}},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    KatalogTymczasowy kat;
    c.zrob(kat / c.plik);
    const std::string b = bladOf([&] { ImportujMape(kat / c.plik, kat / "ZLY.MDL"); });
    EXPECT_THAT(b, HasSubstr(std::string(c.plik).substr(0, std::string(c.plik).find('.'))));
    for (const std::string& f : c.wKomunikacie) EXPECT_THAT(b, HasSubstr(f));
    // GDAL's own (English) hints stay in the details line.
    EXPECT_THAT(b.substr(0, b.find('\n')), Not(HasSubstr("GDAL")));
    EXPECT_THAT(b, Not(HasSubstr("SHAPE_RESTORE_SHX")));
    EXPECT_FALSE(fs::exists(kat / "ZLY.MDL"));
    EXPECT_FALSE(fs::exists(kat / "ZLY.DBF"));
    bezPlikowTymczasowych(kat());
  }
}

TEST(ImportMapy, ATargetThatWouldOverwriteAFileOfTheSourceIsRefused) {
  KatalogTymczasowy kat;
  // "gminy.shp" into "gminy.mdl": the map's table would be the shapefile's own.
  zapiszShapefile(kat / "gminy.shp", SHPT_POLYGON, {kwadrat});
  const std::string tabela = wczytaj(kat / "gminy.dbf");
  EXPECT_THAT(bladOf([&] { ImportujMape(kat / "gminy.shp", kat / "gminy.mdl"); }),
              HasSubstr("„" + (kat / "gminy.dbf").string() + "” jest plikiem źródła"));
  EXPECT_EQ(wczytaj(kat / "gminy.dbf"), tabela);
  EXPECT_FALSE(fs::exists(kat / "gminy.mdl"));
  ImportujMape(kat / "gminy.shp", kat / "GMINY.MDL");  // GMINY.DBF is another file
  EXPECT_EQ(wczytaj(kat / "gminy.dbf"), tabela);
}

TEST(ImportMapy, ConcurrentImportsIntoOneTargetAlwaysLeaveAMatchingPair) {
  KatalogTymczasowy kat;
  (void)KatalogTempPath();  // the program's working directory exists before the threads
  const std::vector<Ksztalt> trzy(3, kwadrat), piec(5, kwadrat);
  zapiszShapefile(kat / "trzy.shp", SHPT_POLYGON, trzy);
  zapiszShapefile(kat / "piec.shp", SHPT_POLYGON, piec);
  for (int proba = 0; proba < 40; ++proba) {
    std::string bladA, bladB;
    std::thread a([&] { bladA = bladOf([&] { ImportujMape(kat / "trzy.shp", kat / "WSPOLNA.MDL"); }); });
    std::thread b([&] { bladB = bladOf([&] { ImportujMape(kat / "piec.shp", kat / "WSPOLNA.MDL"); }); });
    a.join();
    b.join();
    ASSERT_EQ(bladA, "");
    ASSERT_EQ(bladB, "");
    ASSERT_EQ(czytajMape(kat / "WSPOLNA.MDL").liczbaObiektow(), DbfTable::recordCountOf(kat / "WSPOLNA.DBF"))
        << "trial " << proba;
  }
  bezPlikowTymczasowych(kat());
}

TEST(ImportMapy, APlantedLinkAtATemporaryNameIsNotFollowed) {
  KatalogTymczasowy kat, obcy;
  zapisz(obcy / "cudzy.txt", "nie ruszać");
  zapiszShapefile(kat / "z.shp", SHPT_POLYGON, {kwadrat});
  // The fixed names the import once wrote its table under.
  for (const char* nazwa : {"X.DBF.import~", "X.MDL.import~"})
    fs::create_symlink(obcy / "cudzy.txt", kat / nazwa);
  ImportujMape(kat / "z.shp", kat / "X.MDL");
  EXPECT_EQ(wczytaj(obcy / "cudzy.txt"), "nie ruszać");
  EXPECT_EQ(czytajMape(kat / "X.MDL").liczbaObiektow(), DbfTable::recordCountOf(kat / "X.DBF"));
  EXPECT_FALSE(fs::is_symlink(kat / "X.MDL"));
}

TEST(ImportMapy, RoundTripsThroughGeoPackageAndShapefileKeepEveryObjectOfEveryDeliveredMap) {
  if (!fs::exists(Dane / "EMEP_50.MDL")) GTEST_SKIP() << "no delivered data set";
  std::vector<fs::path> mapy;
  for (const fs::path& katalog : {Dane, Dane / "PL"})
    for (const auto& e : fs::directory_iterator(katalog))
      if (e.path().extension() == ".MDL") mapy.push_back(e.path());
  ASSERT_GE(mapy.size(), 10u);
  KatalogTymczasowy kat;
  for (const fs::path& mdl : mapy) {
    const TMapa wzor = czytajMape(mdl);
    EksportujMapInfo(mdl, kat / "m.mif");
    for (const char* format : {"GPKG", "ESRI Shapefile"}) {
      SCOPED_TRACE(mdl.filename().string() + " " + format);
      const fs::path posredni = kat / (std::string(format) == "GPKG" ? "m.gpkg" : "m.shp");
      ASSERT_TRUE(ogr2ogr("-overwrite -f '" + std::string(format) + "' " + cytat(posredni) + " " + cytat(kat / "m.mif")));
      ImportujMape(posredni, kat / "M.MDL");
      const TMapa m = czytajMape(kat / "M.MDL");
      ASSERT_EQ(m.typ(), wzor.typ());
      ASSERT_EQ(m.liczbaObiektow(), wzor.liczbaObiektow());
      for (int i = 1; i <= m.liczbaObiektow(); ++i)
        ASSERT_TRUE(tenSamKsztalt(czesci(wzor, i), czesci(m, i), wzor.typ(), 1e-9)) << "object " << i;
      fs::remove_all(kat / "m.gpkg");
    }
  }
}
