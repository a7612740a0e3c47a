// Shapefile and MapInfo import, MapInfo export, and the round trips between them.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "maps/import_shp.h"
#include "maps/mapinfo.h"
#include "maps/mdl.h"
#include "pliki_testowe.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

namespace fs = std::filesystem;
using namespace tervo;
using tervo::test::KatalogTymczasowy;

namespace {

// One shape: its parts, each a list of points; no parts = a null shape.
using Ksztalt = std::vector<std::vector<TPunkt>>;

void zapiszShapefile(const fs::path& shp, int typ, const std::vector<Ksztalt>& ksztalty, bool zTabela = true) {
  SHPHandle h = SHPCreate(shp.c_str(), typ);
  ASSERT_NE(h, nullptr);
  for (const Ksztalt& k : ksztalty) {
    std::vector<int> starty;
    std::vector<double> x, y, z;
    for (const auto& czesc : k) {
      starty.push_back(int(x.size()));
      for (const auto& p : czesc) {
        x.push_back(p.X);
        y.push_back(p.Y);
        z.push_back(7.0);
      }
    }
    SHPObject* o = k.empty() ? SHPCreateObject(SHPT_NULL, -1, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr)
                             : SHPCreateObject(typ, -1, int(starty.size()), starty.data(), nullptr, int(x.size()),
                                               x.data(), y.data(), z.data(), nullptr);
    SHPWriteObject(h, -1, o);
    SHPDestroyObject(o);
  }
  SHPClose(h);
  if (zTabela) {
    fs::path dbf = shp;
    dbf.replace_extension(".dbf");
    DbfTable t = DbfTable::create(dbf, {FieldDef::integer("ID"), FieldDef::character("NAZWA", 20)});
    for (std::size_t i = 0; i < ksztalty.size(); ++i) {
      const int r = t.append();
      t.writeInt(r, 0, long(i + 1) * 10);
      t.writeString(r, 1, "Łódź \"" + std::to_string(i + 1) + "\"");
    }
    t.commit();
  }
}

std::string wczytaj(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void zapisz(const fs::path& p, const std::string& tresc) { std::ofstream(p, std::ios::binary) << tresc; }

TMapa czytaj(const fs::path& mdl) {
  TMapa m;
  CzytajPlikMDL(m, mdl);
  return m;
}

// The parts of object i: the runs of points between separators, empty runs left out.
Ksztalt czesci(const TMapa& m, int i) {
  Ksztalt k;
  std::vector<TPunkt> biezaca;
  for (const TPunkt& p : m.Punkty(i)) {
    if (p == SeparatorCzesci) {
      if (!biezaca.empty()) k.push_back(std::move(biezaca));
      biezaca.clear();
    } else {
      biezaca.push_back(p);
    }
  }
  if (!biezaca.empty()) k.push_back(std::move(biezaca));
  return k;
}

std::string bladOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Blad& b) {
    return b.what();
  }
  return "";
}

const Ksztalt kwadrat = {{{14, 50}, {15, 50}, {15, 51}, {14, 51}, {14, 50}}};
const Ksztalt zDziura = {{{16, 52}, {18, 52}, {18, 54}, {16, 54}, {16, 52}},
                         {{16.5, 52.5}, {16.5, 53.5}, {17.5, 53.5}, {17.5, 52.5}, {16.5, 52.5}}};

}  // namespace

TEST(ImportShapefile, PolygonsWithPartsNullsAndTable) {
  KatalogTymczasowy kat;
  zapiszShapefile(kat / "gminy.shp", SHPT_POLYGON, {kwadrat, {}, zDziura});
  const TWynikImportu w = ImportujShapefile(kat / "gminy.shp", kat / "GMINY.MDL");
  EXPECT_EQ(w.typ, 5);
  EXPECT_EQ(w.obiekty, 3);
  EXPECT_EQ(w.puste, 1);
  EXPECT_TRUE(w.tabela);

  const TMapa m = czytaj(kat / "GMINY.MDL");
  ASSERT_EQ(m.liczbaObiektow(), 3);
  EXPECT_EQ(m.typ(), 5);
  EXPECT_DOUBLE_EQ(m.XMin, 14);
  EXPECT_DOUBLE_EQ(m.YMax, 54);
  // A separator before every part, the first included.
  EXPECT_EQ(m.Punkty(1)[0], SeparatorCzesci);
  EXPECT_EQ(m.IlePunktow(1), 6);
  EXPECT_EQ(m.IlePunktow(2), 0);  // the null shape keeps its object number
  EXPECT_EQ(m.IlePunktow(3), 12);
  EXPECT_EQ(m.Punkty(3)[6], SeparatorCzesci);
  EXPECT_EQ(czesci(m, 3), zDziura);

  // The shapefile's table beside the map, record n for object n.
  DbfTable t = DbfTable::open(kat / "GMINY.DBF");
  ASSERT_EQ(t.recordCount(), 3);
  EXPECT_EQ(t.readInt(3, "ID"), 30);
}

