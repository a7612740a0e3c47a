#include "report/geopackage.h"

#include <cpl_minixml.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "../mapwindow/dane_okna.h"
#include "../platform/katalog_testowy.h"
#include "maps/gdal_sesja.h"
#include "maps/mdl.h"
#include "mapwindow/legend.h"
#include "mapwindow/porownanie.h"
#include "model/opis_zbioru.h"
#include "platform/atomic_file.h"
#include "platform/error.h"
#include "report/styl_qgis.h"
#include "report/warstwy_wynikow.h"

namespace tervo {
namespace {

using namespace testdane;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

GDALDatasetUniquePtr otworz(const fs::path& p) {
  InicjujGdal();
  GDALDatasetUniquePtr ds(GDALDataset::Open(p.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
  if (!ds) throw std::runtime_error("GDAL nie otworzył " + p.string());
  return ds;
}

std::string bajty(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string komunikat(const std::function<void()>& f) {
  try {
    f();
  } catch (const Blad& b) {
    return b.what();
  }
  return "";
}

// The QML of a layer: the categories (value -> label) and each symbol's fill colour.
struct TStyl {
  std::string atrybut;
  std::vector<std::pair<std::string, std::string>> kategorie;
  std::vector<std::string> kolory;
};
TStyl czytajStyl(const std::string& qml) {
  TStyl s;
  CPLXMLNode* korzen = CPLParseXMLString(qml.c_str());
  if (!korzen) throw std::runtime_error("QML nie jest poprawnym XML");
  const CPLXMLNode* qgis = CPLSearchXMLNode(korzen, "=qgis");
  const CPLXMLNode* r = qgis ? CPLGetXMLNode(qgis, "renderer-v2") : nullptr;
  if (!r || std::string(CPLGetXMLValue(r, "type", "")) != "categorizedSymbol") throw std::runtime_error("brak renderera");
  s.atrybut = CPLGetXMLValue(r, "attr", "");
  for (const CPLXMLNode* c = CPLGetXMLNode(r, "categories")->psChild; c; c = c->psNext)
    if (c->eType == CXT_Element) s.kategorie.emplace_back(CPLGetXMLValue(c, "value", "?"), CPLGetXMLValue(c, "label", ""));
  for (const CPLXMLNode* y = CPLGetXMLNode(r, "symbols")->psChild; y; y = y->psNext) {
    if (y->eType != CXT_Element) continue;
    std::string kolor;
    for (const CPLXMLNode* p = CPLGetXMLNode(y, "layer")->psChild; p; p = p->psNext)
      if (p->eType == CXT_Element && std::string(CPLGetXMLValue(p, "k", "")) == "color") kolor = CPLGetXMLValue(p, "v", "");
    s.kolory.push_back(kolor);
  }
  CPLDestroyXMLNode(korzen);
  return s;
}

std::string kolorQgis(int32_t c) {
  return std::to_string(c & 0xFF) + "," + std::to_string((c >> 8) & 0xFF) + "," + std::to_string((c >> 16) & 0xFF) + ",255";
}

class GeoPackage : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    a = new OtwartyDokument("GMINNY");
    (*a)->ZaznaczWszystkieGminy();
    (*a)->ComboBox2Change((*a)->IndeksSiatki("EMEP 1x1"));
  }
  static void TearDownTestSuite() {
    delete a;
    a = nullptr;
  }
  static OtwartyDokument* a;
  test::KatalogTestowy dir;
};
OtwartyDokument* GeoPackage::a = nullptr;

// Every layer read back: its features, fields, values, classes, colours and
// names as the document holds them; its style as QGIS reads it.
TEST_F(GeoPackage, LayersHoldTheValuesClassesColoursAndStylesOfTheMaps) {
  const TQuadroDoc& doc = **a;
  const auto warstwy = WarstwyWynikow(doc, RodzajeZWartosciami(doc));
  ASSERT_GE(warstwy.size(), 20u);
  const fs::path plik = dir / "wyniki.gpkg";
  const TWynikGeoPackage wynik = ZapiszGeoPackage(warstwy, plik, "opis");
  EXPECT_EQ(wynik.Warstwy, int(warstwy.size()));

  auto ds = otworz(plik);
  std::map<std::string, std::string> style;
  OGRLayer* ls = ds->GetLayerByName("layer_styles");
  ASSERT_NE(ls, nullptr);
  for (auto& f : *ls) {
    EXPECT_EQ(f->GetFieldAsInteger("useAsDefault"), 1);
    EXPECT_STREQ(f->GetFieldAsString("f_geometry_column"), "geom");
    style[f->GetFieldAsString("f_table_name")] = f->GetFieldAsString("styleQML");
  }
  EXPECT_EQ(style.size(), warstwy.size());
  bool saNazwy = false, saBraki = false;
  for (const TWarstwaWyniku& w : warstwy) {
    SCOPED_TRACE(w.Nazwa);
    OGRLayer* l = ds->GetLayerByName(w.Nazwa.c_str());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GetFeatureCount(), w.Geometria->liczbaObiektow());
    ASSERT_NE(l->GetSpatialRef(), nullptr);
    EXPECT_STREQ(l->GetSpatialRef()->GetAuthorityCode(nullptr), "4326");
    const OGRFeatureDefn* d = l->GetLayerDefn();
    EXPECT_EQ(d->GetFieldDefn(d->GetFieldIndex("value"))->GetType(), OFTReal);
    EXPECT_EQ(d->GetFieldDefn(d->GetFieldIndex("class"))->GetType(), OFTInteger);
    EXPECT_EQ(d->GetFieldIndex("delta"), -1);  // no comparison
    const TModKolorVar& leg = *w.Legenda;
    for (auto& f : *l) {
      const int o = f->GetFieldAsInteger("object");
      ASSERT_EQ(f->GetFID(), o);
      const double v = w.Wartosci[size_t(o - 1)];
      if (v == NoDataValue) {
        EXPECT_TRUE(f->IsFieldNull(d->GetFieldIndex("value"))) << o;
        saBraki = true;
      } else {
        EXPECT_EQ(f->GetFieldAsDouble("value"), v) << o;
      }
      const int k = KlasaWartosci(leg, v);
      EXPECT_EQ(f->IsFieldNull(d->GetFieldIndex("class")) ? 0 : f->GetFieldAsInteger("class"), k) << o;
      EXPECT_EQ(f->GetFieldAsString("colour"), KolorHex(leg.Zakresy[size_t(k)].Kolor)) << o;
      if (k > 0) {
        EXPECT_EQ(f->GetFieldAsString("class_label"), w.Etykiety[size_t(k - 1)]) << o;
      }
      if (w.Nazwy) {
        EXPECT_EQ(f->GetFieldAsString("name"), (*w.Nazwy)[size_t(o - 1)]) << o;
        saNazwy = saNazwy || !(*w.Nazwy)[size_t(o - 1)].empty();
      }
    }
    // One category per legend range with its colour, and one for the rest.
    const TStyl s = czytajStyl(style.at(w.Nazwa));
    EXPECT_EQ(s.atrybut, "class");
    ASSERT_EQ(s.kategorie.size(), size_t(leg.Ilosc) + 1);
    for (int i = 1; i <= leg.Ilosc; ++i) {
      EXPECT_EQ(s.kategorie[size_t(i - 1)].first, std::to_string(i));
      EXPECT_EQ(s.kategorie[size_t(i - 1)].second, w.Etykiety[size_t(i - 1)]);
      EXPECT_EQ(s.kolory[size_t(i - 1)], kolorQgis(leg.Zakresy[size_t(i)].Kolor));
    }
    EXPECT_EQ(s.kategorie.back().first, "");

    // The spatial index (built once per map, copied to its other layers)
    // is sound and finds what a scan finds.
    OGRLayer* c = ds->ExecuteSQL(("SELECT rtreecheck('rtree_" + w.Nazwa + "_geom')").c_str(), nullptr, nullptr);
    ASSERT_NE(c, nullptr);
    std::unique_ptr<OGRFeature> wynikSprawdzenia(c->GetNextFeature());
    EXPECT_STREQ(wynikSprawdzenia->GetFieldAsString(0), "ok");
    ds->ReleaseResultSet(c);
    OGREnvelope e;
    l->GetExtent(&e);
    const double x0 = e.MinX + (e.MaxX - e.MinX) * 0.3, y0 = e.MinY + (e.MaxY - e.MinY) * 0.3;
    const double x1 = e.MinX + (e.MaxX - e.MinX) * 0.6, y1 = e.MinY + (e.MaxY - e.MinY) * 0.6;
    long przegladem = 0;
    for (auto& f : *l) {
      OGREnvelope o;
      if (!f->GetGeometryRef() || f->GetGeometryRef()->IsEmpty()) continue;
      f->GetGeometryRef()->getEnvelope(&o);
      przegladem += o.MaxX >= x0 && o.MinX <= x1 && o.MaxY >= y0 && o.MinY <= y1;
    }
    l->SetSpatialFilterRect(x0, y0, x1, y1);
    EXPECT_EQ(l->GetFeatureCount(), przegladem);
    l->SetSpatialFilter(nullptr);
  }
  EXPECT_TRUE(saNazwy);  // the units are named
  EXPECT_TRUE(saBraki);  // and cells without data are NULL
}

TEST_F(GeoPackage, AComparisonAddsTheReferenceAndTheDifferences) {
  OtwartyDokument b("GMINNY");
  b->ComboBox2Change(b->IndeksSiatki("EMEP 1x1"));  // no municipality marked: other values
  const TPorownanie p(**a, *b);
  const auto warstwy = WarstwyWynikow(**a, {5, 13}, &p);
  ASSERT_FALSE(warstwy.empty());
  const fs::path plik = dir / "porownanie.gpkg";
  ZapiszGeoPackage(warstwy, plik, OpisWynikow(**a, &p));
  auto ds = otworz(plik);
  // Each layer's description names the reference and the data set.
  const char* opis = ds->GetLayer(0)->GetMetadataItem("DESCRIPTION");
  ASSERT_NE(opis, nullptr);
  EXPECT_THAT(opis, HasSubstr(p.B().ScenariuszOkna.NazwaScenariusza));
  EXPECT_THAT(opis, HasSubstr(NazwaZbioruDoCzytania(OpisZbioruDanych())));
  bool roznica = false;
  for (const TWarstwaWyniku& w : warstwy) {
    ASSERT_NE(w.Roznica, nullptr) << w.Nazwa;
    OGRLayer* l = ds->GetLayerByName(w.Nazwa.c_str());
    const OGRFeatureDefn* d = l->GetLayerDefn();
    for (auto& f : *l) {
      const size_t o = size_t(f->GetFieldAsInteger("object") - 1);
      const struct {
        const char* pole;
        double v;
      } pola[] = {{"reference", w.Roznica->Odniesienie[o]}, {"delta", w.Roznica->Delta[o]},
                  {"delta_percent", w.Roznica->DeltaProc[o]}};
      for (const auto& x : pola) {
        if (x.v == NoDataValue)
          EXPECT_TRUE(f->IsFieldNull(d->GetFieldIndex(x.pole))) << w.Nazwa << " " << x.pole << " " << o + 1;
        else
          EXPECT_EQ(f->GetFieldAsDouble(x.pole), x.v) << w.Nazwa << " " << x.pole << " " << o + 1;
      }
      roznica = roznica || w.Roznica->Delta[o] != 0;
    }
  }
  EXPECT_TRUE(roznica);
}

// MDL objects keep outer rings and holes alike as parts; the GIS gets a hole
// where a part lies inside another, points as points and lines as lines.
TEST(GeoPackageGeometrie, PartsInsideAnotherPartAreHoles) {
  test::KatalogTestowy dir;
  auto kwadrat = [](double x, double y, double a) {
    return std::vector<TPunkt>{{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}, {x, y}};
  };
  struct Mapa {
    int typ;
    std::vector<std::vector<TPunkt>> obiekty;
    OGRwkbGeometryType geometria;
  };
  std::vector<TPunkt> zDziura = kwadrat(0, 0, 2);
  zDziura.push_back(SeparatorCzesci);
  for (const TPunkt& p : kwadrat(0.5, 0.5, 1)) zDziura.push_back(p);
  std::vector<TPunkt> dwieWyspy = kwadrat(5, 5, 1);
  dwieWyspy.push_back(SeparatorCzesci);
  for (const TPunkt& p : kwadrat(8, 5, 1)) dwieWyspy.push_back(p);
  const Mapa mapy[] = {{5, {zDziura, kwadrat(0.5, 0.5, 1), dwieWyspy, {}}, wkbMultiPolygon},
                       {3, {{{0, 0}, {1, 1}, SeparatorCzesci, {2, 2}, {3, 2}}}, wkbMultiLineString},
                       {1, {{{14, 52}}, {{15, 53}}}, wkbPoint}};
  TModKolorVar leg;
  leg.Ilosc = 1;
  leg.Zakresy[1] = {100, "", RGB(1, 2, 3), 0};
  std::vector<TMapa> katalog(std::size(mapy));
  std::vector<std::vector<double>> wartosci(std::size(mapy));
  std::vector<TWarstwaWyniku> warstwy;
  for (size_t i = 0; i < std::size(mapy); ++i) {
    TMapa& m = katalog[i];
    m.Nazwa = "DATA\\PROBA" + std::to_string(i);
    m.Typ = mapy[i].typ;
    m.poczatek = {0};
    for (const auto& o : mapy[i].obiekty) {
      m.punkty.insert(m.punkty.end(), o.begin(), o.end());
      m.poczatek.push_back(uint32_t(m.punkty.size()));
    }
    wartosci[i].assign(mapy[i].obiekty.size(), 50.0);
    TWarstwaWyniku w;
    w.Nazwa = "proba_" + std::to_string(i);
    w.Geometria = &m;
    w.Wartosci = wartosci[i];
    w.Legenda = &leg;
    w.Etykiety = {"0 - 100"};
    w.Klasy = KlasyWarstwy(leg, wartosci[i]);
    warstwy.push_back(std::move(w));
  }
  const fs::path plik = dir / "geometrie.gpkg";
  ZapiszGeoPackage(warstwy, plik, "");
  auto ds = otworz(plik);
  for (size_t i = 0; i < std::size(mapy); ++i) {
    OGRLayer* l = ds->GetLayerByName(warstwy[i].Nazwa.c_str());
    EXPECT_EQ(wkbFlatten(l->GetGeomType()), mapy[i].geometria) << i;
  }
  OGRLayer* l = ds->GetLayerByName("proba_0");
  std::unique_ptr<OGRFeature> f(l->GetFeature(1));
  const OGRMultiPolygon* g = f->GetGeometryRef()->toMultiPolygon();
  ASSERT_EQ(g->getNumGeometries(), 1);
  EXPECT_EQ(g->getGeometryRef(0)->getNumInteriorRings(), 1);
  EXPECT_DOUBLE_EQ(g->get_Area(), 3.0);
  f.reset(l->GetFeature(3));
  EXPECT_EQ(f->GetGeometryRef()->toMultiPolygon()->getNumGeometries(), 2);  // two islands
  f.reset(l->GetFeature(4));
  EXPECT_TRUE(f->GetGeometryRef() == nullptr || f->GetGeometryRef()->IsEmpty());  // an object without points
  f.reset(ds->GetLayerByName("proba_1")->GetFeature(1));
  EXPECT_EQ(f->GetGeometryRef()->toMultiLineString()->getNumGeometries(), 2);
}

struct BezSymulacji {
  ~BezSymulacji() { SymulujPelnyDysk(std::nullopt); }
};

// A full disk or a target that cannot be written: a message naming the
// file, no partial or temporary file, the old file as it was.
TEST_F(GeoPackage, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  const auto warstwy = WarstwyWynikow(**a, {5});
  const fs::path plik = dir / "wyniki.gpkg";
  std::ofstream(plik) << "stary";
  {
    BezSymulacji s;
    SymulujPelnyDysk(4096);
    const std::string m = komunikat([&] { ZapiszGeoPackage(warstwy, plik, ""); });
    EXPECT_THAT(m, HasSubstr(plik.string()));
    EXPECT_THAT(m, HasSubstr("brak miejsca na dysku"));
  }
  EXPECT_EQ(bajty(plik), "stary");
  ::chmod(plik.c_str(), 0444);
  EXPECT_THAT(komunikat([&] { ZapiszGeoPackage(warstwy, plik, ""); }), HasSubstr("tylko do odczytu"));
  EXPECT_EQ(bajty(plik), "stary");
  EXPECT_THAT(komunikat([&] { ZapiszGeoPackage(warstwy, dir / "brak" / "x.gpkg", ""); }), HasSubstr("x.gpkg"));
  std::vector<std::string> pliki;
  for (const auto& e : fs::directory_iterator(dir.path())) pliki.push_back(e.path().filename().string());
  EXPECT_EQ(pliki, std::vector<std::string>{"wyniki.gpkg"});

  // A folder that is read-only for everyone, root too (a file system mounted so).
  const fs::path mnt = dir / "mnt";
  fs::create_directory(mnt);
  if (geteuid() != 0 || ::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "no tmpfs here";
  std::ofstream(mnt / "wyniki.gpkg") << "stary";
  ::mount("tmpfs", mnt.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr);
  const std::string m = komunikat([&] { ZapiszGeoPackage(warstwy, mnt / "wyniki.gpkg", ""); });
  const std::string po = bajty(mnt / "wyniki.gpkg");
  ::umount(mnt.c_str());
  EXPECT_THAT(m, HasSubstr("wyniki.gpkg"));
  EXPECT_FALSE(m.empty());
  EXPECT_EQ(po, "stary");
}

}  // namespace
}  // namespace tervo
