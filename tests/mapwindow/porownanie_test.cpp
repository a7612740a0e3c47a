#include "mapwindow/porownanie.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "dokumenty_porownania.h"
#include "model/critical_loads.h"
#include "mapwindow/zapis_scenariusza.h"
#include "platform/data_path.h"
#include "platform/error.h"

namespace tervo {
namespace {

using namespace testdane;
constexpr double ND = NoDataValue;

TEST(Porownanie, DifferencesFollowTheNoDataRules) {
  struct Przypadek {
    double a, b, delta, proc;
  };
  const Przypadek przypadki[] = {
      {150, 100, 50, 50},    {50, 100, -50, -50}, {ND, 100, ND, ND}, {100, ND, ND, ND},
      {5, 0, 5, ND},         {0, 0, 0, 0},        {-3, -4, 1, -25},  {0, 8, -8, -100},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(Roznica(p.a, p.b), p.delta) << p.a << " " << p.b;
    EXPECT_EQ(RoznicaProcentowa(p.a, p.b), p.proc) << p.a << " " << p.b;
  }
}

// Every value and every indicator equal: Δ 0, Δ% 0 or no data.
void bezRoznic(const TPorownanie& p) {
  ASSERT_FALSE(p.Warstwy().empty());
  for (const TRoznicaWarstwy& r : p.Warstwy())
    for (size_t i = 0; i < r.Delta.size(); ++i) {
      ASSERT_TRUE(r.Delta[i] == 0 || (r.Delta[i] == ND && r.Wartosc[i] == ND))
          << "mapa " << r.Rodzaj << " " << r.Nazwa << " obiekt " << i + 1;
      ASSERT_TRUE(r.DeltaProc[i] == 0 || r.DeltaProc[i] == ND) << r.Rodzaj << " " << r.Nazwa << " " << i + 1;
    }
  const TWskaznikiPorownania w = p.Wskazniki(true);
  ASSERT_FALSE(w.Wiersze.empty());
  for (const TWierszPorownania& r : w.Wiersze)
    EXPECT_TRUE(r.Delta == 0 || (r.Delta == ND && r.Wartosc == ND))
        << r.RodzajJednostki << " " << r.IdJednostki << " " << IdWskaznika(r.Wskaznik);
}

struct Ustawienia {
  const char* sce;
  std::function<void(TQuadroDoc&)> ustaw;
};
const Ustawienia Przypadki[] = {
    {"GMINNY", [](TQuadroDoc& d) { d.ComboBox2Change(d.IndeksSiatki("EMEP 1x1")); }},
    {"GMINNY",
     [](TQuadroDoc& d) {
       d.ComboBoxAgregacjaChange(d.IndeksAgregacji("Powiaty"));
       d.UstawZakresDepozycji(0);
       d.IndeksPercentyla = 2;
       d.ComboBox2Change(d.IndeksSiatki("EMEP 50x50"));
     }},
    {"SIATKA",
     [](TQuadroDoc& d) {
       d.ComboBox2Change(d.IndeksSiatki("EMEP 1x1"));
       d.UstawJednostke(1);
       d.UstawTrybMonitoringu(true);
     }},
};

TEST(Porownanie, ADocumentAgainstItselfAndItsInitialStateDiffersNowhere) {
  for (const auto& u : Przypadki) {
    SCOPED_TRACE(u.sce);
    OtwartyDokument a(u.sce);
    u.ustaw(*a);
    bezRoznic(TPorownanie(*a, *a));
    const auto s = StanWyjsciowy(*a);
    EXPECT_EQ(s->NazwaSiatkiCL, a->NazwaSiatkiCL);
    EXPECT_EQ(s->AgregacjaOkna.BiezacyPlik, a->AgregacjaOkna.BiezacyPlik);
    bezRoznic(TPorownanie(*a, *s));
  }
}

TEST(Porownanie, SwappingTheDocumentsNegatesEveryDifference) {
  const auto a = gminny(true), b = gminny(false);
  const TPorownanie ab(**a, **b), ba(**b, **a);
  ASSERT_EQ(ab.Warstwy().size(), ba.Warstwy().size());
  bool jestRoznica = false;
  for (size_t l = 0; l < ab.Warstwy().size(); ++l) {
    const TRoznicaWarstwy &x = ab.Warstwy()[l], &y = ba.Warstwy()[l];
    ASSERT_EQ(x.Rodzaj, y.Rodzaj);
    ASSERT_EQ(x.Warstwa, y.Warstwa);
    for (size_t i = 0; i < x.Delta.size(); ++i) {
      if (x.Delta[i] == ND) {
        ASSERT_EQ(y.Delta[i], ND);
        continue;
      }
      ASSERT_EQ(x.Delta[i], -y.Delta[i]) << x.Rodzaj << " " << x.Nazwa << " " << i + 1;
      jestRoznica = jestRoznica || x.Delta[i] != 0;
    }
  }
  EXPECT_TRUE(jestRoznica);
  const auto wa = ab.Wskazniki(true).Wiersze, wb = ba.Wskazniki(true).Wiersze;
  ASSERT_EQ(wa.size(), wb.size());
  for (size_t i = 0; i < wa.size(); ++i) {
    EXPECT_EQ(wa[i].Wartosc, wb[i].Odniesienie);
    EXPECT_TRUE(wa[i].Delta == ND ? wb[i].Delta == ND : wa[i].Delta == -wb[i].Delta) << i;
  }
}

TEST(Porownanie, HalvingThePolishSulphurLowersEveryDepositionAndRaisesNoExceedance) {
  const auto a = gminny(true), b = gminny(false);
  const TPorownanie p(**a, **b);
  const TRoznicaWarstwy* s = p.Warstwa(5, (*a)->Mapy[5].ZnajdzWarstwe("DATA\\EMEP_50"));
  const TRoznicaWarstwy* ex = p.Warstwa(13, (*a)->Mapy[13].ZnajdzWarstwe("DATA\\EMEP_01"));
  ASSERT_TRUE(s && ex);
  int komorek = 0;
  for (size_t i = 0; i < s->Delta.size(); ++i)
    if (s->Odniesienie[i] != ND) {
      EXPECT_LT(s->Delta[i], 0) << i + 1;
      ++komorek;
    }
  EXPECT_EQ(komorek, polskieKomorki());
  int nizsze = 0;
  for (size_t i = 0; i < ex->Delta.size(); ++i) {
    ASSERT_LE(ex->Delta[i], 0) << i + 1;
    nizsze += ex->Delta[i] < 0;
  }
  EXPECT_GT(nizsze, 1000);
  // The initial state of the edited document is the scenario as opened.
  const auto stan = StanWyjsciowy(**a);
  EXPECT_TRUE(stan->CzynnikiGmin.empty());
  OtwartyDokument otwarty("GMINNY");
  otwarty->ComboBox2Change(otwarty->IndeksSiatki("EMEP 1x1"));
  bezRoznic(TPorownanie(*stan, *otwarty));
}

// A scenario saved with its marks: the initial state counts them, whatever
// the window has marked since.
TEST(Porownanie, TheInitialStateCountsTheMarksTheScenarioWasSavedWith) {
  {
    OtwartyDokument d("GMINNY");
    for (size_t i = 0; i < d->EmisjaGmin.size(); ++i) d->EmisjaGmin[i].Oblicz = i % 3 == 0;
    ZapiszScenariusz(*d, {"ZAPIS_ZNACZNIKI", "Autor", "", 2, {}});
  }
  OtwartyDokument a("ZAPIS_ZNACZNIKI");
  const int zapisane = a->IleGminLiczonych();
  ASSERT_GT(zapisane, 1);
  for (TEmisjaGminy& g : a->EmisjaGmin) g.Oblicz = false;
  a->PrzeliczEmisje();
  const auto stan = StanWyjsciowy(*a);
  EXPECT_EQ(stan->IleGminLiczonych(), zapisane);
  for (size_t i = 0; i < stan->EmisjaGmin.size(); ++i) EXPECT_EQ(stan->EmisjaGmin[i].Oblicz, i % 3 == 0) << i;
  OtwartyDokument otwarty("ZAPIS_ZNACZNIKI");
  bezRoznic(TPorownanie(*stan, *otwarty));
  for (const char* r : {".SCE", ".dbf", ".LEG"}) std::filesystem::remove(dataPath(std::string("SCE\\PL\\ZAPIS_ZNACZNIKI") + r));
}

TEST(Porownanie, DocumentsThatDoNotMatchAreRefusedNamingTheSetting) {
  struct Przypadek {
    const char* sceB;
    std::function<void(TQuadroDoc&)> ustawA, ustawB;
    const char* komunikat;
  };
  const auto km = [](TQuadroDoc& d) { d.ComboBox2Change(d.IndeksSiatki("EMEP 1x1")); };
  const auto nic = [](TQuadroDoc&) {};
  const Przypadek przypadki[] = {
      {"SIATKA", nic, nic, "Różne rodzaje scenariuszy: gminny i siatkowy."},
      {"GMINNY", km, nic, "Różne siatki ładunków krytycznych: EMEP 1x1 i brak."},
      {"GMINNY", km, [](TQuadroDoc& d) { d.ComboBox2Change(d.IndeksSiatki("EMEP 50x50")); },
       "Różne siatki ładunków krytycznych: EMEP 1x1 i EMEP 50x50."},
      {"GMINNY", [](TQuadroDoc& d) { d.ComboBox2Change(d.IndeksSiatki("EMEP 50x50")); },
       [](TQuadroDoc& d) {
         d.ComboBox2Change(d.IndeksSiatki("EMEP 50x50"));
         d.ComboBox1Change(4);
       },
       "Różne percentyle ładunków krytycznych: 5 i 95."},
      {"GMINNY", nic, [](TQuadroDoc& d) { d.ComboBoxAgregacjaChange(d.IndeksAgregacji("Powiaty")); },
       "Różne podziały administracyjne: Gminy i Powiaty."},
      {"GMINNY", nic, [](TQuadroDoc& d) { d.UstawJednostke(1); },
       "Różne jednostki depozycji: mg/m2/rok i eq/ha/rok."},
      {"GMINNY", nic, [](TQuadroDoc& d) { d.UstawTrybMonitoringu(true); },
       "Różne źródła danych: dane modelu i dane pomiarowe."},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.komunikat);
    OtwartyDokument a("GMINNY"), b(p.sceB);
    p.ustawA(*a);
    p.ustawB(*b);
    try {
      TPorownanie x(*a, *b);
      ADD_FAILURE() << "porównano";
    } catch (const Blad& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Nie można porównać scenariusza GMINNY ze scenariuszem ") +
                                           p.sceB + ". " + p.komunikat);
    }
  }
  // Other years, deposition ranges and critical-load parameters are compared.
  OtwartyDokument a("GMINNY"), b("GMINNY");
  b->UstawZakresDepozycji(0);
  EXPECT_NO_THROW(TPorownanie(*a, *b));
}