TEST(ImportShapefile, ZAndMDroppedAndLinesAndPoints) {
  KatalogTymczasowy kat;
  zapiszShapefile(kat / "rzeki.shp", SHPT_ARCZ, {{{{19, 50}, {20, 51}}, {{21, 52}, {22, 52}, {23, 53}}}}, false);
  const TMapa linie = czytaj((ImportujShapefile(kat / "rzeki.shp", kat / "rzeki.mdl"), kat / "rzeki.mdl"));
  EXPECT_EQ(linie.typ(), 3);
  EXPECT_EQ(czesci(linie, 1), (Ksztalt{{{19, 50}, {20, 51}}, {{21, 52}, {22, 52}, {23, 53}}}));
  EXPECT_FALSE(fs::exists(kat / "rzeki.dbf"));

  zapiszShapefile(kat / "stacje.shp", SHPT_POINTM, {{{{19.5, 50.25}}}, {{{21.125, 52.5}}}});
  const TWynikImportu w = ImportujShapefile(kat / "stacje.shp", kat / "stacje.mdl");
  EXPECT_TRUE(w.tabela);
  EXPECT_TRUE(fs::exists(kat / "stacje.dbf"));  // lower case beside a lower-case map
  const TMapa punkty = czytaj(kat / "stacje.mdl");
  EXPECT_EQ(punkty.typ(), 1);
  ASSERT_EQ(punkty.liczbaObiektow(), 2);
  EXPECT_EQ(punkty.Punkty(2)[0], (TPunkt{21.125, 52.5}));
  // A point map has no markers: header plus one pair per point.
  EXPECT_EQ(fs::file_size(kat / "stacje.mdl"), std::uintmax_t(10 * 8 + 2 * 16));
}

TEST(ImportShapefile, MoreRecordsThanSixteenBitsHold) {
  KatalogTymczasowy kat;
  std::vector<Ksztalt> punkty;
  for (int i = 0; i < 70000; ++i) punkty.push_back({{{14.0 + i * 1e-4, 50.0}}});
  zapiszShapefile(kat / "duzo.shp", SHPT_POINT, punkty, false);
  ImportujShapefile(kat / "duzo.shp", kat / "DUZO.MDL");
  const TMapa m = czytaj(kat / "DUZO.MDL");
  ASSERT_EQ(m.liczbaObiektow(), 70000);
  EXPECT_DOUBLE_EQ(m.Punkty(70000)[0].X, 14.0 + 69999 * 1e-4);
}

TEST(ImportShapefile, BadInputNamesFileAndRecordAndLeavesNoMap) {
  struct Przypadek {
    const char* opis;
    std::function<void(const fs::path& shp)> zepsuj;
    const char* wKomunikacie;
  };
  auto bajty = [](const fs::path& p, std::size_t poz, std::initializer_list<unsigned char> b) {
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(std::streamoff(poz));
    for (unsigned char c : b) f.put(char(c));
  };
  const Przypadek przypadki[] = {
      {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 20); }, "rekord 3"},
      // The index gives record 2 a content length (big-endian words) far beyond the file.
      {"lying length",
       [&](const fs::path& p) { bajty(fs::path(p).replace_extension(".shx"), 100 + 8 + 4, {0x00, 0x7f, 0xff, 0xff}); },
       "rekord 2"},
      // NumPoints of record 1 larger than its content.
      {"lying point count", [&](const fs::path& p) { bajty(p, 100 + 8 + 4 + 32 + 4, {0xff, 0xff, 0x00, 0x00}); },
       "rekord 1"},
      // Record 2's own shape type is a multipoint.
      {"other record type", [&](const fs::path& p) { bajty(p, 100 + 8 + 128 + 8, {8, 0, 0, 0}); }, "rekord 2"},
      {"missing index", [](const fs::path& p) { fs::remove(fs::path(p).replace_extension(".shx")); }, ".shx"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    KatalogTymczasowy kat;
    zapiszShapefile(kat / "zly.shp", SHPT_POLYGON, {kwadrat, kwadrat, kwadrat});
    c.zepsuj(kat / "zly.shp");
    const std::string b = bladOf([&] { ImportujShapefile(kat / "zly.shp", kat / "ZLY.MDL"); });
    EXPECT_NE(b.find("zly.shp"), std::string::npos) << b;
    EXPECT_NE(b.find(c.wKomunikacie), std::string::npos) << b;
    EXPECT_FALSE(fs::exists(kat / "ZLY.MDL"));
    EXPECT_FALSE(fs::exists(kat / "ZLY.DBF"));
    for (const auto& e : fs::directory_iterator(kat())) EXPECT_EQ(e.path().string().find('~'), std::string::npos);
  }
}

