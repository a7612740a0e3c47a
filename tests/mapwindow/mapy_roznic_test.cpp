#include "mapwindow/mapy_roznic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "dokumenty_porownania.h"
#include "mapwindow/porownanie.h"
#include "mapwindow/przejscia_przekroczen.h"
#include "mapwindow/stan_porownania.h"
#include "mapwindow/wskazanie_roznicy.h"
#include "platform/error.h"
#include "platform/temp_dir.h"

namespace tervo {
namespace {

using namespace testdane;
constexpr double ND = NoDataValue;
constexpr auto Delta = TTrybRoznicy::Delta;

// ------------------------------------------------------------ transitions

TEST(Przejscia, CodesOfACellAndOfAnObject) {
  const struct {
    double a, b;
    int kod;
  } komorki[] = {{0, 5, 1}, {3, 0, 2}, {3, 5, 3}, {0, 0, 4}, {-2, 0, 4}, {ND, 5, 0}, {3, ND, 0}};
  for (const auto& k : komorki) EXPECT_EQ(KodPrzejscia(k.a, k.b), k.kod) << k.a << " " << k.b;
  // A change shows over the larger unchanged state; the larger change wins.
  const struct {
    TPolaPrzejsc pole;
    int kod;
  } obiekty[] = {{{1, 0, 50, 60}, 1}, {{1, 2, 50, 60}, 2}, {{0, 0, 50, 60}, 4}, {{0, 0, 7, 0}, 3},
                 {{0, 0, 0, 0}, 0},   {{2, 2, 0, 0}, 1}};
  for (const auto& o : obiekty) EXPECT_EQ(KodPrzewazajacy(o.pole), o.kod);
}

// The indicators of one unit as id -> (value, reference).
std::map<std::string, std::pair<double, double>> wskazniki(const TWskaznikiPorownania& w, const std::string& rodzaj,
                                                            int id) {
  std::map<std::string, std::pair<double, double>> m;
  for (const TWierszPorownania& r : w.Wiersze)
    if (r.RodzajJednostki == rodzaj && r.IdJednostki == id) m[IdWskaznika(r.Wskaznik)] = {r.Wartosc, r.Odniesienie};
  return m;
}

TEST(Przejscia, AreasAreTheExceededAreasOfBothDocumentsForPolandAndEachUnit) {
  for (const char* siatka : {"EMEP 1x1", "EMEP 50x50"}) {
    SCOPED_TRACE(siatka);
    // Halving the Polish SO2 exceeds no cell that was not exceeded.
    const auto a = gminny(true, siatka), b = gminny(false, siatka);
    const TPrzejsciaPrzekroczen p = PrzejsciaKomorek(**a, **b);
    const auto [przestaje, stajeSie, nadal, chroniony] = p.Pole;
    EXPECT_GT(przestaje, 0);
    EXPECT_EQ(stajeSie, 0);
    const TWskaznikiPorownania w = TPorownanie(**a, **b).Wskazniki(true);
    const auto pl = wskazniki(w, "POLSKA", 0);
    EXPECT_EQ(pl.at("acidity_exceeded_area").first, stajeSie + nadal);
    EXPECT_EQ(pl.at("acidity_exceeded_area").second, przestaje + nadal);
    EXPECT_EQ(pl.at("cl_area").first, przestaje + stajeSie + nadal + chroniony);
    const TPrzejsciaObiektow j = PrzejsciaJednostek(p, **a);
    ASSERT_EQ(j.Pole.size(), size_t(IleGmin));
    for (int u = 1; u <= IleGmin; ++u) {
      const auto g = wskazniki(w, "GMINY", u);
      const TPolaPrzejsc& x = j.Pole[size_t(u - 1)];
      EXPECT_NEAR(g.at("acidity_exceeded_area").first, x[1] + x[2], 1e-9) << u;
      EXPECT_NEAR(g.at("acidity_exceeded_area").second, x[0] + x[2], 1e-9) << u;
      if (x[0] > 0) {
        EXPECT_EQ(j.Kod[size_t(u - 1)], 1.0) << u;
      }
    }
  }
}

// ------------------------------------------------------------ difference maps

TEST(MapyRoznic, StacksColourTheDifferencesAndFollowTheScenariosStack) {
  const auto a = gminny(true), b = gminny(false);
  const TPorownanie p(**a, **b);
  TMapyRoznic mapy;
  mapy.Ustaw(&p, &**a);
  TMapsObj& sa = (*a)->Mapy[5];
  const int s = sa.GlownaWarstwa, agr = (*a)->WarstwaAgregacji(5);
  TMapsObj* stos = mapy.Stos(5, Delta);
  ASSERT_NE(stos, nullptr);
  ASSERT_GT(agr, 0);
  // The default legend of the Δ of the units shown, with their counts; the
  // grid under them coloured by it too.
  TModKolorVar leg = LegendaRoznicy(p.Warstwa(5, agr)->Delta, "Δ");
  std::vector<TParaKolorow> kolory;
  PokolorujWartosci(leg, p.Warstwa(5, s)->Delta, kolory);
  ASSERT_EQ(stos->Kolory(s).size(), kolory.size());
  for (size_t i = 0; i < kolory.size(); ++i) EXPECT_EQ(stos->Kolory(s)[i].Brush, kolory[i].Brush) << i;
  PokolorujWartosci(leg, p.Warstwa(5, agr)->Delta, kolory);
  EXPECT_EQ(mapy.Legenda(5, Delta)->Ilosc, leg.Ilosc);
  for (int i = 1; i <= leg.Ilosc; ++i)
    EXPECT_EQ(mapy.Legenda(5, Delta)->Zakresy[size_t(i)].Licznik, leg.Zakresy[size_t(i)].Licznik);
  EXPECT_EQ(mapy.Legenda(5, TTrybRoznicy::Procent)->JednostkaLegendy, "Δ%");

  // The zoom and the selection of the scenario's stack show on the difference map.
  sa.Zasieg = TZasieg{15, 50, 20, 53};
  sa.KoloryDoZmiany(s)[3].Brush = -sa.KoloryDoZmiany(s)[3].Brush;
  stos = mapy.Stos(5, Delta);
  EXPECT_EQ(stos->Zasieg.XMin, 15);
  EXPECT_LT(stos->Kolory(s)[3].Brush, 0);
  EXPECT_GT(stos->Kolory(s)[4].Brush, 0);

  // A kind the reference does not have values of has no difference map.
  EXPECT_EQ(mapy.Stos(19, Delta), nullptr);
  EXPECT_EQ(mapy.Legenda(19, Delta), nullptr);
}

TEST(MapyRoznic, TheTransitionMapClassesEveryCellAndGivesTheAreasInItsLegend) {
  const auto a = gminny(true), b = gminny(false);
  const TPorownanie p(**a, **b);
  TMapyRoznic mapy;
  mapy.Ustaw(&p, &**a);
  const TPrzejsciaPrzekroczen przejscia = PrzejsciaKomorek(**a, **b);
  const TMapsObj* stos = mapy.Stos(18, TTrybRoznicy::Procent);
  ASSERT_NE(stos, nullptr);
  const int s = (*a)->Mapy[18].ZnajdzWarstwe("DATA\\EMEP_01");
  const TModKolorVar& leg = *mapy.Legenda(18, Delta);
  ASSERT_EQ(leg.Rodzaj, RodzajLegendyPrzejsc);
  for (size_t i = 0; i < przejscia.Komorki.size(); ++i) {
    const double k = przejscia.Komorki[i];
    ASSERT_EQ(stos->Kolory(s)[i].Brush, k == ND ? KolorBialy : leg.Zakresy[size_t(k)].Kolor) << i;
  }
  for (int i = 1; i <= IlePrzejsc; ++i) EXPECT_EQ(leg.Zakresy[size_t(i)].Licznik, przejscia.Pole[size_t(i - 1)]);
  // The read-out of a unit gives its areas in each transition.
  const int agr = (*a)->WarstwaAgregacji(18);
  ASSERT_GT(agr, 0);
  const TOdczytRoznicy o = mapy.Odczyt(18, agr, 1, Delta);
  EXPECT_TRUE(o.Jest && o.ZPolami);
  EXPECT_EQ(o.PolePrzejsc, PrzejsciaJednostek(przejscia, **a).Pole[0]);
}

TEST(MapyRoznic, TheReadOutFindsTheObjectDrawnUnderThePoint) {
  const auto a = gminny(true), b = gminny(false);
  const TPorownanie p(**a, **b);
  TMapyRoznic mapy;
  mapy.Ustaw(&p, &**a);
  // Municipality 3 of the division laid over the 1 km grid.
  TMapsObj& s13 = (*a)->Mapy[13];
  const int agr = (*a)->WarstwaAgregacji(13);
  const TPunkt rog = rogKomorki(komorkaGminy(3));
  TWskazanieRoznicy w = WskazanieRoznicy(mapy, **a, 13, rog.X + 0.15, rog.Y + 0.1, Delta);
  EXPECT_EQ(w.Obiekt.Warstwa, agr);
  EXPECT_EQ(w.Obiekt.Obiekt, 3);
  EXPECT_EQ(w.Odczyt.Delta, p.Warstwa(13, agr)->Delta[2]);
  // Without it, the first 1 km cell with data, at its centre.
  s13.UstawWidoczna(agr, false);
  s13.UstawWidoczna(s13.GlownaWarstwa, true);
  const std::vector<double>& v = a->v(13, "DATA\\EMEP_01");
  size_t k = 0;
  while (v[k] == ND) ++k;
  const TRecWsp1x1& c = Ref().TabOfWsp1x1[k + 1];
  w = WskazanieRoznicy(mapy, **a, 13, c.Long, c.Lat, Delta);
  EXPECT_EQ(w.Obiekt.Obiekt, int(k + 1));
  EXPECT_EQ(w.Odczyt.Wartosc, v[k]);
  EXPECT_EQ(w.Odczyt.Odniesienie, b->v(13, "DATA\\EMEP_01")[k]);
  EXPECT_EQ(w.Odczyt.Delta, v[k] - w.Odczyt.Odniesienie);
  // Far off every map nothing.
  EXPECT_EQ(WskazanieRoznicy(mapy, **a, 13, -170, -80, Delta).Obiekt.Warstwa, 0);
}

TEST(MapyRoznic, OwnLegendsAreKeptSavedWithTheScenarioAndReadBack) {
  OtwartyDokument a("GMINNY");
  TStanPorownania stan;
  stan.PorownajZeStanemWyjsciowym(*a);
  TMapyRoznic& mapy = stan.Mapy();
  TModKolorVar wlasna = *mapy.Legenda(6, Delta);
  wlasna.Ilosc = 3;
  wlasna.Zakresy[1].Wartosc = -10;
  wlasna.Zakresy[2].Wartosc = 10;
  wlasna.Zakresy[3].Wartosc = 999;
  mapy.UstawLegende(6, Delta, wlasna);
  EXPECT_EQ(mapy.Legenda(6, Delta)->Ilosc, 3);
  EXPECT_EQ(mapy.Legenda(6, Delta)->Zakresy[2].Wartosc, 10);

  // Written beside the value legends, a stale difference section dropped.
  const std::filesystem::path plik = KatalogTempPath() / "porownanie_test.LEG";
  const TInneLegendy stara{{}, {{"ROZNICA_07", wlasna}}};
  ZapiszLegende(a->Mapy, plik, plik, stara);
  ZapiszLegende(a->Mapy, plik, plik, LegendyRoznicDoZapisu(*a));
  TModKolorVar z;
  EXPECT_FALSE(OdczytajSekcjeLegendy(plik, "ROZNICA_07", z));
  ASSERT_TRUE(OdczytajSekcjeLegendy(plik, "ROZNICA_06", z));
  EXPECT_EQ(z.Zakresy[1].Wartosc, -10);
  EXPECT_TRUE(OdczytajLegende(plik, 6, z));

  // A window taking the file's legends has it as its own.
  OtwartyDokument c("GMINNY");
  c->LegendaZPliku = true;
  c->PlikLegend = plik;
  WczytajLegendyRoznic(*c);
  ASSERT_EQ(c->LegendyRoznic->count("ROZNICA_06"), 1u);
  EXPECT_EQ(c->LegendyRoznic->at("ROZNICA_06").Zakresy[3].Wartosc, 999);

  mapy.LegendaDomyslna(6, Delta);
  EXPECT_EQ(mapy.Legenda(6, Delta)->Ilosc, 1);  // nothing has changed yet
  std::filesystem::remove(plik);
}

// ------------------------------------------------------------ the comparison state

// Every difference is 0 or no data.
bool bezZmian(const TPorownanie& p) {
  for (const TRoznicaWarstwy& r : p.Warstwy())
    for (double d : r.Delta)
      if (d != 0 && d != ND) return false;
  return true;
}

TEST(StanPorownania, TheStateAsOpenedFollowsTheScenariosSettingsAndShowsItsEdits) {
  OtwartyDokument a("GMINNY");
  TStanPorownania stan;
  stan.PorownajZeStanemWyjsciowym(*a);
  ASSERT_TRUE(stan.Jest());
  EXPECT_TRUE(bezZmian(*stan.Porownanie()));
  a->ComboBox2Change(a->IndeksSiatki("EMEP 1x1"));
  a->UstawJednostke(1);
  EXPECT_TRUE(stan.DoDopasowania(true));
  stan.Dopasuj(true);
  EXPECT_FALSE(stan.DoDopasowania(true));
  stan.Odswiez();
  EXPECT_EQ(stan.DokumentOdniesienia()->NazwaSiatkiCL, "EMEP 1x1");
  EXPECT_EQ(stan.DokumentOdniesienia()->JednostkaDep, 1);
  EXPECT_TRUE(bezZmian(*stan.Porownanie()));
  // Every municipality marked: the Polish sources add to the deposition.
  a->ZaznaczWszystkieGminy();
  EXPECT_FALSE(stan.DoDopasowania(false));
  stan.Odswiez();
  const TRoznicaWarstwy* s = stan.Porownanie()->Warstwa(5, a->Mapy[5].GlownaWarstwa);
  ASSERT_NE(s, nullptr);
  EXPECT_GT(*std::max_element(s->Delta.begin(), s->Delta.end()), 0);
}

TEST(StanPorownania, AReferenceThatDoesNotMatchIsRefusedAndOneThatStopsMatchingTurnsItOff) {
  OtwartyDokument a("GMINNY"), b("GMINNY"), c("GMINNY");
  c->ComboBox2Change(c->IndeksSiatki("EMEP 1x1"));
  TStanPorownania stan;
  stan.PorownajZ(*a, *b);
  stan.Roznica = true;
  EXPECT_THROW(stan.PorownajZ(*a, *c), Blad);
  EXPECT_EQ(stan.DokumentOdniesienia(), &*b);
  EXPECT_TRUE(stan.PokazujeRoznice());
  b->UstawJednostke(1);
  try {
    stan.Odswiez();
    ADD_FAILURE() << "porównano";
  } catch (const Blad& e) {
    EXPECT_NE(std::string(e.what()).find("Różne jednostki depozycji"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(stan.Jest());
  EXPECT_FALSE(stan.PokazujeRoznice());
  EXPECT_EQ(stan.Odniesienie(), TOdniesienie::Brak);
}

}  // namespace
}  // namespace tervo
