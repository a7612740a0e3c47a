#include "maps/mdl.h"

#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pliki_testowe.h"
#include "platform/error.h"

namespace tervo {
namespace {

using test::dopisz;
using test::naglowek;
using test::punktyObiektu;
using test::zapiszLiczby;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr TPunkt Z = ZnacznikObiektu;
constexpr TPunkt S = SeparatorCzesci;

class MdlTest : public ::testing::Test {
protected:
  TMapa czytaj(const std::vector<double>& liczby) {
    zapiszLiczby(plik, liczby);
    TMapa m;
    CzytajPlikMDL(m, plik);
    return m;
  }
  test::KatalogTymczasowy kat;
  std::filesystem::path plik = kat / "MAPA.MDL";
};

TEST_F(MdlTest, HeaderIsStoredAsWritten) {
  auto v = naglowek(5, 1, -10.5, 40.25, 30.0, 60.5);
  v[0] = 7.0;  // the format tag is kept, not checked
  dopisz(v, {Z, {1, 2}});
  const TMapa m = czytaj(v);
  EXPECT_EQ(m.Znacznik, 7.0);
  EXPECT_EQ(m.Typ, 5.0);
  EXPECT_EQ(m.XMin, -10.5);
  EXPECT_EQ(m.YMin, 40.25);
  EXPECT_EQ(m.XMax, 30.0);
  EXPECT_EQ(m.YMax, 60.5);
  EXPECT_EQ(m.IleObiektow, 1.0);
  EXPECT_EQ(m.typ(), 5);
}

TEST_F(MdlTest, PointMapHasOnePointPerObjectAndNoMarkers) {
  auto v = naglowek(1, 3);
  // Points equal to a marker are ordinary points in a point map.
  dopisz(v, {{1, 2}, Z, {5, 6}});
  const TMapa m = czytaj(v);
  ASSERT_EQ(m.liczbaObiektow(), 3);
  EXPECT_THAT(punktyObiektu(m, 1), ElementsAre(TPunkt{1, 2}));
  EXPECT_THAT(punktyObiektu(m, 2), ElementsAre(Z));
  EXPECT_THAT(punktyObiektu(m, 3), ElementsAre(TPunkt{5, 6}));
}

TEST_F(MdlTest, ShapefileAndMapInfoSeparatorsGiveTheSameParts) {
  // Shapefile importer: a separator before every part; MapInfo importer: only between parts.
  auto shp = naglowek(5, 2);
  dopisz(shp, {Z, S, {0, 0}, {1, 0}, {1, 1}, S, {5, 5}, {6, 5}, {6, 6}, Z, S, {2, 2}, {3, 2}, {3, 3}});
  auto mif = naglowek(5, 2);
  dopisz(mif, {Z, {0, 0}, {1, 0}, {1, 1}, S, {5, 5}, {6, 5}, {6, 6}, Z, {2, 2}, {3, 2}, {3, 3}});
  const TMapa a = czytaj(shp);
  const TMapa b = czytaj(mif);
  ASSERT_EQ(a.liczbaObiektow(), 2);
  ASSERT_EQ(b.liczbaObiektow(), 2);
  // Separators are kept; dropping a leading one leaves the same point lists.
  EXPECT_THAT(punktyObiektu(a, 1), ElementsAre(S, TPunkt{0, 0}, TPunkt{1, 0}, TPunkt{1, 1}, S, TPunkt{5, 5},
                                               TPunkt{6, 5}, TPunkt{6, 6}));
  for (int i = 1; i <= 2; ++i) {
    auto pa = punktyObiektu(a, i);
    pa.erase(pa.begin());
    EXPECT_EQ(pa, punktyObiektu(b, i)) << "object " << i;
  }
}

TEST_F(MdlTest, TwoMarkersInARowGiveAnEmptyObjectThatKeepsItsNumber) {
  auto v = naglowek(3, 3);
  dopisz(v, {Z, {1, 1}, {2, 2}, Z, Z, {3, 3}});
  const TMapa m = czytaj(v);
  ASSERT_EQ(m.liczbaObiektow(), 3);
  EXPECT_EQ(m.IlePunktow(1), 2);
  EXPECT_EQ(m.IlePunktow(2), 0);
  EXPECT_THAT(punktyObiektu(m, 3), ElementsAre(TPunkt{3, 3}));
}

TEST_F(MdlTest, LastObjectEndsAtEndOfFileWithAllPoints) {
  auto v = naglowek(5, 2);
  dopisz(v, {Z, {1, 1}, Z, {2, 2}, {3, 3}, S, {4, 4}});
  const TMapa m = czytaj(v);
  EXPECT_THAT(punktyObiektu(m, 2), ElementsAre(TPunkt{2, 2}, TPunkt{3, 3}, S, TPunkt{4, 4}));
}

TEST_F(MdlTest, MarkerAsLastPairOpensAnEmptyLastObject) {
  auto v = naglowek(5, 2);
  dopisz(v, {Z, {1, 1}, Z});
  const TMapa m = czytaj(v);
  ASSERT_EQ(m.liczbaObiektow(), 2);
  EXPECT_EQ(m.IlePunktow(2), 0);
}

TEST_F(MdlTest, HalfMatchesOfMarkersAreOrdinaryPoints) {
  const TPunkt tylkoXZ{Z.X, 0}, tylkoYZ{0, Z.Y}, tylkoXS{S.X, 1}, tylkoYS{1, S.Y};
  auto v = naglowek(3, 1);
  dopisz(v, {Z, tylkoXZ, tylkoYZ, tylkoXS, tylkoYS});
  const TMapa m = czytaj(v);
  ASSERT_EQ(m.liczbaObiektow(), 1);
  EXPECT_THAT(punktyObiektu(m, 1), ElementsAre(tylkoXZ, tylkoYZ, tylkoXS, tylkoYS));
}

TEST_F(MdlTest, HeaderCountSmallerThanBodyReadsOnlyThatManyAndKeepsHeaderExtent) {
  auto v = naglowek(5, 2, 0, 0, 1, 1);
  dopisz(v, {Z, {50, 50}, Z, {60, 60}, {61, 61}, Z, {70, 70}});
  const TMapa m = czytaj(v);
  ASSERT_EQ(m.liczbaObiektow(), 2);
  EXPECT_THAT(punktyObiektu(m, 2), ElementsAre(TPunkt{60, 60}, TPunkt{61, 61}));
  EXPECT_EQ(m.XMax, 1.0);
  EXPECT_EQ(m.YMax, 1.0);
}

TEST_F(MdlTest, ObjectCountIsRoundedHalfToEven) {
  struct Przypadek {
    double ile;
    int oczekiwane;
  };
  for (const auto& p : {Przypadek{2.5, 2}, Przypadek{3.5, 4}, Przypadek{2.4, 2}, Przypadek{-0.4, 0}}) {
    auto v = naglowek(1, p.ile);
    dopisz(v, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    EXPECT_EQ(czytaj(v).liczbaObiektow(), p.oczekiwane) << p.ile;
  }
}

TEST_F(MdlTest, OtherMapTypesGiveObjectsWithoutPoints) {
  for (double typ : {0.0, 2.0, 8.0, 4.4, 5.5}) {
    auto v = naglowek(typ, 3);
    dopisz(v, {Z, {1, 1}});
    const TMapa m = czytaj(v);
    ASSERT_EQ(m.liczbaObiektow(), 3) << typ;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(m.IlePunktow(i), 0);
  }
}

TEST_F(MdlTest, EmptyMapsReadWithoutBody) {
  for (double typ : {1.0, 3.0, 5.0}) {
    const TMapa m = czytaj(naglowek(typ, 0));
    EXPECT_EQ(m.liczbaObiektow(), 0) << typ;
  }
}

TEST_F(MdlTest, LargeMapCrossesBufferRefills) {
  // 30,000 objects of 6 pairs: far more than one 1,000,000-byte buffer holds.
  const int n = 30000;
  auto v = naglowek(5, n);
  for (int i = 0; i < n; ++i) dopisz(v, {Z, S, {double(i), 0}, {double(i), 1}, {double(i), 2}, {double(i), 3}});
  const TMapa m = czytaj(v);
  ASSERT_EQ(m.liczbaObiektow(), n);
  for (int i : {1, 10417, 10418, 20000, n}) {
    const double x = i - 1;
    EXPECT_THAT(punktyObiektu(m, i), ElementsAre(S, TPunkt{x, 0}, TPunkt{x, 1}, TPunkt{x, 2}, TPunkt{x, 3}))
        << "object " << i;
  }
}

struct BlednyPlik {
  const char* opis;
  std::vector<double> liczby;
  const char* fragment;  // part of the message
};

std::vector<BlednyPlik> bledne() {
  std::vector<BlednyPlik> w;
  w.push_back({"empty file", {}, "nagłówek"});
  w.push_back({"nine header values", {100, 5, 0, 0, 1, 1, 1, 0, 0}, "nagłówek"});
  auto ujemna = naglowek(5, -1);
  w.push_back({"negative count", ujemna, "liczba obiektów"});
  auto nan = naglowek(5, std::numeric_limits<double>::quiet_NaN());
  w.push_back({"count not a number", nan, "liczba obiektów"});
  auto wielka = naglowek(1, 500001);
  dopisz(wielka, {{1, 1}});
  w.push_back({"more than 500,000 objects", wielka, "liczba obiektów"});
  auto punkty = naglowek(1, 3);
  dopisz(punkty, {{1, 1}, {2, 2}});
  w.push_back({"point map with fewer pairs than objects", punkty, "nie może ich pomieścić"});
  auto pary = naglowek(5, 6);
  dopisz(pary, {Z, {1, 1}, Z, {2, 2}, Z});
  w.push_back({"polygon map with fewer pairs than objects", pary, "nie może ich pomieścić"});
  auto markery = naglowek(5, 4);
  dopisz(markery, {Z, {1, 1}, Z, {2, 2}, Z});
  w.push_back({"polygon map with fewer markers than objects", markery, "przed obiektem 4 z 4"});
  auto koniec = naglowek(3, 2);
  dopisz(koniec, {Z, {1, 1}, {2, 2}, {3, 3}});
  w.push_back({"data end before the count", koniec, "przed obiektem 2 z 2"});
  auto bezZnacznika = naglowek(5, 1);
  dopisz(bezZnacznika, {{1, 1}, {2, 2}});
  w.push_back({"body without the first marker", bezZnacznika, "znacznikiem obiektu"});
  auto polowa = naglowek(5, 1);
  dopisz(polowa, {Z, {1, 1}});
  polowa.push_back(7.0);
  w.push_back({"incomplete last pair", polowa, "niepełną parą"});
  // Non-finite values would draw a band across the panel or leave it blank.
  const double nieliczba = std::numeric_limits<double>::quiet_NaN(), nieskonczonosc = std::numeric_limits<double>::infinity();
  w.push_back({"NaN extent", naglowek(5, 0, 0, nieliczba, 1, 1), "nagłówek zawiera wartość"});
  w.push_back({"infinite extent", naglowek(5, 0, 0, 0, nieskonczonosc, 1), "nagłówek zawiera wartość"});
  w.push_back({"NaN type", naglowek(nieliczba, 0), "nagłówek zawiera wartość"});
  auto nanPunkt = naglowek(1, 2);
  dopisz(nanPunkt, {{1, 1}, {nieliczba, 2}});
  w.push_back({"NaN point of a point map", nanPunkt, "obiekt 2 ma współrzędną"});
  auto infWielobok = naglowek(5, 2);
  dopisz(infWielobok, {Z, {1, 1}, Z, {2, 2}, {3, -nieskonczonosc}});
  w.push_back({"infinite vertex of a polygon", infWielobok, "obiekt 2 ma współrzędną"});
  return w;
}

TEST_F(MdlTest, MalformedFilesAreRefusedNamingTheFile) {
  for (const auto& p : bledne()) {
    zapiszLiczby(plik, p.liczby);
    TMapa m;
    m.Nazwa = "DATA\\MAPA";
    m.Zajety = true;
    try {
      CzytajPlikMDL(m, plik);
      ADD_FAILURE() << p.opis << ": no error";
    } catch (const Blad& b) {
      EXPECT_THAT(b.what(), HasSubstr(plik.string())) << p.opis;
      EXPECT_THAT(b.what(), HasSubstr(p.fragment)) << p.opis;
    }
    EXPECT_EQ(m.liczbaObiektow(), 0) << p.opis;
    EXPECT_EQ(m.Nazwa, "DATA\\MAPA") << p.opis;
  }
}

TEST_F(MdlTest, MissingFileIsRefusedNamingTheFile) {
  TMapa m;
  try {
    CzytajPlikMDL(m, kat / "BRAK.MDL");
    FAIL() << "no error";
  } catch (const Blad& b) {
    EXPECT_THAT(b.what(), HasSubstr("BRAK.MDL"));
  }
}

class Licznik : public PostepMapy {
public:
  void start(const std::string& e, int m) override {
    etykieta = e;
    maksimum = m;
    ++starty;
  }
  void krok() override { ++kroki; }
  void koniec() override { ++konce; }
  std::string etykieta;
  int maksimum = -1, starty = 0, kroki = 0, konce = 0;
};

TEST_F(MdlTest, ProgressStepsOncePerObjectAndEndsAlsoOnError) {
  Licznik l;
  UstawPostepMapy(&l);
  auto v = naglowek(5, 3);
  dopisz(v, {Z, {1, 1}, Z, Z, {2, 2}});
  czytaj(v);
  EXPECT_EQ(l.etykieta, "Wczytywanie mapy");
  EXPECT_EQ(l.maksimum, 3);
  EXPECT_EQ(l.kroki, 3);
  EXPECT_EQ(l.konce, 1);

  auto zly = naglowek(3, 2);
  dopisz(zly, {Z, {1, 1}, {2, 2}});
  EXPECT_THROW(czytaj(zly), Blad);
  EXPECT_EQ(l.starty, 2);
  EXPECT_EQ(l.konce, 2);
  UstawPostepMapy(nullptr);
}

TEST_F(MdlTest, WriterRoundTripsEveryType) {
  const std::vector<ObiektMDL> wielokaty = {
      {{S, {0, 0}, {2, 0}, {2, 3}, S, {10, -1}, {11, -1}, {11, 0}}}, {}, {{{-5, 4}, {-4, 4}, {-4, 5}}}, {}};
  ZapiszPlikMDL(plik, 5, wielokaty);
  TMapa m;
  CzytajPlikMDL(m, plik);
  EXPECT_EQ(m.typ(), 5);
  EXPECT_EQ(m.Znacznik, 100.0);
  ASSERT_EQ(m.liczbaObiektow(), 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(punktyObiektu(m, i), wielokaty[std::size_t(i) - 1].punkty) << i;
  // Extent from the points, separators left out.
  EXPECT_EQ(m.XMin, -5.0);
  EXPECT_EQ(m.YMin, -1.0);
  EXPECT_EQ(m.XMax, 11.0);
  EXPECT_EQ(m.YMax, 5.0);

  ZapiszPlikMDL(plik, 1, {{{{3, 4}}}, {{{5, 6}}}}, -180, -90, 180, 90);
  CzytajPlikMDL(m, plik);
  EXPECT_EQ(m.typ(), 1);
  EXPECT_THAT(punktyObiektu(m, 2), ElementsAre(TPunkt{5, 6}));
  EXPECT_EQ(m.XMin, -180.0);
  EXPECT_EQ(m.YMax, 90.0);
  EXPECT_EQ(std::filesystem::status(plik).permissions() & std::filesystem::perms::owner_read,
            std::filesystem::perms::owner_read);
}

TEST_F(MdlTest, WriterRefusesBadInputAndLeavesTheOldFile) {
  ZapiszPlikMDL(plik, 3, {{{{1, 1}, {2, 2}}}});
  const auto rozmiar = std::filesystem::file_size(plik);
  struct Przypadek {
    const char* opis;
    int typ;
    std::vector<ObiektMDL> obiekty;
  };
  const std::vector<Przypadek> przypadki = {
      {"unknown type", 2, {{{{1, 1}}}}},
      {"point object with two points", 1, {{{{1, 1}, {2, 2}}}}},
      {"point object without a point", 1, {{}}},
      {"object marker inside an object", 5, {{{{1, 1}, Z, {2, 2}}}}},
      {"too many objects", 5, std::vector<ObiektMDL>(MaksObiektow + 1)},
      {"NaN coordinate", 3, {{{{1, 1}, {std::numeric_limits<double>::quiet_NaN(), 2}}}}},
  };
  for (const auto& p : przypadki) {
    EXPECT_THROW(ZapiszPlikMDL(plik, p.typ, p.obiekty), Blad) << p.opis;
    EXPECT_EQ(std::filesystem::file_size(plik), rozmiar) << p.opis;
  }
  EXPECT_THROW(ZapiszPlikMDL(kat / "BRAK" / "X.MDL", 3, {}), Blad);
  int plikow = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(kat())) ++plikow;
  EXPECT_EQ(plikow, 1);  // no temporary file left behind
}

}  // namespace
}  // namespace tervo