TEST(ImportShapefile, RefusedTypesAndNullPoints) {
  KatalogTymczasowy kat;
  zapiszShapefile(kat / "multi.shp", SHPT_MULTIPOINT, {{{{14, 50}, {15, 51}}}});
  EXPECT_NE(bladOf([&] { ImportujShapefile(kat / "multi.shp", kat / "M.MDL"); }).find("nie jest obsługiwany"),
            std::string::npos);
  zapiszShapefile(kat / "pkt.shp", SHPT_POINT, {{{{14, 50}}}, {}});
  const std::string b = bladOf([&] { ImportujShapefile(kat / "pkt.shp", kat / "P.MDL"); });
  EXPECT_NE(b.find("rekord 2"), std::string::npos) << b;
  EXPECT_FALSE(fs::exists(kat / "M.MDL"));
  EXPECT_FALSE(fs::exists(kat / "P.MDL"));
}

TEST(ImportShapefile, WrittenByShapelibTools) {
  if (std::system("command -v shpcreate >/dev/null && command -v shpadd >/dev/null") != 0)
    GTEST_SKIP() << "shpcreate/shpadd (package shapelib) are not installed";
  KatalogTymczasowy kat;
  const std::string shp = (kat / "narzedzia").string();
  ASSERT_EQ(std::system(("shpcreate " + shp + " polygon").c_str()), 0);
  ASSERT_EQ(std::system(("shpadd " + shp + " 14 50 15 50 15 51 14 50 + 14.2 50.2 14.4 50.2 14.4 50.4 14.2 50.2").c_str()), 0);
  ASSERT_EQ(std::system(("shpadd " + shp + " 20 52 21 52 21 53 20 52").c_str()), 0);
  ImportujShapefile(kat / "narzedzia.shp", kat / "NARZEDZIA.MDL");
  const TMapa m = czytaj(kat / "NARZEDZIA.MDL");
  ASSERT_EQ(m.liczbaObiektow(), 2);
  const Ksztalt k = czesci(m, 1);
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[1].front(), (TPunkt{14.2, 50.2}));
  EXPECT_EQ(czesci(m, 2).front().size(), 4u);
}

