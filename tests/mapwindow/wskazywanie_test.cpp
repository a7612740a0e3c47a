// What lies under a map point: the spatial index against a scan of the whole
// table, the country, unit and 1 km cell lookups, and the read-out of the
// main window's boxes on every kind of panel.
#include "mapwindow/wskazywanie.h"

#include <gtest/gtest.h>

#include <random>

#include "dane_okna.h"
#include "maps/geo.h"
#include "mapwindow/zaznaczenie.h"
#include "platform/number_format.h"

namespace tervo {
namespace {

using namespace testdane;
using W = TIndeksPunktow::TWspolrzedne;

// The documented search: the first point with the smallest distance.
int skan(const std::vector<W>& p, double x, double y, double granica, const std::function<bool(int)>& kandydat) {
  int n = 0;
  double best = 0;
  for (size_t i = 1; i < p.size(); ++i) {
    const double d = OdlegloscGeo(x, y, p[i].X, p[i].Y);
    if (granica >= 0 && !(d < granica)) continue;
    if (!kandydat(int(i))) continue;
    if (n == 0 || d < best) {
      n = int(i);
      best = d;
    }
  }
  return n;
}

TEST(Wskazywanie, IndexFindsWhatAScanOfTheTableFinds) {
  std::mt19937 los(7);
  std::uniform_real_distribution<double> lx(14.0, 24.0), ly(49.0, 55.0), poza(-20.0, 60.0);
  struct Zestaw {
    const char* nazwa;
    std::vector<W> punkty;
  };
  std::vector<Zestaw> zestawy;
  {
    std::vector<W> p(1);
    for (int i = 0; i < 3000; ++i) p.push_back({lx(los), ly(los)});
    zestawy.push_back({"random", p});
  }
  {
    // A lattice with every point twice: ties everywhere.
    std::vector<W> p(1);
    for (int r = 0; r < 2; ++r)
      for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 30; ++j) p.push_back({14.0 + i * 0.25, 49.0 + j * 0.2});
    zestawy.push_back({"lattice twice", p});
  }
  zestawy.push_back({"one point", {W{}, W{19.0, 52.0}}});
  zestawy.push_back({"one place", {W{}, W{19.0, 52.0}, W{19.0, 52.0}, W{19.0, 52.0}}});
  zestawy.push_back({"a meridian", {W{}, W{19.0, 50.0}, W{19.0, 51.0}, W{19.0, 52.0}, W{19.0, 53.0}}});
  zestawy.push_back({"empty", {W{}}});

