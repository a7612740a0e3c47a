// MapInfo export, and the round trip of a shapefile through MDL and MapInfo.
#include "maps/mapinfo.h"

#include <gtest/gtest.h>

#include "maps/import_mapy.h"
#include "pliki_testowe.h"
#include "zrodla_testowe.h"

namespace fs = std::filesystem;
using namespace tervo;
using namespace tervo::test;
using tervo::test::KatalogTymczasowy;

namespace {

const Ksztalt kwadrat = {{{14, 50}, {15, 50}, {15, 51}, {14, 51}, {14, 50}}};
const Ksztalt zDziura = {{{16, 52}, {18, 52}, {18, 54}, {16, 54}, {16, 52}},
                         {{16.5, 52.5}, {16.5, 53.5}, {17.5, 53.5}, {17.5, 52.5}, {16.5, 52.5}}};

}  // namespace

TEST(EksportMapInfo, ObjectKindByMapTypeAndDeclaredColumns) {
  KatalogTymczasowy kat;
  ZapiszPlikMDL(kat / "PKT.MDL", 1, {{{{19.5, 50.25}}}, {{{20, 51}}}});
  EksportujMapInfo(kat / "PKT.MDL", kat / "pkt.mif");
  const std::string pkt = wczytaj(kat / "pkt.mif");
  // The datum is WGS 84 (104), the datum of MDL coordinates.
  EXPECT_NE(pkt.find("CoordSys Earth Projection 1, 104\nColumns 1\n  ID Integer\nData\n"), std::string::npos) << pkt;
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
    ImportujMape(kat / "z.shp", kat / "Z1.MDL");
    EksportujMapInfo(kat / "Z1.MDL", kat / "z.mif");
    ImportujMape(kat / "z.mif", kat / "Z2.MDL");
    const TMapa a = czytajMape(kat / "Z1.MDL"), b = czytajMape(kat / "Z2.MDL");
    EXPECT_EQ(a.typ(), b.typ());
    ASSERT_EQ(b.liczbaObiektow(), int(c.ksztalty.size()));
    for (int i = 1; i <= a.liczbaObiektow(); ++i) {
      EXPECT_TRUE(tenSamKsztalt(czesci(a, i), c.ksztalty[std::size_t(i - 1)], a.typ(), 0)) << i;
      EXPECT_TRUE(tenSamKsztalt(czesci(b, i), c.ksztalty[std::size_t(i - 1)], a.typ(), 1e-10)) << i;
    }
    // The .mid of the table written beside the first map has its records.
    std::ifstream mid(kat / "z.mid");
    int wiersze = 0;
    for (std::string w; std::getline(mid, w);) ++wiersze;
    EXPECT_EQ(wiersze, int(c.ksztalty.size()));
  }
}