TEST(ImportMapInfo, ReadsByKeywords) {
  KatalogTymczasowy kat;
  zapisz(kat / "a.mif",
         "VERSION 300\r\nCharset \"WindowsLatin2\"\r\nDelimiter \",\"\r\n"
         "CoordSys Earth Projection 1, 104\r\nColumns 2\r\n  Data Char(10)\r\n  ID Integer\r\nDATA\r\n\r\n"
         "Region  2\r\n  4\r\n14 50\r\n15 50\r\n\r\n15 51\r\n14 50\r\n  3\r\n14.1 50.1 14.2 50.1\r\n14.1 50.2\r\n"
         "    Pen (1, 2, 0)\r\n    Brush (2,16777215,16777215)\r\n    Center 14.5 50.5\r\n"
         "none\r\n"
         "region 1 3 20 52 21 52 21 53\r\n");
  const TWynikImportu w = ImportujMapInfo(kat / "a.mif", kat / "A.MDL");
  EXPECT_EQ(w.obiekty, 3);
  EXPECT_EQ(w.puste, 1);
  const TMapa m = czytaj(kat / "A.MDL");
  ASSERT_EQ(m.liczbaObiektow(), 3);
  EXPECT_EQ(m.typ(), 5);
  // Separators only between parts.
  EXPECT_EQ(m.IlePunktow(1), 8);
  EXPECT_EQ(m.Punkty(1)[4], SeparatorCzesci);
  EXPECT_EQ(m.Punkty(1)[0], (TPunkt{14, 50}));
  EXPECT_EQ(m.IlePunktow(2), 0);
  EXPECT_EQ(m.IlePunktow(3), 3);
  // The extent of the points read.
  EXPECT_DOUBLE_EQ(m.XMin, 14);
  EXPECT_DOUBLE_EQ(m.XMax, 21);
  EXPECT_DOUBLE_EQ(m.YMax, 53);

  zapisz(kat / "l.mif", "Data\nLine 14 50 15 51\nPen (1,2,0)\nPline Multiple 2\n 2\n1 2\n3 4\n 1\n5 6\nPline 2 7 8 9 10\n");
  const TMapa l = czytaj((ImportujMapInfo(kat / "l.mif", kat / "L.MDL"), kat / "L.MDL"));
  EXPECT_EQ(l.typ(), 3);
  ASSERT_EQ(l.liczbaObiektow(), 3);
  EXPECT_EQ(czesci(l, 2), (Ksztalt{{{1, 2}, {3, 4}}, {{5, 6}}}));
  EXPECT_EQ(czesci(l, 3), (Ksztalt{{{7, 8}, {9, 10}}}));

  zapisz(kat / "p.mif", "Data\nPoint 19.5 50.5\n    Symbol (35,0,12)\nPoint 20 51\n");
  const TMapa p = czytaj((ImportujMapInfo(kat / "p.mif", kat / "P.MDL"), kat / "P.MDL"));
  EXPECT_EQ(p.typ(), 1);
  EXPECT_EQ(p.liczbaObiektow(), 2);
}

TEST(ImportMapInfo, BadInputIsRefusedWithItsLine) {
  struct Przypadek {
    const char* tresc;
    const char* wKomunikacie;
  };
  const Przypadek przypadki[] = {
      {"CoordSys Earth Projection 8, 1001, \"m\", 19, 0, 0.9993, 500000, -5300000\nData\nRegion 1\n 1\n1 2\n",
       "Longitude/Latitude"},
      {"CoordSys NonEarth Units \"m\"\nData\n", "Longitude/Latitude"},
      {"Data\nRegion 1\n 2\n14 50\n15 x\n", "wiersz 5"},
      {"Data\nRegion 1\n 3\n14 50\n15 50\n", "kończy się"},
      {"Data\nRegion one\n", "wiersz 2"},
      {"Data\nRegion 1\n 1\n14 50\nArc 1 2 3 4 0 90\n", "Arc"},
      {"Data\nPoint 1 2\nRegion 1\n 1\n1 2\n", "obiekt 2"},
      {"Data\nPoint 1 2\nnone\n", "obiekt 2"},
      {"Version 300\nRegion 1\n 1\n1 2\n", "Data"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.tresc);
    KatalogTymczasowy kat;
    zapisz(kat / "zly.mif", c.tresc);
    const std::string b = bladOf([&] { ImportujMapInfo(kat / "zly.mif", kat / "ZLY.MDL"); });
    EXPECT_NE(b.find("zly.mif"), std::string::npos) << b;
    EXPECT_NE(b.find(c.wKomunikacie), std::string::npos) << b;
    EXPECT_FALSE(fs::exists(kat / "ZLY.MDL"));
  }
}