// ------------------------------------------------------------ indicators

// The rows of one unit as indicator id -> (value, reference).
std::map<std::string, double> wiersze(const TWskaznikiPorownania& w, const std::string& rodzaj, int id) {
  std::map<std::string, double> m;
  for (const TWierszPorownania& r : w.Wiersze)
    if (r.RodzajJednostki == rodzaj && r.IdJednostki == id) m[IdWskaznika(r.Wskaznik)] = r.Wartosc;
  return m;
}

TEST(Porownanie, PolandsIndicatorsAreTheExceedanceSummaryOnBothGrids) {
  for (const char* siatka : {"EMEP 1x1", "EMEP 50x50"}) {
    SCOPED_TRACE(siatka);
    const auto a = gminny(false, siatka);
    const TWskaznikiPorownania w = TPorownanie(**a, **a).Wskazniki(false);
    const auto pl = wiersze(w, "POLSKA", 0);
    const TWynikEX& ex = (*a)->WynikEX;
    EXPECT_EQ(pl.at("cl_area"), ex.ChronioneZakwaszenie + ex.ZagrozoneZakwaszenie);
    EXPECT_EQ(pl.at("acidity_exceeded_area"), ex.ZagrozoneZakwaszenie);
    EXPECT_EQ(pl.at("nutrient_exceeded_area"), ex.ZagrozoneEutrofizacja);
    EXPECT_EQ(pl.at("ae_acidity"), ex.SumaEXAC * 100);
    EXPECT_EQ(pl.at("ae_nutrient"), ex.SumaEXnut * 100);
    EXPECT_EQ(pl.at("aae_acidity"), ex.SumaEXAC / pl.at("cl_area"));
    EXPECT_DOUBLE_EQ(pl.at("acidity_exceeded_share"), 100.0 * ex.ZagrozoneZakwaszenie / pl.at("cl_area"));
    EXPECT_GT(ex.ZagrozoneZakwaszenie, 0);
    EXPECT_GT(ex.ChronioneZakwaszenie, 0);
    // Only the 50 km cells the division links are given to units.
    EXPECT_EQ(w.Opis.size(), 2u);
    EXPECT_NE(w.Opis[1].find(std::string(siatka) == "EMEP 1x1" ? "EMEP 1x1" : "percentyl 5"), std::string::npos);
  }
}