  const std::function<bool(int)> kazdy = [](int) { return true; };
  const std::function<bool(int)> parzyste = [](int n) { return n % 2 == 0; };
  for (const Zestaw& z : zestawy) {
    TIndeksPunktow ind;
    ind.Buduj(z.punkty);
    for (int q = 0; q < 400; ++q) {
      const bool daleko = q % 5 == 0;
      const double x = daleko ? poza(los) : lx(los), y = daleko ? poza(los) : ly(los);
      for (double granica : {-1.0, 0.6, 0.05}) {
        EXPECT_EQ(ind.Najblizszy(x, y, granica, kazdy), skan(z.punkty, x, y, granica, kazdy))
            << z.nazwa << " " << x << " " << y << " " << granica;
        EXPECT_EQ(ind.Najblizszy(x, y, granica, parzyste), skan(z.punkty, x, y, granica, parzyste))
            << z.nazwa << " " << x << " " << y << " " << granica;
      }
    }
    // Exactly on a point, and on the midpoint of two lattice points.
    if (z.punkty.size() > 1) {
      const W p = z.punkty[1];
      EXPECT_EQ(ind.Najblizszy(p.X, p.Y, -1), skan(z.punkty, p.X, p.Y, -1, kazdy)) << z.nazwa;
      EXPECT_EQ(ind.Najblizszy(p.X + 0.125, p.Y, -1), skan(z.punkty, p.X + 0.125, p.Y, -1, kazdy)) << z.nazwa;
    }
  }
}

// The data set's municipality i is a 0.3 x 0.2 square at the corner of its
// 50 km cell; district u and voivodeship u are squares at the corner of
// their first municipality's cell; the European objects are 5 x 5 squares.
TEST(Wskazywanie, CountryAndUnitHoldingThePoint) {
  OtwartyDokument d("GMINNY");
  auto& r = *d->Mapy[21].Rekordy(d->Mapy[21].ZnajdzWarstwe("DATA\\EUROPE"));
  for (auto& rek : r) rek.ID = 0;
  r[32].ID = 19;  // object 33 covers (15..20, 50..55)
  const TKrajWPunkcie pl = KrajWPunkcie(*d, 19.1, 52.05);
  EXPECT_EQ(pl.Nazwa, "Polska");
  EXPECT_EQ(pl.ID, 19);
  EXPECT_EQ(pl.Obiekt, 33);
  // Far from the country's label point, still inside its polygon.
  EXPECT_EQ(KrajWPunkcie(*d, 15.2, 54.9).Nazwa, "Polska");
  // An object whose country the table does not name; beyond every object.
  EXPECT_EQ(KrajWPunkcie(*d, 5.0, 40.0).Obiekt, 13);
  EXPECT_EQ(KrajWPunkcie(*d, 5.0, 40.0).Nazwa, "");
  EXPECT_EQ(KrajWPunkcie(*d, -50.0, 10.0).Obiekt, 0);
  EXPECT_EQ(KrajWPunkcie(*d, -50.0, 10.0).ID, NoDataInt);

  const TPunkt p = rogKomorki(komorkaGminy(7));
  const TRegionWPunkcie g = RegionWPunkcie(*d, p.X + 0.12, p.Y + 0.1);
  EXPECT_EQ(g.ID, 7);
  EXPECT_EQ(g.Nazwa, "GMINY 7");
  // Beside the square (nearer to its label point than 0.6, but in no unit).
  EXPECT_EQ(RegionWPunkcie(*d, p.X + 0.35, p.Y + 0.1).ID, NoDataInt);
  EXPECT_EQ(RegionWPunkcie(*d, 0.0, 0.0).Nazwa, "");
}

TEST(Wskazywanie, EachWindowFindsTheUnitInItsOwnDivision) {
  OtwartyDokument a("GMINNY"), b("GMINNY"), siatka("SIATKA");
  a->ComboBoxAgregacjaChange(a->IndeksAgregacji("Powiaty"));
  b->ComboBoxAgregacjaChange(b->IndeksAgregacji("Województwa"));  // the program-wide division now
  // Municipality 16 is the first of district 4 and of voivodeship 2.
  const TPunkt p = rogKomorki(komorkaGminy(16));
  const double x = p.X + 0.12, y = p.Y + 0.1;
  struct Przypadek {
    const char* okno;
    TRegionWPunkcie region;
    int32_t id;
    const char* nazwa;
  };
  const Przypadek przypadki[] = {
      {"districts", RegionWPunkcie(*a, x, y), 4, "POWIATY 4"},
      {"voivodeships", RegionWPunkcie(*b, x, y), 2, "WOJEW 2"},
      {"no division", RegionWPunkcie(*siatka, x, y), NoDataInt, ""},
      {"nothing there", RegionWPunkcie(*a, 0.0, 0.0), NoDataInt, ""},
  };
  for (const Przypadek& c : przypadki) {
    EXPECT_EQ(c.region.ID, c.id) << c.okno;
    EXPECT_EQ(c.region.Nazwa, c.nazwa) << c.okno;
  }
}

struct Okno1km {
  OtwartyDokument d{"SIATKA"};
  Okno1km() { d->ComboBox2Change(d->IndeksSiatki("EMEP 1x1")); }
  const TMapa& siatka() {
    const TMapsObj& m = d->Mapy[9];
    return m.katalog()[m.NrMapy(m.ZnajdzWarstwe("DATA\\EMEP_01"))];
  }
};

TEST(Wskazywanie, OneKilometreCellUnderThePoint) {
  Okno1km o;
  std::vector<double>& v9 = o.d.v(9, "DATA\\EMEP_01");
  const TRecWsp1x1 c = Ref().TabOfWsp1x1[500];
  // The cells are 0.02 x 0.015 squares from their point.
  EXPECT_EQ(KomorkaWPunkcie(*o.d, c.Long + 0.005, c.Lat + 0.004), 500);
  EXPECT_EQ(KomorkaPodPunktem(*o.d, o.siatka(), c.Long + 0.005, c.Lat + 0.004), 500);
  // Nearer to the next cell's point but inside this one.
  EXPECT_EQ(KomorkaPodPunktem(*o.d, o.siatka(), c.Long + 0.019, c.Lat + 0.014), 500);
  // Between two cells: no cell, although one is nearest.
  EXPECT_NE(KomorkaWPunkcie(*o.d, c.Long + 0.0225, c.Lat + 0.005), NoDataInt);
  EXPECT_EQ(KomorkaPodPunktem(*o.d, o.siatka(), c.Long + 0.0225, c.Lat + 0.005), NoDataInt);
  // Far off the grid the nearest cell with data is still found, but it holds nothing.
  EXPECT_NE(KomorkaWPunkcie(*o.d, 0.0, 0.0), NoDataInt);
  EXPECT_EQ(KomorkaPodPunktem(*o.d, o.siatka(), 0.0, 0.0), NoDataInt);
  // A cell without data is passed over.
  const double byla = v9[499];
  v9[499] = NoDataValue;
  EXPECT_NE(KomorkaWPunkcie(*o.d, c.Long + 0.005, c.Lat + 0.004), 500);
  EXPECT_EQ(KomorkaPodPunktem(*o.d, o.siatka(), c.Long + 0.005, c.Lat + 0.004), NoDataInt);
  v9[499] = byla;
  EXPECT_EQ(KomorkaWPunkcie(0.0, 0.0, nullptr), NoDataInt);
  const std::vector<double> pusto(v9.size(), NoDataValue);
  EXPECT_EQ(KomorkaWPunkcie(c.Long, c.Lat, &pusto), NoDataInt);
}

// Makes 50 km cell k of kind 5's records the EMEP cell of point (x, y).
void komorkaPunktu(TQuadroDoc& d, int k, double x, double y) {
  const IndeksEmep e = GeoNaEmep(50, x, y);
  auto& r = *d.Mapy[5].Rekordy(d.Mapy[5].ZnajdzWarstwe("DATA\\EMEP_50"));
  for (auto& rek : r)
    if (rek.X == e.i && rek.Y == e.j) rek.X = -1;
  r[size_t(k - 1)].X = e.i;
  r[size_t(k - 1)].Y = e.j;
}

TEST(Wskazywanie, ReadOutOnTheGridsInEveryNumbering) {
  OtwartyDokument d("SIATKA");
  const double x = 21.0, y = 52.2;  // EMEP (108, 72), CCE (73, 61)
  komorkaPunktu(*d, 100, x, y);
  std::vector<double>& v6 = d.v(6);
  v6[99] = 812.26;
  struct Przypadek {
    TUkladWsp uklad;
    const char* punkt;
  };
  const Przypadek przypadki[] = {{TUkladWsp::Geograficzny, "21.00, 52.20"},
                                 {TUkladWsp::Emep, "108, 72"},
                                 {TUkladWsp::Cce, "73, 61"}};
  for (const Przypadek& p : przypadki) {
    const TOdczytPunktu o = WspOnMap(*d, 2, 6, 0, x, y, p.uklad);
    EXPECT_EQ(o.Punkt, p.punkt);
    EXPECT_EQ(o.Wartosc, "812.3");
  }
  v6[99] = 800;
  EXPECT_EQ(WspOnMap(*d, 2, 6, 0, x, y, TUkladWsp::Geograficzny).Wartosc, "800");
  v6[99] = NoDataValue;
  EXPECT_EQ(WspOnMap(*d, 2, 6, 0, x, y, TUkladWsp::Geograficzny).Wartosc, "");
  // Outside every cell of the records: the point, no value.
  EXPECT_EQ(WspOnMap(*d, 2, 6, 0, -20.0, 70.0, TUkladWsp::Emep).Wartosc, "");

  // A kind without a map, and the station picture of the monitoring mode, show nothing.
  EXPECT_EQ(WspOnMap(*d, 1, 4, 0, x, y, TUkladWsp::Emep).Punkt, "");
  EXPECT_EQ(WspOnMap(*d, 1, 0, 0, x, y, TUkladWsp::Emep).Punkt, "");
  d->TrybMonitoringu = 1;
  for (auto [panel, tryb] : {std::pair{3, 0}, std::pair{1, 5}, std::pair{4, 5}}) {
    const TOdczytPunktu o = WspOnMap(*d, panel, 26, tryb, x, y, TUkladWsp::Emep);
    EXPECT_EQ(o.Punkt + o.Wartosc, "") << panel << " " << tryb;
  }
  EXPECT_EQ(WspOnMap(*d, 2, 6, 0, x, y, TUkladWsp::Emep).Punkt, "108, 72");
  d->TrybMonitoringu = 0;
}

TEST(Wskazywanie, ReadOutOnTheEuropeanMapNamesTheCountry) {
  OtwartyDokument d("SIATKA");
  auto& r = *d->Mapy[21].Rekordy(d->Mapy[21].ZnajdzWarstwe("DATA\\EUROPE"));
  for (auto& rek : r) rek.ID = 0;
  r[32].ID = 19;
  std::vector<double>& v = d.v(22, "DATA\\EUROPE");
  v[32] = 1234.56;
  v[12] = 7;
  struct Przypadek {
    double x, y;
    const char *punkt, *wartosc;
  };
  const Przypadek przypadki[] = {{19.1, 52.05, "Polska", "1234.6"},
                                 {5.0, 40.0, "", "7.0"},  // an object the country table does not name
                                 {-50.0, 10.0, "", ""}};
  for (const Przypadek& p : przypadki)
    for (TUkladWsp u : {TUkladWsp::Geograficzny, TUkladWsp::Emep, TUkladWsp::Admin}) {
      const TOdczytPunktu o = WspOnMap(*d, 1, 22, 0, p.x, p.y, u);
      EXPECT_EQ(o.Punkt, p.punkt) << p.x << " " << p.y;
      EXPECT_EQ(o.Wartosc, p.wartosc) << p.x << " " << p.y;
    }
}

TEST(Wskazywanie, ReadOutOnTheOneKilometreGrid) {
  Okno1km o;
  const TRecWsp1x1 c = Ref().TabOfWsp1x1[500];
  std::vector<double>& v10 = o.d.v(10, "DATA\\EMEP_01");
  v10[499] = 345.67;
  const IndeksEmep e = GeoNaEmep(50, c.Long + 0.005, c.Lat + 0.004);
  auto liczby = [](double a, double b) { return std::to_string(int(a)) + ", " + std::to_string(int(b)); };
  TOdczytPunktu r = WspOnMap(*o.d, 2, 10, 3, c.Long + 0.005, c.Lat + 0.004, TUkladWsp::Emep);
  EXPECT_EQ(r.Wartosc, "345.7");
  EXPECT_EQ(r.Punkt, liczby(e.i, e.j)) << "the 50 km cell of the point";
  r = WspOnMap(*o.d, 2, 10, 3, c.Long + 0.005, c.Lat + 0.004, TUkladWsp::Cce);
  EXPECT_EQ(r.Punkt, liczby(e.i - 35, e.j - 11));
  // Between cells: the point but no value.
  r = WspOnMap(*o.d, 2, 10, 3, c.Long + 0.0225, c.Lat + 0.005, TUkladWsp::Geograficzny);
  EXPECT_FALSE(r.Punkt.empty());
  EXPECT_EQ(r.Wartosc, "");
}

// A municipality scenario: the unit panels read their unit's value and the
// grid panels their cell's, in every numbering; the name box follows the
// numbering; between the units a unit panel shows nothing.
TEST(Wskazywanie, ReadOutOfUnitsAndCellsInEveryNumbering) {
  OtwartyDokument d("GMINNY");
  const TPunkt p = rogKomorki(komorkaGminy(7));
  const double x = p.X + 0.1, y = p.Y + 0.1, xPoza = p.X + 0.45;
  (*d->Mapy[5].Wartosci(d->WarstwaAgregacji(5)))[6] = 456.78;
  (*d->Mapy[31].Wartosci(d->WarstwaAgregacji(31)))[6] = 1.25;
  // The concentration grid's cell under the point holds 3.25.
  const IndeksEmep e = GeoNaEmep(50, x, y);
  auto& r26 = *d->Mapy[26].Rekordy(d->Mapy[26].ZnajdzWarstwe("DATA\\EMEP_50"));
  for (auto& rek : r26)
    if (rek.X == e.i && rek.Y == e.j) rek.X = -1;
  r26[size_t(komorkaGminy(7) - 1)] = TRekordObiektu{1, double(e.i), double(e.j)};
  d.v(26)[size_t(komorkaGminy(7) - 1)] = 3.25;
  const std::string komorka = "3.2";
  const std::string emep = std::to_string(int(e.i)) + ", " + std::to_string(int(e.j));
  const std::string geo = FormatFloat("0.00", x) + ", " + FormatFloat("0.00", y);
  struct Przypadek {
    int panel, rodzaj;
    double x;
    TUkladWsp uklad;
    std::string punkt, wartosc;
  };
  const Przypadek przypadki[] = {
      {2, 5, x, TUkladWsp::Admin, "GMINY 7", "456.8"},
      {2, 5, x, TUkladWsp::Emep, emep, "456.8"},
      {2, 5, x, TUkladWsp::Geograficzny, geo, "456.8"},
      {4, 31, x, TUkladWsp::Cce, std::to_string(int(e.i) - 35) + ", " + std::to_string(int(e.j) - 11), "1.2"},
      {3, 26, x, TUkladWsp::Admin, "GMINY 7", komorka},
      {3, 26, x, TUkladWsp::Emep, emep, komorka},
      {2, 5, xPoza, TUkladWsp::Admin, "", ""},
      {4, 31, xPoza, TUkladWsp::Geograficzny, FormatFloat("0.00", xPoza) + ", " + FormatFloat("0.00", y), ""},
  };
  for (const Przypadek& c : przypadki) {
    const TOdczytPunktu o = WspOnMap(*d, c.panel, c.rodzaj, 0, c.x, y, c.uklad);
    EXPECT_EQ(o.Punkt, c.punkt) << c.rodzaj << " " << int(c.uklad) << " " << c.x;
    EXPECT_EQ(o.Wartosc, c.wartosc) << c.rodzaj << " " << int(c.uklad) << " " << c.x;
  }
}

}  // namespace
}  // namespace tervo