TEST(EksportMapInfo, ObjectKindByMapTypeAndDeclaredColumns) {
  KatalogTymczasowy kat;
  ZapiszPlikMDL(kat / "PKT.MDL", 1, {{{{19.5, 50.25}}}, {{{20, 51}}}});
  EksportujMapInfo(kat / "PKT.MDL", kat / "pkt.mif");
  const std::string pkt = wczytaj(kat / "pkt.mif");
  EXPECT_NE(pkt.find("Columns 1\n  ID Integer\nData\n"), std::string::npos);
  EXPECT_NE(pkt.find("Point 19.5000000000 50.2500000000\n    Symbol (35,0,12)\nPoint 20 51\n"), std::string::npos) << pkt;
  EXPECT_EQ(pkt.find("Region"), std::string::npos);
  EXPECT_EQ(wczytaj(kat / "pkt.mid"), "1\n2\n");

  ZapiszPlikMDL(kat / "LIN.MDL", 3, {{{{1, 2}, {3, 4}, SeparatorCzesci, {5, 6}, {7, 8}}}, {{}}, {{{9, 10}, {11, 12}}}});
  EksportujMapInfo(kat / "LIN.MDL", kat / "LIN.MIF");
  const std::string lin = wczytaj(kat / "LIN.MIF");
  EXPECT_NE(lin.find("Pline Multiple 2\n  2\n1 2\n3 4\n  2\n5 6\n7 8\n    Pen (1,2,0)\nnone\nPline 2\n9 10\n"),
            std::string::npos)
      << lin;
  EXPECT_TRUE(fs::exists(kat / "LIN.MID"));

  // A map with its table: the table's columns and values, texts in Windows-1250.
  ZapiszPlikMDL(kat / "REG.MDL", 5, {{{SeparatorCzesci, {14, 50}, {15, 50}, {15, 51}}}, {{{16, 52}, {17, 52}, {17, 53}}}});
  {
    DbfTable t = DbfTable::create(kat / "REG.DBF", {FieldDef::integer("ID"), FieldDef::character("NAZWA", 12),
                                                    FieldDef::floating("POW", 10, 2)});
    for (int i = 1; i <= 2; ++i) {
      const int r = t.append();
      t.writeInt(r, 0, i * 7);
      t.writeString(r, 1, i == 1 ? "Łódź" : "a\"b");
      t.writeDouble(r, 2, i * 1.25);
    }
    t.commit();
  }
  EksportujMapInfo(kat / "REG.MDL", kat / "reg.mif");
  const std::string reg = wczytaj(kat / "reg.mif");
  EXPECT_NE(reg.find("Columns 3\n  ID Integer\n  NAZWA Char(12)\n  POW Float\nData\n"), std::string::npos) << reg;
  EXPECT_NE(reg.find("Region 1\n  3\n14 50\n15 50\n15 51\n    Pen (1,2,0)\n    Brush (1,4259584,16777215)\n"),
            std::string::npos);
  EXPECT_EQ(wczytaj(kat / "reg.mid"), "7,\"\xa3\xf3" "d\x9f\",1.25\n14,\"a\"\"b\",2.50\n");
}

TEST(RoundTrip, ShapefileMdlMapInfoMdlKeepsObjectsPartsAndPoints) {
  struct Przypadek {
    int typShp;
    std::vector<Ksztalt> ksztalty;
  };
  const Przypadek przypadki[] = {
      {SHPT_POINT, {{{{19.123456, 50.654321}}}, {{{14.5, 54.75}}}}},
      {SHPT_ARC, {{{{19, 50}, {20.25, 51.125}}, {{21, 52}, {22, 52}}}, {}, {{{1.5, 2.5}, {3.5, 4.5}, {5, 6}}}}},
      {SHPT_POLYGON, {kwadrat, zDziura, {}, kwadrat}},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.typShp);
    KatalogTymczasowy kat;
    zapiszShapefile(kat / "z.shp", c.typShp, c.ksztalty);
    ImportujShapefile(kat / "z.shp", kat / "Z1.MDL");
    EksportujMapInfo(kat / "Z1.MDL", kat / "z.mif");
    ImportujMapInfo(kat / "z.mif", kat / "Z2.MDL");
    const TMapa a = czytaj(kat / "Z1.MDL"), b = czytaj(kat / "Z2.MDL");
    EXPECT_EQ(a.typ(), b.typ());
    ASSERT_EQ(b.liczbaObiektow(), int(c.ksztalty.size()));
    for (int i = 1; i <= a.liczbaObiektow(); ++i) {
      EXPECT_EQ(czesci(a, i), c.ksztalty[std::size_t(i - 1)]);
      EXPECT_EQ(czesci(b, i), c.ksztalty[std::size_t(i - 1)]);
    }
    // The .mid of the table copied beside the first map has its records.
    std::ifstream mid(kat / "z.mid");
    int wiersze = 0;
    for (std::string w; std::getline(mid, w);) ++wiersze;
    EXPECT_EQ(wiersze, int(c.ksztalty.size()));
  }
}