// Voivodeship v of the small set: municipalities 15(v-1)+1 .. 15v, each
// sharing poleGminy(i) km2 with its cell; its 1 km cells by adm2cl.
TEST(Porownanie, VoivodeshipIndicatorsAgainstAHandComputation) {
  const auto a1 = gminny(false, "EMEP 1x1");
  const auto& dep = a1->v(5);
  const auto& ex1km = a1->v(13, "DATA\\EMEP_01");
  const auto& nut1km = a1->v(16, "DATA\\EMEP_01");
  // Per 1 km cell its voivodeship, as the small set writes adm2cl.
  std::vector<int> pl;
  for (int k = 1; k <= 270; ++k)
    if (wPolsce(k)) pl.push_back(k);
  auto wojKomorki = [&](size_t j) { return ((pl[j % pl.size()] - 1) % IleGmin) / 15 + 1; };
  // Per 50 km cell its 1 km cells exceeded (for the 50 km grid).
  std::map<int, double> przekroczone50;
  for (size_t j = 0; j < ex1km.size(); ++j)
    if (ex1km[j] > 0) przekroczone50[Ref().TabOfID50[j + 1]] += 1;

  const auto a50 = gminny(false, "EMEP 50x50");
  const TWskaznikiPorownania w1 = TPorownanie(**a1, **a1).Wskazniki(false);
  const TWskaznikiPorownania w50 = TPorownanie(**a50, **a50).Wskazniki(false);
  const auto pl1 = wiersze(w1, "POLSKA", 0);
  double pole = 0, kw = 0, aeKw = 0, depPl = 0, wagiPl = 0;
  for (int v = 1; v <= 2; ++v) {
    SCOPED_TRACE(v);
    double suma = 0, wagi = 0, prz50 = 0;
    for (int i = 15 * (v - 1) + 1; i <= 15 * v; ++i) {
      suma += poleGminy(i) * dep[size_t(komorkaGminy(i) - 1)];
      wagi += poleGminy(i);
      prz50 += przekroczone50[komorkaGminy(i)];
    }
    double n = 0, e = 0, en = 0, sumaEx = 0;
    for (size_t j = 0; j < ex1km.size(); ++j)
      if (wojKomorki(j) == v) {
        n += 1;
        e += ex1km[j] > 0;
        en += nut1km[j] > 0;
        sumaEx += ex1km[j];
      }
    const auto x = wiersze(w1, "WOJEW", v);
    EXPECT_DOUBLE_EQ(x.at("dep_S"), suma / wagi);
    EXPECT_EQ(x.at("cl_area"), n);
    EXPECT_EQ(x.at("acidity_exceeded_area"), e);
    EXPECT_EQ(x.at("nutrient_exceeded_area"), en);
    EXPECT_DOUBLE_EQ(x.at("aae_acidity"), sumaEx / n);
    EXPECT_DOUBLE_EQ(wiersze(w50, "WOJEW", v).at("acidity_exceeded_area"), prz50);
    EXPECT_EQ(wiersze(w50, "WOJEW", v).at("dep_S"), x.at("dep_S"));
    pole += x.at("cl_area");
    kw += x.at("acidity_exceeded_area");
    aeKw += x.at("ae_acidity");
    depPl += x.at("dep_S") * wagi;
    wagiPl += wagi;
  }
  // The voivodeships add up to Poland.
  EXPECT_EQ(pole, pl1.at("cl_area"));
  EXPECT_EQ(kw, pl1.at("acidity_exceeded_area"));
  EXPECT_NEAR(aeKw, pl1.at("ae_acidity"), 1e-9 * pl1.at("ae_acidity"));
  EXPECT_NEAR(depPl / wagiPl, pl1.at("dep_S"), 1e-12 * pl1.at("dep_S"));
  // The units of the division on request, every indicator for each.
  const TWskaznikiPorownania wg = TPorownanie(**a1, **a1).Wskazniki(true);
  EXPECT_EQ(wg.Wiersze.size(), size_t(1 + 2 + IleGmin) * IleWskaznikow);
  EXPECT_EQ(wg.Wiersze.back().RodzajJednostki, "GMINY");
  EXPECT_EQ(wg.Wiersze.back().NazwaJednostki, "GMINY 30");
}

TEST(Porownanie, ComparisonCsvStatesTheRuleAndWritesEveryRow) {
  const auto a = gminny(true, "EMEP 50x50"), b = gminny(false, "EMEP 50x50");
  const TWskaznikiPorownania w = TPorownanie(**a, **b).Wskazniki(false);
  const std::string t = PorownanieCsv(w);
  EXPECT_EQ(t.rfind("# Porównanie: GMINNY (value) ze scenariuszem GMINNY (reference)", 0), 0u) << t.substr(0, 200);
  EXPECT_NE(t.find("\n# Średnie depozycji"), std::string::npos);
  EXPECT_NE(t.find("\nunit_kind,unit_id,unit_name,indicator,value,reference,delta,delta_percent,unit\n"),
            std::string::npos);
  EXPECT_NE(t.find("\nPOLSKA,0,Polska,dep_S,"), std::string::npos);
  EXPECT_NE(t.find(",µg/m3\n"), std::string::npos);
  size_t linii = 0;
  for (char c : t) linii += c == '\n';
  EXPECT_EQ(linii, 3 + w.Wiersze.size());
  EXPECT_EQ(w.Wiersze.size(), size_t(3 * IleWskaznikow));
}

}  // namespace
}  // namespace tervo
